// arrows.h - what others need from the arrows folder: the window procedure of
// "KWX Spin Button Arrows", for the class registration, and the release of the arrows' picture
// when their control dies.
#ifndef ARROWS_H
#define ARROWS_H

#include "spindata.h"

#define ARROWS_WND_EXTRA 4

LRESULT CALLBACK SpinArrowsWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The upper or lower button within the arrows' client area. With an odd height both share the
// middle row, which belongs to the lower button for a press.
void GetArrowButtonRect(const RECT* prcClient, BOOL fUpper, RECT* prc);

// Deletes the picture of the buttons that the paints keep, if any; safe to call again.
void ReleaseArrowImage(SPINDATA* pData);

#endif // ARROWS_H
