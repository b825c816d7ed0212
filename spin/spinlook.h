// spinlook.h - how the control and its arrows look on today's desktop: the window's DPI, the
// user's colour scheme and the visual theme of a host that asks for one. For the frame, the
// edit's colours (this folder) and the arrows.
#ifndef SPINLOOK_H
#define SPINLOOK_H

#include "spindata.h"

// The DPI of the window as the system says it, or 0 where it cannot say (spindpi.cpp).
UINT SpinWindowDpi(HWND hwnd);

// The user's scheme decides the colours of the arrows, the frame and the edit
// (spincolours.cpp): high contrast is on, or the button text is not black, as in a dark or
// custom scheme where a black arrow would vanish. In every stock light scheme neither holds.
BOOL SpinSchemeColours();

// The theme (spintheme.cpp). uxtheme is loaded on first need, and only in a host whose
// manifest brings in version 6 of the common controls. Themed: such a host, with a theme active
// for it. The data is opened when first drawn with and closed at a theme change.
BOOL SpinThemed();
HANDLE OpenSpinTheme(HWND hwnd, LPCWSTR pszClass);
// FALSE when the theme could not draw the part, so the caller draws its own.
BOOL DrawSpinThemePart(HANDLE htheme, HDC hdc, int iPart, int iState, const RECT* prc);
void CloseSpinThemes(SPINDATA* pData);
// WM_THEMECHANGED, to the control or to its arrows: the data is opened again at the next paint,
// and the thread's pictures of the arrows are drawn anew.
void ReopenSpinThemes(HWND hwnd, SPINDATA* pData);

#endif // SPINLOOK_H
