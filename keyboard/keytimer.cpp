// keytimer.cpp - the key timer that runs while a step key is held in an accelerating control,
// and the throw-away probe that checks the system still has timers.
#include "keyops.h"

namespace {

// The key timer's ticks do nothing (the control leaves WM_TIMER to the default procedure): it
// only marks a hold, whose start and end check that the system still has timers.
const UINT kKeyTimerPeriodMs = 2000;
const UINT kProbeTimerPeriodMs = 2000;

// Asks until a probe timer can be made or the user cancels; without a text it tries once and
// asks nobody. The probe is killed by its full id: a thread timer whose id has zero low bits
// is still a timer, and must not be left running.
BOOL ProbeTimers(HWND hwnd, SPINDATA* pData, LPCSTR pszText)
{
    for (;;) {
        const UINT_PTR idProbe = SetTimer(NULL, 0, kProbeTimerPeriodMs, NULL);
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

void StartKeyTimer(HWND hwnd, SPINDATA* pData)
{
    if (!(SpinStyle(hwnd) & SPS_ACCELERATE) || (pData->fFlags & SPF_KEYTIMER)) {
        return;
    }
    if (!ProbeTimers(hwnd, pData, g_szNoTimer)) {
        return;
    }
    while (SetTimer(hwnd, IDT_KEYREPEAT, kKeyTimerPeriodMs, NULL) == 0) {
        if (!TimerRetryBox(hwnd, g_szNoTimer) || !SpinIsAlive(hwnd, pData)) {
            return;
        }
    }
    pData->fFlags |= SPF_KEYTIMER;
}

void StopKeyTimer(HWND hwnd, SPINDATA* pData)
{
    if (!(pData->fFlags & SPF_KEYTIMER)) {
        return;
    }
    // Only the stop that ends a running timer asks the user. A timer that is gone already (its
    // stop was cancelled, or this stop comes from a focus report while that box is up) is
    // cleared without a question once a probe succeeds: a box takes the focus, so the focus
    // reports, which stop the timer too, would otherwise ask again inside it, and again each
    // time a closing box hands the focus back to the edit.
    const BOOL fRunning = KillTimer(hwnd, IDT_KEYREPEAT);
    if (!ProbeTimers(hwnd, pData, fRunning ? g_szNoTimerAtStop : NULL)) {
        return;
    }
    pData->nStep = 1;
    pData->fFlags &= ~SPF_KEYTIMER;
}
