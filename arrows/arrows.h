// arrows.h - what the module needs from the arrows folder: the window procedure of
// "KWX Spin Button Arrows", for the class registration.
#ifndef ARROWS_H
#define ARROWS_H

#include <windows.h>

#define ARROWS_WND_EXTRA 4

LRESULT CALLBACK SpinArrowsWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif // ARROWS_H
