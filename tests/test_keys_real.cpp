// test_keys_real.cpp - real keys in a control whose parent is no dialog and whose loop runs no
// dialog manager: Tab, key-down and character alike, and Enter's key-down go to the parent and
// the focus stays; a step key held down repeats as the keyboard repeats it, with the key timer
// running for the hold.
#include "keyinput.h"

namespace {

const int kId = 100;

struct KeyToParentCase {
    DWORD style;
    WORD vk;
    std::vector<std::pair<UINT, WPARAM>> toParent; // message and wParam, in order
};

std::ostream& operator<<(std::ostream& os, const KeyToParentCase& c)
{
    return os << "style 0x" << std::hex << c.style << " key 0x" << c.vk;
}

// A focused control of the style, range 0..99, showing 12 with the caret at the end.
HWND MakeFocusedControl(Host& host, DWORD style)
{
    HWND ctl = host.Create(style, kId);
    Send(ctl, SPM_SETRANGE, 99, 0);
    Send(ctl, SPM_SETVALUE, 12);
    SetFocus(EditOf(ctl));
    Send(EditOf(ctl), EM_SETSEL, 2, 2);
    Pump();
    host.rec.Clear();
    return ctl;
}

TEST(RealKeys, TabAndEnterReachTheParent)
{
    const KeyToParentCase cases[] = {
        {0, VK_TAB, {{WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}}},
        {SPS_NUMERIC, VK_TAB, {{WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}}},
        // The Enter character goes nowhere: the field holds one line whatever its style.
        {SPS_NUMERIC, VK_RETURN, {{WM_KEYDOWN, VK_RETURN}}},
        {SPS_NOTYPING, VK_RETURN, {{WM_KEYDOWN, VK_RETURN}}},
        {0, VK_RETURN, {{WM_KEYDOWN, VK_RETURN}}},
    };
    WithForeground([&] {
        Host host;
        ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
        for (const KeyToParentCase& c : cases) {
            SCOPED_TRACE(c);
            HWND ctl = MakeFocusedControl(host, c.style);
            ASSERT_EQ(GetFocus(), EditOf(ctl));
            EditPassLog log;
            RealKeyPress(c.vk);
            EXPECT_EQ(KeysOf(host.rec), c.toParent);
            // Neither the key nor its character reached the edit.
            EXPECT_EQ(log.Count(WM_KEYDOWN, c.vk), 0);
            EXPECT_EQ(log.Count(WM_CHAR, c.vk), 0);
            EXPECT_EQ(TextOf(EditOf(ctl)), "12");
            EXPECT_EQ(GetFocus(), EditOf(ctl));
            DestroyWindow(ctl);
        }
    });
}

TEST(RealKeys, HeldStepKeyRepeatsWithTheKeyTimerRunning)
{
    WithForeground([] {
        Host host;
        ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
        HWND ctl = MakeFocusedControl(host, SPS_ACCELERATE);
        ApiHooks hooks(ApiHooks::kTimers);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
        for (int i = 0; i < 3; ++i) {
            RealKey(VK_UP, true);
            Pump(20);
        }
        EXPECT_EQ(g_api.liveTimers, (std::vector<std::pair<HWND, UINT_PTR>>{{ctl, kKeyTimerId}}));
        RealKey(VK_UP, false);
        Pump(20);
        EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, kId, "13"}, {SPN_UP, kId, "13"},
                                          {SPN_CHANGE, kId, "14"}, {SPN_UP, kId, "14"},
                                          {SPN_CHANGE, kId, "15"}, {SPN_UP, kId, "15"},
                                          {SPN_RELEASE, kId, "15"}});
        EXPECT_EQ(g_api.setTimer.calls, 3); // the probe and the timer at the press, the probe at the stop
        EXPECT_TRUE(g_api.liveTimers.empty());
        DestroyWindow(ctl);
    });
}

} // namespace
