// stepkeys.cpp - Page Up, Up, Page Down and Down in a control's edit: a step of that control
// (never of a link target), reported to its parent, with the key timer around a hold.
#include "keyops.h"

namespace {

void DoKeyStep(HWND hwnd, SPINDATA* pData, UINT stepMessage, UINT code, BOOL fRelease)
{
    if (fRelease) {
        NotifySpinParent(hwnd, SPN_RELEASE);
        if (SpinIsAlive(hwnd, pData)) {
            StopKeyTimer(hwnd, pData);
        }
        return;
    }
    if (!(pData->fFlags & SPF_NOSTEP)) {
        // Sent, not called: a host that subclasses the control sees every step it is asked for.
        SendMessageA(hwnd, stepMessage, pData->nStep, 0);
        if (!SpinIsAlive(hwnd, pData)) {
            return;
        }
    }
    NotifySpinParent(hwnd, code);
    if (SpinIsAlive(hwnd, pData)) {
        StartKeyTimer(hwnd, pData);
    }
}

} // namespace

void HandleStepKey(HWND hwnd, SPINDATA* pData, UINT vk, BOOL fRelease)
{
    switch (vk) {
    case VK_PRIOR:
    case VK_UP:
        DoKeyStep(hwnd, pData, SPM_STEPUP, SPN_UP, fRelease);
        break;
    case VK_NEXT:
    case VK_DOWN:
        DoKeyStep(hwnd, pData, SPM_STEPDOWN, SPN_DOWN, fRelease);
        break;
    default:
        break;
    }
}
