// arrowpaint.cpp - the two arrow buttons: a framed face, raised or sunken, with the arrow
// bitmap centred on it, grey while the control is disabled; in the user's scheme, the arrow's
// shape in the scheme's colours; in a themed host, the theme's parts. The look is read in one
// place, and the drawing reads nothing else.
#include "arrowops.h"
#include "spinlook.h"
#include "arrows.h"

namespace {

const UINT kBaseDpi = 96;
// The bitmaps' background, index 7 of their colours: in the scheme's look all else is arrow.
const COLORREF kGlyphBackground = RGB(0xC0, 0xC0, 0xC0);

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
BOOL DrawButtonFace(HDC hdc, const RECT* prc, const ARROWLOOK& look, BOOL fPressed)
{
    const int l = prc->left;
    const int t = prc->top;
    const int r = prc->right;
    const int b = prc->bottom;
    Rectangle(hdc, l, t, r, b);

    const HBRUSH hbrFace = CreateSolidBrush(look.crFace);
    if (hbrFace != NULL) {
        const HGDIOBJ hbrOld = SelectObject(hdc, hbrFace);
        const POINT apt[4] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}};
        Polygon(hdc, apt, 4);
        SelectObject(hdc, hbrOld);
        DeleteObject(hbrFace);
    }

    const HPEN hpenShadow = CreatePen(PS_SOLID, 1, look.crShadow);
    BOOL fHighlight = TRUE;
    if (fPressed) {
        DrawEdge(hdc, hpenShadow, l + 1, b - 2, l + 1, t + 1, r - 1, t + 1);
    } else {
        // The light edge: the stock white pen, or the scheme's highlight.
        const HPEN hpenHighlight = look.fScheme ? CreatePen(PS_SOLID, 1, look.crHighlight) : NULL;
        fHighlight = !look.fScheme || hpenHighlight != NULL;
        DrawEdge(hdc, look.fScheme ? hpenHighlight : GetStockObject(WHITE_PEN), l + 1, b - 2, l + 1, t + 1, r - 1,
                 t + 1);
        if (hpenHighlight != NULL) {
            DeleteObject(hpenHighlight);
        }
        DrawEdge(hdc, hpenShadow, l + 1, b - 2, r - 2, b - 2, r - 2, t);
    }
    if (hpenShadow != NULL) {
        DeleteObject(hpenShadow);
    }
    return hbrFace != NULL && hpenShadow != NULL && fHighlight;
}

// Where the arrow goes on a button: at 96 DPI the bitmap squeezed to seven columns and, on a
// face tall enough, stretched to the face's height; above 96 DPI enlarged by a whole factor.
void PlaceGlyph(const RECT* prc, int cxBitmap, int cyBitmap, UINT nDpi, GLYPHPLACE* pPlace)
{
    if (nDpi > kBaseDpi) {
        PlaceScaledGlyph(prc, cxBitmap, cyBitmap, pPlace);
        return;
    }
    const int w = prc->right - prc->left;
    const int h = prc->bottom - prc->top;
    pPlace->x = prc->left + (w - cxBitmap + 1) / 2;
    pPlace->cx = cxBitmap - 1;
    pPlace->cxSource = cxBitmap;
    if (h - 2 * kArrowFaceBorder >= cyBitmap) {
        pPlace->ySource = 0;
        pPlace->cySource = cyBitmap;
        pPlace->cy = h - 2 * kArrowFaceBorder;
        pPlace->y = prc->top + kArrowFaceBorder;
    } else {
        // Only the triangle: the upper arrow's top rows, the lower arrow's bottom rows.
        pPlace->ySource = prc->top != 0 ? kArrowTriangleStartRow : 0;
        pPlace->cySource = cyBitmap - kArrowStemRows;
        pPlace->cy = pPlace->cySource;
        pPlace->y = prc->top + (h - pPlace->cy) / 2;
    }
}

// The arrow in the scheme's colours. The bitmap is squeezed or enlarged exactly as in the
// default colours, into a picture of its own; there everything but its background becomes the
// arrow of a mask, and the mask is drawn in the arrow's colour on the face. Recoloured first and
// squeezed after, the arrow would lose the column that holds its one-pixel tip.
BOOL DrawGlyphInScheme(HDC hdc, HDC hdcGlyph, const GLYPHPLACE& place, int x, int y, const ARROWLOOK& look)
{
    const HDC hdcShape = CreateCompatibleDC(hdc);
    if (hdcShape == NULL) {
        return FALSE;
    }
    const HBITMAP hbmShape = CreateCompatibleBitmap(hdc, place.cx, place.cy);
    const HBITMAP hbmMask = CreateBitmap(place.cx, place.cy, 1, 1, NULL);
    const HGDIOBJ hbmShapeOld = hbmShape != NULL && hbmMask != NULL ? SelectObject(hdcShape, hbmShape) : NULL;
    BOOL fDrawn = FALSE;
    if (hbmShapeOld != NULL) {
        SetStretchBltMode(hdcShape, GetStretchBltMode(hdc));
        StretchBlt(hdcShape, 0, 0, place.cx, place.cy, hdcGlyph, 0, place.ySource, place.cxSource, place.cySource,
                   SRCCOPY);
        // The bitmap is read: its DC takes the mask. Copied to one bit per pixel, the colour
        // that is the source's background becomes 1, every other 0; drawn back, 0 takes the
        // target's text colour and 1 its background colour.
        const HGDIOBJ hbmGlyph = SelectObject(hdcGlyph, hbmMask);
        if (hbmGlyph != NULL) {
            SetBkColor(hdcShape, kGlyphBackground);
            BitBlt(hdcGlyph, 0, 0, place.cx, place.cy, hdcShape, 0, 0, SRCCOPY);
            const COLORREF crTextOld = SetTextColor(hdc, look.crGlyph);
            const COLORREF crBkOld = SetBkColor(hdc, look.crFace);
            BitBlt(hdc, x, y, place.cx, place.cy, hdcGlyph, 0, 0, SRCCOPY);
            SetBkColor(hdc, crBkOld);
            SetTextColor(hdc, crTextOld);
            SelectObject(hdcGlyph, hbmGlyph);
            fDrawn = TRUE;
        }
        SelectObject(hdcShape, hbmShapeOld);
    }
    if (hbmMask != NULL) {
        DeleteObject(hbmMask);
    }
    if (hbmShape != NULL) {
        DeleteObject(hbmShape);
    }
    DeleteDC(hdcShape);
    return fDrawn;
}

// FALSE when an object could not be had, so that part was skipped.
BOOL DrawArrowButton(HDC hdc, const RECT* prc, HBITMAP hbm, int cxBitmap, int cyBitmap, BOOL fPressed,
                     const ARROWLOOK& look)
{
    GLYPHPLACE place;
    PlaceGlyph(prc, cxBitmap, cyBitmap, look.nDpi, &place);
    const BOOL fFace = DrawButtonFace(hdc, prc, look, fPressed);
    const int x = fPressed ? place.x + 1 : place.x;
    const int y = fPressed ? place.y + 1 : place.y;

    const HDC hdcGlyph = CreateCompatibleDC(hdc);
    if (hdcGlyph == NULL) {
        return FALSE;
    }
    BOOL fGlyph = TRUE;
    const HGDIOBJ hbmOld = SelectObject(hdcGlyph, hbm);
    if (hbmOld != NULL) {
        if (look.fScheme) {
            fGlyph = DrawGlyphInScheme(hdc, hdcGlyph, place, x, y, look);
        } else {
            // At 96 DPI eight columns squeezed into seven: the eighth is background in every
            // bitmap.
            StretchBlt(hdc, x, y, place.cx, place.cy, hdcGlyph, 0, place.ySource, place.cxSource, place.cySource,
                       SRCCOPY);
        }
        SelectObject(hdcGlyph, hbmOld);
    }
    DeleteDC(hdcGlyph);
    return fFace && fGlyph;
}

// The size of a bitmap as the drawing places it; 0 by 0 for none.
void GlyphSize(HBITMAP hbm, INT* pcx, INT* pcy)
{
    BITMAP bm;
    ZeroMemory(&bm, sizeof(bm));
    GetObjectA(hbm, sizeof(bm), &bm);
    *pcx = bm.bmWidth;
    *pcy = bm.bmHeight;
}

HBITMAP UpperGlyph(const SPINDATA* pData, BOOL fDisabled)
{
    return fDisabled ? pData->hbmUpDisabled : pData->hbmUp;
}

HBITMAP LowerGlyph(const SPINDATA* pData, BOOL fDisabled)
{
    return fDisabled ? pData->hbmDownDisabled : pData->hbmDown;
}

// Everything the drawing will read, for the arrows window and the DC it draws into. Zeroed
// first, so that two looks alike are alike byte for byte.
ARROWLOOK ReadArrowLook(HWND hwnd, HDC hdc, SPINDATA* pData)
{
    ARROWLOOK look;
    ZeroMemory(&look, sizeof(look));
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    look.cx = rcClient.right;
    look.cy = rcClient.bottom;
    look.fPressed = pData->fFlags & (SPF_UPPRESSED | SPF_DOWNPRESSED);
    look.fDisabled = (SpinStyle(SpinParent(hwnd)) & WS_DISABLED) != 0;
    GlyphSize(UpperGlyph(pData, look.fDisabled), &look.cxUpperGlyph, &look.cyUpperGlyph);
    GlyphSize(LowerGlyph(pData, look.fDisabled), &look.cxLowerGlyph, &look.cyLowerGlyph);
    look.fScheme = SpinSchemeColours();
    look.crFrame = GetSysColor(COLOR_WINDOWFRAME);
    look.crWindow = GetSysColor(COLOR_WINDOW);
    look.crFace = GetSysColor(COLOR_BTNFACE);
    look.crShadow = GetSysColor(COLOR_BTNSHADOW);
    if (look.fScheme) {
        look.crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        look.crGlyph = GetSysColor(look.fDisabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    }
    look.nDpi = SpinWindowDpi(hwnd);
    if (look.nDpi == 0) {
        look.nDpi = static_cast<UINT>(GetDeviceCaps(hdc, LOGPIXELSY));
    }
    look.htheme = OpenArrowTheme(hwnd, pData);
    look.iHot = pData->iHot;
    look.cBitsPixel = ArrowPictureDepth(hdc);
    return look;
}

} // namespace

BOOL DrawArrowButtons(HDC hdc, const SPINDATA* pData, const ARROWLOOK& look, BOOL fUpper, BOOL fLower)
{
    const RECT rcClient = {0, 0, look.cx, look.cy};
    if (look.htheme != NULL && DrawThemedArrows(hdc, &rcClient, look, fUpper, fLower)) {
        return TRUE;
    }
    const HPEN hpenFrame = CreatePen(PS_SOLID, 1, look.crFrame);
    const HGDIOBJ hpenOld = hpenFrame != NULL ? SelectObject(hdc, hpenFrame) : NULL;
    const HBRUSH hbrWindow = CreateSolidBrush(look.crWindow);
    const HGDIOBJ hbrOld = hbrWindow != NULL ? SelectObject(hdc, hbrWindow) : NULL;
    BOOL fComplete = hpenFrame != NULL && hbrWindow != NULL;

    if (fUpper) {
        RECT rc;
        GetArrowButtonRect(&rcClient, TRUE, &rc);
        fComplete &= DrawArrowButton(hdc, &rc, UpperGlyph(pData, look.fDisabled), look.cxUpperGlyph,
                                     look.cyUpperGlyph, (look.fPressed & SPF_UPPRESSED) != 0, look);
    }
    if (fLower) {
        RECT rc;
        GetArrowButtonRect(&rcClient, FALSE, &rc);
        fComplete &= DrawArrowButton(hdc, &rc, LowerGlyph(pData, look.fDisabled), look.cxLowerGlyph,
                                     look.cyLowerGlyph, (look.fPressed & SPF_DOWNPRESSED) != 0, look);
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
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    const ARROWLOOK look = ReadArrowLook(hwnd, hdc, pData);
    const RECT rcClient = {0, 0, look.cx, look.cy};
    RECT rcLower;
    GetArrowButtonRect(&rcClient, FALSE, &rcLower);
    // A button is drawn when the area to paint reaches above (or below) the middle.
    const BOOL fUpper = ps.rcPaint.top == rcClient.top || ps.rcPaint.top < rcLower.top;
    const BOOL fLower = ps.rcPaint.bottom == rcClient.bottom || ps.rcPaint.bottom > rcLower.top;

    // The picture holds both buttons whole, the lower one over the middle row that an odd height
    // shares, as drawing them one after the other leaves it; the paint's clipping keeps the copy
    // within the area to paint, so it shows what drawing the buttons reached would show.
    const HDC hdcPicture = fUpper || fLower ? ArrowPictureFor(hdc, pData, look) : NULL;
    if (hdcPicture != NULL) {
        BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, hdcPicture, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    } else {
        DrawArrowButtons(hdc, pData, look, fUpper, fLower);
    }
    EndPaint(hwnd, &ps);
}

void PrintSpinArrows(HWND hwnd, SPINDATA* pData, HDC hdc)
{
    // Drawn straight into the host's DC, whatever device it belongs to: the thread's pictures
    // are made for the screen.
    DrawArrowButtons(hdc, pData, ReadArrowLook(hwnd, hdc, pData), TRUE, TRUE);
}
