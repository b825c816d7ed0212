// demolook.h - the look the demo is shown in: themed or classic, as its manifest asks, and the
// high-contrast black scheme when asked for.
#ifndef DEMOLOOK_H
#define DEMOLOOK_H

#include <windows.h>

// TRUE when the program's manifest brings in version 6 of the common controls, and with them
// the visual theme.
BOOL DemoIsThemed();

struct DEMOLOOK {
    int cColours;              // the colours changed, to be put back
    int aiColour[32];
    COLORREF acrBefore[32];
};

// Sets the high-contrast scheme for the session when asked; FALSE when it cannot be had
// (nothing is left changed).
BOOL BeginDemoLook(BOOL fHighContrast, DEMOLOOK* pLook);

// Puts the session's colours back.
void EndDemoLook(DEMOLOOK* pLook);

#endif // DEMOLOOK_H
