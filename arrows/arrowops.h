// arrowops.h - the arrows folder's own parts: the two buttons' rectangles, their painting and
// the mouse. Nothing outside this folder includes it.
#ifndef ARROWOPS_H
#define ARROWOPS_H

#include "spindata.h"

// The upper or lower button within the arrows' client area. With an odd height both share the
// middle row, which belongs to the lower button for a press.
void GetArrowButtonRect(const RECT* prcClient, BOOL fUpper, RECT* prc);

void PaintSpinArrows(HWND hwnd, SPINDATA* pData);

// hwndCtl is the arrows' own control, whose record pData is.
LRESULT OnArrowPress(HWND hwnd, HWND hwndCtl, SPINDATA* pData, UINT message, WPARAM wParam, POINT pt);
LRESULT OnArrowRepeat(HWND hwnd, HWND hwndCtl, SPINDATA* pData);
LRESULT OnArrowRelease(HWND hwnd, HWND hwndCtl, SPINDATA* pData);

#endif // ARROWOPS_H
