// accname.cpp - the control's name and keyboard shortcut: its own text, else that of the label
// before it, the nearest earlier visible static among its parent's children, as the system
// names its own edits; the label's mnemonic is the shortcut.
#include "accprivate.h"

namespace {

const char kStaticClass[] = "Static";
const char kShortcutPrefix[] = "Alt+";

// A static that shows text: no picture, frame or rectangle.
BOOL IsTextStatic(HWND hwnd)
{
    char szClass[SPIN_CLASS_NAME_CHARS];
    if (!SpinClassNameOf(hwnd, szClass) || lstrcmpiA(szClass, kStaticClass) != 0) {
        return FALSE;
    }
    const DWORD dwType = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & SS_TYPEMASK;
    return dwType == SS_LEFT || dwType == SS_CENTER || dwType == SS_RIGHT || dwType == SS_SIMPLE ||
           dwType == SS_LEFTNOWORDWRAP;
}

// The window's own visible bit: a dialog that is not shown yet still has its labels.
BOOL HasVisibleStyle(HWND hwnd)
{
    return (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & WS_VISIBLE) != 0;
}

HWND FindSpinLabel(HWND hwndCtl)
{
    for (HWND hwnd = GetWindow(hwndCtl, GW_HWNDPREV); hwnd != NULL; hwnd = GetWindow(hwnd, GW_HWNDPREV)) {
        if (HasVisibleStyle(hwnd) && IsTextStatic(hwnd)) {
            return hwnd;
        }
    }
    return NULL;
}

// The label's text as shown: "&&" is one '&', a single '&' marks the next character as the
// mnemonic (the first such one counts) and is not shown. pchMnemonic gets 0 when none.
void ReadLabel(HWND hwndLabel, LPSTR pszText, char* pchMnemonic)
{
    char szRaw[SPIN_TEXT_CHARS];
    GetWindowTextA(hwndLabel, szRaw, sizeof(szRaw));
    *pchMnemonic = '\0';
    if (static_cast<DWORD>(GetWindowLongA(hwndLabel, GWL_STYLE)) & SS_NOPREFIX) {
        lstrcpyA(pszText, szRaw);
        return;
    }
    int iOut = 0;
    for (int i = 0; szRaw[i] != '\0'; ++i) {
        if (szRaw[i] == '&') {
            ++i;
            if (szRaw[i] == '\0') {
                break;
            }
            if (szRaw[i] != '&' && *pchMnemonic == '\0') {
                *pchMnemonic = szRaw[i];
            }
        }
        pszText[iOut++] = szRaw[i];
    }
    pszText[iOut] = '\0';
}

} // namespace

HRESULT AccWorkName(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccBstrTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    if (idChild != CHILDID_SELF) {
        return AnsiToBstr(idChild == SPIN_CHILD_UP ? "Up" : "Down", AccBstr(pCall));
    }
    if (GetWindowTextLengthA(pObj->hwndCtl) > 0) {
        return WindowTextToBstr(pObj->hwndCtl, AccBstr(pCall));
    }
    char szName[SPIN_TEXT_CHARS];
    const HWND hwndLabel = FindSpinLabel(pObj->hwndCtl);
    if (hwndLabel == NULL) {
        return S_FALSE;
    }
    char chMnemonic;
    ReadLabel(hwndLabel, szName, &chMnemonic);
    return szName[0] != '\0' ? AnsiToBstr(szName, AccBstr(pCall)) : S_FALSE;
}

HRESULT AccWorkShortcut(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccBstrTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    const HWND hwndLabel = idChild == CHILDID_SELF ? FindSpinLabel(pObj->hwndCtl) : NULL;
    if (hwndLabel == NULL) {
        return S_FALSE;
    }
    char szLabel[SPIN_TEXT_CHARS];
    char chMnemonic;
    ReadLabel(hwndLabel, szLabel, &chMnemonic);
    if (chMnemonic == '\0') {
        return S_FALSE;
    }
    char szShortcut[sizeof(kShortcutPrefix) + 1];
    lstrcpyA(szShortcut, kShortcutPrefix);
    szShortcut[sizeof(kShortcutPrefix) - 1] = chMnemonic;
    szShortcut[sizeof(kShortcutPrefix)] = '\0';
    CharUpperBuffA(szShortcut + sizeof(kShortcutPrefix) - 1, 1);
    return AnsiToBstr(szShortcut, AccBstr(pCall));
}
