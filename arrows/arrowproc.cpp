// arrowproc.cpp - the window procedure of "KWX Spin Button Arrows": it keeps no state of its
// own and works on the record of its parent control.
#include "arrowops.h"
#include "spinlook.h"
#include "arrows.h"

#include "access/access.h"

namespace {

// The press position as the arrows read it: both coordinates unsigned, as the arrows' own
// client area has no negative ones.
POINT PressPoint(LPARAM lParam)
{
    POINT pt = {LOWORD(lParam), HIWORD(lParam)};
    return pt;
}

// The pointer as the hover reads it: signed, as a held button's capture reports it outside too.
POINT HoverPoint(LPARAM lParam)
{
    POINT pt = {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    return pt;
}

} // namespace

LRESULT CALLBACK SpinArrowsWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwndCtl = SpinParent(hwnd);
    SPINDATA* pData = SpinTargetData(hwndCtl);
    if (pData == NULL) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_PAINT:
        PaintSpinArrows(hwnd, pData);
        return 0;
    case WM_PRINTCLIENT:
        PrintSpinArrows(hwnd, pData, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return PressSpinArrow(hwnd, hwndCtl, pData, message, wParam, PressPoint(lParam));
    case WM_TIMER:
        // A host may set timers of its own on any window; only the repeat's delay is ours.
        if (wParam != IDT_ARROWREPEAT) {
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
        return RepeatSpinArrow(hwnd, hwndCtl, pData);
    case WM_LBUTTONUP:
        return ReleaseSpinArrow(hwnd, hwndCtl, pData);
    case WM_GETOBJECT:
        return AnswerSpinGetObject(hwnd, hwndCtl, pData, wParam, lParam, DefWindowProcA);
    case WM_MOUSEMOVE:
        TrackSpinArrowHover(hwnd, pData, HoverPoint(lParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_MOUSELEAVE:
        EndSpinArrowHover(hwnd, pData);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_THEMECHANGED:
        ReopenSpinThemes(hwndCtl, pData);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
