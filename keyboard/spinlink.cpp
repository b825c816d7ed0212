// spinlink.cpp - the edit's focus and change reports turned into notifications, the focus
// reports that keep a control's arrow target, and SPM_SETLINK.
#include "keyboard.h"
#include "keyops.h"

#include "access/access.h"

namespace {

// A focus report goes to the parent, then in the same form to the arrow owner.
void ReportFocus(HWND hwnd, SPINDATA* pData, UINT code)
{
    NotifySpinParent(hwnd, code);
    if (!SpinIsAlive(hwnd, pData)) {
        return;
    }
    SendSpinNotification(pData->hwndArrowOwner, hwnd, code, hwnd);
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
        // Half a notch turned in this field never adds to a turn made after the user comes back.
        pData->nWheelRemainder = 0;
        ReportFocus(hwnd, pData, SPN_KILLFOCUS);
        if (SpinIsAlive(hwnd, pData) && (pData->fFlags & SPF_KEYTIMER)) {
            StopKeyTimer(hwnd, pData);
        }
        break;
    default:
        break;
    }
}

} // namespace

void HandleSpinCommand(HWND hwnd, SPINDATA* pData, WORD id, UINT code, HWND hwndFrom)
{
    if (id == IDC_SPINEDIT) {
        HandleEditReport(hwnd, pData, code);
        if (!SpinIsAlive(hwnd, pData)) {
            return;
        }
    }
    // Reports from any control whose arrow owner we are, ourselves included.
    if (code == SPN_SETFOCUS) {
        pData->hwndArrowTarget = hwndFrom;
        StopKeyTimer(hwnd, pData);
    } else if (code == SPN_KILLFOCUS) {
        pData->hwndArrowTarget = NULL;
        StopKeyTimer(hwnd, pData);
    }
}

LRESULT SetSpinLink(HWND, SPINDATA* pData, HWND hwndOwner)
{
    if (hwndOwner != NULL) {
        pData->hwndArrowOwner = hwndOwner;
        pData->fFlags &= ~SPF_NOSTEP;
    } else {
        pData->fFlags |= SPF_NOSTEP;
    }
    return TRUE;
}
