// test_aligned.cpp - the text of a centred or right-aligned field stays on one line of any
// width: typing goes on past the field's width and a long value is one line, as made, resized,
// given a font or margins and restyled; a text that fits is drawn exactly where a plain Edit of
// the same alignment draws it.
#include "valuehost.h"

#include <string>

namespace {

const char kLongDigits[] = "123456789012345";

struct AlignCase {
    const char* name;
    DWORD style;
    int cx;
};

std::ostream& operator<<(std::ostream& os, const AlignCase& c)
{
    return os << c.name << ", " << c.cx << " wide";
}

const AlignCase kAligned[] = {
    {"right-aligned", SPS_RIGHT, 40},
    {"right-aligned", SPS_RIGHT, 120},
    {"centred", SPS_CENTER, 40},
    {"centred", SPS_CENTER, 120},
    {"right-aligned with arrows", SPS_RIGHT | SPS_ARROWS, 60},
};

// What the field shows of a long text: one line, and the part at the edge it is aligned to, or
// for a centred one its middle, inside the edit.
void ExpectOneLineShownAtItsEdge(HWND ctl, DWORD style)
{
    const HWND hwndEdit = EditOf(ctl);
    const int cch = static_cast<int>(TextOf(hwndEdit).size());
    EXPECT_EQ(Send(hwndEdit, EM_GETLINECOUNT), 1);
    RECT rc;
    GetClientRect(hwndEdit, &rc);
    const int iShown = (style & SPS_CENTER) == SPS_CENTER ? cch / 2 : cch - 1;
    const LRESULT pos = Send(hwndEdit, EM_POSFROMCHAR, static_cast<WPARAM>(iShown));
    const int x = static_cast<short>(LOWORD(pos));
    const int y = static_cast<short>(HIWORD(pos));
    EXPECT_GE(x, 0) << "character " << iShown;
    EXPECT_LT(x, rc.right) << "character " << iShown;
    EXPECT_GE(y, 0);
    EXPECT_LT(y, rc.bottom);
}

// Types the long digits over the whole text, then shows a long value.
void TypeAndSetLong(HWND ctl, DWORD style)
{
    SetEditText(ctl, "");
    for (const char* pch = kLongDigits; *pch != '\0'; ++pch) {
        Send(EditOf(ctl), WM_CHAR, static_cast<WPARAM>(*pch), 1);
    }
    EXPECT_EQ(TextOf(EditOf(ctl)), kLongDigits);
    ExpectOneLineShownAtItsEdge(ctl, style);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 1234567890), TRUE);
    EXPECT_EQ(TextOf(EditOf(ctl)), "1234567890");
    ExpectOneLineShownAtItsEdge(ctl, style);
}

class AlignedText : public ::testing::Test {
protected:
    HWND Make(const AlignCase& c)
    {
        HWND ctl = host.Create(c.style, kValueId, 10, 10, c.cx, 22);
        EXPECT_EQ(Send(ctl, SPM_SETRANGE, 0x7FFFFFFF, 0), TRUE);
        return ctl;
    }
    Host host;
};

TEST_F(AlignedText, TypingGoesOnPastTheWidthAndALongValueIsOneLine)
{
    for (const AlignCase& c : kAligned) {
        SCOPED_TRACE(c);
        HWND ctl = Make(c);
        {
            SCOPED_TRACE("as made");
            TypeAndSetLong(ctl, c.style);
        }
        {
            SCOPED_TRACE("resized");
            SetWindowPos(ctl, NULL, 0, 0, c.cx + 17, 30, SWP_NOMOVE | SWP_NOZORDER);
            TypeAndSetLong(ctl, c.style);
        }
        {
            SCOPED_TRACE("given a font");
            Send(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), TRUE);
            TypeAndSetLong(ctl, c.style);
        }
        {
            SCOPED_TRACE("given margins by the host");
            Send(EditOf(ctl), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(4, 6));
            TypeAndSetLong(ctl, c.style);
        }
        {
            // An Edit keeps the alignment it was made with; so do its lines.
            SCOPED_TRACE("restyled left-aligned, then resized");
            SetWindowLongA(ctl, GWL_STYLE, GetWindowLongA(ctl, GWL_STYLE) & ~SPS_CENTER);
            RedrawWindow(ctl, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
            SetWindowPos(ctl, NULL, 0, 0, c.cx, 22, SWP_NOMOVE | SWP_NOZORDER);
            TypeAndSetLong(ctl, c.style);
        }
        DestroyWindow(ctl);
    }
}

// The columns in which the window shows the text colour.
std::vector<int> InkColumns(HWND hwnd)
{
    UpdateWindow(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const COLORREF crText = GetSysColor(COLOR_WINDOWTEXT);
    std::vector<int> columns;
    const HDC hdc = GetDC(hwnd);
    for (int x = 0; x < rc.right; ++x) {
        for (int y = 0; y < rc.bottom; ++y) {
            if (GetPixel(hdc, x, y) == crText) {
                columns.push_back(x);
                break;
            }
        }
    }
    ReleaseDC(hwnd, hdc);
    return columns;
}

TEST_F(AlignedText, TextThatFitsIsDrawnWhereAPlainEditDrawsIt)
{
    const DWORD dwEditStyles[] = {0, ES_RIGHT, ES_CENTER};
    const DWORD dwSpinStyles[] = {0, SPS_RIGHT, SPS_CENTER};
    const HGDIOBJ fonts[] = {NULL, GetStockObject(DEFAULT_GUI_FONT), GetStockObject(ANSI_FIXED_FONT)};
    for (int iAlign = 0; iAlign < 3; ++iAlign) {
        for (HGDIOBJ hFont : fonts) {
            for (const char* text : {"7", "42", "1234567"}) {
                SCOPED_TRACE(::testing::Message() << "alignment " << iAlign << ", font " << hFont << ", " << text);
                HWND ctl = host.Create(dwSpinStyles[iAlign], kValueId, 10, 10, 90, 22);
                Send(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
                SetEditText(ctl, text);
                RECT rcEdit;
                GetWindowRect(EditOf(ctl), &rcEdit);
                MapWindowPoints(HWND_DESKTOP, host.hwnd(), reinterpret_cast<POINT*>(&rcEdit), 2);
                const HWND hwndPlain = CreateWindowExA(
                    0, "Edit", text, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL | dwEditStyles[iAlign],
                    rcEdit.left, rcEdit.bottom + 10, rcEdit.right - rcEdit.left, rcEdit.bottom - rcEdit.top,
                    host.hwnd(), NULL, NULL, NULL);
                Send(hwndPlain, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
                InvalidateRect(ctl, NULL, TRUE);
                const std::vector<int> inkPlain = InkColumns(hwndPlain);
                ASSERT_FALSE(inkPlain.empty());
                EXPECT_EQ(InkColumns(EditOf(ctl)), inkPlain);
                DestroyWindow(hwndPlain);
                DestroyWindow(ctl);
            }
        }
    }
}

} // namespace
