// spinlayout.cpp - the edit inset by one pixel, the one-pixel frame around it, and the arrows
// child at the right, as wide as a vertical scroll bar.
#include "spindata.h"

namespace {

INT ScrollBarWidth()
{
    return static_cast<INT>(LOWORD(GetSystemMetrics(SM_CXVSCROLL)));
}

} // namespace

BOOL LayoutSpinChildren(SPINDATA* pData, HWND hwnd, WPARAM sizeType, INT cx, INT cy)
{
    if (sizeType == SIZE_MINIMIZED || sizeType == SIZE_MAXSHOW || sizeType == SIZE_MAXHIDE) {
        return TRUE;
    }
    const INT cxScroll = ScrollBarWidth();
    INT cxRoom = cx < cxScroll ? cxScroll : cx;
    if (SpinStyle(hwnd) & SPS_ARROWS) {
        cxRoom -= cxScroll;
    }
    pData->cxEdit = cxRoom - 2;
    pData->cyEdit = cy - 2;
    pData->xEdit = 1;
    pData->yEdit = 1;
    MoveWindow(pData->hwndEdit, 1, 1, pData->cxEdit, pData->cyEdit, FALSE);
    return TRUE;
}

void PaintSpinFrame(HWND hwnd, SPINDATA* pData)
{
    // A style change reaches the edit here, at the control's next paint.
    const DWORD dwEditStyle = ComputeEditStyle(hwnd);
    if (static_cast<DWORD>(GetWindowLongA(pData->hwndEdit, GWL_STYLE)) != dwEditStyle ||
        pData->dwEditStyle != dwEditStyle) {
        pData->dwEditStyle = dwEditStyle;
        SetWindowLongA(pData->hwndEdit, GWL_STYLE, static_cast<LONG>(dwEditStyle));
        InvalidateRect(pData->hwndEdit, NULL, TRUE);
    }
    if (pData->hwndArrows != NULL) {
        MoveWindow(pData->hwndArrows, pData->cxEdit + 2, pData->yEdit - 1, ScrollBarWidth(), pData->cyEdit + 2, TRUE);
        InvalidateRect(pData->hwndArrows, NULL, FALSE);
    }

    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    const HGDIOBJ hbrNull = GetStockObject(NULL_BRUSH);
    const HGDIOBJ hpenBlack = GetStockObject(BLACK_PEN);
    if (hbrNull != NULL && hpenBlack != NULL) {
        const HGDIOBJ hbrOld = SelectObject(hdc, hbrNull);
        const HGDIOBJ hpenOld = SelectObject(hdc, hpenBlack);
        Rectangle(hdc, pData->xEdit - 1, pData->yEdit - 1, pData->cxEdit + 2, pData->cyEdit + 2);
        SelectObject(hdc, hbrOld);
        SelectObject(hdc, hpenOld);
    }
    EndPaint(hwnd, &ps);

    // Every paint of the control repaints both children in full.
    InvalidateRect(pData->hwndEdit, NULL, FALSE);
    if (pData->hwndArrows != NULL) {
        InvalidateRect(pData->hwndArrows, NULL, FALSE);
    }
}
