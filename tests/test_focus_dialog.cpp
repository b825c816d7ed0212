// test_focus_dialog.cpp - spin controls in a real dialog driven with real keys and clicks: a
// time entry whose hours, minutes and seconds share the arrows of the AM/PM field, the focus
// reports that keep those arrows on the focused field, notification-only fields, and Tab and
// Shift+Tab through the dialog's tab order.
#include "arrowdrive.h"
#include "keyinput.h"

namespace {

const int kAmPm = 104;
const int kHours = 101;
const int kMinutes = 102;
const int kSeconds = 103;

// The AM/PM field comes first in the tab order, so that Tab from the seconds goes on to OK.
std::vector<DialogItem> TimeEntryItems()
{
    const DWORD field = WS_TABSTOP | SPS_NUMERIC | SPS_RIGHT;
    return {
        {SPIN_CLASS, WS_TABSTOP | SPS_ARROWS | SPS_NOTYPING, kAmPm, 130, 10, 40, 14, ""},
        {SPIN_CLASS, field, kHours, 10, 10, 30, 14, ""},
        {SPIN_CLASS, field, kMinutes, 45, 10, 30, 14, ""},
        {SPIN_CLASS, field, kSeconds, 80, 10, 30, 14, ""},
        {"Button", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 10, 40, 50, 14, "OK"},
    };
}

// The dialog with its fields set and linked, in the foreground, the focus on OK.
class TimeEntryDialog {
public:
    TimeEntryDialog()
    {
        H = dlg.Item(kHours);
        M = dlg.Item(kMinutes);
        S = dlg.Item(kSeconds);
        A = dlg.Item(kAmPm);
        static const char* const halves[] = {"AM", "PM"};
        Send(A, SPM_SETLIST, reinterpret_cast<WPARAM>(halves), 2);
        SetClockFields(H, M, S, 12, 30, 15);
        fReady = A != NULL;
        for (HWND field : {H, M, S}) {
            fReady = fReady && Send(field, SPM_SETLINK, reinterpret_cast<WPARAM>(A)) == 1;
        }
        fReady = fReady && MakeForegroundOnTop(dlg.hwnd());
        SetFocus(dlg.Item(IDOK));
        PumpDialog(dlg.hwnd(), 20);
        dlg.rec.Clear();
    }

    void KeyPress(WORD vk)
    {
        RealKey(vk, true);
        PumpDialog(dlg.hwnd(), 20);
        RealKey(vk, false);
        PumpDialog(dlg.hwnd(), 20);
    }

    void ShiftTab()
    {
        RealKey(VK_SHIFT, true);
        PumpDialog(dlg.hwnd(), 20);
        KeyPress(VK_TAB);
        RealKey(VK_SHIFT, false);
        PumpDialog(dlg.hwnd(), 20);
    }

    void ClickInto(HWND ctl)
    {
        RealClick(EditOf(ctl), 4, 4);
        PumpDialog(dlg.hwnd(), 20);
    }

    void ClickUpArrow()
    {
        RECT rc;
        GetClientRect(ArrowsOf(A), &rc);
        RealClick(ArrowsOf(A), rc.right / 2, rc.bottom / 4);
        PumpDialog(dlg.hwnd(), 20);
    }

    // What was recorded since the last look, the edits' and the button's own reports left out.
    std::vector<Event> Told() { return SpinOnly(dlg.rec.Take()); }

    Dialog dlg{TimeEntryItems()};
    HWND H = NULL, M = NULL, S = NULL, A = NULL;
    bool fReady = false;
};

// What a field hears from the arrows that drive it, and its step's own take-in.
const std::vector<UINT> kStepsAndFocus = {SPM_FOCUSEDIT, SPM_STEPUP, SPM_STEPDOWN, SPM_GETVALUE};

// The AM/PM field hears every spin message and its reports, its fields' focus reports among them.
std::vector<UINT> AmPmWatch()
{
    std::vector<UINT> messages = SpinMessages();
    messages.push_back(WM_COMMAND);
    return messages;
}

TEST(TimeEntry, FieldsShareTheArrowsOfTheAmPmField)
{
    WithForeground([] {
        TimeEntryDialog t;
        ASSERT_TRUE(t.fReady);
        // 1. Linked: the fields report to A (step 2 shows it); A drives nothing yet.
        EXPECT_EQ(DrivenByArrows(t.A), nullptr);
        t.dlg.rec.Watch(t.A, "ampm", AmPmWatch());
        t.dlg.rec.Watch(t.M, "minutes", kStepsAndFocus);

        // 2. A click into the minutes: the dialog and then A are told, and A's arrows follow.
        t.ClickInto(t.M);
        EXPECT_EQ(GetFocus(), EditOf(t.M));
        EXPECT_SEQUENCE(t.Told(), {{SPN_SETFOCUS, kMinutes, "30"}, {SPN_SETFOCUS, kMinutes, "30", "ampm"}});

        // 3. A's up arrow asks the minutes for the focus and steps them by A's step, the step
        // taking the minutes' text in first; the release names the minutes.
        t.ClickUpArrow();
        EXPECT_SEQUENCE(t.Told(), {Sent(SPM_FOCUSEDIT, "minutes"), Sent(SPM_STEPUP, "minutes", 1),
                                   Sent(SPM_GETVALUE, "minutes"), {SPN_CHANGE, kMinutes, "31"},
                                   {SPN_UP, kMinutes, "31"}, {SPN_RELEASE, kAmPm, "31"}});
        EXPECT_EQ(t.dlg.rec.commands.back().lParam, reinterpret_cast<LPARAM>(t.M));
        EXPECT_EQ(GetFocus(), EditOf(t.M));
        EXPECT_EQ(TextOf(EditOf(t.A)), "AM");

        // 4. The Up key steps the minutes themselves; A takes no part.
        t.KeyPress(VK_UP);
        EXPECT_SEQUENCE(t.Told(), {Sent(SPM_STEPUP, "minutes", 1), Sent(SPM_GETVALUE, "minutes"),
                                   {SPN_CHANGE, kMinutes, "32"}, {SPN_UP, kMinutes, "32"},
                                   {SPN_RELEASE, kMinutes, "32"}});

        // 5. Tab to the seconds: the loss is handled everywhere before the gain is told.
        HWND hwndDrivenAtGain = t.A;
        t.dlg.rec.onCommand = [&](const Event& n, HWND) {
            if (n.code == SPN_SETFOCUS) {
                hwndDrivenAtGain = DrivenByArrows(t.A);
            }
        };
        t.KeyPress(VK_TAB);
        t.dlg.rec.onCommand = nullptr;
        EXPECT_EQ(GetFocus(), EditOf(t.S));
        EXPECT_SEQUENCE(t.Told(), {{SPN_KILLFOCUS, kMinutes, "32"}, {SPN_KILLFOCUS, kMinutes, "32", "ampm"},
                                   {SPN_SETFOCUS, kSeconds, "15"}, {SPN_SETFOCUS, kSeconds, "15", "ampm"}});
        EXPECT_EQ(hwndDrivenAtGain, nullptr);
        t.ClickUpArrow();
        EXPECT_SEQUENCE(t.Told(), {{SPN_CHANGE, kSeconds, "16"}, {SPN_UP, kSeconds, "16"}, {SPN_RELEASE, kAmPm, "16"}});

        // Shift+Tab goes back to the minutes, and Tab twice on past the seconds to OK.
        t.ShiftTab();
        EXPECT_EQ(GetFocus(), EditOf(t.M));
        EXPECT_EQ(DrivenByArrows(t.A), t.M);
        t.KeyPress(VK_TAB);
        t.KeyPress(VK_TAB);
        EXPECT_EQ(GetFocus(), t.dlg.Item(IDOK));
        EXPECT_SEQUENCE(ReceivedBy(t.Told(), "parent"),
                        {{SPN_KILLFOCUS, kSeconds, "16"}, {SPN_SETFOCUS, kMinutes, "32"},
                         {SPN_KILLFOCUS, kMinutes, "32"}, {SPN_SETFOCUS, kSeconds, "16"},
                         {SPN_KILLFOCUS, kSeconds, "16"}});
        EXPECT_EQ(DrivenByArrows(t.A), nullptr);
        // No tab was ever typed into a field.
        EXPECT_EQ(TextOf(EditOf(t.M)), "32");
        EXPECT_EQ(TextOf(EditOf(t.S)), "16");

        // 6. With no field focused A's arrows focus A itself, which becomes its own target.
        t.ClickUpArrow();
        EXPECT_EQ(GetFocus(), EditOf(t.A));
        EXPECT_EQ(DrivenByArrows(t.A), t.A);
        EXPECT_SEQUENCE(t.Told(), {Sent(SPM_FOCUSEDIT, "ampm"), {SPN_SETFOCUS, kAmPm, "AM"},
                                   {SPN_SETFOCUS, kAmPm, "AM", "ampm"}, Sent(SPM_STEPUP, "ampm", 1),
                                   Sent(SPM_GETVALUE, "ampm"), {SPN_CHANGE, kAmPm, "PM"}, {SPN_UP, kAmPm, "PM"},
                                   {SPN_RELEASE, kAmPm, "PM"}});
    });
}

// A field in notification-only mode keeps its owner: the shared arrows and its own keys only
// report, and the host steps it when it wants to.
TEST(TimeEntry, NotificationOnlyFieldLeavesTheSteppingToTheHost)
{
    WithForeground([] {
        TimeEntryDialog t;
        ASSERT_TRUE(t.fReady);
        EXPECT_EQ(Send(t.H, SPM_SETLINK, 0), 1);
        t.dlg.rec.Watch(t.H, "hours", kStepsAndFocus);
        t.ClickInto(t.H);
        t.Told();
        t.ClickUpArrow();
        t.KeyPress(VK_DOWN);
        EXPECT_SEQUENCE(t.Told(), {Sent(SPM_FOCUSEDIT, "hours"), {SPN_UP, kHours, "12"}, {SPN_RELEASE, kAmPm, "12"},
                                   {SPN_DOWN, kHours, "12"}, {SPN_RELEASE, kHours, "12"}});
        t.dlg.rec.onCommand = [&t](const Event& n, HWND hwndFrom) {
            if (n.code == SPN_UP && hwndFrom == t.H) {
                Send(t.H, SPM_STEPUP, 1);
            }
        };
        t.KeyPress(VK_UP);
        t.dlg.rec.onCommand = nullptr;
        EXPECT_SEQUENCE(t.Told(), {{SPN_UP, kHours, "12"}, Sent(SPM_STEPUP, "hours", 1), Sent(SPM_GETVALUE, "hours"),
                                   {SPN_CHANGE, kHours, "1"}, {SPN_RELEASE, kHours, "1"}});
    });
}

// The dialog manager keeps Enter: in a field it presses the default button.
TEST(TimeEntry, EnterInAFieldPressesTheDefaultButton)
{
    WithForeground([] {
        TimeEntryDialog t;
        ASSERT_TRUE(t.fReady);
        t.ClickInto(t.S);
        t.dlg.rec.Clear();
        t.KeyPress(VK_RETURN);
        const std::vector<Event> told = t.dlg.rec.Take();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].id, IDOK);
        EXPECT_EQ(told[0].code, static_cast<UINT>(BN_CLICKED));
        EXPECT_EQ(TextOf(EditOf(t.S)), "15");
    });
}

// ---------------------------------------------------------------------------------------------
// A host whose message loop leaves the dialog manager out: the edit moves the focus itself.

class TabOrderDialog {
public:
    TabOrderDialog() { fReady = MakeForegroundOnTop(dlg.hwnd()); }

    static std::vector<DialogItem> Items()
    {
        return {
            {"Button", WS_TABSTOP, 10, 10, 10, 40, 14, "first"},
            {SPIN_CLASS, WS_TABSTOP, 11, 60, 10, 40, 14, ""},
            {SPIN_CLASS, WS_TABSTOP | SPS_NUMERIC, 12, 110, 10, 40, 14, ""},
            {"Button", WS_TABSTOP, 13, 160, 10, 40, 14, "last"},
        };
    }

    Dialog dlg{Items()};
    bool fReady = false;
};

TEST(TabOrder, TabAndShiftTabMoveFromControlToControl)
{
    WithForeground([] {
        TabOrderDialog t;
        ASSERT_TRUE(t.fReady);
        HWND first = t.dlg.Item(11);
        HWND second = t.dlg.Item(12);
        SetFocus(EditOf(first));
        Pump(20);
        t.dlg.rec.Clear();
        RealKeyPress(VK_TAB);
        EXPECT_EQ(GetFocus(), EditOf(second));
        RealKeyPress(VK_TAB);
        EXPECT_EQ(GetFocus(), t.dlg.Item(13));
        SetFocus(EditOf(second));
        Pump(20);
        RealKeyCombo(VK_SHIFT, VK_TAB);
        EXPECT_EQ(GetFocus(), EditOf(first));
        RealKeyCombo(VK_SHIFT, VK_TAB);
        EXPECT_EQ(GetFocus(), t.dlg.Item(10));
        EXPECT_EQ(TextOf(EditOf(first)), "0");
        EXPECT_EQ(TextOf(EditOf(second)), "0");
        EXPECT_SEQUENCE(SpinOnly(t.dlg.rec.Take()), {{SPN_KILLFOCUS, 11, "0"}, {SPN_SETFOCUS, 12, "0"},
                                                     {SPN_KILLFOCUS, 12, "0"}, {SPN_SETFOCUS, 12, "0"},
                                                     {SPN_KILLFOCUS, 12, "0"}, {SPN_SETFOCUS, 11, "0"},
                                                     {SPN_KILLFOCUS, 11, "0"}});
    });
}

} // namespace
