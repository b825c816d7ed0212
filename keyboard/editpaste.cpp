// editpaste.cpp - a paste into the field takes the clipboard text's first line, as a paste into
// a single-line edit does. The field's edit has several lines only so that its text can be
// aligned: given text with a line break, such as a spreadsheet cell's number and its line end,
// it would hold the value on two lines or, no taller than one line, refuse the whole paste.
#include "keyops.h"

#include <limits.h>

namespace {

// The length of the text's first line; -1 when the text holds no line break. The text ends at
// its NUL or at the end of its block, whichever comes first: any program may put text on the
// clipboard, a block without a NUL among it.
int FirstLineChars(LPCWSTR pwszText, SIZE_T cchBlock)
{
    for (SIZE_T i = 0; i < cchBlock && i < INT_MAX && pwszText[i] != L'\0'; ++i) {
        if (pwszText[i] == L'\r' || pwszText[i] == L'\n') {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The first cch characters of the text in a block of their own, converted as the edit converts
// the text it is given; NULL when no block could be had.
LPSTR CopyLine(LPCWSTR pwszText, int cch)
{
    const int cb = cch > 0 ? WideCharToMultiByte(CP_ACP, 0, pwszText, cch, NULL, 0, NULL, NULL) : 0;
    const LPSTR pszLine = static_cast<LPSTR>(LocalAlloc(LMEM_FIXED, static_cast<SIZE_T>(cb) + 1));
    if (pszLine == NULL) {
        return NULL;
    }
    if (cb > 0) {
        WideCharToMultiByte(CP_ACP, 0, pwszText, cch, pszLine, cb, NULL, NULL);
    }
    pszLine[cb] = '\0';
    return pszLine;
}

LRESULT PassPasteToEdit(HWND hwndEdit, const SPINDATA* pData)
{
    return CallWindowProcA(pData->pfnEditProc, hwndEdit, WM_PASTE, 0, 0);
}

} // namespace

LRESULT PasteSpinEditLine(HWND hwndEdit, const SPINDATA* pData)
{
    if ((static_cast<DWORD>(GetWindowLongA(hwndEdit, GWL_STYLE)) & ES_READONLY) || !OpenClipboard(hwndEdit)) {
        return PassPasteToEdit(hwndEdit, pData);
    }
    // The line is copied out, so that the clipboard is closed before the edit changes and its
    // reports reach the host.
    int cchLine = -1;
    LPSTR pszLine = NULL;
    const HANDLE hText = GetClipboardData(CF_UNICODETEXT);
    const LPCWSTR pwszText = hText != NULL ? static_cast<LPCWSTR>(GlobalLock(hText)) : NULL;
    if (pwszText != NULL) {
        cchLine = FirstLineChars(pwszText, GlobalSize(hText) / sizeof(WCHAR));
        if (cchLine >= 0) {
            pszLine = CopyLine(pwszText, cchLine);
        }
        GlobalUnlock(hText);
    }
    CloseClipboard();
    if (cchLine < 0) {
        return PassPasteToEdit(hwndEdit, pData);
    }
    if (pszLine == NULL) {
        return 0;
    }
    CallWindowProcA(pData->pfnEditProc, hwndEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pszLine));
    LocalFree(pszLine);
    return 0;
}
