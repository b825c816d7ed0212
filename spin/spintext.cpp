// spintext.cpp - the value's text: its number as the style shows it or its list string, the
// list looked up by the system's rules, the edit brought to the value's own text, and the one
// form in which a control tells another window.
#include "spinops.h"

#include "access/access.h"
#include "keyboard/keyboard.h"

#include <string.h>

namespace {

void FoldWithSystemCase(char* psz, unsigned cch)
{
    CharUpperBuffA(psz, cch);
}

bool EqualBySystemRule(const char* pszA, const char* pszB)
{
    return lstrcmpA(pszA, pszB) == 0;
}

bool IsAscii(const char* psz)
{
    for (; *psz != '\0'; ++psz) {
        if (static_cast<unsigned char>(*psz) >= 0x80) {
            return false;
        }
    }
    return true;
}

// The edit keeps its text in UTF-16, so a string with bytes that form no character of the code
// page (a lone lead byte, a cut UTF-8 sequence) comes back from it as other bytes. TRUE when the
// edit's text is the string as the edit gives it back, read as far as a read of it goes: then
// the edit already shows the string, and giving it again would change nothing but report a
// change, without end for a host that reads the value whenever it hears one.
bool EditHoldsAs(LPCSTR pszEdit, LPCSTR pszText)
{
    if (IsAscii(pszText)) {
        return false; // every code page holds ASCII as it is
    }
    WCHAR wszText[SPIN_TEXT_CHARS];
    if (MultiByteToWideChar(CP_ACP, 0, pszText, -1, wszText, SPIN_TEXT_CHARS) <= 0) {
        return false;
    }
    char szHeld[SPIN_TEXT_CHARS * 3]; // a UTF-16 unit is at most 3 bytes of any code page
    if (WideCharToMultiByte(CP_ACP, 0, wszText, -1, szHeld, sizeof(szHeld), NULL, NULL) <= 0) {
        return false;
    }
    szHeld[SpinWholeCharPrefix(szHeld, SPIN_TEXT_CHARS - 1, SpinProcessCodePage())] = '\0';
    return strcmp(pszEdit, szHeld) == 0;
}

// TRUE when the edit was given the value's text; a multi-line edit raises no change report for
// that, so the caller tells the parent.
BOOL SyncSpinText(HWND hwnd, SPINDATA* pData, LPCSTR pszEdit)
{
    char szNumber[SPIN_NUMBER_CHARS];
    const LPCSTR pszCurrent = SpinValueText(hwnd, pData, szNumber);
    // Byte for byte: the system's locale comparison passes over characters such as the soft
    // hyphen, and would leave the edit showing a text that is not the value's own.
    if (strcmp(pszEdit, pszCurrent) == 0 || EditHoldsAs(pszEdit, pszCurrent)) {
        return FALSE;
    }
    SetWindowTextA(pData->hwndEdit, pszCurrent);
    UpdateWindow(pData->hwndEdit);
    RaiseSpinEvent(hwnd, pData, EVENT_OBJECT_VALUECHANGE, CHILDID_SELF);
    return TRUE;
}

} // namespace

int ReadSpinEdit(const SPINDATA* pData, LPSTR pszText, int cch)
{
    if (cch <= 0) {
        return 0;
    }
    // A host that subclassed the edit answers through its own procedure. While the control's
    // subclass is the edit's procedure, it hands WM_GETTEXT to the Edit unchanged, so the Edit's
    // procedure is asked directly: the same answer without the system's dispatch of a message,
    // which is most of what a read costs.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(pData->hwndEdit, GWLP_WNDPROC)) != SpinEditSubclassProc) {
        return GetWindowTextA(pData->hwndEdit, pszText, cch);
    }
    pszText[0] = '\0';
    return static_cast<int>(CallWindowProcA(pData->pfnEditProc, pData->hwndEdit, WM_GETTEXT, static_cast<WPARAM>(cch),
                                            reinterpret_cast<LPARAM>(pszText)));
}

LPCSTR SpinValueText(HWND hwnd, const SPINDATA* pData, LPSTR pszNumber)
{
    if (pData->fFlags & SPF_LIST) {
        return pData->ppszItems[pData->nValue];
    }
    const bool fZeroPad = (SpinStyle(hwnd) & SPS_ZEROPAD) != 0;
    SpinFormatNumber(pData->nValue, fZeroPad, pData->cPadDigits, pszNumber);
    return pszNumber;
}

INT FindInSpinList(const SPINDATA* pData, LPSTR pszQuery, BOOL fPrefix)
{
    return SpinFindItem(pData->ppszItems, pData->cItems, pszQuery, fPrefix != FALSE, FoldWithSystemCase,
                        EqualBySystemRule);
}

void HoldValueInRange(SPINDATA* pData)
{
    pData->nValue = SpinClampValue(pData->nValue, pData->nMin, pData->nMax);
}

void SendSpinNotification(HWND hwndTo, HWND hwndCtl, UINT code, HWND hwndNamed)
{
    const WORD id = LOWORD(GetWindowLongPtrA(hwndCtl, GWLP_ID));
    SendMessageA(hwndTo, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwndNamed));
}

BOOL SyncAndNotify(HWND hwnd, SPINDATA* pData, LPCSTR pszEdit)
{
    char szEdit[SPIN_TEXT_CHARS];
    if (pszEdit == NULL) {
        ReadSpinEdit(pData, szEdit, sizeof(szEdit));
        pszEdit = szEdit;
    }
    if (!SyncSpinText(hwnd, pData, pszEdit)) {
        return FALSE;
    }
    NotifySpinParent(hwnd, SPN_CHANGE);
    return TRUE;
}
