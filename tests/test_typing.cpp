// test_typing.cpp - the character filter of the edit under SPS_NUMERIC and SPS_NOTYPING, the
// Space key of a numeric control, the overtype mark, and the edit's answer to the dialog
// manager. Characters are sent to the edit as messages, so no key is down while they are
// filtered; test_typing_real.cpp types the cases that read the key state.
#include "keyinput.h"
#include "valuehost.h"

namespace {

const LRESULT kWantedDialogCode = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTTAB | DLGC_WANTARROWS;

enum Model { kRangeFromZero, kRangeBelowZero, kList };

struct CharCase {
    const char* name;
    DWORD style;
    Model model;
    const char* text;   // the edit's text before the character
    int selStart, selEnd;
    char ch;
    bool passed;        // the character reached the edit
    bool beeped;
    bool overtype;      // typing is marked as over a selection from the start afterwards
};

std::ostream& operator<<(std::ostream& os, const CharCase& c)
{
    return os << c.name;
}

// A control of the style with the value model, showing the text, the selection set.
HWND MakeTypingControl(Host& host, DWORD style, Model model, const char* text, int selStart, int selEnd)
{
    HWND ctl = host.Create(style);
    static const char* const items[] = {"AM", "PM"};
    switch (model) {
    case kRangeFromZero:
        Send(ctl, SPM_SETRANGE, 99, 0);
        break;
    case kRangeBelowZero:
        Send(ctl, SPM_SETRANGE, 99, static_cast<LPARAM>(-99));
        break;
    case kList:
        Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2);
        break;
    }
    SetEditText(ctl, text);
    Send(EditOf(ctl), EM_SETSEL, static_cast<WPARAM>(selStart), selEnd);
    return ctl;
}

class Typing : public ::testing::Test {
protected:
    Host host;
};

TEST_F(Typing, CharacterFilterTable)
{
    const DWORD kBoth = SPS_NUMERIC | SPS_NOTYPING;
    const CharCase cases[] = {
        // Neither style: everything reaches the edit but a line break, which no style lets in.
        {"plain letter", 0, kRangeFromZero, "", 0, 0, 'x', true, false, false},
        {"plain Enter", 0, kRangeFromZero, "12", 2, 2, '\r', false, false, false},
        {"plain Ctrl+Enter", 0, kRangeFromZero, "12", 2, 2, '\n', false, false, false},
        {"plain minus inside", 0, kRangeFromZero, "12", 1, 1, '-', true, false, false},
        {"plain over a selection", 0, kRangeFromZero, "42", 0, 2, '7', true, false, false},
        // SPS_NOTYPING: only '+' passes and Enter and Ctrl+Enter are swallowed quietly.
        {"no typing digit", SPS_NOTYPING, kRangeFromZero, "", 0, 0, '5', false, true, false},
        {"no typing letter", SPS_NOTYPING, kRangeFromZero, "", 0, 0, 'x', false, true, false},
        {"no typing Backspace", SPS_NOTYPING, kRangeFromZero, "12", 2, 2, '\b', false, true, false},
        {"no typing point", SPS_NOTYPING, kRangeFromZero, "12", 2, 2, '.', false, true, false},
        {"no typing plus", SPS_NOTYPING, kRangeFromZero, "12", 2, 2, '+', true, false, false},
        {"no typing Enter", SPS_NOTYPING, kRangeFromZero, "12", 2, 2, '\r', false, false, false},
        {"no typing Ctrl+Enter", SPS_NOTYPING, kRangeFromZero, "12", 2, 2, '\n', false, false, false},
        // Of the edit's clipboard commands only the copy, which changes nothing.
        {"no typing Ctrl+C", SPS_NOTYPING, kRangeFromZero, "12", 0, 2, '\x03', true, false, false},
        {"no typing Ctrl+V", SPS_NOTYPING, kRangeFromZero, "12", 0, 2, '\x16', false, true, false},
        {"no typing wins over numeric", kBoth, kRangeFromZero, "", 0, 0, '5', false, true, false},
        {"no typing wins, plus", kBoth, kRangeFromZero, "", 0, 0, '+', true, false, false},
        {"no typing wins, point sets nothing", kBoth, kRangeFromZero, "", 0, 0, '.', false, true, false},
        // SPS_NUMERIC: the fixed rules.
        {"numeric Enter", SPS_NUMERIC, kRangeFromZero, "12", 2, 2, '\r', false, false, false},
        // A line break marks no overtyping either.
        {"numeric Ctrl+Enter", SPS_NUMERIC, kRangeFromZero, "42", 0, 2, '\n', false, false, false},
        {"numeric Backspace", SPS_NUMERIC, kRangeFromZero, "12", 2, 2, '\b', true, false, false},
        {"numeric plus", SPS_NUMERIC, kRangeFromZero, "12", 2, 2, '+', true, false, false},
        {"numeric point marks", SPS_NUMERIC, kRangeFromZero, "12", 2, 2, '.', true, false, true},
        // The edit's clipboard commands pass, and type nothing over the selection (Ctrl+V
        // pastes the field's way: test_paste.cpp).
        {"numeric Ctrl+C", SPS_NUMERIC, kRangeFromZero, "12", 0, 2, '\x03', true, false, false},
        {"numeric Ctrl+X", SPS_NUMERIC, kRangeFromZero, "12", 0, 2, '\x18', true, false, false},
        {"numeric Ctrl+Z", SPS_NUMERIC, kRangeFromZero, "12", 0, 2, '\x1A', true, false, false},
        {"numeric digit", SPS_NUMERIC, kRangeFromZero, "", 0, 0, '7', true, false, false},
        {"numeric digit at the end", SPS_NUMERIC, kRangeFromZero, "42", 2, 2, '7', true, false, false},
        // Typing over a selection that starts the text is marked.
        {"numeric over all", SPS_NUMERIC, kRangeFromZero, "42", 0, 2, '7', true, false, true},
        {"numeric over the first", SPS_NUMERIC, kRangeFromZero, "42", 0, 1, '7', true, false, true},
        {"numeric over the last", SPS_NUMERIC, kRangeFromZero, "42", 1, 2, '7', true, false, false},
        {"numeric caret in front", SPS_NUMERIC, kRangeFromZero, "42", 0, 0, '7', true, false, false},
        // A minus only at the start, and only where the value can be negative (or is a list).
        {"minus, range below zero", SPS_NUMERIC, kRangeBelowZero, "", 0, 0, '-', true, false, false},
        {"minus, range from zero", SPS_NUMERIC, kRangeFromZero, "", 0, 0, '-', false, false, false},
        {"minus, list", SPS_NUMERIC, kList, "", 0, 0, '-', true, false, false},
        {"minus inside", SPS_NUMERIC, kRangeBelowZero, "12", 1, 1, '-', false, false, false},
        {"minus at the end", SPS_NUMERIC, kRangeBelowZero, "12", 2, 2, '-', false, false, false},
        {"minus over all", SPS_NUMERIC, kRangeBelowZero, "42", 0, 2, '-', true, false, true},
        // In front of a leading minus only a key held down is refused: a sent digit passes.
        {"digit before minus, no key down", SPS_NUMERIC, kRangeBelowZero, "-12", 0, 0, '5', true, false, false},
        {"digit over the minus", SPS_NUMERIC, kRangeBelowZero, "-12", 0, 1, '5', true, false, true},
        {"minus before minus", SPS_NUMERIC, kRangeBelowZero, "-12", 0, 0, '-', true, false, false},
        // Other characters are refused; they beep only while their key is down.
        {"numeric letter", SPS_NUMERIC, kRangeFromZero, "12", 2, 2, 'x', false, false, false},
        {"numeric capital", SPS_NUMERIC, kRangeFromZero, "12", 2, 2, 'X', false, false, false},
        {"numeric space", SPS_NUMERIC, kRangeFromZero, "12", 2, 2, ' ', false, false, false},
        {"numeric comma", SPS_NUMERIC, kRangeFromZero, "12", 2, 2, ',', false, false, false},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c);
        HWND ctl = MakeTypingControl(host, c.style, c.model, c.text, c.selStart, c.selEnd);
        ApiHooks hooks(ApiHooks::kBeep);
        ASSERT_HOOKED(hooks, "MessageBeep");
        EditPassLog log;
        const WPARAM ch = static_cast<unsigned char>(c.ch);
        const LRESULT lr = Send(EditOf(ctl), WM_CHAR, ch, 1);
        EXPECT_EQ(log.Count(WM_CHAR, ch), c.passed ? 1 : 0);
        if (!c.passed) {
            EXPECT_EQ(lr, 1);
        }
        EXPECT_EQ(g_api.cBeeps, c.beeped ? 1 : 0);
        EXPECT_EQ(OvertypeMarked(ctl), c.overtype);
        DestroyWindow(ctl);
    }
}

TEST_F(Typing, PassedCharactersChangeTheTextAndReportIt)
{
    HWND ctl = MakeTypingControl(host, SPS_NUMERIC, kRangeBelowZero, "42", 0, 2);
    host.rec.Clear();
    Send(EditOf(ctl), WM_CHAR, '-', 1);
    Send(EditOf(ctl), WM_CHAR, 'x', 1);
    Send(EditOf(ctl), WM_CHAR, '7', 1);
    EXPECT_EQ(TextOf(EditOf(ctl)), "-7");
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, 100, "-"}, {SPN_CHANGE, 100, "-7"}});
    DestroyWindow(ctl);
}

TEST_F(Typing, AnyKeyReleaseClearsTheOvertypeMark)
{
    HWND marked = MakeTypingControl(host, SPS_NUMERIC, kRangeFromZero, "42", 0, 2);
    Send(EditOf(marked), WM_CHAR, '7', 1);
    ASSERT_TRUE(OvertypeMarked(marked)) << "no key let go";
    DestroyWindow(marked);
    const WORD keys[] = {'7', VK_SHIFT, VK_SPACE, VK_UP, VK_TAB};
    for (WORD vk : keys) {
        SCOPED_TRACE(vk);
        HWND ctl = MakeTypingControl(host, SPS_NUMERIC, kRangeFromZero, "42", 0, 2);
        Send(EditOf(ctl), WM_CHAR, '7', 1);
        Send(EditOf(ctl), WM_KEYUP, vk, 0xC0000001);
        EXPECT_FALSE(OvertypeMarked(ctl));
        DestroyWindow(ctl);
    }
}

// The mark is there while the edit reports the typed character, for a host that reads the
// value in answer to that report: a lone minus typed over the text is then left as it is, and
// nothing is handed back, where without the mark it would be taken in as 0.
TEST_F(Typing, OvertypeMarkIsSetWhileTheChangeIsReported)
{
    HWND ctl = MakeTypingControl(host, SPS_NUMERIC, kRangeBelowZero, "42", 0, 2);
    Send(ctl, SPM_SETVALUE, 42);
    const int kUntouched = -777;
    int nAtReport = 0;
    std::string textAfterRead;
    host.rec.onCommand = [&](const Event& n, HWND hwndFrom) {
        if (n.code == SPN_CHANGE) {
            nAtReport = kUntouched;
            Send(hwndFrom, SPM_GETVALUE, reinterpret_cast<WPARAM>(&nAtReport), 0);
            textAfterRead = TextOf(EditOf(hwndFrom));
        }
    };
    Send(EditOf(ctl), WM_CHAR, '-', 1);
    host.rec.onCommand = nullptr;
    EXPECT_EQ(nAtReport, kUntouched);
    EXPECT_EQ(textAfterRead, "-");
    EXPECT_EQ(ValueWithoutTakeIn(ctl), 42);
    DestroyWindow(ctl);
}

struct SpaceCase {
    DWORD style;
    bool passed; // key-down and key-up reach the edit
    int beeps;   // at the key-down
};

std::ostream& operator<<(std::ostream& os, const SpaceCase& c)
{
    return os << "style 0x" << std::hex << c.style;
}

TEST_F(Typing, SpaceKeyOfANumericControlBeepsAndIsSwallowed)
{
    const SpaceCase cases[] = {
        {0, true, 0},
        {SPS_NOTYPING, true, 0},
        {SPS_NUMERIC, false, 1},
        {SPS_NUMERIC | SPS_NOTYPING, false, 1},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c);
        HWND ctl = MakeTypingControl(host, c.style, kRangeFromZero, "12", 2, 2);
        ApiHooks hooks(ApiHooks::kBeep);
        ASSERT_HOOKED(hooks, "MessageBeep");
        EditPassLog log;
        const LRESULT lrDown = Send(EditOf(ctl), WM_KEYDOWN, VK_SPACE, 0x00390001);
        EXPECT_EQ(g_api.cBeeps, c.beeps);
        const LRESULT lrUp = Send(EditOf(ctl), WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001));
        EXPECT_EQ(g_api.cBeeps, c.beeps);
        if (!c.passed) {
            EXPECT_EQ(lrDown, 1);
            EXPECT_EQ(lrUp, 1);
        }
        EXPECT_EQ(log.Count(WM_KEYDOWN, VK_SPACE), c.passed ? 1 : 0);
        EXPECT_EQ(log.Count(WM_KEYUP, VK_SPACE), c.passed ? 1 : 0);
        DestroyWindow(ctl);
    }
}

// The filter is on characters only: the edit's own editing keys still work without typing.
TEST_F(Typing, NoTypingLeavesTheEditingKeysAlone)
{
    HWND ctl = MakeTypingControl(host, SPS_NOTYPING, kRangeFromZero, "12", 0, 0);
    EditPassLog log;
    Send(EditOf(ctl), WM_KEYDOWN, VK_DELETE, 0x01530001);
    EXPECT_EQ(log.Count(WM_KEYDOWN, VK_DELETE), 1);
    EXPECT_EQ(TextOf(EditOf(ctl)), "2");
    DestroyWindow(ctl);
}

struct RestyleCase {
    const char* name;
    DWORD style;       // added to a plain control after its creation, then taken away again
    bool fOtherThread; // the style is set by another thread of the host
    char ch;
    bool beeped;       // at the character refused under the style
};

std::ostream& operator<<(std::ostream& os, const RestyleCase& c)
{
    return os << c.name;
}

struct StyleChange {
    HWND hwnd;
    LONG style;
};

DWORD WINAPI SetStyleThread(LPVOID pv)
{
    const StyleChange* pChange = static_cast<const StyleChange*>(pv);
    SetWindowLongA(pChange->hwnd, GWL_STYLE, pChange->style);
    return 0;
}

// The host's SetWindowLongA, from this thread or from another one while this one pumps.
void SetStyle(HWND hwnd, DWORD style, bool fOtherThread)
{
    StyleChange change = {hwnd, static_cast<LONG>(style)};
    if (!fOtherThread) {
        SetStyleThread(&change);
        return;
    }
    HANDLE hThread = CreateThread(NULL, 0, SetStyleThread, &change, 0, NULL);
    ASSERT_NE(hThread, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(hThread, 0) == WAIT_OBJECT_0; }));
    CloseHandle(hThread);
}

// The filter follows the style from the host's next character on, whoever changed it.
TEST_F(Typing, AStyleSetAfterCreationFiltersTheNextCharacter)
{
    const RestyleCase cases[] = {
        {"numeric", SPS_NUMERIC, false, 'x', false},
        {"numeric, set by another thread", SPS_NUMERIC, true, 'x', false},
        {"no typing", SPS_NOTYPING, false, '5', true},
        {"no typing, set by another thread", SPS_NOTYPING, true, '5', true},
    };
    for (const RestyleCase& c : cases) {
        SCOPED_TRACE(c);
        HWND ctl = MakeTypingControl(host, 0, kRangeFromZero, "", 0, 0);
        const DWORD plain = static_cast<DWORD>(GetWindowLongA(ctl, GWL_STYLE));
        ApiHooks hooks(ApiHooks::kBeep);
        ASSERT_HOOKED(hooks, "MessageBeep");
        EditPassLog log;
        const WPARAM ch = static_cast<unsigned char>(c.ch);
        SetStyle(ctl, plain | c.style, c.fOtherThread);
        Send(EditOf(ctl), WM_CHAR, ch, 1);
        EXPECT_EQ(log.Count(WM_CHAR, ch), 0) << "refused under the new style";
        EXPECT_EQ(g_api.cBeeps, c.beeped ? 1 : 0);
        SetStyle(ctl, plain, c.fOtherThread);
        Send(EditOf(ctl), WM_CHAR, ch, 1);
        EXPECT_EQ(log.Count(WM_CHAR, ch), 1) << "passed once the style is gone";
        DestroyWindow(ctl);
    }
}

TEST_F(Typing, EditAsksTheDialogManagerForCharactersTabAndArrows)
{
    const DWORD styles[] = {0, SPS_NUMERIC, SPS_NOTYPING};
    for (DWORD style : styles) {
        SCOPED_TRACE(style);
        HWND ctl = host.Create(style);
        EditPassLog log;
        EXPECT_EQ(Send(EditOf(ctl), WM_GETDLGCODE, VK_RETURN, 0), kWantedDialogCode);
        EXPECT_EQ(log.Count(WM_GETDLGCODE, VK_RETURN), 0);
        DestroyWindow(ctl);
    }
}

} // namespace
