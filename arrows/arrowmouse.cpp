// arrowmouse.cpp - a press on an arrow steps once at once; held past the delay the arrows step
// back to back, accelerating with SPS_ACCELERATE, until the button is let go.
#include "arrowops.h"

#include "access/access.h"

namespace {

const UINT kRepeatDelayMs = 250;      // from the press to the first repeat
const WORD kRepeatDoublingTurns = 200; // auto-repeat turns between two doublings of the step
const DWORD kPressedBits = SPF_UPPRESSED | SPF_DOWNPRESSED;

// The auto-repeat turn count, restarted at every press.
WORD g_cRepeat = 0;

// The control the arrows drive: the arrow target when it is a live spin control, else their own.
HWND ChooseDrivenControl(HWND hwndCtl, const SPINDATA* pData)
{
    return SpinTargetData(pData->hwndArrowTarget) != NULL ? pData->hwndArrowTarget : hwndCtl;
}

// ---------------------------------------------------------------------------------------------
// A hold: from the press to the release, and how it can end.

struct ARROWHOLD {
    HWND hwnd;           // the arrows window
    HWND hwndCtl;        // its control, whose record pData is
    SPINDATA* pData;
    BOOL fButtonWatched; // the press was made with the real button down
};

enum HoldState {
    HOLD_GONE, // a window died, or a button-up already ran the release
    HOLD_LOST, // the host ended the hold behind the arrows' back: no button-up will come
    HOLD_ON
};

ARROWHOLD MakeHold(HWND hwnd, HWND hwndCtl, SPINDATA* pData)
{
    ARROWHOLD hold = {hwnd, hwndCtl, pData, GetKeyState(VK_LBUTTON) < 0};
    return hold;
}

BOOL ArrowsAlive(const ARROWHOLD& hold)
{
    return IsWindow(hold.hwnd) && SpinIsAlive(hold.hwndCtl, hold.pData);
}

// The thread's own button state: up once a message loop of this thread has taken the
// button-up, whether or not it handed it on. It is watched only for a press made with the
// button down; a press sent by a program leaves that state up for the whole hold.
BOOL ButtonUpTaken(const ARROWHOLD& hold)
{
    return hold.fButtonWatched && GetKeyState(VK_LBUTTON) >= 0;
}

// The windows live and a button held.
BOOL HoldIntact(const ARROWHOLD& hold)
{
    return ArrowsAlive(hold) && (hold.pData->fFlags & kPressedBits) != 0;
}

// A host ends a hold behind the arrows' back when a message loop of its own takes the
// button-up, or when the capture goes elsewhere (a modal box disables the window, the host
// disables the control or captures the mouse itself). Asked only while no button-up is queued
// for the arrows: one still queued ends the hold the ordinary way.
BOOL HoldTakenAway(const ARROWHOLD& hold)
{
    return GetCapture() != hold.hwnd || ButtonUpTaken(hold);
}

HoldState CheckHold(const ARROWHOLD& hold)
{
    if (!HoldIntact(hold)) {
        return HOLD_GONE;
    }
    MSG msg;
    if (!PeekMessageA(&msg, hold.hwnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) && HoldTakenAway(hold)) {
        return HOLD_LOST;
    }
    return HOLD_ON;
}

// After a call out to the host during a press: whether the press goes on. A lost hold is
// released here, so the button comes up and the host hears SPN_RELEASE as after any press.
BOOL HoldGoesOn(const ARROWHOLD& hold)
{
    const HoldState state = CheckHold(hold);
    if (state == HOLD_LOST) {
        ReleaseSpinArrow(hold.hwnd, hold.hwndCtl, hold.pData);
    }
    return state == HOLD_ON;
}

// ---------------------------------------------------------------------------------------------
// The parts of a press.

// The control has the first word on a press; a host in front of it can veto it.
BOOL OfferArrowClick(HWND hwnd, HWND hwndCtl, UINT message, WPARAM wParam, POINT pt)
{
    ClientToScreen(hwnd, &pt);
    ScreenToClient(hwndCtl, &pt);
    return SendMessageA(hwndCtl, message, wParam, MAKELPARAM(pt.x, pt.y)) == SPIN_CLICK_ACK;
}

// Steps the arrow target, then tells the driven control's parent. The step is sent, not
// called: a host that subclasses the target sees every step it is asked for.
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

// The button goes down: the capture, the focus to the driven field, and the first step.
BOOL BeginArrowHold(const ARROWHOLD& hold, BOOL fUp)
{
    SPINDATA* pData = hold.pData;
    pData->fFlags |= fUp ? SPF_UPPRESSED : SPF_DOWNPRESSED;
    RaiseSpinEvent(hold.hwndCtl, pData, EVENT_OBJECT_STATECHANGE, fUp ? SPIN_CHILD_UP : SPIN_CHILD_DOWN);
    pData->nStep = 1;
    SetCapture(hold.hwnd);

    // A target that is no live spin control is not sent anything.
    const HWND hwndTarget = pData->hwndArrowTarget;
    if (hwndTarget == NULL) {
        SendMessageA(hold.hwndCtl, SPM_FOCUSEDIT, 0, 0);
    } else if (SpinTargetData(hwndTarget) != NULL) {
        SendMessageA(hwndTarget, SPM_FOCUSEDIT, 0, 0);
    }
    if (!HoldGoesOn(hold)) {
        return FALSE;
    }
    SendArrowStep(pData, ChooseDrivenControl(hold.hwndCtl, pData), fUp ? SPM_STEPUP : SPM_STEPDOWN,
                  fUp ? SPN_UP : SPN_DOWN);
    return HoldGoesOn(hold);
}

// The button shows sunken, and the delay before the repeat starts. Cancel in the retry box
// leaves the button held, without auto-repeat, until the button-up. The result is the press's.
LRESULT StartArrowRepeat(const ARROWHOLD& hold, BOOL fUp, const RECT* prcButton)
{
    SPINDATA* pData = hold.pData;
    g_cRepeat = 0;
    const DWORD fShown = fUp ? SPF_UPSHOWN : SPF_DOWNSHOWN;
    if (!(pData->fFlags & fShown)) {
        InvalidateRect(hold.hwnd, prcButton, TRUE);
        pData->fFlags |= fShown;
    }
    while (SetTimer(hold.hwnd, IDT_ARROWREPEAT, kRepeatDelayMs, NULL) == 0) {
        const BOOL fRetry = TimerRetryBox(hold.hwnd, g_szNoTimer);
        if (!HoldGoesOn(hold)) {
            return fRetry ? 1 : 0;
        }
        if (!fRetry) {
            return 0;
        }
    }
    return 1;
}

} // namespace

LRESULT PressSpinArrow(HWND hwnd, HWND hwndCtl, SPINDATA* pData, UINT message, WPARAM wParam, POINT pt)
{
    const ARROWHOLD hold = MakeHold(hwnd, hwndCtl, pData);
    if (!OfferArrowClick(hwnd, hwndCtl, message, wParam, pt) || !ArrowsAlive(hold)) {
        return 1;
    }
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    RECT rcUpper;
    RECT rcLower;
    GetArrowButtonRect(&rcClient, TRUE, &rcUpper);
    GetArrowButtonRect(&rcClient, FALSE, &rcLower);
    const BOOL fUp = pt.y < rcLower.top;
    if (!BeginArrowHold(hold, fUp)) {
        return 1;
    }
    return StartArrowRepeat(hold, fUp, fUp ? &rcUpper : &rcLower);
}

LRESULT RepeatSpinArrow(HWND hwnd, HWND hwndCtl, SPINDATA* pData)
{
    const ARROWHOLD hold = MakeHold(hwnd, hwndCtl, pData);
    const BOOL fUp = (pData->fFlags & SPF_UPPRESSED) != 0;
    const UINT stepMessage = fUp ? SPM_STEPUP : SPM_STEPDOWN;
    const UINT code = fUp ? SPN_UP : SPN_DOWN;
    const HWND hwndDriven = ChooseDrivenControl(hwndCtl, pData);
    const BOOL fAccelerate = (SpinStyle(hwndDriven) & SPS_ACCELERATE) != 0;
    KillTimer(hwnd, IDT_ARROWREPEAT);

    // No timer paces the repeat: it runs as fast as the driven control takes its steps, until a
    // button-up is queued for any window of the thread.
    MSG msg;
    while (!PeekMessageA(&msg, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) && HoldIntact(hold) &&
           !HoldTakenAway(hold) && IsWindow(hwndDriven)) {
        if (fAccelerate) {
            const WORD turn = g_cRepeat++;
            if (turn % kRepeatDoublingTurns == 0 && pData->nStep < STEP_CEILING) {
                pData->nStep *= 2;
            }
        }
        SendArrowStep(pData, hwndDriven, stepMessage, code);
    }
    // A hold that a host's loop ended is released now: no button-up is coming.
    HoldGoesOn(hold);
    return 1;
}

LRESULT ReleaseSpinArrow(HWND hwnd, HWND hwndCtl, SPINDATA* pData)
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
    SendSpinNotification(SpinParent(hwndCtl), hwndCtl, SPN_RELEASE, ChooseDrivenControl(hwndCtl, pData));
    if (!IsWindow(hwnd) || !SpinIsAlive(hwndCtl, pData)) {
        return 1;
    }
    pData->nStep = 1;
    InvalidateRect(hwnd, &rc, TRUE);
    return 1;
}
