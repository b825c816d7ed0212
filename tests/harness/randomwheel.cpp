// randomwheel.cpp - the random host's wheel turns: whole notches, several and parts of one,
// either way, with or without Ctrl or Shift, the pointer over the control or away from it, the
// edit often focused first, sent to the edit as the system sends a wheel to the focus. A wheel
// that the control may not take changes nothing, and no part of a notch outlives the focus.
#include "randomhost.h"

#include "recordview.h"

#include <cstdlib>

void RandomHost::OpWheel(RandomControl& c)
{
    static const int kDeltas[] = {WHEEL_DELTA, -WHEEL_DELTA, 40, -40, 80, -80, 3 * WHEEL_DELTA, -2 * WHEEL_DELTA};
    static const WORD kKeys[] = {0, 0, 0, MK_CONTROL, MK_SHIFT};
    const int nDelta = kDeltas[m_rng->Below(8)];
    const WORD fKeys = kKeys[m_rng->Below(5)];
    const bool fOver = m_rng->Chance(70);
    const bool fFocusFirst = m_rng->Chance(50);
    RECT rc;
    GetWindowRect(c.hwnd, &rc);
    const POINT pt = fOver ? POINT{rc.left + 2, rc.top + 2} : POINT{rc.right + 40, rc.bottom + 40};
    Log("#" + std::to_string(c.id) + " wheel " + std::to_string(nDelta) + (fKeys == MK_CONTROL ? " with Ctrl" : "") +
        (fKeys == MK_SHIFT ? " with Shift" : "") + (fOver ? " over it" : " away from it") +
        (fFocusFirst ? ", its edit focused first" : ""));
    const HWND hwndEdit = EditOf(c.hwnd);
    if (fFocusFirst) {
        // The focus reports may lead the host to destroy the control.
        SetFocus(hwndEdit);
        if (!IsWindow(c.hwnd)) {
            return;
        }
    }
    const HWND hwndHit = WindowFromPoint(pt);
    const bool fMayStep = fKeys == 0 && GetFocus() == hwndEdit && (hwndHit == c.hwnd || IsChild(c.hwnd, hwndHit));
    const std::string before = TextOf(hwndEdit);
    Send(hwndEdit, WM_MOUSEWHEEL, MAKEWPARAM(fKeys, static_cast<WORD>(static_cast<short>(nDelta))),
         MAKELPARAM(pt.x, pt.y));
    const RecordView v = IsWindow(c.hwnd) ? ViewOf(c.hwnd) : RecordView();
    if (!v.present) {
        return;
    }
    const int nRemainder = v.wheelRemainder;
    if (!fMayStep && TextOf(hwndEdit) != before) {
        Violation("#" + std::to_string(c.id) + ": a wheel that was not the control's changed its text");
    }
    if (std::abs(nRemainder) >= WHEEL_DELTA || (GetFocus() != hwndEdit && nRemainder != 0)) {
        Violation("#" + std::to_string(c.id) + ": a wheel remainder of " + std::to_string(nRemainder) + " was kept");
    }
}
