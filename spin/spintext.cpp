// spintext.cpp - the value's text: numbers read and written, list strings looked up, the edit
// brought to the value's own text, and the one form in which a control tells its parent.
#include "spindata.h"
#include "access.h"
#include "valuelogic.h"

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

// The text the value itself gives: its list string, or its number.
LPCSTR CurrentSpinText(HWND hwnd, const SPINDATA* pData, LPSTR pszNumber)
{
    if (pData->fFlags & SPF_LIST) {
        return pData->ppszItems[pData->nValue];
    }
    FormatSpinValue(hwnd, pData, pszNumber);
    return pszNumber;
}

// The edit's text is already in hand, read since the last change of it.
BOOL SyncSpinTextFrom(HWND hwnd, SPINDATA* pData, LPCSTR pszEdit)
{
    char szNumber[SPIN_NUMBER_BUFFER];
    const LPCSTR pszCurrent = CurrentSpinText(hwnd, pData, szNumber);
    // Byte for byte: the system's locale comparison passes over characters such as the soft
    // hyphen, and would leave the edit showing a text that is not the value's own.
    if (strcmp(pszEdit, pszCurrent) == 0) {
        return FALSE;
    }
    // A multi-line edit raises no change report for this: the caller tells the parent.
    SetWindowTextA(pData->hwndEdit, pszCurrent);
    UpdateWindow(pData->hwndEdit);
    RaiseSpinEvent(hwnd, pData, EVENT_OBJECT_VALUECHANGE, CHILDID_SELF);
    return TRUE;
}

} // namespace

INT ParseSpinNumber(LPCSTR pszText, LPCSTR* ppszStop)
{
    return SpinParseNumber(pszText, ppszStop);
}

void FormatSpinValue(HWND hwnd, const SPINDATA* pData, LPSTR pszBuffer)
{
    const bool fZeroPad = (SpinStyle(hwnd) & SPS_ZEROPAD) != 0;
    SpinFormatNumber(pData->nValue, fZeroPad, pData->cPadDigits, pszBuffer);
}

INT FindSpinItem(const SPINDATA* pData, LPSTR pszQuery, BOOL fPrefix)
{
    return SpinFindItem(pData->ppszItems, pData->cItems, pszQuery, fPrefix != FALSE, FoldWithSystemCase,
                        EqualBySystemRule);
}

BOOL SyncSpinText(HWND hwnd, SPINDATA* pData)
{
    char szEdit[SPIN_TEXT_BUFFER];
    GetWindowTextA(pData->hwndEdit, szEdit, sizeof(szEdit));
    return SyncSpinTextFrom(hwnd, pData, szEdit);
}

void ClampSpinValue(SPINDATA* pData)
{
    pData->nValue = SpinClampValue(pData->nValue, pData->nMin, pData->nMax);
}

void NotifySpinParent(HWND hwnd, UINT code)
{
    const WORD id = LOWORD(GetWindowLongPtrA(hwnd, GWLP_ID));
    SendMessageA(SpinParent(hwnd), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

BOOL SyncAndNotifyFrom(HWND hwnd, SPINDATA* pData, LPCSTR pszEdit)
{
    if (SyncSpinTextFrom(hwnd, pData, pszEdit)) {
        NotifySpinParent(hwnd, SPN_CHANGE);
        return TRUE;
    }
    return FALSE;
}

BOOL SyncAndNotify(HWND hwnd, SPINDATA* pData)
{
    if (SyncSpinText(hwnd, pData)) {
        NotifySpinParent(hwnd, SPN_CHANGE);
        return TRUE;
    }
    return FALSE;
}
