// test_keys.cpp - the keys of the edit as messages: the four step keys with their reports,
// notification-only stepping, the release and the step amount, Tab and Enter handed to a
// parent that is no dialog, the keys left to the edit, and a host that destroys the control
// from inside a report.
#include "arrowdrive.h"
#include "keyinput.h"

namespace {

const int kId = 100;

const std::vector<UINT> kSteps = {SPM_STEPUP, SPM_STEPDOWN};

class StepKeys : public ::testing::Test {
protected:
    // A range 0..99 showing 50.
    HWND MakeControl(DWORD style)
    {
        HWND ctl = host.Create(style, kId);
        Send(ctl, SPM_SETRANGE, 99, 0);
        Send(ctl, SPM_SETVALUE, 50);
        host.rec.Clear();
        return ctl;
    }

    Host host;
};

struct StepKeyCase {
    WORD vk;
    UINT stepMessage;
    UINT code;
    const char* textAfter;
};

std::ostream& operator<<(std::ostream& os, const StepKeyCase& c)
{
    return os << "key 0x" << std::hex << c.vk;
}

TEST_F(StepKeys, EachStepKeyStepsItsControlAndReports)
{
    const StepKeyCase cases[] = {
        {VK_PRIOR, SPM_STEPUP, SPN_UP, "51"},
        {VK_UP, SPM_STEPUP, SPN_UP, "51"},
        {VK_NEXT, SPM_STEPDOWN, SPN_DOWN, "49"},
        {VK_DOWN, SPM_STEPDOWN, SPN_DOWN, "49"},
    };
    for (const StepKeyCase& c : cases) {
        SCOPED_TRACE(c);
        HWND ctl = MakeControl(0);
        host.rec.Watch(ctl, "control", kSteps);
        EditPassLog log;
        EXPECT_EQ(SendKeyDown(EditOf(ctl), c.vk), 1);
        EXPECT_SEQUENCE(host.rec.Take(), {Sent(c.stepMessage, "control", 1), {SPN_CHANGE, kId, c.textAfter},
                                          {c.code, kId, c.textAfter}});
        EXPECT_EQ(SendKeyUp(EditOf(ctl), c.vk), 1);
        EXPECT_SEQUENCE(host.rec.Take(), {{SPN_RELEASE, kId, c.textAfter}});
        EXPECT_EQ(log.Count(WM_KEYDOWN, c.vk) + log.Count(WM_KEYUP, c.vk), 0);
        DestroyWindow(ctl);
    }
}

// The order of a key step: the step message to the control, inside it the step's own take-in
// of the typed text and the change report, then the key's report; the key-up reports the release.
TEST_F(StepKeys, AKeyStepIsTheStepMessageWithItsChangeThenTheKeysReport)
{
    HWND ctl = MakeControl(0);
    host.rec.Watch(ctl, "control");
    SendKeyDown(EditOf(ctl), VK_UP);
    const std::vector<Event> press = host.rec.Take();
    EXPECT_SEQUENCE(press, {Sent(SPM_STEPUP, "control", 1), Sent(SPM_GETVALUE, "control"), {SPN_CHANGE, kId, "51"},
                            {SPN_UP, kId, "51"}});
    ASSERT_EQ(press.size(), 4u);
    EXPECT_EQ(press[1].lParam, MAKELPARAM(0, SPGV_RESTORE)) << "the take-in throws away text that is no value";
    SendKeyUp(EditOf(ctl), VK_UP);
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_RELEASE, kId, "51"}});
    DestroyWindow(ctl);
}

// The keys step by the control's step: 4 while its arrows, held over a field that accelerates,
// have doubled it twice. Without SPS_ACCELERATE the release leaves the step as it is.
TEST_F(StepKeys, StepCarriesTheControlsStepAmount)
{
    HWND ctl = MakeControl(SPS_ARROWS);
    HWND field = host.Create(SPS_ACCELERATE, kId + 1, 10, 40);
    Send(field, SPM_SETRANGE, 99, 0);
    TargetWithoutFocus(host.rec, ctl, field, "field", kSteps);
    host.rec.Watch(ctl, "control", kSteps);
    std::vector<UINT> steps;
    size_t cMessages = 0;
    std::string text;
    ASSERT_TRUE(DuringAcceleratedHold(host.rec, ctl, field, 4, [&] {
        for (int i = 0; i < 2; ++i) {
            SendKeyDown(EditOf(ctl), VK_DOWN);
            SendKeyUp(EditOf(ctl), VK_DOWN);
        }
        steps = host.rec.StepAmounts(SPM_STEPDOWN, "control");
        cMessages = MessagesOf(host.rec.Peek()).size();
        text = TextOf(EditOf(ctl));
    }));
    EXPECT_EQ(steps, std::vector<UINT>({4, 4}));
    EXPECT_EQ(cMessages, 2u);
    EXPECT_EQ(text, "42");
    DestroyWindow(field);
    DestroyWindow(ctl);
}

// Each key-down of the keyboard's own repeat is one step; the hold ends with one release.
TEST_F(StepKeys, HeldKeyStepsAtEveryRepeatAndReleasesOnce)
{
    HWND ctl = MakeControl(0);
    SendKeyDown(EditOf(ctl), VK_UP);
    SendKeyDown(EditOf(ctl), VK_UP, true);
    SendKeyDown(EditOf(ctl), VK_UP, true);
    SendKeyUp(EditOf(ctl), VK_UP);
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, kId, "51"}, {SPN_UP, kId, "51"},
                                      {SPN_CHANGE, kId, "52"}, {SPN_UP, kId, "52"},
                                      {SPN_CHANGE, kId, "53"}, {SPN_UP, kId, "53"},
                                      {SPN_RELEASE, kId, "53"}});
    DestroyWindow(ctl);
}

TEST_F(StepKeys, StepsWrapAroundAtTheEnds)
{
    HWND ctl = MakeControl(0);
    Send(ctl, SPM_SETVALUE, 99);
    host.rec.Clear();
    SendKeyDown(EditOf(ctl), VK_PRIOR);
    SendKeyUp(EditOf(ctl), VK_PRIOR);
    SendKeyDown(EditOf(ctl), VK_NEXT);
    SendKeyUp(EditOf(ctl), VK_NEXT);
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, kId, "0"}, {SPN_UP, kId, "0"}, {SPN_RELEASE, kId, "0"},
                                      {SPN_CHANGE, kId, "99"}, {SPN_DOWN, kId, "99"}, {SPN_RELEASE, kId, "99"}});
    DestroyWindow(ctl);
}

// Notification-only mode: the keys report as ever, and the host does the stepping.
TEST_F(StepKeys, NotificationOnlyControlReportsWithoutStepping)
{
    HWND ctl = MakeControl(0);
    EXPECT_EQ(Send(ctl, SPM_SETLINK, 0), 1);
    host.rec.Watch(ctl, "control", kSteps);
    SendKeyDown(EditOf(ctl), VK_UP);
    SendKeyDown(EditOf(ctl), VK_UP, true);
    SendKeyUp(EditOf(ctl), VK_UP);
    SendKeyDown(EditOf(ctl), VK_NEXT);
    SendKeyUp(EditOf(ctl), VK_NEXT);
    // No step message among the reports.
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_UP, kId, "50"}, {SPN_UP, kId, "50"}, {SPN_RELEASE, kId, "50"},
                                      {SPN_DOWN, kId, "50"}, {SPN_RELEASE, kId, "50"}});
    // A link to an owner ends the mode.
    EXPECT_EQ(Send(ctl, SPM_SETLINK, reinterpret_cast<WPARAM>(ctl)), 1);
    SendKeyDown(EditOf(ctl), VK_UP);
    SendKeyUp(EditOf(ctl), VK_UP);
    EXPECT_SEQUENCE(host.rec.Take(), {Sent(SPM_STEPUP, "control", 1), {SPN_CHANGE, kId, "51"}, {SPN_UP, kId, "51"},
                                      {SPN_RELEASE, kId, "51"}});
    DestroyWindow(ctl);
}

// A control without a range refuses the step, and the keys still report.
TEST_F(StepKeys, ControlWithoutRangeStillReports)
{
    HWND ctl = host.Create(0, kId);
    SendKeyDown(EditOf(ctl), VK_UP);
    SendKeyUp(EditOf(ctl), VK_UP);
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_UP, kId, ""}, {SPN_RELEASE, kId, ""}});
    DestroyWindow(ctl);
}

// The key timer of an accelerating control: set once per hold, gone at the release, which
// puts the step amount back to 1. The control's step is 4 for the hold, as its own arrows,
// held, have doubled it.
TEST_F(StepKeys, AcceleratingControlRunsTheKeyTimerForTheHold)
{
    HWND ctl = MakeControl(SPS_ACCELERATE | SPS_ARROWS);
    TargetWithoutFocus(host.rec, ctl, ctl, "control", kSteps);
    std::vector<Event> notes;
    std::vector<UINT> steps;
    ASSERT_TRUE(DuringAcceleratedHold(host.rec, ctl, ctl, 4, [&] {
        ApiHooks hooks(ApiHooks::kTimers);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
        SendKeyDown(EditOf(ctl), VK_UP);
        const std::vector<std::pair<HWND, UINT_PTR>> keyTimerOnly = {{ctl, kKeyTimerId}};
        EXPECT_EQ(g_api.liveTimers, keyTimerOnly);
        const int cSetTimerOfPress = g_api.setTimer.calls;
        EXPECT_EQ(cSetTimerOfPress, 2); // the probe, then the key timer
        SendKeyDown(EditOf(ctl), VK_UP, true);
        // The ticks do nothing: the next repeat steps by the same amount.
        Send(ctl, WM_TIMER, kKeyTimerId, 0);
        SendKeyDown(EditOf(ctl), VK_UP, true);
        EXPECT_EQ(g_api.setTimer.calls, cSetTimerOfPress);
        SendKeyUp(EditOf(ctl), VK_UP);
        EXPECT_TRUE(g_api.liveTimers.empty());
        // The next press steps by 1.
        SendKeyDown(EditOf(ctl), VK_UP);
        SendKeyUp(EditOf(ctl), VK_UP);
        notes = NotesOf(host.rec.Peek());
        steps = host.rec.StepAmounts(SPM_STEPUP, "control");
    }));
    EXPECT_EQ(steps, std::vector<UINT>({4, 4, 4, 1}));
    EXPECT_SEQUENCE(notes, {{SPN_CHANGE, kId, "54"}, {SPN_UP, kId, "54"},
                            {SPN_CHANGE, kId, "58"}, {SPN_UP, kId, "58"},
                            {SPN_CHANGE, kId, "62"}, {SPN_UP, kId, "62"},
                            {SPN_RELEASE, kId, "62"},
                            {SPN_CHANGE, kId, "63"}, {SPN_UP, kId, "63"}, {SPN_RELEASE, kId, "63"}});
    DestroyWindow(ctl);
}

TEST_F(StepKeys, ControlWithoutAccelerationSetsNoTimer)
{
    HWND ctl = MakeControl(0);
    ApiHooks hooks(ApiHooks::kTimers);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
    SendKeyDown(EditOf(ctl), VK_UP);
    SendKeyUp(EditOf(ctl), VK_UP);
    EXPECT_EQ(g_api.setTimer.calls, 0);
    EXPECT_EQ(g_api.cKillTimer, 0);
    DestroyWindow(ctl);
}

TEST_F(StepKeys, DestroyingTheControlWithTheTimerRunningKillsIt)
{
    HWND ctl = MakeControl(SPS_ACCELERATE);
    ApiHooks hooks(ApiHooks::kTimers);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
    SendKeyDown(EditOf(ctl), VK_UP);
    ASSERT_FALSE(g_api.liveTimers.empty());
    DestroyWindow(ctl);
    EXPECT_TRUE(g_api.liveTimers.empty());
}

// ---------------------------------------------------------------------------------------------
// A host that destroys the control from inside a report: nothing more happens to it.

struct DestroyCase {
    UINT codeThatDestroys;
    std::vector<Event> expected;
};

TEST_F(StepKeys, HostDestroysTheControlFromInsideAReport)
{
    const DestroyCase cases[] = {
        {SPN_CHANGE, {{SPN_CHANGE, kId, "51"}}},
        {SPN_UP, {{SPN_CHANGE, kId, "51"}, {SPN_UP, kId, "51"}}},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(CodeName(c.codeThatDestroys));
        HWND ctl = MakeControl(SPS_ACCELERATE);
        ApiHooks hooks(ApiHooks::kTimers);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
        host.rec.onCommand = [&c](const Event& n, HWND hwndFrom) {
            if (n.code == c.codeThatDestroys) {
                DestroyWindow(hwndFrom);
            }
        };
        SendKeyDown(EditOf(ctl), VK_UP);
        host.rec.onCommand = nullptr;
        EXPECT_FALSE(IsWindow(ctl));
        EXPECT_SEQUENCE(SpinOnly(host.rec.Take()), c.expected);
        EXPECT_EQ(g_api.setTimer.calls, 0);
    }
}

TEST_F(StepKeys, HostDestroysTheControlAtTheRelease)
{
    HWND ctl = MakeControl(SPS_ACCELERATE);
    ApiHooks hooks(ApiHooks::kTimers);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
    SendKeyDown(EditOf(ctl), VK_UP);
    const int cSetTimer = g_api.setTimer.calls;
    host.rec.onCommand = [](const Event& n, HWND hwndFrom) {
        if (n.code == SPN_RELEASE) {
            DestroyWindow(hwndFrom);
        }
    };
    SendKeyUp(EditOf(ctl), VK_UP);
    host.rec.onCommand = nullptr;
    EXPECT_FALSE(IsWindow(ctl));
    // No probe for a control that is gone; its timer went with it.
    EXPECT_EQ(g_api.setTimer.calls, cSetTimer);
    EXPECT_TRUE(g_api.liveTimers.empty());
}

// ---------------------------------------------------------------------------------------------
// Tab and Enter, and the keys that stay the edit's.

class EditKeys : public ::testing::Test {
protected:
    Host host;
};

TEST_F(EditKeys, TabAndEnterGoToAParentThatIsNoDialog)
{
    HWND ctl = host.Create(SPS_NUMERIC, kId);
    EditPassLog log;
    const LPARAM lParamTab = 0x000F0001;
    EXPECT_EQ(Send(EditOf(ctl), WM_KEYDOWN, VK_TAB, lParamTab), 1);
    EXPECT_EQ(Send(EditOf(ctl), WM_CHAR, '\t', lParamTab), 1);
    EXPECT_EQ(SendKeyDown(EditOf(ctl), VK_RETURN), 1);
    ASSERT_EQ(host.rec.keys.size(), 3u);
    EXPECT_EQ(host.rec.keys[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(host.rec.keys[0].wParam, static_cast<WPARAM>(VK_TAB));
    EXPECT_EQ(host.rec.keys[0].lParam, lParamTab);
    EXPECT_EQ(host.rec.keys[1].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(host.rec.keys[1].wParam, static_cast<WPARAM>('\t'));
    EXPECT_EQ(host.rec.keys[1].lParam, lParamTab);
    EXPECT_EQ(host.rec.keys[2].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(host.rec.keys[2].wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_EQ(log.Count(WM_KEYDOWN, VK_TAB) + log.Count(WM_CHAR, '\t') + log.Count(WM_KEYDOWN, VK_RETURN), 0);
    EXPECT_EQ(TextOf(EditOf(ctl)), "");
    // Their key-ups are the edit's.
    SendKeyUp(EditOf(ctl), VK_TAB);
    SendKeyUp(EditOf(ctl), VK_RETURN);
    EXPECT_EQ(log.Count(WM_KEYUP, VK_TAB) + log.Count(WM_KEYUP, VK_RETURN), 2);
    DestroyWindow(ctl);
}

// In a dialog the Tab character is swallowed, and Enter still goes to the dialog.
TEST_F(EditKeys, InADialogTabCharacterIsSwallowedAndEnterGoesToTheDialog)
{
    Dialog dlg({{SPIN_CLASS, WS_TABSTOP, kId, 10, 10, 60, 14, ""}});
    HWND ctl = dlg.Item(kId);
    dlg.rec.Watch(dlg.hwnd(), "dialog", {WM_KEYDOWN, WM_CHAR});
    EditPassLog log;
    EXPECT_EQ(SendChar(EditOf(ctl), '\t'), 1);
    EXPECT_EQ(SendKeyDown(EditOf(ctl), VK_RETURN), 1);
    ASSERT_EQ(dlg.rec.keys.size(), 1u);
    EXPECT_EQ(dlg.rec.keys[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(dlg.rec.keys[0].wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_EQ(log.Count(WM_CHAR, '\t') + log.Count(WM_KEYDOWN, VK_RETURN), 0);
}

// The characters of Enter and Ctrl+Enter would break the field's one line: swallowed quietly
// with every style, and never handed to the parent.
TEST_F(EditKeys, LineBreakCharactersNeverReachTheEdit)
{
    const DWORD styles[] = {0, SPS_NUMERIC, SPS_NOTYPING, SPS_NUMERIC | SPS_NOTYPING};
    for (DWORD style : styles) {
        SCOPED_TRACE(style);
        HWND ctl = host.Create(style, kId);
        Send(ctl, SPM_SETRANGE, 99, 0);
        Send(ctl, SPM_SETVALUE, 42);
        host.rec.Clear();
        ApiHooks hooks(ApiHooks::kBeep);
        ASSERT_HOOKED(hooks, "MessageBeep");
        EditPassLog log;
        for (char ch : {'\r', '\n'}) {
            EXPECT_EQ(SendChar(EditOf(ctl), ch), 1);
            EXPECT_EQ(log.Count(WM_CHAR, static_cast<WPARAM>(ch)), 0);
        }
        EXPECT_EQ(g_api.cBeeps, 0);
        EXPECT_EQ(TextOf(EditOf(ctl)), "42");
        EXPECT_TRUE(host.rec.keys.empty());
        EXPECT_SEQUENCE(host.rec.Take(), {});
        DestroyWindow(ctl);
    }
}

TEST_F(EditKeys, OtherKeysAreTheEdits)
{
    const WORD keys[] = {VK_BACK, VK_SHIFT, VK_ESCAPE, VK_END, VK_HOME, VK_LEFT, VK_RIGHT, VK_INSERT, VK_DELETE, 'A', VK_F1};
    HWND ctl = host.Create(SPS_NUMERIC | SPS_NOTYPING, kId);
    Send(ctl, SPM_SETRANGE, 99, 0);
    host.rec.Clear();
    for (WORD vk : keys) {
        SCOPED_TRACE(vk);
        EditPassLog log;
        SendKeyDown(EditOf(ctl), vk);
        SendKeyUp(EditOf(ctl), vk);
        EXPECT_EQ(log.Count(WM_KEYDOWN, vk), 1);
        EXPECT_EQ(log.Count(WM_KEYUP, vk), 1);
    }
    EXPECT_TRUE(host.rec.Take().empty());
    EXPECT_TRUE(host.rec.keys.empty());
    DestroyWindow(ctl);
}

} // namespace
