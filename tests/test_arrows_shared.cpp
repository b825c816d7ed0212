// test_arrows_shared.cpp - arrow-less controls linked to the arrows of another control: the
// arrows step whichever linked control has the focus, SPN_UP and SPN_DOWN name the stepped
// control and go to its parent, SPN_RELEASE comes from the arrows' control; a destroyed,
// foreign or notification-only target is never stepped.
#include "arrowdrive.h"
#include "keyinput.h"

#include <memory>

namespace {

const int kHours = 201;
const int kMinutes = 202;
const int kSeconds = 203;
const int kAmPm = 204;

const char* const kAmPmList[] = {"AM", "PM"};

// The time entry: hours, minutes and seconds without arrows, sharing the arrows of the AM/PM
// field. Its cases click with the real mouse and follow the real focus: each run opens the
// dialog afresh.
class TimeEntry : public ::testing::Test {
protected:
    void Open()
    {
        dlg.reset();
        dlg.reset(new Dialog({{SPIN_CLASS, SPS_NUMERIC | WS_TABSTOP, kHours, 10, 10, 30, 14, ""},
                              {SPIN_CLASS, SPS_NUMERIC | WS_TABSTOP, kMinutes, 45, 10, 30, 14, ""},
                              {SPIN_CLASS, SPS_NUMERIC | WS_TABSTOP, kSeconds, 80, 10, 30, 14, ""},
                              {SPIN_CLASS, SPS_ARROWS | SPS_NOTYPING | WS_TABSTOP, kAmPm, 115, 10, 40, 14, ""},
                              {"Button", BS_PUSHBUTTON | WS_TABSTOP, IDOK, 10, 40, 50, 14, "OK"}}));
        hours = dlg->Item(kHours);
        minutes = dlg->Item(kMinutes);
        seconds = dlg->Item(kSeconds);
        ampm = dlg->Item(kAmPm);
        ASSERT_TRUE(hours && minutes && seconds && ampm);
        SetClockFields(hours, minutes, seconds, 11, 58, 30);
        Send(ampm, SPM_SETLIST, reinterpret_cast<WPARAM>(kAmPmList), 2);
        for (HWND hwnd : {hours, minutes, seconds}) {
            Send(hwnd, SPM_SETLINK, reinterpret_cast<WPARAM>(ampm));
        }
        ASSERT_TRUE(MakeForegroundOnTop(dlg->hwnd()));
        SetFocus(dlg->Item(IDOK));
        Pump(20);
        dlg->rec.Clear();
    }

    void ClickArrow(bool up)
    {
        const POINT pt = up ? UpperButtonPoint(ampm) : LowerButtonPoint(ampm);
        RealClick(ArrowsOf(ampm), pt.x, pt.y);
        Pump(20);
    }

    void ClickEdit(HWND hwndCtl)
    {
        RealClick(EditOf(hwndCtl), 3, 3);
        Pump(20);
    }

    // The window that received the last notification with this code, and the control it named.
    ReceivedCommand LastOf(UINT code) const
    {
        for (auto it = dlg->rec.commands.rbegin(); it != dlg->rec.commands.rend(); ++it) {
            if (HIWORD(it->wParam) == code) {
                return *it;
            }
        }
        return ReceivedCommand{NULL, 0, 0};
    }

    std::unique_ptr<Dialog> dlg;
    HWND hours = NULL, minutes = NULL, seconds = NULL, ampm = NULL;
};

TEST_F(TimeEntry, TheArrowsStepTheFieldThatHasTheFocus)
{
    WithForeground([this] {
        Open();
        ClickEdit(minutes);
        EXPECT_EQ(DrivenByArrows(ampm), minutes);
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_SETFOCUS, kMinutes, "58"}});

        ClickArrow(true);
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_CHANGE, kMinutes, "59"}, {SPN_UP, kMinutes, "59"},
                                         {SPN_RELEASE, kAmPm, "59"}});
        const ReceivedCommand release = LastOf(SPN_RELEASE);
        EXPECT_EQ(release.hwndReceiver, dlg->hwnd());
        EXPECT_EQ(release.lParam, reinterpret_cast<LPARAM>(minutes));
        EXPECT_EQ(LastOf(SPN_UP).lParam, reinterpret_cast<LPARAM>(minutes));
        EXPECT_EQ(TextOf(EditOf(ampm)), "AM");
        EXPECT_EQ(GetFocus(), EditOf(minutes));

        // Held with the mouse: the repeat steps the minutes too, and wraps.
        dlg->rec.Clear();
        int cUp = 0;
        dlg->rec.onCommand = [&cUp](const Event& n, HWND) {
            if (n.code == SPN_UP && ++cUp == 3) {
                RealRelease();
            }
        };
        RealPress(ampm, UpperButtonPoint(ampm));
        ASSERT_TRUE(PumpUntil([this] { return HasNote(dlg->rec, SPN_RELEASE); }, 3000));
        dlg->rec.onCommand = nullptr;
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_CHANGE, kMinutes, "0"}, {SPN_UP, kMinutes, "0"},
                                         {SPN_CHANGE, kMinutes, "1"}, {SPN_UP, kMinutes, "1"},
                                         {SPN_CHANGE, kMinutes, "2"}, {SPN_UP, kMinutes, "2"},
                                         {SPN_RELEASE, kAmPm, "2"}});
        EXPECT_TRUE(ArrowsAtRest(ampm));

        // The Up key steps the field itself; the arrows take no part.
        RealKeyPress(VK_UP);
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_CHANGE, kMinutes, "3"}, {SPN_UP, kMinutes, "3"},
                                         {SPN_RELEASE, kMinutes, "3"}});

        // Tab on: the seconds become the target.
        RealKeyPress(VK_TAB);
        EXPECT_EQ(DrivenByArrows(ampm), seconds);
        ClickArrow(false);
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_KILLFOCUS, kMinutes, "3"}, {SPN_SETFOCUS, kSeconds, "30"},
                                         {SPN_CHANGE, kSeconds, "29"}, {SPN_DOWN, kSeconds, "29"},
                                         {SPN_RELEASE, kAmPm, "29"}});
        EXPECT_EQ(LastOf(SPN_RELEASE).lParam, reinterpret_cast<LPARAM>(seconds));

        // Focus on the OK button: no target, so the arrows step their own field.
        RealClick(dlg->Item(IDOK), 5, 5);
        Pump(20);
        EXPECT_EQ(DrivenByArrows(ampm), nullptr);
        dlg->rec.Clear();
        ClickArrow(true);
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_SETFOCUS, kAmPm, "AM"}, {SPN_CHANGE, kAmPm, "PM"},
                                         {SPN_UP, kAmPm, "PM"}, {SPN_RELEASE, kAmPm, "PM"}});
        EXPECT_EQ(LastOf(SPN_RELEASE).lParam, reinterpret_cast<LPARAM>(ampm));
        EXPECT_EQ(GetFocus(), EditOf(ampm));
        EXPECT_EQ(TextOf(EditOf(minutes)), "3");
        EXPECT_EQ(TextOf(EditOf(seconds)), "29");
        EXPECT_EQ(TextOf(EditOf(hours)), "11");
    });
}

// The order of a click on the shared arrows: the arrows ask the focused field for the focus
// (it has it already), step it with their own step, the step takes the field's text in first
// and reports its change; SPN_UP names the field; the release names the arrows' control. The
// arrows' control itself hears no spin message and no report.
TEST_F(TimeEntry, AClickStepsTheLinkedFieldInOrder)
{
    WithForeground([this] {
        Open();
        ClickEdit(minutes);
        dlg->rec.Watch(minutes, "minutes");
        std::vector<UINT> toAmPm = SpinMessages();
        toAmPm.push_back(WM_COMMAND);
        dlg->rec.Watch(ampm, "ampm", toAmPm);
        dlg->rec.Clear();
        ClickArrow(true);
        EXPECT_SEQUENCE(SpinOnly(dlg->rec.Take()),
                        {Sent(SPM_FOCUSEDIT, "minutes"), Sent(SPM_STEPUP, "minutes", 1), Sent(SPM_GETVALUE, "minutes"),
                         {SPN_CHANGE, kMinutes, "59"}, {SPN_UP, kMinutes, "59"}, {SPN_RELEASE, kAmPm, "59"}});
        EXPECT_EQ(LastOf(SPN_RELEASE).lParam, reinterpret_cast<LPARAM>(minutes));
    });
}

TEST_F(TimeEntry, ANotificationOnlyFieldHearsTheArrowsButKeepsItsValue)
{
    WithForeground([this] {
        Open();
        Send(minutes, SPM_SETLINK, 0);
        dlg->rec.Watch(minutes, "minutes", {SPM_STEPUP, SPM_STEPDOWN});
        ClickEdit(minutes);
        EXPECT_EQ(DrivenByArrows(ampm), minutes);
        dlg->rec.Clear();

        ClickArrow(true);
        ReleaseAfter(dlg->rec, ampm, SPN_DOWN, 3);
        ASSERT_TRUE(Hold(dlg->rec, ampm, LowerButtonPoint(ampm)));

        // No step message reaches the field among the reports.
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_UP, kMinutes, "58"}, {SPN_RELEASE, kAmPm, "58"},
                                         {SPN_DOWN, kMinutes, "58"}, {SPN_DOWN, kMinutes, "58"},
                                         {SPN_DOWN, kMinutes, "58"}, {SPN_RELEASE, kAmPm, "58"}});
        EXPECT_EQ(TextOf(EditOf(ampm)), "AM");
    });
}

// The linked field's edit loses the focus as the field dies, and the kill-focus report clears
// the arrows' target: the arrows go back to their own field.
TEST_F(TimeEntry, ADestroyedFocusedFieldLeavesTheArrowsToTheirOwnField)
{
    WithForeground([this] {
        Open();
        ClickEdit(minutes);
        DestroyWindow(minutes);
        EXPECT_EQ(DrivenByArrows(ampm), nullptr);
        dlg->rec.Clear();
        ClickArrow(true);
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_SETFOCUS, kAmPm, "AM"}, {SPN_CHANGE, kAmPm, "PM"},
                                         {SPN_UP, kAmPm, "PM"}, {SPN_RELEASE, kAmPm, "PM"}});
    });
}

// Two parents: the stepped field's parent hears SPN_UP, the arrows' parent SPN_RELEASE. The
// field is the arrows' target by its owner's focus report while the real focus stays put.
class SplitParents : public ::testing::Test {
protected:
    HWND MakePair(DWORD arrowsStyle, DWORD fieldStyle)
    {
        arrows = hostArrows.Create(SPS_ARROWS | arrowsStyle, kAmPm);
        field = hostField.Create(fieldStyle, kMinutes);
        Send(arrows, SPM_SETRANGE, 1000, 0);
        Send(arrows, SPM_SETVALUE, 500);
        Send(field, SPM_SETRANGE, 1000, 0);
        Send(field, SPM_SETVALUE, 100);
        Send(field, SPM_SETLINK, reinterpret_cast<WPARAM>(arrows));
        TargetWithoutFocus(hostField.rec, arrows, field, "field");
        Pump();
        hostArrows.rec.Clear();
        hostField.rec.Clear();
        return field;
    }

    Host hostArrows;
    Host hostField;
    HWND arrows = NULL;
    HWND field = NULL; // watched by hostField's recorder, which answers SPM_FOCUSEDIT for it
};

TEST_F(SplitParents, StepsGoToTheFieldsParentAndTheReleaseToTheArrowsParent)
{
    MakePair(0, 0);
    ASSERT_EQ(DrivenByArrows(arrows), field);
    PressArrows(arrows, UpperButtonPoint(arrows));
    ReleaseArrows(arrows);

    // The press asks the field for the focus, then steps it.
    EXPECT_SEQUENCE(hostField.rec.Take(), {Sent(SPM_FOCUSEDIT, "field"), Sent(SPM_STEPUP, "field", 1),
                                           Sent(SPM_GETVALUE, "field"), {SPN_CHANGE, kMinutes, "101"},
                                           {SPN_UP, kMinutes, "101"}});
    EXPECT_SEQUENCE(hostArrows.rec.Take(), {{SPN_RELEASE, kAmPm, "101"}});
    ASSERT_EQ(hostArrows.rec.commands.size(), 1u);
    EXPECT_EQ(hostArrows.rec.commands[0].lParam, reinterpret_cast<LPARAM>(field));
    EXPECT_EQ(hostField.rec.commands.back().lParam, reinterpret_cast<LPARAM>(field));
    EXPECT_EQ(TextOf(EditOf(arrows)), "500");
}

// The driven field's style decides the acceleration; the step that doubles is the arrows'.
TEST_F(SplitParents, TheDrivenFieldsStyleDecidesTheAcceleration)
{
    struct Case { DWORD arrowsStyle, fieldStyle; std::vector<UINT> steps; };
    const Case cases[] = {
        {0, SPS_ACCELERATE, {1, 2, 2, 2}},
        {SPS_ACCELERATE, 0, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldStyle);
        MakePair(c.arrowsStyle, c.fieldStyle);
        UINT nFieldKeyStep = 0;
        int cUp = 0;
        const HWND hwndArrows = ArrowsOf(arrows);
        const HWND hwndField = field;
        hostField.rec.onCommand = [&, hwndArrows, hwndField](const Event& n, HWND) {
            if (n.code == SPN_UP && ++cUp == 4) {
                nFieldKeyStep = KeyStepOf(hwndField);
                PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0);
            }
        };
        ASSERT_TRUE(Hold(hostArrows.rec, arrows, UpperButtonPoint(arrows)));
        // The steps sent are the arrows' own; the field's own keys still step by 1 meanwhile.
        EXPECT_EQ(hostField.rec.StepAmounts(SPM_STEPUP, "field"), c.steps);
        EXPECT_EQ(nFieldKeyStep, 1u);
        hostField.rec.onCommand = nullptr;
        DestroyWindow(field);
        DestroyWindow(arrows);
    }
}

// A window class whose extra bytes look like a spin control's, with a record pointer that must
// never be followed: it points at memory that cannot be read.
const char kLookalikeClass[] = "ArrowTestLookalike";

HWND CreateLookalike(HWND hwndParent, void* pvRecord)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.cbWndExtra = SPIN_EXTRA_BYTES;
    wc.lpszClassName = kLookalikeClass;
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, kLookalikeClass, "", WS_CHILD | WS_VISIBLE, 200, 10, 40, 20, hwndParent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSeconds)), GetModuleHandleA(NULL), NULL);
    SetWindowLongPtrA(hwnd, kRecordPointerOffset, reinterpret_cast<LONG_PTR>(pvRecord));
    return hwnd;
}

// Any window can be named as the target by a focus report; only a live spin control of this
// process is ever sent anything or read. Otherwise the arrows' own control is the one named,
// and nothing is stepped.
TEST(ForeignTarget, IsNeverSteppedNorRead)
{
    Host host;
    HWND arrows = host.Create(SPS_ARROWS, kAmPm);
    Send(arrows, SPM_SETRANGE, 1000, 0);
    Send(arrows, SPM_SETVALUE, 500);
    void* pvNoAccess = VirtualAlloc(NULL, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    HWND button = CreateWindowExA(0, "Button", "b", WS_CHILD | WS_VISIBLE, 200, 40, 40, 20, host.hwnd(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHours)), GetModuleHandleA(NULL), NULL);
    HWND lookalike = CreateLookalike(host.hwnd(), pvNoAccess);
    HWND dead = host.Create(0, kMinutes, 10, 60);
    DestroyWindow(dead);
    HWND desktop = GetDesktopWindow();
    DWORD idDesktopProcess = 0;
    GetWindowThreadProcessId(desktop, &idDesktopProcess);
    ASSERT_NE(idDesktopProcess, GetCurrentProcessId()) << "the desktop should belong to another process";

    struct Case { const char* what; HWND target; };
    const Case cases[] = {{"a button", button}, {"a look-alike class", lookalike},
                          {"a destroyed control", dead}, {"another process's window", desktop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pump();
        host.rec.Clear();
        // The report names the target (Focus.AnyFocusReportSetsTheTarget shows it for a control).
        Send(arrows, WM_COMMAND, MAKEWPARAM(kHours, SPN_SETFOCUS), reinterpret_cast<LPARAM>(c.target));
        host.rec.Clear();
        if (c.target == button) {
            host.rec.Watch(button, "button", {SPM_FOCUSEDIT, SPM_STEPUP});
        }
        ReleaseAfter(host.rec, arrows, SPN_UP, 3);
        ASSERT_TRUE(Hold(host.rec, arrows, UpperButtonPoint(arrows)));

        // Nothing reaches a button named as the target either.
        EXPECT_SEQUENCE(host.rec.Take(), {{SPN_UP, kAmPm, "500"}, {SPN_UP, kAmPm, "500"}, {SPN_UP, kAmPm, "500"},
                                          {SPN_RELEASE, kAmPm, "500"}});
        for (const ReceivedCommand& cmd : host.rec.commands) {
            EXPECT_EQ(cmd.lParam, reinterpret_cast<LPARAM>(arrows));
        }
        EXPECT_TRUE(ArrowsAtRest(arrows));
    }
    DestroyWindow(lookalike);
    DestroyWindow(button);
    VirtualFree(pvNoAccess, 0, MEM_RELEASE);
}

} // namespace
