// accchildren.cpp - the two simple children of a control with its own arrows, "Up" and "Down":
// where they are, which one a point is over, and "Press", which clicks the button as the
// mouse would, so that it steps exactly as a short click does.
#include "accprivate.h"

namespace {

const char kPressAction[] = "Press";
const LONG kChildCount = 2;

BOOL IsArrow(LONG idChild)
{
    return idChild == SPIN_CHILD_UP || idChild == SPIN_CHILD_DOWN;
}

// The button in the arrows window's client coordinates, as a click finds it: the upper one ends
// where the lower one begins, so that at an odd height the middle row that both share is the
// lower one's.
void GetArrowButtonClientRect(const SPINDATA* pData, LONG idChild, RECT* prc)
{
    RECT rcClient;
    GetClientRect(pData->hwndArrows, &rcClient);
    GetArrowButtonRect(&rcClient, idChild == SPIN_CHILD_UP, prc);
    if (idChild == SPIN_CHILD_UP) {
        RECT rcLower;
        GetArrowButtonRect(&rcClient, FALSE, &rcLower);
        prc->bottom = rcLower.top;
    }
}

} // namespace

BOOL GetArrowButtonScreenRect(const SPINDATA* pData, LONG idChild, RECT* prc)
{
    SetRectEmpty(prc);
    if (pData->hwndArrows == NULL || !IsArrow(idChild)) {
        return FALSE;
    }
    GetArrowButtonClientRect(pData, idChild, prc);
    MapWindowPoints(pData->hwndArrows, NULL, reinterpret_cast<POINT*>(prc), 2);
    return TRUE;
}

HRESULT AccWorkChildCount(SpinAccessible* pObj, AccCall* pCall)
{
    LONG* pcChildren = static_cast<LONG*>(pCall->pOut);
    if (pcChildren == NULL) {
        return E_POINTER;
    }
    *pcChildren = 0;
    const SPINDATA* pData = AccRecord(pObj);
    if (pData == NULL) {
        return RPC_E_DISCONNECTED;
    }
    *pcChildren = pData->hwndArrows != NULL ? kChildCount : 0;
    return S_OK;
}

// The buttons are simple elements: no object of their own, the caller asks this one.
HRESULT AccWorkChild(SpinAccessible* pObj, AccCall* pCall)
{
    IDispatch** ppdisp = static_cast<IDispatch**>(pCall->pOut);
    if (ppdisp == NULL) {
        return E_POINTER;
    }
    *ppdisp = NULL;
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    return IsArrow(idChild) ? S_FALSE : E_INVALIDARG;
}

HRESULT AccWorkHitTest(SpinAccessible* pObj, AccCall* pCall)
{
    if (AccVariantOut(pCall) == NULL) {
        return E_POINTER;
    }
    const SPINDATA* pData = AccRecord(pObj);
    if (pData == NULL) {
        return RPC_E_DISCONNECTED;
    }
    const POINT pt = {pCall->lArg1, pCall->lArg2};
    for (LONG idChild = SPIN_CHILD_UP; idChild <= SPIN_CHILD_DOWN; ++idChild) {
        RECT rc;
        if (GetArrowButtonScreenRect(pData, idChild, &rc) && PtInRect(&rc, pt)) {
            return AccAnswerLong(pCall, idChild);
        }
    }
    RECT rcCtl;
    GetWindowRect(pObj->hwndCtl, &rcCtl);
    if (!PtInRect(&rcCtl, pt)) {
        return S_FALSE;
    }
    return AccAnswerLong(pCall, CHILDID_SELF);
}

// Among the two buttons only; what lies beside the control is the system object's to tell.
HRESULT AccWorkNavigate(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccVariantTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    LONG idEnd = CHILDID_SELF;
    switch (pCall->lArg1) {
    case NAVDIR_FIRSTCHILD:
        idEnd = idChild == CHILDID_SELF && pData->hwndArrows != NULL ? SPIN_CHILD_UP : CHILDID_SELF;
        break;
    case NAVDIR_LASTCHILD:
        idEnd = idChild == CHILDID_SELF && pData->hwndArrows != NULL ? SPIN_CHILD_DOWN : CHILDID_SELF;
        break;
    case NAVDIR_NEXT:
    case NAVDIR_DOWN:
        idEnd = idChild == SPIN_CHILD_UP ? SPIN_CHILD_DOWN : CHILDID_SELF;
        break;
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
        idEnd = idChild == SPIN_CHILD_DOWN ? SPIN_CHILD_UP : CHILDID_SELF;
        break;
    default:
        break;
    }
    if (idEnd == CHILDID_SELF) {
        return S_FALSE;
    }
    return AccAnswerLong(pCall, idEnd);
}

HRESULT AccWorkDefaultAction(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccBstrTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    return IsArrow(idChild) ? AnsiToBstr(kPressAction, AccBstr(pCall)) : S_FALSE;
}

// The press and the release of a short click at the button's middle, through the arrows' own
// mouse handling: the click is offered to the control, the driven control is chosen, stepped
// and told as for the mouse. The host may destroy everything in between.
HRESULT AccWorkDoDefaultAction(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    if (!IsArrow(idChild)) {
        return DISP_E_MEMBERNOTFOUND;
    }
    // A disabled button takes no click, and a button held with the mouse is the user's.
    const HWND hwndArrows = pData->hwndArrows;
    if (!IsWindowEnabled(pObj->hwndCtl) || !IsWindowEnabled(hwndArrows) ||
        (pData->fFlags & (SPF_UPPRESSED | SPF_DOWNPRESSED))) {
        return E_FAIL;
    }
    RECT rc;
    GetArrowButtonClientRect(pData, idChild, &rc);
    if (IsRectEmpty(&rc)) {
        return E_FAIL;
    }
    const LPARAM lPoint = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    SendMessageA(hwndArrows, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    if (IsWindow(hwndArrows)) {
        SendMessageA(hwndArrows, WM_LBUTTONUP, 0, lPoint);
    }
    return S_OK;
}
