// arrowproc.cpp - the window procedure of "KWX Spin Button Arrows": it keeps no state of its
// own and works on the record of its parent control.
#include "spindata.h"
#include "access.h"

// The record of a live spin control of this process, or NULL for any other window: a window
// handle taken from a message must never lead to reading some other window's extra bytes.
SPINDATA* SpinTargetData(HWND hwndTarget)
{
    if (hwndTarget == NULL || !IsWindow(hwndTarget)) {
        return NULL;
    }
    DWORD idProcess = 0;
    GetWindowThreadProcessId(hwndTarget, &idProcess);
    if (idProcess != GetCurrentProcessId()) {
        return NULL;
    }
    if (GetClassLongPtrA(hwndTarget, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(SpinWndProc)) {
        return NULL;
    }
    return SpinDataFromWindow(hwndTarget);
}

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
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OnArrowPress(hwnd, hwndCtl, pData, message, wParam, lParam);
    case WM_TIMER:
        return OnArrowRepeat(hwnd, hwndCtl, pData);
    case WM_LBUTTONUP:
        return OnArrowRelease(hwnd, hwndCtl, pData);
    case WM_GETOBJECT:
        return AnswerSpinGetObject(hwnd, hwndCtl, pData, wParam, lParam, DefWindowProcA);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
