// spintext.cpp - the value's text: numbers read and written, list strings looked up, the edit
// brought to the value's own text, and the one form in which a control tells its parent.
#include "spindata.h"
#include "valuelogic.h"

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
    char szNumber[SPIN_NUMBER_BUFFER];
    const LPCSTR pszCurrent = CurrentSpinText(hwnd, pData, szNumber);
    if (lstrcmpA(szEdit, pszCurrent) == 0) {
        return FALSE;
    }
    // A multi-line edit raises no change report for this: the caller tells the parent.
    SetWindowTextA(pData->hwndEdit, pszCurrent);
    UpdateWindow(pData->hwndEdit);
    return TRUE;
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

BOOL SyncAndNotify(HWND hwnd, SPINDATA* pData)
{
    if (SyncSpinText(hwnd, pData)) {
        NotifySpinParent(hwnd, SPN_CHANGE);
        return TRUE;
    }
    return FALSE;
}
