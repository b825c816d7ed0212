// test_value_text.cpp - the value's text on a real control: typed numbers read back, values
// written with and without zero fill, list strings looked up, the edit brought to the value's
// own text only when it shows something else, and the form of the change report.
#include "spintest.h"
#include "valuehost.h"

#include <climits>

namespace {

class ValueText : public ::testing::Test {
protected:
    Host host;

    // Reads the typed text back with SPM_GETVALUE: what it hands back and the number, then the
    // value (where given), the edit's text, and the change reported, none where the edit kept
    // the text as typed.
    void ExpectReadBack(HWND ctl, const char* typed, BOOL fHanded, int number, const char* shown,
                        const int* pValue = NULL)
    {
        host.rec.Clear();
        int n = -99;
        EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), fHanded);
        EXPECT_EQ(n, number);
        if (pValue != NULL) {
            EXPECT_EQ(ValueOf(ctl), *pValue);
        }
        EXPECT_EQ(TextOf(EditOf(ctl)), shown);
        if (std::string(typed) == shown) {
            EXPECT_SEQUENCE(host.rec.Take(), {});
        } else {
            EXPECT_SEQUENCE(host.rec.Take(), Changes({shown}));
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Typed numbers, read back through SPM_GETVALUE on a control whose range holds every number.

// Text typed into the edit and read back with SPM_GETVALUE.
struct TypedCase {
    const char* typed;
    BOOL handed;       // what SPM_GETVALUE returns: a valid number, or a list string found
    int number;        // handed back: the number read or the index afterwards, or the value
                       // (5, or the index 4) when the text is nothing the control knows
    const char* shown; // the edit's text afterwards
};

TEST_F(ValueText, TypedNumbersAreReadByTheValidNumberRule)
{
    const TypedCase cases[] = {
        {"007", TRUE, 7, "7"},
        {"-", TRUE, 0, "0"},
        {"0", TRUE, 0, "0"},
        {"-0", TRUE, 0, "0"},
        {"-000", TRUE, 0, "0"},
        {"000", TRUE, 0, "0"},
        {"5", TRUE, 5, "5"},
        {"-42", TRUE, -42, "-42"},
        {"2147483647", TRUE, 2147483647, "2147483647"},
        {"2147483648", TRUE, 2147483647, "2147483647"},
        {"9999999999", TRUE, 2147483647, "2147483647"},
        {"-2147483647", TRUE, -2147483647, "-2147483647"},
        {"-2147483648", TRUE, INT_MIN, "-2147483648"},
        {"-9999999999", TRUE, INT_MIN, "-2147483648"},
        {"00000000001234567890", TRUE, 1234567890, "1234567890"},
        {"", FALSE, 5, ""},
        {"12345678901", FALSE, 5, "12345678901"},
        {"12a", FALSE, 5, "12a"},
        {" 5", FALSE, 5, " 5"},
        {"5 ", FALSE, 5, "5 "},
        {"+5", FALSE, 5, "+5"},
        {"--5", FALSE, 5, "--5"},
        {"1.5", FALSE, 5, "1.5"},
        {"\xB9", FALSE, 5, "\xB9"}, // a superscript one is no digit
    };
    HWND ctl = MakeRangeControl(host, 0, INT_MIN, INT_MAX, 5);
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        ASSERT_EQ(Send(ctl, SPM_SETVALUE, 5), TRUE);
        SetEditText(ctl, c.typed);
        const int value = c.handed ? c.number : 5;
        ExpectReadBack(ctl, c.typed, c.handed, c.number, c.shown, &value);
    }
    DestroyWindow(ctl);
}

// ---------------------------------------------------------------------------------------------
// Values written as text.

struct FormatCase {
    bool zeroPad;
    WORD width; // given with SPM_SETLIMIT; 11 is the control's own default
    int value;
    const char* shown;
};

TEST_F(ValueText, ValuesAreShownWithTheirZeroFill)
{
    const FormatCase cases[] = {
        {true, 3, 5, "005"},
        {true, 3, -5, "-05"},
        {true, 3, -42, "-42"},
        {true, 3, -123, "-123"},
        {true, 3, 999, "999"},
        {true, 3, 0, "000"},
        {true, 11, -7, "-0000000007"},
        {true, 11, 7, "00000000007"},
        {true, 11, INT_MIN, "-2147483648"},
        {true, 11, INT_MAX, "02147483647"},
        {true, 0, -7, "-7"},
        {true, 0, 0, "0"},
        {true, 1, -7, "-7"},
        {true, 200, 42, "00000000042"}, // the text limit is 200, the fill stops at 11 places
        {false, 3, -5, "-5"},
        {false, 11, 0, "0"},
        {false, 11, INT_MIN, "-2147483648"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " zero fill " << c.zeroPad << " width " << c.width);
        HWND ctl = MakeRangeControl(host, c.zeroPad ? SPS_ZEROPAD : 0, INT_MIN, INT_MAX, c.value == 1 ? 2 : 1);
        Send(ctl, SPM_SETLIMIT, c.width);
        host.rec.Clear();
        EXPECT_EQ(Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(c.value)), TRUE);
        EXPECT_EQ(TextOf(EditOf(ctl)), c.shown);
        EXPECT_SEQUENCE(host.rec.Take(), Changes({c.shown}));
        DestroyWindow(ctl);
    }
}

TEST_F(ValueText, TheZeroFillStyleCountsFromTheNextFormatting)
{
    HWND ctl = MakeRangeControl(host, 0, 0, 100, 5);
    Send(ctl, SPM_SETLIMIT, 3);
    EXPECT_EQ(TextOf(EditOf(ctl)), "5");
    SetWindowLongA(ctl, GWL_STYLE, GetWindowLongA(ctl, GWL_STYLE) | SPS_ZEROPAD);
    EXPECT_EQ(TextOf(EditOf(ctl)), "5") << "a style change alone writes nothing";
    host.rec.Clear();
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 5), TRUE);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"005"}));
    SetWindowLongA(ctl, GWL_STYLE, GetWindowLongA(ctl, GWL_STYLE) & ~SPS_ZEROPAD);
    // The step takes the edit's "005" in first, which now is no longer the value's own form.
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"5", "6"}));
    DestroyWindow(ctl);
}

// ---------------------------------------------------------------------------------------------
// List strings looked up by typed text.

TEST_F(ValueText, TypedTextFindsTheListStringIgnoringCase)
{
    const TypedCase cases[] = {
        {"mar", TRUE, 2, "Mar"},
        {"MAR", TRUE, 2, "Mar"},
        {"Mar", TRUE, 2, "Mar"},
        {"dec", TRUE, 11, "Dec"},
        {"ma", FALSE, 4, "ma"},   // only whole strings count
        {"march", FALSE, 4, "march"},
        {"", FALSE, 4, ""},
        {" mar", FALSE, 4, " mar"},
    };
    HWND ctl = MakeListControl(host, 0, Months(), 4);
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        ASSERT_EQ(Send(ctl, SPM_SETVALUE, 4), TRUE);
        SetEditText(ctl, c.typed);
        ExpectReadBack(ctl, c.typed, c.handed, c.number, c.shown);
    }
    DestroyWindow(ctl);
}

TEST_F(ValueText, TheFirstOfTwoCasesOfAWordIsFound)
{
    HWND ctl = MakeListControl(host, 0, {"red", "RED", "Green"}, 2);
    SetEditText(ctl, "Red");
    int n = -1;
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), TRUE);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(TextOf(EditOf(ctl)), "red");
    SetEditText(ctl, "RED");
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0), TRUE);
    EXPECT_EQ(n, 0);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"red", "red"}));
    DestroyWindow(ctl);
}

TEST_F(ValueText, TheLookupComparesAsTheSystemComparesText)
{
    // The system's comparison may find texts of different bytes equal, a ligature and its two
    // letters for one; the control finds its strings by that rule, as it folds case by it.
    char szFolded[] = "\xE6on";
    CharUpperBuffA(szFolded, 3);
    if (lstrcmpA("AEON", szFolded) != 0) {
        GTEST_SKIP() << "the user's locale tells the ligature from its letters";
    }
    HWND ctl = MakeListControl(host, 0, {"Beta", "\xC6on"}, 0);
    SetEditText(ctl, "aeon");
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, 0), TRUE);
    EXPECT_EQ(ValueOf(ctl), 1);
    EXPECT_EQ(TextOf(EditOf(ctl)), "\xC6on");
    DestroyWindow(ctl);
}

TEST_F(ValueText, AStringOf255CharactersIsKeptAndFoundWhole)
{
    const std::string longest(255, 'w');
    const std::vector<const char*> items = {"short", longest.c_str()};
    HWND ctl = MakeListControl(host, 0, items, 1);
    EXPECT_EQ(TextOf(EditOf(ctl)), longest);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 0), TRUE);
    SetEditText(ctl, std::string(255, 'W').c_str());
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, 0), TRUE);
    EXPECT_EQ(ValueOf(ctl), 1);
    EXPECT_EQ(TextOf(EditOf(ctl)), longest);
    DestroyWindow(ctl);
}

TEST_F(ValueText, ListsWithAStringOf256CharactersOrMoreAreRefusedWhole)
{
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    HWND ctl = MakeListControl(host, 0, {"one", "two"}, 1);
    const size_t lengths[] = {256, 300, 65535, 65536, 70000};
    for (size_t cch : lengths) {
        SCOPED_TRACE(::testing::Message() << "a string of " << cch << " characters");
        const std::string tooLong(cch, 'x');
        const std::vector<const char*> items = {"a", tooLong.c_str(), "b"};
        const Snapshot before(ctl);
        const std::vector<void*> blocks = g_api.liveBlocks;
        EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items.data()), 3), FALSE);
        EXPECT_EQ(g_api.liveBlocks, blocks) << "a list that is refused leaves no block behind";
        EXPECT_TRUE(before.SameAs(ctl));
        EXPECT_SEQUENCE(host.rec.Take(), {});
        EXPECT_EQ(ItemsShownBy(ctl), std::vector<std::string>({"one", "two"}));
        host.rec.Clear();
    }
    DestroyWindow(ctl);
    EXPECT_TRUE(g_api.liveBlocks.empty());
}

// ---------------------------------------------------------------------------------------------
// The edit brought to the value's own text.

TEST_F(ValueText, AnEditShowingTheValueIsLeftAloneWithItsCaret)
{
    HWND ctl = MakeRangeControl(host, 0, 0, 1000, 123);
    Send(EditOf(ctl), EM_SETSEL, 1, 2);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 123), TRUE);
    DWORD dwStart = 0, dwEnd = 0;
    Send(EditOf(ctl), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    EXPECT_EQ(dwStart, 1u);
    EXPECT_EQ(dwEnd, 2u);
    EXPECT_SEQUENCE(host.rec.Take(), {});
    DestroyWindow(ctl);
}

TEST_F(ValueText, AnyOtherFormOfTheValueIsReplacedByItsOwnText)
{
    struct Case { bool list; DWORD style; const char* typed; const char* shown; };
    const Case cases[] = {
        {false, 0, "05", "5"},
        {false, 0, "+5", "5"},
        {false, SPS_ZEROPAD, "5", "00000000005"},
        {true, 0, "may", "May"},
        {true, 0, "MAY", "May"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HWND ctl = c.list ? MakeListControl(host, c.style, Months(), 4) : MakeRangeControl(host, c.style, 0, 9, 5);
        SetEditText(ctl, c.typed);
        host.rec.Clear();
        EXPECT_EQ(Send(ctl, SPM_SETVALUE, c.list ? 4 : 5), TRUE);
        EXPECT_SEQUENCE(host.rec.Take(), Changes({c.shown}));
        DestroyWindow(ctl);
    }
}

// The system's locale comparison passes over a soft hyphen (0xAD): an edit showing "" or "0\xad"
// would count as showing "\xad" or "0", and keep a text that is not the value's own.
TEST_F(ValueText, TheEditIsComparedWithTheValuesTextByteForByte)
{
    const char* items[] = {"\xad", "mar"};
    HWND ctl = host.Create(0, kValueId);
    EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2), TRUE);
    EXPECT_EQ(TextOf(EditOf(ctl)), "\xad");
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"\xad"}));
    DestroyWindow(ctl);

    ctl = MakeRangeControl(host, 0, 0, 9, 0);
    SetEditText(ctl, "0\xad");
    EXPECT_EQ(Send(ctl, SPM_SETRANGEUPDATE, 9, 0), TRUE);
    EXPECT_EQ(TextOf(EditOf(ctl)), "0");
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"0"}));
    DestroyWindow(ctl);
}

TEST_F(ValueText, TheChangeReportNamesTheControlToItsParent)
{
    HWND ctl = MakeRangeControl(host, 0, 0, 9, 5);
    SetWindowLongPtrA(ctl, GWLP_ID, 0x1234);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 6), TRUE);
    ASSERT_EQ(host.rec.commands.size(), 1u);
    const ReceivedCommand& cmd = host.rec.commands[0];
    EXPECT_EQ(cmd.hwndReceiver, host.hwnd());
    EXPECT_EQ(cmd.wParam, MAKEWPARAM(0x1234, SPN_CHANGE));
    EXPECT_EQ(cmd.lParam, reinterpret_cast<LPARAM>(ctl));
    DestroyWindow(ctl);
}

TEST_F(ValueText, ANewFontShowsTheValueWithoutAReport)
{
    HWND range = MakeRangeControl(host, SPS_ZEROPAD, 0, 9, 5);
    HWND list = MakeListControl(host, 0, Months(), 7);
    SetEditText(range, "abc");
    SetEditText(list, "abc");
    const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    Send(range, WM_SETFONT, font, FALSE);
    Send(list, WM_SETFONT, font, FALSE);
    EXPECT_EQ(TextOf(EditOf(range)), "00000000005");
    EXPECT_EQ(TextOf(EditOf(list)), "Aug");
    EXPECT_SEQUENCE(host.rec.Take(), {});
    DestroyWindow(range);
    DestroyWindow(list);
}

} // namespace
