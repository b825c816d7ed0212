// accthread.cpp - every method does its work on the control's own thread: a call from any
// other thread (a reader's, or the one that brings a remote reader's call in) is sent to the
// control's window, so that a reader never races the control. The caller waits a few seconds
// at most: a host whose thread hangs fails the reader's calls instead of hanging the reader.
#include "accprivate.h"

namespace {

// How long a call from another thread waits for the control's thread to take it up.
const UINT kAccCallLimitMs = 3000;
// How often a caller whose limit ran out while its call ran looks whether it has ended.
const DWORD kTakenCallPollMs = 5;
// HRESULT_FROM_WIN32(ERROR_TIMEOUT), written out: the header's ERROR_TIMEOUT ends in a lower-case
// "l", which the static analysis refuses.
const HRESULT kAccCallTimedOut = static_cast<HRESULT>(0x800705B4);

// The call's id is new for each call: a message that a caller gave up on names no later call.
WPARAM AddWaitingCall(SpinAccessible* pObj, AccCall* pCall)
{
    EnterCriticalSection(&pObj->csCalls);
    pCall->idCall = ++pObj->idLastCall;
    pCall->pNext = pObj->pCalls;
    pObj->pCalls = pCall;
    LeaveCriticalSection(&pObj->csCalls);
    return pCall->idCall;
}

// Takes the waiting call with this id off the list. Whichever of the caller and the control's
// thread comes first gets it: the control's thread then runs it, or the caller abandons it.
AccCall* UnlinkWaitingCall(SpinAccessible* pObj, WPARAM idCall)
{
    AccCall* pFound = NULL;
    EnterCriticalSection(&pObj->csCalls);
    for (AccCall** ppLink = &pObj->pCalls; *ppLink != NULL; ppLink = &(*ppLink)->pNext) {
        if ((*ppLink)->idCall == idCall) {
            pFound = *ppLink;
            *ppLink = pFound->pNext;
            break;
        }
    }
    LeaveCriticalSection(&pObj->csCalls);
    return pFound;
}

// The caller's wait for a call that the control's thread has taken up: over at once unless the
// limit ran out while the call ran, which is rare enough to be looked at now and then rather
// than to cost every call a kernel object. Sent messages are taken meanwhile as SendMessage
// does, so that calls nesting the other way still go through.
void AwaitTakenCall(AccCall* pCall)
{
    while (!InterlockedCompareExchange(&pCall->fDone, FALSE, FALSE)) {
        if (MsgWaitForMultipleObjects(0, NULL, FALSE, kTakenCallPollMs, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
            MSG msg;
            PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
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
    const WPARAM idCall = AddWaitingCall(pObj, pCall);
    // The waiting caller takes other sent messages meanwhile, so calls may nest both ways. A
    // thread that the system already finds hung is not waited for at all.
    DWORD_PTR dwAnswer = 0;
    const BOOL fAnswered = SendMessageTimeoutA(pObj->hwndCtl, WM_GETOBJECT, idCall, kAccCallObjectId,
                                               SMTO_NORMAL | SMTO_ABORTIFHUNG, kAccCallLimitMs, &dwAnswer) != 0;
    if (UnlinkWaitingCall(pObj, idCall) != NULL) {
        // Never taken up, and now it never will be. A control that dies first never runs it.
        return fAnswered || pObj->fDetached || !IsWindow(pObj->hwndCtl) ? RPC_E_DISCONNECTED : kAccCallTimedOut;
    }
    // Taken up, perhaps just as the wait ran out: its work writes to the caller's places, so the
    // caller stays until it has ended.
    AwaitTakenCall(pCall);
    return pCall->hr;
}

BOOL AnswerAccCall(SpinAccessible* pObj, WPARAM wParam)
{
    if (pObj == NULL) {
        return FALSE;
    }
    AccCall* pCall = UnlinkWaitingCall(pObj, wParam);
    if (pCall == NULL) {
        return FALSE;
    }
    pCall->hr = pObj->fDetached ? RPC_E_DISCONNECTED : pCall->pfnWork(pObj, pCall);
    InterlockedExchange(&pCall->fDone, TRUE);
    return TRUE;
}
