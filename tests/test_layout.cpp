// Layout of a spin control's children: the edit inset by one pixel, the arrows at the right as
// wide as a vertical scroll bar, the edit sized at every size or font change and the arrows
// placed at every paint.
#include "paintprobe.h"

namespace {

int SystemScrollBarWidth()
{
    return static_cast<int>(LOWORD(GetSystemMetrics(SM_CXVSCROLL)));
}

// A child's window rectangle in its parent's client coordinates.
RECT ChildRect(HWND hwndChild)
{
    RECT rc;
    GetWindowRect(hwndChild, &rc);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwndChild), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

::testing::AssertionResult PlacedAt(HWND hwnd, int x, int y, int cx, int cy)
{
    const RECT rc = ChildRect(hwnd);
    if (rc.left == x && rc.top == y && rc.right - rc.left == cx && rc.bottom - rc.top == cy) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "placed at (" << rc.left << ", " << rc.top << ") "
                                         << rc.right - rc.left << " x " << rc.bottom - rc.top << ", expected ("
                                         << x << ", " << y << ") " << cx << " x " << cy;
}

// The last MoveWindow that the DLL made of one window.
const MoveCall* LastMoveOf(const WindowCallLog& log, HWND hwnd)
{
    for (auto it = log.moves.rbegin(); it != log.moves.rend(); ++it) {
        if (it->hwnd == hwnd) {
            return &*it;
        }
    }
    return NULL;
}

class Layout : public ::testing::Test {
protected:
    Host host;
};

// ---------------------------------------------------------------------------------------------
// Sizes, with a scroll bar 16 pixels wide so that the numbers are those of a classic desktop.

struct SizeCase {
    const char* what;
    bool fArrows;
    int cx, cy;          // the control's client size
    int cxEdit, cyEdit;  // as laid out, passed to MoveWindow unchanged
};

std::ostream& operator<<(std::ostream& os, const SizeCase& c)
{
    return os << c.what << " (" << c.cx << " x " << c.cy << (c.fArrows ? ", arrows)" : ")");
}

TEST_F(Layout, EditAndArrowsForEachSizeWithAScrollBarOf16)
{
    const int S = 16;
    const SizeCase cases[] = {
        {"the usual field", true, 120, 22, 102, 20},
        {"the usual field without arrows", false, 120, 22, 118, 20},
        {"one pixel wider than the arrows", true, 17, 22, -1, 20},
        {"exactly as wide as the arrows", true, 16, 22, -2, 20},
        {"narrower than the arrows", true, 10, 22, -2, 20},
        {"narrower than a scroll bar, no arrows", false, 10, 22, 14, 20},
        {"as wide as a scroll bar, no arrows", false, 16, 22, 14, 20},
        {"one pixel high", true, 120, 1, 102, -1},
        {"no height at all", true, 120, 0, 102, -2},
    };
    ScrollBarWidthOverride scrollBar(S);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c);
        WindowCallLog log;
        ASSERT_HOOKED(log, "MoveWindow", "InvalidateRect");
        HWND hwnd = host.Create(c.fArrows ? SPS_ARROWS : 0, 100, 10, 10, c.cx, c.cy);
        ASSERT_NE(hwnd, nullptr);
        SettlePaints(host.hwnd());
        // A window without height is never given a paint: ask for one.
        Send(hwnd, WM_PAINT);

        // Where the edit lies, and for a size that no window can have the move that put it there.
        if (c.cxEdit >= 0 && c.cyEdit >= 0) {
            // The edit is made where the layout puts it: nothing needs to move it.
            EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, c.cxEdit, c.cyEdit));
            EXPECT_EQ(LastMoveOf(log, EditOf(hwnd)), nullptr);
        } else {
            // A size that no window can have is handed on as it is.
            const MoveCall* pEditMove = LastMoveOf(log, EditOf(hwnd));
            ASSERT_NE(pEditMove, nullptr);
            EXPECT_EQ(*pEditMove, (MoveCall{EditOf(hwnd), 1, 1, c.cxEdit, c.cyEdit, FALSE}));
        }

        if (c.fArrows) {
            // Right after the frame's right line, the full client height.
            const MoveCall* pArrowsMove = LastMoveOf(log, ArrowsOf(hwnd));
            ASSERT_NE(pArrowsMove, nullptr);
            EXPECT_EQ(*pArrowsMove, (MoveCall{ArrowsOf(hwnd), c.cxEdit + 2, 0, S, c.cyEdit + 2, TRUE}));
            if (c.cyEdit + 2 >= 0) {
                EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), c.cxEdit + 2, 0, S, c.cyEdit + 2));
            }
        } else {
            EXPECT_EQ(ArrowsOf(hwnd), nullptr);
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(Layout, UsualFieldWithAScrollBarOf16MatchesTheClassicPicture)
{
    ScrollBarWidthOverride scrollBar(16);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, 22);
    SettlePaints(host.hwnd());

    EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, 102, 20));
    EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), 104, 0, 16, 22));
    // The frame (0, 0)-(104, 22): its lines on x = 0, x = 103, y = 0 and y = 21.
    for (int x = 0; x <= 103; ++x) {
        EXPECT_EQ(PixelOf(hwnd, x, 0), RGB(0, 0, 0)) << "top line at x = " << x;
        EXPECT_EQ(PixelOf(hwnd, x, 21), RGB(0, 0, 0)) << "bottom line at x = " << x;
    }
    for (int y = 0; y <= 21; ++y) {
        EXPECT_EQ(PixelOf(hwnd, 0, y), RGB(0, 0, 0)) << "left line at y = " << y;
        EXPECT_EQ(PixelOf(hwnd, 103, y), RGB(0, 0, 0)) << "right line at y = " << y;
    }
    DestroyWindow(hwnd);
}

TEST_F(Layout, ArrowsEndAtTheRightEdgeWithTheSystemScrollBarWidth)
{
    const int S = SystemScrollBarWidth();
    const int widths[] = {120, 60, S + 3};
    for (int cx : widths) {
        SCOPED_TRACE(cx);
        HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, cx, 30);
        HWND hwndPlain = host.Create(0, 101, 10, 50, cx, 30);
        SettlePaints(host.hwnd());

        EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, cx - S - 2, 28));
        EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), cx - S, 0, S, 30));
        EXPECT_TRUE(PlacedAt(EditOf(hwndPlain), 1, 1, cx - 2, 28));
        DestroyWindow(hwnd);
        DestroyWindow(hwndPlain);
    }
}

// ---------------------------------------------------------------------------------------------
// What lays out, and when.

TEST_F(Layout, SizeTypesThatHideOrShowOtherWindowsLeaveTheEditAlone)
{
    const int S = SystemScrollBarWidth();
    struct TypeCase {
        WPARAM sizeType;
        const char* name;
        bool fLaysOut;
    };
    const TypeCase cases[] = {
        {SIZE_RESTORED, "SIZE_RESTORED", true},
        {SIZE_MINIMIZED, "SIZE_MINIMIZED", false},
        {SIZE_MAXIMIZED, "SIZE_MAXIMIZED", true},
        {SIZE_MAXSHOW, "SIZE_MAXSHOW", false},
        {SIZE_MAXHIDE, "SIZE_MAXHIDE", false},
    };
    HWND hwnd = host.Create(SPS_ARROWS);
    SettlePaints(host.hwnd());
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 22));
        WindowCallLog log;
        ASSERT_HOOKED(log, "MoveWindow", "InvalidateRect");
        EXPECT_EQ(Send(hwnd, WM_SIZE, c.sizeType, MAKELPARAM(80, 40)), 1);
        if (c.fLaysOut) {
            EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, 80 - S - 2, 38));
        } else {
            EXPECT_TRUE(log.moves.empty());
            EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, 120 - S - 2, 20));
        }
    }
    DestroyWindow(hwnd);
}

TEST_F(Layout, NewFontLaysOutFromTheClientArea)
{
    const int S = SystemScrollBarWidth();
    HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, 22);
    SettlePaints(host.hwnd());
    Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(60, 40));
    ASSERT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, 60 - S - 2, 38));

    Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), TRUE);
    EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, 120 - S - 2, 20));
    DestroyWindow(hwnd);
}

TEST_F(Layout, ArrowsArePlacedByPaintAlone)
{
    const int S = SystemScrollBarWidth();
    HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, 22);
    // Created empty at (0, 0); no paint has happened yet.
    EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), 0, 0, 0, 0));
    UpdateWindow(hwnd);
    EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), 120 - S, 0, S, 22));

    // A new size moves the edit at once and the arrows only when the control paints.
    SetWindowPos(hwnd, NULL, 0, 0, 150, 30, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, 150 - S - 2, 28));
    EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), 120 - S, 0, S, 22));
    UpdateWindow(hwnd);
    EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), 150 - S, 0, S, 30));
    DestroyWindow(hwnd);
}

// Arrows already in place are not moved again: a move costs a round trip to the window server.
TEST_F(Layout, EveryPaintPlacesTheArrowsAndRepaintsBothChildren)
{
    const int S = SystemScrollBarWidth();
    HWND hwnd = host.Create(SPS_ARROWS);
    SettlePaints(host.hwnd());
    const HWND hwndEdit = EditOf(hwnd);
    const HWND hwndArrows = ArrowsOf(hwnd);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The host moved the arrows away on every second round: the paint puts them back.
        const bool fMovedAway = i % 2 == 1;
        if (fMovedAway) {
            MoveWindow(hwndArrows, 3, 2, 5, 5, FALSE);
        }
        WindowCallLog log;
        ASSERT_HOOKED(log, "MoveWindow", "InvalidateRect");
        RepaintNow(hwnd);
        EXPECT_TRUE(PlacedAt(hwndArrows, 120 - S, 0, S, 22));
        ASSERT_EQ(log.moves.size(), fMovedAway ? 1u : 0u);
        if (fMovedAway) {
            EXPECT_EQ(log.moves[0].hwnd, hwndArrows);
        }
        int cEdit = 0;
        int cArrows = 0;
        for (const InvalidateCall& c : log.invalidations) {
            EXPECT_TRUE(c.fWhole);
            EXPECT_FALSE(c.fErase);
            cEdit += c.hwnd == hwndEdit;
            cArrows += c.hwnd == hwndArrows;
        }
        EXPECT_GE(cEdit, 1);
        EXPECT_GE(cArrows, 1);
        EXPECT_FALSE(NeedsPaint(hwndEdit));
        EXPECT_FALSE(NeedsPaint(hwndArrows));
    }
    DestroyWindow(hwnd);
}

// ---------------------------------------------------------------------------------------------
// A paint before any layout: a control whose creation size never reached it.

WNDPROC s_pfnSpinProc = NULL;

LRESULT CALLBACK WithoutSizeMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        return 0;
    }
    return CallWindowProcA(s_pfnSpinProc, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK HoldBackSizes(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const HWND hwnd = reinterpret_cast<HWND>(wParam);
        char szClass[64] = "";
        GetClassNameA(hwnd, szClass, sizeof(szClass));
        if (lstrcmpA(szClass, SPIN_CLASS) == 0) {
            s_pfnSpinProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WithoutSizeMessages)));
        }
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

TEST_F(Layout, PaintBeforeAnyLayoutUsesTheZeroGeometry)
{
    const int S = SystemScrollBarWidth();
    const HHOOK hHook = SetWindowsHookExA(WH_CBT, HoldBackSizes, NULL, GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    WindowCallLog log;
    ASSERT_HOOKED(log, "MoveWindow", "InvalidateRect");
    HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, 22);
    UnhookWindowsHookEx(hHook);
    ASSERT_NE(hwnd, nullptr);

    PaintMarker(hwnd);
    UpdateWindow(hwnd);

    // The arrows at (2, -1), two pixels high; the frame (-1, -1)-(2, 2), of which the control
    // shows the column x = 1 and the row y = 1.
    const MoveCall* pArrowsMove = LastMoveOf(log, ArrowsOf(hwnd));
    ASSERT_NE(pArrowsMove, nullptr);
    EXPECT_EQ(*pArrowsMove, (MoveCall{ArrowsOf(hwnd), 2, -1, S, 2, TRUE}));
    EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), 2, -1, S, 2));
    // The edit was made where its first layout will put it, from (1, 1), and covers the frame's
    // corner pixel there.
    EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, 120 - S - 2, 20));
    EXPECT_EQ(PixelOf(hwnd, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(hwnd, 0, 1), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(hwnd, 0, 0), kMarker) << "inside the frame";
    EXPECT_NE(PixelOf(hwnd, 2, 0), kMarker) << "the arrows, right of the frame";
    EXPECT_EQ(PixelOf(hwnd, 0, 2), kMarker) << "below the frame";
    EXPECT_EQ(PixelOf(hwnd, 50, 10), GetSysColor(COLOR_WINDOW)) << "the edit";

    // The first size that reaches the control lays it out as usual.
    CallWindowProcA(s_pfnSpinProc, hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 22));
    RepaintNow(hwnd);
    EXPECT_TRUE(PlacedAt(EditOf(hwnd), 1, 1, 120 - S - 2, 20));
    EXPECT_TRUE(PlacedAt(ArrowsOf(hwnd), 120 - S, 0, S, 22));
    DestroyWindow(hwnd);
}

} // namespace
