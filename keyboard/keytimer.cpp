// keytimer.cpp - the key timer that runs while a step key is held in an accelerating control,
// the throw-away probe that checks the system still has timers, and the retry box.
#include "spindata.h"

namespace {

const char kCaption[] = "Spin Button";
const char kNoTimerText[] = "Too Many Timers!";
const char kNoTimerAtStopText[] = "Too Many Timers - Buy OS/2!";

// Asks until a probe timer can be made or the user cancels; without a text it tries once and
// asks nobody. The probe is killed by its full id: a thread timer whose id has zero low bits
// is still a timer, and must not be left running.
BOOL ProbeTimers(HWND hwnd, SPINDATA* pData, LPCSTR pszText)
{
    for (;;) {
        const UINT_PTR idProbe = SetTimer(NULL, 0, PROBE_TIMER_PERIOD_MS, NULL);
        pData->idProbeTimer = static_cast<WORD>(idProbe);
        if (idProbe != 0) {
            KillTimer(NULL, idProbe);
            return TRUE;
        }
        // The box runs a message loop in which the host may destroy the control.
        if (pszText == NULL || !TimerRetryBox(hwnd, pszText) || !SpinIsAlive(hwnd, pData)) {
            return FALSE;
        }
    }
}

} // namespace

// A box that cannot be shown at all answers 0, which ends the asking as Cancel does.
BOOL TimerRetryBox(HWND hwndOwner, LPCSTR pszText)
{
    const int answer = MessageBoxA(hwndOwner, pszText, kCaption, MB_ICONWARNING | MB_RETRYCANCEL);
    return answer != IDCANCEL && answer != 0;
}

void StartKeyTimer(HWND hwnd, SPINDATA* pData, UINT_PTR idTimer)
{
    if (!(SpinStyle(hwnd) & SPS_ACCELERATE) || (pData->fFlags & SPF_KEYTIMER)) {
        return;
    }
    if (!ProbeTimers(hwnd, pData, kNoTimerText)) {
        return;
    }
    while (SetTimer(hwnd, idTimer, KEY_TIMER_PERIOD_MS, NULL) == 0) {
        if (!TimerRetryBox(hwnd, kNoTimerText) || !SpinIsAlive(hwnd, pData)) {
            return;
        }
    }
    pData->fFlags |= SPF_KEYTIMER;
}

void StopKeyTimer(HWND hwnd, SPINDATA* pData, UINT_PTR idTimer)
{
    if (!(pData->fFlags & SPF_KEYTIMER)) {
        return;
    }
    // Only the stop that ends a running timer asks the user. A timer that is gone already (its
    // stop was cancelled, or this stop comes from a focus report while that box is up) is
    // cleared without a question once a probe succeeds: a box takes the focus, so the focus
    // reports, which stop the timer too, would otherwise ask again inside it, and again each
    // time a closing box hands the focus back to the edit.
    const BOOL fRunning = KillTimer(hwnd, idTimer);
    if (!ProbeTimers(hwnd, pData, fRunning ? kNoTimerAtStopText : NULL)) {
        return;
    }
    pData->nStep = 1;
    pData->fFlags &= ~SPF_KEYTIMER;
}
