// keyops.h - the keyboard folder's own parts: the step keys and the key timer. Nothing outside
// this folder includes it.
#ifndef KEYOPS_H
#define KEYOPS_H

#include "spindata.h"

// Page Up, Up, Page Down or Down pressed (fRelease FALSE) or let go in the control's edit.
void HandleStepKey(HWND hwnd, SPINDATA* pData, UINT vk, BOOL fRelease);

// IDT_KEYREPEAT around a held step key of an accelerating control.
void StartKeyTimer(HWND hwnd, SPINDATA* pData);
void StopKeyTimer(HWND hwnd, SPINDATA* pData);

#endif // KEYOPS_H
