// test_styles.cpp - the control's styles count from their next use, wherever they are set from:
// the zero fill at the next formatting, the typing filters at the next character and
// acceleration at the next hold, also behind a host's subclass of the control that keeps
// WM_STYLECHANGED to itself.
#include "arrowdrive.h"
#include "keyinput.h"

#include <functional>
#include <sstream>
#include <string>

namespace {

const int kId = 100;

// A host's subclass of the control that answers WM_STYLECHANGING and WM_STYLECHANGED itself, so
// the control never hears of a style change.
class StyleSwallower {
public:
    explicit StyleSwallower(HWND hwnd)
        : m_hwnd(hwnd)
    {
        SetPropA(hwnd, kProp, this);
        m_pfnPrev = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StyleSwallower::Proc)));
    }
    ~StyleSwallower()
    {
        if (IsWindow(m_hwnd)) {
            SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnPrev));
            RemovePropA(m_hwnd, kProp);
        }
    }
    StyleSwallower(const StyleSwallower&) = delete;
    StyleSwallower& operator=(const StyleSwallower&) = delete;

    int cSwallowed = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        StyleSwallower* self = static_cast<StyleSwallower*>(GetPropA(hwnd, kProp));
        if (message == WM_STYLECHANGING || message == WM_STYLECHANGED) {
            ++self->cSwallowed;
            return 0;
        }
        return CallWindowProcA(self->m_pfnPrev, hwnd, message, wParam, lParam);
    }

    static constexpr const char* kProp = "StyleSwallower";
    HWND m_hwnd;
    WNDPROC m_pfnPrev = NULL;
};

void SetSpinStyleBits(HWND hwnd, DWORD bits, bool fSet)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(fSet ? style | bits : style & ~bits));
}

// What a character sent to the edit did: "typed", "refused" or "refused with a beep".
std::string TypeChar(HWND hwndCtl, char ch)
{
    ApiHooks hooks(ApiHooks::kBeep);
    EXPECT_TRUE(HooksInstalled(hooks, {"MessageBeep"}));
    EditPassLog log;
    const WPARAM wParam = static_cast<unsigned char>(ch);
    Send(EditOf(hwndCtl), WM_CHAR, wParam, 1);
    if (log.Count(WM_CHAR, wParam) == 1) {
        return "typed";
    }
    return g_api.cBeeps != 0 ? "refused with a beep" : "refused";
}

// The value 5 set and shown, with room for three digits.
std::string Format(HWND hwndCtl)
{
    Send(hwndCtl, SPM_SETVALUE, 5);
    return TextOf(EditOf(hwndCtl));
}

// The step amounts of a hold of the up arrow that repeats twice.
std::string HoldArrow(Recorder& rec, HWND hwndCtl)
{
    rec.Clear();
    ReleaseAfter(rec, hwndCtl, SPN_UP, 3);
    if (!Hold(rec, hwndCtl, UpperButtonPoint(hwndCtl))) {
        return "the hold did not end";
    }
    std::ostringstream os;
    for (UINT n : rec.StepAmounts(SPM_STEPUP, "control")) {
        os << n << " ";
    }
    return os.str();
}

// Whether a press of the Up key starts the key timer of an accelerating control.
std::string HoldKey(HWND hwndCtl)
{
    ApiHooks hooks(ApiHooks::kTimers);
    EXPECT_TRUE(HooksInstalled(hooks, {"SetTimer", "KillTimer"}));
    SendKeyDown(EditOf(hwndCtl), VK_UP);
    bool fKeyTimer = false;
    for (const auto& timer : g_api.liveTimers) {
        fKeyTimer = fKeyTimer || (timer.first == hwndCtl && timer.second == kKeyTimerId);
    }
    SendKeyUp(EditOf(hwndCtl), VK_UP);
    return fKeyTimer ? "key timer" : "no key timer";
}

struct RestyleCase {
    const char* name;
    DWORD bits;
    std::function<std::string(Recorder&, HWND)> use;
    const char* withBits;    // what the use gives once the bits are set
    const char* withoutBits; // and once they are cleared again
};

std::ostream& operator<<(std::ostream& os, const RestyleCase& c)
{
    return os << c.name;
}

const RestyleCase kRestyleCases[] = {
    {"zero fill at the next formatting", SPS_ZEROPAD, [](Recorder&, HWND h) { return Format(h); }, "005", "5"},
    {"numeric filter at the next character", SPS_NUMERIC, [](Recorder&, HWND h) { return TypeChar(h, 'x'); },
     "refused", "typed"},
    {"no typing at the next character", SPS_NOTYPING, [](Recorder&, HWND h) { return TypeChar(h, '5'); },
     "refused with a beep", "typed"},
    {"acceleration at the next arrow hold", SPS_ACCELERATE, HoldArrow, "1 2 2 ", "1 1 1 "},
    {"acceleration at the next key hold", SPS_ACCELERATE, [](Recorder&, HWND h) { return HoldKey(h); },
     "key timer", "no key timer"},
};

class Styles : public ::testing::Test {
protected:
    // A control with arrows that are driven without the focus, range 0..999 showing 5, with
    // room for three digits.
    HWND Make()
    {
        HWND hwnd = host.Create(SPS_ARROWS, kId);
        Send(hwnd, SPM_SETRANGE, 999, 0);
        Send(hwnd, SPM_SETLIMIT, 3);
        Send(hwnd, SPM_SETVALUE, 5);
        TargetWithoutFocus(host.rec, hwnd, hwnd, "control");
        Pump();
        host.rec.Clear();
        return hwnd;
    }

    Host host;
};

TEST_F(Styles, AStyleCountsFromItsNextUse)
{
    for (const RestyleCase& c : kRestyleCases) {
        SCOPED_TRACE(c);
        HWND ctl = Make();
        SetSpinStyleBits(ctl, c.bits, true);
        EXPECT_EQ(c.use(host.rec, ctl), c.withBits);
        SetSpinStyleBits(ctl, c.bits, false);
        EXPECT_EQ(c.use(host.rec, ctl), c.withoutBits);
        DestroyWindow(ctl);
    }
}

// The host's subclass keeps the change to itself: the control still reads its window.
TEST_F(Styles, AStyleCountsAlsoBehindASubclassThatKeepsTheChangeToItself)
{
    for (const RestyleCase& c : kRestyleCases) {
        SCOPED_TRACE(c);
        HWND ctl = Make();
        {
            StyleSwallower swallower(ctl);
            SetSpinStyleBits(ctl, c.bits, true);
            ASSERT_GT(swallower.cSwallowed, 0) << "the subclass saw no style change";
            EXPECT_EQ(c.use(host.rec, ctl), c.withBits);
            SetSpinStyleBits(ctl, c.bits, false);
            EXPECT_EQ(c.use(host.rec, ctl), c.withoutBits);
        }
        DestroyWindow(ctl);
    }
}

} // namespace
