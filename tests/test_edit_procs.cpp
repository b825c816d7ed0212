// test_edit_procs.cpp - every control's edit keeps its own window procedure: controls made
// inside and outside a version 6 common-controls activation context, whose Edit classes have
// procedures of their own, live side by side, type, step, read back, hand Tab and Enter on and
// die in either order; a host's subclass of such an edit still answers. The subclass passes
// every message it does not handle to the edit unchanged, and an edit moved to a parent that is
// no spin control is a plain Edit again.
#include "actctx.h"
#include "arrowdrive.h"
#include "keyinput.h"

#include <string>

namespace {

// A control made inside the version 6 context.
HWND CreateInside(const CommonControls6& context, Host& host, DWORD style, int id, int y)
{
    return context.Inside([&] { return host.Create(style, id, 10, y); });
}

WNDPROC ClassProcOf(HWND hwnd)
{
    return reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwnd, GCLP_WNDPROC));
}

// The control answers everything a user and a host do with it: typed text read back, a step,
// Tab and Enter handed to its parent.
void ExpectWholeControl(Host& host, HWND ctl, int id)
{
    SCOPED_TRACE("control " + std::to_string(id));
    Send(ctl, SPM_SETRANGE, 99, 0);
    Send(ctl, SPM_SETVALUE, 5);
    EXPECT_EQ(TextOf(EditOf(ctl)), "5");
    Send(EditOf(ctl), EM_SETSEL, 0, -1);
    SendChar(EditOf(ctl), '4');
    SendChar(EditOf(ctl), '2');
    EXPECT_EQ(TextOf(EditOf(ctl)), "42");
    EXPECT_EQ(ValueOf(ctl), 42);
    SendKeyDown(EditOf(ctl), VK_UP);
    SendKeyUp(EditOf(ctl), VK_UP);
    EXPECT_EQ(TextOf(EditOf(ctl)), "43");
    host.rec.keys.clear();
    SendKeyDown(EditOf(ctl), VK_TAB);
    SendKeyDown(EditOf(ctl), VK_RETURN);
    ASSERT_EQ(host.rec.keys.size(), 2u) << "Tab and Enter reach the parent";
    EXPECT_EQ(host.rec.keys[0].wParam, static_cast<WPARAM>(VK_TAB));
    EXPECT_EQ(host.rec.keys[1].wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_EQ(TextOf(EditOf(ctl)), "43") << "the edit got neither key";
}

struct ContextCase {
    const char* name;
    bool fThemedFirst;      // the control of the version 6 context is made first
    bool fThemedDiesFirst;  // and destroyed first
};

std::ostream& operator<<(std::ostream& os, const ContextCase& c)
{
    return os << c.name;
}

TEST(EditProcs, ControlsOfTwoActivationContextsLiveSideBySide)
{
    const ContextCase cases[] = {
        {"version 6 first, dies first", true, true},
        {"version 6 first, dies last", true, false},
        {"classic first, dies first", false, false},
        {"classic first, dies last", false, true},
    };
    CommonControls6 context;
    ASSERT_TRUE(context.Made()) << "no version 6 activation context";
    for (const ContextCase& c : cases) {
        SCOPED_TRACE(c);
        Host host;
        HWND themed = NULL;
        HWND classic = NULL;
        if (c.fThemedFirst) {
            themed = CreateInside(context, host, SPS_ARROWS, 101, 10);
            classic = host.Create(SPS_ARROWS, 102, 10, 40);
        } else {
            classic = host.Create(SPS_ARROWS, 102, 10, 40);
            themed = CreateInside(context, host, SPS_ARROWS, 101, 10);
        }
        ASSERT_TRUE(themed != NULL && classic != NULL);
        ASSERT_NE(ClassProcOf(EditOf(themed)), ClassProcOf(EditOf(classic)))
            << "the two contexts' Edit classes share a procedure here: nothing to show";
        ExpectWholeControl(host, themed, 101);
        ExpectWholeControl(host, classic, 102);

        const HWND first = c.fThemedDiesFirst ? themed : classic;
        const HWND last = c.fThemedDiesFirst ? classic : themed;
        const HWND hwndLastEdit = EditOf(last);
        const WNDPROC pfnLastEdit = ClassProcOf(hwndLastEdit);
        DestroyWindow(first);
        EXPECT_FALSE(IsWindow(first));
        ExpectWholeControl(host, last, GetDlgCtrlID(last));
        DestroyWindow(last);
        EXPECT_FALSE(IsWindow(hwndLastEdit));
        EXPECT_NE(pfnLastEdit, static_cast<WNDPROC>(NULL));
    }
}

// A host's subclass on top of the control's, on an edit of each context: it sees the edit's
// messages, and its own answers are the ones the control reads.
struct HostEditSubclass {
    static WNDPROC s_pfnPrev;
    static int s_cChars;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_CHAR) {
            ++s_cChars;
            if (wParam == 'x') {
                return 0; // the host keeps this one from the field
            }
        }
        return CallWindowProcA(s_pfnPrev, hwnd, message, wParam, lParam);
    }
};
WNDPROC HostEditSubclass::s_pfnPrev = NULL;
int HostEditSubclass::s_cChars = 0;

TEST(EditProcs, AHostSubclassOfAnEditOfEitherContextStillAnswers)
{
    CommonControls6 context;
    ASSERT_TRUE(context.Made());
    for (bool fThemed : {true, false}) {
        SCOPED_TRACE(fThemed ? "version 6" : "classic");
        Host host;
        HWND other = fThemed ? host.Create(0, 102, 10, 40) : CreateInside(context, host, 0, 102, 40);
        HWND ctl = fThemed ? CreateInside(context, host, 0, 101, 10) : host.Create(0, 101, 10, 10);
        ASSERT_TRUE(ctl != NULL && other != NULL);
        Send(ctl, SPM_SETRANGE, 99, 0);
        Send(ctl, SPM_SETVALUE, 5);
        HostEditSubclass::s_cChars = 0;
        HostEditSubclass::s_pfnPrev = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(EditOf(ctl), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostEditSubclass::Proc)));
        Send(EditOf(ctl), EM_SETSEL, 0, -1);
        SendChar(EditOf(ctl), 'x');
        SendChar(EditOf(ctl), '7');
        EXPECT_EQ(HostEditSubclass::s_cChars, 2);
        EXPECT_EQ(TextOf(EditOf(ctl)), "7");
        EXPECT_EQ(ValueOf(ctl), 7);
        SendKeyDown(EditOf(ctl), VK_DOWN);
        EXPECT_EQ(TextOf(EditOf(ctl)), "6");
        DestroyWindow(ctl);
        DestroyWindow(other);
    }
}

// ---------------------------------------------------------------------------------------------
// What the subclass does not handle goes to the edit as it came.

// A multi-line Edit of the same style as the control's, but nobody's: what the Edit itself
// answers.
LRESULT PlainEditAnswer(HWND hwndParent, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwndPlain = CreateWindowExA(0, "Edit", NULL, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, 0,
                                           0, 50, 20, hwndParent, NULL, NULL, NULL);
    const LRESULT lr = SendMessageA(hwndPlain, message, wParam, lParam);
    DestroyWindow(hwndPlain);
    return lr;
}

TEST(EditProcs, MessagesTheSubclassDoesNotHandleReachTheEditUnchanged)
{
    const UINT messages[] = {WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MOUSEMOVE, EM_GETLINECOUNT,
                             WM_USER + 5};
    Host host;
    HWND ctl = host.Create(SPS_ARROWS);
    host.rec.WatchEvery(ctl, "control");
    for (UINT message : messages) {
        SCOPED_TRACE(MessageName(message));
        host.rec.Clear();
        EditPassLog log;
        Send(EditOf(ctl), message, 0x11, MAKELPARAM(3, 4));
        ASSERT_FALSE(log.passed.empty());
        EXPECT_EQ(log.passed[0].message, message);
        EXPECT_EQ(log.passed[0].wParam, static_cast<WPARAM>(0x11));
        EXPECT_EQ(log.passed[0].lParam, MAKELPARAM(3, 4));
        EXPECT_EQ(host.rec.Count(message, "control"), 0) << "offered to the control";
    }
    DestroyWindow(ctl);
}

// The host gives the edit another parent: it is a plain Edit there, and the control's again
// once it is back.
TEST(EditProcs, AnEditMovedToAnotherParentIsAPlainEdit)
{
    Host host;
    HWND ctl = host.Create(SPS_NUMERIC | SPS_ARROWS);
    Send(ctl, SPM_SETRANGE, 99, 0);
    Send(ctl, SPM_SETVALUE, 5);
    const HWND hwndEdit = EditOf(ctl);
    const LRESULT lrPlainCode = PlainEditAnswer(host.hwnd(), WM_GETDLGCODE, 0, 0);
    ASSERT_NE(lrPlainCode, Send(hwndEdit, WM_GETDLGCODE));

    SetParent(hwndEdit, host.hwnd());
    host.rec.Clear();
    EXPECT_EQ(Send(hwndEdit, WM_GETDLGCODE), lrPlainCode) << "the subclass answered for the Edit";
    Send(hwndEdit, EM_SETSEL, 0, -1);
    SendChar(hwndEdit, 'a');
    EXPECT_EQ(TextOf(hwndEdit), "a") << "the numeric filter ran for an edit of nobody's";
    SendKeyDown(hwndEdit, VK_UP);
    SendKeyUp(hwndEdit, VK_UP);
    SendKeyDown(hwndEdit, VK_TAB);
    // An Edit reports its changes to the parent it was made under, so the control still hears
    // of the typed letter; nothing else reaches it.
    EXPECT_SEQUENCE(SpinOnly(host.rec.Take()), {{SPN_CHANGE, 100, ""}});
    EXPECT_TRUE(host.rec.keys.empty()) << "a key went to the parent";

    SetParent(hwndEdit, ctl);
    EXPECT_EQ(Send(hwndEdit, WM_GETDLGCODE), Send(EditOf(host.Create(0, 101, 10, 40)), WM_GETDLGCODE));
    Send(hwndEdit, EM_SETSEL, 0, -1);
    SendChar(hwndEdit, 'b');
    EXPECT_EQ(TextOf(hwndEdit), "a") << "the filter is the control's again";
    SendChar(hwndEdit, '7');
    EXPECT_EQ(ValueOf(ctl), 7);
    DestroyWindow(ctl);
    EXPECT_FALSE(IsWindow(hwndEdit));
}

// A timer of the host's on the arrows window during a press is no repeat: nothing more steps
// until the repeat's own delay has passed.
TEST(EditProcs, AHostTimerOnTheArrowsStepsNothing)
{
    Host host;
    HWND ctl = host.Create(SPS_ARROWS);
    Send(ctl, SPM_SETRANGE, 99, 0);
    Send(ctl, SPM_SETVALUE, 5);
    TargetWithoutFocus(host.rec, ctl, ctl, "control");
    Pump();
    // Were the host's tick taken for the repeat, it would end after two more steps.
    ReleaseAfter(host.rec, ctl, SPN_UP, 3);
    PressArrows(ctl, UpperButtonPoint(ctl));
    EXPECT_EQ(TextOf(EditOf(ctl)), "6");
    const UINT_PTR idHostTimer = 7;
    Send(ArrowsOf(ctl), WM_TIMER, idHostTimer);
    EXPECT_EQ(TextOf(EditOf(ctl)), "6");
    ReleaseArrows(ctl);
    EXPECT_TRUE(ArrowsAtRest(ctl));
    DestroyWindow(ctl);
}

} // namespace
