// spincolours.cpp - whether the user's colour scheme decides how the control looks. Asked at
// every paint, so a control follows a change of the colours at its next paint: the system
// repaints every window after one, but tells only top-level windows of it.
#include "spinops.h"
#include "spinlook.h"

BOOL SpinSchemeColours()
{
    if (GetSysColor(COLOR_BTNTEXT) != RGB(0, 0, 0)) {
        return TRUE;
    }
    HIGHCONTRASTA hc;
    ZeroMemory(&hc, sizeof(hc));
    hc.cbSize = sizeof(hc);
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}
