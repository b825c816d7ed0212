// test_arrows_reentry.cpp - a host that answers the arrows' notifications with a message loop
// of its own, which takes the button-up away from the arrows, or that destroys the control, the
// linked field or the whole dialog from inside a notification: every such hold ends within a
// bounded time, reports its release once when the arrows live on, and nothing is sent about a
// destroyed control afterwards.
#include "arrowdrive.h"

namespace {

const int kField = 202;
const int kArrows = 204;
const char kBoxCaption[] = "Arrow test box";

// A modal box that closes itself: a thread timer finds it and presses its OK button.
void CALLBACK CloseTheBox(HWND, UINT, UINT_PTR idTimer, DWORD)
{
    HWND hwndBox = FindWindowA("#32770", kBoxCaption);
    if (hwndBox != NULL) {
        KillTimer(NULL, idTimer);
        PostMessageA(hwndBox, WM_COMMAND, IDOK, 0);
    }
}

void ShowSelfClosingBox(HWND hwndOwner)
{
    SetTimer(NULL, 0, 50, CloseTheBox);
    MessageBoxA(hwndOwner, "The host's own modal loop", kBoxCaption, MB_OK);
}

// Runs a loop of the host's own until it has taken the button-up from the queue.
void TakeTheButtonUp(bool fDispatch)
{
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < 2000) {
        if (!PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            Sleep(1);
            continue;
        }
        if (msg.message == WM_LBUTTONUP && !fDispatch) {
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (msg.message == WM_LBUTTONUP) {
            return;
        }
    }
}

// The last SPN_RELEASE the recorder heard.
ReceivedCommand LastRelease(const Recorder& rec)
{
    for (auto it = rec.commands.rbegin(); it != rec.commands.rend(); ++it) {
        if (HIWORD(it->wParam) == SPN_RELEASE) {
            return *it;
        }
    }
    return ReceivedCommand{NULL, 0, 0};
}

enum HostLoop { kOwnedBox, kUnownedBox, kLoopDispatching, kLoopSwallowing };

struct ModalCase {
    const char* what;
    int atUp;      // the SPN_UP whose handler runs the loop: 1 is the press's step
    HostLoop loop;
    bool shared;   // the arrows drive a linked field
    bool releaseNamesField; // SPN_RELEASE names the linked field, else the arrows' control
};

std::ostream& operator<<(std::ostream& os, const ModalCase& c)
{
    return os << c.what << " at SPN_UP " << c.atUp << (c.shared ? ", shared arrows" : "");
}

class ArrowReentry : public ::testing::Test {
protected:
    ArrowReentry()
        : dlg({{SPIN_CLASS, SPS_NUMERIC | WS_TABSTOP, kField, 10, 10, 40, 14, ""},
               {SPIN_CLASS, SPS_ARROWS | WS_TABSTOP, kArrows, 60, 10, 40, 14, ""}})
    {
    }

    void SetUp() override
    {
        field = dlg.Item(kField);
        arrows = dlg.Item(kArrows);
        for (HWND hwnd : {field, arrows}) {
            Send(hwnd, SPM_SETRANGE, 1000, 0);
            Send(hwnd, SPM_SETVALUE, 500);
        }
        Send(field, SPM_SETLINK, reinterpret_cast<WPARAM>(arrows));
        ASSERT_TRUE(MakeForeground(dlg.hwnd()));
        Pump(20);
    }

    // The focus decides which control the arrows drive.
    HWND Drive(bool shared)
    {
        MakeForeground(dlg.hwnd());
        Pump(20);
        const HWND hwndDriven = shared ? field : arrows;
        // A focus report moves the target only when the focus moves.
        Send(shared ? arrows : field, SPM_FOCUSEDIT);
        Send(hwndDriven, SPM_FOCUSEDIT);
        Pump(20);
        EXPECT_EQ(Record(arrows)->hwndArrowTarget, hwndDriven);
        dlg.rec.Clear();
        return hwndDriven;
    }

    Dialog dlg;
    HWND field = NULL;
    HWND arrows = NULL;
};

class HostLoopTakesTheButtonUp : public ArrowReentry, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(HostLoopTakesTheButtonUp, EndsTheHoldOnce)
{
    const ModalCase& c = GetParam();
    ApiHooks hooks(ApiHooks::kTimers);
    const HWND hwndDriven = Drive(c.shared);
    const HWND hwndDialog = dlg.hwnd();
    const HWND hwndArrows = ArrowsOf(arrows);
    int cUp = 0;
    int cUpAfterLoop = 0;
    bool fLoopDone = false;
    dlg.rec.onCommand = [&](const Notification& n, HWND) {
        if (n.code != SPN_UP) {
            return;
        }
        ++cUp;
        if (fLoopDone && ++cUpAfterLoop == 200) {
            // The arrows did not see the hold end: end it for them, so the test goes on.
            PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0);
        }
        if (cUp != c.atUp) {
            return;
        }
        RealRelease();
        switch (c.loop) {
        case kOwnedBox: ShowSelfClosingBox(hwndDialog); break;
        case kUnownedBox: ShowSelfClosingBox(NULL); break;
        case kLoopDispatching: TakeTheButtonUp(true); break;
        case kLoopSwallowing: TakeTheButtonUp(false); break;
        }
        fLoopDone = true;
    };
    RealPress(arrows, UpperButtonPoint(arrows));
    EXPECT_TRUE(PumpUntil([&] { return HasNote(dlg.rec, SPN_RELEASE) && IsIdle(arrows); }, 3000));
    Pump(300);
    dlg.rec.onCommand = nullptr;

    EXPECT_EQ(cUp, c.atUp) << "steps after the host's loop took the button-up";
    const std::vector<Notification> notes = dlg.rec.Take();
    EXPECT_EQ(CountNotes(notes, SPN_RELEASE), 1) << ::testing::PrintToString(notes);
    const ReceivedCommand release = LastRelease(dlg.rec);
    EXPECT_EQ(LOWORD(release.wParam), kArrows);
    EXPECT_EQ(release.lParam, reinterpret_cast<LPARAM>(c.releaseNamesField ? field : arrows));
    EXPECT_TRUE(IsIdle(arrows));
    EXPECT_TRUE(g_api.liveTimers.empty());
    EXPECT_EQ(TextOf(EditOf(hwndDriven)), std::to_string(500 + c.atUp));

    // The next press shows the button sunken again.
    UpdateWindow(hwndArrows);
    PressArrows(arrows, UpperButtonPoint(arrows));
    EXPECT_TRUE(GetUpdateRect(hwndArrows, NULL, FALSE));
    ReleaseArrows(arrows);
}

// A box takes the focus while it is shown: a release that runs inside it finds no target.
const ModalCase kModalCases[] = {
    {"a box owned by the dialog", 3, kOwnedBox, false, false},
    {"a box owned by the dialog", 1, kOwnedBox, false, false},
    {"a box owned by the dialog", 3, kOwnedBox, true, true},
    {"a box without owner", 3, kUnownedBox, false, false},
    {"a box without owner", 1, kUnownedBox, true, false},
    {"a loop that dispatches the button-up", 3, kLoopDispatching, false, false},
    {"a loop that dispatches the button-up", 1, kLoopDispatching, true, true},
    {"a loop that swallows the button-up", 3, kLoopSwallowing, false, false},
    {"a loop that swallows the button-up", 3, kLoopSwallowing, true, true},
    {"a loop that swallows the button-up", 1, kLoopSwallowing, false, false},
};
INSTANTIATE_TEST_SUITE_P(Arrows, HostLoopTakesTheButtonUp, ::testing::ValuesIn(kModalCases));

} // namespace
