// accobject.cpp - the accessible object of one control: its IUnknown and IDispatch, and the
// IAccessible methods, each packed as a call that does its work on the control's thread.
#include "accprivate.h"

// QueryInterface compares the asked id with these three. kIidDispatch also serves AccWorkParent,
// which asks the system's object for that interface.
const IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

namespace {

SpinAccessible* Obj(IAccessible* This)
{
    // This cast holds because iface is the first member of SpinAccessible. A field placed before
    // it would make each method here work on a wrong address.
    return reinterpret_cast<SpinAccessible*>(This);
}

// A call with the element it names, its two numbers and the place for its answer.
HRESULT Run(IAccessible* This, ACCWORK pfnWork, const VARIANT& varChild, LONG lArg1, LONG lArg2, void* pOut)
{
    // Zeroed, so that the fields not set below, such as bstrIn, aplOut and pNext, start as null.
    // The call lives in this stack frame: its address must not be used once RunAccCall has
    // returned.
    AccCall call = {};
    call.pfnWork = pfnWork;
    call.varChild = varChild;
    call.lArg1 = lArg1;
    call.lArg2 = lArg2;
    call.pOut = pOut;
    return RunAccCall(Obj(This), &call);
}

// A call that names one element and hands back one answer.
HRESULT Run(IAccessible* This, ACCWORK pfnWork, const VARIANT& varChild, void* pOut)
{
    return Run(This, pfnWork, varChild, 0, 0, pOut);
}

// For methods whose signature names no element: they ask about the control itself. The id goes in
// as VT_I4 because AccTarget refuses any other type.
HRESULT Run(IAccessible* This, ACCWORK pfnWork, void* pOut)
{
    VARIANT varSelf;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    return Run(This, pfnWork, varSelf, pOut);
}

HRESULT STDMETHODCALLTYPE QueryInterface(IAccessible* This, REFIID riid, void** ppv)
{
    if (ppv == NULL) {
        return E_POINTER;
    }
    *ppv = NULL;
    // The object's identity outlives the control, so that a reader can still compare what it
    // holds with what it is handed.
    if (Obj(This)->fDetached && !IsEqualIID(riid, kIidUnknown)) {
        return RPC_E_DISCONNECTED;
    }
    // IAccessible extends IDispatch, which extends IUnknown, so one table serves all three ids and
    // the same pointer is handed out for each.
    if (!IsEqualIID(riid, kIidUnknown) && !IsEqualIID(riid, kIidDispatch) && !IsEqualIID(riid, kIidAccessible)) {
        return E_NOINTERFACE;
    }
    // The pointer handed out carries its own reference, which the caller gives back through
    // Release.
    InterlockedIncrement(&Obj(This)->cRef);
    *ppv = This;
    return S_OK;
}

ULONG STDMETHODCALLTYPE AddRef(IAccessible* This)
{
    return static_cast<ULONG>(InterlockedIncrement(&Obj(This)->cRef));
}

ULONG STDMETHODCALLTYPE Release(IAccessible* This)
{
    return ReleaseAccessibleObject(Obj(This));
}

// Readers use the interface's own functions; the object has no type information to offer.
HRESULT STDMETHODCALLTYPE GetTypeInfoCount(IAccessible*, UINT* pctinfo)
{
    if (pctinfo == NULL) {
        return E_POINTER;
    }
    *pctinfo = 0;
    return S_OK;
}

// The count above is 0, so no index is valid; the caller's pointer is still cleared, so that it
// holds nothing to release.
HRESULT STDMETHODCALLTYPE GetTypeInfo(IAccessible*, UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo != NULL) {
        *ppTInfo = NULL;
    }
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE GetIDsOfNames(IAccessible*, REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

// Like the three methods above, this one never looks at the object: the answer comes on the
// caller's thread and is the same before and after detachment.
HRESULT STDMETHODCALLTYPE Invoke(IAccessible*, DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE get_accParent(IAccessible* This, IDispatch** ppdispParent)
{
    return Run(This, AccWorkParent, ppdispParent);
}

HRESULT STDMETHODCALLTYPE get_accChildCount(IAccessible* This, LONG* pcountChildren)
{
    return Run(This, AccWorkChildCount, pcountChildren);
}

// For an arrow the reader gets S_FALSE and NULL, and goes on asking this object with the child id.
// CHILDID_SELF is refused with E_INVALIDARG.
HRESULT STDMETHODCALLTYPE get_accChild(IAccessible* This, VARIANT varChild, IDispatch** ppdispChild)
{
    return Run(This, AccWorkChild, varChild, ppdispChild);
}

HRESULT STDMETHODCALLTYPE get_accName(IAccessible* This, VARIANT varChild, BSTR* pszName)
{
    return Run(This, AccWorkName, varChild, pszName);
}

HRESULT STDMETHODCALLTYPE get_accValue(IAccessible* This, VARIANT varChild, BSTR* pszValue)
{
    return Run(This, AccWorkValue, varChild, pszValue);
}

HRESULT STDMETHODCALLTYPE get_accDescription(IAccessible* This, VARIANT varChild, BSTR* pszDescription)
{
    return Run(This, AccWorkDescription, varChild, pszDescription);
}

HRESULT STDMETHODCALLTYPE get_accRole(IAccessible* This, VARIANT varChild, VARIANT* pvarRole)
{
    return Run(This, AccWorkRole, varChild, pvarRole);
}

HRESULT STDMETHODCALLTYPE get_accState(IAccessible* This, VARIANT varChild, VARIANT* pvarState)
{
    return Run(This, AccWorkState, varChild, pvarState);
}

HRESULT STDMETHODCALLTYPE get_accHelp(IAccessible* This, VARIANT varChild, BSTR* pszHelp)
{
    return Run(This, AccWorkNothing, varChild, pszHelp);
}

// A call has one pOut, which the help file takes, so the topic number is cleared here, on the
// caller's thread.
HRESULT STDMETHODCALLTYPE get_accHelpTopic(IAccessible* This, BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic)
{
    if (pidTopic != NULL) {
        *pidTopic = 0;
    }
    return Run(This, AccWorkNothing, varChild, pszHelpFile);
}

HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(IAccessible* This, VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    return Run(This, AccWorkShortcut, varChild, pszKeyboardShortcut);
}

HRESULT STDMETHODCALLTYPE get_accFocus(IAccessible* This, VARIANT* pvarChild)
{
    return Run(This, AccWorkFocus, pvarChild);
}

HRESULT STDMETHODCALLTYPE get_accSelection(IAccessible* This, VARIANT* pvarChildren)
{
    // The VARIANT is emptied here and NULL is passed on, because AccWorkNothing clears its pOut as
    // a BSTR, which would write a pointer over the start of a VARIANT.
    if (pvarChildren != NULL) {
        pvarChildren->vt = VT_EMPTY;
    }
    return Run(This, AccWorkNothing, NULL);
}

HRESULT STDMETHODCALLTYPE get_accDefaultAction(IAccessible* This, VARIANT varChild, BSTR* pszDefaultAction)
{
    return Run(This, AccWorkDefaultAction, varChild, pszDefaultAction);
}

HRESULT STDMETHODCALLTYPE accSelect(IAccessible* This, LONG flagsSelect, VARIANT varChild)
{
    return Run(This, AccWorkSelect, varChild, flagsSelect, 0, NULL);
}

// Four answers do not fit in pOut, so the call is packed by hand. The order left, top, width,
// height is the one in which AccWorkLocation fills aplOut.
HRESULT STDMETHODCALLTYPE accLocation(IAccessible* This, LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                      VARIANT varChild)
{
    AccCall call = {};
    call.pfnWork = AccWorkLocation;
    call.varChild = varChild;
    call.aplOut[0] = pxLeft;
    call.aplOut[1] = pyTop;
    call.aplOut[2] = pcxWidth;
    call.aplOut[3] = pcyHeight;
    return RunAccCall(Obj(This), &call);
}

HRESULT STDMETHODCALLTYPE accNavigate(IAccessible* This, LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    return Run(This, AccWorkNavigate, varStart, navDir, 0, pvarEndUpAt);
}

HRESULT STDMETHODCALLTYPE accHitTest(IAccessible* This, LONG xLeft, LONG yTop, VARIANT* pvarChild)
{
    // A point names no element.
    const VARIANT varNone = {};
    // All zero means VT_EMPTY, which AccTarget would refuse; AccWorkHitTest does not call it and
    // reads the point from lArg1 and lArg2.
    return Run(This, AccWorkHitTest, varNone, xLeft, yTop, pvarChild);
}

HRESULT STDMETHODCALLTYPE accDoDefaultAction(IAccessible* This, VARIANT varChild)
{
    return Run(This, AccWorkDoDefaultAction, varChild, NULL);
}

// The name comes from the control's text or its label; a reader does not rename it.
HRESULT STDMETHODCALLTYPE put_accName(IAccessible* This, VARIANT, BSTR)
{
    // Answered on the caller's thread: nothing but fDetached is read, and no work of the control
    // is needed.
    return Obj(This)->fDetached ? RPC_E_DISCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE put_accValue(IAccessible* This, VARIANT varChild, BSTR szValue)
{
    AccCall call = {};
    call.pfnWork = AccWorkPutValue;
    call.varChild = varChild;
    // The text stays the caller's. AccWorkPutValue converts it into a buffer of its own and keeps
    // no pointer to it.
    call.bstrIn = szValue;
    return RunAccCall(Obj(This), &call);
}

// The entries are matched by position and must keep the order of IAccessibleVtbl: IUnknown,
// IDispatch, then IAccessible. Swapping two of the same signature, such as get_accName and
// get_accValue, would still compile and give readers the wrong text.
const IAccessibleVtbl kAccessibleVtbl = {
    QueryInterface,     AddRef,           Release,
    GetTypeInfoCount,   GetTypeInfo,      GetIDsOfNames,
    Invoke,             get_accParent,    get_accChildCount,
    get_accChild,       get_accName,      get_accValue,
    get_accDescription, get_accRole,      get_accState,
    get_accHelp,        get_accHelpTopic, get_accKeyboardShortcut,
    get_accFocus,       get_accSelection, get_accDefaultAction,
    accSelect,          accLocation,      accNavigate,
    accHitTest,         accDoDefaultAction, put_accName,
    put_accValue,
};

} // namespace

SpinAccessible* CreateSpinAccessible(HWND hwndCtl)
{
    // fDetached, pCalls and idLastCall are not set below, so they must come zeroed from SpinAlloc.
    SpinAccessible* pObj = static_cast<SpinAccessible*>(SpinAlloc(sizeof(SpinAccessible)));
    if (pObj == NULL) {
        return NULL;
    }
    // The table is never written through: the interface's type only lacks the const.
    pObj->iface.lpVtbl = const_cast<IAccessibleVtbl*>(&kAccessibleVtbl);
    // This first reference belongs to the control; those of readers are counted on top of it.
    pObj->cRef = 1;
    pObj->hwndCtl = hwndCtl;
    // The thread that owns the window, which need not be the one that a reader's call arrives on.
    pObj->idThread = GetWindowThreadProcessId(hwndCtl, NULL);
    InitializeCriticalSection(&pObj->csCalls);
    return pObj;
}

ULONG ReleaseAccessibleObject(SpinAccessible* pObj)
{
    // References may be dropped on several threads at once, so the decrement's own result decides
    // who frees the object. After it pObj may already be gone through another thread's release;
    // the return value therefore comes from the local copy.
    const LONG cRef = InterlockedDecrement(&pObj->cRef);
    if (cRef == 0) {
        DeleteCriticalSection(&pObj->csCalls);
        SpinFree(pObj);
    }
    return static_cast<ULONG>(cRef);
}
