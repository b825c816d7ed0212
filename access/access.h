// access.h - what the window procedures need from the accessible side of a control: the answer
// to WM_GETOBJECT, the events that tell screen readers of a change, and the object's end.
#ifndef ACCESS_H
#define ACCESS_H

#include "spindata.h"

// The simple children of a control with its own arrows.
#define SPIN_CHILD_UP   1
#define SPIN_CHILD_DOWN 2

// WM_GETOBJECT reaching the control, its edit or its arrows (hwndAsked): OBJID_CLIENT is
// answered with the control's one accessible object; every other request goes to pfnOther.
LRESULT AnswerSpinGetObject(HWND hwndAsked, HWND hwndCtl, SPINDATA* pData, WPARAM wParam, LPARAM lParam,
                            WNDPROC pfnOther);

// A WinEvent about the control (idChild CHILDID_SELF) or one of its arrows, raised from the
// edit, through which a screen reader reads the focused field.
void RaiseSpinEvent(HWND hwndCtl, SPINDATA* pData, DWORD event, LONG idChild);

// WM_SETTEXT on the control: its own text is its accessible name.
LRESULT SetSpinWindowText(HWND hwndCtl, SPINDATA* pData, WPARAM wParam, LPARAM lParam);

// At destruction: the object is cut off from the control and from remote readers, and
// released; a reader that still holds it gets errors from then on.
void ReleaseSpinAccessible(HWND hwndCtl, SPINDATA* pData);

#endif // ACCESS_H
