// The arrow buttons as a user sees them: two framed faces, raised or sunken in the system's
// colours, each with its arrow bitmap at its documented place, grey arrows on a disabled
// control, and a repaint that draws only the buttons it reaches.
#include "paintprobe.h"

#include <memory>

namespace {

// The source size of each arrow bitmap. Both numbers feed the squeeze and stretch sums in
// DrawExpectedButton, and they bound the indexes into a button's rows: 7 strings of 8 characters.
const int kBitmapWidth = 8;
const int kBitmapHeight = 7;

// These colours are asked for at each call, not written as constants, so the expected pictures
// follow the colours of the system that the tests run on.
COLORREF FrameColour() { return GetSysColor(COLOR_WINDOWFRAME); }
COLORREF FaceColour() { return GetSysColor(COLOR_BTNFACE); }
COLORREF ShadowColour() { return GetSysColor(COLOR_BTNSHADOW); }

// The rectangle is in the arrows window's coordinates, with right and bottom exclusive. The rows
// point at a bitmap table that the button does not own, one character for each source pixel.
struct ExpectedButton {
    RECT rc;
    const char* const* rows;
    bool fPressed;
};

// One button as the description draws it, limited to the part of the window being repainted.
// Where the bitmap is squeezed or stretched, a pixel may show any source pixel it covers.
void DrawExpectedButton(ExpectedPicture& picture, const ExpectedButton& button, const RECT& rcClip)
{
    const int l = button.rc.left;
    const int t = button.rc.top;
    const int r = button.rc.right;
    const int b = button.rc.bottom;
    // Pixels outside the clip are dropped here, so the steps below can draw the whole button. They
    // run from back to front: frame and face, then the edges, then the arrow. A later call for the
    // same pixel has to win, so the order matters.
    auto put = [&](int x, int y, const std::vector<COLORREF>& colours) {
        if (x >= rcClip.left && x < rcClip.right && y >= rcClip.top && y < rcClip.bottom) {
            picture.SetAny(x, y, colours);
        }
    };
    for (int y = t; y < b; ++y) {
        for (int x = l; x < r; ++x) {
            const bool fOutline = x == l || x == r - 1 || y == t || y == b - 1;
            put(x, y, {fOutline ? FrameColour() : FaceColour()});
        }
    }
    // A pressed button has shadow only along its top and left, inside the frame; its right and
    // bottom keep the face colour.
    if (button.fPressed) {
        for (int y = t + 1; y <= b - 2; ++y) put(l + 1, y, {ShadowColour()});
        for (int x = l + 1; x <= r - 2; ++x) put(x, t + 1, {ShadowColour()});
    } else {
        // White stops one pixel short of the far ends, and the shadow lines take those corners. On
        // a 16 by 11 button at the origin, white covers (1, 1) to (1, 8) and (1, 1) to (13, 1),
        // while shadow holds row 9 and column 14, the corners (1, 9) and (14, 1) included.
        for (int y = t + 1; y <= b - 3; ++y) put(l + 1, y, {kWhite});
        for (int x = l + 1; x <= r - 3; ++x) put(x, t + 1, {kWhite});
        for (int x = l + 1; x <= r - 2; ++x) put(x, b - 2, {ShadowColour()});
        for (int y = t + 1; y <= b - 2; ++y) put(r - 2, y, {ShadowColour()});
    }

    const int w = r - l;
    const int h = b - t;
    // The arrow starts at (w - 8 + 1) / 2 from the button's left edge. A button 16 wide gives 9 /
    // 2 = 4, and one 17 wide gives 5.
    int x0 = l + (w - kBitmapWidth + 1) / 2;
    int y0;
    int sourceTop;
    int sourceRows;
    int destRows;
    // The whole bitmap needs 7 rows between two-pixel margins, so a button must be at least 11
    // high. At 11 it is copied row for row, and at 20 its 7 rows are spread over 16.
    if (h - 4 >= kBitmapHeight) {
        sourceTop = 0;
        sourceRows = kBitmapHeight;
        destRows = h - 4;
        y0 = t + 2;
    } else {
        // Only the triangle: the top rows of the upper arrow, the bottom rows of the lower one.
        sourceTop = t != 0 ? 3 : 0;
        // Four of the seven rows remain. A button 10 high puts them 3 below its top: (10 - 4) / 2.
        // The upper button is recognised by its top being 0, so a button placed elsewhere is taken
        // for the lower one.
        sourceRows = kBitmapHeight - 3;
        destRows = sourceRows;
        y0 = t + (h - destRows) / 2;
    }
    // Pressing moves the arrow one pixel right and down without changing its size.
    if (button.fPressed) {
        ++x0;
        ++y0;
    }
    // Eight source columns are squeezed into seven.
    const int destColumns = kBitmapWidth - 1;
    for (int j = 0; j < destRows; ++j) {
        for (int i = 0; i < destColumns; ++i) {
            std::vector<COLORREF> colours;
            // The first and last source pixels that a destination pixel covers. Subtracting 1
            // before dividing leaves out a pixel that is only touched at its border: for column 6,
            // c0 = 48 / 7 = 6 and c1 = 55 / 7 = 7, where 56 / 7 would read past the row. In a
            // button 20 high, rows j = 7 and j = 8 both give r0 = r1 = 3, so source row 3 shows
            // twice.
            const int c0 = i * kBitmapWidth / destColumns;
            const int c1 = ((i + 1) * kBitmapWidth - 1) / destColumns;
            const int r0 = sourceTop + j * sourceRows / destRows;
            const int r1 = sourceTop + ((j + 1) * sourceRows - 1) / destRows;
            for (int sy = r0; sy <= r1; ++sy) {
                for (int sx = c0; sx <= c1; ++sx) {
                    colours.push_back(BitmapColour(button.rows[sy][sx]));
                }
            }
            put(x0 + i, y0 + j, colours);
        }
    }
}

// The last two members have defaults, so a list such as {true, 0} means a disabled control with
// nothing held and both buttons drawn. Only the partial repaint test changes them.
struct ArrowsLook {
    bool fDisabled;
    DWORD fPressed;     // the buttons held: kUpperHeld, kLowerHeld
    bool fUpper = true; // the buttons that the repaint draws
    bool fLower = true;
};

// With an odd height the two buttons overlap by one row. For 21 the upper one covers rows 0 to 10
// and the lower one rows 10 to 20; for 22 they meet at row 11 without overlapping.
RECT UpperButton(int cx, int cy) { return {0, 0, cx, cy - cy / 2}; }
RECT LowerButton(int cx, int cy) { return {0, cy / 2, cx, cy}; }

// The whole arrows window after a repaint of rcClip over a window painted with kMarker.
ExpectedPicture ExpectedArrows(int cx, int cy, const ArrowsLook& look, const RECT& rcClip)
{
    // Each pixel starts as the marker, so whatever the buttons below do not cover is expected to
    // be left untouched.
    ExpectedPicture picture(cx, cy, kMarker);
    if (look.fUpper) {
        DrawExpectedButton(picture, {UpperButton(cx, cy), look.fDisabled ? kUpDisabled : kUp,
                                     (look.fPressed & kUpperHeld) != 0}, rcClip);
    }
    // The lower button comes second so that it wins the shared row of an odd height. In a control
    // 9 high with both held, the upper arrow takes rows 1 to 4, and the lower button's frame then
    // covers row 4.
    if (look.fLower) {
        DrawExpectedButton(picture, {LowerButton(cx, cy), look.fDisabled ? kDownDisabled : kDown,
                                     (look.fPressed & kLowerHeld) != 0}, rcClip);
    }
    return picture;
}

ExpectedPicture ExpectedArrows(int cx, int cy, const ArrowsLook& look)
{
    return ExpectedArrows(cx, cy, look, {0, 0, cx, cy});
}

struct SizeCase {
    int cxScroll; // the scroll-bar width the DLL sees; 0: the system's
    int cy;       // the control's height, and so the arrows'
};

std::ostream& operator<<(std::ostream& os, const SizeCase& c)
{
    return os << "scroll bar " << (c.cxScroll != 0 ? std::to_string(c.cxScroll) : std::string("of the system"))
              << ", height " << c.cy;
}

// Buttons 11 and 11 high, 11 and 11 sharing a row, 10 high (the stem dropped), 20 high (the
// arrow stretched), and small ones.
const SizeCase kSizes[] = {
    {0, 22}, {0, 21}, {0, 20}, {0, 40}, {0, 9},
    {16, 22}, {16, 21}, {16, 20}, {16, 40},
};

const DWORD kPressStates[] = {0, kUpperHeld, kLowerHeld, kUpperHeld | kLowerHeld};

// The default label serves for any value but the three above it. That fits as long as kPressStates
// holds no other combination than both buttons.
std::string PressName(DWORD fPressed)
{
    switch (fPressed) {
    case 0: return "raised";
    case kUpperHeld: return "upper pressed";
    case kLowerHeld: return "lower pressed";
    default: return "both pressed";
    }
}

// Holds the host window and, when a case asks for one, the replaced scroll-bar width. Members are
// destroyed in reverse order, so the width override goes before the host does.
class ArrowPaint : public ::testing::Test {
protected:
    Host host;
    std::unique_ptr<ScrollBarWidthOverride> scrollBar;

    HWND Make(const SizeCase& size, DWORD style = 0)
    {
        // The old override must go first. Calling reset with a new object builds that object
        // before it destroys the old one, so two overrides would overlap for a moment. It also
        // brings the system's width back for a case whose cxScroll is 0.
        scrollBar.reset();
        if (size.cxScroll != 0) {
            scrollBar.reset(new ScrollBarWidthOverride(size.cxScroll));
        }
        HWND hwnd = host.Create(SPS_ARROWS | style, 100, 10, 10, 120, size.cy);
        SettlePaints(host.hwnd());
        return hwnd;
    }

    // Shows the buttons held as given, painted over a marker, and reads them back.
    Picture Paint(HWND hwndCtl, DWORD held, const RECT* prc = NULL)
    {
        // The hold lasts until the method returns, so both the painting and the check for leftover
        // updates happen while the buttons are held.
        HeldArrows hold(hwndCtl, held);
        const Picture picture = PaintedArrows(host.hwnd(), hwndCtl, 0, prc);
        // This is a non-fatal check because gtest's fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_FALSE(NeedsPaint(ArrowsOf(hwndCtl))) << "the paint left part of the arrows to update";
        return picture;
    }
};

TEST_F(ArrowPaint, RaisedAndSunkenButtonsAtEveryHeight)
{
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size);
        HWND hwnd = Make(size);
        // The width is checked against the override or the system's metric. The expected picture
        // is built from the size actually read back, so a wrong size is reported by the two size
        // checks below.
        const int cxExpected = size.cxScroll != 0 ? size.cxScroll : GetSystemMetrics(SM_CXVSCROLL);
        for (DWORD fPressed : kPressStates) {
            SCOPED_TRACE(PressName(fPressed));
            const Picture picture = Paint(hwnd, fPressed);
            EXPECT_EQ(picture.cx, cxExpected);
            EXPECT_EQ(picture.cy, size.cy);
            EXPECT_PICTURE(picture, ExpectedArrows(picture.cx, picture.cy, {false, fPressed}));
        }
        DestroyWindow(hwnd);
    }
}

// Being disabled changes only which bitmap is expected. The frame, the edges and the one-pixel
// shift of a held button stay as on an enabled control.
TEST_F(ArrowPaint, DisabledControlShowsGreyArrowsRaisedOrSunken)
{
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size);
        HWND hwnd = Make(size, WS_DISABLED);
        for (DWORD fPressed : kPressStates) {
            SCOPED_TRACE(PressName(fPressed));
            const Picture picture = Paint(hwnd, fPressed);
            EXPECT_PICTURE(picture, ExpectedArrows(picture.cx, picture.cy, {true, fPressed}));
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(ArrowPaint, DisablingTheControlTurnsTheArrowsGreyAtOnce)
{
    HWND hwnd = Make({0, 22});
    const HWND hwndArrows = ArrowsOf(hwnd);
    RECT rc;
    GetClientRect(hwndArrows, &rc);

    // The marker makes a missing repaint visible. Nothing here asks the arrows to repaint, so if
    // EnableWindow did not lead to it, the marker would still be there when the window is
    // captured.
    PaintMarker(hwndArrows);
    EnableWindow(hwnd, FALSE);
    SettlePaints(host.hwnd());
    EXPECT_PICTURE(CaptureWindow(hwndArrows), ExpectedArrows(rc.right, rc.bottom, {true, 0}));

    // The marker is laid again so that the way back to enabled has to cause a repaint of its own.
    PaintMarker(hwndArrows);
    EnableWindow(hwnd, TRUE);
    SettlePaints(host.hwnd());
    EXPECT_PICTURE(CaptureWindow(hwndArrows), ExpectedArrows(rc.right, rc.bottom, {false, 0}));
    DestroyWindow(hwnd);
}

// A few pixels written out, for a scroll bar 16 wide: the arrow 7 columns wide from x = 4
// (x = 5 when pressed), its triangle and stem rows where the buttons' heights put them.
TEST_F(ArrowPaint, ArrowPixelsOfTheClassicSizes)
{
    // The values index the expected colours array further down, so the two lists must keep the
    // same order.
    enum Kind { kInk, kGrey, kFace, kShadowed, kHighlight, kFramed, kInkDisabled };
    struct Probe {
        int cy;
        DWORD fPressed;
        bool fDisabled;
        int x, y;
        Kind kind;
        const char* what;
    };
    // These coordinates are literals, so they also check the arithmetic of DrawExpectedButton. At
    // height 22 the upper bitmap starts at y = 2, which puts source row 3 at y = 5 and the last
    // stem row at 2 + 6 = 8. The lower button starts at 11, so its bitmap begins at 13 and its row
    // 3 falls at 16.
    const Probe probes[] = {
        {22, 0, false, 4, 5, kInk, "upper base row, first column"},
        {22, 0, false, 9, 5, kInk, "upper base row, sixth column"},
        {22, 0, false, 3, 5, kFace, "left of the upper arrow"},
        {22, 0, false, 6, 8, kInk, "upper stem, last row"},
        {22, 0, false, 7, 8, kInk, "upper stem, last row"},
        {22, 0, false, 4, 8, kGrey, "beside the upper stem"},
        {22, 0, false, 9, 8, kGrey, "beside the upper stem"},
        {22, 0, false, 7, 9, kShadowed, "upper bottom edge"},
        {22, 0, false, 1, 5, kHighlight, "upper left edge"},
        {22, 0, false, 14, 5, kShadowed, "upper right edge"},
        {22, 0, false, 0, 5, kFramed, "upper frame"},
        {22, 0, false, 15, 5, kFramed, "upper frame"},
        {22, 0, false, 6, 13, kInk, "lower stem, first row"},
        {22, 0, false, 4, 13, kGrey, "beside the lower stem"},
        {22, 0, false, 4, 16, kInk, "lower base row"},
        {22, 0, false, 9, 16, kInk, "lower base row"},
        {22, kUpperHeld, false, 5, 6, kInk, "pressed: base row one down and right"},
        {22, kUpperHeld, false, 10, 6, kInk, "pressed: base row one down and right"},
        {22, kUpperHeld, false, 4, 6, kFace, "pressed: left of the moved arrow"},
        {22, kUpperHeld, false, 7, 9, kInk, "pressed: stem reaches the row above the frame"},
        {22, kUpperHeld, false, 1, 5, kShadowed, "pressed: left edge"},
        {22, kUpperHeld, false, 7, 1, kShadowed, "pressed: top edge"},
        {22, kUpperHeld, false, 14, 5, kFace, "pressed: no right edge"},
        {22, kUpperHeld, false, 12, 9, kFace, "pressed: no bottom edge"},
        {20, 0, false, 4, 6, kInk, "10 high: upper base row at t + 3 + 3"},
        {20, 0, false, 9, 6, kInk, "10 high: upper base row"},
        {20, 0, false, 6, 7, kFace, "10 high: upper stem dropped"},
        {20, 0, false, 7, 2, kFace, "10 high: nothing above the tip"},
        {20, 0, false, 4, 13, kInk, "10 high: lower base row at t + 3"},
        {20, 0, false, 9, 13, kInk, "10 high: lower base row"},
        {20, 0, false, 6, 12, kFace, "10 high: lower stem dropped"},
        {20, 0, false, 6, 17, kFace, "10 high: nothing below the tip"},
        {40, 0, false, 6, 17, kInk, "20 high: upper stem stretched down to t + 17"},
        {40, 0, false, 4, 17, kGrey, "20 high: beside the stretched stem"},
        {40, 0, false, 6, 18, kShadowed, "20 high: bottom edge below it"},
        {40, 0, false, 4, 9, kInk, "20 high: base row doubled"},
        {40, 0, false, 9, 10, kInk, "20 high: base row doubled"},
        {22, 0, true, 4, 5, kInkDisabled, "disabled: base row in dark grey"},
        {22, 0, true, 6, 8, kInkDisabled, "disabled: stem in dark grey"},
        {22, 0, true, 6, 13, kInkDisabled, "disabled: lower stem in dark grey"},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(::testing::Message() << p.what << " at (" << p.x << ", " << p.y << "), height " << p.cy);
        HWND hwnd = Make({16, p.cy}, p.fDisabled ? WS_DISABLED : 0);
        const Picture picture = Paint(hwnd, p.fPressed);
        // The x values in the table hold only for arrows 16 wide, so the test stops here if the
        // override did not take effect.
        ASSERT_EQ(picture.cx, 16);
        const COLORREF expected[] = {kBlack, kLightGrey, FaceColour(), ShadowColour(), kWhite, FrameColour(),
                                     kDarkGrey};
        EXPECT_EQ(ColourName(picture.At(p.x, p.y)), ColourName(expected[p.kind]));
        DestroyWindow(hwnd);
    }
}

// Whatever is on the screen outside the repainted part stays: the class erases nothing, and a
// button that the update rectangle does not reach is not drawn at all.
TEST_F(ArrowPaint, RepaintDrawsOnlyTheButtonsItReaches)
{
    struct PartCase {
        const char* what;
        int cy;
        RECT rc;     // right -1: the arrows' width
        bool fUpper, fLower;
    };
    // Bottom is exclusive, so at height 22 a strip ending at 11 stops short of the lower button.
    // At height 21 row 10 belongs to both buttons: a repaint of rows 0 to 10 reaches both, while
    // one starting at row 10 expects the lower button alone, whose frame fills that row.
    const PartCase cases[] = {
        {"the lower button, even height", 22, {0, 11, -1, 22}, false, true},
        {"the upper button, even height", 22, {0, 0, -1, 11}, true, false},
        {"the lower button, odd height", 21, {0, 10, -1, 21}, false, true},
        {"the upper button, odd height: its last row is the lower one's first", 21, {0, 0, -1, 11}, true, true},
        {"a strip in the lower half", 22, {0, 13, -1, 15}, false, true},
        {"a strip starting on the middle row", 21, {0, 10, -1, 12}, false, true},
        {"a patch in the upper half", 22, {2, 3, 8, 5}, true, false},
        {"a strip ending on the middle row", 22, {0, 4, -1, 11}, true, false},
        {"a strip across the middle", 22, {0, 10, -1, 12}, true, true},
        {"the whole window", 40, {0, 0, -1, 40}, true, true},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = Make({0, c.cy});
        RECT rcClient;
        GetClientRect(ArrowsOf(hwnd), &rcClient);
        // The table is constant and the arrows' width is known only once the window exists, so the
        // -1 is replaced in a copy.
        RECT rc = c.rc;
        if (rc.right < 0) {
            rc.right = rcClient.right;
        }
        for (DWORD fPressed : {DWORD(0), DWORD(kUpperHeld | kLowerHeld)}) {
            SCOPED_TRACE(PressName(fPressed));
            const Picture picture = Paint(hwnd, fPressed, &rc);
            ArrowsLook look = {false, fPressed};
            look.fUpper = c.fUpper;
            look.fLower = c.fLower;
            // The same rectangle limits both the real repaint and the expected drawing, and the
            // rest of the picture must still be the marker.
            EXPECT_PICTURE(picture, ExpectedArrows(rcClient.right, rcClient.bottom, look, rc));
        }
        DestroyWindow(hwnd);
    }
}

// The control's own paint: a one-pixel black line tight around the edit, nothing inside it.
TEST_F(ArrowPaint, ControlFrameIsABlackLineAroundTheEdit)
{
    struct FrameCase {
        DWORD style;
        int cx, cy;
    };
    // Styles with and without arrows are both here because the edit's right edge, and the black
    // line beside it, depend on them.
    const FrameCase cases[] = {{SPS_ARROWS, 120, 22}, {SPS_ARROWS, 60, 40}, {0, 120, 22}, {0, 30, 9}};
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.style ? "arrows " : "") << c.cx << " x " << c.cy);
        HWND hwnd = host.Create(c.style, 100, 10, 10, c.cx, c.cy);
        SettlePaints(host.hwnd());
        // The frame lies around the edit, one pixel outside it.
        RECT rcEdit;
        GetWindowRect(EditOf(hwnd), &rcEdit);
        // GetWindowRect answers in screen coordinates. Passing 2 points maps the rectangle's two
        // corners in one call.
        MapWindowPoints(NULL, hwnd, reinterpret_cast<POINT*>(&rcEdit), 2);
        ASSERT_EQ(rcEdit.left, 1);
        ASSERT_EQ(rcEdit.top, 1);
        // Right and bottom are exclusive, so they already name the column and row just past the
        // edit, where the line is expected. In a control 22 high the edit ends at 21, which is the
        // control's last row.
        const int right = rcEdit.right;
        const int bottom = rcEdit.bottom;
        ASSERT_EQ(bottom, c.cy - 1);

        PaintMarker(hwnd);
        RepaintNow(hwnd);
        // Both loops include their end value, so all four corners of the line are checked.
        for (int x = 0; x <= right; ++x) {
            EXPECT_EQ(PixelOf(hwnd, x, 0), kBlack) << "top line, x = " << x;
            EXPECT_EQ(PixelOf(hwnd, x, bottom), kBlack) << "bottom line, x = " << x;
        }
        for (int y = 0; y <= bottom; ++y) {
            EXPECT_EQ(PixelOf(hwnd, 0, y), kBlack) << "left line, y = " << y;
            EXPECT_EQ(PixelOf(hwnd, right, y), kBlack) << "right line, y = " << y;
        }
        // Inside, the edit paints its own background; right of the line, the arrows their frame.
        EXPECT_EQ(PixelOf(hwnd, 1, 1), GetSysColor(COLOR_WINDOW));
        // This is the edit's last pixel, diagonally inside the bottom right corner of the line.
        EXPECT_EQ(PixelOf(hwnd, right - 1, bottom - 1), GetSysColor(COLOR_WINDOW));
        if (c.style & SPS_ARROWS) {
            // The column after the line is the first one of the arrows, and row 3 lies beside the
            // upper button, so the button's own outline shows there.
            EXPECT_EQ(PixelOf(hwnd, right + 1, 3), FrameColour());
        }
        // Neither the control nor its edit may be left with an area still to update.
        EXPECT_FALSE(NeedsPaint(hwnd));
        EXPECT_FALSE(NeedsPaint(EditOf(hwnd)));
        DestroyWindow(hwnd);
    }
}

} // namespace
