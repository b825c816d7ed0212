// keyops.h - the keyboard folder's own parts: the step keys, Tab, the paste and the key timer.
// Nothing outside this folder includes it.
#ifndef KEYOPS_H
#define KEYOPS_H

#include "spindata.h"

// Page Up, Up, Page Down or Down pressed (fRelease FALSE) or let go in the control's edit.
void HandleStepKey(HWND hwnd, SPINDATA* pData, UINT vk, BOOL fRelease);

// The window is a dialog of the system's class.
BOOL IsDialogWindow(HWND hwnd);

// The edit is asked for its dialog code, with the message a dialog manager is about to hand it
// (or NULL): a Tab key-down handed on is noted for HandleTabKey.
void NoteDialogKey(SPINDATA* pData, const MSG* pmsg);

// Tab (Shift+Tab) pressed in the control's edit; lParam is the key-down's.
void HandleTabKey(HWND hwnd, SPINDATA* pData, LPARAM lParam);

// WM_PASTE in the control's edit (Ctrl+V and Shift+Insert come as one): the clipboard text's
// first line.
LRESULT PasteSpinEditLine(HWND hwndEdit, const SPINDATA* pData);

// IDT_KEYREPEAT around a held step key of an accelerating control.
void StartKeyTimer(HWND hwnd, SPINDATA* pData);
void StopKeyTimer(HWND hwnd, SPINDATA* pData);

#endif // KEYOPS_H
