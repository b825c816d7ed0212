// paintprobe.h - what the paint tests need beyond the host: pixels read back from a window and
// compared with an expected picture, and import-table hooks that watch or break what the DLL
// asks of GDI and USER while it lays out and paints.
#ifndef PAINTPROBE_H
#define PAINTPROBE_H

#include "spintest.h"

#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Pictures.

// A colour that no painting of the control uses: painted over a window before it repaints,
// it shows every pixel that the repaint left alone.
const COLORREF kMarker = RGB(0xFF, 0x00, 0xFF);

// What a window shows, read with GetPixel on its own DC.
struct Picture {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> pixels; // row after row, top row first
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * cx + x)]; }
};

Picture CaptureWindow(HWND hwnd);
COLORREF PixelOf(HWND hwnd, int x, int y);

// What a window should show: each pixel may allow more than one colour, where a squeezed or
// stretched bitmap leaves it to the system which source pixel lands there.
class ExpectedPicture {
public:
    ExpectedPicture(int cx, int cy, COLORREF fill);
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    void SetAny(int x, int y, const std::vector<COLORREF>& colours); // ignored outside the picture
    bool Allows(int x, int y, COLORREF c) const;
    const std::vector<COLORREF>& At(int x, int y) const;

private:
    int m_cx;
    int m_cy;
    std::vector<std::vector<COLORREF>> m_allowed;
};

// Compares pixel by pixel; a mismatch prints both pictures, one letter per colour.
::testing::AssertionResult SamePicture(const Picture& actual, const ExpectedPicture& expected);
#define EXPECT_PICTURE(actual, expected) EXPECT_TRUE(SamePicture((actual), (expected)))

// Paints kMarker over the whole window through its DC, without invalidating anything.
void PaintMarker(HWND hwnd);

// Invalidates (all of the window for a null rectangle, without erasing) and repaints at once.
void RepaintNow(HWND hwnd, const RECT* prc = NULL);

// Lets every pending paint of the host and its children happen.
void SettlePaints(HWND hwndTop);

// True while part of the window still waits for a paint.
bool NeedsPaint(HWND hwnd);

std::string ColourName(COLORREF c);

// ---------------------------------------------------------------------------------------------
// Hooks on what the DLL imports. Each lives as long as its object; install them after ApiHooks
// and let them go first, since they call on to whatever the slot held before.

// GetSystemMetrics(SM_CXVSCROLL) as the DLL sees it; other metrics pass through.
class ScrollBarWidthOverride {
public:
    explicit ScrollBarWidthOverride(int cx);
    ~ScrollBarWidthOverride();
    ScrollBarWidthOverride(const ScrollBarWidthOverride&) = delete;
    ScrollBarWidthOverride& operator=(const ScrollBarWidthOverride&) = delete;

private:
    ImportHook m_hook;
};

// The DLL's calls of MoveWindow and InvalidateRect, as data.
struct MoveCall {
    HWND hwnd;
    int x, y, cx, cy;
    BOOL fRepaint;
};
bool operator==(const MoveCall& a, const MoveCall& b);
std::ostream& operator<<(std::ostream& os, const MoveCall& m);

struct InvalidateCall {
    HWND hwnd;
    bool fWhole; // a null rectangle
    BOOL fErase;
};

class WindowCallLog {
public:
    WindowCallLog();
    ~WindowCallLog();
    WindowCallLog(const WindowCallLog&) = delete;
    WindowCallLog& operator=(const WindowCallLog&) = delete;

    std::vector<MoveCall> moves;
    std::vector<InvalidateCall> invalidations;
    void Clear();
    int ErasesOf(HWND hwnd) const;

private:
    ImportHook m_move;
    ImportHook m_invalidate;
};

// Watches each paint: whatever the paint selects into its DC is selected back before EndPaint,
// nothing is deleted while it is still selected, no stock object is deleted, and a memory DC
// holds its own bitmap again when it is deleted. Problems are kept as sentences.
class PaintAudit {
public:
    PaintAudit();
    ~PaintAudit();
    PaintAudit(const PaintAudit&) = delete;
    PaintAudit& operator=(const PaintAudit&) = delete;

    std::vector<std::string> problems;
    int cPaints = 0;       // BeginPaint calls answered with a DC
    int cOpenPaints = 0;   // BeginPaint without its EndPaint yet

private:
    ImportHook m_begin;
    ImportHook m_end;
    ImportHook m_deleteObject;
    ImportHook m_deleteDC;
};

// Makes the DLL's creation of pens, brushes and memory DCs, or its requests for stock objects,
// fail as planned. Counts calls from its installation.
struct GdiFailurePlan {
    FailurePlan pen;     // CreatePen
    FailurePlan brush;   // CreateSolidBrush
    FailurePlan memoryDC;// CreateCompatibleDC
    int failStock = -1;  // a GetStockObject index that yields NULL
};

class GdiFailures {
public:
    GdiFailures();
    ~GdiFailures();
    GdiFailures(const GdiFailures&) = delete;
    GdiFailures& operator=(const GdiFailures&) = delete;

    GdiFailurePlan plan;

private:
    ImportHook m_pen;
    ImportHook m_brush;
    ImportHook m_memoryDC;
    ImportHook m_stock;
};

#endif // PAINTPROBE_H
