// accself.cpp - what the object says of the control itself: its value, the range or the
// position in the list, its role, states and place, and a value set by a reader, which the
// control takes in as if the reader had typed it.
#include "accprivate.h"
#include "valuelogic.h"

#include <string.h>

namespace {

// The longest range takes 11 + 4 + 10 characters and the NUL, 26 in all. The list form "%d of %u"
// needs no more: 11 + 4 + 10 and the NUL.
const int kDescriptionChars = 40; // "-2147483648 to 2147483647" and its NUL

// The reader's text in the control's code page: at most 255 characters, every one of them
// known there, and no NUL inside.
BOOL BstrToAnsi(BSTR bstr, LPSTR pszBuffer)
{
    const AccessApi* pApi = LoadAccessApi();
    // The length comes from the BSTR itself, so a NUL inside the text is counted and can be
    // noticed below.
    const UINT cch = bstr != NULL && pApi != NULL ? pApi->pfnSysStringLen(bstr) : 0;
    pszBuffer[0] = '\0';
    if (cch == 0) {
        // A null or empty BSTR is converted to an empty string and is no failure here; whether
        // that is a value is for IsValueText to say.
        return TRUE;
    }
    if (cch > SPIN_MAX_LIMIT) {
        return FALSE;
    }
    BOOL fUsedDefault = FALSE;
    const int cb = WideCharToMultiByte(CP_ACP, 0, bstr, static_cast<int>(cch), pszBuffer, SPIN_TEXT_CHARS - 1,
                                       NULL, &fUsedDefault);
    // In a double-byte code page the text can need more bytes than it has characters. When the
    // buffer is too small the conversion returns 0, and the text is refused whole, not cut short.
    if (cb <= 0 || fUsedDefault) {
        return FALSE;
    }
    // With an explicit length the conversion writes no NUL; the buffer size given to it was one
    // less, to leave room for this one.
    pszBuffer[cb] = '\0';
    // Three characters with a NUL in the middle give cb 3, but lstrlenA stops at 1, so they are
    // refused.
    return lstrlenA(pszBuffer) == cb;
}

// A list string (in any case, as the take-in finds it), or a number within the range.
BOOL IsValueText(const SPINDATA* pData, LPCSTR pszText)
{
    if (pData->fFlags & SPF_LIST) {
        char szQuery[SPIN_TEXT_CHARS];
        // The search works on a copy, so that the caller still has the reader's text unchanged to
        // put into the edit.
        lstrcpyA(szQuery, pszText);
        return FindInSpinList(pData, szQuery, FALSE) >= 0;
    }
    INT n = 0;
    // Both ends belong to the range: with 1 to 10, the numbers 1 and 10 pass and 11 does not.
    return SpinIsValidNumber(pszText, &n) && n >= pData->nMin && n <= pData->nMax;
}

} // namespace

// pOut has no type of its own, so the method that packed the call and the work function that reads
// it must agree on what it points to.
BSTR* AccBstr(const AccCall* pCall)
{
    return static_cast<BSTR*>(pCall->pOut);
}

VARIANT* AccVariant(const AccCall* pCall)
{
    return static_cast<VARIANT*>(pCall->pOut);
}

HRESULT AccAnswerLong(AccCall* pCall, LONG l)
{
    // Not checked for NULL: callers must already have been through AccVariantOut or
    // AccVariantTarget.
    VARIANT* pvar = AccVariant(pCall);
    pvar->vt = VT_I4;
    pvar->lVal = l;
    return S_OK;
}

BSTR* AccBstrOut(AccCall* pCall)
{
    BSTR* pbstr = AccBstr(pCall);
    // Cleared without freeing, since an out parameter arrives with no meaningful content. A later
    // failure or S_FALSE then leaves NULL for the caller.
    if (pbstr != NULL) {
        *pbstr = NULL;
    }
    return pbstr;
}

VARIANT* AccVariantOut(AccCall* pCall)
{
    VARIANT* pvar = AccVariant(pCall);
    if (pvar != NULL) {
        pvar->vt = VT_EMPTY;
    }
    return pvar;
}

HRESULT AnsiToBstr(LPCSTR psz, BSTR* pbstr)
{
    const AccessApi* pApi = LoadAccessApi();
    // With -1 the count includes the NUL: "Up" gives 3, while the BSTR gets length 2. An empty
    // text gives 1 and becomes an empty BSTR, not a failure.
    const int cch = MultiByteToWideChar(CP_ACP, 0, psz, -1, NULL, 0);
    if (pApi == NULL || cch <= 0) {
        return E_FAIL;
    }
    WCHAR* pwsz = static_cast<WCHAR*>(SpinAlloc(static_cast<UINT>(cch) * sizeof(WCHAR)));
    if (pwsz == NULL) {
        return E_OUTOFMEMORY;
    }
    MultiByteToWideChar(CP_ACP, 0, psz, -1, pwsz, cch);
    *pbstr = pApi->pfnSysAllocStringLen(pwsz, static_cast<UINT>(cch - 1));
    // SysAllocStringLen has made its own copy, so the temporary text can go whether or not that
    // succeeded.
    SpinFree(pwsz);
    return *pbstr != NULL ? S_OK : E_OUTOFMEMORY;
}

// The edit can hold more than a value's 255 characters: typed text has no such bound.
HRESULT WindowTextToBstr(HWND hwnd, BSTR* pbstr)
{
    const int cch = GetWindowTextLengthA(hwnd);
    LPSTR psz = static_cast<LPSTR>(SpinAlloc(static_cast<UINT>(cch) + 1));
    if (psz == NULL) {
        return E_OUTOFMEMORY;
    }
    // The size includes the NUL, so an empty window reads into a buffer of one byte.
    GetWindowTextA(hwnd, psz, cch + 1);
    const HRESULT hr = AnsiToBstr(psz, pbstr);
    SpinFree(psz);
    return hr;
}

HRESULT AccTarget(SpinAccessible* pObj, const AccCall* pCall, SPINDATA** ppData, LONG* pidChild)
{
    *ppData = AccRecord(pObj);
    if (*ppData == NULL) {
        return RPC_E_DISCONNECTED;
    }
    // No other integer type is converted: a child id in VT_I2, or a VT_EMPTY, is refused.
    if (pCall->varChild.vt != VT_I4) {
        return E_INVALIDARG;
    }
    *pidChild = pCall->varChild.lVal;
    const BOOL fArrow = *pidChild == SPIN_CHILD_UP || *pidChild == SPIN_CHILD_DOWN;
    // Past this check, an id other than CHILDID_SELF is an arrow and hwndArrows exists. The work
    // functions rely on that and do not test it again.
    if (*pidChild != CHILDID_SELF && !(fArrow && (*ppData)->hwndArrows != NULL)) {
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT AccBstrTarget(SpinAccessible* pObj, AccCall* pCall, SPINDATA** ppData, LONG* pidChild)
{
    return AccBstrOut(pCall) == NULL ? E_POINTER : AccTarget(pObj, pCall, ppData, pidChild);
}

HRESULT AccVariantTarget(SpinAccessible* pObj, AccCall* pCall, SPINDATA** ppData, LONG* pidChild)
{
    return AccVariantOut(pCall) == NULL ? E_POINTER : AccTarget(pObj, pCall, ppData, pidChild);
}

HRESULT AccWorkValue(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccBstrTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    // This is what the edit shows at this moment, typed text that has not been taken in yet
    // included.
    return idChild == CHILDID_SELF ? WindowTextToBstr(pData->hwndEdit, AccBstr(pCall)) : S_FALSE;
}

HRESULT AccWorkDescription(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccBstrTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    // Until SPF_RANGESET is set there is no range or position to describe, so the answer stays
    // NULL.
    if (idChild != CHILDID_SELF || !(pData->fFlags & SPF_RANGESET)) {
        return S_FALSE;
    }
    char szText[kDescriptionChars];
    if (pData->fFlags & SPF_LIST) {
        // nValue counts from 0 and the reader hears it from 1: nValue 2 in a list of 5 items gives
        // "3 of 5".
        wsprintfA(szText, "%d of %u", pData->nValue + 1, static_cast<UINT>(pData->cItems));
    } else {
        wsprintfA(szText, "%d to %d", pData->nMin, pData->nMax);
    }
    return AnsiToBstr(szText, AccBstr(pCall));
}

HRESULT AccWorkRole(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccVariantTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    return AccAnswerLong(pCall, idChild == CHILDID_SELF ? ROLE_SYSTEM_SPINBUTTON : ROLE_SYSTEM_PUSHBUTTON);
}

HRESULT AccWorkState(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccVariantTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    LONG state = 0;
    if (idChild == CHILDID_SELF) {
        // A disabled control cannot take the focus.
        state |= IsWindowEnabled(pObj->hwndCtl) ? STATE_SYSTEM_FOCUSABLE : STATE_SYSTEM_UNAVAILABLE;
        // GetFocus knows the focus of the calling thread's own windows, which is one reason why
        // this must run on the control's thread.
        state |= GetFocus() == pData->hwndEdit ? STATE_SYSTEM_FOCUSED : 0;
        state |= IsWindowVisible(pObj->hwndCtl) ? 0 : STATE_SYSTEM_INVISIBLE;
    } else {
        const DWORD fPressed = idChild == SPIN_CHILD_UP ? SPF_UPPRESSED : SPF_DOWNPRESSED;
        state |= (pData->fFlags & fPressed) ? STATE_SYSTEM_PRESSED : 0;
        // A control made disabled never disabled its arrows: both are asked.
        state |= IsWindowEnabled(pObj->hwndCtl) && IsWindowEnabled(pData->hwndArrows) ? 0 : STATE_SYSTEM_UNAVAILABLE;
        // IsWindowVisible looks at the parents too, so the arrows count as invisible while the
        // dialog around them is hidden.
        state |= IsWindowVisible(pData->hwndArrows) ? 0 : STATE_SYSTEM_INVISIBLE;
    }
    return AccAnswerLong(pCall, state);
}

HRESULT AccWorkLocation(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccTarget(pObj, pCall, &pData, &idChild);
    // The places are checked and zeroed before hr is looked at, so that E_POINTER comes first and
    // any other failure leaves four zeros.
    for (LONG* pl : pCall->aplOut) {
        if (pl == NULL) {
            return E_POINTER;
        }
        *pl = 0;
    }
    if (FAILED(hr)) {
        return hr;
    }
    RECT rc;
    if (idChild == CHILDID_SELF) {
        GetWindowRect(pObj->hwndCtl, &rc);
    } else {
        // The result needs no check, since AccTarget has ruled out both cases in which it is
        // FALSE. Edges become sizes below: left 100 and right 116 give a width of 16.
        GetArrowButtonScreenRect(pData, idChild, &rc);
    }
    *pCall->aplOut[0] = rc.left;
    *pCall->aplOut[1] = rc.top;
    *pCall->aplOut[2] = rc.right - rc.left;
    *pCall->aplOut[3] = rc.bottom - rc.top;
    return S_OK;
}

// The system's own object of the control's window, which leads on to the dialog.
HRESULT AccWorkParent(SpinAccessible* pObj, AccCall* pCall)
{
    IDispatch** ppdisp = static_cast<IDispatch**>(pCall->pOut);
    if (ppdisp == NULL) {
        return E_POINTER;
    }
    *ppdisp = NULL;
    const AccessApi* pApi = LoadAccessApi();
    if (AccRecord(pObj) == NULL || pApi == NULL) {
        return RPC_E_DISCONNECTED;
    }
    // OBJID_WINDOW of the same window is one step above the client object that readers get here.
    // The reference that comes back belongs to the caller.
    return pApi->pfnCreateStdAccessibleObject(pObj->hwndCtl, OBJID_WINDOW, kIidDispatch,
                                              reinterpret_cast<void**>(ppdisp));
}

HRESULT AccWorkFocus(SpinAccessible* pObj, AccCall* pCall)
{
    VARIANT* pvar = AccVariantOut(pCall);
    const SPINDATA* pData = AccRecord(pObj);
    if (pData == NULL || pvar == NULL) {
        return pvar == NULL ? E_POINTER : RPC_E_DISCONNECTED;
    }
    // The keyboard focus sits in the edit and is reported as the control's own; an arrow is never
    // named. Anywhere else, the answer is S_FALSE with VT_EMPTY.
    if (GetFocus() != pData->hwndEdit) {
        return S_FALSE;
    }
    return AccAnswerLong(pCall, CHILDID_SELF);
}

HRESULT AccWorkSelect(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    // Compared as a whole, so SELFLAG_TAKEFOCUS combined with another flag is refused too.
    if (idChild != CHILDID_SELF || pCall->lArg1 != SELFLAG_TAKEFOCUS) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (!IsWindowEnabled(pObj->hwndCtl)) {
        return E_FAIL;
    }
    // Changing the focus sends messages that other code handles, so pData is not used after this.
    SetFocus(pData->hwndEdit);
    return S_OK;
}

HRESULT AccWorkNothing(SpinAccessible* pObj, AccCall* pCall)
{
    // The result is ignored on purpose: get_accSelection passes no place for an answer, and that
    // must not become E_POINTER.
    AccBstrOut(pCall);
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccTarget(pObj, pCall, &pData, &idChild);
    return FAILED(hr) ? hr : S_FALSE;
}

HRESULT AccWorkPutValue(SpinAccessible* pObj, AccCall* pCall)
{
    SPINDATA* pData;
    LONG idChild;
    const HRESULT hr = AccTarget(pObj, pCall, &pData, &idChild);
    if (FAILED(hr)) {
        return hr;
    }
    if (idChild != CHILDID_SELF) {
        return DISP_E_MEMBERNOTFOUND;
    }
    char szText[SPIN_TEXT_CHARS];
    // The order matters: IsValueText needs the range or list to be set, and szText to be filled by
    // BstrToAnsi.
    if (!(pData->fFlags & SPF_RANGESET) || !BstrToAnsi(pCall->bstrIn, szText) || !IsValueText(pData, szText)) {
        return E_INVALIDARG;
    }
    if (!IsWindowEnabled(pObj->hwndCtl)) {
        return E_ACCESSDENIED;
    }
    const HWND hwndCtl = pObj->hwndCtl;
    char szShown[SPIN_TEXT_CHARS];
    ReadSpinEdit(pData, szShown, sizeof(szShown));
    // An exact comparison, case included: "red" over a shown "Red" is written and reported, while
    // the identical text causes no change report.
    if (strcmp(szShown, szText) != 0) {
        // Typed: the edit's own change report, which the control passes on as typing.
        SetWindowTextA(pData->hwndEdit, szText);
        SendMessageA(hwndCtl, WM_COMMAND, MAKEWPARAM(IDC_SPINEDIT, EN_CHANGE), reinterpret_cast<LPARAM>(pData->hwndEdit));
        // Handling the report may have destroyed the control, so the record is fetched again. If
        // it is gone, the text had still been set, hence S_OK.
        pData = AccRecord(pObj);
        if (pData == NULL) {
            return S_OK;
        }
    }
    // Taken in as a whole new text, not as the overtyping of the old one.
    pData->fFlags &= ~SPF_OVERTYPE;
    // Sent for its effect, the taking in of the edit's text; the value returned is not needed.
    // SPF_OVERTYPE must be cleared before it, and pData is not touched after it.
    SendMessageA(hwndCtl, SPM_GETVALUE, 0, 0);
    return S_OK;
}
