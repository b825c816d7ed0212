// test_timers.cpp - the key timer when the system has no timers left: the retry boxes at the
// start and the stop of a hold, their texts, style and owner, what Retry, Cancel and a box
// that cannot be shown leave behind, the probe's id, and a host that destroys the control
// while a box is up. SetTimer and MessageBoxA are replaced in the DLL's import table. Whether
// the key timer counts as running, and the step that its stop puts back, are read from the
// control's record, where a stale timer shows; the step is raised to 4 by the control's own
// arrows, held meanwhile.
#include "arrowdrive.h"
#include "keyinput.h"
#include "recordview.h"

#include <functional>

namespace {

const int kId = 100;
const char kCaption[] = "Spin Button";
const char kStartText[] = "Too Many Timers!";
const char kStopText[] = "Too Many Timers - Buy OS/2!";
const UINT kBoxStyle = 0x35; // MB_ICONWARNING | MB_RETRYCANCEL

typedef std::vector<std::pair<HWND, UINT_PTR>> TimerList;

class KeyTimer : public ::testing::Test {
protected:
    // An accelerating control with arrows, range 0..99 showing 50.
    void SetUp() override
    {
        ctl = host.Create(SPS_ACCELERATE | SPS_ARROWS, kId);
        Send(ctl, SPM_SETRANGE, 99, 0);
        Send(ctl, SPM_SETVALUE, 50);
        host.rec.Clear();
    }

    void TearDown() override
    {
        if (IsWindow(ctl)) {
            DestroyWindow(ctl);
        }
    }

    void Press() { SendKeyDown(EditOf(ctl), VK_UP); }
    void Release() { SendKeyUp(EditOf(ctl), VK_UP); }

    void ExpectBoxes(const std::vector<const char*>& texts)
    {
        ASSERT_EQ(g_api.boxes.size(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g_api.boxes[i].text, texts[i]);
            EXPECT_EQ(g_api.boxes[i].caption, kCaption);
            EXPECT_EQ(g_api.boxes[i].style, kBoxStyle);
            EXPECT_EQ(g_api.boxes[i].owner, ctl);
        }
    }

    // Runs the body while the control's step is 4, as its own arrows, held, have doubled it.
    void WithStepOf4(const std::function<void()>& body)
    {
        TargetWithoutFocus(host.rec, ctl, ctl, "control", {});
        ASSERT_TRUE(DuringAcceleratedHold(host.rec, ctl, ctl, 4, body));
    }

    bool TimerFlag() const { return ViewOf(ctl).keyTimer; }
    UINT Step() const { return ViewOf(ctl).step; }
    TimerList KeyTimerOnly() const { return {{ctl, kKeyTimerId}}; }

    Host host;
    HWND ctl = NULL;
};

// ---------------------------------------------------------------------------------------------
// At the start of a hold.

struct StartCase {
    const char* name;
    int failAt;
    bool failOnward;
    std::vector<int> answers;
    int boxes;
    bool running;      // the key timer counts as running, and runs, afterwards
    int setTimerCalls;
};

std::ostream& operator<<(std::ostream& os, const StartCase& c)
{
    return os << c.name;
}

TEST_F(KeyTimer, NoTimerAtTheStartOfAHold)
{
    const StartCase cases[] = {
        {"probe fails once, Retry", 1, false, {IDRETRY}, 1, true, 3},
        {"probe fails on, Retry then Cancel", 1, true, {IDRETRY, IDCANCEL}, 2, false, 2},
        {"probe fails on, box cannot be shown", 1, true, {0}, 1, false, 1},
        {"key timer fails once, Retry", 2, false, {IDRETRY}, 1, true, 3},
        {"key timer fails on, Retry then Cancel", 2, true, {IDRETRY, IDCANCEL}, 2, false, 3},
        {"key timer fails on, box cannot be shown", 2, true, {0}, 1, false, 2},
        {"Retry is any answer but Cancel", 1, false, {IDOK}, 1, true, 3},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c);
        ApiHooks hooks(ApiHooks::kTimers | ApiHooks::kMessageBox);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer", "MessageBoxA");
        g_api.setTimer.failAt = c.failAt;
        g_api.setTimer.failOnward = c.failOnward;
        g_api.boxAnswers = c.answers;
        Press();
        // The step and its report come first, whatever the timer does.
        EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, kId, "51"}, {SPN_UP, kId, "51"}});
        std::vector<const char*> texts(static_cast<size_t>(c.boxes), kStartText);
        ExpectBoxes(texts);
        EXPECT_EQ(TimerFlag(), c.running);
        EXPECT_EQ(g_api.liveTimers, c.running ? KeyTimerOnly() : TimerList());
        EXPECT_EQ(g_api.setTimer.calls, c.setTimerCalls);
        g_api.setTimer.Reset();
        Release();
        Send(ctl, SPM_SETVALUE, 50);
        host.rec.Clear();
    }
}

// Cancel gives up the timer for this press only: every further press asks again.
TEST_F(KeyTimer, AfterCancelEveryPressAsksAgain)
{
    ApiHooks hooks(ApiHooks::kTimers | ApiHooks::kMessageBox);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer", "MessageBoxA");
    g_api.setTimer.failAt = 1;
    g_api.setTimer.failOnward = true;
    Press();
    Release();
    Press();
    Press();
    ExpectBoxes({kStartText, kStartText, kStartText});
    EXPECT_FALSE(TimerFlag());
    EXPECT_EQ(TextOf(EditOf(ctl)), "53");
    // Timers back: the next press sets the key timer without a box.
    g_api.setTimer.Reset();
    Press();
    EXPECT_EQ(g_api.boxes.size(), 3u);
    EXPECT_TRUE(TimerFlag());
    EXPECT_EQ(g_api.liveTimers, KeyTimerOnly());
}

// ---------------------------------------------------------------------------------------------
// At the stop.

struct StopCase {
    const char* name;
    std::vector<int> answers;
    int boxes;
};

std::ostream& operator<<(std::ostream& os, const StopCase& c)
{
    return os << c.name;
}

TEST_F(KeyTimer, NoTimerAtTheStop)
{
    const StopCase cases[] = {
        {"Cancel", {IDCANCEL}, 1},
        {"Retry then Cancel", {IDRETRY, IDCANCEL}, 2},
        {"box cannot be shown", {0}, 1},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c);
        WithStepOf4([&] {
            ApiHooks hooks(ApiHooks::kTimers | ApiHooks::kMessageBox);
            ASSERT_HOOKED(hooks, "SetTimer", "KillTimer", "MessageBoxA");
            Press();
            ASSERT_TRUE(TimerFlag());
            g_api.setTimer.failAt = g_api.setTimer.calls + 1;
            g_api.setTimer.failOnward = true;
            g_api.boxAnswers = c.answers;
            Release();
            EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, kId, "54"}, {SPN_UP, kId, "54"}, {SPN_RELEASE, kId, "54"}});
            std::vector<const char*> texts(static_cast<size_t>(c.boxes), kStopText);
            ExpectBoxes(texts);
            // Stale: the timer is gone but counts as running, and the step amount is kept.
            EXPECT_TRUE(g_api.liveTimers.empty());
            EXPECT_TRUE(TimerFlag());
            EXPECT_EQ(Step(), 4u);
            g_api.setTimer.Reset();
            Release();
            EXPECT_FALSE(TimerFlag());
            EXPECT_EQ(Step(), 1u);
        });
        Send(ctl, SPM_SETVALUE, 50);
        host.rec.Clear();
    }
}

TEST_F(KeyTimer, RetryAtTheStopEndsTheHold)
{
    WithStepOf4([&] {
        ApiHooks hooks(ApiHooks::kTimers | ApiHooks::kMessageBox);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer", "MessageBoxA");
        Press();
        g_api.setTimer.failAt = g_api.setTimer.calls + 1;
        g_api.boxAnswers = {IDRETRY};
        Release();
        ExpectBoxes({kStopText});
        EXPECT_FALSE(TimerFlag());
        EXPECT_EQ(Step(), 1u);
        EXPECT_TRUE(g_api.liveTimers.empty());
    });
}

// In the stale state a press starts no timer and steps by the kept amount. The user was asked
// when the timer stopped; later stops try the probe without asking, and the first that gets
// it ends the state.
TEST_F(KeyTimer, StaleStateStartsNothingUntilAStopSucceeds)
{
    WithStepOf4([&] {
        ApiHooks hooks(ApiHooks::kTimers | ApiHooks::kMessageBox);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer", "MessageBoxA");
        Press();
        g_api.setTimer.failAt = g_api.setTimer.calls + 1;
        g_api.setTimer.failOnward = true;
        Release();
        ASSERT_TRUE(TimerFlag());
        host.rec.Clear();
        Press();
        Release();
        Send(ctl, WM_COMMAND, MAKEWPARAM(kEditId, EN_KILLFOCUS), reinterpret_cast<LPARAM>(EditOf(ctl)));
        EXPECT_EQ(g_api.boxes.size(), 1u);
        EXPECT_TRUE(TimerFlag());
        EXPECT_EQ(Step(), 4u);
        g_api.setTimer.Reset();
        Press();
        EXPECT_EQ(g_api.setTimer.calls, 0);
        EXPECT_TRUE(g_api.liveTimers.empty());
        EXPECT_SEQUENCE(SpinOnly(host.rec.Take()), {{SPN_CHANGE, kId, "58"}, {SPN_UP, kId, "58"},
                                                    {SPN_RELEASE, kId, "58"}, {SPN_KILLFOCUS, kId, "58"},
                                                    {SPN_CHANGE, kId, "62"}, {SPN_UP, kId, "62"}});
        Release();
        EXPECT_EQ(g_api.setTimer.calls, 1); // the probe only
        EXPECT_FALSE(TimerFlag());
        EXPECT_EQ(Step(), 1u);
        Press();
        EXPECT_TRUE(TimerFlag());
        EXPECT_EQ(g_api.liveTimers, KeyTimerOnly());
        EXPECT_EQ(g_api.boxes.size(), 1u);
        Release();
    });
}

// Besides the release, the edit's focus loss and every focus report the control receives
// stop its timer.
TEST_F(KeyTimer, FocusReportsStopTheTimer)
{
    const struct { const char* name; WPARAM wParam; bool fromEdit; } cases[] = {
        {"the edit loses the focus", MAKEWPARAM(kEditId, EN_KILLFOCUS), true},
        {"a control reports its focus", MAKEWPARAM(kId + 1, SPN_SETFOCUS), false},
        {"a control reports its focus loss", MAKEWPARAM(kId + 1, SPN_KILLFOCUS), false},
    };
    // With another arrow owner the edit's report does not come back to the control.
    HWND other = host.Create(0, kId + 1, 10, 40);
    Send(ctl, SPM_SETLINK, reinterpret_cast<WPARAM>(other));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WithStepOf4([&] {
            ApiHooks hooks(ApiHooks::kTimers | ApiHooks::kMessageBox);
            ASSERT_HOOKED(hooks, "SetTimer", "KillTimer", "MessageBoxA");
            Press();
            ASSERT_EQ(g_api.liveTimers, KeyTimerOnly());
            Send(ctl, WM_COMMAND, c.wParam, reinterpret_cast<LPARAM>(c.fromEdit ? EditOf(ctl) : other));
            EXPECT_TRUE(g_api.liveTimers.empty());
            EXPECT_FALSE(TimerFlag());
            EXPECT_EQ(Step(), 1u);
            EXPECT_TRUE(g_api.boxes.empty());
            Release();
        });
    }
    DestroyWindow(other);
}

// ---------------------------------------------------------------------------------------------
// The probe's id: a thread timer whose id has no low bits is a timer all the same.

UINT_PTR g_idFakeProbe = 0;
TimerList g_killed;

UINT_PTR WINAPI FakeProbeSetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC pfn)
{
    return hwnd == NULL ? g_idFakeProbe : SetTimer(hwnd, id, ms, pfn);
}

BOOL WINAPI RecordingKillTimer(HWND hwnd, UINT_PTR id)
{
    g_killed.push_back({hwnd, id});
    return KillTimer(hwnd, id);
}

TEST_F(KeyTimer, ProbeIsKeptInSixteenBitsAndKilledByItsFullId)
{
    const UINT_PTR ids[] = {0x10000, 0x12345};
    for (UINT_PTR id : ids) {
        SCOPED_TRACE(id);
        WithStepOf4([&] {
            ApiHooks hooks(ApiHooks::kMessageBox);
            ASSERT_HOOKED(hooks, "MessageBoxA");
            g_idFakeProbe = id;
            g_killed.clear();
            ImportHook setTimer("SetTimer", reinterpret_cast<void*>(FakeProbeSetTimer));
            ImportHook killTimer("KillTimer", reinterpret_cast<void*>(RecordingKillTimer));
            ASSERT_TRUE(setTimer.Installed() && killTimer.Installed());
            Press();
            EXPECT_TRUE(TimerFlag());
            EXPECT_EQ(ViewOf(ctl).probeTimer, static_cast<WORD>(id & 0xFFFF));
            EXPECT_EQ(g_killed, TimerList({{nullptr, id}}));
            Release();
            EXPECT_EQ(g_killed, TimerList({{nullptr, id}, {ctl, kKeyTimerId}, {nullptr, id}}));
            EXPECT_FALSE(TimerFlag());
            EXPECT_EQ(Step(), 1u);
            EXPECT_TRUE(g_api.boxes.empty());
        });
    }
}

// ---------------------------------------------------------------------------------------------
// A host that destroys the control while a box is up: the box is the last thing done.

std::function<int()> g_onBox;

int WINAPI ScriptedMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    g_api.boxes.push_back({owner, text, caption, style});
    return g_onBox();
}

TEST_F(KeyTimer, HostDestroysTheControlWhileABoxIsUp)
{
    const struct { const char* name; bool atStop; int failAt; } cases[] = {
        {"probe at the start", false, 1},
        {"key timer at the start", false, 2},
        {"probe at the stop", true, 3},
    };
    DestroyWindow(ctl);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctl = host.Create(SPS_ACCELERATE, kId);
        Send(ctl, SPM_SETRANGE, 99, 0);
        ApiHooks hooks(ApiHooks::kTimers);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
        ImportHook box("MessageBoxA", reinterpret_cast<void*>(ScriptedMessageBoxA));
        // Retry once; a second box, which must not come, is cancelled rather than looped on.
        HWND doomed = ctl;
        g_onBox = [doomed] {
            if (!IsWindow(doomed)) {
                return IDCANCEL;
            }
            DestroyWindow(doomed);
            return IDRETRY;
        };
        g_api.setTimer.failAt = c.failAt;
        g_api.setTimer.failOnward = true;
        Press();
        if (c.atStop) {
            Release();
        }
        g_onBox = nullptr;
        EXPECT_FALSE(IsWindow(doomed));
        EXPECT_EQ(g_api.boxes.size(), 1u);
        EXPECT_TRUE(g_api.liveTimers.empty());
    }
}

} // namespace
