// test_value_range.cpp - ranges, lists, the value and the wrap-around steps on a real control:
// results, values, the edit's text and the parent's SPN_CHANGE reports; every refusal leaving
// the control as it was; the list's memory when a copy fails, is replaced or is destroyed; and
// hosts that call back or destroy the control from inside a step.
#include "spintest.h"
#include "valuehost.h"
#include "wrapcases.h"

#include <climits>

namespace {

class ValueRange : public ::testing::Test {
protected:
    Host host;
};

std::string Text(int n)
{
    return std::to_string(n);
}

// ---------------------------------------------------------------------------------------------
// Wrap-around steps.

TEST_F(ValueRange, StepsWrapAroundTheRange)
{
    for (const WrapCase& c : kWrapCases) {
        if (c.from < c.lo || c.from > c.hi) {
            continue; // a control meets a value beyond its range at the bound, without a step: see below
        }
        SCOPED_TRACE(::testing::Message() << c.lo << ".." << c.hi << " from " << c.from << (c.up ? " up " : " down ")
                                          << c.step);
        HWND ctl = MakeRangeControl(host, 0, c.lo, c.hi, c.from);
        EXPECT_EQ(Send(ctl, c.up ? SPM_STEPUP : SPM_STEPDOWN, c.step), TRUE);
        EXPECT_EQ(ValueWithoutTakeIn(ctl), c.expect);
        EXPECT_EQ(TextOf(EditOf(ctl)), Text(c.expect));
        if (c.expect == c.from) {
            EXPECT_SEQUENCE(host.rec.Take(), {});
        } else {
            EXPECT_SEQUENCE(host.rec.Take(), Changes({Text(c.expect).c_str()}));
        }
        DestroyWindow(ctl);
    }
}

TEST_F(ValueRange, ListStepsWrapAroundTheList)
{
    HWND ctl = MakeListControl(host, 0, {"red", "green", "blue"}, 2);
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    EXPECT_EQ(Send(ctl, SPM_STEPDOWN, 1), TRUE);
    EXPECT_EQ(Send(ctl, SPM_STEPDOWN, 4), TRUE);
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 3), TRUE);
    EXPECT_EQ(ValueOf(ctl), 1);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"red", "blue", "green"}));
    DestroyWindow(ctl);
}

TEST_F(ValueRange, ATypedNumberBeyondTheRangeIsMetAtItsBoundWithoutAStep)
{
    struct Case { const char* typed; bool up; int expect; };
    const Case cases[] = {{"99", true, 12}, {"99", false, 12}, {"-3", true, 1}, {"0", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << (c.up ? " up" : " down"));
        HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
        SetEditText(ctl, c.typed);
        EXPECT_EQ(Send(ctl, c.up ? SPM_STEPUP : SPM_STEPDOWN, 1), TRUE);
        EXPECT_EQ(ValueOf(ctl), c.expect);
        EXPECT_SEQUENCE(host.rec.Take(), Changes({Text(c.expect).c_str()}));
        DestroyWindow(ctl);
    }
}

TEST_F(ValueRange, TypedTextIsTakenInBeforeEveryStep)
{
    struct Case { const char* typed; UINT step; std::vector<Event> notes; int expect; };
    const Case cases[] = {
        {"007", 1, Changes({"7", "8"}), 8},
        {"9", 2, Changes({"11"}), 11},
        {"abc", 1, Changes({"5", "6"}), 6},
        {"", 1, Changes({"6"}), 6},
        // A step of nothing, or of the whole range, still takes the text in.
        {"007", 0, Changes({"7"}), 7},
        {"007", 12, Changes({"7"}), 7},
        {"abc", 24, Changes({"5"}), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.typed << "\" up " << c.step);
        HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
        SetEditText(ctl, c.typed);
        EXPECT_EQ(Send(ctl, SPM_STEPUP, c.step), TRUE);
        EXPECT_EQ(ValueOf(ctl), c.expect);
        EXPECT_SEQUENCE(host.rec.Take(), c.notes);
        DestroyWindow(ctl);
    }
}

TEST_F(ValueRange, ListTextIsTakenInBeforeAStep)
{
    HWND ctl = MakeListControl(host, 0, Months(), 4);
    SetEditText(ctl, "aug");
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    SetEditText(ctl, "Au");
    EXPECT_EQ(Send(ctl, SPM_STEPDOWN, 1), TRUE);
    EXPECT_EQ(ValueOf(ctl), 7);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"Aug", "Sep", "Sep", "Aug"}));
    DestroyWindow(ctl);
}

// ---------------------------------------------------------------------------------------------
// Ranges.

TEST_F(ValueRange, SettingARangeLeavesTheValueAndTheEdit)
{
    HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
    EXPECT_EQ(Send(ctl, SPM_SETRANGE, 20, 10), TRUE);
    EXPECT_EQ(ValueWithoutTakeIn(ctl), 5);
    EXPECT_EQ(TextOf(EditOf(ctl)), "5");
    EXPECT_SEQUENCE(host.rec.Take(), {});
    // The edit still shows 5, a number below the range: the step meets the bound and stops.
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    EXPECT_EQ(ValueOf(ctl), 10);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"10"}));

    Send(ctl, SPM_SETRANGE, 12, 1);
    Send(ctl, SPM_SETVALUE, 5);
    Send(ctl, SPM_SETRANGE, 20, 10);
    SetEditText(ctl, "abc");
    host.rec.Clear();
    // Letters instead: the value is clamped, the letters thrown away and the step taken.
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    EXPECT_EQ(ValueOf(ctl), 11);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"10", "11"}));
    DestroyWindow(ctl);
}

TEST_F(ValueRange, SettingARangeWithUpdateAdoptsATypedNumber)
{
    struct Case { const char* typed; int lo, hi; int expect; std::vector<Event> notes; };
    const Case cases[] = {
        {"15", 10, 20, 15, Changes({})},
        {"015", 10, 20, 15, Changes({"15"})},
        {"abc", 10, 20, 10, Changes({"10"})},
        {"", 10, 20, 10, Changes({"10"})},
        {"99", 10, 20, 20, Changes({"20"})},
        {"5", 1, 12, 5, Changes({})},   // a bound on either side already holds the value
        {"5", 5, 5, 5, Changes({})},
        {"abc", 1, 5, 5, Changes({"5"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.typed << "\" into " << c.lo << ".." << c.hi);
        HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
        SetEditText(ctl, c.typed);
        EXPECT_EQ(Send(ctl, SPM_SETRANGEUPDATE, static_cast<WPARAM>(c.hi), c.lo), TRUE);
        EXPECT_EQ(ValueOf(ctl), c.expect);
        EXPECT_EQ(RangeOf(ctl), Text(c.lo) + ".." + Text(c.hi));
        EXPECT_EQ(TextOf(EditOf(ctl)), c.notes.empty() ? c.typed : Text(c.expect));
        EXPECT_SEQUENCE(host.rec.Take(), c.notes);
        DestroyWindow(ctl);
    }
}

TEST_F(ValueRange, AOneValueRangeHoldsEveryStep)
{
    HWND ctl = host.Create(0, kValueId);
    EXPECT_EQ(Send(ctl, SPM_SETRANGEUPDATE, 42, 42), TRUE);
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    EXPECT_EQ(Send(ctl, SPM_STEPDOWN, 1000), TRUE);
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 0xFFFFFFFFU), TRUE);
    EXPECT_EQ(ValueOf(ctl), 42);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"42"}));
    DestroyWindow(ctl);
}

TEST_F(ValueRange, AnInvertedRangeIsRefusedEqualBoundsAreNot)
{
    HWND ctl = host.Create(0, kValueId);
    EXPECT_EQ(Send(ctl, SPM_SETRANGE, 1, 2), FALSE);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 1), FALSE) << "no range yet";
    EXPECT_EQ(Send(ctl, SPM_SETRANGE, static_cast<WPARAM>(INT_MIN), INT_MAX), FALSE);
    EXPECT_EQ(Send(ctl, SPM_SETRANGE, static_cast<WPARAM>(-3), -3), TRUE);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(-3)), TRUE);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"-3"}));
    DestroyWindow(ctl);
}

// ---------------------------------------------------------------------------------------------
// Lists and values.

TEST_F(ValueRange, AListHoldsTheValueWithinItsIndexes)
{
    struct Case { int value; int index; const char* shown; };
    const Case cases[] = {{7, 2, "c"}, {1, 1, "b"}, {0, 0, "a"}, {-3, 0, "a"}, {INT_MAX, 2, "c"}};
    const std::vector<const char*> items = {"a", "b", "c"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        HWND ctl = MakeRangeControl(host, 0, INT_MIN, INT_MAX, c.value);
        EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items.data()), 3), TRUE);
        EXPECT_EQ(ValueOf(ctl), c.index);
        EXPECT_SEQUENCE(host.rec.Take(), Changes({c.shown}));
        // List mode, whose indexes are those of the three strings.
        EXPECT_EQ(RangeOf(ctl), "no range");
        EXPECT_EQ(ItemsShownBy(ctl), std::vector<std::string>({"a", "b", "c"}));
        EXPECT_EQ(Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(-1)), FALSE);
        EXPECT_EQ(Send(ctl, SPM_SETVALUE, 3), FALSE);
        DestroyWindow(ctl);
    }
}

TEST_F(ValueRange, TheListIsCopiedAndItsCountIsTheLowWord)
{
    char szFirst[] = "first";
    const char* items[] = {szFirst, "second", "third", "fourth"};
    HWND ctl = host.Create(0, kValueId);
    EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 0x70003), TRUE);
    // The host's string changed after the call shows nowhere: the control shows its own copy.
    szFirst[0] = 'F';
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 3), FALSE);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 2), TRUE);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"first", "third"}));
    EXPECT_EQ(ItemsShownBy(ctl), std::vector<std::string>({"first", "second", "third"}));
    DestroyWindow(ctl);
}

TEST_F(ValueRange, ARangeSetLaterKeepsTheValueAndTheListForLater)
{
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    HWND ctl = MakeListControl(host, 0, Months(), 11);
    const std::vector<void*> blocks = g_api.liveBlocks;
    EXPECT_EQ(Send(ctl, SPM_SETRANGEUPDATE, 100, 0), TRUE);
    EXPECT_EQ(ValueOf(ctl), 11);
    int nUpper = 0, nLower = 0;
    EXPECT_EQ(Send(ctl, SPM_GETRANGE, reinterpret_cast<WPARAM>(&nUpper), reinterpret_cast<LPARAM>(&nLower)), TRUE);
    EXPECT_EQ(nUpper, 100);
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"11", "12"}));
    EXPECT_EQ(g_api.liveBlocks, blocks) << "the list's copies stay";
    DestroyWindow(ctl);
    EXPECT_TRUE(g_api.liveBlocks.empty()) << "and go with the control";
}

TEST_F(ValueRange, SettingAValueWithinTheBounds)
{
    struct Case { bool list; int value; BOOL result; const char* shown; };
    const Case cases[] = {
        {false, 1, TRUE, "1"},  {false, 12, TRUE, "12"}, {false, 5, TRUE, "5"}, {false, 0, FALSE, "5"},
        {false, 13, FALSE, "5"}, {false, INT_MIN, FALSE, "5"},
        {true, 0, TRUE, "Jan"}, {true, 11, TRUE, "Dec"}, {true, -1, FALSE, "May"}, {true, 12, FALSE, "May"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.list ? "list " : "range ") << c.value);
        HWND ctl = c.list ? MakeListControl(host, 0, Months(), 4) : MakeRangeControl(host, 0, 1, 12, 5);
        EXPECT_EQ(Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(c.value)), c.result);
        EXPECT_EQ(TextOf(EditOf(ctl)), c.shown);
        if (c.result && std::string(c.shown) != (c.list ? "May" : "5")) {
            EXPECT_SEQUENCE(host.rec.Take(), Changes({c.shown}));
        } else {
            EXPECT_SEQUENCE(host.rec.Take(), {});
        }
        DestroyWindow(ctl);
    }
}

// ---------------------------------------------------------------------------------------------
// The text limit and the zero-fill width.

TEST_F(ValueRange, TheLimitIsTheLowWordUpTo255)
{
    HWND ctl = MakeRangeControl(host, SPS_ZEROPAD, 0, 1000, 5);
    EXPECT_EQ(Send(ctl, SPM_SETLIMIT, 0x100), 0);
    EXPECT_EQ(Send(ctl, SPM_SETLIMIT, 0xFFFF), 0);
    // The zero fill shows the width: still the default 11 places.
    EXPECT_EQ(TextOf(EditOf(ctl)), "00000000005");
    EXPECT_SEQUENCE(host.rec.Take(), {});
    Send(ctl, SPM_SETLIMIT, 0x10003);
    EXPECT_EQ(Send(EditOf(ctl), EM_GETLIMITTEXT), 3);
    Send(ctl, SPM_SETLIMIT, 200);
    EXPECT_EQ(Send(EditOf(ctl), EM_GETLIMITTEXT), 200);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"005", "00000000005"}));
    DestroyWindow(ctl);
}

TEST_F(ValueRange, TheLimitShowsTheValueEvenBeforeARange)
{
    struct Case { DWORD style; WORD limit; const char* shown; };
    const Case cases[] = {{0, 10, "0"}, {SPS_ZEROPAD, 3, "000"}, {SPS_ZEROPAD, 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        HWND ctl = host.Create(c.style, kValueId);
        EXPECT_EQ(TextOf(EditOf(ctl)), "");
        Send(ctl, SPM_SETLIMIT, c.limit);
        EXPECT_EQ(TextOf(EditOf(ctl)), c.shown);
        EXPECT_SEQUENCE(host.rec.Take(), Changes({c.shown}));
        DestroyWindow(ctl);
    }
}

TEST_F(ValueRange, ARaisedLimitMakesTheFirstStringBeginningWithTheShownOneCurrent)
{
    HWND ctl = MakeListControl(host, 0, {"Marches", "March", "May"}, 1);
    Send(ctl, SPM_SETLIMIT, 10); // lowered: no lookup
    EXPECT_EQ(ValueOf(ctl), 1);
    SetEditText(ctl, "may");
    Send(ctl, SPM_SETLIMIT, 20); // raised: "March" is shown again, and "Marches" begins with it
    EXPECT_EQ(ValueOf(ctl), 0);
    EXPECT_EQ(Send(EditOf(ctl), EM_GETLIMITTEXT), 20);
    Send(ctl, SPM_SETLIMIT, 20); // not raised
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"March", "Marches"}));
    DestroyWindow(ctl);
}

// ---------------------------------------------------------------------------------------------
// Refusals change nothing.

struct Request {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

void ExpectRefused(Host& host, HWND ctl, const std::vector<Request>& requests)
{
    for (const Request& r : requests) {
        SCOPED_TRACE(r.name);
        const Snapshot before(ctl);
        EXPECT_EQ(Send(ctl, r.message, r.wParam, r.lParam), 0);
        EXPECT_TRUE(before.SameAs(ctl));
        EXPECT_SEQUENCE(host.rec.Take(), {});
    }
}

const std::string g_tooLong(256, 'x');
const char* const g_items[] = {"a", "b", "c"};
const char* const g_itemsTooLong[] = {"a", g_tooLong.c_str()};

std::vector<Request> RefusedEverywhere()
{
    return {
        {"inverted range", SPM_SETRANGE, 1, 5},
        {"inverted range with update", SPM_SETRANGEUPDATE, 1, 5},
        {"widest inverted range", SPM_SETRANGE, static_cast<WPARAM>(INT_MIN), INT_MAX},
        {"no list", SPM_SETLIST, 0, 3},
        {"no strings", SPM_SETLIST, reinterpret_cast<WPARAM>(g_items), 0},
        {"no strings in the low word", SPM_SETLIST, reinterpret_cast<WPARAM>(g_items), 0x30000},
        {"a string too long", SPM_SETLIST, reinterpret_cast<WPARAM>(g_itemsTooLong), 2},
        {"limit 256", SPM_SETLIMIT, 0x100, 0},
        {"limit 65535", SPM_SETLIMIT, 0xFFFF, 0},
    };
}

TEST_F(ValueRange, RefusalsLeaveANewControlAsItWas)
{
    HWND ctl = host.Create(0, kValueId);
    SetEditText(ctl, "7");
    std::vector<Request> requests = RefusedEverywhere();
    requests.push_back({"value", SPM_SETVALUE, 0, 0});
    requests.push_back({"step up", SPM_STEPUP, 1, 0});
    requests.push_back({"step down", SPM_STEPDOWN, 1, 0});
    requests.push_back({"read back", SPM_GETVALUE, 0, MAKELPARAM(0, 1)});
    ExpectRefused(host, ctl, requests);
    DestroyWindow(ctl);
}

TEST_F(ValueRange, RefusalsLeaveARangeAndTheTypedTextAsTheyWere)
{
    HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
    SetEditText(ctl, "abc");
    std::vector<Request> requests = RefusedEverywhere();
    requests.push_back({"value below", SPM_SETVALUE, 0, 0});
    requests.push_back({"value above", SPM_SETVALUE, 13, 0});
    requests.push_back({"lowest value", SPM_SETVALUE, static_cast<WPARAM>(INT_MIN), 0});
    ExpectRefused(host, ctl, requests);
    DestroyWindow(ctl);
}

TEST_F(ValueRange, RefusalsLeaveAListAndTheTypedTextAsTheyWere)
{
    HWND ctl = MakeListControl(host, 0, Months(), 4);
    SetEditText(ctl, "ma");
    std::vector<Request> requests = RefusedEverywhere();
    requests.push_back({"index -1", SPM_SETVALUE, static_cast<WPARAM>(-1), 0});
    requests.push_back({"index past the end", SPM_SETVALUE, 12, 0});
    ExpectRefused(host, ctl, requests);
    EXPECT_EQ(ItemsShownBy(ctl), std::vector<std::string>(Months().begin(), Months().end()));
    DestroyWindow(ctl);
}

// ---------------------------------------------------------------------------------------------
// The list's memory.

TEST_F(ValueRange, AFailedCopyKeepsTheOldListModeAndValueAndLeaksNothing)
{
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    const std::vector<const char*> items = {"one", "two", "three"};
    HWND range = MakeRangeControl(host, 0, 1, 12, 5);
    HWND list = MakeListControl(host, 0, Months(), 4);
    for (HWND ctl : {range, list}) {
        // The array is the first block, then one block per string.
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(::testing::Message() << (ctl == range ? "range" : "list") << ", block " << k << " fails");
            const Snapshot before(ctl);
            const std::vector<void*> blocks = g_api.liveBlocks;
            g_api.localAlloc.failAt = g_api.localAlloc.calls + k;
            EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items.data()), 3), FALSE);
            g_api.localAlloc.failAt = 0;
            EXPECT_TRUE(before.SameAs(ctl));
            EXPECT_EQ(g_api.liveBlocks, blocks) << "every block of the failed copy is given back";
            EXPECT_SEQUENCE(host.rec.Take(), {});
        }
    }
    EXPECT_EQ(Send(list, SPM_STEPUP, 1), TRUE);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"Jun"}));
    EXPECT_EQ(ItemsShownBy(list), std::vector<std::string>(Months().begin(), Months().end()));
    DestroyWindow(range);
    DestroyWindow(list);
    EXPECT_TRUE(g_api.liveBlocks.empty());
}

TEST_F(ValueRange, ANewListGivesTheOldOneBack)
{
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    HWND ctl = MakeListControl(host, 0, Months(), 4);
    EXPECT_EQ(g_api.liveBlocks.size(), 1u + 1u + 12u); // the record, the array, the strings
    const std::vector<const char*> items = {"x", "y"};
    EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items.data()), 2), TRUE);
    EXPECT_EQ(g_api.liveBlocks.size(), 1u + 1u + 2u);
    EXPECT_EQ(ValueOf(ctl), 1);
    Send(ctl, SPM_SETRANGE, 10, 0);
    EXPECT_EQ(g_api.liveBlocks.size(), 1u + 1u + 2u) << "the list stays while the range is used";
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"y"}));
    DestroyWindow(ctl);
    EXPECT_TRUE(g_api.liveBlocks.empty());
}

// ---------------------------------------------------------------------------------------------
// Hosts that call back from the reports of a step.

TEST_F(ValueRange, AHostReadingFromTheTakeInReportSeesTheTypedNumber)
{
    HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
    SetEditText(ctl, "007");
    std::vector<int> values;
    host.rec.onCommand = [&](const Event&, HWND hwndFrom) {
        int n = 0;
        Send(hwndFrom, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0);
        values.push_back(n);
    };
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    host.rec.onCommand = nullptr;
    EXPECT_EQ(values, std::vector<int>({7, 8}));
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"7", "8"}));
    DestroyWindow(ctl);
}

TEST_F(ValueRange, ARangeChangedFromTheTakeInReportHoldsTheStep)
{
    // The step reads the bounds after the take-in, and keeps the value within them.
    HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
    SetEditText(ctl, "007");
    host.rec.onCommand = [&](const Event& note, HWND hwndFrom) {
        if (note.text == "7") {
            Send(hwndFrom, SPM_SETRANGE, 100, 50);
        }
    };
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    host.rec.onCommand = nullptr;
    EXPECT_EQ(ValueOf(ctl), 51);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"7", "51"}));
    DestroyWindow(ctl);
}

TEST_F(ValueRange, AControlDestroyedFromAReportOfAStepIsLeftAlone)
{
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    struct Case { const char* name; const char* typed; UINT message; WPARAM wParam; LRESULT result; const char* heard; };
    const Case cases[] = {
        {"during the take-in of a step", "007", SPM_STEPUP, 1, FALSE, "7"},
        {"after the step", "5", SPM_STEPUP, 1, TRUE, "6"},
        {"after a step down to a bound", "99", SPM_STEPDOWN, 1, TRUE, "12"},
        {"after a value", "5", SPM_SETVALUE, 9, TRUE, "9"},
        {"after a range with update", "abc", SPM_SETRANGEUPDATE, 3, TRUE, "3"},
        {"after a limit", "abc", SPM_SETLIMIT, 7, 0, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND ctl = MakeRangeControl(host, 0, 1, 12, 5);
        SetEditText(ctl, c.typed);
        host.rec.onCommand = [](const Event&, HWND hwndFrom) { DestroyWindow(hwndFrom); };
        const LRESULT result = Send(ctl, c.message, c.wParam, c.message == SPM_SETRANGEUPDATE ? 1 : 0);
        host.rec.onCommand = nullptr;
        if (c.message != SPM_SETLIMIT) {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_FALSE(IsWindow(ctl));
        EXPECT_SEQUENCE(host.rec.Take(), Changes({c.heard}));
        EXPECT_TRUE(g_api.liveBlocks.empty());
    }
}

TEST_F(ValueRange, AListControlDestroyedWhileItsLimitIsRaisedIsLeftAlone)
{
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    const std::vector<const char*> items = {"Marches", "March"};
    for (const char* heard : {"March", "Marches"}) {
        SCOPED_TRACE(heard);
        HWND ctl = MakeListControl(host, 0, items, 1);
        Send(ctl, SPM_SETLIMIT, 10);
        SetEditText(ctl, "x");
        host.rec.onCommand = [heard](const Event& note, HWND hwndFrom) {
            if (note.text == heard) {
                DestroyWindow(hwndFrom);
            }
        };
        Send(ctl, SPM_SETLIMIT, 20);
        host.rec.onCommand = nullptr;
        EXPECT_FALSE(IsWindow(ctl));
        if (std::string(heard) == "March") {
            EXPECT_SEQUENCE(host.rec.Take(), Changes({"March"}));
        } else {
            EXPECT_SEQUENCE(host.rec.Take(), Changes({"March", "Marches"}));
        }
        EXPECT_TRUE(g_api.liveBlocks.empty());
    }
}

} // namespace
