// wheel.cpp - the mouse wheel: a control whose edit has the focus and that the pointer is over
// takes each notch as a press and release of the Up or Down key; every other wheel goes on to
// the control's parent.
#include "keyboard.h"
#include "keyops.h"

namespace {

// Turning the wheel away from the user steps up, as the Up key does, and as every other control
// with a value does; towards the user steps down.
const UINT kVkWheelAway = VK_UP;
const UINT kVkWheelTowards = VK_DOWN;

// Only the field that the user types into and points at steps: a form scrolled past a field,
// and a wheel turned with Ctrl or Shift to zoom or scroll sideways, leave the value alone.
BOOL IsWheelForControl(HWND hwnd, const SPINDATA* pData, UINT fKeys, POINT ptScreen)
{
    if ((fKeys & (MK_CONTROL | MK_SHIFT)) != 0 || GetFocus() != pData->hwndEdit) {
        return FALSE;
    }
    // The window hit, not the control's rectangle: a window that covers the control hides it.
    const HWND hwndHit = WindowFromPoint(ptScreen);
    return hwndHit == hwnd || IsChild(hwnd, hwndHit);
}

} // namespace

LRESULT TurnSpinWheel(HWND hwnd, SPINDATA* pData, WPARAM wParam, LPARAM lParam)
{
    POINT pt;
    pt.x = static_cast<short>(LOWORD(lParam));
    pt.y = static_cast<short>(HIWORD(lParam));
    if (!IsWheelForControl(hwnd, pData, GET_KEYSTATE_WPARAM(wParam), pt)) {
        // A child's default procedure hands the wheel, unchanged, to its parent.
        return DefWindowProcA(hwnd, WM_MOUSEWHEEL, wParam, lParam);
    }
    // The remainder is read again for every notch: a step's reports may take the focus away,
    // which drops what is left of the turn.
    pData->nWheelRemainder += GET_WHEEL_DELTA_WPARAM(wParam);
    while (pData->nWheelRemainder >= WHEEL_DELTA || pData->nWheelRemainder <= -WHEEL_DELTA) {
        const BOOL fAway = pData->nWheelRemainder > 0;
        pData->nWheelRemainder += fAway ? -WHEEL_DELTA : WHEEL_DELTA;
        const UINT vk = fAway ? kVkWheelAway : kVkWheelTowards;
        HandleStepKey(hwnd, pData, vk, FALSE);
        if (!SpinIsAlive(hwnd, pData)) {
            return 0;
        }
        HandleStepKey(hwnd, pData, vk, TRUE);
        if (!SpinIsAlive(hwnd, pData)) {
            return 0;
        }
    }
    return 0;
}
