// paintprobe.h - what the paint tests need beyond the host: pixels read back from a window and
// compared with an expected picture, and import-table hooks that watch or break what the DLL
// asks of GDI and USER while it lays out and paints.
#ifndef PAINTPROBE_H
#define PAINTPROBE_H

#include "arrowdrive.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Pictures.

// A colour that no painting of the control uses: painted over a window before it repaints,
// it shows every pixel that the repaint left alone.
const COLORREF kMarker = RGB(0xFF, 0x00, 0xFF);

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kDarkGrey = RGB(0x80, 0x80, 0x80);
const COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// The arrow bitmaps as the module carries them: one colour index per pixel, top row first,
// seven rows of eight.
extern const char* const kUp[7];
extern const char* const kDown[7];
extern const char* const kUpDisabled[7];
extern const char* const kDownDisabled[7];
COLORREF BitmapColour(char index); // the colour of one index of those rows

// What a window shows, read with GetPixel on its own DC.
struct Picture {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> pixels; // row after row, top row first
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * cx + x)]; }
};

// The window's client area as the screen shows it, the pixels of its children included where it
// does not clip them.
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

// The arrows of a control with the buttons held (kUpperHeld, kLowerHeld; 0: none) for the
// paint, painted over a marker once every pending paint of the host has happened, and read
// back. The buttons are let go afterwards, which leaves them to paint again.
Picture PaintedArrows(HWND hwndTop, HWND hwndCtl, unsigned held, const RECT* prc = NULL);

// ---------------------------------------------------------------------------------------------
// Windows at another DPI. Under Wine a window's DPI is always the system's: the DLL's look-up of
// GetDpiForWindow is answered with another for as long as this lives.

class WindowDpiOverride {
public:
    explicit WindowDpiOverride(UINT nDpi);
    ~WindowDpiOverride();
    WindowDpiOverride(const WindowDpiOverride&) = delete;
    WindowDpiOverride& operator=(const WindowDpiOverride&) = delete;

private:
    ImportHook m_hook;
};

// ---------------------------------------------------------------------------------------------
// The visual theme. The DLL finds uxtheme's functions by name (GetProcAddress) whenever it
// needs one: while this lives, the theme data that it opens and closes through them is counted,
// and the theme can be made to look switched off or its drawing to fail.

class ThemeWatch {
public:
    ThemeWatch();
    ~ThemeWatch();
    ThemeWatch(const ThemeWatch&) = delete;
    ThemeWatch& operator=(const ThemeWatch&) = delete;

    int Opened() const; // OpenThemeData calls that gave theme data
    int Closed() const; // CloseThemeData calls
    int Open() const;   // theme data opened and not yet closed
    bool fThemeOff = false;  // IsThemeActive answers FALSE
    bool fDrawFails = false; // DrawThemeBackground fails

private:
    ImportHook m_hook;
};

// ---------------------------------------------------------------------------------------------
// Printing: what a host gets with WM_PRINT, PrintWindow or WM_PRINTCLIENT.

// A top-level popup window, without a frame, that prints its children when WM_PRINT asks it
// with PRF_CHILDREN, as Windows' default procedure does for every window and Wine's does for
// none: each visible child at its place, the bottom of the z-order first, its own children
// after it.
class PrintingHost {
public:
    PrintingHost();
    ~PrintingHost();
    PrintingHost(const PrintingHost&) = delete;
    PrintingHost& operator=(const PrintingHost&) = delete;

    HWND hwnd() const { return m_hwnd; }
    HWND Create(DWORD style, int x, int y, int cx, int cy); // a spin control, range 0..99, value 7

private:
    HWND m_hwnd;
};

// What the drawing gives on a memory bitmap of the window's client size, read back.
Picture DrawnOffscreen(HWND hwnd, const std::function<void(HDC, const RECT&)>& draw);

// What the window draws into a memory bitmap of its client size, painted with kMarker first.
enum PrintWay { kPrintMessage, kPrintWindow, kPrintClient };
Picture PrintedPictureOf(HWND hwnd, PrintWay way);

// ---------------------------------------------------------------------------------------------
// The user's colours. SetSysColors changes the colours of the whole session, every process of
// the Wine server's: a program that sets them runs alone (tests.cmake), and puts them back
// however its test ends.

struct ColourScheme {
    const char* name;
    bool fHighContrast; // high contrast reported on, through the DLL's SystemParametersInfoA
    COLORREF face, text, grayText, window, windowText, frame, shadow, highlight;
};

// A high-contrast black and white scheme, and a dark classic one (white on dark blue) whose
// high contrast is off.
extern const ColourScheme kHighContrastBlack;
extern const ColourScheme kHighContrastWhite;
extern const ColourScheme kDarkClassic;
extern const ColourScheme* const kSchemes[3];

// The DLL is told that high contrast is on for as long as this lives; Wine itself always says off.
class HighContrastReport {
public:
    HighContrastReport();
    HighContrastReport(const HighContrastReport&) = delete;
    HighContrastReport& operator=(const HighContrastReport&) = delete;

private:
    ImportHook m_hook;
};

// The scheme's colours for the session while this lives, and the previous ones back after; every
// window has repainted by the end of either.
class SchemeColours {
public:
    explicit SchemeColours(const ColourScheme& scheme);
    ~SchemeColours();
    SchemeColours(const SchemeColours&) = delete;
    SchemeColours& operator=(const SchemeColours&) = delete;

private:
    std::vector<COLORREF> m_saved;
    std::unique_ptr<HighContrastReport> m_report;
};

// The contrast of two colours as accessibility guidelines measure it: 1 to 21.
double ContrastRatio(COLORREF a, COLORREF b);

// A picture of the arrows in the default colours as the scheme's look must show it, pixel for
// pixel: the frame, face, edges and arrow in the scheme's colours, the bitmaps' box gone into the
// face. Made while the default colours are in force; a colour that the default look does not
// paint matches nothing.
ExpectedPicture ArrowsInScheme(const Picture& defaults, const ColourScheme& scheme);

// ---------------------------------------------------------------------------------------------
// Hooks on what the DLL asks of GDI and USER while it lays out and paints (spinhooks.h). Each
// lives as long as its object; install them after ApiHooks and let them go first, since they
// call on to whatever the slot held before.

typedef SpinHooks<ScrollBarWidthHooks> ScrollBarWidthOverride; // (cx): SM_CXVSCROLL as the DLL sees it
typedef SpinHooks<WindowCallHooks> WindowCallLog;              // its MoveWindow and InvalidateRect calls
typedef SpinHooks<PaintAuditHooks> PaintAudit;                 // what each paint selects and deletes
typedef SpinHooks<GdiFailureHooks> GdiFailures;                // pens, brushes, memory DCs failing as planned

#endif // PAINTPROBE_H
