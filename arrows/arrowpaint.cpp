// arrowpaint.cpp - the two arrow buttons: a framed face, raised or sunken, with the arrow
// bitmap centred on it, grey while the control is disabled; in a themed host, the theme's parts.
#include "arrowops.h"
#include "spinlook.h"
#include "arrows.h"

namespace {

const DWORD kNoLook = ~static_cast<DWORD>(0);
const UINT kBaseDpi = 96;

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

// FALSE when a brush or pen could not be had, so that part was skipped.
BOOL DrawButtonFace(HDC hdc, const RECT* prc, BOOL fPressed)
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
    return hbrFace != NULL && hpenShadow != NULL;
}

// FALSE when an object could not be had, so that part was skipped.
BOOL DrawArrowButton(HDC hdc, const RECT* prc, HBITMAP hbm, BOOL fPressed, UINT nDpi)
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
    if (h - 2 * kArrowFaceBorder >= bm.bmHeight) {
        ySource = 0;
        cySource = bm.bmHeight;
        cyDest = h - 2 * kArrowFaceBorder;
        y = prc->top + kArrowFaceBorder;
    } else {
        // Only the triangle: the upper arrow's top rows, the lower arrow's bottom rows.
        ySource = prc->top != 0 ? kArrowTriangleStartRow : 0;
        cySource = bm.bmHeight - kArrowStemRows;
        cyDest = cySource;
        y = prc->top + (h - cyDest) / 2;
    }
    int cxDest = bm.bmWidth - 1;
    int cxSource = bm.bmWidth;
    if (nDpi > kBaseDpi) {
        GLYPHPLACE place;
        PlaceScaledGlyph(prc, bm.bmWidth, bm.bmHeight, &place);
        x = place.x;
        y = place.y;
        cxDest = place.cx;
        cyDest = place.cy;
        ySource = place.ySource;
        cxSource = place.cxSource;
        cySource = place.cySource;
    }

    const BOOL fFace = DrawButtonFace(hdc, prc, fPressed);
    if (fPressed) {
        ++x;
        ++y;
    }

    const HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem == NULL) {
        return FALSE;
    }
    const HGDIOBJ hbmOld = SelectObject(hdcMem, hbm);
    if (hbmOld != NULL) {
        // At 96 DPI eight columns squeezed into seven: the eighth is background in every bitmap.
        StretchBlt(hdc, x, y, cxDest, cyDest, hdcMem, 0, ySource, cxSource, cySource, SRCCOPY);
        SelectObject(hdcMem, hbmOld);
    }
    DeleteDC(hdcMem);
    return fFace;
}

// Draws the buttons named into hdc with one paint's frame pen and window brush. FALSE when an
// object could not be had, so that part was skipped.
BOOL DrawArrowButtons(HDC hdc, const RECT* prcClient, const SPINDATA* pData, const ARROWLOOK& look, BOOL fUpper,
                      BOOL fLower)
{
    if (look.fThemed && DrawThemedArrows(hdc, prcClient, pData, look, fUpper, fLower)) {
        return TRUE;
    }
    const HPEN hpenFrame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
    const HGDIOBJ hpenOld = hpenFrame != NULL ? SelectObject(hdc, hpenFrame) : NULL;
    const HBRUSH hbrWindow = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    const HGDIOBJ hbrOld = hbrWindow != NULL ? SelectObject(hdc, hbrWindow) : NULL;
    BOOL fComplete = hpenFrame != NULL && hbrWindow != NULL;

    if (fUpper) {
        RECT rc;
        GetArrowButtonRect(prcClient, TRUE, &rc);
        fComplete &= DrawArrowButton(hdc, &rc, look.hbmUpper, (look.fPressed & SPF_UPPRESSED) != 0, look.nDpi);
    }
    if (fLower) {
        RECT rc;
        GetArrowButtonRect(prcClient, FALSE, &rc);
        fComplete &= DrawArrowButton(hdc, &rc, look.hbmLower, (look.fPressed & SPF_DOWNPRESSED) != 0, look.nDpi);
    }

    if (hbrWindow != NULL) {
        SelectObject(hdc, hbrOld);
        DeleteObject(hbrWindow);
    }
    if (hpenFrame != NULL) {
        SelectObject(hdc, hpenOld);
        DeleteObject(hpenFrame);
    }
    return fComplete;
}

ARROWLOOK CurrentLook(HWND hwnd, HDC hdc, const RECT* prcClient, SPINDATA* pData, BOOL fDisabled)
{
    ARROWLOOK look;
    ZeroMemory(&look, sizeof(look));
    look.cx = prcClient->right;
    look.cy = prcClient->bottom;
    look.fPressed = pData->fFlags & (SPF_UPPRESSED | SPF_DOWNPRESSED);
    look.fDisabled = fDisabled;
    look.hbmUpper = fDisabled ? pData->hbmUpDisabled : pData->hbmUp;
    look.hbmLower = fDisabled ? pData->hbmDownDisabled : pData->hbmDown;
    look.crFrame = GetSysColor(COLOR_WINDOWFRAME);
    look.crWindow = GetSysColor(COLOR_WINDOW);
    look.crFace = GetSysColor(COLOR_BTNFACE);
    look.crShadow = GetSysColor(COLOR_BTNSHADOW);
    look.nDpi = SpinWindowDpi(hwnd);
    if (look.nDpi == 0) {
        look.nDpi = static_cast<UINT>(GetDeviceCaps(hdc, LOGPIXELSY));
    }
    look.fThemed = OpenArrowTheme(hwnd, pData);
    look.iHot = pData->iHot;
    look.cThemeChanges = pData->cThemeChanges;
    return look;
}

BOOL SameLook(const ARROWLOOK& a, const ARROWLOOK& b)
{
    return a.cx == b.cx && a.cy == b.cy && a.fPressed == b.fPressed && a.fDisabled == b.fDisabled &&
           a.hbmUpper == b.hbmUpper && a.hbmLower == b.hbmLower && a.crFrame == b.crFrame &&
           a.crWindow == b.crWindow && a.crFace == b.crFace && a.crShadow == b.crShadow && a.nDpi == b.nDpi &&
           a.fThemed == b.fThemed && a.iHot == b.iHot && a.cThemeChanges == b.cThemeChanges;
}

// A memory picture of the arrows' size, compatible with the paint's DC; FALSE when none can be had.
BOOL MakeArrowImage(HDC hdcPaint, SPINDATA* pData, int cx, int cy)
{
    const HDC hdcImage = CreateCompatibleDC(hdcPaint);
    if (hdcImage == NULL) {
        return FALSE;
    }
    const HBITMAP hbmImage = CreateCompatibleBitmap(hdcPaint, cx, cy);
    const HGDIOBJ hbmOld = hbmImage != NULL ? SelectObject(hdcImage, hbmImage) : NULL;
    if (hbmOld == NULL) {
        if (hbmImage != NULL) {
            DeleteObject(hbmImage);
        }
        DeleteDC(hdcImage);
        return FALSE;
    }
    pData->hdcArrowImage = hdcImage;
    pData->hbmArrowImage = hbmImage;
    pData->hbmImageOld = hbmOld;
    return TRUE;
}

// The picture of both buttons as they look now, drawn again only when the look changed; NULL
// when no picture can be had. A picture drawn without every object it needed is not kept for the
// next paint, which tries again as a direct paint would.
HDC ArrowImageFor(HDC hdcPaint, SPINDATA* pData, const ARROWLOOK& look, const RECT* prcClient)
{
    if (pData->hdcArrowImage != NULL && SameLook(pData->lookImage, look)) {
        return pData->hdcArrowImage;
    }
    if (pData->hdcArrowImage != NULL && (pData->lookImage.cx != look.cx || pData->lookImage.cy != look.cy)) {
        ReleaseArrowImage(pData);
    }
    if (pData->hdcArrowImage == NULL && !MakeArrowImage(hdcPaint, pData, look.cx, look.cy)) {
        return NULL;
    }
    pData->lookImage = look;
    if (!DrawArrowButtons(pData->hdcArrowImage, prcClient, pData, look, TRUE, TRUE)) {
        // Pressed bits that no state has: the next paint finds the look changed.
        pData->lookImage.fPressed = kNoLook;
    }
    return pData->hdcArrowImage;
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

void ReleaseArrowImage(SPINDATA* pData)
{
    if (pData->hdcArrowImage == NULL) {
        return;
    }
    SelectObject(pData->hdcArrowImage, pData->hbmImageOld);
    DeleteObject(pData->hbmArrowImage);
    DeleteDC(pData->hdcArrowImage);
    pData->hdcArrowImage = NULL;
    pData->hbmArrowImage = NULL;
    pData->hbmImageOld = NULL;
}

void PaintSpinArrows(HWND hwnd, SPINDATA* pData)
{
    const BOOL fDisabled = (SpinStyle(SpinParent(hwnd)) & WS_DISABLED) != 0;
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    RECT rcLower;
    GetArrowButtonRect(&rcClient, FALSE, &rcLower);
    // A button is drawn when the area to paint reaches above (or below) the middle.
    const BOOL fUpper = ps.rcPaint.top == rcClient.top || ps.rcPaint.top < rcLower.top;
    const BOOL fLower = ps.rcPaint.bottom == rcClient.bottom || ps.rcPaint.bottom > rcLower.top;

    // The picture holds both buttons whole, the lower one over the middle row that an odd height
    // shares, as drawing them one after the other leaves it; the paint's clipping keeps the copy
    // within the area to paint, so it shows what drawing the buttons reached would show.
    const ARROWLOOK look = CurrentLook(hwnd, hdc, &rcClient, pData, fDisabled);
    const HDC hdcImage = fUpper || fLower ? ArrowImageFor(hdc, pData, look, &rcClient) : NULL;
    if (hdcImage != NULL) {
        BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, hdcImage, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    } else {
        DrawArrowButtons(hdc, &rcClient, pData, look, fUpper, fLower);
    }
    EndPaint(hwnd, &ps);
}
