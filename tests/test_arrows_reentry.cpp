// test_arrows_reentry.cpp - a host that answers the arrows' notifications with a message loop
// of its own, which takes the button-up away from the arrows, or that destroys the control, the
// linked field or the whole dialog from inside a notification: every such hold ends within a
// bounded time, reports its release once when the arrows live on, and nothing is sent about a
// destroyed control afterwards.
#include "arrowdrive.h"
#include "keyinput.h"

#include <memory>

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

// What the host does inside the SPN_UP handler: most run a message loop; disabling the
// control is no loop, but it takes the capture from the arrows all the same.
enum HostLoop { kOwnedBox, kUnownedBox, kLoopDispatching, kLoopSwallowing, kDisable };

// How the button-up comes: posted to the arrows just before the host's loop (which then hands
// it on), never (a box that disables the dialog took it, and the capture with it), or from the
// real mouse, which also moves the thread's button state.
enum ButtonUp { kPostedUp, kNoUp, kRealMouse };

struct ModalCase {
    const char* what;
    int atUp;      // the SPN_UP whose handler runs the loop: 1 is the press's step
    HostLoop loop;
    ButtonUp up;
    bool shared;   // the arrows drive a linked field
};

std::ostream& operator<<(std::ostream& os, const ModalCase& c)
{
    static const char* const kUps[] = {"posted button-up", "no button-up", "real mouse"};
    return os << c.what << " at SPN_UP " << c.atUp << ", " << kUps[c.up] << (c.shared ? ", shared arrows" : "");
}

// A dialog with a field linked to the arrows of a second control, opened afresh for every run.
class ArrowReentry : public ::testing::Test {
protected:
    void Open()
    {
        dlg.reset();
        dlg.reset(new Dialog({{SPIN_CLASS, SPS_NUMERIC | WS_TABSTOP, kField, 10, 10, 40, 14, ""},
                              {SPIN_CLASS, SPS_ARROWS | WS_TABSTOP, kArrows, 60, 10, 40, 14, ""},
                              {"Button", BS_PUSHBUTTON | WS_TABSTOP, IDOK, 10, 40, 50, 14, "OK"}}));
        field = dlg->Item(kField);
        arrows = dlg->Item(kArrows);
        for (HWND hwnd : {field, arrows}) {
            Send(hwnd, SPM_SETRANGE, 1000, 0);
            Send(hwnd, SPM_SETVALUE, 500);
        }
        Send(field, SPM_SETLINK, reinterpret_cast<WPARAM>(arrows));
        Pump(20);
    }

    // The real focus decides which control the arrows drive.
    HWND Drive(bool shared)
    {
        EXPECT_TRUE(MakeForegroundOnTop(dlg->hwnd()));
        const HWND hwndDriven = shared ? field : arrows;
        const HWND hwndOther = shared ? arrows : field;
        // A focus report moves the target only when the focus moves; the dialog's activation
        // may still be handing the focus around for a while.
        auto driven = [this, hwndDriven] {
            return DrivenByArrows(arrows) == hwndDriven && GetFocus() == EditOf(hwndDriven);
        };
        EXPECT_TRUE(PumpUntil([&] {
            if (driven()) {
                Pump(100);
                if (driven()) {
                    return true;
                }
            }
            Send(hwndOther, SPM_FOCUSEDIT);
            Send(hwndDriven, SPM_FOCUSEDIT);
            return false;
        }));
        dlg->rec.Clear();
        return hwndDriven;
    }

    // The focus rests on the OK button, and no edit takes it, not even when the dialog, once
    // active again, gives it to a control; a focus report of the host's makes the control the
    // target.
    HWND DriveWithoutFocus(bool shared)
    {
        const HWND hwndDriven = shared ? field : arrows;
        const HWND hwndOther = shared ? arrows : field;
        dlg->rec.Watch(hwndOther, "other", {});
        dlg->rec.Answer(hwndOther, SPM_FOCUSEDIT, 0);
        SetFocus(dlg->Item(IDOK));
        TargetWithoutFocus(dlg->rec, arrows, hwndDriven, "driven", {});
        dlg->rec.Clear();
        return hwndDriven;
    }

    FreedBlockTrap trap; // set before the dialog is made, removed after it is gone
    std::unique_ptr<Dialog> dlg;
    HWND field = NULL;
    HWND arrows = NULL;

    void TearDown() override { dlg.reset(); }
};

class HostLoopTakesTheButtonUp : public ArrowReentry, public ::testing::WithParamInterface<ModalCase> {};

// With the real mouse the case needs the foreground and the real focus; otherwise the press is
// sent and the focus stays where it is.
TEST_P(HostLoopTakesTheButtonUp, EndsTheHoldOnce)
{
    const ModalCase& c = GetParam();
    auto run = [this, &c] {
        Open();
        ApiHooks hooks(ApiHooks::kTimers);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
        const HWND hwndDriven = c.up == kRealMouse ? Drive(c.shared) : DriveWithoutFocus(c.shared);
        const HWND hwndDialog = dlg->hwnd();
        const HWND hwndArrows = ArrowsOf(arrows);
        int cUp = 0;
        int cUpAfterLoop = 0;
        bool fLoopDone = false;
        dlg->rec.onCommand = [&](const Event& n, HWND) {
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
            if (c.up == kRealMouse) {
                RealRelease();
            } else if (c.up == kPostedUp) {
                PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0);
            }
            switch (c.loop) {
            case kOwnedBox: ShowSelfClosingBox(hwndDialog); break;
            case kUnownedBox: ShowSelfClosingBox(NULL); break;
            case kLoopDispatching: TakeTheButtonUp(true); break;
            case kLoopSwallowing: TakeTheButtonUp(false); break;
            case kDisable: EnableWindow(arrows, FALSE); break;
            }
            fLoopDone = true;
        };
        if (c.up == kRealMouse) {
            RealPress(arrows, UpperButtonPoint(arrows));
        } else {
            PressArrows(arrows, UpperButtonPoint(arrows));
        }
        EXPECT_TRUE(PumpUntil([&] { return HasNote(dlg->rec, SPN_RELEASE) && ArrowsAtRest(arrows); }, 3000));
        Pump(100);
        dlg->rec.onCommand = nullptr;

        EXPECT_EQ(cUp, c.atUp) << "steps after the host's loop took the button-up";
        const std::vector<Event> notes = dlg->rec.Take();
        EXPECT_EQ(CountNotes(notes, SPN_RELEASE), 1) << ::testing::PrintToString(notes);
        const ReceivedCommand release = LastRelease(dlg->rec);
        EXPECT_EQ(LOWORD(release.wParam), kArrows);
        EXPECT_EQ(release.lParam, reinterpret_cast<LPARAM>(hwndDriven));
        EXPECT_TRUE(ArrowsAtRest(arrows));
        EXPECT_TRUE(g_api.liveTimers.empty());
        EXPECT_EQ(TextOf(EditOf(hwndDriven)), std::to_string(500 + c.atUp));

        // The next press shows the button sunken again.
        UpdateWindow(hwndArrows);
        PressArrows(arrows, UpperButtonPoint(arrows));
        EXPECT_TRUE(GetUpdateRect(hwndArrows, NULL, FALSE));
        ReleaseArrows(arrows);
    };
    if (c.up == kRealMouse) {
        WithForeground(run);
    } else {
        run();
    }
}

const ModalCase kModalCases[] = {
    {"a box owned by the dialog", 3, kOwnedBox, kNoUp, false},
    {"a box owned by the dialog", 1, kOwnedBox, kNoUp, false},
    {"a box owned by the dialog", 3, kOwnedBox, kNoUp, true},
    {"a box owned by the dialog", 3, kOwnedBox, kPostedUp, true},
    {"a box without owner", 3, kUnownedBox, kPostedUp, false},
    {"a box without owner", 1, kUnownedBox, kPostedUp, true},
    {"a loop that dispatches the button-up", 3, kLoopDispatching, kPostedUp, false},
    {"a loop that dispatches the button-up", 1, kLoopDispatching, kPostedUp, true},
    {"a loop that dispatches the button-up", 3, kLoopDispatching, kRealMouse, true},
    {"a loop that swallows the button-up", 3, kLoopSwallowing, kRealMouse, false},
    {"a loop that swallows the button-up", 3, kLoopSwallowing, kRealMouse, true},
    {"a loop that swallows the button-up", 1, kLoopSwallowing, kRealMouse, false},
    {"the host disables the arrows' control", 3, kDisable, kNoUp, false},
    {"the host disables the arrows' control", 1, kDisable, kNoUp, true},
};
INSTANTIATE_TEST_SUITE_P(Arrows, HostLoopTakesTheButtonUp, ::testing::ValuesIn(kModalCases));

// The host destroys a window from inside a notification of the arrows: the arrows' control
// (with its arrows), the linked field they drive, or the whole dialog. A destroyed field stays
// the arrows' target: it held no focus to report losing.
enum Victim { kArrowsControl, kLinkedField, kWholeDialog };

struct DestroyCase {
    const char* what;
    UINT code;     // the notification whose handler destroys
    int atNote;    // its count: 1 is the press's step, 3 a repeated step
    bool shared;   // the arrows drive the linked field
    Victim victim;
    std::vector<Event> after; // what the dialog hears once DestroyWindow has returned
};

std::ostream& operator<<(std::ostream& os, const DestroyCase& c)
{
    return os << c.what << " at " << CodeName(c.code) << " " << c.atNote << (c.shared ? ", shared arrows" : "");
}

class DestroyFromNotification : public ArrowReentry, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyFromNotification, EndsTheHoldWithNothingSaidAboutTheDead)
{
    const DestroyCase& c = GetParam();
    ApiHooks hooks(ApiHooks::kTimers);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
    Open();
    DriveWithoutFocus(c.shared);
    const HWND hwndArrows = ArrowsOf(arrows);
    const HWND hwndVictim = c.victim == kArrowsControl ? arrows : c.victim == kLinkedField ? field : dlg->hwnd();
    std::vector<HWND> dead;
    size_t cBefore = 0;
    int cSeen = 0;
    dlg->rec.onCommand = [&](const Event& n, HWND) {
        if (!dead.empty() && n.code == SPN_UP && CountNotes(dlg->rec.Peek(), SPN_UP) > 200) {
            PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0); // the arrows went on: stop them
        }
        if (n.code != c.code || ++cSeen != c.atNote) {
            return;
        }
        dead = {hwndVictim, EditOf(hwndVictim)};
        if (c.victim != kLinkedField) {
            dead.push_back(arrows);
            dead.push_back(hwndArrows);
        }
        if (c.victim == kWholeDialog) {
            dead.push_back(field);
        }
        DestroyWindow(hwndVictim);
        cBefore = dlg->rec.Peek().size();
        if (IsWindow(hwndArrows)) {
            PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0); // the user lets go
        }
    };
    PressArrows(arrows, UpperButtonPoint(arrows));
    ASSERT_TRUE(PumpUntil([&] { return !dead.empty(); }, 3000));
    Pump(400);
    dlg->rec.onCommand = nullptr;

    for (HWND hwnd : dead) {
        EXPECT_FALSE(IsWindow(hwnd));
    }
    EXPECT_GT(trap.Freed(), 0) << "the destroyed record was not caught by the trap";
    const std::vector<Event> notes = dlg->rec.Take();
    // The dialog moves the focus on from a destroyed field; those reports name live controls.
    std::vector<Event> after;
    for (size_t i = cBefore; i < notes.size(); ++i) {
        if (notes[i].code != SPN_SETFOCUS && notes[i].code != SPN_KILLFOCUS) {
            after.push_back(notes[i]);
        }
    }
    EXPECT_SEQUENCE(after, c.after);
    for (size_t i = cBefore; i < dlg->rec.commands.size(); ++i) {
        const HWND hwndNamed = reinterpret_cast<HWND>(dlg->rec.commands[i].lParam);
        EXPECT_TRUE(IsWindow(hwndNamed)) << "notification " << i << " names a destroyed window";
    }
    if (IsWindow(arrows)) {
        EXPECT_TRUE(ArrowsAtRest(arrows));
        EXPECT_EQ(LastRelease(dlg->rec).lParam, reinterpret_cast<LPARAM>(arrows));
        for (const auto& timer : g_api.liveTimers) {
            EXPECT_FALSE(IsWindow(timer.first)) << "a timer outlives the hold";
        }
    }
}

const DestroyCase kDestroyCases[] = {
    {"the arrows' control", SPN_UP, 1, false, kArrowsControl, {}},
    {"the arrows' control", SPN_CHANGE, 1, false, kArrowsControl, {}},
    {"the arrows' control", SPN_UP, 3, false, kArrowsControl, {}},
    {"the arrows' control", SPN_CHANGE, 3, false, kArrowsControl, {}},
    {"the arrows' control", SPN_UP, 1, true, kArrowsControl, {}},
    {"the arrows' control", SPN_CHANGE, 3, true, kArrowsControl, {{SPN_UP, kField, "503"}}},
    {"the linked field", SPN_UP, 1, true, kLinkedField, {{SPN_RELEASE, kArrows, "500"}}},
    {"the linked field", SPN_CHANGE, 1, true, kLinkedField, {{SPN_RELEASE, kArrows, "500"}}},
    {"the linked field", SPN_UP, 3, true, kLinkedField, {{SPN_RELEASE, kArrows, "500"}}},
    {"the linked field", SPN_CHANGE, 3, true, kLinkedField, {{SPN_RELEASE, kArrows, "500"}}},
    {"the dialog", SPN_UP, 1, false, kWholeDialog, {}},
    {"the dialog", SPN_CHANGE, 3, false, kWholeDialog, {}},
    {"the dialog", SPN_UP, 3, true, kWholeDialog, {}},
    {"the dialog", SPN_CHANGE, 1, true, kWholeDialog, {}},
};
INSTANTIATE_TEST_SUITE_P(Arrows, DestroyFromNotification, ::testing::ValuesIn(kDestroyCases));

// A host that captures the mouse for a window of its own ends the hold, and keeps the capture:
// neither that release nor a later stray button-up takes it away.
TEST(HostCapture, EndsTheHoldAndStaysWithTheHost)
{
    Host host;
    HWND hwnd = host.Create(SPS_ARROWS, kArrows);
    Send(hwnd, SPM_SETRANGE, 1000, 0);
    Send(hwnd, SPM_SETVALUE, 500);
    TargetWithoutFocus(host.rec, hwnd, hwnd, "control", {});
    const HWND hwndHostChild = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 60, 40, 20, host.hwnd(),
                                               NULL, GetModuleHandleA(NULL), NULL);
    Pump();
    host.rec.Clear();
    host.rec.onCommand = [hwndHostChild](const Event& n, HWND) {
        if (n.code == SPN_UP) {
            SetCapture(hwndHostChild);
        }
    };
    PressArrows(hwnd, UpperButtonPoint(hwnd));
    host.rec.onCommand = nullptr;
    EXPECT_EQ(GetCapture(), hwndHostChild);
    EXPECT_TRUE(ArrowsAtRest(hwnd));
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, kArrows, "501"}, {SPN_UP, kArrows, "501"},
                                      {SPN_RELEASE, kArrows, "501"}});

    ReleaseArrows(hwnd);
    EXPECT_EQ(GetCapture(), hwndHostChild);
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_RELEASE, kArrows, "501"}});
    ReleaseCapture();
}

// The host destroys the arrows' control at any other call out of a press: the click offer
// (a subclass of the control), the focus report that SPM_FOCUSEDIT causes, the retry box, and
// the release's SPN_RELEASE.
enum CallOut { kClickOffer, kFocusReport, kRetryBox, kReleaseReport };

struct CallOutCase {
    const char* what;
    CallOut callOut;
    LRESULT pressResult;
    size_t cNotes; // what the parent heard up to the destruction, focus reports left out
};

std::ostream& operator<<(std::ostream& os, const CallOutCase& c)
{
    return os << c.what;
}

HWND g_hwndToDestroy = NULL;

int WINAPI DestroyingMessageBox(HWND, LPCSTR, LPCSTR, UINT)
{
    DestroyWindow(g_hwndToDestroy);
    return IDRETRY;
}

class DestroyedDuringACallOut : public ::testing::TestWithParam<CallOutCase> {
protected:
    FreedBlockTrap trap; // set before the control is made, removed after it is gone
    Host host;
};

TEST_P(DestroyedDuringACallOut, EndsThePressWithoutTouchingTheRecord)
{
    const CallOutCase& c = GetParam();
    HWND other = host.Create(0, kField, 10, 40);
    HWND hwnd = host.Create(SPS_ARROWS, kArrows);
    Send(hwnd, SPM_SETRANGE, 1000, 0);
    Send(hwnd, SPM_SETVALUE, 500);
    Send(other, SPM_FOCUSEDIT);
    Pump();
    host.rec.Clear();
    const HWND hwndArrows = ArrowsOf(hwnd);
    g_hwndToDestroy = hwnd;

    ApiHooks hooks(ApiHooks::kTimers);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
    std::unique_ptr<ImportHook> box;
    switch (c.callOut) {
    case kClickOffer:
        host.rec.Watch(hwnd, "control", {});
        host.rec.answer = [hwnd](HWND, UINT message, WPARAM, LPARAM, LRESULT* pResult) {
            if (message != WM_LBUTTONDOWN) {
                return false;
            }
            DestroyWindow(hwnd);
            *pResult = SPIN_CLICK_ACK;
            return true;
        };
        break;
    case kFocusReport:
        host.rec.onCommand = [hwnd](const Event& n, HWND hwndFrom) {
            if (n.code == SPN_SETFOCUS && hwndFrom == hwnd) {
                DestroyWindow(hwnd);
            }
        };
        break;
    case kRetryBox:
        g_api.setTimer.failAt = 1;
        g_api.setTimer.failOnward = true;
        box.reset(new ImportHook("MessageBoxA", reinterpret_cast<void*>(DestroyingMessageBox)));
        break;
    case kReleaseReport:
        host.rec.onCommand = [hwnd](const Event& n, HWND) {
            if (n.code == SPN_RELEASE) {
                DestroyWindow(hwnd);
            }
        };
        break;
    }

    EXPECT_EQ(PressArrows(hwnd, UpperButtonPoint(hwnd)), c.pressResult);
    if (IsWindow(hwndArrows)) {
        SendMessageA(hwndArrows, WM_LBUTTONUP, 0, 0);
    }
    Pump(400);
    host.rec.onCommand = nullptr;

    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_GT(trap.Freed(), 0);
    std::vector<Event> notes;
    for (const Event& n : host.rec.Take()) {
        if (n.code != SPN_SETFOCUS && n.code != SPN_KILLFOCUS) {
            notes.push_back(n);
        }
    }
    EXPECT_EQ(notes.size(), c.cNotes) << ::testing::PrintToString(notes);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(other);
}

const CallOutCase kCallOutCases[] = {
    {"the click offer", kClickOffer, 1, 0},
    {"the focus report", kFocusReport, 1, 0},
    {"the retry box", kRetryBox, 1, 2},      // the step: SPN_CHANGE, SPN_UP
    {"the release report", kReleaseReport, 1, 3},
};
INSTANTIATE_TEST_SUITE_P(Arrows, DestroyedDuringACallOut, ::testing::ValuesIn(kCallOutCases));

} // namespace
