// spinproc.cpp - the window procedure of "KWX Spin Button": the dispatch of every message to
// its handler, and the handlers of the standard messages that the control answers itself.
#include "spindata.h"
#include "access.h"

#include <string.h>

namespace {

LRESULT OnSetFont(HWND hwnd, SPINDATA* pData, WPARAM wParam, LPARAM lParam)
{
    pData->hFont = reinterpret_cast<HFONT>(wParam);
    RECT rc;
    GetClientRect(hwnd, &rc);
    LayoutSpinChildren(pData, hwnd, SIZE_RESTORED, rc.right, rc.bottom);
    SendMessageA(GetDlgItem(hwnd, IDC_SPINEDIT), WM_SETFONT, wParam, FALSE);
    // The new font shows the value, unconditionally and without a change report.
    char szNumber[SPIN_NUMBER_BUFFER];
    LPCSTR pszText = szNumber;
    if (pData->fFlags & SPF_LIST) {
        pszText = pData->ppszItems[pData->nValue];
    } else {
        FormatSpinValue(hwnd, pData, szNumber);
    }
    char szShown[SPIN_TEXT_BUFFER];
    GetWindowTextA(pData->hwndEdit, szShown, sizeof(szShown));
    SetWindowTextA(pData->hwndEdit, pszText);
    if (strcmp(szShown, pszText) != 0) {
        RaiseSpinEvent(hwnd, pData, EVENT_OBJECT_VALUECHANGE, CHILDID_SELF);
    }
    InvalidateRect(hwnd, NULL, TRUE);
    return DefWindowProcA(hwnd, WM_SETFONT, wParam, lParam);
}

LRESULT OnEnable(HWND hwnd, SPINDATA* pData, WPARAM wParam, LPARAM lParam)
{
    // A disabled edit loses the focus; the host hears of it and may destroy us there and then.
    EnableWindow(pData->hwndEdit, static_cast<BOOL>(wParam));
    if (!SpinIsAlive(hwnd, pData)) {
        return 0;
    }
    if (pData->hwndArrows != NULL) {
        EnableWindow(pData->hwndArrows, static_cast<BOOL>(wParam));
    }
    RaiseSpinEvent(hwnd, pData, EVENT_OBJECT_STATECHANGE, CHILDID_SELF);
    InvalidateRect(hwnd, NULL, TRUE);
    return DefWindowProcA(hwnd, WM_ENABLE, wParam, lParam);
}

// The host colours the edit when it wants to, as it colours its own edits.
LRESULT OnCtlColorEdit(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lrHost = SendMessageA(SpinParent(hwnd), WM_CTLCOLOREDIT, wParam, lParam);
    if (lrHost != 0) {
        return lrHost;
    }
    return reinterpret_cast<LRESULT>(GetEditBackgroundBrush(reinterpret_cast<HDC>(wParam)));
}

LRESULT OnGetRange(HWND hwnd, const SPINDATA* pData, WPARAM wParam, LPARAM lParam)
{
    INT* pnUpper = reinterpret_cast<INT*>(wParam);
    INT* pnLower = reinterpret_cast<INT*>(lParam);
    if (pnUpper == NULL || pnLower == NULL || !(pData->fFlags & SPF_RANGESET) || (pData->fFlags & SPF_LIST)) {
        return DefWindowProcA(hwnd, SPM_GETRANGE, wParam, lParam);
    }
    *pnUpper = pData->nMax;
    *pnLower = pData->nMin;
    return TRUE;
}

LRESULT OnFocusEdit(HWND hwnd, const SPINDATA* pData, WPARAM wParam, LPARAM lParam)
{
    SetFocus(pData->hwndEdit);
    return DefWindowProcA(hwnd, SPM_FOCUSEDIT, wParam, lParam);
}

LRESULT OnSetList(HWND hwnd, SPINDATA* pData, WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0 || static_cast<DWORD>(lParam) == 0) {
        return DefWindowProcA(hwnd, SPM_SETLIST, wParam, lParam);
    }
    return SetSpinList(hwnd, pData, reinterpret_cast<LPCSTR const*>(wParam), lParam);
}

} // namespace

// One brush serves every edit: the system's own brush of the window colour, which follows a
// change of the colour, is never deleted, and so can never be freed under a painting edit.
HBRUSH GetEditBackgroundBrush(HDC hdc)
{
    HBRUSH hbr = GetSysColorBrush(COLOR_WINDOW);
    if (hbr == NULL) {
        return NULL;
    }
    UnrealizeObject(hbr);
    SetBrushOrgEx(hdc, 0, 0, NULL);
    return hbr;
}

LRESULT CALLBACK SpinWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    SPINDATA* pData = SpinDataFromWindow(hwnd);
    if (message == WM_CREATE) {
        return CreateSpinControl(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    }
    // Before WM_CREATE, after a failed one and after WM_DESTROY there is no record.
    if (pData == NULL) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_DESTROY:
        DestroySpinControl(hwnd, pData);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_SIZE:
        LayoutSpinChildren(pData, hwnd, wParam, LOWORD(lParam), HIWORD(lParam));
        return 1;
    case WM_SETFOCUS:
        // The focus moves on only once the system has finished giving it to the control.
        PostMessageA(hwnd, SPM_FOCUSEDIT, 0, 0);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ENABLE:
        return OnEnable(hwnd, pData, wParam, lParam);
    case WM_PAINT:
        PaintSpinFrame(hwnd, pData);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_SETFONT:
        return OnSetFont(hwnd, pData, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(pData->hFont);
    case WM_COMMAND:
        HandleSpinCommand(hwnd, pData, wParam, HIWORD(wParam), lParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_CTLCOLOREDIT:
        return OnCtlColorEdit(hwnd, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return SPIN_CLICK_ACK;
    case SPM_SETRANGE:
        return SetSpinRange(hwnd, pData, SpinParamInt(static_cast<LONG_PTR>(wParam)), SpinParamInt(lParam), TRUE);
    case SPM_SETRANGEUPDATE:
        return SetSpinRange(hwnd, pData, SpinParamInt(static_cast<LONG_PTR>(wParam)), SpinParamInt(lParam), FALSE);
    case SPM_SETLIMIT:
        return SetSpinLimit(hwnd, pData, wParam);
    case SPM_STEPUP:
        return StepSpinValue(hwnd, pData, SpinParamUint(wParam), TRUE);
    case SPM_STEPDOWN:
        return StepSpinValue(hwnd, pData, SpinParamUint(wParam), FALSE);
    case SPM_GETVALUE:
        return GetSpinValue(hwnd, pData, wParam, lParam);
    case SPM_SETVALUE:
        return SetSpinValue(hwnd, pData, SpinParamInt(static_cast<LONG_PTR>(wParam)));
    case SPM_SETLINK:
        return SetSpinLink(pData, wParam);
    case SPM_SETLIST:
        return OnSetList(hwnd, pData, wParam, lParam);
    case SPM_GETRANGE:
        return OnGetRange(hwnd, pData, wParam, lParam);
    case SPM_FOCUSEDIT:
        return OnFocusEdit(hwnd, pData, wParam, lParam);
    case WM_GETOBJECT:
        return AnswerSpinGetObject(hwnd, hwnd, pData, wParam, lParam, DefWindowProcA);
    case WM_SETTEXT:
        return SetSpinWindowText(hwnd, pData, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
