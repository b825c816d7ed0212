// spinget.cpp - SPM_GETVALUE: the one place where typed text becomes the value, and where the
// host reads the value or the text back.
#include "spinops.h"

static_assert(SPIN_TAKEIN_KEEP == SPGV_KEEP, "the take-in modes are the host's SPGV_ values");
static_assert(SPIN_TAKEIN_RESTORE == SPGV_RESTORE, "the take-in modes are the host's SPGV_ values");
static_assert(SPIN_TAKEIN_SILENT == SPGV_SILENT, "the take-in modes are the host's SPGV_ values");

namespace {

SpinTakeIn DecideTakeIn(HWND hwnd, const SPINDATA* pData, LPCSTR pszTyped, SpinTakeInMode mode)
{
    const bool fOvertype = (pData->fFlags & SPF_OVERTYPE) != 0;
    if (pData->fFlags & SPF_LIST) {
        // The lookup folds its query in place; the typed text itself (at most 255 characters,
        // read into a buffer of the same size) is kept for the sync.
        char szQuery[SPIN_TEXT_CHARS];
        lstrcpyA(szQuery, pszTyped);
        const INT iFound = FindInSpinList(pData, szQuery, FALSE);
        return SpinDecideListTakeIn(pData->nValue, pData->nPrevValue, fOvertype, iFound, mode);
    }
    SpinTakeInState state;
    state.nMin = pData->nMin;
    state.nMax = pData->nMax;
    state.nValue = pData->nValue;
    state.nPrevValue = pData->nPrevValue;
    state.fOvertype = fOvertype;
    state.fZeroPad = (SpinStyle(hwnd) & SPS_ZEROPAD) != 0;
    state.cPadDigits = pData->cPadDigits;
    return SpinDecideRangeTakeIn(state, pszTyped, mode);
}

} // namespace

LRESULT GetSpinValue(HWND hwnd, SPINDATA* pData, const SPINGETVALUE* pRequest)
{
    if (!(pData->fFlags & SPF_RANGESET)) {
        return FALSE;
    }
    char szTyped[SPIN_TEXT_CHARS];
    GetWindowTextA(pData->hwndEdit, szTyped, sizeof(szTyped));
    const SpinTakeIn decision = DecideTakeIn(hwnd, pData, szTyped, pRequest->mode);

    pData->nValue = decision.nValue;
    pData->nPrevValue = decision.nPrevValue;
    pData->fFlags = decision.fOvertype ? (pData->fFlags | SPF_OVERTYPE) : (pData->fFlags & ~SPF_OVERTYPE);
    if (decision.action == SPIN_EDIT_SYNC && SyncAndNotify(hwnd, pData, szTyped) && !SpinIsAlive(hwnd, pData)) {
        return decision.fResult;
    }
    if (!decision.fHandBack || pRequest->pvOut == NULL) {
        return decision.fResult;
    }
    if (pRequest->fInteger) {
        *static_cast<INT*>(pRequest->pvOut) = decision.fTyped ? decision.nTyped : pData->nValue;
    } else if (pRequest->cchOut > 0) {
        GetWindowTextA(pData->hwndEdit, static_cast<LPSTR>(pRequest->pvOut), pRequest->cchOut);
    }
    return decision.fResult;
}
