// test_arrows_repeat.cpp - a held arrow steps once at the press and, after the delay, back to
// back until the button-up is queued; SPS_ACCELERATE doubles the step at the first repeat and
// every 200 turns up to the ceiling; no timer: the retry box, and Cancel leaves the button
// held without auto-repeat. Each control is its arrows' target by a focus report of the host's
// while the real focus stays where it is, so no other program's window can take a hold's
// target away. The host still takes the Foreground when it opens, and real clicks of another
// program would then reach it: the program runs apart from those that send real input.
#include "arrowdrive.h"

#include <string>

namespace {

const int kId = 100;
const int kOtherId = 101;

class ArrowHold : public ::testing::Test {
protected:
    HWND Make(DWORD style, int id = kId)
    {
        HWND hwnd = host.Create(SPS_ARROWS | style, id, 10, id == kId ? 10 : 40);
        Send(hwnd, SPM_SETRANGE, 0x7FFFFFFF, 0);
        Send(hwnd, SPM_SETVALUE, 5);
        TargetWithoutFocus(host.rec, hwnd, hwnd, RoleOf(id));
        Pump();
        host.rec.Clear();
        return hwnd;
    }

    static std::string RoleOf(int id) { return id == kId ? "control" : "control 2"; }

    Host host;
};

TEST_F(ArrowHold, StepsBackToBackUntilTheQueuedRelease)
{
    HWND hwnd = Make(0);
    ReleaseAfter(host.rec, hwnd, SPN_UP, 4);
    ASSERT_TRUE(Hold(host.rec, hwnd, UpperButtonPoint(hwnd)));
    Pump(300);

    const Event expected[] = {
        {SPN_CHANGE, kId, "6"}, {SPN_UP, kId, "6"}, {SPN_CHANGE, kId, "7"}, {SPN_UP, kId, "7"},
        {SPN_CHANGE, kId, "8"}, {SPN_UP, kId, "8"}, {SPN_CHANGE, kId, "9"}, {SPN_UP, kId, "9"},
        {SPN_RELEASE, kId, "9"}};
    EXPECT_EQ(host.rec.StepAmounts(SPM_STEPUP, "control"), std::vector<UINT>({1, 1, 1, 1}));
    EXPECT_EQ(host.rec.Count(SPM_FOCUSEDIT, "control"), 1) << "the press asks for the focus";
    EXPECT_SEQUENCE(NotesOf(host.rec.Take()), {std::begin(expected), std::end(expected)});
    EXPECT_TRUE(ArrowsAtRest(hwnd));
}

// Load on the machine can only make the repeat later, never earlier.
TEST_F(ArrowHold, TheRepeatWaitsForTheDelay)
{
    HWND hwnd = Make(0);
    const HWND hwndArrows = ArrowsOf(hwnd);
    std::vector<DWORD> times;
    host.rec.onCommand = [&times, hwndArrows](const Event& n, HWND) {
        if (n.code == SPN_DOWN) {
            times.push_back(GetTickCount());
            if (times.size() == 3) {
                PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0);
            }
        }
    };
    const DWORD start = GetTickCount();
    PressArrows(hwnd, LowerButtonPoint(hwnd));
    EXPECT_EQ(times.size(), 1u) << "the press steps at once";
    ASSERT_TRUE(PumpUntil([this] { return HasNote(host.rec, SPN_RELEASE); }, 3000));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_GE(times[1] - start, 240u) << "the repeat came before the delay";
    EXPECT_EQ(TextOf(EditOf(hwnd)), "2");
}

struct HoldCase {
    DWORD style;
    bool up;
    std::vector<UINT> steps; // wParam of every step message of the hold
};

std::ostream& operator<<(std::ostream& os, const HoldCase& c)
{
    return os << "style 0x" << std::hex << c.style << (c.up ? " up" : " down");
}

TEST_F(ArrowHold, TheFirstRepeatedStepAccelerates)
{
    const HoldCase cases[] = {
        {0, true, {1, 1, 1, 1, 1, 1}},
        {0, false, {1, 1, 1, 1, 1, 1}},
        {SPS_ACCELERATE, true, {1, 2, 2, 2, 2, 2}},
        {SPS_ACCELERATE, false, {1, 2, 2, 2, 2, 2}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c);
        HWND hwnd = Make(c.style);
        Send(hwnd, SPM_SETVALUE, 1000);
        host.rec.Clear();
        const UINT code = c.up ? SPN_UP : SPN_DOWN;
        ReleaseAfter(host.rec, hwnd, code, static_cast<int>(c.steps.size()));
        ASSERT_TRUE(Hold(host.rec, hwnd, c.up ? UpperButtonPoint(hwnd) : LowerButtonPoint(hwnd)));

        EXPECT_EQ(host.rec.StepAmounts(c.up ? SPM_STEPUP : SPM_STEPDOWN, "control"), c.steps);
        EXPECT_EQ(host.rec.Count(c.up ? SPM_STEPDOWN : SPM_STEPUP, "control"), 0);
        const std::vector<Event> notes = NotesOf(host.rec.Take());
        EXPECT_EQ(CountNotes(notes, code), static_cast<int>(c.steps.size()));
        EXPECT_EQ(notes.back().code, static_cast<UINT>(SPN_RELEASE));
        int nValue = 1000;
        for (UINT n : c.steps) {
            nValue += c.up ? static_cast<int>(n) : -static_cast<int>(n);
        }
        EXPECT_EQ(TextOf(EditOf(hwnd)), std::to_string(nValue));
        EXPECT_TRUE(ArrowsAtRest(hwnd));
        EXPECT_EQ(KeyStepOf(hwnd), 1u) << "the release sets the step back to 1";
        DestroyWindow(hwnd);
    }
}

// The control takes no step itself here (the recorder answers the step messages), so a hold of
// thousands of turns runs in a moment.
TEST_F(ArrowHold, AccelerationDoublesEvery200TurnsUpToTheCeiling)
{
    HWND hwnd = Make(SPS_ACCELERATE);
    host.rec.Answer(hwnd, SPM_STEPUP, TRUE);
    const int kTurns = 5800;
    ReleaseAfter(host.rec, hwnd, SPN_UP, kTurns + 1);
    ASSERT_TRUE(Hold(host.rec, hwnd, UpperButtonPoint(hwnd), 30000));

    const std::vector<UINT> steps = host.rec.StepAmounts(SPM_STEPUP, "control");
    ASSERT_EQ(steps.size(), static_cast<size_t>(kTurns + 1));
    EXPECT_EQ(steps[0], 1u) << "the press";
    struct TurnStep { int turn; UINT step; };
    const TurnStep checkpoints[] = {
        {0, 2},           {1, 2},           {199, 2},          {200, 4},          {399, 4},
        {400, 8},         {600, 16},        {1000, 64},        {2000, 2048},      {5199, 0x4000000},
        {5200, 0x8000000}, {5399, 0x8000000}, {5400, 0x10000000}, {5600, 0x10000000}, {kTurns - 1, 0x10000000},
    };
    for (const TurnStep& t : checkpoints) {
        EXPECT_EQ(steps[static_cast<size_t>(t.turn) + 1], t.step) << "turn " << t.turn;
    }
    EXPECT_TRUE(ArrowsAtRest(hwnd));
    EXPECT_EQ(KeyStepOf(hwnd), 1u) << "the release sets the step back to 1";
}

// The turn count is the module's, shared by every control, and starts again at every press.
TEST_F(ArrowHold, EveryPressStartsTheTurnsAgain)
{
    HWND hwndFirst = Make(SPS_ACCELERATE);
    HWND hwndSecond = Make(SPS_ACCELERATE, kOtherId);
    ReleaseAfter(host.rec, hwndFirst, SPN_UP, 150);
    ASSERT_TRUE(Hold(host.rec, hwndFirst, UpperButtonPoint(hwndFirst)));
    host.rec.Clear();

    ReleaseAfter(host.rec, hwndSecond, SPN_UP, 3);
    ASSERT_TRUE(Hold(host.rec, hwndSecond, UpperButtonPoint(hwndSecond)));
    EXPECT_EQ(host.rec.StepAmounts(SPM_STEPUP, "control 2"), std::vector<UINT>({1, 2, 2}));
}

TEST_F(ArrowHold, NothingHappensAfterTheRelease)
{
    HWND hwnd = Make(SPS_ACCELERATE);
    ApiHooks hooks(ApiHooks::kTimers);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
    ReleaseAfter(host.rec, hwnd, SPN_UP, 3);
    ASSERT_TRUE(Hold(host.rec, hwnd, UpperButtonPoint(hwnd)));
    host.rec.Clear();
    Pump(400);
    EXPECT_TRUE(host.rec.Take().empty());
    EXPECT_TRUE(g_api.liveTimers.empty());
    EXPECT_TRUE(ArrowsAtRest(hwnd));
}

// The arrows' timer cannot be had: the retry box, owned by the arrows, until the timer is set
// or the user cancels.
struct RetryCase {
    std::vector<int> answers;
    bool everyTimerFails;
    size_t boxes;
    bool repeats;
};

std::ostream& operator<<(std::ostream& os, const RetryCase& c)
{
    os << "answers";
    for (int a : c.answers) {
        os << " " << a;
    }
    return os << (c.everyTimerFails ? ", no timer at all" : ", the first timer fails");
}

TEST_F(ArrowHold, NoTimerAsksToRetryAndCancelHoldsWithoutRepeat)
{
    const RetryCase cases[] = {
        {{IDRETRY}, false, 1, true},
        {{IDRETRY, IDRETRY}, false, 1, true},
        {{IDRETRY, IDCANCEL}, true, 2, false},
        {{IDCANCEL}, true, 1, false},
        {{0}, true, 1, false}, // a box that could not be shown
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c);
        HWND hwnd = Make(SPS_ACCELERATE);
        const HWND hwndArrows = ArrowsOf(hwnd);
        ApiHooks hooks(ApiHooks::kTimers | ApiHooks::kMessageBox);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer", "MessageBoxA");
        g_api.setTimer.failAt = 1;
        g_api.setTimer.failOnward = c.everyTimerFails;
        g_api.boxAnswers = c.answers;
        ReleaseAfter(host.rec, hwnd, SPN_UP, 3);

        EXPECT_EQ(PressArrows(hwnd, UpperButtonPoint(hwnd)), c.repeats ? 1 : 0);
        ASSERT_EQ(g_api.boxes.size(), c.boxes);
        for (const ApiLog::Box& box : g_api.boxes) {
            EXPECT_EQ(box.owner, hwndArrows);
            EXPECT_EQ(box.text, "Too Many Timers!");
            EXPECT_EQ(box.caption, "Spin Button");
            EXPECT_EQ(box.style, static_cast<UINT>(MB_ICONWARNING | MB_RETRYCANCEL));
        }
        if (c.repeats) {
            ASSERT_TRUE(PumpUntil([this] { return HasNote(host.rec, SPN_RELEASE); }, 3000));
            EXPECT_EQ(CountNotes(host.rec.Take(), SPN_UP), 3);
        } else {
            Pump(400);
            EXPECT_EQ(CountNotes(host.rec.Peek(), SPN_UP), 1);
            EXPECT_TRUE(g_api.liveTimers.empty());
            EXPECT_TRUE(ShowsSunken(hwnd, true)) << "the button stays held";
            EXPECT_EQ(GetCapture(), hwndArrows);
            ReleaseArrows(hwnd);
            const std::vector<Event> notes = NotesOf(host.rec.Take());
            EXPECT_EQ(notes.back().code, static_cast<UINT>(SPN_RELEASE));
        }
        EXPECT_TRUE(ArrowsAtRest(hwnd));
        EXPECT_TRUE(g_api.liveTimers.empty());
        DestroyWindow(hwnd);
    }
}

} // namespace
