// test_wheel.cpp - the mouse wheel, turned with real input: a control whose edit has the focus
// and that the pointer is over takes each notch as a press and release of Up or Down, with the
// same messages in the same order; with Ctrl or Shift, without the focus or with the pointer
// elsewhere the parent gets the wheel instead. Half notches add up until the focus leaves;
// notification-only controls only report; a host may destroy the control inside a wheel step.
#include "arrowdrive.h"
#include "keyinput.h"

#include <sstream>

namespace {

const int kId = 100;
const int kOtherId = 101;

// The wheel messages that reach a window, recorded in front of its own procedure.
class WheelSpy {
public:
    explicit WheelSpy(HWND hwnd) : m_hwnd(hwnd)
    {
        s_pSpy = this;
        m_pfnOriginal = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpyProc)));
    }
    ~WheelSpy()
    {
        SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOriginal));
        s_pSpy = NULL;
    }
    WheelSpy(const WheelSpy&) = delete;
    WheelSpy& operator=(const WheelSpy&) = delete;

    std::vector<std::pair<WPARAM, LPARAM>> wheels;

private:
    static LRESULT CALLBACK SpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_MOUSEWHEEL) {
            s_pSpy->wheels.push_back({wParam, lParam});
        }
        return CallWindowProcA(s_pSpy->m_pfnOriginal, hwnd, message, wParam, lParam);
    }
    static WheelSpy* s_pSpy;
    HWND m_hwnd;
    WNDPROC m_pfnOriginal;
};
WheelSpy* WheelSpy::s_pSpy = NULL;

// The spin messages, commands and text changes sent on this thread, each as one line naming
// its receiver's role, while the trace lives.
class StepTrace {
public:
    StepTrace(HWND hwndCtl, HWND hwndParent)
    {
        m_rec.WatchThread([this, hwndCtl, hwndParent](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message != WM_COMMAND && message != WM_SETTEXT && (message < SPM_SETRANGE || message > SPM_FOCUSEDIT)) {
                return;
            }
            const char* pszRole = hwnd == hwndCtl ? "control" : hwnd == hwndParent ? "parent"
                                  : hwnd == EditOf(hwndCtl) ? "edit" : "other";
            std::ostringstream os;
            os << pszRole << " 0x" << std::hex << message << " wParam 0x" << wParam;
            if (message == WM_COMMAND) {
                os << (reinterpret_cast<HWND>(lParam) == hwndCtl ? " from the control" : " from another");
            } else if (message == WM_SETTEXT) {
                os << " \"" << reinterpret_cast<const char*>(lParam) << "\"";
            }
            lines.push_back(os.str());
        });
    }
    std::vector<std::string> lines;

private:
    Recorder m_rec;
};

// The host with a control of the style, range 0..99 showing 50, its edit focused and the
// pointer over the edit; a second control below it.
struct WheelHost {
    explicit WheelHost(DWORD style)
    {
        ctl = host.Create(style, kId);
        other = host.Create(0, kOtherId, 10, 60);
        for (HWND h : {ctl, other}) {
            Send(h, SPM_SETRANGE, 99, 0);
            Send(h, SPM_SETVALUE, 50);
        }
        SetFocus(EditOf(ctl));
        PointAt(EditOf(ctl), 5, 5);
        Pump();
        host.rec.Clear();
    }
    ~WheelHost()
    {
        DestroyWindow(ctl);
        DestroyWindow(other);
    }
    Host host;
    HWND ctl = NULL;
    HWND other = NULL;
};

WPARAM WheelParam(WORD fKeys, int nDelta)
{
    return MAKEWPARAM(fKeys, static_cast<WORD>(static_cast<short>(nDelta)));
}

// ---------------------------------------------------------------------------------------------
// A notch over a focused control: the Up or Down key, pressed and let go.

struct NotchCase {
    DWORD style;
    int nDelta;
    WORD vkSame;                         // the key whose press and release the notch is
    const char* pszWhere;                // "edit", "arrows" or "frame"
    std::vector<Event> expected;
};

std::ostream& operator<<(std::ostream& os, const NotchCase& c)
{
    return os << "style 0x" << std::hex << c.style << std::dec << " delta " << c.nDelta << " over the " << c.pszWhere;
}

POINT PointOver(HWND hwndCtl, const char* pszWhere)
{
    const std::string where = pszWhere;
    if (where == "edit") {
        return PointAt(EditOf(hwndCtl), 5, 5);
    }
    if (where == "arrows") {
        return PointAt(ArrowsOf(hwndCtl), 3, 3);
    }
    return PointAt(hwndCtl, 0, 0);
}

TEST(Wheel, NotchOverTheFocusedControlIsAKeyPressAndRelease)
{
    const NotchCase cases[] = {
        {0, -WHEEL_DELTA, VK_DOWN, "edit", {{SPN_CHANGE, kId, "49"}, {SPN_DOWN, kId, "49"}, {SPN_RELEASE, kId, "49"}}},
        {0, WHEEL_DELTA, VK_UP, "edit", {{SPN_CHANGE, kId, "51"}, {SPN_UP, kId, "51"}, {SPN_RELEASE, kId, "51"}}},
        {0, -WHEEL_DELTA, VK_DOWN, "frame", {{SPN_CHANGE, kId, "49"}, {SPN_DOWN, kId, "49"}, {SPN_RELEASE, kId, "49"}}},
        {SPS_ARROWS, WHEEL_DELTA, VK_UP, "arrows",
         {{SPN_CHANGE, kId, "51"}, {SPN_UP, kId, "51"}, {SPN_RELEASE, kId, "51"}}},
        {SPS_ACCELERATE, -WHEEL_DELTA, VK_DOWN, "edit",
         {{SPN_CHANGE, kId, "49"}, {SPN_DOWN, kId, "49"}, {SPN_RELEASE, kId, "49"}}},
    };
    WithForeground([&] {
        for (const NotchCase& c : cases) {
            SCOPED_TRACE(c);
            WheelHost wh(c.style);
            ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
            ASSERT_EQ(GetFocus(), EditOf(wh.ctl));
            PointOver(wh.ctl, c.pszWhere);
            ApiHooks hooks(ApiHooks::kTimers);
            ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
            std::vector<std::string> keyLines;
            {
                StepTrace trace(wh.ctl, wh.host.hwnd());
                RealKeyPress(c.vkSame);
                keyLines = trace.lines;
            }
            const int cSetTimerOfKey = g_api.setTimer.calls;
            EXPECT_SEQUENCE(wh.host.rec.Take(), c.expected);
            Send(wh.ctl, SPM_SETVALUE, 50);
            wh.host.rec.Clear();
            g_api.setTimer.calls = 0;

            WheelSpy parentSpy(wh.host.hwnd());
            EditPassLog log;
            StepTrace trace(wh.ctl, wh.host.hwnd());
            RealWheel(c.nDelta);
            EXPECT_SEQUENCE(wh.host.rec.Take(), c.expected);
            EXPECT_EQ(trace.lines, keyLines);
            EXPECT_EQ(g_api.setTimer.calls, cSetTimerOfKey);
            EXPECT_TRUE(g_api.liveTimers.empty());
            EXPECT_TRUE(parentSpy.wheels.empty());
            EXPECT_EQ(log.Count(WM_MOUSEWHEEL, WheelParam(0, c.nDelta)), 0) << "the edit scrolled";
        }
    });
}

// One message of several notches steps once per notch, each step released before the next,
// by the control's step: 4 while its arrows, held over a field that accelerates, have doubled
// it twice.
TEST(Wheel, EveryNotchOfOneTurnIsAStepOfItsOwn)
{
    WithForeground([] {
        WheelHost wh(SPS_ARROWS);
        ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
        HWND field = wh.host.Create(SPS_ACCELERATE, kOtherId + 1, 10, 100);
        Send(field, SPM_SETRANGE, 99, 0);
        TargetWithoutFocus(wh.host.rec, wh.ctl, field, "field");
        PointAt(EditOf(wh.ctl), 5, 5);
        std::vector<Event> notes;
        ASSERT_TRUE(DuringAcceleratedHold(wh.host.rec, wh.ctl, field, 4, [&] {
            RealWheel(3 * WHEEL_DELTA);
            notes = NotesOf(wh.host.rec.Peek());
        }));
        EXPECT_SEQUENCE(notes, {{SPN_CHANGE, kId, "54"}, {SPN_UP, kId, "54"}, {SPN_RELEASE, kId, "54"},
                                {SPN_CHANGE, kId, "58"}, {SPN_UP, kId, "58"}, {SPN_RELEASE, kId, "58"},
                                {SPN_CHANGE, kId, "62"}, {SPN_UP, kId, "62"}, {SPN_RELEASE, kId, "62"}});
        DestroyWindow(field);
    });
}

// ---------------------------------------------------------------------------------------------
// Wheels the control leaves to its parent: unchanged, and nothing steps.

struct PassCase {
    const char* pszName;
    WORD vkHeld;           // 0: none
    bool fFocusOther;      // the other control's edit has the focus
    bool fPointerAway;     // the pointer is over the host's own background
    bool fPointerOther;    // the pointer is over the other control
};

TEST(Wheel, WheelTheControlDoesNotTakeGoesToTheParent)
{
    const PassCase cases[] = {
        {"Ctrl held", VK_CONTROL, false, false, false},
        {"Shift held", VK_SHIFT, false, false, false},
        {"pointer over the background", 0, false, true, false},
        {"pointer over another control", 0, false, false, true},
        {"focus in another control, pointer over this one", 0, true, false, false},
    };
    WithForeground([&] {
        for (const PassCase& c : cases) {
            SCOPED_TRACE(c.pszName);
            WheelHost wh(SPS_ARROWS);
            ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
            if (c.fFocusOther) {
                SetFocus(EditOf(wh.other));
                Pump();
            }
            POINT pt = PointAt(EditOf(wh.ctl), 5, 5);
            if (c.fPointerAway) {
                pt = PointAt(wh.host.hwnd(), 300, 200);
            } else if (c.fPointerOther) {
                pt = PointAt(EditOf(wh.other), 5, 5);
            }
            wh.host.rec.Clear();
            WheelSpy parentSpy(wh.host.hwnd());
            EditPassLog log;
            if (c.vkHeld != 0) {
                RealKey(c.vkHeld, true);
                Pump(20);
            }
            RealWheel(WHEEL_DELTA);
            if (c.vkHeld != 0) {
                RealKey(c.vkHeld, false);
                Pump(20);
            }
            const WORD fKeys = c.vkHeld == VK_CONTROL ? MK_CONTROL : c.vkHeld == VK_SHIFT ? MK_SHIFT : 0;
            EXPECT_EQ(parentSpy.wheels, (std::vector<std::pair<WPARAM, LPARAM>>{
                                            {WheelParam(fKeys, WHEEL_DELTA), MAKELPARAM(pt.x, pt.y)}}));
            EXPECT_TRUE(SpinOnly(wh.host.rec.Take()).empty());
            EXPECT_EQ(TextOf(EditOf(wh.ctl)), "50");
            EXPECT_EQ(TextOf(EditOf(wh.other)), "50");
            EXPECT_EQ(log.Count(WM_MOUSEWHEEL, WheelParam(fKeys, WHEEL_DELTA)), 0) << "the edit scrolled";
        }
    });
}

// Which window the system gives a wheel to differs: Wine gives it to the window under the
// pointer, older systems to the focus. Sent to each of the control's windows, a wheel that is
// not the control's (its edit without the focus, or the pointer away from it) goes on to the
// parent, unchanged, and steps nothing.
struct SentCase {
    const char* pszName;
    bool fFocusOther;  // the other control's edit has the focus
    bool fPointerAway; // the wheel's point lies over the host's own background
};

TEST(Wheel, WheelSentToTheControlsWindowsGoesToTheParentUnlessItIsTheControls)
{
    const SentCase cases[] = {
        {"focus in another control, pointer over this one", true, false},
        {"focus in this control, pointer away", false, true},
    };
    WithForeground([&] {
        for (const SentCase& c : cases) {
            SCOPED_TRACE(c.pszName);
            WheelHost wh(SPS_ARROWS);
            ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
            if (c.fFocusOther) {
                SetFocus(EditOf(wh.other));
            }
            const POINT pt = c.fPointerAway ? PointAt(wh.host.hwnd(), 300, 200) : PointAt(EditOf(wh.ctl), 5, 5);
            wh.host.rec.Clear();
            WheelSpy parentSpy(wh.host.hwnd());
            const WPARAM wParam = WheelParam(0, -WHEEL_DELTA);
            const LPARAM lParam = MAKELPARAM(pt.x, pt.y);
            for (HWND hwndTo : {EditOf(wh.ctl), ArrowsOf(wh.ctl), wh.ctl}) {
                SendMessageA(hwndTo, WM_MOUSEWHEEL, wParam, lParam);
            }
            EXPECT_EQ(parentSpy.wheels, (std::vector<std::pair<WPARAM, LPARAM>>(3, {wParam, lParam})));
            EXPECT_TRUE(SpinOnly(wh.host.rec.Take()).empty());
            EXPECT_EQ(TextOf(EditOf(wh.ctl)), "50");
        }
    });
}

// ---------------------------------------------------------------------------------------------
// High-resolution wheels: parts of a notch add up; the focus leaving drops them.

struct PartsCase {
    std::vector<int> deltas;
    std::vector<const char*> textAfter; // the control's text after each turn
};

TEST(Wheel, PartsOfANotchAddUp)
{
    const PartsCase cases[] = {
        {{-40, -40, -40}, {"50", "50", "49"}},
        {{-80, -80, -80}, {"50", "49", "48"}},
        {{80, 80, 80}, {"50", "51", "52"}},
        {{-80, 40, -80}, {"50", "50", "49"}},
        {{-200, -40}, {"49", "48"}},
    };
    WithForeground([&] {
        for (const PartsCase& c : cases) {
            std::ostringstream name;
            for (int d : c.deltas) {
                name << d << " ";
            }
            SCOPED_TRACE(name.str());
            WheelHost wh(0);
            ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
            for (size_t i = 0; i < c.deltas.size(); ++i) {
                RealWheel(c.deltas[i]);
                EXPECT_EQ(TextOf(EditOf(wh.ctl)), c.textAfter[i]) << "after turn " << i + 1;
            }
        }
    });
}

TEST(Wheel, FocusLeavingDropsAPartNotch)
{
    WithForeground([] {
        WheelHost wh(0);
        ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
        RealWheel(-80);
        SetFocus(EditOf(wh.other));
        Pump();
        SetFocus(EditOf(wh.ctl));
        Pump();
        wh.host.rec.Clear();
        RealWheel(-80);
        EXPECT_TRUE(SpinOnly(wh.host.rec.Take()).empty()) << "the part before the focus left was kept";
        RealWheel(-40);
        EXPECT_SEQUENCE(wh.host.rec.Take(), {{SPN_CHANGE, kId, "49"}, {SPN_DOWN, kId, "49"}, {SPN_RELEASE, kId, "49"}});
    });
}

// A part turned while the pointer was elsewhere still counts once it is back: only the focus
// ends a turn.
TEST(Wheel, PointerLeavingKeepsAPartNotch)
{
    WithForeground([] {
        WheelHost wh(0);
        ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
        RealWheel(-80);
        PointAt(wh.host.hwnd(), 300, 200);
        RealWheel(-80);
        PointAt(EditOf(wh.ctl), 5, 5);
        RealWheel(-40);
        EXPECT_SEQUENCE(wh.host.rec.Take(), {{SPN_CHANGE, kId, "49"}, {SPN_DOWN, kId, "49"}, {SPN_RELEASE, kId, "49"}});
    });
}

// ---------------------------------------------------------------------------------------------
// Notification-only controls and hosts that destroy the control.

TEST(Wheel, NotificationOnlyControlOnlyReports)
{
    WithForeground([] {
        WheelHost wh(0);
        ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
        Send(wh.ctl, SPM_SETLINK, 0);
        wh.host.rec.Watch(wh.ctl, "control");
        RealWheel(-WHEEL_DELTA);
        RealWheel(2 * WHEEL_DELTA);
        const std::vector<Event> entries = wh.host.rec.Take();
        for (const Event& e : MessagesOf(entries)) {
            EXPECT_NE(e.code, static_cast<UINT>(SPM_STEPUP));
            EXPECT_NE(e.code, static_cast<UINT>(SPM_STEPDOWN));
        }
        EXPECT_SEQUENCE(NotesOf(entries), {{SPN_DOWN, kId, "50"}, {SPN_RELEASE, kId, "50"},
                                             {SPN_UP, kId, "50"}, {SPN_RELEASE, kId, "50"},
                                             {SPN_UP, kId, "50"}, {SPN_RELEASE, kId, "50"}});
    });
}

struct DestroyCase {
    UINT codeThatDestroys;
    std::vector<Event> expected;
};

// Two notches in one turn: once the host has destroyed the control, nothing more happens but
// the dying edit's report that it lost the focus.
TEST(Wheel, HostDestroysTheControlInsideAWheelStep)
{
    const DestroyCase cases[] = {
        {SPN_CHANGE, {{SPN_CHANGE, kId, "51"}, {SPN_KILLFOCUS, kId, "51"}}},
        {SPN_UP, {{SPN_CHANGE, kId, "51"}, {SPN_UP, kId, "51"}, {SPN_KILLFOCUS, kId, "51"}}},
        {SPN_RELEASE, {{SPN_CHANGE, kId, "51"}, {SPN_UP, kId, "51"}, {SPN_RELEASE, kId, "51"}, {SPN_KILLFOCUS, kId, "51"}}},
    };
    WithForeground([&] {
        for (const DestroyCase& c : cases) {
            SCOPED_TRACE(CodeName(c.codeThatDestroys));
            WheelHost wh(SPS_ACCELERATE | SPS_ARROWS);
            ASSERT_TRUE(MakeForegroundOnTop(wh.host.hwnd()));
            ApiHooks hooks(ApiHooks::kTimers);
            ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
            wh.host.rec.onCommand = [&c](const Event& n, HWND hwndFrom) {
                if (n.code == c.codeThatDestroys) {
                    DestroyWindow(hwndFrom);
                }
            };
            RealWheel(2 * WHEEL_DELTA);
            wh.host.rec.onCommand = nullptr;
            EXPECT_FALSE(IsWindow(wh.ctl));
            EXPECT_SEQUENCE(SpinOnly(wh.host.rec.Take()), c.expected);
            EXPECT_TRUE(g_api.liveTimers.empty());
            // The host goes on: the next wheel is its own.
            WheelSpy parentSpy(wh.host.hwnd());
            RealWheel(WHEEL_DELTA);
            EXPECT_EQ(parentSpy.wheels.size(), 1u);
        }
    });
}

} // namespace
