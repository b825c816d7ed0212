// Sharp arrows at every DPI. Above 96 each arrow is its bitmap enlarged by the largest whole
// factor that fits its face (at least 1), every bitmap pixel a uniform square block, centred on
// the face, raised, sunken and disabled; the arrows are as wide as a scroll bar at the window's
// DPI, and laid out again when that DPI changes. The program runs in the ordinary prefix and in
// prefixes of their own at 144 and 192 DPI; the system-DPI cases need one of those. Under Wine a
// window's DPI is always the system's, so a window at another DPI is made by answering the
// DLL's look-up of GetDpiForWindow (WindowDpiOverride).
#include "paintprobe.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

const int kGlyphColumns = 7; // the eighth column is background
const int kBitmapRows = 7;
const int kTriangleRows = 4;

UINT SystemDpi()
{
    return GetDpiForSystem();
}

// ---------------------------------------------------------------------------------------------
// One button's arrow, found in a picture of the arrows.

struct ButtonCase {
    RECT rc;
    const char* const* rows;
    bool fPressed;
    bool fDisabled;
};

struct GlyphFound {
    bool fFound = false;
    int x = 0, y = 0, cx = 0, cy = 0;
};

// The box of the arrow's own colour, inside the face's frame and edges.
GlyphFound FindGlyph(const Picture& picture, const ButtonCase& button)
{
    const COLORREF crGlyph = button.fDisabled ? kDarkGrey : kBlack;
    const int xEnd = button.rc.right - (button.fPressed ? 2 : 3);
    const int yEnd = button.rc.bottom - (button.fPressed ? 2 : 3);
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = button.rc.top + 2; y <= yEnd; ++y) {
        for (int x = button.rc.left + 2; x <= xEnd; ++x) {
            if (picture.At(x, y) == crGlyph) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    GlyphFound found;
    if (x1 >= 0) {
        found.fFound = true;
        found.x = x0;
        found.y = y0;
        found.cx = x1 - x0 + 1;
        found.cy = y1 - y0 + 1;
    }
    return found;
}

// The largest whole factor that fits the face less its frame and edges; the stem is dropped
// from a face too short for the whole arrow, as at 96 DPI.
int ExpectedFactor(const RECT& rc, int* pcRows)
{
    const int w = rc.right - rc.left - 4;
    const int h = rc.bottom - rc.top - 4;
    *pcRows = h >= kBitmapRows ? kBitmapRows : kTriangleRows;
    return std::max(1, std::min(w / kGlyphColumns, h / *pcRows));
}

// The arrow is the bitmap enlarged by the expected factor, pixel for block, and where it is.
::testing::AssertionResult WholeFactorGlyph(const Picture& picture, const ButtonCase& button, GlyphFound* pFound)
{
    const GlyphFound found = FindGlyph(picture, button);
    if (!found.fFound) {
        return ::testing::AssertionFailure() << "no arrow on the button";
    }
    int cRows = 0;
    const int k = ExpectedFactor(button.rc, &cRows);
    if (found.cx != kGlyphColumns * k || found.cy != cRows * k) {
        return ::testing::AssertionFailure() << "the arrow is " << found.cx << " x " << found.cy << ", not "
                                             << kGlyphColumns * k << " x " << cRows * k << " (factor " << k << ")";
    }
    const int firstRow = cRows == kBitmapRows || button.rc.top == 0 ? 0 : kBitmapRows - kTriangleRows;
    for (int y = 0; y < found.cy; ++y) {
        for (int x = 0; x < found.cx; ++x) {
            const COLORREF crWant = BitmapColour(button.rows[firstRow + y / k][x / k]);
            const COLORREF crHave = picture.At(found.x + x, found.y + y);
            if (crHave != crWant) {
                return ::testing::AssertionFailure() << "block (" << x / k << ", " << y / k << ") pixel (" << x % k
                                                     << ", " << y % k << ") is " << ColourName(crHave) << ", not "
                                                     << ColourName(crWant);
            }
        }
    }
    *pFound = found;
    return ::testing::AssertionSuccess();
}

// Centred within one pixel: twice the offset from the face's centre is at most 2.
bool Centred(int start, int size, LONG faceStart, LONG faceEnd)
{
    return std::abs(2 * start + size - static_cast<int>(faceStart + faceEnd)) <= 2;
}

// No memory picture of the arrows can be had: they are drawn straight into the paint's DC.
HBITMAP WINAPI NoBitmap(HDC, int, int)
{
    return NULL;
}

class DpiHost : public ::testing::Test {
protected:
    Host host;

    HWND Make(int cy)
    {
        const HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, cy);
        SettlePaints(host.hwnd());
        return hwnd;
    }

    Picture Arrows(HWND hwndCtl, DWORD fPressed) { return PaintedArrows(host.hwnd(), hwndCtl, fPressed); }

    // Both arrows in every state, checked at each height; returns the largest factor seen.
    int CheckGlyphs(const std::vector<int>& heights)
    {
        int kLargest = 0;
        for (int cy : heights) {
            SCOPED_TRACE("height " + std::to_string(cy));
            const HWND hwnd = Make(cy);
            for (const bool fDisabled : {false, true}) {
                EnableWindow(hwnd, !fDisabled);
                GlyphFound raised[2];
                for (const DWORD fPressed : {DWORD(0), DWORD(kUpperHeld | kLowerHeld)}) {
                    SCOPED_TRACE(std::string(fDisabled ? "disabled, " : "") + (fPressed ? "sunken" : "raised"));
                    const Picture picture = Arrows(hwnd, fPressed);
                    const ButtonCase buttons[2] = {
                        {{0, 0, picture.cx, cy - cy / 2}, fDisabled ? kUpDisabled : kUp, fPressed != 0, fDisabled},
                        {{0, cy / 2, picture.cx, cy}, fDisabled ? kDownDisabled : kDown, fPressed != 0, fDisabled},
                    };
                    for (int i = 0; i < 2; ++i) {
                        SCOPED_TRACE(i == 0 ? "upper" : "lower");
                        GlyphFound found;
                        EXPECT_TRUE(WholeFactorGlyph(picture, buttons[i], &found));
                        int cRows = 0;
                        kLargest = std::max(kLargest, ExpectedFactor(buttons[i].rc, &cRows));
                        if (fPressed == 0) {
                            raised[i] = found;
                            EXPECT_TRUE(Centred(found.x, found.cx, buttons[i].rc.left, buttons[i].rc.right));
                            EXPECT_TRUE(Centred(found.y, found.cy, buttons[i].rc.top, buttons[i].rc.bottom));
                        } else {
                            // Sunken, the arrow moves one pixel right and down.
                            EXPECT_EQ(found.x, raised[i].x + 1);
                            EXPECT_EQ(found.y, raised[i].y + 1);
                        }
                    }
                }
            }
            Arrows(hwnd, 0);
            DestroyWindow(hwnd);
        }
        return kLargest;
    }

    // The arrows right of the frame, S wide over the control's height; the edit inside the frame.
    void CheckLayout(HWND hwnd, int S)
    {
        RECT rcClient;
        GetClientRect(hwnd, &rcClient);
        RECT rcArrows;
        GetWindowRect(ArrowsOf(hwnd), &rcArrows);
        MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&rcArrows), 2);
        const RECT rcArrowsWant = {rcClient.right - S, 0, rcClient.right, rcClient.bottom};
        EXPECT_TRUE(EqualRect(&rcArrows, &rcArrowsWant))
            << "arrows at (" << rcArrows.left << ", " << rcArrows.top << ")-(" << rcArrows.right << ", "
            << rcArrows.bottom << "), scroll bar " << S;
        RECT rcEdit;
        GetWindowRect(EditOf(hwnd), &rcEdit);
        MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&rcEdit), 2);
        const RECT rcEditWant = {1, 1, rcClient.right - S - 1, rcClient.bottom - 1};
        EXPECT_TRUE(EqualRect(&rcEdit, &rcEditWant));
        // The frame's corners, one pixel around the edit.
        EXPECT_EQ(PixelOf(hwnd, 0, 0), kBlack);
        EXPECT_EQ(PixelOf(hwnd, rcClient.right - S - 1, rcClient.bottom - 1), kBlack);
    }
};

const std::vector<int> kHeights = {22, 24, 30, 41, 60, 80};

#define SKIP_AT_96_DPI()                                                                                           \
    if (SystemDpi() <= 96) {                                                                                       \
        GTEST_SKIP() << "the system is at " << SystemDpi() << " DPI; the runs at 144 and 192 DPI cover this";      \
    }

TEST_F(DpiHost, AtTheSystemDpiArrowsAreAsWideAsItsScrollBarAndTheLayoutFollows)
{
    SKIP_AT_96_DPI();
    const int S = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(S, GetSystemMetricsForDpi(SM_CXVSCROLL, SystemDpi()));
    EXPECT_GT(S, GetSystemMetricsForDpi(SM_CXVSCROLL, 96)) << "the scroll bar does not grow with the DPI";
    for (int cy : kHeights) {
        SCOPED_TRACE("height " + std::to_string(cy));
        const HWND hwnd = Make(cy);
        CheckLayout(hwnd, S);
        DestroyWindow(hwnd);
    }
}

TEST_F(DpiHost, AtTheSystemDpiArrowsAreWholeFactorEnlargementsInEveryState)
{
    SKIP_AT_96_DPI();
    EXPECT_GE(CheckGlyphs(kHeights), 2) << "no height enlarged the arrows: the case shows little";
}

TEST_F(DpiHost, AWindowAtAnotherDpiHasThatDpisScrollBarAndArrows)
{
    const UINT nDpi = SystemDpi() + 48;
    WindowDpiOverride windowDpi(nDpi);
    const int S = GetSystemMetricsForDpi(SM_CXVSCROLL, nDpi);
    ASSERT_NE(S, GetSystemMetrics(SM_CXVSCROLL));
    const HWND hwnd = Make(40);
    CheckLayout(hwnd, S);
    DestroyWindow(hwnd);
    EXPECT_GE(CheckGlyphs({24, 60}), 2);
}

TEST_F(DpiHost, ArrowsDrawnWithoutAPictureAreEnlargedToo)
{
    WindowDpiOverride windowDpi(SystemDpi() + 48);
    ImportHook noPicture("CreateCompatibleBitmap", reinterpret_cast<void*>(NoBitmap));
    ASSERT_TRUE(noPicture.Installed());
    EXPECT_GE(CheckGlyphs({60}), 2);
}

// In the user's scheme the enlarged arrows are the same blocks in the scheme's colours, at the
// system's DPI above 96, or else at a window's DPI above the system's. The scheme is set for the
// whole session with SchemeColours, so this program runs alone.
TEST_F(DpiHost, InTheUsersSchemeTheEnlargedArrowsKeepTheirBlocks)
{
    std::unique_ptr<WindowDpiOverride> windowDpi;
    if (SystemDpi() <= 96) {
        windowDpi.reset(new WindowDpiOverride(SystemDpi() + 48));
    }
    const DWORD kPressStates[] = {0, kUpperHeld, kUpperHeld | kLowerHeld};
    for (const ColourScheme* scheme : kSchemes) {
        SCOPED_TRACE(scheme->name);
        for (int cy : {24, 41, 60}) {
            SCOPED_TRACE("height " + std::to_string(cy));
            const HWND hwnd = Make(cy);
            std::vector<ExpectedPicture> expected;
            for (const bool fDisabled : {false, true}) {
                EnableWindow(hwnd, !fDisabled);
                for (const DWORD fPressed : kPressStates) {
                    expected.push_back(ArrowsInScheme(Arrows(hwnd, fPressed), *scheme));
                }
            }
            SchemeColours colours(*scheme);
            size_t i = 0;
            for (const bool fDisabled : {false, true}) {
                EnableWindow(hwnd, !fDisabled);
                for (const DWORD fPressed : kPressStates) {
                    SCOPED_TRACE(std::string(fDisabled ? "disabled, " : "") + "pressed " + std::to_string(fPressed));
                    EXPECT_PICTURE(Arrows(hwnd, fPressed), expected[i++]);
                }
            }
            Arrows(hwnd, 0);
            DestroyWindow(hwnd);
        }
    }
}

TEST_F(DpiHost, ADpiChangeLaysTheControlOutAgain)
{
    const HWND hwnd = Make(40);
    CheckLayout(hwnd, GetSystemMetrics(SM_CXVSCROLL));
    {
        const UINT nDpi = SystemDpi() + 48;
        WindowDpiOverride windowDpi(nDpi);
        Send(hwnd, WM_DPICHANGED_AFTERPARENT);
        EXPECT_TRUE(NeedsPaint(hwnd));
        SettlePaints(host.hwnd());
        CheckLayout(hwnd, GetSystemMetricsForDpi(SM_CXVSCROLL, nDpi));
    }
    Send(hwnd, WM_DPICHANGED_AFTERPARENT);
    SettlePaints(host.hwnd());
    CheckLayout(hwnd, GetSystemMetrics(SM_CXVSCROLL));
}

} // namespace
