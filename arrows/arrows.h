// arrows.h - what others need from the arrows folder: the window procedure of
// "KWX Spin Button Arrows", for the class registration, and the life of the pictures of the
// arrows that the controls of a thread share: from the module's entry and the control's life.
#ifndef ARROWS_H
#define ARROWS_H

#include "spindata.h"

#define ARROWS_WND_EXTRA 4

LRESULT CALLBACK SpinArrowsWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The upper or lower button within the arrows' client area. With an odd height both share the
// middle row, which belongs to the lower button for a press.
void GetArrowButtonRect(const RECT* prcClient, BOOL fUpper, RECT* prc);

// The process's slot for each thread's pictures: taken at the process attach, given back at the
// process detach with the calling thread's pictures. Without a slot every paint draws the
// buttons straight into the window.
void OpenArrowPictures();
void CloseArrowPictures();

// A control with arrows counts among its thread's controls from its creation to its
// destruction; FALSE when it cannot be counted (no memory for the thread's record), and then
// it does not leave either. The last to leave gives the thread's pictures back.
BOOL JoinArrowPictures();
void LeaveArrowPictures();

// The thread's pictures are given back and it keeps none: at its detach (under the loader lock:
// nothing but GDI deletes and a free) and when a theme changes, since a new theme's data may
// come under the old one's handle.
void ReleaseThreadArrowPictures();
void DropArrowPictures();

#endif // ARROWS_H
