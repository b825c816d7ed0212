// test_paste.cpp - text pasted into the field: the clipboard text's first line, as a
// single-line edit takes it, however the paste comes (the message, Ctrl+V, Shift+Insert) and
// however tall the field is; and the edit's clipboard commands in the fields that filter typing.
#include "keyinput.h"
#include "valuehost.h"

namespace {

struct PasteCase {
    const char* name;
    const wchar_t* clipboard;
    const char* text; // the edit's text before, and its selection
    int selStart, selEnd;
    const char* after;
};

std::ostream& operator<<(std::ostream& os, const PasteCase& c)
{
    return os << c.name;
}

class Pasting : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(PutOnClipboard(NULL)); }
    Host host;
};

TEST_F(Pasting, TheFieldTakesTheFirstLineEveryWayAndAtAnyHeight)
{
    const PasteCase cases[] = {
        {"a number and its line end", L"42\r\n", "5", 0, 1, "42"},
        {"a number and a line feed", L"42\n", "5", 0, 1, "42"},
        {"a number and a carriage return", L"42\r", "5", 0, 1, "42"},
        {"two lines at the caret", L"42\r\n7", "15", 1, 1, "1425"},
        {"a first line that is empty", L"\r\n42", "15", 0, 1, "5"},
        {"one line, as the clipboard has it", L"42", "5", 0, 1, "42"},
    };
    const DWORD styles[] = {0, SPS_NUMERIC};
    const int heights[] = {22, 80}; // one line, and room for several
    for (const PasteCase& c : cases) {
        for (PasteWay way : kPasteWays) {
            for (DWORD style : styles) {
                for (int cy : heights) {
                    SCOPED_TRACE(::testing::Message() << c << ", " << PasteWayName(way) << ", style " << style
                                                      << ", height " << cy);
                    HWND ctl = host.Create(style, kValueId, 10, 10, 120, cy);
                    Send(ctl, SPM_SETRANGE, 9999, 0);
                    SetEditText(ctl, c.text);
                    Send(EditOf(ctl), EM_SETSEL, static_cast<WPARAM>(c.selStart), c.selEnd);
                    ASSERT_TRUE(PutOnClipboard(c.clipboard));
                    host.rec.Clear();
                    PasteInto(EditOf(ctl), way);
                    EXPECT_EQ(TextOf(EditOf(ctl)), c.after);
                    EXPECT_EQ(Send(EditOf(ctl), EM_GETLINECOUNT), 1);
                    EXPECT_SEQUENCE(host.rec.Take(), Changes({c.after}));
                    // A paste is undone as the edit's own is.
                    Send(EditOf(ctl), EM_UNDO);
                    EXPECT_EQ(TextOf(EditOf(ctl)), c.text);
                    DestroyWindow(ctl);
                }
            }
        }
    }
}

TEST_F(Pasting, WhatTheEditWouldNotTakeStaysOut)
{
    HWND ctl = MakeRangeControl(host, 0, 0, 99999, 5);
    struct Refusal {
        const char* name;
        const wchar_t* clipboard;
        bool fReadOnly;
    };
    const Refusal refusals[] = {
        {"an empty clipboard", NULL, false},
        {"a read-only edit, two lines", L"42\r\n", true},
        {"a read-only edit, one line", L"42", true},
    };
    for (const Refusal& r : refusals) {
        for (PasteWay way : kPasteWays) {
            SCOPED_TRACE(::testing::Message() << r.name << ", " << PasteWayName(way));
            Send(EditOf(ctl), EM_SETREADONLY, r.fReadOnly);
            Send(EditOf(ctl), EM_SETSEL, 0, -1);
            ASSERT_TRUE(PutOnClipboard(r.clipboard));
            host.rec.Clear();
            PasteInto(EditOf(ctl), way);
            EXPECT_EQ(TextOf(EditOf(ctl)), "5");
            EXPECT_SEQUENCE(host.rec.Take(), {});
        }
    }
    // The edit's text limit holds for the line as for any paste.
    Send(EditOf(ctl), EM_SETREADONLY, FALSE);
    Send(ctl, SPM_SETLIMIT, 3);
    Send(EditOf(ctl), EM_SETSEL, 0, -1);
    ASSERT_TRUE(PutOnClipboard(L"12345\r\n"));
    PasteInto(EditOf(ctl), kPasteByMessage);
    EXPECT_EQ(TextOf(EditOf(ctl)), "123");
}

// Any program may put text on the clipboard; a block of text that has no NUL still pastes its
// first line, and no more.
TEST_F(Pasting, TextWithoutItsNulPastesItsFirstLine)
{
    HWND ctl = MakeRangeControl(host, 0, 0, 99999, 5);
    static const wchar_t kText[] = {L'4', L'2', L'\r', L'\n', L'7'};
    ASSERT_TRUE(OpenClipboard(NULL));
    EmptyClipboard();
    const HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, sizeof(kText));
    ASSERT_NE(hText, static_cast<HGLOBAL>(NULL));
    CopyMemory(GlobalLock(hText), kText, sizeof(kText));
    GlobalUnlock(hText);
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, hText), static_cast<HANDLE>(NULL));
    CloseClipboard();
    Send(EditOf(ctl), EM_SETSEL, 0, -1);
    PasteInto(EditOf(ctl), kPasteByMessage);
    EXPECT_EQ(TextOf(EditOf(ctl)), "42");
}

// Without memory for the line, a paste changes nothing and keeps no block.
TEST_F(Pasting, WithoutMemoryForTheLineNothingIsPasted)
{
    HWND ctl = MakeRangeControl(host, 0, 0, 99999, 5);
    Send(EditOf(ctl), EM_SETSEL, 0, -1);
    ASSERT_TRUE(PutOnClipboard(L"42\r\n"));
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc");
    g_api.localAlloc.failAt = 1;
    PasteInto(EditOf(ctl), kPasteByMessage);
    EXPECT_EQ(g_api.localAlloc.calls, 1);
    EXPECT_EQ(TextOf(EditOf(ctl)), "5");
    EXPECT_SEQUENCE(host.rec.Take(), {});
    g_api.localAlloc.Reset();
    PasteInto(EditOf(ctl), kPasteByMessage);
    EXPECT_EQ(TextOf(EditOf(ctl)), "42");
    EXPECT_TRUE(g_api.liveBlocks.empty());
    EXPECT_EQ(g_api.cStrayFrees, 0);
}

// A host that subclassed the edit hears every paste as WM_PASTE, whichever way it comes, and
// may keep it from the field.
struct PasteWatch {
    WNDPROC pfnNext = NULL;
    int cPastes = 0;
    bool fSwallow = false;
};
PasteWatch g_watch;

LRESULT CALLBACK WatchPastes(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PASTE) {
        ++g_watch.cPastes;
        if (g_watch.fSwallow) {
            return 0;
        }
    }
    return CallWindowProcA(g_watch.pfnNext, hwnd, message, wParam, lParam);
}

TEST_F(Pasting, AHostThatSubclassedTheEditHearsEveryPaste)
{
    for (bool fSwallow : {false, true}) {
        for (PasteWay way : kPasteWays) {
            SCOPED_TRACE(::testing::Message() << PasteWayName(way) << (fSwallow ? ", kept from the field" : ""));
            HWND ctl = MakeRangeControl(host, SPS_NUMERIC, 0, 99999, 5);
            g_watch = PasteWatch();
            g_watch.fSwallow = fSwallow;
            g_watch.pfnNext = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(EditOf(ctl), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchPastes)));
            Send(EditOf(ctl), EM_SETSEL, 0, -1);
            ASSERT_TRUE(PutOnClipboard(L"42\r\n"));
            PasteInto(EditOf(ctl), way);
            EXPECT_EQ(g_watch.cPastes, 1);
            EXPECT_EQ(TextOf(EditOf(ctl)), fSwallow ? "5" : "42");
            SetWindowLongPtrA(EditOf(ctl), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_watch.pfnNext));
            DestroyWindow(ctl);
        }
    }
}

// A host that destroys the field when it hears of the paste.
TEST_F(Pasting, AHostMayDestroyTheFieldAtThePastesChange)
{
    HWND ctl = MakeRangeControl(host, 0, 0, 99, 5);
    host.rec.onCommand = [&](const Event& e, HWND) {
        if (e.code == SPN_CHANGE) {
            DestroyWindow(ctl);
        }
    };
    Send(EditOf(ctl), EM_SETSEL, 0, -1);
    ASSERT_TRUE(PutOnClipboard(L"42\r\n"));
    PasteInto(EditOf(ctl), kPasteByMessage);
    EXPECT_FALSE(IsWindow(ctl));
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"42"}));
}

// Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z come to the edit as characters. A numeric field lets the
// edit copy, cut, paste and undo with them, as with the keys that do the same; a field that
// takes no typing lets it copy only.
TEST_F(Pasting, TheClipboardCommandsOfFieldsThatFilterTyping)
{
    struct CommandCase {
        const char* name;
        DWORD style;
        char ch;
        const char* after;     // the edit's text, "42" selected whole before
        const char* clipboard; // the clipboard after, "7" before
        bool beeped;
    };
    const CommandCase cases[] = {
        {"numeric copy", SPS_NUMERIC, 0x03, "42", "42", false},
        {"numeric cut", SPS_NUMERIC, 0x18, "", "42", false},
        {"numeric paste", SPS_NUMERIC, 0x16, "7", "7", false},
        {"no typing copy", SPS_NOTYPING, 0x03, "42", "42", false},
        {"no typing cut", SPS_NOTYPING, 0x18, "42", "7", true},
        {"no typing paste", SPS_NOTYPING, 0x16, "42", "7", true},
        {"no typing undo", SPS_NOTYPING, 0x1A, "42", "7", true},
        {"plain cut", 0, 0x18, "", "42", false},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND ctl = MakeRangeControl(host, c.style, 0, 99, 42);
        Send(EditOf(ctl), EM_SETSEL, 0, -1);
        ASSERT_TRUE(PutOnClipboard(L"7"));
        ApiHooks hooks(ApiHooks::kBeep);
        ASSERT_HOOKED(hooks, "MessageBeep");
        {
            HeldKeys held({VK_CONTROL});
            Send(EditOf(ctl), WM_CHAR, static_cast<WPARAM>(c.ch), 1);
        }
        EXPECT_EQ(TextOf(EditOf(ctl)), c.after);
        EXPECT_EQ(ClipboardText(), c.clipboard);
        EXPECT_EQ(g_api.cBeeps, c.beeped ? 1 : 0);
        DestroyWindow(ctl);
    }
    // Undo in a numeric field takes back what was typed.
    HWND ctl = MakeRangeControl(host, SPS_NUMERIC, 0, 99, 4);
    Send(EditOf(ctl), EM_SETSEL, 1, 1);
    Send(EditOf(ctl), WM_CHAR, '2', 1);
    ASSERT_EQ(TextOf(EditOf(ctl)), "42");
    Send(EditOf(ctl), WM_CHAR, 0x1A, 1);
    EXPECT_EQ(TextOf(EditOf(ctl)), "4");
}

} // namespace
