// spinget.cpp - SPM_GETVALUE: the one place where typed text becomes the value, and where the
// host reads the value or the text back; and the process's code page, by which no text is ever
// cut inside a character.
#include "spinops.h"

static_assert(SPIN_TAKEIN_KEEP == SPGV_KEEP, "the take-in modes are the host's SPGV_ values");
static_assert(SPIN_TAKEIN_RESTORE == SPGV_RESTORE, "the take-in modes are the host's SPGV_ values");
static_assert(SPIN_TAKEIN_SILENT == SPGV_SILENT, "the take-in modes are the host's SPGV_ values");

namespace {

bool IsAnsiLeadByte(unsigned char b)
{
    return IsDBCSLeadByteEx(CP_ACP, b) != FALSE;
}

bool IsMultiByte(const SpinCodePage& cp)
{
    return cp.fUtf8 || cp.pfnLead != NULL;
}

// The edit's text into cch bytes, never ending inside a character. The buffer is cleared first:
// asked for less than the whole text, the edit may stop at a character's end and leave the
// bytes after it as they were, or copy bytes up to the last one, inside a character.
void ReadWholeChars(const SPINDATA* pData, const SpinCodePage& cp, LPSTR pszText, int cch)
{
    ZeroMemory(pszText, static_cast<SIZE_T>(cch));
    ReadSpinEdit(pData, pszText, cch);
    pszText[SpinWholeCharPrefix(pszText, static_cast<unsigned>(cch) - 1, cp)] = '\0';
}

// The edit's text as far as 255 bytes take it, never ending inside a character: what lies
// beyond is not seen, as a 256th character in a single-byte code page is not.
void ReadTypedText(const SPINDATA* pData, const SpinCodePage& cp, LPSTR pszTyped)
{
    if (!IsMultiByte(cp)) {
        ReadSpinEdit(pData, pszTyped, SPIN_TEXT_CHARS);
        return;
    }
    ReadWholeChars(pData, cp, pszTyped, SPIN_TEXT_CHARS);
}

SpinTakeIn DecideTakeIn(HWND hwnd, const SPINDATA* pData, LPCSTR pszTyped, SpinTakeInMode mode)
{
    const bool fOvertype = (pData->fFlags & SPF_OVERTYPE) != 0;
    if (pData->fFlags & SPF_LIST) {
        // The lookup folds its query in place; the typed text itself (at most 255 bytes, read
        // into a buffer of the same size) is kept for the sync.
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

SpinCodePage SpinProcessCodePage()
{
    // A process keeps its ANSI code page for its whole life, so it is asked once. Threads that
    // ask at the same time find the same answer.
    enum { kUnknown, kSingleByte, kUtf8, kDoubleByte };
    static volatile LONG s_kind = kUnknown;
    LONG kind = s_kind;
    if (kind == kUnknown) {
        CPINFO info;
        if (GetACP() == CP_UTF8) {
            kind = kUtf8;
        } else if (GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1) {
            kind = kDoubleByte;
        } else {
            kind = kSingleByte;
        }
        InterlockedExchange(&s_kind, kind);
    }
    SpinCodePage cp;
    cp.fUtf8 = kind == kUtf8;
    cp.pfnLead = kind == kDoubleByte ? IsAnsiLeadByte : NULL;
    return cp;
}

LRESULT GetSpinValue(HWND hwnd, SPINDATA* pData, const SPINGETVALUE* pRequest)
{
    if (!(pData->fFlags & SPF_RANGESET)) {
        return FALSE;
    }
    const SpinCodePage cp = SpinProcessCodePage();
    char szTyped[SPIN_TEXT_CHARS];
    ReadTypedText(pData, cp, szTyped);
    const SpinTakeIn decision = DecideTakeIn(hwnd, pData, szTyped, pRequest->mode);

    pData->nValue = decision.nValue;
    pData->nPrevValue = decision.nPrevValue;
    pData->fFlags = decision.fOvertype ? (pData->fFlags | SPF_OVERTYPE) : (pData->fFlags & ~SPF_OVERTYPE);
    if (decision.action == SPIN_EDIT_SYNC && !decision.fShowsValue && SyncAndNotify(hwnd, pData, szTyped) &&
        !SpinIsAlive(hwnd, pData)) {
        return decision.fResult;
    }
    if (!decision.fHandBack || pRequest->pvOut == NULL) {
        return decision.fResult;
    }
    if (pRequest->fInteger) {
        *static_cast<INT*>(pRequest->pvOut) = decision.fTyped ? decision.nTyped : pData->nValue;
    } else if (pRequest->cchOut > 0) {
        // The edit may cut inside a character when the buffer is short: the host gets the
        // whole characters that fit, and the terminator.
        const LPSTR pszOut = static_cast<LPSTR>(pRequest->pvOut);
        if (IsMultiByte(cp)) {
            ReadWholeChars(pData, cp, pszOut, pRequest->cchOut);
        } else {
            ReadSpinEdit(pData, pszOut, pRequest->cchOut);
        }
    }
    return decision.fResult;
}
