// spin.h - what the module needs from the control's folder: the window procedure of
// "KWX Spin Button", for the class registration.
#ifndef SPIN_H
#define SPIN_H

#include <windows.h>

LRESULT CALLBACK SpinWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif // SPIN_H
