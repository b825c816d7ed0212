// arrowtheme.cpp - the arrows in a themed host: the theme's up and down parts of its "Spin"
// class, normal, hot, pressed or disabled, over the button face colour. A themed host keeps
// them in high contrast too, as the system's own themed controls do.
#include "arrowops.h"
#include "spinlook.h"

namespace {

const int kPartUp = 1;
const int kPartDown = 2;
const int kStateNormal = 1;
const int kStateHot = 2;
const int kStatePressed = 3;
const int kStateDisabled = 4;

int ArrowThemeState(const ARROWLOOK& look, BOOL fUpper)
{
    if (look.fDisabled) {
        return kStateDisabled;
    }
    if (look.fPressed & (fUpper ? SPF_UPPRESSED : SPF_DOWNPRESSED)) {
        return kStatePressed;
    }
    return look.iHot == (fUpper ? SPIN_HOT_UPPER : SPIN_HOT_LOWER) ? kStateHot : kStateNormal;
}

BOOL DrawThemedButton(HDC hdc, const RECT* prcClient, const ARROWLOOK& look, BOOL fUpper)
{
    RECT rc;
    GetArrowButtonRect(prcClient, fUpper, &rc);
    const HGDIOBJ hbrFace = GetStockObject(DC_BRUSH);
    if (hbrFace != NULL) {
        const COLORREF crOld = SetDCBrushColor(hdc, look.crFace);
        FillRect(hdc, &rc, static_cast<HBRUSH>(hbrFace));
        SetDCBrushColor(hdc, crOld);
    }
    return DrawSpinThemePart(look.htheme, hdc, fUpper ? kPartUp : kPartDown, ArrowThemeState(look, fUpper), &rc);
}

} // namespace

HANDLE OpenArrowTheme(HWND hwnd, SPINDATA* pData)
{
    if (pData->hthemeArrows == NULL && SpinThemed()) {
        pData->hthemeArrows = OpenSpinTheme(hwnd, L"Spin");
    }
    return pData->hthemeArrows;
}

BOOL DrawThemedArrows(HDC hdc, const RECT* prcClient, const ARROWLOOK& look, BOOL fUpper, BOOL fLower)
{
    if (fUpper && !DrawThemedButton(hdc, prcClient, look, TRUE)) {
        return FALSE;
    }
    return !fLower || DrawThemedButton(hdc, prcClient, look, FALSE);
}

void TrackSpinArrowHover(HWND hwnd, SPINDATA* pData, POINT pt)
{
    if (pData->hthemeArrows == NULL) {
        return;
    }
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    RECT rcLower;
    GetArrowButtonRect(&rcClient, FALSE, &rcLower);
    UINT iHot = pt.y < rcLower.top ? SPIN_HOT_UPPER : SPIN_HOT_LOWER;
    // A held button has the capture, and the pointer may have left.
    if (!PtInRect(&rcClient, pt)) {
        iHot = SPIN_HOT_NONE;
    }
    if (iHot == pData->iHot) {
        return;
    }
    if (pData->iHot == SPIN_HOT_NONE) {
        TRACKMOUSEEVENT tme;
        ZeroMemory(&tme, sizeof(tme));
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = hwnd;
        TrackMouseEvent(&tme);
    }
    pData->iHot = iHot;
    InvalidateRect(hwnd, NULL, FALSE);
}

void EndSpinArrowHover(HWND hwnd, SPINDATA* pData)
{
    if (pData->iHot == SPIN_HOT_NONE) {
        return;
    }
    pData->iHot = SPIN_HOT_NONE;
    InvalidateRect(hwnd, NULL, FALSE);
}
