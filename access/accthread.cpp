// accthread.cpp - every method does its work on the control's own thread: a call from any
// other thread (a reader's, or the one that brings a remote reader's call in) is sent to the
// control's window and waits there, so that a reader never races the control.
#include "accprivate.h"

namespace {

void AddWaitingCall(SpinAccessible* pObj, AccCall* pCall)
{
    EnterCriticalSection(&pObj->csCalls);
    pCall->pNext = pObj->pCalls;
    pObj->pCalls = pCall;
    LeaveCriticalSection(&pObj->csCalls);
}

void RemoveWaitingCall(SpinAccessible* pObj, const AccCall* pCall)
{
    EnterCriticalSection(&pObj->csCalls);
    for (AccCall** ppLink = &pObj->pCalls; *ppLink != NULL; ppLink = &(*ppLink)->pNext) {
        if (*ppLink == pCall) {
            *ppLink = pCall->pNext;
            break;
        }
    }
    LeaveCriticalSection(&pObj->csCalls);
}

// Any program can send the control this request: only a call that is waiting here is run.
AccCall* FindWaitingCall(SpinAccessible* pObj, WPARAM wParam)
{
    AccCall* pFound = NULL;
    EnterCriticalSection(&pObj->csCalls);
    for (AccCall* p = pObj->pCalls; p != NULL; p = p->pNext) {
        if (reinterpret_cast<WPARAM>(p) == wParam) {
            pFound = p;
            break;
        }
    }
    LeaveCriticalSection(&pObj->csCalls);
    return pFound;
}

} // namespace

SPINDATA* AccRecord(SpinAccessible* pObj)
{
    if (pObj->fDetached || !IsWindow(pObj->hwndCtl)) {
        return NULL;
    }
    return SpinDataFromWindow(pObj->hwndCtl);
}

HRESULT RunAccCall(SpinAccessible* pObj, AccCall* pCall)
{
    if (pObj->fDetached) {
        return RPC_E_DISCONNECTED;
    }
    if (GetCurrentThreadId() == pObj->idThread) {
        return pCall->pfnWork(pObj, pCall);
    }
    // The waiting caller takes other sent messages meanwhile, so calls may nest both ways. A
    // control that dies first never runs the call, which then stays disconnected.
    pCall->hr = RPC_E_DISCONNECTED;
    AddWaitingCall(pObj, pCall);
    SendMessageA(pObj->hwndCtl, WM_GETOBJECT, reinterpret_cast<WPARAM>(pCall), kAccCallObjectId);
    RemoveWaitingCall(pObj, pCall);
    return pCall->hr;
}

BOOL AnswerAccCall(SpinAccessible* pObj, WPARAM wParam)
{
    if (pObj == NULL) {
        return FALSE;
    }
    AccCall* pCall = FindWaitingCall(pObj, wParam);
    if (pCall == NULL) {
        return FALSE;
    }
    pCall->hr = pObj->fDetached ? RPC_E_DISCONNECTED : pCall->pfnWork(pObj, pCall);
    return TRUE;
}
