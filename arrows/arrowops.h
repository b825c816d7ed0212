// arrowops.h - the arrows folder's own parts: the two buttons' rectangles, their painting and
// the mouse. Nothing outside this folder includes it.
#ifndef ARROWOPS_H
#define ARROWOPS_H

#include "arrows.h"

void PaintSpinArrows(HWND hwnd, SPINDATA* pData);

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
// FALSE when the host is not themed.
BOOL OpenArrowTheme(HWND hwnd, SPINDATA* pData);
// FALSE when the theme could not draw a button: the caller then draws both its own way.
BOOL DrawThemedArrows(HDC hdc, const RECT* prcClient, const SPINDATA* pData, const ARROWLOOK& look, BOOL fUpper,
                      BOOL fLower);
// Hot tracking, while themed: the button under the pointer is drawn hot.
void OnArrowHover(HWND hwnd, SPINDATA* pData, POINT pt);
void OnArrowLeave(HWND hwnd, SPINDATA* pData);

// hwndCtl is the arrows' own control, whose record pData is.
LRESULT OnArrowPress(HWND hwnd, HWND hwndCtl, SPINDATA* pData, UINT message, WPARAM wParam, POINT pt);
LRESULT OnArrowRepeat(HWND hwnd, HWND hwndCtl, SPINDATA* pData);
LRESULT OnArrowRelease(HWND hwnd, HWND hwndCtl, SPINDATA* pData);

#endif // ARROWOPS_H
