// accserve.cpp - the door of the accessible side: the one object of a control handed to every
// WM_GETOBJECT for the client of the control, its edit or its arrows, the WinEvents, and the
// object's end at the control's destruction.
#include "accprivate.h"

namespace {

LONG g_fMtaEntered = FALSE;
const SIZE_T kMtaThreadStack = 0x10000; // bytes, 64 KiB: the thread only sleeps

struct MtaStart {
    const AccessApi* pApi;
    HANDLE hEntered; // set once the thread is in the apartment
};

LPUNKNOWN UnknownOf(SpinAccessible* pObj)
{
    return reinterpret_cast<LPUNKNOWN>(&pObj->iface);
}

// Asleep in the system's code for the process's life, the thread keeps the apartment and never
// comes back to the DLL's code.
DWORD WINAPI StayInMta(void* pv)
{
    const MtaStart* pStart = static_cast<const MtaStart*>(pv);
    if (FAILED(pStart->pApi->pfnCoInitializeEx(NULL, COINIT_MULTITHREADED))) {
        return 1;
    }
    SetEvent(pStart->hEntered);
    Sleep(INFINITE);
    return 0;
}

// Before Windows 8 the system has no CoIncrementMTAUsage: a thread of the DLL's own stays in
// the apartment instead.
HRESULT KeepMtaByThread(const AccessApi* pApi)
{
    MtaStart start = {pApi, CreateEventA(NULL, TRUE, FALSE, NULL)};
    if (start.hEntered == NULL) {
        return E_OUTOFMEMORY;
    }
    HRESULT hr = E_OUTOFMEMORY;
    const HANDLE hThread = CreateThread(NULL, kMtaThreadStack, StayInMta, &start, STACK_SIZE_PARAM_IS_A_RESERVATION, NULL);
    if (hThread != NULL) {
        // The thread is in the apartment, or it could not enter and has ended.
        const HANDLE ahWait[] = {start.hEntered, hThread};
        hr = WaitForMultipleObjects(2, ahWait, FALSE, INFINITE) == WAIT_OBJECT_0 ? S_OK : E_FAIL;
        CloseHandle(hThread);
    }
    CloseHandle(start.hEntered);
    return hr;
}

HRESULT KeepMta(const AccessApi* pApi)
{
    if (pApi->pfnCoIncrementMTAUsage == NULL) {
        return KeepMtaByThread(pApi);
    }
    void* pCookie = NULL;
    return pApi->pfnCoIncrementMTAUsage(&pCookie);
}

// A host thread that never entered COM cannot hand out objects: the process then keeps a
// multithreaded apartment (once, for its life), without changing the host's own threads, which
// are then in it implicitly. Calls from there reach the object on other threads and are sent on
// to the control's.
LRESULT ServeObject(const AccessApi* pApi, SpinAccessible* pObj, WPARAM wParam)
{
    LRESULT lr = pApi->pfnLresultFromObject(kIidAccessible, wParam, UnknownOf(pObj));
    if (static_cast<HRESULT>(lr) == CO_E_NOTINITIALIZED && !InterlockedExchange(&g_fMtaEntered, TRUE)) {
        if (FAILED(KeepMta(pApi))) {
            InterlockedExchange(&g_fMtaEntered, FALSE);
            return lr;
        }
        lr = pApi->pfnLresultFromObject(kIidAccessible, wParam, UnknownOf(pObj));
    }
    return lr;
}

} // namespace

LRESULT AnswerSpinGetObject(HWND hwndAsked, HWND hwndCtl, SPINDATA* pData, WPARAM wParam, LPARAM lParam,
                            WNDPROC pfnOther)
{
    // The id is a 32-bit number: a 64-bit process receives it zero-extended.
    const LONG idObject = static_cast<LONG>(lParam);
    if (idObject == kAccCallObjectId && hwndAsked == hwndCtl && AnswerAccCall(pData->pAccessible, wParam)) {
        return 0;
    }
    if (idObject != OBJID_CLIENT) {
        return CallWindowProcA(pfnOther, hwndAsked, WM_GETOBJECT, wParam, lParam);
    }
    const AccessApi* pApi = LoadAccessApi();
    if (pApi == NULL) {
        return CallWindowProcA(pfnOther, hwndAsked, WM_GETOBJECT, wParam, lParam);
    }
    if (pData->pAccessible == NULL) {
        pData->pAccessible = CreateSpinAccessible(hwndCtl);
        if (pData->pAccessible == NULL) {
            return CallWindowProcA(pfnOther, hwndAsked, WM_GETOBJECT, wParam, lParam);
        }
    }
    const LRESULT lr = ServeObject(pApi, pData->pAccessible, wParam);
    if (FAILED(static_cast<HRESULT>(lr))) {
        return CallWindowProcA(pfnOther, hwndAsked, WM_GETOBJECT, wParam, lParam);
    }
    return lr;
}

void RaiseSpinEvent(HWND, SPINDATA* pData, DWORD event, LONG idChild)
{
    // Before the edit exists nothing can be read; the edit is the window that takes the focus.
    if (pData->hwndEdit != NULL) {
        NotifyWinEvent(event, pData->hwndEdit, OBJID_CLIENT, idChild);
    }
}

LRESULT SetSpinWindowText(HWND hwndCtl, SPINDATA* pData, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lr = DefWindowProcA(hwndCtl, WM_SETTEXT, wParam, lParam);
    RaiseSpinEvent(hwndCtl, pData, EVENT_OBJECT_NAMECHANGE, CHILDID_SELF);
    return lr;
}

void ReleaseSpinAccessible(HWND, SPINDATA* pData)
{
    SpinAccessible* pObj = pData->pAccessible;
    if (pObj == NULL) {
        return;
    }
    pData->pAccessible = NULL;
    // Remote readers first, while the object still answers COM's own questions; the calls
    // they had under way wait for this thread, and find the object detached.
    const AccessApi* pApi = LoadAccessApi();
    if (pApi != NULL) {
        pApi->pfnCoDisconnectObject(UnknownOf(pObj), 0);
    }
    InterlockedExchange(&pObj->fDetached, TRUE);
    ReleaseAccessibleObject(pObj);
}
