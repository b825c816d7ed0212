// stepkeys.cpp - Page Up, Up, Page Down and Down in a control's edit: a step of that control
// (never of a link target), reported to its parent, with the key timer around a hold.
#include "spindata.h"

BOOL HandleStepKey(HWND hwnd, UINT message, UINT vk, SPINDATA* pData)
{
    const BOOL fRelease = message == WM_KEYUP;
    switch (vk) {
    case VK_PRIOR:
    case VK_UP:
        DoKeyStep(pData, hwnd, SPM_STEPUP, SPN_UP, fRelease);
        return TRUE;
    case VK_NEXT:
    case VK_DOWN:
        DoKeyStep(pData, hwnd, SPM_STEPDOWN, SPN_DOWN, fRelease);
        return TRUE;
    default:
        return FALSE;
    }
}

void DoKeyStep(SPINDATA* pData, HWND hwnd, UINT stepMessage, UINT code, BOOL fRelease)
{
    if (fRelease) {
        NotifySpinParent(hwnd, SPN_RELEASE);
        if (SpinIsAlive(hwnd, pData)) {
            StopKeyTimer(hwnd, pData, IDT_KEYREPEAT);
        }
        return;
    }
    if (!(pData->fFlags & SPF_NOSTEP)) {
        SendMessageA(hwnd, stepMessage, pData->nStep, 0);
        if (!SpinIsAlive(hwnd, pData)) {
            return;
        }
    }
    NotifySpinParent(hwnd, code);
    if (SpinIsAlive(hwnd, pData)) {
        StartKeyTimer(hwnd, pData, IDT_KEYREPEAT);
    }
}
