// keyboard.h - what the control needs from the keyboard folder: the edit subclass, the edit's
// and linked controls' reports turned into notifications, and SPM_SETLINK.
#ifndef KEYBOARD_H
#define KEYBOARD_H

#include "spindata.h"

LRESULT CALLBACK SpinEditSubclassProc(HWND hwndEdit, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND: a report of the edit (id IDC_SPINEDIT) or a focus report of a linked control.
void HandleSpinCommand(HWND hwnd, SPINDATA* pData, WORD id, UINT code, HWND hwndFrom);

// SPM_SETLINK: hwndOwner's arrows step this control while it has the focus; NULL: notification-only.
LRESULT SetSpinLink(HWND hwnd, SPINDATA* pData, HWND hwndOwner);

#endif // KEYBOARD_H
