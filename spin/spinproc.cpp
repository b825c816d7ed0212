// spinproc.cpp - the window procedure of "KWX Spin Button": the dispatch of every message to
// its handler, and the handlers of the standard messages that the control answers itself.
// Every handler, here and in the other folders, is named for what it does: a verb, "Spin", and
// what it acts on (SetSpinFont, StepSpinValue, PressSpinArrow, FilterSpinEditChar).
#include "spin.h"
#include "spinops.h"
#include "spinlook.h"

#include "access/access.h"
#include "keyboard/keyboard.h"

#include <string.h>

namespace {

void SetSpinFont(HWND hwnd, SPINDATA* pData, HFONT hFont)
{
    pData->hFont = hFont;
    RECT rc;
    GetClientRect(hwnd, &rc);
    LayoutSpinChildren(hwnd, pData, SIZE_RESTORED, rc.right, rc.bottom);
    SendMessageA(pData->hwndEdit, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    // The new font shows the value, unconditionally and without a change report; a screen
    // reader hears of it when the text is another.
    char szNumber[SPIN_NUMBER_CHARS];
    const LPCSTR pszText = SpinValueText(hwnd, pData, szNumber);
    char szShown[SPIN_TEXT_CHARS];
    ReadSpinEdit(pData, szShown, sizeof(szShown));
    SetWindowTextA(pData->hwndEdit, pszText);
    if (strcmp(szShown, pszText) != 0) {
        RaiseSpinEvent(hwnd, pData, EVENT_OBJECT_VALUECHANGE, CHILDID_SELF);
    }
    InvalidateRect(hwnd, NULL, TRUE);
}

// FALSE when the host destroyed the control meanwhile.
BOOL EnableSpinControl(HWND hwnd, SPINDATA* pData, BOOL fEnable)
{
    // A disabled edit loses the focus; the host hears of it and may destroy us there and then.
    EnableWindow(pData->hwndEdit, fEnable);
    if (!SpinIsAlive(hwnd, pData)) {
        return FALSE;
    }
    if (pData->hwndArrows != NULL) {
        EnableWindow(pData->hwndArrows, fEnable);
    }
    RaiseSpinEvent(hwnd, pData, EVENT_OBJECT_STATECHANGE, CHILDID_SELF);
    InvalidateRect(hwnd, NULL, TRUE);
    return TRUE;
}

// The host colours the edit when it wants to, as it colours its own edits. Otherwise, in the
// user's scheme, the edit's text takes the scheme's colours too, not only its background.
LRESULT ColorSpinEdit(HWND hwnd, HDC hdc, HWND hwndEdit)
{
    const LRESULT lrHost = SendMessageA(SpinParent(hwnd), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc),
                                        reinterpret_cast<LPARAM>(hwndEdit));
    if (lrHost != 0) {
        return lrHost;
    }
    if (SpinSchemeColours()) {
        SetTextColor(hdc, GetSysColor((SpinStyle(hwnd) & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
    }
    return reinterpret_cast<LRESULT>(GetEditBackgroundBrush(hdc));
}

LRESULT GetSpinRange(HWND hwnd, const SPINDATA* pData, INT* pnUpper, INT* pnLower)
{
    if (pnUpper == NULL || pnLower == NULL || !(pData->fFlags & SPF_RANGESET) || (pData->fFlags & SPF_LIST)) {
        return DefWindowProcA(hwnd, SPM_GETRANGE, reinterpret_cast<WPARAM>(pnUpper), reinterpret_cast<LPARAM>(pnLower));
    }
    *pnUpper = pData->nMax;
    *pnLower = pData->nMin;
    return TRUE;
}

SPINGETVALUE UnpackGetValue(WPARAM wParam, LPARAM lParam)
{
    // Size and mode are one 32-bit number: a 64-bit host's upper bits mean nothing.
    const DWORD dwSizeMode = static_cast<DWORD>(lParam);
    SPINGETVALUE request;
    request.pvOut = reinterpret_cast<void*>(wParam);
    request.fInteger = dwSizeMode == 0;
    request.cchOut = LOWORD(dwSizeMode);
    request.mode = SpinTakeInModeOf(HIWORD(dwSizeMode));
    return request;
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

SPINDATA* SpinTargetData(HWND hwndTarget)
{
    if (hwndTarget == NULL || !IsWindow(hwndTarget)) {
        return NULL;
    }
    DWORD idProcess = 0;
    GetWindowThreadProcessId(hwndTarget, &idProcess);
    if (idProcess != GetCurrentProcessId()) {
        return NULL;
    }
    if (GetClassLongPtrA(hwndTarget, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(SpinWndProc)) {
        return NULL;
    }
    return SpinDataFromWindow(hwndTarget);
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
        CloseSpinThemes(pData);
        DestroySpinControl(hwnd, pData);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_SIZE:
        LayoutSpinChildren(hwnd, pData, static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 1;
    case WM_SETFOCUS:
        // The focus moves on only once the system has finished giving it to the control.
        PostMessageA(hwnd, SPM_FOCUSEDIT, 0, 0);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ENABLE:
        if (!EnableSpinControl(hwnd, pData, static_cast<BOOL>(wParam))) {
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_PAINT:
        // The paint has validated the control: the default handling would only begin and end
        // an empty paint, a round trip to the window server for nothing.
        PaintSpinFrame(hwnd, pData);
        return 0;
    case WM_PRINTCLIENT:
        DrawSpinFrame(hwnd, pData, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETFONT:
        SetSpinFont(hwnd, pData, reinterpret_cast<HFONT>(wParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_DPICHANGED_AFTERPARENT:
        RelayoutSpinForDpi(hwnd, pData);
        return 0;
    case WM_THEMECHANGED:
        ReopenSpinThemes(hwnd, pData);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(pData->hFont);
    case WM_COMMAND:
        HandleSpinCommand(hwnd, pData, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_CTLCOLOREDIT:
        return ColorSpinEdit(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return SPIN_CLICK_ACK;
    case WM_MOUSEWHEEL:
        return TurnSpinWheel(hwnd, pData, wParam, lParam);
    case SPM_SETRANGE:
        return SetSpinRange(hwnd, pData, SpinParamInt(static_cast<LONG_PTR>(wParam)), SpinParamInt(lParam), TRUE);
    case SPM_SETRANGEUPDATE:
        return SetSpinRange(hwnd, pData, SpinParamInt(static_cast<LONG_PTR>(wParam)), SpinParamInt(lParam), FALSE);
    case SPM_SETLIMIT:
        return SetSpinLimit(hwnd, pData, LOWORD(wParam));
    case SPM_STEPUP:
        return StepSpinValue(hwnd, pData, SpinParamUint(wParam), TRUE);
    case SPM_STEPDOWN:
        return StepSpinValue(hwnd, pData, SpinParamUint(wParam), FALSE);
    case SPM_GETVALUE: {
        const SPINGETVALUE request = UnpackGetValue(wParam, lParam);
        return GetSpinValue(hwnd, pData, &request);
    }
    case SPM_SETVALUE:
        return SetSpinValue(hwnd, pData, SpinParamInt(static_cast<LONG_PTR>(wParam)));
    case SPM_SETLINK:
        return SetSpinLink(hwnd, pData, reinterpret_cast<HWND>(wParam));
    case SPM_SETLIST:
        return SetSpinList(hwnd, pData, reinterpret_cast<LPCSTR const*>(wParam), LOWORD(lParam));
    case SPM_GETRANGE:
        return GetSpinRange(hwnd, pData, reinterpret_cast<INT*>(wParam), reinterpret_cast<INT*>(lParam));
    case SPM_FOCUSEDIT:
        SetFocus(pData->hwndEdit);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        // The dialog manager selects the text of a window it gives the focus to by Tab or by a
        // mnemonic when the window says that it has a selection: the field's is its edit's.
        return DLGC_HASSETSEL;
    case EM_SETSEL:
        return SendMessageA(pData->hwndEdit, EM_SETSEL, wParam, lParam);
    case WM_GETOBJECT:
        return AnswerSpinGetObject(hwnd, hwnd, pData, wParam, lParam, DefWindowProcA);
    case WM_SETTEXT:
        return SetSpinWindowText(hwnd, pData, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
