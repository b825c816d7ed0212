// tabnav.cpp - Tab pressed in a control's edit: the parent that is no dialog hears of it first,
// and wherever a dialog manager runs the host the focus moves on as the dialog manager moves it,
// in the tab order of the outermost dialog, with the default button following and an edit's
// text selected.
#include "keyops.h"

namespace {

const char kDialogClass[] = "#32770";

// A property page or another container of controls inside a window: its tab stops are those
// of the window around it.
BOOL IsNestedContainer(HWND hwnd)
{
    const DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    if (!(dwStyle & WS_CHILD)) {
        return FALSE;
    }
    // The system gives a DS_CONTROL dialog WS_EX_CONTROLPARENT, but its procedure may take it away.
    const DWORD dwExStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    return (dwExStyle & WS_EX_CONTROLPARENT) != 0 || ((dwStyle & DS_CONTROL) && IsDialogWindow(hwnd));
}

// The window whose tab order holds the control: its parent, or the window around the pages and
// containers that the parent is nested in.
HWND TabOrderRoot(HWND hwndCtl)
{
    HWND hwnd = SpinParent(hwndCtl);
    while (hwnd != NULL && IsNestedContainer(hwnd)) {
        hwnd = GetAncestor(hwnd, GA_PARENT);
    }
    return hwnd;
}

void MoveFocusInTabOrder(HWND hwndRoot, HWND hwndCtl, BOOL fPrevious)
{
    // The search starts from the control: the edit is no tab stop of the dialog's.
    const HWND hwndNext = GetNextDlgTabItem(hwndRoot, hwndCtl, fPrevious);
    if (hwndNext == NULL) {
        return;
    }
    if (IsDialogWindow(hwndRoot)) {
        // The dialog gives the focus as it does on its own Tab: the default button follows it
        // and an edit that arrives has its text selected.
        SendMessageA(hwndRoot, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwndNext), TRUE);
        return;
    }
    // A window that is no dialog ignores WM_NEXTDLGCTL; the text is selected here instead.
    if (SendMessageA(hwndNext, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
        SendMessageA(hwndNext, EM_SETSEL, 0, -1);
    }
    SetFocus(hwndNext);
}

} // namespace

BOOL IsDialogWindow(HWND hwnd)
{
    char szClass[SPIN_CLASS_NAME_CHARS];
    return SpinClassNameOf(hwnd, szClass) && lstrcmpA(szClass, kDialogClass) == 0;
}

void NoteDialogKey(SPINDATA* pData, const MSG* pmsg)
{
    // Only the dialog manager asks with the message it is about to hand on; other askers, and
    // the dialog manager itself while it moves the focus, ask without one.
    if (pmsg == NULL) {
        return;
    }
    if (pmsg->message == WM_KEYDOWN && pmsg->wParam == VK_TAB) {
        pData->fFlags |= SPF_DIALOGTAB;
    } else {
        pData->fFlags &= ~SPF_DIALOGTAB;
    }
}

void HandleTabKey(HWND hwnd, SPINDATA* pData, LPARAM lParam)
{
    const BOOL fFromDialogManager = (pData->fFlags & SPF_DIALOGTAB) != 0;
    pData->fFlags &= ~SPF_DIALOGTAB;
    const HWND hwndParent = SpinParent(hwnd);
    const BOOL fDialogParent = IsDialogWindow(hwndParent);
    if (!fDialogParent) {
        // The parent may move the focus itself, keep the Tab for something of its own, or
        // destroy us: the focus moves on only from a field that still has it.
        SendMessageA(hwndParent, WM_KEYDOWN, VK_TAB, lParam);
        if (!SpinIsAlive(hwnd, pData) || GetFocus() != pData->hwndEdit) {
            return;
        }
    }
    const HWND hwndRoot = TabOrderRoot(hwnd);
    // Without a dialog manager the Tab was the parent's alone.
    if (!fDialogParent && !fFromDialogManager && !IsDialogWindow(hwndRoot)) {
        return;
    }
    MoveFocusInTabOrder(hwndRoot, hwnd, GetKeyState(VK_SHIFT) < 0);
}
