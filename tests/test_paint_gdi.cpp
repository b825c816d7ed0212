// What the paints take from GDI and give back: every pen, brush and memory DC made in a paint
// is deleted in the same paint and selected out before, stock objects are never deleted, and an
// object that cannot be had is skipped without breaking the rest of the paint.
#include "paintprobe.h"

#include <algorithm>
#include <memory>

namespace {

std::vector<HGDIOBJ> Sorted(std::vector<HGDIOBJ> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Everything made during the hooks' lifetime was deleted, once, and nothing else was.
void ExpectAllGivenBack(const PaintAudit& audit)
{
    EXPECT_EQ(Sorted(g_api.deletedObjects), Sorted(g_api.createdObjects));
    for (HGDIOBJ h : g_api.createdObjects) {
        EXPECT_EQ(GetObjectType(h), 0u) << "object " << h << " still exists";
    }
    EXPECT_EQ(g_api.cDeleteDC, g_api.cCreateDC);
    EXPECT_EQ(audit.cOpenPaints, 0);
    EXPECT_TRUE(audit.problems.empty()) << ::testing::PrintToString(audit.problems);
}

class PaintObjects : public ::testing::Test {
protected:
    Host host;

    HWND Make(DWORD style)
    {
        HWND hwnd = host.Create(style, 100, 10, 10, 120, 22);
        SettlePaints(host.hwnd());
        return hwnd;
    }
};

// The picture of a look is drawn once, with objects of its own that the drawing deletes at once;
// paints of a look drawn before copy it and make nothing, a new look gets a picture of its own,
// and the pictures go with the thread's last control.
TEST_F(PaintObjects, ArrowPaintsDrawTheirPictureOnlyWhenTheLookChanges)
{
    struct StateCase {
        const char* what;
        DWORD style;
        DWORD fPressed;
    };
    const StateCase cases[] = {
        {"raised", 0, 0},
        {"upper pressed", 0, kUpperHeld},
        {"lower pressed", 0, kLowerHeld},
        {"disabled, both pressed", WS_DISABLED, kUpperHeld | kLowerHeld},
    };
    const int cPaints = 25;
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
        // The objects of a picture are counted, each kind by its own creation.
        ASSERT_HOOKED(hooks, "LoadBitmapA", "CreatePen", "CreateSolidBrush", "CreateCompatibleDC", "CreateCompatibleBitmap");
        PaintAudit audit;
        ASSERT_HOOKED(audit, "BeginPaint", "EndPaint", "DeleteObject", "DeleteDC");
        HWND hwnd = Make(SPS_ARROWS | c.style);
        const size_t cBefore = g_api.createdObjects.size();
        const int cDCsBefore = g_api.cCreateDC;
        std::unique_ptr<HeldArrows> held(new HeldArrows(hwnd, c.fPressed));
        RepaintNow(ArrowsOf(hwnd));
        if (c.fPressed != 0) {
            // A frame pen and a window brush, and for each button a face brush, a shadow pen and
            // a memory DC for its bitmap, all gone before the paint ends; and the new look's
            // picture, which stays.
            EXPECT_EQ(g_api.createdObjects.size() - cBefore, 7u);
            EXPECT_EQ(g_api.cCreateDC - cDCsBefore, 2);
        }
        const size_t cCreated = g_api.createdObjects.size();
        const int cDCs = g_api.cCreateDC;
        const int cPaintsBefore = audit.cPaints;
        for (int i = 0; i < cPaints; ++i) {
            RepaintNow(ArrowsOf(hwnd));
        }
        EXPECT_EQ(audit.cPaints - cPaintsBefore, cPaints);
        EXPECT_EQ(g_api.createdObjects.size(), cCreated) << "an unchanged look makes nothing";
        EXPECT_EQ(g_api.cCreateDC, cDCs);
        held.reset();
        DestroyWindow(hwnd);
        ExpectAllGivenBack(audit);
    }
}

// The thread's picture and its memory DC are made at the first paint and given back with the
// thread's last control.
TEST_F(PaintObjects, ThePictureGoesWithTheThreadsLastControl)
{
    ApiHooks hooks(ApiHooks::kGdi);
    ASSERT_HOOKED(hooks, "CreatePen", "CreateSolidBrush", "CreateCompatibleDC", "CreateCompatibleBitmap", "DeleteObject");
    HWND hwnd = Make(SPS_ARROWS);
    EXPECT_EQ(g_api.createdObjects.size(), 7u) << "six drawing objects and the picture";
    EXPECT_EQ(g_api.cCreateDC, 3) << "the picture's DC and one for each button's bitmap";
    const HWND hwndOther = Make(SPS_ARROWS);
    EXPECT_EQ(g_api.createdObjects.size(), 7u) << "a control that looks alike paints from the same picture";
    DestroyWindow(hwnd);
    EXPECT_EQ(std::count_if(g_api.createdObjects.begin(), g_api.createdObjects.end(),
                            [](HGDIOBJ h) { return GetObjectType(h) == OBJ_BITMAP; }),
              1)
        << "the picture goes only with the last control that may paint from it";
    DestroyWindow(hwndOther);
    EXPECT_EQ(Sorted(g_api.deletedObjects).size(), Sorted(g_api.createdObjects).size() + 8)
        << "the drawing objects, the picture and the eight bitmaps";
    for (HGDIOBJ h : g_api.createdObjects) {
        EXPECT_EQ(GetObjectType(h), 0u) << "object " << h << " still exists";
    }
    EXPECT_EQ(g_api.cDeleteDC, g_api.cCreateDC);
}

TEST_F(PaintObjects, ControlPaintsLeakNothingOverManyPaints)
{
    for (DWORD style : {DWORD(0), DWORD(SPS_ARROWS), DWORD(SPS_ARROWS | WS_DISABLED)}) {
        SCOPED_TRACE(style);
        HWND hwnd = Make(style);
        {
            ApiHooks hooks(ApiHooks::kGdi);
            PaintAudit audit;
            ASSERT_HOOKED(audit, "BeginPaint", "EndPaint", "DeleteObject", "DeleteDC");
            for (int i = 0; i < 40; ++i) {
                RepaintNow(hwnd);
                SettlePaints(host.hwnd());
            }
            EXPECT_GE(audit.cPaints, 40);
            if (!(style & SPS_ARROWS)) {
                // The frame is drawn with stock objects alone.
                EXPECT_TRUE(g_api.createdObjects.empty());
                EXPECT_EQ(g_api.cCreateDC, 0);
            }
            ExpectAllGivenBack(audit);
        }
        DestroyWindow(hwnd);
    }
}

// ---------------------------------------------------------------------------------------------
// Objects that cannot be had, with a scroll bar 16 wide and buttons 11 high: the upper button
// (0, 0)-(16, 11) and the lower one (0, 11)-(16, 22), arrows from x = 4.

// kDefaultPen: the pen a paint DC starts with, black.
enum Shows { kFramed, kFaced, kWindowed, kShadowed, kWhitened, kInk, kDefaultPen };

COLORREF ColourOf(Shows what)
{
    const COLORREF colours[] = {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW),
                                GetSysColor(COLOR_BTNSHADOW), kWhite, kBlack, kBlack};
    return colours[what];
}

struct PixelProbe {
    int x, y;
    Shows shows;
};

struct FailureCase {
    const char* what;
    int penAt, brushAt, memoryDCAt; // the creation that fails first (1-based), 0: none
    bool fOnward;                   // and every one after it
    int failStock;                  // a stock object that cannot be had, -1: none
    std::vector<PixelProbe> probes;
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c)
{
    return os << c.what;
}

TEST_F(PaintObjects, CreationsThatFailAreSkippedAndTheRestIsDrawn)
{
    // In one paint of the arrows the pens come as frame, upper shadow, lower shadow; the brushes
    // as window, upper face, lower face; the memory DCs as upper, lower.
    const FailureCase cases[] = {
        {"no frame pen", 1, 0, 0, false, -1,
         {{0, 5, kDefaultPen}, {0, 16, kDefaultPen}, {14, 5, kShadowed}, {3, 3, kFaced}}},
        {"no window brush", 0, 1, 0, false, -1,
         {{3, 3, kFaced}, {3, 14, kFaced}, {0, 5, kFramed}, {6, 8, kInk}}},
        {"no face brush for the upper button", 0, 2, 0, false, -1,
         {{3, 3, kWindowed}, {12, 7, kWindowed}, {3, 14, kFaced}, {6, 8, kInk}, {14, 5, kShadowed}}},
        {"no shadow pen for the upper button", 2, 0, 0, false, -1,
         {{14, 5, kFaced}, {7, 9, kFaced}, {1, 5, kWhitened}, {14, 16, kShadowed}}},
        {"no memory DC for the upper button", 0, 0, 1, false, -1,
         {{6, 8, kFaced}, {4, 5, kFaced}, {6, 13, kInk}, {14, 5, kShadowed}}},
        {"no memory DC for the lower button", 0, 0, 2, false, -1, {{6, 8, kInk}, {6, 13, kFaced}, {4, 16, kFaced}}},
        {"no pens at all", 1, 0, 0, true, -1,
         {{0, 5, kDefaultPen}, {14, 5, kFaced}, {14, 16, kFaced}, {1, 5, kWhitened}, {6, 8, kInk}}},
        {"no brushes at all", 0, 1, 0, true, -1, {{3, 3, kWhitened}, {3, 14, kWhitened}, {6, 13, kInk}}},
        {"no memory DCs at all", 0, 0, 1, true, -1, {{6, 8, kFaced}, {6, 13, kFaced}, {3, 3, kFaced}}},
        {"nothing can be created", 1, 1, 1, true, -1,
         {{0, 5, kDefaultPen}, {3, 3, kWhitened}, {6, 8, kWhitened}, {14, 5, kWhitened}}},
        {"no white pen", 0, 0, 0, false, WHITE_PEN,
         {{1, 5, kFaced}, {7, 1, kFaced}, {14, 5, kShadowed}, {7, 9, kShadowed}, {6, 8, kInk}}},
    };
    ScrollBarWidthOverride scrollBar(16);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c);
        // The control lives while the hooks watch, so that the thread's pictures, which outlive
        // the paints, are counted given back with it.
        ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
        ASSERT_HOOKED(hooks, "LoadBitmapA");
        PaintAudit audit;
        ASSERT_HOOKED(audit, "BeginPaint", "EndPaint", "DeleteObject", "DeleteDC");
        // Painted pressed first: letting go below is a look that the thread has not drawn yet,
        // whose picture the tested paint draws with the creations that fail.
        HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, 22);
        const HWND hwndArrows = ArrowsOf(hwnd);
        {
            HeldArrows held(hwnd, kUpperHeld | kLowerHeld);
            SettlePaints(host.hwnd());
        }
        PaintMarker(hwndArrows);
        {
            const int cPaintsBefore = audit.cPaints;
            GdiFailures failures;
            // The pens, brushes and memory DCs that fail are those of these functions.
            ASSERT_HOOKED(failures, "CreatePen", "CreateSolidBrush", "CreateCompatibleDC", "GetStockObject");
            failures.plan.pen.failAt = c.penAt;
            failures.plan.brush.failAt = c.brushAt;
            failures.plan.memoryDC.failAt = c.memoryDCAt;
            failures.plan.pen.failOnward = failures.plan.brush.failOnward = failures.plan.memoryDC.failOnward =
                c.fOnward;
            failures.plan.failStock = c.failStock;

            RepaintNow(hwndArrows);
            EXPECT_EQ(audit.cPaints - cPaintsBefore, 1);
            EXPECT_FALSE(NeedsPaint(hwndArrows)) << "the paint ended";
            for (const PixelProbe& p : c.probes) {
                EXPECT_EQ(ColourName(PixelOf(hwndArrows, p.x, p.y)), ColourName(ColourOf(p.shows)))
                    << "at (" << p.x << ", " << p.y << ")";
            }
            // A picture drawn without all it needed is not kept: once the objects can be had
            // again, the next paint shows the whole buttons.
            failures.plan = GdiFailurePlan();
            RepaintNow(hwndArrows);
            EXPECT_EQ(ColourName(PixelOf(hwndArrows, 0, 5)), ColourName(ColourOf(kFramed)));
            EXPECT_EQ(ColourName(PixelOf(hwndArrows, 3, 3)), ColourName(ColourOf(kFaced)));
            EXPECT_EQ(ColourName(PixelOf(hwndArrows, 14, 5)), ColourName(ColourOf(kShadowed)));
            EXPECT_EQ(ColourName(PixelOf(hwndArrows, 6, 8)), ColourName(ColourOf(kInk)));
        }
        DestroyWindow(hwnd);
        ExpectAllGivenBack(audit);
    }
}

// Without a picture (no memory DC or no bitmap for it) the buttons are drawn straight into the
// window, as many as the paint reaches, with the same pixels.
TEST_F(PaintObjects, WithoutAPictureTheButtonsAreDrawnStraightIntoTheWindow)
{
    ScrollBarWidthOverride scrollBar(16);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    for (bool fNoDC : {true, false}) {
        SCOPED_TRACE(fNoDC ? "no memory DC for the picture" : "no bitmap for the picture");
        // The control is made and destroyed while the hooks watch, so its bitmaps are counted too.
        ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
        ASSERT_HOOKED(hooks, "LoadBitmapA");
        PaintAudit audit;
        ASSERT_HOOKED(audit, "BeginPaint", "EndPaint", "DeleteObject", "DeleteDC");
        GdiFailures failures;
        ASSERT_HOOKED(failures, "CreateCompatibleDC", "CreateCompatibleBitmap");
        // The picture's DC is the first memory DC a paint asks for; its bitmap is the only one.
        failures.plan.memoryDC.failAt = fNoDC ? 1 : 0;
        failures.plan.bitmap.failAt = fNoDC ? 0 : 1;
        failures.plan.bitmap.failOnward = true;
        HWND hwnd = Make(SPS_ARROWS);
        const HWND hwndArrows = ArrowsOf(hwnd);
        if (fNoDC) {
            // Each later paint asks for the picture's DC again: from now on none can be had.
            failures.plan.memoryDC.failAt = failures.plan.memoryDC.calls + 1;
            failures.plan.memoryDC.failOnward = true;
        }
        PaintMarker(hwndArrows);
        const RECT rcLower = {0, 11, 16, 22};
        RepaintNow(hwndArrows, &rcLower);
        EXPECT_EQ(PixelOf(hwndArrows, 6, 8), kMarker) << "the upper button is not reached";
        EXPECT_EQ(PixelOf(hwndArrows, 0, 16), GetSysColor(COLOR_WINDOWFRAME));
        EXPECT_EQ(PixelOf(hwndArrows, 14, 16), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(PixelOf(hwndArrows, 3, 14), GetSysColor(COLOR_BTNFACE));
        if (!fNoDC) {
            EXPECT_EQ(PixelOf(hwndArrows, 6, 13), kBlack) << "the lower arrow";
        }
        DestroyWindow(hwnd);
        ExpectAllGivenBack(audit);
    }
}

// The upper arrow's bitmap, as the control loads it, cannot be selected into a DC (as when
// another DC holds it).
HBITMAP g_hbmUp = NULL;
void* g_pfnLoadBitmapA = NULL;
void* g_pfnSelectObject = NULL;

HBITMAP WINAPI NotedLoadBitmapA(HINSTANCE hInstance, LPCSTR pszName)
{
    const HBITMAP hbm = reinterpret_cast<decltype(&LoadBitmapA)>(g_pfnLoadBitmapA)(hInstance, pszName);
    if (HIWORD(reinterpret_cast<ULONG_PTR>(pszName)) != 0 && lstrcmpA(pszName, "Up") == 0) {
        g_hbmUp = hbm;
    }
    return hbm;
}

HGDIOBJ WINAPI SelectingAllButTheUpperArrow(HDC hdc, HGDIOBJ h)
{
    if (h != NULL && h == g_hbmUp) {
        return NULL;
    }
    return reinterpret_cast<decltype(&SelectObject)>(g_pfnSelectObject)(hdc, h);
}

TEST_F(PaintObjects, ButtonWithoutABitmapIsDrawnWithoutItsArrow)
{
    ScrollBarWidthOverride scrollBar(16);
    ASSERT_HOOKED(scrollBar, "GetSystemMetrics");
    ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
    ASSERT_HOOKED(hooks, "LoadBitmapA");
    PaintAudit audit;
    ASSERT_HOOKED(audit, "BeginPaint", "EndPaint", "DeleteObject", "DeleteDC");
    g_hbmUp = NULL;
    ImportHook load("LoadBitmapA", reinterpret_cast<void*>(NotedLoadBitmapA));
    g_pfnLoadBitmapA = load.Original();
    ImportHook select("SelectObject", reinterpret_cast<void*>(SelectingAllButTheUpperArrow));
    ASSERT_TRUE(select.Installed()) << "VELMORAK.DLL does not import SelectObject";
    g_pfnSelectObject = select.Original();
    HWND hwnd = Make(SPS_ARROWS);
    ASSERT_NE(g_hbmUp, nullptr);
    PaintMarker(ArrowsOf(hwnd));
    RepaintNow(ArrowsOf(hwnd));
    EXPECT_EQ(PixelOf(ArrowsOf(hwnd), 6, 8), GetSysColor(COLOR_BTNFACE)) << "no upper arrow";
    EXPECT_EQ(PixelOf(ArrowsOf(hwnd), 14, 5), GetSysColor(COLOR_BTNSHADOW)) << "the face is there";
    EXPECT_EQ(PixelOf(ArrowsOf(hwnd), 6, 13), kBlack) << "the lower arrow is there";
    DestroyWindow(hwnd);
    ExpectAllGivenBack(audit);
}

TEST_F(PaintObjects, FrameWithoutItsStockObjectsIsSkippedAndThePaintGoesOn)
{
    const int S = static_cast<int>(LOWORD(GetSystemMetrics(SM_CXVSCROLL)));
    for (int stock : {NULL_BRUSH, BLACK_PEN}) {
        SCOPED_TRACE(stock == NULL_BRUSH ? "no hollow brush" : "no black pen");
        {
            // The control lives while the hooks watch: the arrows' picture, drawn again for the new
            // size, is given back with it.
            ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
            ASSERT_HOOKED(hooks, "LoadBitmapA");
            PaintAudit audit;
            ASSERT_HOOKED(audit, "BeginPaint", "EndPaint", "DeleteObject", "DeleteDC");
            HWND hwnd = Make(SPS_ARROWS);
            GdiFailures failures;
            ASSERT_HOOKED(failures, "GetStockObject");
            failures.plan.failStock = stock;
            SetWindowPos(hwnd, NULL, 0, 0, 150, 30, SWP_NOMOVE | SWP_NOZORDER);
            PaintMarker(hwnd);
            UpdateWindow(hwnd);

            EXPECT_EQ(PixelOf(hwnd, 0, 5), kMarker) << "no frame";
            EXPECT_EQ(PixelOf(hwnd, 40, 0), kMarker) << "no frame";
            RECT rc;
            GetWindowRect(ArrowsOf(hwnd), &rc);
            MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&rc), 2);
            EXPECT_EQ(rc.left, 150 - S) << "the arrows are placed";
            EXPECT_EQ(rc.bottom, 30);
            EXPECT_FALSE(NeedsPaint(hwnd));
            EXPECT_FALSE(NeedsPaint(EditOf(hwnd)));
            EXPECT_FALSE(NeedsPaint(ArrowsOf(hwnd)));
            EXPECT_EQ(PixelOf(hwnd, 150 - S, 5), GetSysColor(COLOR_WINDOWFRAME)) << "the arrows are drawn";
            EXPECT_EQ(PixelOf(hwnd, 5, 5), GetSysColor(COLOR_WINDOW)) << "the edit is drawn";
            DestroyWindow(hwnd);
            ExpectAllGivenBack(audit);
        }
    }
}

} // namespace
