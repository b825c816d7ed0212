// accserve.cpp - the door of the accessible side: the one object of a control handed to every
// WM_GETOBJECT for the client of the control, its edit or its arrows, the WinEvents, and the
// object's end at the control's destruction.
#include "accprivate.h"

namespace {

LONG g_fMtaEntered = FALSE;

LPUNKNOWN UnknownOf(SpinAccessible* pObj)
{
    return reinterpret_cast<LPUNKNOWN>(&pObj->iface);
}

// A host thread that never entered COM cannot hand out objects: the process then keeps a
// multithreaded apartment (once, for its life), without changing the host's own threads. Calls
// from there reach the object on other threads and are sent on to the control's.
LRESULT ServeObject(const AccessApi* pApi, SpinAccessible* pObj, WPARAM wParam)
{
    LRESULT lr = pApi->pfnLresultFromObject(kIidAccessible, wParam, UnknownOf(pObj));
    if (static_cast<HRESULT>(lr) == CO_E_NOTINITIALIZED && !InterlockedExchange(&g_fMtaEntered, TRUE)) {
        void* pCookie = NULL;
        if (FAILED(pApi->pfnCoIncrementMTAUsage(&pCookie))) {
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
