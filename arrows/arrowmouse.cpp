// arrowmouse.cpp - a press on an arrow steps once at once; held past the delay the arrows step
// back to back, accelerating with SPS_ACCELERATE, until the button is let go.
#include "spindata.h"

WORD g_cRepeat = 0;

namespace {

const DWORD kPressedBits = SPF_UPPRESSED | SPF_DOWNPRESSED;

// The control the arrows drive: the arrow target when it is a live spin control, else their own.
HWND ChooseDrivenControl(HWND hwndCtl, const SPINDATA* pData)
{
    return SpinTargetData(pData->hwndArrowTarget) != NULL ? pData->hwndArrowTarget : hwndCtl;
}

BOOL ArrowsAlive(HWND hwnd, HWND hwndCtl, const SPINDATA* pData)
{
    return IsWindow(hwnd) && SpinIsAlive(hwndCtl, pData);
}

// The hold ends with the queued button-up, and also when a message loop of the host's took
// that button-up away (our release ran, or the capture went elsewhere) or a window died.
BOOL ArrowStillHeld(HWND hwnd, HWND hwndCtl, const SPINDATA* pData, HWND hwndDriven)
{
    return ArrowsAlive(hwnd, hwndCtl, pData) && IsWindow(hwndDriven) && GetCapture() == hwnd &&
           (pData->fFlags & kPressedBits) != 0;
}


} // namespace

void SendArrowStep(SPINDATA* pData, HWND hwndDriven, UINT stepMessage, UINT code)
{
    const HWND hwndTarget = pData->hwndArrowTarget;
    const SPINDATA* pTarget = SpinTargetData(hwndTarget);
    if (pTarget != NULL && !(pTarget->fFlags & SPF_NOSTEP)) {
        SendMessageA(hwndTarget, stepMessage, pData->nStep, 0);
    }
    // Nothing is told about a control that its host destroyed during the step.
    if (IsWindow(hwndDriven)) {
        NotifySpinParent(hwndDriven, code);
    }
}

LRESULT OnArrowPress(HWND hwnd, HWND hwndCtl, SPINDATA* pData, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = LOWORD(lParam);
    const int y = HIWORD(lParam);
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    ScreenToClient(hwndCtl, &pt);
    if (SendMessageA(hwndCtl, message, wParam, MAKELPARAM(pt.x, pt.y)) != SPIN_CLICK_ACK ||
        !ArrowsAlive(hwnd, hwndCtl, pData)) {
        return 1;
    }

    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    const BOOL fUp = y < rcClient.top + rcClient.bottom / 2;
    const UINT stepMessage = fUp ? SPM_STEPUP : SPM_STEPDOWN;
    const UINT code = fUp ? SPN_UP : SPN_DOWN;
    pData->fFlags |= fUp ? SPF_UPPRESSED : SPF_DOWNPRESSED;
    RECT rcButton;
    GetArrowButtonRect(&rcClient, fUp, &rcButton);
    pData->nStep = 1;
    SetCapture(hwnd);

    // A target that is no live spin control is not sent anything.
    const HWND hwndTarget = pData->hwndArrowTarget;
    if (hwndTarget == NULL) {
        SendMessageA(hwndCtl, SPM_FOCUSEDIT, 0, 0);
    } else if (SpinTargetData(hwndTarget) != NULL) {
        SendMessageA(hwndTarget, SPM_FOCUSEDIT, 0, 0);
    }
    if (!ArrowsAlive(hwnd, hwndCtl, pData)) {
        return 1;
    }
    SendArrowStep(pData, ChooseDrivenControl(hwndCtl, pData), stepMessage, code);
    if (!ArrowsAlive(hwnd, hwndCtl, pData)) {
        return 1;
    }
    g_cRepeat = 0;

    const DWORD fShown = fUp ? SPF_UPSHOWN : SPF_DOWNSHOWN;
    if (!(pData->fFlags & fShown)) {
        InvalidateRect(hwnd, &rcButton, TRUE);
        pData->fFlags |= fShown;
    }
    while (SetTimer(hwnd, IDT_ARROWREPEAT, ARROW_REPEAT_DELAY_MS, NULL) == 0) {
        if (!TimerRetryBox(hwnd, "Too Many Timers!")) {
            return 0;
        }
        if (!ArrowsAlive(hwnd, hwndCtl, pData)) {
            return 1;
        }
    }
    return 1;
}

LRESULT OnArrowRepeat(HWND hwnd, HWND hwndCtl, SPINDATA* pData)
{
    const BOOL fUp = (pData->fFlags & SPF_UPPRESSED) != 0;
    const UINT stepMessage = fUp ? SPM_STEPUP : SPM_STEPDOWN;
    const UINT code = fUp ? SPN_UP : SPN_DOWN;
    const HWND hwndDriven = ChooseDrivenControl(hwndCtl, pData);
    const BOOL fAccelerate = (SpinStyle(hwndDriven) & SPS_ACCELERATE) != 0;
    KillTimer(hwnd, IDT_ARROWREPEAT);

    // No timer paces the repeat: it runs as fast as the driven control takes its steps.
    MSG msg;
    while (!PeekMessageA(&msg, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) &&
           ArrowStillHeld(hwnd, hwndCtl, pData, hwndDriven)) {
        if (fAccelerate) {
            const WORD turn = g_cRepeat++;
            if (turn % REPEAT_DOUBLING_TURNS == 0 && pData->nStep < STEP_CEILING) {
                pData->nStep *= 2;
            }
        }
        SendArrowStep(pData, hwndDriven, stepMessage, code);
    }
    return 1;
}

LRESULT OnArrowRelease(HWND hwnd, HWND hwndCtl, SPINDATA* pData)
{
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    RECT rc = rcClient;
    if (pData->fFlags & SPF_UPPRESSED) {
        GetArrowButtonRect(&rcClient, TRUE, &rc);
        pData->fFlags &= ~(SPF_UPPRESSED | SPF_UPSHOWN);
    } else if (pData->fFlags & SPF_DOWNPRESSED) {
        GetArrowButtonRect(&rcClient, FALSE, &rc);
        pData->fFlags &= ~(SPF_DOWNPRESSED | SPF_DOWNSHOWN);
    }
    KillTimer(hwnd, IDT_ARROWREPEAT);
    ReleaseCapture();
    // The release pairs as the arrows' own control, naming the control that was driven.
    const WORD id = LOWORD(GetWindowLongPtrA(hwndCtl, GWLP_ID));
    SendMessageA(SpinParent(hwndCtl), WM_COMMAND, MAKEWPARAM(id, SPN_RELEASE),
                 reinterpret_cast<LPARAM>(ChooseDrivenControl(hwndCtl, pData)));
    if (!ArrowsAlive(hwnd, hwndCtl, pData)) {
        return 1;
    }
    pData->nStep = 1;
    InvalidateRect(hwnd, &rc, TRUE);
    return 1;
}
