// arrowmouse.cpp - a press on an arrow steps once at once; held past the delay the arrows step
// back to back, accelerating with SPS_ACCELERATE, until the button is let go.
#include "spindata.h"
#include "access.h"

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

// The thread's own button state: up once a message loop of this thread has taken the
// button-up, whether or not it handed it on.
BOOL ButtonUpTaken(BOOL fButtonWatched)
{
    return fButtonWatched && GetKeyState(VK_LBUTTON) >= 0;
}

// The host can end the hold behind the arrows' back: a message loop of its own takes the
// button-up, or the capture goes elsewhere (a modal box disables the window, the host disables
// the control or captures the mouse itself), so that no button-up will reach the arrows. The
// button is watched only for a press made with it down; a press sent by a program leaves the
// thread's button state up for the whole hold.
BOOL HoldLost(HWND hwnd, const SPINDATA* pData, BOOL fButtonWatched)
{
    MSG msg;
    return (pData->fFlags & kPressedBits) != 0 &&
           !PeekMessageA(&msg, hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) &&
           (GetCapture() != hwnd || ButtonUpTaken(fButtonWatched));
}

// After a call out to the host during a press: whether the press goes on. It does not when the
// windows died or a button-up already ran the release; a lost hold is released here, so the
// button comes up and the host hears SPN_RELEASE as after any other press.
BOOL PressGoesOn(HWND hwnd, HWND hwndCtl, SPINDATA* pData, BOOL fButtonWatched)
{
    if (!ArrowsAlive(hwnd, hwndCtl, pData) || !(pData->fFlags & kPressedBits)) {
        return FALSE;
    }
    if (HoldLost(hwnd, pData, fButtonWatched)) {
        OnArrowRelease(hwnd, hwndCtl, pData);
        return FALSE;
    }
    return TRUE;
}

// The repeat goes on until the button-up is queued, and also ends when the hold was ended
// behind its back (see HoldLost), when a release already ran, or when a window died.
BOOL ArrowStillHeld(HWND hwnd, HWND hwndCtl, const SPINDATA* pData, HWND hwndDriven, BOOL fButtonWatched)
{
    return ArrowsAlive(hwnd, hwndCtl, pData) && IsWindow(hwndDriven) && GetCapture() == hwnd &&
           (pData->fFlags & kPressedBits) != 0 && !ButtonUpTaken(fButtonWatched);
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
    const BOOL fButtonWatched = GetKeyState(VK_LBUTTON) < 0;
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
    RaiseSpinEvent(hwndCtl, pData, EVENT_OBJECT_STATECHANGE, fUp ? SPIN_CHILD_UP : SPIN_CHILD_DOWN);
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
    if (!PressGoesOn(hwnd, hwndCtl, pData, fButtonWatched)) {
        return 1;
    }
    SendArrowStep(pData, ChooseDrivenControl(hwndCtl, pData), stepMessage, code);
    if (!PressGoesOn(hwnd, hwndCtl, pData, fButtonWatched)) {
        return 1;
    }
    g_cRepeat = 0;

    const DWORD fShown = fUp ? SPF_UPSHOWN : SPF_DOWNSHOWN;
    if (!(pData->fFlags & fShown)) {
        InvalidateRect(hwnd, &rcButton, TRUE);
        pData->fFlags |= fShown;
    }
    while (SetTimer(hwnd, IDT_ARROWREPEAT, ARROW_REPEAT_DELAY_MS, NULL) == 0) {
        // Cancel leaves the button held, without auto-repeat, until the button-up.
        const BOOL fRetry = TimerRetryBox(hwnd, "Too Many Timers!");
        if (!PressGoesOn(hwnd, hwndCtl, pData, fButtonWatched)) {
            return fRetry ? 1 : 0;
        }
        if (!fRetry) {
            return 0;
        }
    }
    return 1;
}

LRESULT OnArrowRepeat(HWND hwnd, HWND hwndCtl, SPINDATA* pData)
{
    const BOOL fButtonWatched = GetKeyState(VK_LBUTTON) < 0;
    const BOOL fUp = (pData->fFlags & SPF_UPPRESSED) != 0;
    const UINT stepMessage = fUp ? SPM_STEPUP : SPM_STEPDOWN;
    const UINT code = fUp ? SPN_UP : SPN_DOWN;
    const HWND hwndDriven = ChooseDrivenControl(hwndCtl, pData);
    const BOOL fAccelerate = (SpinStyle(hwndDriven) & SPS_ACCELERATE) != 0;
    KillTimer(hwnd, IDT_ARROWREPEAT);

    // No timer paces the repeat: it runs as fast as the driven control takes its steps.
    MSG msg;
    while (!PeekMessageA(&msg, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) &&
           ArrowStillHeld(hwnd, hwndCtl, pData, hwndDriven, fButtonWatched)) {
        if (fAccelerate) {
            const WORD turn = g_cRepeat++;
            if (turn % REPEAT_DOUBLING_TURNS == 0 && pData->nStep < STEP_CEILING) {
                pData->nStep *= 2;
            }
        }
        SendArrowStep(pData, hwndDriven, stepMessage, code);
    }
    // A hold that a host's loop ended is released now: no button-up is coming.
    if (ArrowsAlive(hwnd, hwndCtl, pData) && HoldLost(hwnd, pData, fButtonWatched)) {
        OnArrowRelease(hwnd, hwndCtl, pData);
    }
    return 1;
}

LRESULT OnArrowRelease(HWND hwnd, HWND hwndCtl, SPINDATA* pData)
{
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    RECT rc = rcClient;
    LONG idReleased = CHILDID_SELF;
    if (pData->fFlags & SPF_UPPRESSED) {
        GetArrowButtonRect(&rcClient, TRUE, &rc);
        pData->fFlags &= ~(SPF_UPPRESSED | SPF_UPSHOWN);
        idReleased = SPIN_CHILD_UP;
    } else if (pData->fFlags & SPF_DOWNPRESSED) {
        GetArrowButtonRect(&rcClient, FALSE, &rc);
        pData->fFlags &= ~(SPF_DOWNPRESSED | SPF_DOWNSHOWN);
        idReleased = SPIN_CHILD_DOWN;
    }
    if (idReleased != CHILDID_SELF) {
        RaiseSpinEvent(hwndCtl, pData, EVENT_OBJECT_STATECHANGE, idReleased);
    }
    KillTimer(hwnd, IDT_ARROWREPEAT);
    // A capture that the host has moved to a window of its own stays there.
    if (GetCapture() == hwnd) {
        ReleaseCapture();
    }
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
