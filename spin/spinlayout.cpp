// spinlayout.cpp - the edit inset by one pixel, the one-pixel frame around it, and the arrows
// child at the right, as wide as a vertical scroll bar.
#include "spinops.h"
#include "spinlook.h"

namespace {

// The frame's width: the edit sits this far inside the control, and the arrows begin this far
// to the right of the edit.
const INT kFrameInset = 1;

// A style change reaches the edit here, at the control's next paint.
void ApplyEditStyle(HWND hwnd, SPINDATA* pData)
{
    const DWORD dwEditStyle = ComputeEditStyle(hwnd);
    if (static_cast<DWORD>(GetWindowLongA(pData->hwndEdit, GWL_STYLE)) != dwEditStyle ||
        pData->dwEditStyle != dwEditStyle) {
        pData->dwEditStyle = dwEditStyle;
        SetWindowLongA(pData->hwndEdit, GWL_STYLE, static_cast<LONG>(dwEditStyle));
        InvalidateRect(pData->hwndEdit, NULL, TRUE);
    }
}

// Moves a child unless it is already there: a move costs a round trip to the window server even
// when the child stays where it is.
void PlaceChild(HWND hwnd, HWND hwndChild, INT x, INT y, INT cx, INT cy, BOOL fRepaint)
{
    RECT rcNow;
    GetWindowRect(hwndChild, &rcNow);
    MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&rcNow), 2);
    if (rcNow.left != x || rcNow.top != y || rcNow.right - rcNow.left != cx || rcNow.bottom - rcNow.top != cy) {
        MoveWindow(hwndChild, x, y, cx, cy, fRepaint);
    }
}

// The arrows stand right of the frame, over the frame's full height. The paint repaints them in
// full afterwards.
void PlaceArrows(HWND hwnd, const SPINDATA* pData)
{
    PlaceChild(hwnd, pData->hwndArrows, pData->cxEdit + 2 * kFrameInset, pData->yEdit - kFrameInset,
               SpinScrollBarWidth(hwnd), pData->cyEdit + 2 * kFrameInset, TRUE);
}

// Every paint of the control repaints both children in full.
void InvalidateChildren(const SPINDATA* pData)
{
    InvalidateRect(pData->hwndEdit, NULL, FALSE);
    if (pData->hwndArrows != NULL) {
        InvalidateRect(pData->hwndArrows, NULL, FALSE);
    }
}

// How far the lines of a centred or right-aligned edit reach past its window, each way that
// the text grows: wider than any text that the edit can hold.
const INT kSpareLineWidth = 0x4000;

} // namespace

// The system turns horizontal scrolling off in a centred or right-aligned edit of several lines
// and wraps a text wider than the edit onto lines that a field of one line cannot show: the
// field would refuse what the user types beyond its width, and show the first part of a long
// value as if it were the value. Lines that reach far past the window never wrap. The edge that
// the text is aligned to, and so where every text that fits is drawn, stays where it was; a
// longer text runs out of sight past the other edge, or past both.
void FitSpinEditLines(const SPINDATA* pData)
{
    if (pData->dwEditAlign == 0) {
        return;
    }
    RECT rcLines;
    CallWindowProcA(pData->pfnEditProc, pData->hwndEdit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rcLines));
    RECT rcWanted = rcLines;
    rcWanted.left -= kSpareLineWidth;
    if (pData->dwEditAlign == ES_CENTER) {
        rcWanted.right += kSpareLineWidth;
    }
    // An Edit may take its margins off the rectangle it is given (Wine's does): it is then given
    // one that is that much larger.
    RECT rcGiven = rcWanted;
    for (int iTry = 0; iTry < 2; ++iTry) {
        CallWindowProcA(pData->pfnEditProc, pData->hwndEdit, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rcGiven));
        CallWindowProcA(pData->pfnEditProc, pData->hwndEdit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rcLines));
        if (rcLines.left == rcWanted.left && rcLines.right == rcWanted.right) {
            return;
        }
        rcGiven.left += rcWanted.left - rcLines.left;
        rcGiven.right += rcWanted.right - rcLines.right;
    }
}

EDITPLACE ComputeEditPlace(HWND hwnd, INT cx, INT cy)
{
    const INT cxScroll = SpinScrollBarWidth(hwnd);
    INT cxRoom = cx < cxScroll ? cxScroll : cx;
    if (SpinStyle(hwnd) & SPS_ARROWS) {
        cxRoom -= cxScroll;
    }
    EDITPLACE place;
    place.x = kFrameInset;
    place.y = kFrameInset;
    place.cx = cxRoom - 2 * kFrameInset;
    place.cy = cy - 2 * kFrameInset;
    return place;
}

BOOL LayoutSpinChildren(HWND hwnd, SPINDATA* pData, UINT sizeType, INT cx, INT cy)
{
    if (sizeType == SIZE_MINIMIZED || sizeType == SIZE_MAXSHOW || sizeType == SIZE_MAXHIDE) {
        return TRUE;
    }
    const EDITPLACE place = ComputeEditPlace(hwnd, cx, cy);
    pData->cxEdit = place.cx;
    pData->cyEdit = place.cy;
    pData->xEdit = place.x;
    pData->yEdit = place.y;
    PlaceChild(hwnd, pData->hwndEdit, pData->xEdit, pData->yEdit, pData->cxEdit, pData->cyEdit, FALSE);
    return TRUE;
}

// The theme's edit border in a themed host, else one line: black, or in the user's scheme the
// window text colour, which stands out from the window colour inside.
void DrawSpinFrame(HWND hwnd, SPINDATA* pData, HDC hdc)
{
    const RECT rcFrame = {pData->xEdit - kFrameInset, pData->yEdit - kFrameInset, pData->cxEdit + 2 * kFrameInset,
                          pData->cyEdit + 2 * kFrameInset};
    if (DrawThemedSpinFrame(hwnd, hdc, pData, &rcFrame)) {
        return;
    }
    const BOOL fScheme = SpinSchemeColours();
    const HGDIOBJ hbrNull = GetStockObject(NULL_BRUSH);
    const HGDIOBJ hpen = GetStockObject(fScheme ? DC_PEN : BLACK_PEN);
    if (hbrNull != NULL && hpen != NULL) {
        const HGDIOBJ hbrOld = SelectObject(hdc, hbrNull);
        const HGDIOBJ hpenOld = SelectObject(hdc, hpen);
        const COLORREF crPenOld = fScheme ? SetDCPenColor(hdc, GetSysColor(COLOR_WINDOWTEXT)) : CLR_INVALID;
        Rectangle(hdc, rcFrame.left, rcFrame.top, rcFrame.right, rcFrame.bottom);
        if (fScheme) {
            SetDCPenColor(hdc, crPenOld);
        }
        SelectObject(hdc, hbrOld);
        SelectObject(hdc, hpenOld);
    }
}

void PaintSpinFrame(HWND hwnd, SPINDATA* pData)
{
    ApplyEditStyle(hwnd, pData);
    if (pData->hwndArrows != NULL) {
        PlaceArrows(hwnd, pData);
    }
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    DrawSpinFrame(hwnd, pData, hdc);
    EndPaint(hwnd, &ps);
    InvalidateChildren(pData);
}
