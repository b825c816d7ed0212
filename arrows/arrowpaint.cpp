// arrowpaint.cpp - the two arrow buttons: a framed face, raised or sunken, with the arrow
// bitmap centred on it, grey while the control is disabled.
#include "arrowops.h"

namespace {

// The stem rows are dropped from a button too short for the whole arrow.
const int kTriangleStartRow = 3;
const int kDroppedRows = 3;
const int kVerticalMargin = 2;

void DrawEdge(HDC hdc, HGDIOBJ hpen, int x0, int y0, int x1, int y1, int x2, int y2)
{
    if (hpen == NULL) {
        return;
    }
    const HGDIOBJ hpenOld = SelectObject(hdc, hpen);
    MoveToEx(hdc, x0, y0, NULL);
    LineTo(hdc, x1, y1);
    LineTo(hdc, x2, y2);
    SelectObject(hdc, hpenOld);
}

void DrawButtonFace(HDC hdc, const RECT* prc, BOOL fPressed)
{
    const int l = prc->left;
    const int t = prc->top;
    const int r = prc->right;
    const int b = prc->bottom;
    Rectangle(hdc, l, t, r, b);

    const HBRUSH hbrFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (hbrFace != NULL) {
        const HGDIOBJ hbrOld = SelectObject(hdc, hbrFace);
        const POINT apt[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
        Polygon(hdc, apt, 4);
        SelectObject(hdc, hbrOld);
        DeleteObject(hbrFace);
    }

    const HPEN hpenShadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    if (fPressed) {
        DrawEdge(hdc, hpenShadow, l + 1, b - 2, l + 1, t + 1, r - 1, t + 1);
    } else {
        DrawEdge(hdc, GetStockObject(WHITE_PEN), l + 1, b - 2, l + 1, t + 1, r - 1, t + 1);
        DrawEdge(hdc, hpenShadow, l + 1, b - 2, r - 2, b - 2, r - 2, t);
    }
    if (hpenShadow != NULL) {
        DeleteObject(hpenShadow);
    }
}

void DrawArrowButton(HDC hdc, const RECT* prc, HBITMAP hbm, BOOL fPressed)
{
    BITMAP bm;
    ZeroMemory(&bm, sizeof(bm));
    GetObjectA(hbm, sizeof(bm), &bm);
    const int w = prc->right - prc->left;
    const int h = prc->bottom - prc->top;
    int x = prc->left + (w - bm.bmWidth + 1) / 2;
    int y;
    int ySource;
    int cySource;
    int cyDest;
    if (h - 2 * kVerticalMargin >= bm.bmHeight) {
        ySource = 0;
        cySource = bm.bmHeight;
        cyDest = h - 2 * kVerticalMargin;
        y = prc->top + kVerticalMargin;
    } else {
        // Only the triangle: the upper arrow's top rows, the lower arrow's bottom rows.
        ySource = prc->top != 0 ? kTriangleStartRow : 0;
        cySource = bm.bmHeight - kDroppedRows;
        cyDest = cySource;
        y = prc->top + (h - cyDest) / 2;
    }

    DrawButtonFace(hdc, prc, fPressed);
    if (fPressed) {
        ++x;
        ++y;
    }

    const HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem == NULL) {
        return;
    }
    const HGDIOBJ hbmOld = SelectObject(hdcMem, hbm);
    if (hbmOld != NULL) {
        // Eight columns squeezed into seven: the eighth is background in every bitmap.
        StretchBlt(hdc, x, y, bm.bmWidth - 1, cyDest, hdcMem, 0, ySource, bm.bmWidth, cySource, SRCCOPY);
        SelectObject(hdcMem, hbmOld);
    }
    DeleteDC(hdcMem);
}

} // namespace

void GetArrowButtonRect(const RECT* prcClient, BOOL fUpper, RECT* prc)
{
    *prc = *prcClient;
    const LONG half = prc->bottom / 2;
    if (fUpper) {
        prc->bottom -= half;
    } else {
        prc->top = half;
    }
}

void PaintSpinArrows(HWND hwnd, SPINDATA* pData)
{
    const BOOL fDisabled = (SpinStyle(SpinParent(hwnd)) & WS_DISABLED) != 0;
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);

    const HPEN hpenFrame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    const HGDIOBJ hpenOld = hpenFrame != NULL ? SelectObject(hdc, hpenFrame) : NULL;
    const HBRUSH hbrWindow = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    const HGDIOBJ hbrOld = hbrWindow != NULL ? SelectObject(hdc, hbrWindow) : NULL;

    RECT rcUpper;
    RECT rcLower;
    GetArrowButtonRect(&rcClient, TRUE, &rcUpper);
    GetArrowButtonRect(&rcClient, FALSE, &rcLower);
    // A button is drawn when the area to paint reaches above (or below) the middle.
    if (ps.rcPaint.top == rcClient.top || ps.rcPaint.top < rcLower.top) {
        DrawArrowButton(hdc, &rcUpper, fDisabled ? pData->hbmUpDisabled : pData->hbmUp,
                        (pData->fFlags & SPF_UPPRESSED) != 0);
    }
    if (ps.rcPaint.bottom == rcClient.bottom || ps.rcPaint.bottom > rcLower.top) {
        DrawArrowButton(hdc, &rcLower, fDisabled ? pData->hbmDownDisabled : pData->hbmDown,
                        (pData->fFlags & SPF_DOWNPRESSED) != 0);
    }

    if (hbrWindow != NULL) {
        SelectObject(hdc, hbrOld);
        DeleteObject(hbrWindow);
    }
    if (hpenFrame != NULL) {
        SelectObject(hdc, hpenOld);
        DeleteObject(hpenFrame);
    }
    EndPaint(hwnd, &ps);
}
