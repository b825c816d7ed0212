// spinget.cpp - SPM_GETVALUE: the one place where typed text becomes the value, and where the
// host reads the value or the text back.
#include "spindata.h"
#include "valuelogic.h"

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
        const INT iFound = FindSpinItem(pData, szQuery, FALSE);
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

LRESULT GetSpinValue(HWND hwnd, SPINDATA* pData, WPARAM wParam, LPARAM lParam)
{
    if (!(pData->fFlags & SPF_RANGESET)) {
        return FALSE;
    }
    char szTyped[SPIN_TEXT_CHARS];
    GetWindowTextA(pData->hwndEdit, szTyped, sizeof(szTyped));
    const SpinTakeIn decision = DecideTakeIn(hwnd, pData, szTyped, SpinTakeInModeOf(HIWORD(lParam)));

    pData->nValue = decision.nValue;
    pData->nPrevValue = decision.nPrevValue;
    pData->fFlags = decision.fOvertype ? (pData->fFlags | SPF_OVERTYPE) : (pData->fFlags & ~SPF_OVERTYPE);
    if (decision.action == SPIN_EDIT_SYNC && SyncAndNotifyFrom(hwnd, pData, szTyped) && !SpinIsAlive(hwnd, pData)) {
        return decision.fResult;
    }
    if (!decision.fHandBack || wParam == 0) {
        return decision.fResult;
    }
    // Size and mode are one 32-bit number: a 64-bit host's upper bits mean nothing.
    if (static_cast<DWORD>(lParam) == 0) {
        *reinterpret_cast<INT*>(wParam) = decision.fTyped ? decision.nTyped : pData->nValue;
    } else if (LOWORD(lParam) > 0) {
        GetWindowTextA(pData->hwndEdit, reinterpret_cast<LPSTR>(wParam), LOWORD(lParam));
    }
    return decision.fResult;
}
