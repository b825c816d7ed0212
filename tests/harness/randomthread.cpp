// randomthread.cpp - the random host's screen reader on another thread: it calls the accessible
// objects from the multithreaded apartment, as a reader's thread does, and checks only what
// holds whatever the host is doing at that moment: each call either answers or says the control
// is gone, never fails otherwise, and never waits out its limit on a host that keeps taking
// messages.
#include "randomthread.h"

#include "accessread.h"

#include <map>
#include <utility>

namespace {

const uint64_t kThreadReaderSeed = 0x7EADE2ULL;
const size_t kMostHeld = 8;

std::string Hr(HRESULT hr)
{
    char sz[16];
    wsprintfA(sz, "0x%08lX", static_cast<unsigned long>(hr));
    return sz;
}

// An object as this thread holds it: the one the host took, or a proxy that COM gave.
struct Held {
    AccessRef acc;
    bool fThroughCom;
};

// An answer or the control's end: nothing else is a reader's due. A proxy of a control that is
// gone may also hear that the interface is unknown: Wine's COM says so once the host's
// single-threaded apartment has no object of that interface left at all.
bool IsDue(HRESULT hr, bool fThroughCom)
{
    return hr == S_OK || hr == S_FALSE || hr == RPC_E_DISCONNECTED ||
           (fThroughCom && hr == HRESULT_FROM_WIN32(RPC_S_UNKNOWN_IF));
}

// The calls the reader makes, each as a reader makes it: it asks, and lets the answer go.
HRESULT ReadString(IAccessible* pAcc, HRESULT (STDMETHODCALLTYPE IAccessible::*pfnGet)(VARIANT, BSTR*))
{
    BSTR bstr = NULL;
    const HRESULT hr = (pAcc->*pfnGet)(ChildVariant(CHILDID_SELF), &bstr);
    SysFreeString(bstr);
    return hr;
}

struct ReaderCall {
    const char* name;
    HRESULT (*pfnCall)(IAccessible* pAcc);
};

const ReaderCall kReaderCalls[] = {
    {"get_accValue", [](IAccessible* pAcc) { return ReadString(pAcc, &IAccessible::get_accValue); }},
    {"get_accName", [](IAccessible* pAcc) { return ReadString(pAcc, &IAccessible::get_accName); }},
    {"get_accState",
     [](IAccessible* pAcc) {
         VARIANT v;
         VariantInit(&v);
         const HRESULT hr = pAcc->get_accState(ChildVariant(CHILDID_SELF), &v);
         VariantClear(&v);
         return hr;
     }},
    {"accLocation",
     [](IAccessible* pAcc) {
         LONG x = 0, y = 0, cx = 0, cy = 0;
         return pAcc->accLocation(&x, &y, &cx, &cy, ChildVariant(CHILDID_SELF));
     }},
    {"get_accChildCount",
     [](IAccessible* pAcc) {
         LONG c = 0;
         return pAcc->get_accChildCount(&c);
     }},
};

} // namespace

RandomThreadReader::~RandomThreadReader()
{
    Stop();
}

void RandomThreadReader::Start(uint64_t seed)
{
    Stop();
    m_violations.clear();
    m_fStop = false;
    m_seed = seed;
    m_hThread = CreateThread(NULL, 0, ThreadProc, this, 0, NULL);
    if (m_hThread == NULL) {
        m_violations.push_back("the reader on another thread could not be started");
    }
}

DWORD WINAPI RandomThreadReader::ThreadProc(LPVOID pv)
{
    static_cast<RandomThreadReader*>(pv)->Run();
    return 0;
}

void RandomThreadReader::Offer(HWND hwndCtl)
{
    AccessRef acc = AccessFromWindow(hwndCtl);
    IAccessible* pDirect = acc.get();
    if (pDirect != NULL) {
        pDirect->AddRef();
    }
    std::lock_guard<std::mutex> hold(m_lock);
    m_offered.push_back({hwndCtl, pDirect});
}

std::vector<std::string> RandomThreadReader::Stop()
{
    if (m_hThread != NULL) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_fStop = true;
        }
        // The reader's last calls, and the releases of what it holds, wait for this thread to
        // take them: in the apartment of this thread they come as posted messages.
        while (MsgWaitForMultipleObjectsEx(1, &m_hThread, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
               WAIT_OBJECT_0 + 1) {
            MSG msg;
            while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        CloseHandle(m_hThread);
        m_hThread = NULL;
    }
    for (const Offered& offered : m_offered) {
        if (offered.pDirect != NULL) {
            offered.pDirect->Release();
        }
    }
    m_offered.clear();
    std::lock_guard<std::mutex> hold(m_lock);
    return std::move(m_violations);
}

void RandomThreadReader::Report(const std::string& text)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_violations.push_back("the reader on another thread: " + text);
}

void RandomThreadReader::Run()
{
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    RandomSource rng(m_seed ^ kThreadReaderSeed);
    std::map<HWND, Held> held;
    for (;;) {
        HWND hwndCtl = NULL;
        IAccessible* pDirect = NULL;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (m_fStop) {
                break;
            }
            if (!m_offered.empty()) {
                const Offered& offered = m_offered[rng.Below(static_cast<uint32_t>(m_offered.size()))];
                hwndCtl = offered.hwndCtl;
                pDirect = offered.pDirect;
                if (pDirect != NULL) {
                    pDirect->AddRef();
                }
            }
        }
        AccessRef direct(pDirect);
        if (hwndCtl == NULL) {
            Sleep(1);
            continue;
        }
        auto it = held.find(hwndCtl);
        if (it == held.end()) {
            if (held.size() >= kMostHeld) {
                held.erase(held.begin());
            }
            // The object the host took, or the one of the control or of one of its children (the
            // edit or the arrows) that this thread asks for through COM.
            AccessRef acc;
            const bool fThroughCom = !direct || rng.Chance(50);
            if (!fThroughCom) {
                acc = std::move(direct);
            } else {
                const HWND hwndChild = GetWindow(hwndCtl, GW_CHILD);
                acc = AccessFromWindow(rng.Chance(50) && hwndChild != NULL ? hwndChild : hwndCtl);
            }
            VARIANT role;
            VariantInit(&role);
            // While a control dies its edit is the system's own again: that object is not held.
            if (acc && acc->get_accRole(ChildVariant(CHILDID_SELF), &role) == S_OK && role.vt == VT_I4 &&
                role.lVal == ROLE_SYSTEM_SPINBUTTON) {
                it = held.emplace(hwndCtl, Held{std::move(acc), fThroughCom}).first;
            }
            continue;
        }
        const ReaderCall& call = kReaderCalls[rng.Below(sizeof(kReaderCalls) / sizeof(kReaderCalls[0]))];
        const HRESULT hr = call.pfnCall(it->second.acc.get());
        {
            std::lock_guard<std::mutex> hold(m_lock);
            ++m_cReads;
        }
        if (!IsDue(hr, it->second.fThroughCom)) {
            Report(std::string(call.name) + " failed with " + Hr(hr));
        }
        if (rng.Chance(5)) {
            held.erase(it);
        }
    }
    held.clear();
    CoUninitialize();
}
