// arrowops.h - the arrows folder's own parts: the two buttons' rectangles, their painting and
// the mouse. Nothing outside this folder includes it.
#ifndef ARROWOPS_H
#define ARROWOPS_H

#include "arrows.h"

// Everything that the drawing of the two arrow buttons reads, and so what their picture shows:
// the drawing takes its inputs from here alone, and a thread's pictures are kept under the whole
// of it, compared byte for byte, so no input can be missing from the key.
typedef struct tagARROWLOOK {
    HANDLE   htheme;       // the arrows' theme data while they are drawn themed; else NULL
    INT      cx;           // the arrows' client size, pixels
    INT      cy;
    DWORD    fPressed;     // the SPF_UPPRESSED and SPF_DOWNPRESSED bits
    BOOL     fDisabled;    // the disabled bitmaps are drawn
    INT      cxUpperGlyph; // the size of the bitmap drawn on each button, 0 where it has none;
    INT      cyUpperGlyph; // its pixels are the module's own, given by the button and fDisabled
    INT      cxLowerGlyph;
    INT      cyLowerGlyph;
    BOOL     fScheme;      // the user's scheme decides the colours (spinlook.h)
    COLORREF crFrame;      // COLOR_WINDOWFRAME, COLOR_WINDOW, COLOR_BTNFACE, COLOR_BTNSHADOW
    COLORREF crWindow;
    COLORREF crFace;
    COLORREF crShadow;
    COLORREF crHighlight;  // with fScheme, else 0: COLOR_BTNHIGHLIGHT for the raised edge, and
    COLORREF crGlyph;      // COLOR_BTNTEXT for the arrow, COLOR_GRAYTEXT while disabled
    UINT     nDpi;         // the arrows window's DPI: above 96 the glyphs are enlarged whole
    UINT     iHot;         // SPIN_HOT_*: the button under the pointer
    UINT     cBitsPixel;   // the colour depth of the paint's device, for which a picture is made
} ARROWLOOK;

// WM_PAINT of the arrows, and WM_PRINTCLIENT: both buttons drawn into the host's DC.
void PaintSpinArrows(HWND hwnd, SPINDATA* pData);
void PrintSpinArrows(HWND hwnd, SPINDATA* pData, HDC hdc);

// Draws the buttons named into hdc as the look says, with the control's bitmaps, and restores
// whatever it changed in the DC. FALSE when an object could not be had, so that part was skipped.
BOOL DrawArrowButtons(HDC hdc, const SPINDATA* pData, const ARROWLOOK& look, BOOL fUpper, BOOL fLower);

// The thread's picture of both buttons in this look, drawn now if the thread has none
// (arrowcache.cpp): the memory DC that holds it, or NULL when no picture can be had.
HDC ArrowPictureFor(HDC hdcPaint, const SPINDATA* pData, const ARROWLOOK& look);
// The colour depth of the device that hdc draws on, for which a picture is made: asked of the
// DC at most once a second on a thread that keeps pictures.
UINT ArrowPictureDepth(HDC hdc);

// A button too short for the whole arrow drops the arrow's stem: the triangle begins at this
// row of the upper arrow's bitmap, and the stem has this many rows.
const int kArrowTriangleStartRow = 3;
const int kArrowStemRows = 3;
// The button's frame line and the edge inside it, on every side, which no arrow covers.
const int kArrowFaceBorder = 2;

// Where an enlarged arrow goes (arrowscale.cpp): the destination, and the source rows and
// columns of the bitmap that it shows.
struct GLYPHPLACE {
    int x, y, cx, cy;
    int ySource, cxSource, cySource;
};
void PlaceScaledGlyph(const RECT* prcButton, int cxBitmap, int cyBitmap, GLYPHPLACE* pPlace);

// The themed arrows (arrowtheme.cpp). The theme's data is opened at the first themed paint;
// NULL when the host is not themed.
HANDLE OpenArrowTheme(HWND hwnd, SPINDATA* pData);
// FALSE when the theme could not draw a button: the caller then draws both its own way.
BOOL DrawThemedArrows(HDC hdc, const RECT* prcClient, const ARROWLOOK& look, BOOL fUpper, BOOL fLower);
// Hot tracking, while themed: the button under the pointer is drawn hot.
void TrackSpinArrowHover(HWND hwnd, SPINDATA* pData, POINT pt);
void EndSpinArrowHover(HWND hwnd, SPINDATA* pData);

// hwndCtl is the arrows' own control, whose record pData is.
LRESULT PressSpinArrow(HWND hwnd, HWND hwndCtl, SPINDATA* pData, UINT message, WPARAM wParam, POINT pt);
LRESULT RepeatSpinArrow(HWND hwnd, HWND hwndCtl, SPINDATA* pData);
LRESULT ReleaseSpinArrow(HWND hwnd, HWND hwndCtl, SPINDATA* pData);

#endif // ARROWOPS_H
