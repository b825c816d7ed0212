// test_value_getvalue.cpp - SPM_GETVALUE on a real control: every row of its decisions with
// the result, the value, the fall-back, the overtyping mark, the edit and the parent's reports,
// each read back as nothing, an integer and a text; hosts that call back from SPN_CHANGE; and
// controls destroyed from inside it.
#include "spintest.h"
#include "valuehost.h"

#include <string.h>

#include <climits>

namespace {

const int kUntouchedInt = -777;
const char kUntouchedText[] = "untouched";

struct TakeInRow {
    const char* name;
    bool list;     // the month list at index 4 ("May"); else 1..12 at 5
    DWORD style;   // SPS_ZEROPAD or 0
    WORD width;    // zero-fill width given with SPM_SETLIMIT; 0 leaves the default
    int prev;      // the fall-back before the call
    bool overtype; // the overtyping mark before the call
    const char* typed;
    WORD mode;     // high word of lParam
    // Afterwards:
    BOOL result;
    int value;
    int prevAfter;
    bool overtypeAfter;
    const char* edit;
    bool reported;  // the parent heard one SPN_CHANGE, the edit showing `edit`
    bool handsBack; // false: neither the integer nor the buffer is written
    int number;     // what the integer receives (read only under mode 0)
};

const TakeInRow kRows[] = {
    // Range mode, text that is not taken in.
    {"letters, mode 0", false, 0, 0, 3, false, "abc", 0, FALSE, 5, 3, false, "abc", false, true, 5},
    {"letters, mode 1", false, 0, 0, 3, false, "abc", 1, FALSE, 5, 3, false, "5", true, true, 5},
    {"letters, mode 2", false, 0, 0, 3, false, "abc", 2, FALSE, 5, 3, false, "abc", false, true, 5},
    {"letters, mode 9", false, 0, 0, 3, true, "abc", 9, FALSE, 5, 3, true, "abc", false, true, 5},
    {"empty, mode 0", false, 0, 0, 3, false, "", 0, FALSE, 5, 3, false, "", false, true, 5},
    {"empty, mode 1", false, 0, 0, 3, false, "", 1, FALSE, 5, 3, false, "", false, true, 5},
    {"empty, mode 2", false, 0, 0, 3, false, "", 2, FALSE, 5, 3, false, "", false, true, 5},
    {"above the range, mode 0", false, 0, 0, 3, false, "15", 0, FALSE, 5, 3, false, "15", false, true, 15},
    {"above the range, mode 1", false, 0, 0, 3, false, "15", 1, FALSE, 3, 3, false, "3", true, true, 15},
    {"below the range, mode 1", false, 0, 0, 8, false, "-4", 1, FALSE, 8, 8, false, "8", true, true, -4},
    {"above the range, mode 2", false, 0, 0, 3, false, "15", 2, FALSE, 5, 3, false, "15", false, true, 15},
    {"fall-back 0 in 1..12 held at 1", false, 0, 0, 0, false, "15", 1, FALSE, 1, 0, false, "1", true, true, 15},
    {"fall-back 40 in 1..12 held at 12", false, 0, 0, 40, false, "0", 1, FALSE, 12, 40, false, "12", true, true, 0},
    {"fall-back equal to the value", false, 0, 0, 5, false, "99", 1, FALSE, 5, 5, false, "5", true, true, 99},
    // Range mode, a number inside the range taken in silently.
    {"inside, mode 2", false, 0, 0, 3, false, "007", 2, TRUE, 7, 3, false, "007", false, true, 7},
    {"inside, mode 2, overtyping", false, 0, 0, 3, true, "7", 2, TRUE, 7, 3, true, "7", false, true, 7},
    // Range mode, a number inside the range under modes 0 and 1.
    {"own form", false, 0, 0, 3, false, "7", 0, TRUE, 7, 7, false, "7", false, true, 7},
    {"own form, mode 1", false, 0, 0, 3, false, "7", 1, TRUE, 7, 7, false, "7", false, true, 7},
    {"own form, overtyping", false, 0, 0, 3, true, "7", 0, TRUE, 7, 5, false, "7", false, true, 7},
    {"own zero-filled form, overtyping", false, SPS_ZEROPAD, 3, 3, true, "007", 1, TRUE, 7, 5, false, "007", false,
     true, 7},
    {"other form", false, 0, 0, 3, false, "007", 0, TRUE, 7, 7, false, "7", true, true, 7},
    {"other form, mode 1", false, 0, 0, 3, false, "0007", 1, TRUE, 7, 7, false, "7", true, true, 7},
    {"other form, zero fill", false, SPS_ZEROPAD, 3, 3, false, "7", 0, TRUE, 7, 7, false, "007", true, true, 7},
    {"other form, overtyping, zero fill", false, SPS_ZEROPAD, 3, 3, true, "7", 0, TRUE, 7, 5, true, "007", true, true,
     7},
    {"other form, overtyping", false, 0, 0, 3, true, "007", 0, TRUE, 5, 5, false, "007", false, false, 0},
    {"other form, overtyping, mode 1", false, 0, 0, 3, true, "08", 1, TRUE, 5, 5, false, "08", false, false, 0},
    // List mode: the fall-back and the overtyping mark are never touched.
    {"list string in other case", true, 0, 0, 3, false, "mar", 0, TRUE, 2, 3, false, "Mar", true, true, 2},
    {"list string as held", true, 0, 0, 3, false, "Mar", 0, TRUE, 2, 3, false, "Mar", false, true, 2},
    {"list string, mode 1", true, 0, 0, 3, true, "MAR", 1, TRUE, 2, 3, true, "Mar", true, true, 2},
    {"list string, mode 2", true, 0, 0, 3, false, "mar", 2, TRUE, 2, 3, false, "mar", false, true, 2},
    {"no list string, mode 0", true, 0, 0, 3, false, "ma", 0, FALSE, 4, 3, false, "ma", false, true, 4},
    {"no list string, mode 1", true, 0, 0, 3, false, "ma", 1, FALSE, 4, 3, false, "May", true, true, 4},
    {"no list string, mode 2", true, 0, 0, 3, false, "ma", 2, FALSE, 4, 3, false, "ma", false, true, 4},
    {"empty, list, mode 1", true, 0, 0, 3, false, "", 1, FALSE, 4, 3, false, "May", true, true, 4},
};

// How the caller asks for the result.
enum HandBack { kNothing, kInteger, kText };

class GetValue : public ::testing::Test {
protected:
    Host host;

    // The fall-back comes from a number taken in before the control's own range or list; the
    // overtyping mark from a character typed over the typed text, and refused.
    HWND Prepare(const TakeInRow& row)
    {
        HWND ctl = host.Create(row.style, kValueId);
        GiveFallback(ctl, row.prev);
        if (row.list) {
            EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(Months().data()), 12), TRUE);
            EXPECT_EQ(Send(ctl, SPM_SETVALUE, 4), TRUE);
        } else {
            EXPECT_EQ(Send(ctl, SPM_SETRANGE, 12, 1), TRUE);
            EXPECT_EQ(Send(ctl, SPM_SETVALUE, 5), TRUE);
        }
        if (row.width != 0) {
            Send(ctl, SPM_SETLIMIT, row.width);
        }
        SetEditText(ctl, row.typed);
        if (row.overtype) {
            MarkOvertyping(ctl);
        }
        host.rec.Clear();
        return ctl;
    }

    void Check(const TakeInRow& row, HandBack how)
    {
        HWND ctl = Prepare(row);
        int n = kUntouchedInt;
        char sz[64];
        strcpy(sz, kUntouchedText);
        LRESULT result = 0;
        switch (how) {
        case kNothing:
            result = Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, row.mode));
            break;
        case kInteger:
            result = Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0);
            break;
        case kText:
            result = Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(sizeof(sz), row.mode));
            break;
        }
        EXPECT_EQ(result, row.result);
        if (row.reported) {
            EXPECT_SEQUENCE(host.rec.Take(), Changes({row.edit}));
        } else {
            EXPECT_SEQUENCE(host.rec.Take(), {});
        }
        if (how == kInteger) {
            EXPECT_EQ(n, row.handsBack ? row.number : kUntouchedInt);
        }
        if (how == kText) {
            EXPECT_STREQ(sz, row.handsBack ? row.edit : kUntouchedText);
        }
        EXPECT_EQ(StateOf(ctl), (ValueState{row.value, row.prevAfter, row.overtypeAfter, row.edit}));
        DestroyWindow(ctl);
    }
};

TEST_F(GetValue, EveryDecisionReadBackAsNothing)
{
    for (const TakeInRow& row : kRows) {
        SCOPED_TRACE(row.name);
        Check(row, kNothing);
    }
}

TEST_F(GetValue, EveryDecisionUnderMode0ReadBackAsAnInteger)
{
    for (const TakeInRow& row : kRows) {
        if (row.mode == 0) {
            SCOPED_TRACE(row.name);
            Check(row, kInteger);
        }
    }
}

TEST_F(GetValue, EveryDecisionReadBackAsText)
{
    for (const TakeInRow& row : kRows) {
        SCOPED_TRACE(row.name);
        Check(row, kText);
    }
}

TEST_F(GetValue, ALoneMinusSignIsTakenInAsZero)
{
    HWND ctl = MakeRangeControl(host, 0, -10, 10, 4);
    SetEditText(ctl, "-");
    int n = kUntouchedInt;
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), TRUE);
    EXPECT_EQ(n, 0);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"0"}));
    EXPECT_EQ(StateOf(ctl), (ValueState{0, 0, false, "0"}));
    DestroyWindow(ctl);
}

TEST_F(GetValue, TheValuesOwnTextReadsBackAsTheValue)
{
    // The lowest value too, though no positive number has its magnitude: reading it back, or
    // setting a range over it, must not move it.
    const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX};
    for (DWORD style : {0L, SPS_ZEROPAD}) {
        for (int v : values) {
            SCOPED_TRACE(::testing::Message() << v << " style " << style);
            HWND ctl = MakeRangeControl(host, style, INT_MIN, INT_MAX, v);
            const std::string shown = TextOf(EditOf(ctl));
            for (int mode : {0, 1, 2}) {
                EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, static_cast<WORD>(mode))), TRUE);
            }
            int n = 0;
            EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), TRUE);
            EXPECT_EQ(n, v);
            EXPECT_EQ(Send(ctl, SPM_SETRANGEUPDATE, INT_MAX, INT_MIN), TRUE);
            EXPECT_SEQUENCE(host.rec.Take(), {});
            EXPECT_EQ(StateOf(ctl), (ValueState{v, v, false, shown}));
            DestroyWindow(ctl);
        }
    }
}

TEST_F(GetValue, ANewControlFallsBackToTheLowerBound)
{
    // No number was ever taken in: the fall-back is 0, which lies outside 1..12.
    HWND ctl = host.Create(0, kValueId);
    Send(ctl, SPM_SETRANGE, 12, 1);
    SetEditText(ctl, "15");
    host.rec.Clear();
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, 1)), FALSE);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"1"}));
    EXPECT_EQ(StateOf(ctl), (ValueState{1, 0, false, "1"}));
    DestroyWindow(ctl);
}

TEST_F(GetValue, BeforeAnyRangeNothingIsReadOrWritten)
{
    HWND ctl = host.Create(0, kValueId);
    SetEditText(ctl, "7");
    const Snapshot before(ctl);
    const LPARAM params[] = {0, MAKELPARAM(0, 1), MAKELPARAM(64, 0), MAKELPARAM(64, 1), MAKELPARAM(64, 2)};
    for (LPARAM lParam : params) {
        SCOPED_TRACE(::testing::Message() << "lParam 0x" << std::hex << lParam);
        int n = kUntouchedInt;
        char sz[64];
        strcpy(sz, kUntouchedText);
        void* target = lParam == 0 ? static_cast<void*>(&n) : static_cast<void*>(sz);
        EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(target), lParam), FALSE);
        EXPECT_EQ(n, kUntouchedInt);
        EXPECT_STREQ(sz, kUntouchedText);
        EXPECT_TRUE(before.SameAs(ctl));
    }
    EXPECT_SEQUENCE(host.rec.Take(), {});
    DestroyWindow(ctl);
}

TEST_F(GetValue, TheTextIsCutToTheBufferSize)
{
    struct Case { WORD size; const char* copied; };
    const Case cases[] = {{16, "abcdefghijklmno"}, {21, "abcdefghijklmnopqrst"}, {2, "a"}, {1, ""}};
    HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
    SetEditText(ctl, "abcdefghijklmnopqrst");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char sz[32];
        memset(sz, '#', sizeof(sz));
        EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(c.size, 0)), FALSE);
        EXPECT_STREQ(sz, c.copied);
        for (size_t i = c.size; i < sizeof(sz); ++i) {
            ASSERT_EQ(sz[i], '#') << "written past the size at " << i;
        }
    }
    // A size of 0 with a take-in mode copies nothing, while the edit is still corrected.
    char sz[8];
    memset(sz, '#', sizeof(sz));
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(0, 1)), FALSE);
    EXPECT_EQ(sz[0], '#');
    EXPECT_EQ(TextOf(EditOf(ctl)), "5");
    DestroyWindow(ctl);
}

TEST_F(GetValue, TheLongestTypedTextIsRead)
{
    // The edit's text is read to 255 characters: a 256th typed character is not seen.
    HWND ctl = MakeListControl(host, 0, {"x", std::string(255, 'y').c_str()}, 0);
    SetEditText(ctl, (std::string(255, 'Y') + "Z").c_str());
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, 0), TRUE);
    EXPECT_EQ(ValueOf(ctl), 1);
    DestroyWindow(ctl);
}

// ---------------------------------------------------------------------------------------------
// A host that subclasses the edit: its procedure gives the text that every read takes in.

// A host's subclass of the edit that answers every read with its own text.
const char kHostAnswer[] = "9";
WNDPROC g_pfnEditBelowHost = NULL;

LRESULT CALLBACK HostEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETTEXT) {
        lstrcpynA(reinterpret_cast<LPSTR>(lParam), kHostAnswer, static_cast<int>(wParam));
        return lstrlenA(reinterpret_cast<LPSTR>(lParam));
    }
    return CallWindowProcA(g_pfnEditBelowHost, hwnd, message, wParam, lParam);
}

TEST_F(GetValue, AHostThatSubclassesTheEditAnswersTheRead)
{
    HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
    const HWND edit = EditOf(ctl);
    g_pfnEditBelowHost = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostEditProc)));
    int n = kUntouchedInt;
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), TRUE);
    EXPECT_EQ(n, 9);
    char sz[8];
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(sizeof(sz), 0)), TRUE);
    EXPECT_STREQ(sz, kHostAnswer);
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);

    // Without the host's subclass the edit's own text is read again: the step's 10.
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnEditBelowHost));
    EXPECT_EQ(TextOf(edit), "10");
    EXPECT_EQ(ValueWithoutTakeIn(ctl), 10);
    SetEditText(ctl, "3");
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), TRUE);
    EXPECT_EQ(n, 3);
    DestroyWindow(ctl);
}

// ---------------------------------------------------------------------------------------------
// Hosts that send the control further messages from inside its SPN_CHANGE.

TEST_F(GetValue, AHostAskingAgainFromItsReportFindsTheValueShown)
{
    HWND ctl = MakeRangeControl(host, 0, 0, 10, 3);
    SetEditText(ctl, "007");
    std::vector<int> seen;
    std::vector<LRESULT> results;
    host.rec.onCommand = [&](const Event&, HWND hwndFrom) {
        int n = kUntouchedInt;
        results.push_back(Send(hwndFrom, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0));
        seen.push_back(n);
    };
    int n = kUntouchedInt;
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), TRUE);
    host.rec.onCommand = nullptr;
    EXPECT_EQ(n, 7);
    EXPECT_EQ(seen, std::vector<int>({7}));
    EXPECT_EQ(results, std::vector<LRESULT>({TRUE}));
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"7"}));
    EXPECT_EQ(StateOf(ctl), (ValueState{7, 7, false, "7"}));
    DestroyWindow(ctl);
}

TEST_F(GetValue, AValueSetFromTheReportIsTheOneHandedBack)
{
    // The hand-back reads the control as the report leaves it.
    HWND range = MakeRangeControl(host, 0, 1, 12, 5);
    HWND list = MakeListControl(host, 0, Months(), 0);
    host.rec.onCommand = [&](const Event& note, HWND hwndFrom) {
        if (note.text == "5" || note.text == "Mar") {
            Send(hwndFrom, SPM_SETVALUE, 9);
        }
    };
    SetEditText(range, "abc");
    char sz[16] = "";
    EXPECT_EQ(Send(range, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(sizeof(sz), 1)), FALSE);
    SetEditText(list, "mar");
    int n = kUntouchedInt;
    EXPECT_EQ(Send(list, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), TRUE);
    host.rec.onCommand = nullptr;
    EXPECT_STREQ(sz, "9");
    EXPECT_EQ(n, 9);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"5", "9", "Mar", "Oct"}));
    DestroyWindow(range);
    DestroyWindow(list);
}

// ---------------------------------------------------------------------------------------------
// A host may destroy the control from inside SPN_CHANGE.

TEST_F(GetValue, AControlDestroyedFromItsReportHandsNothingBack)
{
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    const LPARAM params[] = {MAKELPARAM(32, 0), MAKELPARAM(32, 1)};
    for (LPARAM lParam : params) {
        SCOPED_TRACE(HIWORD(lParam));
        HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
        SetEditText(ctl, "007");
        host.rec.onCommand = [](const Event&, HWND hwndFrom) { DestroyWindow(hwndFrom); };
        char sz[32];
        strcpy(sz, kUntouchedText);
        EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), lParam), TRUE);
        host.rec.onCommand = nullptr;
        EXPECT_FALSE(IsWindow(ctl));
        EXPECT_STREQ(sz, kUntouchedText);
        EXPECT_SEQUENCE(host.rec.Take(), Changes({"7"}));
        EXPECT_TRUE(g_api.liveBlocks.empty()) << "the record is freed once";
    }
}

} // namespace
