// test_demo.cpp - the demo dialog, built from the demo's own template and code, driven with real
// input: the time entry's shared arrows, the month typing, the field the dialog steps itself,
// the reading of every field, the notification log, and the screenshot's PNG encoder.
#include "spintest.h"

#include "demo.h"
#include "demoids.h"
#include "demolog.h"
#include "pngencode.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

// ---------------------------------------------------------------------------------------------
// The dialog and what it shows.

class DemoDialog : public ::testing::Test {
protected:
    // The log is cleared last, so that notifications from creating and activating the dialog don't
    // turn up in a test's expected lines. The dialog has to be in the foreground before that,
    // since real keystrokes go to the foreground window. A failed ASSERT here skips the test body,
    // but TearDown still runs.
    void SetUp() override
    {
        m_hwnd = CreateDemoDialog(GetModuleHandleA(NULL));
        ASSERT_NE(m_hwnd, nullptr);
        ASSERT_TRUE(MakeForeground(m_hwnd));
        Pump(50);
        ClearLog();
    }

    void TearDown() override
    {
        // Runs after a failed SetUp too, when the handle may still be NULL; IsWindow covers a
        // dialog that is already gone.
        if (m_hwnd != NULL && IsWindow(m_hwnd)) {
            DestroyWindow(m_hwnd);
        }
        Pump();
    }

    HWND Field(int id) const { return GetDlgItem(m_hwnd, id); }
    // The text belongs to the edit inside the field, not to the field window, so the lookup goes
    // through EditOf.
    std::string Text(int id) const { return TextOf(EditOf(Field(id))); }

    // As the Clear log button does, without taking the focus from a field.
    void ClearLog()
    {
        SendMessageA(m_hwnd, WM_COMMAND, MAKEWPARAM(IDC_CLEARLOG, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_hwnd, IDC_CLEARLOG)));
    }

    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        const HWND hwndLog = GetDlgItem(m_hwnd, IDC_LOG);
        const LRESULT cLines = SendMessageA(hwndLog, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < cLines; ++i) {
            // LB_GETTEXT takes no buffer size, so a log line has to fit in 255 characters and its
            // terminator. A longer line format needs a larger buffer here.
            char sz[256] = "";
            SendMessageA(hwndLog, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            lines.push_back(sz);
        }
        return lines;
    }

    // The focus is in the field's edit.
    bool HasFocus(int id) const { return GetFocus() == EditOf(Field(id)); }

    void Focus(int id)
    {
        // The focus goes to the inner edit, which is what HasFocus compares with. Any focus
        // notifications land in the log, so tests that compare the log clear it after this call.
        SpinButton_FocusEdit(Field(id));
        Pump(20);
    }

    void ClickArrow(int id, bool fUp)
    {
        // The point is reckoned in the field's own client area: half a scroll bar's width in from
        // the right edge, and a quarter or three quarters of the way down. With a client area of
        // 80 by 20 and a scroll bar 16 wide, Up is clicked at (72, 5) and Down at (72, 15). The
        // field clicked need not be the one stepped: the time tests click the AM/PM field's arrows
        // to step the minutes.
        RECT rc;
        GetClientRect(Field(id), &rc);
        RealClick(Field(id), rc.right - GetSystemMetrics(SM_CXVSCROLL) / 2, fUp ? rc.bottom / 4 : rc.bottom * 3 / 4);
        Pump(20);
    }

    // Replaces the field's whole text by typing, as a user does: Home, Shift+End, the keys.
    void TypeOver(int id, const std::string& text)
    {
        // A failed ASSERT returns from this helper only; the test that called it carries on. The
        // field still has the focus at the end, so the typed text has not yet been taken in:
        // callers press Tab, or type over another field, to leave it.
        ASSERT_TRUE(MakeForeground(m_hwnd));
        Focus(id);
        ASSERT_TRUE(HasFocus(id));
        RealKeyPress(VK_HOME);
        RealKeyCombo(VK_SHIFT, VK_END);
        for (char ch : text) {
            // VkKeyScanA gives the virtual key in the low byte and the shift state in the high
            // byte, where bit 0 means Shift. A capital such as the M of "Marz" therefore goes out
            // with Shift held. Ctrl and Alt states are not looked at, so text that needs them on
            // the current keyboard layout can't be typed this way.
            const SHORT vkShift = VkKeyScanA(ch);
            if (HIBYTE(vkShift) & 1) {
                RealKeyCombo(VK_SHIFT, LOBYTE(vkShift));
            } else {
                RealKeyPress(LOBYTE(vkShift));
            }
        }
    }

    // The time as the dialog sets it up, each value also the last one taken in.
    void ResetTimeFields()
    {
        // These numbers are what the typed-time cases fall back to: 10 hours, 5 minutes, 30
        // seconds. Setting a value and taking it in are two steps; the second makes it the number
        // that rejected text gives way to.
        const std::pair<int, int> values[] = {{IDC_HOURS, 10}, {IDC_MINUTES, 5}, {IDC_SECONDS, 30}};
        for (const auto& value : values) {
            ASSERT_TRUE(SpinButton_SetValue(Field(value.first), value.second));
            ASSERT_TRUE(SpinButton_TakeIn(Field(value.first), SPGV_KEEP));
        }
    }

    void Tab()
    {
        // The key goes through the input queue, so the focus has moved only once the messages have
        // been pumped.
        RealKeyPress(VK_TAB);
        Pump(20);
    }

    HWND m_hwnd = NULL;
};

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------------------------
// The time entry: three arrow-less fields linked to the arrows of the AM/PM field.

TEST_F(DemoDialog, TimeEntryStartsWithItsValuesZeroFilled)
{
    // The hours show nothing about filling, as 10 has two digits anyway; the minutes do, with 5
    // shown as "05".
    EXPECT_EQ(Text(IDC_HOURS), "10");
    EXPECT_EQ(Text(IDC_MINUTES), "05");
    EXPECT_EQ(Text(IDC_SECONDS), "30");
    EXPECT_EQ(Text(IDC_AMPM), "AM");
    // The three number fields have no arrows of their own, so a click meant for them has to go to
    // the AM/PM field.
    EXPECT_EQ(ArrowsOf(Field(IDC_HOURS)), nullptr);
    EXPECT_EQ(ArrowsOf(Field(IDC_MINUTES)), nullptr);
    EXPECT_EQ(ArrowsOf(Field(IDC_SECONDS)), nullptr);
    EXPECT_NE(ArrowsOf(Field(IDC_AMPM)), nullptr);
}

// One pair of arrows serves four fields, and the focus decides which of them a click steps. The
// test walks the focus from minutes to seconds to AM/PM and clicks the same arrows each time,
// checking that the fields without the focus keep their text.
TEST_F(DemoDialog, SharedArrowsStepTheTimeFieldThatHasTheFocus)
{
    ASSERT_TRUE(MakeForeground(m_hwnd));
    Focus(IDC_MINUTES);
    ClearLog();

    // The minutes go from 5 to 6, while the clicked field keeps "AM" and doesn't take the focus
    // away from the minutes.
    ClickArrow(IDC_AMPM, true);
    EXPECT_EQ(Text(IDC_MINUTES), "06");
    EXPECT_EQ(Text(IDC_AMPM), "AM");
    EXPECT_TRUE(HasFocus(IDC_MINUTES));
    // The step names the minutes; the release comes from the arrows' own field.
    EXPECT_EQ(Log(), (Lines{"SPN_CHANGE\t102 Minutes", "SPN_UP\t102 Minutes", "SPN_RELEASE\t104 AM/PM"}));

    Tab();
    ASSERT_TRUE(HasFocus(IDC_SECONDS));
    // Cleared after the Tab, so that its SPN_KILLFOCUS and SPN_SETFOCUS don't come before the step
    // in the comparison below.
    ClearLog();
    ClickArrow(IDC_AMPM, false);
    EXPECT_EQ(Text(IDC_SECONDS), "29");
    EXPECT_EQ(Text(IDC_MINUTES), "06");
    EXPECT_EQ(Log(), (Lines{"SPN_CHANGE\t103 Seconds", "SPN_DOWN\t103 Seconds", "SPN_RELEASE\t104 AM/PM"}));

    // Past the time fields the focus reaches the AM/PM field, whose arrows then step it.
    Tab();
    ASSERT_TRUE(HasFocus(IDC_AMPM));
    ClickArrow(IDC_AMPM, true);
    EXPECT_EQ(Text(IDC_AMPM), "PM");
    EXPECT_EQ(Text(IDC_SECONDS), "29");
}

TEST_F(DemoDialog, TabAlongTheTimeFieldsReportsEachFocusChange)
{
    // Focusing the hours comes before the clearing, so the log holds just the two Tabs. Each gives
    // a loss and then a gain. Nothing was typed, hence no SPN_CHANGE, and the four lines don't
    // fold because the two pairs name different controls.
    Focus(IDC_HOURS);
    ClearLog();
    Tab();
    Tab();
    EXPECT_TRUE(HasFocus(IDC_SECONDS));
    EXPECT_EQ(Log(), (Lines{"SPN_KILLFOCUS\t101 Hours", "SPN_SETFOCUS\t102 Minutes", "SPN_KILLFOCUS\t102 Minutes",
                            "SPN_SETFOCUS\t103 Seconds"}));
}

// Typed text becomes the value when the field is left: a number in range is taken in and
// filled to two places; anything else gives way to the last number taken in.
TEST_F(DemoDialog, TypedTimeIsTakenInWhenTheFieldIsLeft)
{
    // One field, the keys typed into it, and the text it must show once it has been left.
    struct TypedCase {
        int id;
        const char* typed;
        const char* shown; // after Tab
    };
    const TypedCase cases[] = {
        {IDC_MINUTES, "7", "07"},   {IDC_MINUTES, "0", "00"},  {IDC_MINUTES, "59", "59"},
        {IDC_MINUTES, "75", "05"},  {IDC_SECONDS, "99", "30"}, {IDC_HOURS, "3", "3"},
        {IDC_HOURS, "13", "10"},    {IDC_HOURS, "0", "10"},    {IDC_HOURS, "07", "7"},
    };
    // Each case starts from the reset values; without that, "75" typed after the "59" case would
    // fall back to 59, not 5. The hours take 3 but refuse both 0 and 13, returning to 10. They are
    // not zero-filled either: "07" is taken in as 7 and shown as "7", whereas the minutes turn "7"
    // into "07".
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(DemoFieldName(c.id)) + " typed " + c.typed);
        ResetTimeFields();
        TypeOver(c.id, c.typed);
        EXPECT_EQ(Text(c.id), c.typed); // nothing is taken in while typing
        Tab();
        EXPECT_FALSE(HasFocus(c.id));
        EXPECT_EQ(Text(c.id), c.shown);
    }
}

// The dialog takes each stepped value in, so a number thrown away falls back to it, not to
// the value before the step.
TEST_F(DemoDialog, ThrownAwayNumberFallsBackToTheValueSteppedTo)
{
    // The minutes start at 5; the arrow makes them 6 and the Up key 7. The rejected 75 then has to
    // give "07". If the steps had not been taken in, the field would show "05" again.
    Focus(IDC_MINUTES);
    ClickArrow(IDC_AMPM, true);
    RealKeyPress(VK_UP);
    ASSERT_EQ(Text(IDC_MINUTES), "07");
    TypeOver(IDC_MINUTES, "75");
    Tab();
    EXPECT_EQ(Text(IDC_MINUTES), "07");
}

TEST_F(DemoDialog, TimeFieldsRefuseLetters)
{
    // The 4 goes in and the x is dropped at the keystroke, not on leaving: the field still has the
    // focus when its text is read.
    TypeOver(IDC_MINUTES, "4x");
    EXPECT_EQ(Text(IDC_MINUTES), "4");
}

// ---------------------------------------------------------------------------------------------
// The month: a list field that takes a typed name, whatever its case, but only a whole one.

TEST_F(DemoDialog, MonthTakesATypedNameWhenLeft)
{
    // The item is the zero-based place in the list, so March is 2 and December 11.
    struct MonthCase {
        const char* typed;
        const char* shown; // after Tab
        int item;
    };
    const MonthCase cases[] = {
        {"march", "March", 2},
        {"DECEMBER", "December", 11},
        {"mar", "January", 0}, // no month is called so: the field shows its value again
        {"Marz", "January", 0},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Back to January before each case, so that a refused name has a known month to return to.
        // Otherwise "mar" would bring back the December of the case before it.
        ASSERT_TRUE(SpinButton_SetValue(Field(IDC_MONTH), 0));
        TypeOver(IDC_MONTH, c.typed);
        EXPECT_EQ(Text(IDC_MONTH), c.typed);
        Tab();
        // The Tab order leads from the month to the counter. Landing there also shows that a
        // refused name doesn't hold the focus back.
        EXPECT_TRUE(HasFocus(IDC_COUNTER));
        EXPECT_EQ(Text(IDC_MONTH), c.shown);
        DEMOFIELD field;
        // The field is read through the demo's own function as well, since the right text on
        // screen doesn't prove that the item number behind it is right.
        EXPECT_TRUE(ReadDemoField(m_hwnd, IDC_MONTH, &field));
        EXPECT_EQ(field.nValue, c.item);
    }
}

TEST_F(DemoDialog, MonthNameIsLoggedAsTypedThenAsTheListHoldsIt)
{
    TypeOver(IDC_MONTH, "may");
    // Drops what focusing and typing logged, leaving the notifications of the Tab alone. The
    // SPN_CHANGE then stands for "may" being rewritten as "May", and it comes after the month
    // loses the focus but before the counter gets it.
    ClearLog();
    Tab();
    EXPECT_EQ(Text(IDC_MONTH), "May");
    EXPECT_EQ(Log(), (Lines{"SPN_KILLFOCUS\t105 Month", "SPN_CHANGE\t105 Month", "SPN_SETFOCUS\t106 Counter"}));
}

TEST_F(DemoDialog, MonthArrowsWrapAroundTheYear)
{
    // Down from January, item 0, gives December. Two steps up then pass January and reach
    // February, so stepping goes on normally after a wrap in either direction.
    Focus(IDC_MONTH);
    ClickArrow(IDC_MONTH, false);
    EXPECT_EQ(Text(IDC_MONTH), "December");
    ClickArrow(IDC_MONTH, true);
    ClickArrow(IDC_MONTH, true);
    EXPECT_EQ(Text(IDC_MONTH), "February");
}

// ---------------------------------------------------------------------------------------------
// The block size: notification-only, stepped by the dialog's own rule.

TEST_F(DemoDialog, BlockSizeIsDoubledAndHalvedByTheDialog)
{
    // One way of asking for a step, and the block size expected after it.
    struct StepAction {
        enum { kArrowUp, kArrowDown, kKeyUp, kKeyDown, kPageUp } action;
        const char* shown;
    };
    // The sizes build on one another from the starting 16: 32, 64, back to 32, 64, 128, 64. The
    // order of the rows therefore matters. Page Up doubles once, just like a single step.
    const StepAction actions[] = {
        {StepAction::kArrowUp, "32"}, {StepAction::kArrowUp, "64"}, {StepAction::kKeyDown, "32"},
        {StepAction::kKeyUp, "64"},   {StepAction::kPageUp, "128"}, {StepAction::kArrowDown, "64"},
    };
    Focus(IDC_BLOCK);
    for (const StepAction& a : actions) {
        SCOPED_TRACE(a.shown);
        switch (a.action) {
        case StepAction::kArrowUp: ClickArrow(IDC_BLOCK, true); break;
        case StepAction::kArrowDown: ClickArrow(IDC_BLOCK, false); break;
        case StepAction::kKeyUp: RealKeyPress(VK_UP); break;
        case StepAction::kKeyDown: RealKeyPress(VK_DOWN); break;
        case StepAction::kPageUp: RealKeyPress(VK_PRIOR); break;
        }
        EXPECT_EQ(Text(IDC_BLOCK), a.shown);
    }
}

TEST_F(DemoDialog, BlockSizeStepIsTheDialogsNotTheControls)
{
    // The order in the log tells who changed the value. A time field that steps itself logs
    // SPN_CHANGE before SPN_UP; here SPN_UP comes first, because the text changes only when the
    // dialog handles it.
    Focus(IDC_BLOCK);
    ClearLog();
    ClickArrow(IDC_BLOCK, true);
    // The control only asks; the change follows from the dialog's answer to SPN_UP.
    EXPECT_EQ(Log(), (Lines{"SPN_UP\t107 Block size", "SPN_CHANGE\t107 Block size", "SPN_RELEASE\t107 Block size"}));
}

TEST_F(DemoDialog, BlockSizeStaysWithinItsBoundsAndDoublesATypedNumber)
{
    const HWND hwndBlock = Field(IDC_BLOCK);
    Focus(IDC_BLOCK);
    // Halving 1 would give 0, so the field stays at the lower bound. At the top, 1048576 stays as
    // it is, and 1000000 doubles to 2000000, which is cut to 1048576.
    ASSERT_TRUE(SpinButton_SetValue(hwndBlock, 1));
    RealKeyPress(VK_DOWN);
    EXPECT_EQ(Text(IDC_BLOCK), "1");
    ASSERT_TRUE(SpinButton_SetValue(hwndBlock, 1048576));
    RealKeyPress(VK_UP);
    EXPECT_EQ(Text(IDC_BLOCK), "1048576");
    ASSERT_TRUE(SpinButton_SetValue(hwndBlock, 1000000));
    RealKeyPress(VK_UP);
    EXPECT_EQ(Text(IDC_BLOCK), "1048576");

    // The typed 100 is doubled while the field still has the focus, so the dialog works from the
    // text on screen and not from the last number taken in.
    TypeOver(IDC_BLOCK, "100");
    RealKeyPress(VK_UP);
    EXPECT_EQ(Text(IDC_BLOCK), "200");
}

// Tests the stepping rule on its own, without a window, for values that the field itself would
// hardly reach.
TEST(DemoRule, DoubleOrHalveStaysWithinTheBounds)
{
    struct RuleCase {
        int value;
        BOOL fUp;
        int expected;
    };
    // Halving drops the remainder, so 3 gives 1. Doubling 0 would stay at 0 and is raised to the
    // lower bound. 524288 doubles to exactly 1048576, while 524289 would give 1048578 and is cut.
    // 2000000 starts out of bounds, but its half lies within them and is kept. 2147483647 can't be
    // doubled in an int, so the bound has to be applied without overflowing, and -8 ends at 1.
    const RuleCase cases[] = {
        {16, TRUE, 32},      {16, FALSE, 8},          {1, FALSE, 1},           {3, FALSE, 1},
        {0, TRUE, 1},        {524288, TRUE, 1048576}, {524289, TRUE, 1048576}, {1048576, TRUE, 1048576},
        {2000000, FALSE, 1000000}, {2147483647, TRUE, 1048576}, {-8, FALSE, 1},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << (c.fUp ? " up" : " down"));
        EXPECT_EQ(DoubleOrHalve(c.value, c.fUp, 1, 1048576), c.expected);
    }
}

// ---------------------------------------------------------------------------------------------
// The other fields and the Read values button.

TEST_F(DemoDialog, EveryFieldShowsItsStyle)
{
    const HWND hwndDisabled = Field(IDC_DISABLED);
    // Disabling has to reach the inner edit as well as the field, or the text could still be typed
    // over. The click that follows checks that the arrows don't step either.
    EXPECT_FALSE(IsWindowEnabled(hwndDisabled));
    EXPECT_FALSE(IsWindowEnabled(EditOf(hwndDisabled)));
    EXPECT_EQ(Text(IDC_DISABLED), "42");
    ClickArrow(IDC_DISABLED, true);
    EXPECT_EQ(Text(IDC_DISABLED), "42");
    // The alignment is looked for on the inner edit, which draws the text; acceleration is a style
    // of the field window itself.
    EXPECT_TRUE(GetWindowLongA(EditOf(Field(IDC_PERCENT)), GWL_STYLE) & ES_RIGHT);
    EXPECT_TRUE(GetWindowLongA(EditOf(Field(IDC_OFFSET)), GWL_STYLE) & ES_CENTER);
    EXPECT_TRUE(GetWindowLongA(Field(IDC_COUNTER), GWL_STYLE) & SPS_ACCELERATE);
}

TEST_F(DemoDialog, ReadValuesShowsEveryField)
{
    // BM_CLICK is sent, not posted, so the button has been handled when the call returns. The
    // expected text relies on the dialog's starting values, as nothing has been typed or stepped.
    SendMessageA(GetDlgItem(m_hwnd, IDC_READ), BM_CLICK, 0, 0);
    Pump(20);
    EXPECT_EQ(TextOf(GetDlgItem(m_hwnd, IDC_VALUES)),
              "Time 10:05:30 AM    Month January (item 0)\n"
              "Counter 0    Block size 16\n"
              "Percent 50%    Offset 0    Disabled 42");
}

TEST_F(DemoDialog, ReadValuesTakesTypedTextInAndMarksWhatItCannot)
{
    // The month is typed last on purpose. Typing over the next field leaves the one before it, so
    // 1234 and -3 are taken in on the way, but "Marz" is still pending when the values are read.
    // Had the month been left, it would show January again and there would be nothing to mark.
    TypeOver(IDC_COUNTER, "1234");
    TypeOver(IDC_OFFSET, "-3");
    TypeOver(IDC_MONTH, "Marz");
    // As Enter does it, through the default button: the focus stays in the month.
    SendMessageA(m_hwnd, WM_COMMAND, MAKEWPARAM(IDC_READ, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_hwnd, IDC_READ)));
    Pump(20);
    EXPECT_TRUE(HasFocus(IDC_MONTH));
    EXPECT_EQ(TextOf(GetDlgItem(m_hwnd, IDC_VALUES)),
              "Time 10:05:30 AM    Month 'Marz'?\n"
              "Counter 1234    Block size 16\n"
              "Percent 50%    Offset -3    Disabled 42");
}

// The arrows step back to back until the button-up is in the queue, so the button is let go
// from another thread while this one is inside the repeat.
DWORD WINAPI ReleaseMouseLater(LPVOID pvDelay)
{
    // The pointer leads to a variable of the test that starts this thread, so that variable has to
    // outlive the read. It is read once, before the sleep.
    Sleep(*static_cast<const DWORD*>(pvDelay));
    INPUT in = {};
    in.type = INPUT_MOUSE;
    // No position is given: the button goes up wherever the cursor is, which the test has already
    // placed over the arrow.
    in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof(INPUT));
    return 0;
}

TEST_F(DemoDialog, HeldCounterArrowRepeatsAndAccelerates)
{
    const HWND hwndCounter = Field(IDC_COUNTER);
    Focus(IDC_COUNTER);
    ClearLog();
    RECT rc;
    GetClientRect(hwndCounter, &rc);
    // The same point as ClickArrow uses for Up, turned into screen coordinates because
    // SetCursorPos expects those.
    POINT pt = {rc.right - GetSystemMetrics(SM_CXVSCROLL) / 2, rc.bottom / 4};
    ClientToScreen(hwndCounter, &pt);
    SetCursorPos(pt.x, pt.y);
    Pump(10);

    const DWORD msHold = 600;
    // Started before the button goes down. Once the press is being handled, this thread is busy
    // stepping and could not let the button go itself.
    const HANDLE hThread = CreateThread(NULL, 0, ReleaseMouseLater, const_cast<DWORD*>(&msHold), 0, NULL);
    ASSERT_NE(hThread, nullptr);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &in, sizeof(INPUT));
    // Pumping delivers the press and so starts the repeat. The wait has a timeout of 0, so it only
    // asks whether the thread has ended; 5000 ms limits the whole.
    PumpUntil([hThread] { return WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0; }, 5000);
    CloseHandle(hThread);
    Pump(100);

    // The press steps by 1, every repeat by 2: the value is odd and beyond the first step.
    DEMOFIELD field;
    ASSERT_TRUE(ReadDemoField(m_hwnd, IDC_COUNTER, &field));
    // The counter starts at 0, so a press with n repeats gives 1 + 2n: 3 after one repeat, 5 after
    // two. How many repeats fit into the hold depends on the machine, so only the least value and
    // the oddness are checked.
    EXPECT_GE(field.nValue, 3);
    EXPECT_EQ(field.nValue % 2, 1);
    const Lines log = Log();
    // However many steps there were, they fold into one pair line, followed by the release. The
    // count varies, so rfind from position 0 compares only the start of the line.
    ASSERT_EQ(log.size(), 2u) << ::testing::PrintToString(log);
    EXPECT_EQ(log[0].rfind("SPN_CHANGE, SPN_UP x", 0), 0u) << log[0];
    EXPECT_EQ(log[1], "SPN_RELEASE\t106 Counter");
}

// ---------------------------------------------------------------------------------------------
// The log folds runs into lines with a count.

struct LogCase {
    // Notifications in the order they arrive, and the lines the log must hold after the last of
    // them.
    const char* name;
    std::vector<DEMOLOGENTRY> entries;
    Lines lines;
};

TEST(DemoLog, FoldsRunsOfOneNotificationAndOfAlternatingPairs)
{
    // A single notification folds from its second occurrence, but a pair only once it has come
    // twice in a row. Change, up, change, up, change thus gives a pair line with x2 and a separate
    // change line for the odd one. A pair line names its control once, after the tab; if the two
    // halves come from different controls, the first is named beside its code. An entry that
    // breaks the pattern starts a new line.
    const LogCase cases[] = {
        {"single", {{SPN_UP, IDC_COUNTER}}, {"SPN_UP\t106 Counter"}},
        {"run of one", {{SPN_CHANGE, IDC_MONTH}, {SPN_CHANGE, IDC_MONTH}, {SPN_CHANGE, IDC_MONTH}},
         {"SPN_CHANGE x3\t105 Month"}},
        {"same code, other control", {{SPN_CHANGE, IDC_MONTH}, {SPN_CHANGE, IDC_HOURS}},
         {"SPN_CHANGE\t105 Month", "SPN_CHANGE\t101 Hours"}},
        {"one pair is no run",
         {{SPN_CHANGE, IDC_COUNTER}, {SPN_UP, IDC_COUNTER}, {SPN_RELEASE, IDC_COUNTER}},
         {"SPN_CHANGE\t106 Counter", "SPN_UP\t106 Counter", "SPN_RELEASE\t106 Counter"}},
        {"held arrow",
         {{SPN_CHANGE, IDC_COUNTER}, {SPN_UP, IDC_COUNTER}, {SPN_CHANGE, IDC_COUNTER}, {SPN_UP, IDC_COUNTER},
          {SPN_CHANGE, IDC_COUNTER}, {SPN_UP, IDC_COUNTER}, {SPN_RELEASE, IDC_COUNTER}},
         {"SPN_CHANGE, SPN_UP x3\t106 Counter", "SPN_RELEASE\t106 Counter"}},
        {"half a pair more",
         {{SPN_CHANGE, IDC_COUNTER}, {SPN_UP, IDC_COUNTER}, {SPN_CHANGE, IDC_COUNTER}, {SPN_UP, IDC_COUNTER},
          {SPN_CHANGE, IDC_COUNTER}},
         {"SPN_CHANGE, SPN_UP x2\t106 Counter", "SPN_CHANGE\t106 Counter"}},
        {"pair of two controls",
         {{SPN_CHANGE, IDC_MINUTES}, {SPN_RELEASE, IDC_AMPM}, {SPN_CHANGE, IDC_MINUTES}, {SPN_RELEASE, IDC_AMPM}},
         {"SPN_CHANGE 102 Minutes, SPN_RELEASE x2\t104 AM/PM"}},
        {"a run ends a pair",
         {{SPN_CHANGE, IDC_BLOCK}, {SPN_UP, IDC_BLOCK}, {SPN_CHANGE, IDC_BLOCK}, {SPN_UP, IDC_BLOCK},
          {SPN_UP, IDC_BLOCK}},
         {"SPN_CHANGE, SPN_UP x2\t107 Block size", "SPN_UP\t107 Block size"}},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        DEMOLOG log;
        // Entries go in one at a time, as notifications arrive, so folding has to work on lines
        // that were already written.
        for (const DEMOLOGENTRY& entry : c.entries) {
            AddLogEntry(&log, entry.code, entry.id);
        }
        Lines lines;
        for (const DEMOLOGLINE& line : log.lines) {
            lines.push_back(FormatLogLine(line));
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// AddLogEntry returns the index of the first line that is new or different; the lines before it
// are unchanged, so a display has to refresh only from there on. The result can point back before
// the last line, because completing a pair merges several lines into one.
TEST(DemoLog, ReportsTheFirstLineThatChanged)
{
    DEMOLOG log;
    EXPECT_EQ(AddLogEntry(&log, SPN_SETFOCUS, IDC_COUNTER), 0u);
    EXPECT_EQ(AddLogEntry(&log, SPN_CHANGE, IDC_COUNTER), 1u);
    EXPECT_EQ(AddLogEntry(&log, SPN_UP, IDC_COUNTER), 2u);
    EXPECT_EQ(AddLogEntry(&log, SPN_CHANGE, IDC_COUNTER), 3u);
    EXPECT_EQ(AddLogEntry(&log, SPN_UP, IDC_COUNTER), 1u); // lines 1 to 4 became one pair line
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(AddLogEntry(&log, SPN_CHANGE, IDC_COUNTER), 2u);
    EXPECT_EQ(AddLogEntry(&log, SPN_UP, IDC_COUNTER), 1u);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].cRepeat, 3u);
}

// ---------------------------------------------------------------------------------------------
// The screenshot: a PNG of stored deflate blocks, checked by reading it back independently.

uint32_t BigEndian32(const std::vector<unsigned char>& b, size_t at)
{
    // The bytes are widened before shifting, since a byte of 0x80 or more shifted by 24 would not
    // fit a signed int. The caller has to make sure that four bytes are there.
    return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
           (static_cast<uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

// Bit by bit, not by the encoder's table.
uint32_t SlowCrc32(const unsigned char* pb, size_t cb)
{
    uint32_t crc = 0xFFFFFFFFU;
    for (size_t i = 0; i < cb; ++i) {
        crc ^= pb[i];
        for (int k = 0; k < 8; ++k) {
            // The subtraction makes a mask from the lowest bit: all ones if it is set, 0 if not.
            // The polynomial is thus mixed in only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

// Filled in as decoding goes along, so after a failure it holds whatever had been read up to then.
struct DecodedPng {
    uint32_t cx = 0, cy = 0;
    unsigned char bitDepth = 0, colourType = 0, interlace = 0;
    std::vector<std::string> chunkTypes;
    size_t cStoredBlocks = 0;
    std::vector<unsigned char> rgb; // rows without their filter bytes
};

// Reads a PNG whose image data is a zlib stream of stored blocks; fails on any bad checksum.
::testing::AssertionResult DecodeStoredPng(const std::vector<unsigned char>& png, DecodedPng* pOut)
{
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) {
        return ::testing::AssertionFailure() << "no PNG signature";
    }
    std::vector<unsigned char> z;
    size_t at = 8;
    // A chunk takes 12 bytes besides its data: 4 each for length, type and CRC. The length is
    // checked against the file's size before the CRC behind the data is read.
    while (at + 12 <= png.size()) {
        const uint32_t cb = BigEndian32(png, at);
        if (at + 12 + cb > png.size()) {
            return ::testing::AssertionFailure() << "chunk runs past the end";
        }
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4), png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The CRC covers the type and the data but not the length, hence it starts at offset 4 and
        // runs over cb + 4 bytes. An empty chunk such as IEND still has its four type bytes
        // checked.
        if (BigEndian32(png, at + 8 + cb) != SlowCrc32(&png[at + 4], cb + 4)) {
            return ::testing::AssertionFailure() << "bad CRC in " << type;
        }
        pOut->chunkTypes.push_back(type);
        const size_t data = at + 8;
        if (type == "IHDR") {
            pOut->cx = BigEndian32(png, data);
            pOut->cy = BigEndian32(png, data + 4);
            pOut->bitDepth = png[data + 8];
            pOut->colourType = png[data + 9];
            pOut->interlace = png[data + 12];
        } else if (type == "IDAT") {
            // The parts are joined before decoding, as the format allows one zlib stream to be
            // split over several IDAT chunks.
            z.insert(z.end(), png.begin() + static_cast<std::ptrdiff_t>(data), png.begin() + static_cast<std::ptrdiff_t>(data + cb));
        }
        at += 12 + cb;
    }
    if (at != png.size()) {
        return ::testing::AssertionFailure() << "bytes after the last chunk";
    }
    // Six bytes are the least possible: two of header and four of checksum. The low four bits must
    // be 8, for deflate, and the two header bytes read as one number must divide by 31; 0x78 0x01
    // is 30721, which is 31 times 991.
    if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0) {
        return ::testing::AssertionFailure() << "no zlib header";
    }
    std::vector<unsigned char> raw;
    size_t pos = 2;
    bool fFinal = false;
    while (!fFinal) {
        // Stored blocks hold whole bytes, so each block header starts at a byte of its own. Bit 0
        // marks the last block, and bits 1 and 2 are 0 for a stored one. The five bytes are this
        // one, the length and its complement.
        if (pos + 5 > z.size() || (z[pos] & 0x06) != 0) {
            return ::testing::AssertionFailure() << "not a stored block at " << pos;
        }
        fFinal = (z[pos] & 1) != 0;
        const size_t len = z[pos + 1] | (z[pos + 2] << 8);
        const size_t nlen = z[pos + 3] | (z[pos + 4] << 8);
        // The lengths are little-endian, unlike the numbers in the PNG chunks. The second is the
        // bitwise complement of the first: 65509 is 0xFFE5 and goes with 0x001A, and XOR gives
        // 0xFFFF.
        if ((len ^ nlen) != 0xFFFF || pos + 5 + len > z.size()) {
            return ::testing::AssertionFailure() << "bad stored block length at " << pos;
        }
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(pos + 5), z.begin() + static_cast<std::ptrdiff_t>(pos + 5 + len));
        pos += 5 + len;
        ++pOut->cStoredBlocks;
    }
    // Adler-32 runs over the unpacked bytes, filter bytes included. The first sum starts at 1, so
    // the checksum of no data is 1 and not 0.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    if (pos + 4 != z.size() || BigEndian32(z, pos) != ((b << 16) | a)) {
        return ::testing::AssertionFailure() << "bad Adler-32";
    }
    const size_t cbRow = static_cast<size_t>(pOut->cx) * 3;
    // Each row is three bytes a pixel with one filter byte in front: a 3 by 2 image needs (9 + 1)
    // * 2 = 20 bytes. The three bytes are assumed here; the caller checks bit depth and colour
    // type.
    if (raw.size() != (cbRow + 1) * pOut->cy) {
        return ::testing::AssertionFailure() << "image data of " << raw.size() << " bytes";
    }
    for (size_t y = 0; y < pOut->cy; ++y) {
        if (raw[y * (cbRow + 1)] != 0) {
            return ::testing::AssertionFailure() << "row " << y << " is filtered";
        }
        const auto row = raw.begin() + static_cast<std::ptrdiff_t>(y * (cbRow + 1) + 1);
        pOut->rgb.insert(pOut->rgb.end(), row, row + static_cast<std::ptrdiff_t>(cbRow));
    }
    return ::testing::AssertionSuccess();
}

TEST(DemoPng, EncodesImagesOfEverySizeIntoStoredBlocks)
{
    struct SizeCase {
        unsigned cx, cy;
        size_t cBlocks;
    };
    // 65535 bytes is the most one stored block holds: 109 rows of 200 pixels are 65509
    // bytes with their filter bytes, 110 rows are 66110.
    const SizeCase cases[] = {{1, 1, 1}, {3, 2, 1}, {200, 109, 1}, {200, 110, 2}, {640, 400, 12}};
    // The sizes lie on both sides of the block limit. The largest, 640 by 400, has rows of 1921
    // bytes, 768400 in all, which is more than 11 full blocks and so takes 12.
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cx << " x " << c.cy);
        std::vector<unsigned char> rgb(static_cast<size_t>(c.cx) * c.cy * 3);
        for (size_t i = 0; i < rgb.size(); ++i) {
            // Neighbouring bytes differ by 7 or 8 before the cut to a byte, so swapped colour
            // channels would show.
            rgb[i] = static_cast<unsigned char>(i * 7 + i / 3);
        }
        DecodedPng decoded;
        ASSERT_TRUE(DecodeStoredPng(EncodePng(rgb.data(), c.cx, c.cy), &decoded));
        EXPECT_EQ(decoded.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        EXPECT_EQ(decoded.cx, c.cx);
        EXPECT_EQ(decoded.cy, c.cy);
        EXPECT_EQ(decoded.bitDepth, 8);
        EXPECT_EQ(decoded.colourType, 2);
        EXPECT_EQ(decoded.interlace, 0);
        EXPECT_EQ(decoded.cStoredBlocks, c.cBlocks);
        // Compared as a plain truth value, so a mismatch doesn't print the image bytes.
        EXPECT_TRUE(decoded.rgb == rgb);
    }
}

TEST(DemoPng, ChecksumsMatchTheirKnownValues)
{
    // The length of 9 leaves out the terminator. With no bytes at all, the CRC inverts its
    // starting value to 0 and Adler-32 keeps its starting 1.
    const unsigned char text[] = "123456789";
    EXPECT_EQ(PngCrc32(text, 9), 0xCBF43926U);
    EXPECT_EQ(ZlibAdler32(text, 9), 0x091E01DEU);
    EXPECT_EQ(PngCrc32(text, 0), 0U);
    EXPECT_EQ(ZlibAdler32(text, 0), 1U);
}

TEST_F(DemoDialog, ScreenshotHoldsTheDialogAsPainted)
{
    // Paints the dialog and its children at once, so the picture doesn't depend on paint messages
    // still waiting.
    RedrawWindow(m_hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(50);
    const char path[] = "test_demo_screenshot.png";
    ASSERT_TRUE(WriteWindowPng(m_hwnd, path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Closed first, because an open file would keep DeleteFileA from removing it. Deleting comes
    // before the checks, so a failed one leaves no file behind.
    file.close();
    DeleteFileA(path);

    DecodedPng decoded;
    ASSERT_TRUE(DecodeStoredPng(png, &decoded));
    RECT rcClient;
    GetClientRect(m_hwnd, &rcClient);
    // The picture covers the client area only. Its rectangle starts at 0, 0, so right and bottom
    // are the width and height.
    ASSERT_EQ(decoded.cx, static_cast<uint32_t>(rcClient.right));
    ASSERT_EQ(decoded.cy, static_cast<uint32_t>(rcClient.bottom));

    // The counter's frame is black, its arrows' face is the button colour.
    const HWND hwndCounter = Field(IDC_COUNTER);
    RECT rc;
    GetClientRect(hwndCounter, &rc);
    // Takes a point in the counter's coordinates and maps it to the dialog's, which are those of
    // the picture. The pixel is then at (y * width + x) * 3. The result is a COLORREF, so it
    // compares directly with RGB and GetSysColor.
    auto pixel = [&](int x, int y) {
        POINT pt = {x, y};
        MapWindowPoints(hwndCounter, m_hwnd, &pt, 1);
        const size_t at = (static_cast<size_t>(pt.y) * decoded.cx + static_cast<size_t>(pt.x)) * 3;
        return RGB(decoded.rgb[at], decoded.rgb[at + 1], decoded.rgb[at + 2]);
    };
    EXPECT_EQ(pixel(0, rc.bottom / 2), RGB(0, 0, 0));
    EXPECT_EQ(pixel(rc.right - 3, rc.bottom / 4), GetSysColor(COLOR_BTNFACE));
}

} // namespace
