// randomtheme.cpp - the random host's theme changes: the system tells every window, the control,
// its edit and its arrows, in some order. In this host, which asks for no version 6 of the common
// controls, a control keeps its classic look: a theme change leaves its value, text and state as
// they were and leaves nothing to paint.
#include "randomhost.h"

#include "paintprobe.h"
#include "recordview.h"

void RandomHost::OpThemeChange(RandomControl& c)
{
    const HWND hwndEdit = EditOf(c.hwnd);
    const HWND hwndArrows = ArrowsOf(c.hwnd);
    const bool fArrowsFirst = m_rng->Chance(50);
    Log("#" + std::to_string(c.id) + " theme change" + (fArrowsFirst ? ", the arrows told first" : ""));
    Pump();
    const RecordView before = ViewOf(c.hwnd);
    const std::string text = TextOf(hwndEdit);
    const bool fPainted = !NeedsPaint(c.hwnd) && (hwndArrows == NULL || !NeedsPaint(hwndArrows));
    if (fArrowsFirst && hwndArrows != NULL) {
        Send(hwndArrows, WM_THEMECHANGED);
    }
    Send(c.hwnd, WM_THEMECHANGED);
    Send(hwndEdit, WM_THEMECHANGED);
    if (!fArrowsFirst && hwndArrows != NULL) {
        Send(hwndArrows, WM_THEMECHANGED);
    }
    if (!(ViewOf(c.hwnd) == before) || TextOf(hwndEdit) != text) {
        Violation("#" + std::to_string(c.id) + ": a theme change in a classic host changed the control");
    }
    if (ViewOf(c.hwnd).arrowTheme != NULL || ViewOf(c.hwnd).frameTheme != NULL) {
        Violation("#" + std::to_string(c.id) + ": a classic control took a theme");
    }
    if (fPainted && (NeedsPaint(c.hwnd) || (hwndArrows != NULL && NeedsPaint(hwndArrows)))) {
        Violation("#" + std::to_string(c.id) + ": a theme change repainted a classic control");
    }
}
