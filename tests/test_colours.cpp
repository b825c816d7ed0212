// The user's colours. In high contrast, and in any scheme whose button text is not black, each
// arrow is its bitmap's shape in the button text colour (grey text while disabled) on the button
// face, with no box, between the scheme's highlight and shadow edges; the frame is the window
// text colour, which stands out from the window colour; an edit that its host does not colour
// gets the scheme's text colours. An existing control follows a change at its next paint and
// comes back to its own look, pixel for pixel, with the default colours. SetSysColors changes
// the colours of the whole session, so this program runs alone and puts them back however a
// test ends.
#include "paintprobe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A colour that nothing paints: what the edit's DC held before the control answered.
const COLORREF kUnset = RGB(1, 2, 3);

struct StateCase {
    const char* name;
    DWORD held; // kUpperHeld, kLowerHeld
    bool fDisabled;
};

const StateCase kStates[] = {
    {"raised", 0, false},
    {"upper pressed", kUpperHeld, false},
    {"lower pressed", kLowerHeld, false},
    {"disabled", 0, true},
    {"disabled, both pressed", kUpperHeld | kLowerHeld, true},
};

// Buttons 11 and 11 high, sharing a row, 10 high (the stem dropped), 20 high (stretched).
const int kHeights[] = {22, 21, 20, 40};

class Colours : public ::testing::Test {
protected:
    Host host;

    HWND Make(int cy, DWORD style = SPS_ARROWS)
    {
        const HWND hwnd = host.Create(style, 100, 10, 10, 120, cy);
        Send(hwnd, SPM_SETRANGE, 99, 0);
        Send(hwnd, SPM_SETVALUE, 8);
        SettlePaints(host.hwnd());
        return hwnd;
    }

    Picture Arrows(HWND hwndCtl, const StateCase& state)
    {
        EnableWindow(hwndCtl, !state.fDisabled);
        return PaintedArrows(host.hwnd(), hwndCtl, state.held);
    }
};

// The one-pixel frame around the edit, read back: every pixel of its four lines.
std::vector<COLORREF> FramePixels(HWND hwndCtl)
{
    const RECT rcEdit = EditPlaceOf(hwndCtl);
    const int right = rcEdit.right;
    const int bottom = rcEdit.bottom;
    std::vector<COLORREF> pixels;
    const Picture picture = CaptureWindow(hwndCtl);
    for (int x = 0; x <= right; ++x) {
        pixels.push_back(picture.At(x, 0));
        pixels.push_back(picture.At(x, bottom));
    }
    for (int y = 0; y <= bottom; ++y) {
        pixels.push_back(picture.At(0, y));
        pixels.push_back(picture.At(right, y));
    }
    return pixels;
}

bool AllOf(const std::vector<COLORREF>& pixels, COLORREF c)
{
    return std::all_of(pixels.begin(), pixels.end(), [c](COLORREF p) { return p == c; });
}

TEST_F(Colours, ArrowsAreTheBitmapsShapesInTheSchemesColours)
{
    for (const ColourScheme* scheme : kSchemes) {
        SCOPED_TRACE(scheme->name);
        for (int cy : kHeights) {
            SCOPED_TRACE("height " + std::to_string(cy));
            const HWND hwnd = Make(cy);
            std::vector<ExpectedPicture> expected;
            for (const StateCase& state : kStates) {
                expected.push_back(ArrowsInScheme(Arrows(hwnd, state), *scheme));
            }
            SchemeColours colours(*scheme);
            for (size_t i = 0; i < expected.size(); ++i) {
                SCOPED_TRACE(kStates[i].name);
                EXPECT_PICTURE(Arrows(hwnd, kStates[i]), expected[i]);
            }
            DestroyWindow(hwnd);
        }
    }
}

// The one-pixel tip of each arrow, which a recoloured bitmap squeezed into seven columns loses:
// inside the 22-high buttons at 96 DPI, the upper arrow's first row and the lower arrow's last.
TEST_F(Colours, ArrowsKeepTheirTips)
{
    ScrollBarWidthOverride scrollBar(16);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    for (const ColourScheme* scheme : kSchemes) {
        SCOPED_TRACE(scheme->name);
        const HWND hwnd = Make(22);
        SchemeColours colours(*scheme);
        for (const StateCase& state : {kStates[0], kStates[3]}) {
            SCOPED_TRACE(state.name);
            const COLORREF crArrow = state.fDisabled ? scheme->grayText : scheme->text;
            const Picture picture = Arrows(hwnd, state);
            for (int y : {2, 19}) {
                int cTip = 0;
                for (int x = 2; x < 14; ++x) {
                    cTip += picture.At(x, y) == crArrow ? 1 : 0;
                }
                EXPECT_GE(cTip, 1) << "no tip on row " << y;
                EXPECT_LE(cTip, 2) << "row " << y;
            }
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(Colours, FrameIsTheWindowTextColourAndContrastsWithTheWindow)
{
    struct FrameCase {
        DWORD style;
        int cx, cy;
    };
    const FrameCase cases[] = {{SPS_ARROWS, 120, 22}, {0, 120, 22}, {SPS_ARROWS, 60, 40}};
    for (const ColourScheme* scheme : kSchemes) {
        SCOPED_TRACE(scheme->name);
        std::vector<HWND> controls;
        for (const FrameCase& c : cases) {
            controls.push_back(host.Create(c.style, 100, 10, 10 + 50 * static_cast<int>(controls.size()), c.cx, c.cy));
        }
        SettlePaints(host.hwnd());
        for (HWND hwnd : controls) {
            EXPECT_TRUE(AllOf(FramePixels(hwnd), kBlack)) << "the default colours' frame is black";
        }
        {
            SchemeColours colours(*scheme);
            for (HWND hwnd : controls) {
                EXPECT_TRUE(AllOf(FramePixels(hwnd), scheme->windowText));
                EXPECT_EQ(PixelOf(hwnd, 1, 1), scheme->window) << "the edit's background";
            }
            EXPECT_GE(ContrastRatio(PixelOf(controls[0], 0, 5), PixelOf(controls[0], 1, 5)), 3.0);
        }
        for (HWND hwnd : controls) {
            DestroyWindow(hwnd);
        }
    }
}

// The arrows, raised and disabled, on their face, and the frame on the window colour, as the
// screen shows them in the default colours and in each scheme.
TEST_F(Colours, ContrastsOfTheArrowsAndTheFrame)
{
    ScrollBarWidthOverride scrollBar(16);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    const HWND hwnd = Make(22);
    const HWND hwndDisabled = host.Create(SPS_ARROWS | WS_DISABLED, 101, 10, 60, 120, 22);
    // The upper arrow's stem and the face beside it; the frame and the edit's background inside
    // it, above the text.
    const auto measure = [&](const char* pszName) {
        SettlePaints(host.hwnd());
        const Picture arrows = CaptureWindow(ArrowsOf(hwnd));
        const Picture disabled = CaptureWindow(ArrowsOf(hwndDisabled));
        const COLORREF crFrame = PixelOf(hwnd, 0, 1);
        const COLORREF crWindow = PixelOf(hwnd, 1, 1);
        const double frame = ContrastRatio(crFrame, crWindow);
        std::printf("colours: %-20s arrow %s on %s %5.1f:1, disabled arrow %s %5.1f:1, frame %s on %s %5.1f:1\n",
                    pszName, ColourName(arrows.At(6, 8)).c_str(), ColourName(arrows.At(3, 5)).c_str(),
                    ContrastRatio(arrows.At(6, 8), arrows.At(3, 5)), ColourName(disabled.At(6, 8)).c_str(),
                    ContrastRatio(disabled.At(6, 8), disabled.At(3, 5)), ColourName(crFrame).c_str(),
                    ColourName(crWindow).c_str(), frame);
        return frame;
    };
    measure("default");
    for (const ColourScheme* scheme : kSchemes) {
        SCOPED_TRACE(scheme->name);
        SchemeColours colours(*scheme);
        EXPECT_GE(measure(scheme->name), 3.0);
        EXPECT_EQ(ColourName(PixelOf(ArrowsOf(hwndDisabled), 6, 8)), ColourName(scheme->grayText));
        EXPECT_EQ(ColourName(PixelOf(ArrowsOf(hwndDisabled), 3, 5)), ColourName(scheme->face));
    }
    DestroyWindow(hwndDisabled);
    DestroyWindow(hwnd);
}

// A colour between two others, as smoothed text blends its colour into the background: the same
// share of the way from a to b in each channel, within rounding.
bool Blends(COLORREF c, COLORREF a, COLORREF b)
{
    const int channels[3][3] = {{GetRValue(c), GetRValue(a), GetRValue(b)},
                                {GetGValue(c), GetGValue(a), GetGValue(b)},
                                {GetBValue(c), GetBValue(a), GetBValue(b)}};
    double share = -1;
    for (const auto& ch : channels) {
        if (ch[1] == ch[2]) {
            if (ch[0] != ch[1]) {
                return false;
            }
            continue;
        }
        const double s = static_cast<double>(ch[0] - ch[1]) / (ch[2] - ch[1]);
        if (s < -0.01 || s > 1.01 || (share >= 0 && std::abs(s - share) * std::abs(ch[2] - ch[1]) > 2)) {
            return false;
        }
        share = s;
    }
    return true;
}

// What the edit is told to draw with: the control's answer to the edit's WM_CTLCOLOREDIT.
struct EditColours {
    LRESULT brush;
    COLORREF text, background;
};

EditColours AskEditColours(HWND hwndCtl)
{
    const HDC hdcScreen = GetDC(NULL);
    const HDC hdc = CreateCompatibleDC(hdcScreen);
    SetTextColor(hdc, kUnset);
    SetBkColor(hdc, kUnset);
    EditColours colours;
    colours.brush =
        Send(hwndCtl, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(EditOf(hwndCtl)));
    colours.text = GetTextColor(hdc);
    colours.background = GetBkColor(hdc);
    DeleteDC(hdc);
    ReleaseDC(NULL, hdcScreen);
    return colours;
}

TEST_F(Colours, AnEditThatItsHostDoesNotColourTakesTheSchemesTextColours)
{
    const HWND hwnd = Make(22, 0);
    // In the default colours the DC is left as the edit gave it: the edit's own colours.
    EditColours asked = AskEditColours(hwnd);
    EXPECT_EQ(asked.brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
    EXPECT_EQ(asked.text, kUnset);
    EXPECT_EQ(asked.background, kUnset);
    for (const ColourScheme* scheme : kSchemes) {
        SCOPED_TRACE(scheme->name);
        SchemeColours colours(*scheme);
        asked = AskEditColours(hwnd);
        EXPECT_EQ(asked.brush, reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
        EXPECT_EQ(ColourName(asked.text), ColourName(scheme->windowText));
        EXPECT_EQ(ColourName(asked.background), ColourName(scheme->window));
        EnableWindow(hwnd, FALSE);
        EXPECT_EQ(ColourName(AskEditColours(hwnd).text), ColourName(scheme->grayText));
        EnableWindow(hwnd, TRUE);

        // The value's digit on the screen: the text colour on the window colour, its edges
        // smoothed between the two. The edit fills the digit's cell with the DC's background
        // colour, which without the scheme's would stay white.
        SettlePaints(host.hwnd());
        const Picture edit = CaptureWindow(EditOf(hwnd));
        int cText = 0;
        int cOther = 0;
        for (COLORREF c : edit.pixels) {
            cText += c == scheme->windowText ? 1 : 0;
            cOther += Blends(c, scheme->window, scheme->windowText) ? 0 : 1;
        }
        EXPECT_GT(cText, 0) << "the digit is not in the window text colour";
        EXPECT_EQ(cOther, 0) << "pixels of other colours";
        EXPECT_EQ(ColourName(edit.At(0, 0)), ColourName(scheme->window)) << "the digit's cell";

        // A host that colours its edits colours this one: its DC is left to the host.
        HBRUSH hbrHost = CreateSolidBrush(RGB(0x20, 0x40, 0x60));
        host.rec.hbrCtlColor = hbrHost;
        asked = AskEditColours(hwnd);
        EXPECT_EQ(asked.brush, reinterpret_cast<LRESULT>(hbrHost));
        EXPECT_EQ(asked.text, kUnset);
        host.rec.hbrCtlColor = NULL;
        DeleteObject(hbrHost);
    }
    DestroyWindow(hwnd);
}

// The system repaints every window after a change of the colours but tells only top-level
// windows of it; the control follows at that paint, and is its own look again, pixel for pixel,
// once the default colours are back.
TEST_F(Colours, AnExistingControlFollowsAChangeAndComesBack)
{
    const HWND hwnd = Make(22);
    const HWND hwndBare = host.Create(0, 101, 10, 60, 120, 22);
    SettlePaints(host.hwnd());
    const Picture arrowsBefore = CaptureWindow(ArrowsOf(hwnd));
    const Picture controlBefore = CaptureWindow(hwnd);
    const Picture bareBefore = CaptureWindow(hwndBare);
    for (const ColourScheme* scheme : kSchemes) {
        SCOPED_TRACE(scheme->name);
        const ExpectedPicture arrowsInScheme = ArrowsInScheme(arrowsBefore, *scheme);
        {
            SchemeColours colours(*scheme);
            EXPECT_PICTURE(CaptureWindow(ArrowsOf(hwnd)), arrowsInScheme);
            EXPECT_TRUE(AllOf(FramePixels(hwnd), scheme->windowText));
            EXPECT_TRUE(AllOf(FramePixels(hwndBare), scheme->windowText));
        }
        EXPECT_EQ(CaptureWindow(ArrowsOf(hwnd)).pixels, arrowsBefore.pixels);
        EXPECT_EQ(CaptureWindow(hwnd).pixels, controlBefore.pixels);
        EXPECT_EQ(CaptureWindow(hwndBare).pixels, bareBefore.pixels);
    }
    DestroyWindow(hwndBare);
    DestroyWindow(hwnd);
}

// High contrast alone, in colours whose button text is black, turns to the scheme's look; the
// button text alone, without high contrast, does as much.
TEST_F(Colours, HighContrastOrAButtonTextThatIsNotBlackTurnsToTheSchemesLook)
{
    ScrollBarWidthOverride scrollBar(16);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    const HWND hwnd = Make(22);
    const StateCase raised = kStates[0];
    EXPECT_EQ(Arrows(hwnd, raised).At(4, 8), kLightGrey) << "the bitmap's box beside the stem";
    {
        HighContrastReport highContrast;
        SettlePaints(host.hwnd());
        EXPECT_EQ(Arrows(hwnd, raised).At(4, 8), GetSysColor(COLOR_BTNFACE)) << "no box in high contrast";
        EXPECT_EQ(Arrows(hwnd, raised).At(6, 8), GetSysColor(COLOR_BTNTEXT));
        RepaintNow(hwnd);
        EXPECT_EQ(PixelOf(hwnd, 0, 0), GetSysColor(COLOR_WINDOWTEXT));
    }
    EXPECT_EQ(Arrows(hwnd, raised).At(4, 8), kLightGrey);
    DestroyWindow(hwnd);
}

// A picture drawn without every object that the scheme's arrow needs is drawn again at the next
// paint, and whatever fails, the paint gives back what it took.
TEST_F(Colours, AnArrowWithoutItsMaskIsDrawnAgainOnceItCanBeHad)
{
    struct FailureCase {
        const char* what;
        int maskAt, bitmapAt, memoryDCAt; // the creation that fails (1-based), 0: none
    };
    // In the paint of a new look the picture is the first compatible bitmap, the upper button's
    // bitmap the first memory DC; then come the upper arrow's shape and its mask.
    const FailureCase cases[] = {
        {"no mask", 1, 0, 0},
        {"no picture of the arrow's shape", 0, 2, 0},
        {"no DC for it", 0, 0, 2},
    };
    ScrollBarWidthOverride scrollBar(16);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
        ASSERT_HOOKED(hooks, "LoadBitmapA");
        PaintAudit audit;
        ASSERT_HOOKED(audit, "BeginPaint", "EndPaint", "DeleteObject", "DeleteDC");
        {
            const HWND hwnd = Make(22);
            const HWND hwndArrows = ArrowsOf(hwnd);
            SchemeColours colours(kHighContrastBlack);
            std::unique_ptr<HeldArrows> hold(new HeldArrows(hwnd, kUpperHeld)); // a look the thread has not drawn yet
            PaintMarker(hwndArrows);
            {
                GdiFailures failures;
                ASSERT_HOOKED(failures, "CreateBitmap", "CreateCompatibleBitmap", "CreateCompatibleDC");
                failures.plan.mask.failAt = c.maskAt;
                failures.plan.bitmap.failAt = c.bitmapAt;
                failures.plan.memoryDC.failAt = c.memoryDCAt;
                RepaintNow(hwndArrows);
                // The sunken upper arrow's stem reaches the row above the frame.
                EXPECT_EQ(ColourName(PixelOf(hwndArrows, 7, 9)), ColourName(kHighContrastBlack.face));
                EXPECT_EQ(ColourName(PixelOf(hwndArrows, 1, 5)), ColourName(kHighContrastBlack.shadow))
                    << "the face is drawn";
                EXPECT_EQ(ColourName(PixelOf(hwndArrows, 6, 13)), ColourName(kHighContrastBlack.text))
                    << "the lower arrow is drawn";
            }
            RepaintNow(hwndArrows);
            EXPECT_EQ(ColourName(PixelOf(hwndArrows, 7, 9)), ColourName(kHighContrastBlack.text))
                << "the arrow is drawn at the next paint";
            hold.reset();
            DestroyWindow(hwnd);
        }
        EXPECT_EQ(audit.cOpenPaints, 0);
        EXPECT_TRUE(audit.problems.empty()) << ::testing::PrintToString(audit.problems);
        EXPECT_EQ(g_api.cDeleteDC, g_api.cCreateDC);
        for (HGDIOBJ h : g_api.createdObjects) {
            EXPECT_EQ(GetObjectType(h), 0u) << "object " << h << " still exists";
        }
    }
}

} // namespace
