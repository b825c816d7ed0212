// keyboard.h - what the control needs from the keyboard folder: the edit subclass (with Tab and
// the step keys), the edit's and linked controls' reports turned into notifications, the
// linking of controls to shared arrows (SPM_SETLINK), and the mouse wheel, whose notches are
// step keys.
#ifndef KEYBOARD_H
#define KEYBOARD_H

#include "spindata.h"

LRESULT CALLBACK SpinEditSubclassProc(HWND hwndEdit, UINT message, WPARAM wParam, LPARAM lParam);

// WM_COMMAND: a report of the edit (id IDC_SPINEDIT) or a focus report of a linked control.
void HandleSpinCommand(HWND hwnd, SPINDATA* pData, WORD id, UINT code, HWND hwndFrom);

// SPM_SETLINK: hwndOwner's arrows step this control while it has the focus; NULL: notification-only.
LRESULT SetSpinLink(HWND hwnd, SPINDATA* pData, HWND hwndOwner);

// WM_MOUSEWHEEL, from the control's own queue or offered by its edit: steps the control, or goes
// on to the parent.
LRESULT TurnSpinWheel(HWND hwnd, SPINDATA* pData, WPARAM wParam, LPARAM lParam);

#endif // KEYBOARD_H
