// spinrange.cpp - the operations that change the value model: range, list, value, the
// wrap-around step and the text limit. Each ends by showing the value and telling the parent.
#include "spinops.h"

namespace {

// A list is taken whole or not at all; strings longer than 255 characters could never be
// shown and read back whole, so such a list is refused.
LPSTR* CopySpinList(LPCSTR const* ppszList, UINT cItems)
{
    for (UINT i = 0; i < cItems; ++i) {
        if (!SpinListItemFits(static_cast<unsigned>(lstrlenA(ppszList[i])))) {
            return NULL;
        }
    }
    LPSTR* ppszCopy = static_cast<LPSTR*>(SpinAlloc(cItems * sizeof(LPSTR)));
    if (ppszCopy == NULL) {
        return NULL;
    }
    for (UINT i = 0; i < cItems; ++i) {
        ppszCopy[i] = static_cast<LPSTR>(SpinAlloc(static_cast<UINT>(lstrlenA(ppszList[i])) + 1));
        if (ppszCopy[i] == NULL) {
            FreeSpinList(ppszCopy, i);
            return NULL;
        }
        lstrcpyA(ppszCopy[i], ppszList[i]);
    }
    return ppszCopy;
}

} // namespace

void FreeSpinList(LPSTR* ppszItems, UINT cItems)
{
    for (UINT i = 0; i < cItems; ++i) {
        SpinFree(ppszItems[i]);
    }
    SpinFree(ppszItems);
}

LRESULT SetSpinRange(HWND hwnd, SPINDATA* pData, INT nUpper, INT nLower, BOOL fNoUpdate)
{
    if (nUpper < nLower) {
        return FALSE;
    }
    pData->nMax = nUpper;
    pData->nMin = nLower;
    pData->fFlags = (pData->fFlags & ~SPF_LIST) | SPF_RANGESET;
    if (fNoUpdate) {
        return TRUE;
    }
    char szEdit[SPIN_TEXT_CHARS];
    ReadSpinEdit(pData, szEdit, sizeof(szEdit));
    INT nTyped;
    if (SpinIsValidNumber(szEdit, &nTyped)) {
        pData->nValue = nTyped;
    }
    HoldValueInRange(pData);
    SyncAndNotify(hwnd, pData, szEdit);
    return TRUE;
}

LRESULT SetSpinList(HWND hwnd, SPINDATA* pData, LPCSTR const* ppszList, UINT cItems)
{
    if (ppszList == NULL || cItems == 0) {
        return FALSE;
    }
    LPSTR* ppszCopy = CopySpinList(ppszList, cItems);
    if (ppszCopy == NULL) {
        return FALSE;
    }
    if (pData->ppszItems != NULL) {
        FreeSpinList(pData->ppszItems, pData->cItems);
    }
    pData->ppszItems = ppszCopy;
    pData->nMin = 0;
    pData->nMax = static_cast<INT>(cItems) - 1;
    pData->cItems = static_cast<WORD>(cItems);
    HoldValueInRange(pData);
    pData->fFlags |= SPF_LIST | SPF_RANGESET;
    SyncAndNotify(hwnd, pData, NULL);
    return TRUE;
}

LRESULT SetSpinValue(HWND hwnd, SPINDATA* pData, INT nValue)
{
    if (!(pData->fFlags & SPF_RANGESET)) {
        return FALSE;
    }
    if (nValue < pData->nMin || nValue > pData->nMax) {
        return FALSE;
    }
    pData->nValue = nValue;
    SyncAndNotify(hwnd, pData, NULL);
    return TRUE;
}

LRESULT StepSpinValue(HWND hwnd, SPINDATA* pData, UINT nStep, BOOL fUp)
{
    if (!(pData->fFlags & SPF_RANGESET)) {
        return FALSE;
    }
    HoldValueInRange(pData);
    BOOL fTakeStep = TRUE;
    if (!(pData->fFlags & SPF_LIST)) {
        // A typed number beyond a bound is met at that bound, whatever the direction.
        char szEdit[SPIN_TEXT_CHARS];
        ReadSpinEdit(pData, szEdit, sizeof(szEdit));
        INT nTyped;
        if (SpinIsValidNumber(szEdit, &nTyped)) {
            if (nTyped > pData->nMax) {
                pData->nValue = pData->nMax;
                fTakeStep = FALSE;
            } else if (nTyped < pData->nMin) {
                pData->nValue = pData->nMin;
                fTakeStep = FALSE;
            }
        }
    }
    if (fTakeStep) {
        // Sent, not called: a host that subclasses the control sees the take-in of every step.
        SendMessageA(hwnd, SPM_GETVALUE, 0, MAKELPARAM(0, SPGV_RESTORE));
        if (!SpinIsAlive(hwnd, pData)) {
            return FALSE;
        }
        pData->nValue = SpinWrapStep(pData->nMin, pData->nMax, pData->nValue, nStep, fUp != FALSE);
    }
    SyncAndNotify(hwnd, pData, NULL);
    return TRUE;
}

LRESULT SetSpinLimit(HWND hwnd, SPINDATA* pData, WORD cchLimit)
{
    if (cchLimit > SPIN_MAX_LIMIT) {
        return 0;
    }
    pData->cPadDigits = cchLimit < SPIN_MAX_PAD ? cchLimit : static_cast<WORD>(SPIN_MAX_PAD);
    const LRESULT lrEdit = SendMessageA(pData->hwndEdit, EM_LIMITTEXT, cchLimit, 0);
    SyncAndNotify(hwnd, pData, NULL);
    if (!SpinIsAlive(hwnd, pData)) {
        return lrEdit;
    }
    if ((pData->fFlags & SPF_LIST) && cchLimit > pData->cchLimit) {
        char szEdit[SPIN_TEXT_CHARS];
        ReadSpinEdit(pData, szEdit, sizeof(szEdit));
        const INT iItem = FindInSpinList(pData, szEdit, TRUE);
        if (iItem >= 0) {
            pData->nValue = iItem;
            SyncAndNotify(hwnd, pData, NULL);
            if (!SpinIsAlive(hwnd, pData)) {
                return lrEdit;
            }
        }
    }
    pData->cchLimit = cchLimit;
    return lrEdit;
}
