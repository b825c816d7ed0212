// accprivate.h - what the files of the accessible side share: the object of one control, the
// calls that run on the control's thread, and the system functions loaded at the first request.
#ifndef ACCPRIVATE_H
#define ACCPRIVATE_H

// The interfaces as plain records with tables of functions, as the control's own code is.
#define CINTERFACE
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include "access.h"
#include "arrows/arrows.h"
#include "spindata.h"

// The interface ids, defined in this DLL's own source.
extern const IID kIidUnknown;
extern const IID kIidDispatch;
extern const IID kIidAccessible;

// The functions of OLEACC, OLEAUT32 and OLE32 that the object uses, loaded once.
struct AccessApi {
    LRESULT(WINAPI* pfnLresultFromObject)(REFIID riid, WPARAM wParam, LPUNKNOWN punk);
    HRESULT(WINAPI* pfnCreateStdAccessibleObject)(HWND hwnd, LONG idObject, REFIID riid, void** ppv);
    BSTR(WINAPI* pfnSysAllocStringLen)(const OLECHAR* pch, UINT cch);
    UINT(WINAPI* pfnSysStringLen)(BSTR bstr);
    HRESULT(WINAPI* pfnCoDisconnectObject)(LPUNKNOWN punk, DWORD dwReserved);
    HRESULT(WINAPI* pfnCoInitializeEx)(void* pvReserved, DWORD dwCoInit);
    HRESULT(WINAPI* pfnCoIncrementMTAUsage)(void** ppCookie); // NULL before Windows 8
};
// NULL while one of the DLLs or functions cannot be had (CoIncrementMTAUsage may be missing);
// tried again at the next request.
const AccessApi* LoadAccessApi();

struct AccCall;
typedef HRESULT (*ACCWORK)(struct SpinAccessible* pObj, AccCall* pCall);

// One method call, packed so that it can be handed to the control's thread.
struct AccCall {
    ACCWORK pfnWork;
    VARIANT varChild;  // the element named, or where a navigation starts
    LONG lArg1;        // x of a hit test, a navigation's direction, the flags of a selection
    LONG lArg2;        // y of a hit test
    BSTR bstrIn;       // the text of put_accValue
    void* pOut;        // where the answer goes: BSTR*, VARIANT*, IDispatch** or LONG*
    LONG* aplOut[4];   // accLocation: left, top, width, height
    HRESULT hr;        // the result once the control's thread has run the call
    // A call from another thread only:
    WPARAM idCall;     // what the message to the control's window names it by
    LONG fDone;        // set once the control's thread has run the call; read from the caller's
    AccCall* pNext;    // the calls waiting for the control's thread
};

struct SpinAccessible {
    IAccessible iface;        // first: the interface's address is the object's
    LONG cRef;
    LONG fDetached;           // set once, at the control's destruction; read from any thread
    HWND hwndCtl;
    DWORD idThread;           // the control's thread, where every method does its work
    CRITICAL_SECTION csCalls; // guards pCalls and idLastCall
    AccCall* pCalls;          // calls of other threads, sent to the control's window
    WPARAM idLastCall;        // the id of the latest of them
};

// The object: made at the first request, with one reference, which the control holds.
SpinAccessible* CreateSpinAccessible(HWND hwndCtl);
ULONG ReleaseAccessibleObject(SpinAccessible* pObj);

// Runs a call on the control's thread: at once when called there, else through the control's
// window, waiting at most a few seconds for that thread to take it up; a call not taken up by
// then is never run and fails with HRESULT_FROM_WIN32(ERROR_TIMEOUT). A detached object runs
// nothing.
HRESULT RunAccCall(SpinAccessible* pObj, AccCall* pCall);
// WM_GETOBJECT with kAccCallObjectId on the control's thread: runs the call that wParam names
// when it is one of this object's waiting calls. FALSE for anything else, a call whose caller
// has stopped waiting included.
BOOL AnswerAccCall(SpinAccessible* pObj, WPARAM wParam);
const LONG kAccCallObjectId = 0x564B4143; // a positive, application-defined object id

// The control's live record, or NULL once the object is detached or the record is gone.
SPINDATA* AccRecord(SpinAccessible* pObj);

// Text for the reader, of any length.
HRESULT AnsiToBstr(LPCSTR psz, BSTR* pbstr);
HRESULT WindowTextToBstr(HWND hwnd, BSTR* pbstr);
// The call's answer, as the caller gave it.
BSTR* AccBstr(const AccCall* pCall);
VARIANT* AccVariant(const AccCall* pCall);
// The call's answer, emptied first; NULL when the caller gave no place for it.
BSTR* AccBstrOut(AccCall* pCall);
VARIANT* AccVariantOut(AccCall* pCall);
// A number as the call's VARIANT answer; S_OK.
HRESULT AccAnswerLong(AccCall* pCall, LONG l);
// The control's record and the element that the call names: CHILDID_SELF, or an arrow of a
// control that has them. RPC_E_DISCONNECTED once the control is gone, E_INVALIDARG for an
// element that it does not have.
HRESULT AccTarget(SpinAccessible* pObj, const AccCall* pCall, SPINDATA** ppData, LONG* pidChild);
// The same for a call that hands back a BSTR or a VARIANT: the answer is emptied first, and
// E_POINTER comes before anything else when the caller gave no place for it.
HRESULT AccBstrTarget(SpinAccessible* pObj, AccCall* pCall, SPINDATA** ppData, LONG* pidChild);
HRESULT AccVariantTarget(SpinAccessible* pObj, AccCall* pCall, SPINDATA** ppData, LONG* pidChild);

// The work of each method, on the control's thread (accself.cpp, accname.cpp, accchildren.cpp).
HRESULT AccWorkName(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkShortcut(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkValue(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkDescription(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkRole(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkState(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkLocation(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkParent(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkFocus(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkSelect(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkPutValue(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkNothing(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkChildCount(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkChild(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkHitTest(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkNavigate(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkDefaultAction(SpinAccessible* pObj, AccCall* pCall);
HRESULT AccWorkDoDefaultAction(SpinAccessible* pObj, AccCall* pCall);

// The arrows' buttons, in screen coordinates.
BOOL GetArrowButtonScreenRect(const SPINDATA* pData, LONG idChild, RECT* prc);

#endif // ACCPRIVATE_H
