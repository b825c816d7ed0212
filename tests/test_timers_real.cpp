// test_timers_real.cpp - the retry box at the stop of the key timer shown for real, in a
// dialog and in a plain window, and cancelled by the user: the box takes the focus and hands
// it back, and the focus reports that stop the timer must not ask again, neither inside the
// box nor after it. Whether the key timer counts as running, and its step, are read from the
// control's record; the step is raised to 4 by the control's own arrows, held meanwhile.
#include "arrowdrive.h"
#include "keyinput.h"
#include "recordview.h"

namespace {

const int kId = 100;
const size_t kMostBoxes = 4; // boxes beyond these are answered Cancel without being shown
const UINT kUserDelayMs = 50;

// The real box, with a cap so that a loop of boxes ends.
int WINAPI ShownMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    g_api.boxes.push_back({owner, text, caption, style});
    if (g_api.boxes.size() > kMostBoxes) {
        return IDCANCEL;
    }
    return MessageBoxA(owner, text, caption, style);
}

BOOL CALLBACK CancelIfTimerBox(HWND hwnd, LPARAM)
{
    char szClass[8] = "";
    GetClassNameA(hwnd, szClass, sizeof(szClass));
    if (lstrcmpA(szClass, "#32770") == 0 && TextOf(hwnd) == "Spin Button") {
        PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
    }
    return TRUE;
}

// The user: cancels every timer box of this thread a moment after it comes up.
void CALLBACK UserCancels(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), CancelIfTimerBox, 0);
}

enum Place { kInDialog, kInWindow };
enum Ending { kKeyReleased, kFocusTaken };

struct BoxCase {
    const char* name;
    Place place;
    Ending ending;
};

std::ostream& operator<<(std::ostream& os, const BoxCase& c)
{
    return os << c.name;
}

void RunBoxCase(const BoxCase& c)
{
    Host host;
    Dialog dlg({{SPIN_CLASS, WS_TABSTOP | SPS_ACCELERATE | SPS_ARROWS, kId, 10, 10, 60, 14, ""},
                {"Button", WS_TABSTOP, IDOK, 10, 40, 50, 14, "OK"}});
    HWND ctl = c.place == kInDialog ? dlg.Item(kId) : host.Create(SPS_ACCELERATE | SPS_ARROWS, kId);
    HWND hwndTop = c.place == kInDialog ? dlg.hwnd() : host.hwnd();
    HWND hwndElsewhere = c.place == kInDialog ? dlg.Item(IDOK) : host.hwnd();
    Recorder& rec = c.place == kInDialog ? dlg.rec : host.rec;
    Send(ctl, SPM_SETRANGE, 99, 0);
    ASSERT_TRUE(MakeForegroundOnTop(hwndTop));
    SetFocus(EditOf(ctl));
    Pump(20);
    ASSERT_EQ(GetFocus(), EditOf(ctl));

    TargetWithoutFocus(rec, ctl, ctl, "control", {});
    ASSERT_TRUE(DuringAcceleratedHold(rec, ctl, ctl, 4, [&] {
        ApiHooks hooks(ApiHooks::kTimers);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
        ImportHook box("MessageBoxA", reinterpret_cast<void*>(ShownMessageBoxA));
        const UINT_PTR idUser = SetTimer(NULL, 0, kUserDelayMs, UserCancels);
        SendKeyDown(EditOf(ctl), VK_UP);
        ASSERT_TRUE(ViewOf(ctl).keyTimer);
        ASSERT_EQ(ViewOf(ctl).step, 4u);
        g_api.setTimer.failAt = g_api.setTimer.calls + 1;
        g_api.setTimer.failOnward = true;
        if (c.ending == kKeyReleased) {
            SendKeyUp(EditOf(ctl), VK_UP);
        } else {
            SetFocus(hwndElsewhere);
        }
        Pump(2 * kUserDelayMs);
        KillTimer(NULL, idUser);

        // One question, cancelled: the timer is gone and the hold's state is kept.
        ASSERT_EQ(g_api.boxes.size(), 1u);
        EXPECT_EQ(g_api.boxes[0].text, "Too Many Timers - Buy OS/2!");
        EXPECT_TRUE(ViewOf(ctl).keyTimer);
        EXPECT_EQ(ViewOf(ctl).step, 4u);
        EXPECT_TRUE(g_api.liveTimers.empty());
        if (c.place == kInDialog && c.ending == kKeyReleased) {
            EXPECT_EQ(GetFocus(), EditOf(ctl)); // the dialog gave the focus back
        }

        // While no timer can be had the focus comes and goes without a question.
        SetFocus(EditOf(ctl));
        Pump();
        SetFocus(hwndElsewhere);
        Pump();
        EXPECT_EQ(g_api.boxes.size(), 1u);
        EXPECT_TRUE(ViewOf(ctl).keyTimer);

        // Timers back: the next focus report ends the hold quietly.
        g_api.setTimer.Reset();
        SetFocus(EditOf(ctl));
        Pump();
        EXPECT_FALSE(ViewOf(ctl).keyTimer);
        EXPECT_EQ(ViewOf(ctl).step, 1u);
        EXPECT_EQ(g_api.boxes.size(), 1u);
    }));
    if (c.place == kInWindow) {
        DestroyWindow(ctl);
    }
}

TEST(KeyTimerBox, CancelledStopAsksOnce)
{
    const BoxCase cases[] = {
        {"key released in a dialog", kInDialog, kKeyReleased},
        {"key released in a window", kInWindow, kKeyReleased},
        {"focus taken in a dialog", kInDialog, kFocusTaken},
        {"focus taken in a window", kInWindow, kFocusTaken},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c);
        WithForeground([&c] { RunBoxCase(c); });
    }
}

} // namespace
