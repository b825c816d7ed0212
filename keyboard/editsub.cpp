// editsub.cpp - the subclass of every control's edit: the keys a dialog leaves to it, Tab and
// Enter, the step keys, the typing filter of SPS_NUMERIC and SPS_NOTYPING, pastes, clicks
// offered to the control first, and the mouse wheel handed to the control.
#include "keyboard.h"
#include "keyops.h"

#include "access/access.h"

namespace {

const LRESULT kEditDialogCode = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTTAB | DLGC_WANTARROWS;

// The edit's commands that come as characters: Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z. The typing
// filters type nothing with them: the edit copies, cuts and undoes as it does for Ctrl+Insert,
// Shift+Delete and Alt+Backspace, which come as keys, and Ctrl+V pastes as Shift+Insert does.
const WPARAM kCopyChar = 0x03;
const WPARAM kPasteChar = 0x16;
const WPARAM kCutChar = 0x18;
const WPARAM kUndoChar = 0x1A;

LRESULT PassToEdit(HWND hwndEdit, const SPINDATA* pData, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(pData->pfnEditProc, hwndEdit, message, wParam, lParam);
}

// An edit that no live control holds as its own any more (the host gave it another parent)
// is an Edit like any other: its class's procedure is the one it was made with.
LRESULT PassToOwnClass(HWND hwndEdit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnClass = reinterpret_cast<WNDPROC>(GetClassLongPtrA(hwndEdit, GCLP_WNDPROC));
    return CallWindowProcA(pfnClass, hwndEdit, message, wParam, lParam);
}

// Ctrl+V and Shift+Insert paste as a menu's Paste does, with a WM_PASTE through every
// procedure of the edit: a host that watches its edit's pastes sees these too, and the field
// pastes its way at the end, however the Edit itself pastes for the keys.
void PasteThroughEdit(HWND hwndEdit)
{
    SendMessageA(hwndEdit, WM_PASTE, 0, 0);
}

BOOL IsKeyDown(int vk)
{
    return GetKeyState(vk) < 0;
}

BOOL IsStepKey(WPARAM vk)
{
    return vk == VK_PRIOR || vk == VK_NEXT || vk == VK_UP || vk == VK_DOWN;
}

LRESULT FilterSpinEditKeyDown(HWND hwndEdit, HWND hwndCtl, SPINDATA* pData, WPARAM vk, LPARAM lParam)
{
    switch (vk) {
    case VK_TAB:
        HandleTabKey(hwndCtl, pData, lParam);
        return 1;
    case VK_RETURN:
        SendMessageA(SpinParent(hwndCtl), WM_KEYDOWN, VK_RETURN, lParam);
        return 1;
    case VK_SPACE:
        if (SpinStyle(hwndCtl) & SPS_NUMERIC) {
            MessageBeep(MB_OK);
            return 1;
        }
        break;
    case VK_INSERT:
        if (IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL)) {
            PasteThroughEdit(hwndEdit);
            return 0;
        }
        break;
    default:
        if (IsStepKey(vk)) {
            HandleStepKey(hwndCtl, pData, static_cast<UINT>(vk), FALSE);
            return 1;
        }
        break;
    }
    return PassToEdit(hwndEdit, pData, WM_KEYDOWN, vk, lParam);
}

LRESULT FilterSpinEditKeyUp(HWND hwndEdit, HWND hwndCtl, SPINDATA* pData, WPARAM vk, LPARAM lParam)
{
    pData->fFlags &= ~SPF_OVERTYPE;
    if (vk == VK_SPACE && (SpinStyle(hwndCtl) & SPS_NUMERIC)) {
        return 1;
    }
    if (IsStepKey(vk)) {
        HandleStepKey(hwndCtl, pData, static_cast<UINT>(vk), TRUE);
        return 1;
    }
    return PassToEdit(hwndEdit, pData, WM_KEYUP, vk, lParam);
}

// A typed character of several bytes comes as one WM_CHAR per byte, the trail bytes queued
// behind the lead. They are taken off the queue here so that the filter judges the character
// once; only posted messages are looked at, so that no message sent from elsewhere runs (and
// perhaps destroys the control) in the middle of the filter. The character's bytes,
// NUL-terminated, and their count; 1 for a single-byte character, and for a lead byte whose
// trail bytes were not queued.
unsigned TakeWholeChar(HWND hwndEdit, WPARAM ch, char* pszChar)
{
    pszChar[0] = static_cast<char>(ch);
    pszChar[1] = '\0';
    if (ch > 0xFF) {
        return 1;
    }
    const SpinCodePage cp = SpinProcessCodePage();
    const unsigned cbChar = SpinCharBytes(cp, static_cast<unsigned char>(ch));
    unsigned cb = 1;
    const UINT fPosted = PM_QS_POSTMESSAGE | PM_NOYIELD;
    MSG msg;
    while (cb < cbChar && PeekMessageA(&msg, hwndEdit, WM_CHAR, WM_CHAR, PM_NOREMOVE | fPosted) &&
           msg.wParam <= 0xFF && SpinIsTrailByte(cp, static_cast<unsigned char>(msg.wParam))) {
        PeekMessageA(&msg, hwndEdit, WM_CHAR, WM_CHAR, PM_REMOVE | fPosted);
        pszChar[cb++] = static_cast<char>(msg.wParam);
        pszChar[cb] = '\0';
    }
    return cb;
}

// A character of several bytes goes to the edit whole, as text: given byte by byte, an edit
// that turns each WM_CHAR into a character of its own would show two wrong ones. A read-only
// edit gets the bytes as they came, and refuses them its own way.
LRESULT PassWholeChar(HWND hwndEdit, const SPINDATA* pData, LPCSTR pszChar, unsigned cbChar, LPARAM lParam)
{
    if (static_cast<DWORD>(GetWindowLongA(hwndEdit, GWL_STYLE)) & ES_READONLY) {
        LRESULT lr = 0;
        for (unsigned i = 0; i < cbChar; ++i) {
            lr = PassToEdit(hwndEdit, pData, WM_CHAR, static_cast<unsigned char>(pszChar[i]), lParam);
        }
        return lr;
    }
    PassToEdit(hwndEdit, pData, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pszChar));
    return 0;
}

// The numeric filter for every character but Backspace, '+' and '.'. A character of
// several bytes names no key; it is taken as typed, and refused with one beep.
LRESULT FilterNumericChar(HWND hwndEdit, SPINDATA* pData, WPARAM ch, BOOL fMultiByte, LPARAM lParam)
{
    const DWORD dwSel = static_cast<DWORD>(SendMessageA(pData->hwndEdit, EM_GETSEL, 0, 0));
    if (LOWORD(dwSel) == 0) {
        // Room for a whole first character: a shorter buffer could leave a text that begins
        // with a character of several bytes looking empty.
        char szFirst[SPIN_MAX_CHAR_BYTES + 1];
        ReadSpinEdit(pData, szFirst, sizeof(szFirst));
        if (lstrlenA(szFirst) > 0) {
            if (HIWORD(dwSel) != 0) {
                pData->fFlags |= SPF_OVERTYPE;
            }
            // A key of the main keyboard typed in front of a leading minus is refused.
            if (szFirst[0] == '-' && HIWORD(dwSel) == 0 && (fMultiByte || IsKeyDown(static_cast<int>(ch)))) {
                MessageBeep(MB_OK);
                return 1;
            }
        }
        if (!fMultiByte && ch == '-' && ((pData->fFlags & SPF_LIST) || pData->nMin < 0)) {
            return PassToEdit(hwndEdit, pData, WM_CHAR, ch, lParam);
        }
    }
    if (!fMultiByte && ch >= '0' && ch <= '9') {
        return PassToEdit(hwndEdit, pData, WM_CHAR, ch, lParam);
    }
    if (fMultiByte || IsKeyDown(static_cast<int>(ch))) {
        MessageBeep(MB_OK);
    }
    return 1;
}

LRESULT FilterSpinEditChar(HWND hwndEdit, HWND hwndCtl, SPINDATA* pData, WPARAM ch, LPARAM lParam)
{
    if (ch == '\t') {
        const HWND hwndParent = SpinParent(hwndCtl);
        if (!IsDialogWindow(hwndParent)) {
            SendMessageA(hwndParent, WM_CHAR, ch, lParam);
        }
        return 1;
    }
    if (ch == '\r' || ch == '\n') {
        // The field holds one line: Enter and Ctrl+Enter break nothing in it.
        return 1;
    }
    const DWORD dwStyle = SpinStyle(hwndCtl);
    if (ch == kPasteChar && !(dwStyle & SPS_NOTYPING)) {
        PasteThroughEdit(hwndEdit);
        return 0;
    }
    char szWhole[SPIN_MAX_CHAR_BYTES + 1];
    const unsigned cbChar = TakeWholeChar(hwndEdit, ch, szWhole);
    if (dwStyle & SPS_NOTYPING) {
        // A field that takes no typing changes only by steps; its text can still be copied.
        if (ch == '+' || ch == kCopyChar) {
            return PassToEdit(hwndEdit, pData, WM_CHAR, ch, lParam);
        }
        MessageBeep(MB_OK);
        return 1;
    }
    if (dwStyle & SPS_NUMERIC) {
        switch (ch) {
        case '\b':
        case '+':
        case kCopyChar:
        case kCutChar:
        case kUndoChar:
            return PassToEdit(hwndEdit, pData, WM_CHAR, ch, lParam);
        case '.':
            pData->fFlags |= SPF_OVERTYPE;
            return PassToEdit(hwndEdit, pData, WM_CHAR, ch, lParam);
        default:
            return FilterNumericChar(hwndEdit, pData, ch, cbChar > 1, lParam);
        }
    }
    if (cbChar > 1) {
        return PassWholeChar(hwndEdit, pData, szWhole, cbChar, lParam);
    }
    return PassToEdit(hwndEdit, pData, WM_CHAR, ch, lParam);
}

// The control has the first word on a click; a host in front of it can veto the click.
LRESULT OfferSpinEditClick(HWND hwndEdit, HWND hwndCtl, SPINDATA* pData, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT pt;
    pt.x = static_cast<short>(LOWORD(lParam));
    pt.y = static_cast<short>(HIWORD(lParam));
    ClientToScreen(hwndEdit, &pt);
    ScreenToClient(hwndCtl, &pt);
    if (SendMessageA(hwndCtl, message, wParam, MAKELPARAM(pt.x, pt.y)) != SPIN_CLICK_ACK ||
        !SpinIsAlive(hwndCtl, pData)) {
        return 1;
    }
    return PassToEdit(hwndEdit, pData, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK SpinEditSubclassProc(HWND hwndEdit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwndCtl = SpinParent(hwndEdit);
    SPINDATA* pData = SpinTargetData(hwndCtl);
    if (pData == NULL || pData->hwndEdit != hwndEdit) {
        return PassToOwnClass(hwndEdit, message, wParam, lParam);
    }
    switch (message) {
    case WM_GETDLGCODE:
        NoteDialogKey(pData, reinterpret_cast<const MSG*>(lParam));
        return kEditDialogCode;
    case WM_KEYDOWN:
        return FilterSpinEditKeyDown(hwndEdit, hwndCtl, pData, wParam, lParam);
    case WM_KEYUP:
        return FilterSpinEditKeyUp(hwndEdit, hwndCtl, pData, wParam, lParam);
    case WM_CHAR:
        return FilterSpinEditChar(hwndEdit, hwndCtl, pData, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return OfferSpinEditClick(hwndEdit, hwndCtl, pData, message, wParam, lParam);
    case WM_PASTE:
        return PasteSpinEditLine(hwndEdit, pData);
    case WM_SIZE:
    case WM_SETFONT:
    case EM_SETMARGINS: {
        // The edit has laid its lines out anew.
        const LRESULT lr = PassToEdit(hwndEdit, pData, message, wParam, lParam);
        FitSpinEditLines(pData);
        return lr;
    }
    case WM_MOUSEWHEEL:
        // The edit has nothing to scroll: the control steps, or the wheel goes on to its parent.
        return SendMessageA(hwndCtl, message, wParam, lParam);
    case WM_GETOBJECT:
        return AnswerSpinGetObject(hwndEdit, hwndCtl, pData, wParam, lParam, pData->pfnEditProc);
    default:
        return PassToEdit(hwndEdit, pData, message, wParam, lParam);
    }
}
