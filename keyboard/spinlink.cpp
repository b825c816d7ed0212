// spinlink.cpp - the edit's focus and change reports turned into notifications, the focus
// reports that keep a control's arrow target, and SPM_SETLINK.
#include "spindata.h"
#include "access.h"

namespace {

// A focus report goes to the parent, then in the same form to the arrow owner.
void ReportFocus(HWND hwnd, SPINDATA* pData, UINT code)
{
    NotifySpinParent(hwnd, code);
    if (!SpinIsAlive(hwnd, pData)) {
        return;
    }
    const WORD id = LOWORD(GetWindowLongPtrA(hwnd, GWLP_ID));
    SendMessageA(pData->hwndArrowOwner, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

void HandleEditReport(HWND hwnd, SPINDATA* pData, UINT code)
{
    switch (code) {
    case EN_SETFOCUS:
        ReportFocus(hwnd, pData, SPN_SETFOCUS);
        break;
    case EN_CHANGE:
        RaiseSpinEvent(hwnd, pData, EVENT_OBJECT_VALUECHANGE, CHILDID_SELF);
        NotifySpinParent(hwnd, SPN_CHANGE);
        break;
    case EN_KILLFOCUS:
        ReportFocus(hwnd, pData, SPN_KILLFOCUS);
        if (SpinIsAlive(hwnd, pData) && (pData->fFlags & SPF_KEYTIMER)) {
            StopKeyTimer(hwnd, pData, IDT_KEYREPEAT);
        }
        break;
    default:
        break;
    }
}

} // namespace

void HandleSpinCommand(HWND hwnd, SPINDATA* pData, WPARAM wParam, UINT code, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SPINEDIT) {
        HandleEditReport(hwnd, pData, code);
        if (!SpinIsAlive(hwnd, pData)) {
            return;
        }
    }
    // Reports from any control whose arrow owner we are, ourselves included.
    if (code == SPN_SETFOCUS) {
        pData->hwndArrowTarget = reinterpret_cast<HWND>(lParam);
        StopKeyTimer(hwnd, pData, IDT_KEYREPEAT);
    } else if (code == SPN_KILLFOCUS) {
        pData->hwndArrowTarget = NULL;
        StopKeyTimer(hwnd, pData, IDT_KEYREPEAT);
    }
}

LRESULT SetSpinLink(SPINDATA* pData, WPARAM wParam)
{
    if (wParam != 0) {
        pData->hwndArrowOwner = reinterpret_cast<HWND>(wParam);
        pData->fFlags &= ~SPF_NOSTEP;
    } else {
        pData->fFlags |= SPF_NOSTEP;
    }
    return TRUE;
}
