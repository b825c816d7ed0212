// spinreader.cpp - a screen reader of its own process, of either width, for the accessibility
// tests: it reads a spin control of the test's process through the system's accessibility API
// only and prints what it hears as "key=value" lines, each flushed at once.
//
//   spinreader read HWND HWNDEDIT     the control's element and its children, the object of its
//                                     edit, and what a point over each child gives
//   spinreader put HWND TEXT          put_accValue, then the value read back
//   spinreader press HWND CHILD       the default action of a child
//   spinreader hold HWND EVENT        holds the object, prints held=1, waits for the named event,
//                                     then calls every method once more and releases it
//   spinreader events PID COUNT       a WinEvent hook on that process: prints ready=1, then for each
//                                     of COUNT value changes the value read from inside the hook
//   spinreader stall HWND GO BACK     holds the object and prints ready=1; once GO is set (the host
//                                     has stopped taking messages) reads the value and prints how
//                                     long that took, and once BACK is set reads it again
#include <windows.h>

#include <ole2.h>
#include <oleacc.h>

#include "../harness/childvariant.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const IID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const DWORD kWaitMs = 20000;

void Put(const std::string& key, const std::string& value)
{
    std::printf("%s=%s\n", key.c_str(), value.c_str());
    std::fflush(stdout);
}

void PutHr(const std::string& key, HRESULT hr)
{
    char sz[16];
    std::snprintf(sz, sizeof(sz), "0x%08lx", static_cast<unsigned long>(hr));
    Put(key, sz);
}

std::string Narrow(HRESULT hr, BSTR bstr)
{
    char sz[1024] = "";
    if (SUCCEEDED(hr) && bstr != NULL) {
        WideCharToMultiByte(CP_ACP, 0, bstr, -1, sz, sizeof(sz), NULL, NULL);
    }
    SysFreeString(bstr);
    return sz;
}

HWND ParseHandle(const char* psz)
{
    return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(std::strtoull(psz, NULL, 10)));
}

IAccessible* FromWindow(HWND hwnd)
{
    IAccessible* p = NULL;
    const HRESULT hr = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                                  reinterpret_cast<void**>(&p));
    PutHr("object.hr", hr);
    return SUCCEEDED(hr) ? p : NULL;
}

// Every property of one element, prefixed with its name ("self", "child1", ...).
void PutElement(IAccessible* p, LONG idChild, const std::string& prefix)
{
    const VARIANT var = ChildVariant(idChild);
    BSTR bstr = NULL;
    HRESULT hr = p->get_accName(var, &bstr);
    Put(prefix + ".name", Narrow(hr, bstr));
    bstr = NULL;
    hr = p->get_accValue(var, &bstr);
    Put(prefix + ".value", Narrow(hr, bstr));
    bstr = NULL;
    hr = p->get_accDescription(var, &bstr);
    Put(prefix + ".description", Narrow(hr, bstr));
    bstr = NULL;
    hr = p->get_accKeyboardShortcut(var, &bstr);
    Put(prefix + ".shortcut", Narrow(hr, bstr));
    bstr = NULL;
    hr = p->get_accDefaultAction(var, &bstr);
    Put(prefix + ".action", Narrow(hr, bstr));
    VARIANT out;
    VariantInit(&out);
    if (SUCCEEDED(p->get_accRole(var, &out)) && out.vt == VT_I4) {
        Put(prefix + ".role", std::to_string(out.lVal));
    }
    VariantInit(&out);
    if (SUCCEEDED(p->get_accState(var, &out)) && out.vt == VT_I4) {
        Put(prefix + ".state", std::to_string(out.lVal));
    }
    LONG x = 0, y = 0, cx = 0, cy = 0;
    if (SUCCEEDED(p->accLocation(&x, &y, &cx, &cy, var))) {
        Put(prefix + ".location", std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(cx) + "," +
                                      std::to_string(cy));
        // What a point over the element's middle gives.
        IAccessible* pAt = NULL;
        VARIANT varAt;
        VariantInit(&varAt);
        const POINT pt = {x + cx / 2, y + cy / 2};
        if (SUCCEEDED(AccessibleObjectFromPoint(pt, &pAt, &varAt))) {
            Put(prefix + ".atpoint", varAt.vt == VT_I4 ? std::to_string(varAt.lVal) : std::string("object"));
            pAt->Release();
        }
    }
}

bool Same(IUnknown* a, IUnknown* b)
{
    IUnknown* pa = NULL;
    IUnknown* pb = NULL;
    a->QueryInterface(kIidUnknown, reinterpret_cast<void**>(&pa));
    b->QueryInterface(kIidUnknown, reinterpret_cast<void**>(&pb));
    const bool fSame = pa != NULL && pa == pb;
    if (pa != NULL) {
        pa->Release();
    }
    if (pb != NULL) {
        pb->Release();
    }
    return fSame;
}

int Read(HWND hwnd, HWND hwndEdit)
{
    IAccessible* p = FromWindow(hwnd);
    if (p == NULL) {
        return 1;
    }
    PutElement(p, CHILDID_SELF, "self");
    LONG cChildren = 0;
    p->get_accChildCount(&cChildren);
    VARIANT children[2];
    LONG cGot = 0;
    if (cChildren > 0 && cChildren <= 2 && SUCCEEDED(AccessibleChildren(p, 0, cChildren, children, &cGot))) {
        for (LONG i = 0; i < cGot; ++i) {
            if (children[i].vt == VT_I4) {
                PutElement(p, children[i].lVal, "child" + std::to_string(children[i].lVal));
            }
            VariantClear(&children[i]);
        }
    }
    Put("children", std::to_string(cGot));
    IAccessible* pEdit = FromWindow(hwndEdit);
    Put("edit.same", pEdit != NULL && Same(p, pEdit) ? "1" : "0");
    if (pEdit != NULL) {
        pEdit->Release();
    }
    p->Release();
    return 0;
}

int PutValue(HWND hwnd, const char* pszText)
{
    IAccessible* p = FromWindow(hwnd);
    if (p == NULL) {
        return 1;
    }
    WCHAR wsz[512] = L"";
    MultiByteToWideChar(CP_ACP, 0, pszText, -1, wsz, 512);
    BSTR bstr = SysAllocString(wsz);
    PutHr("put.hr", p->put_accValue(ChildVariant(CHILDID_SELF), bstr));
    SysFreeString(bstr);
    bstr = NULL;
    const HRESULT hr = p->get_accValue(ChildVariant(CHILDID_SELF), &bstr);
    Put("value", Narrow(hr, bstr));
    p->Release();
    return 0;
}

int Press(HWND hwnd, LONG idChild)
{
    IAccessible* p = FromWindow(hwnd);
    if (p == NULL) {
        return 1;
    }
    PutHr("press.hr", p->accDoDefaultAction(ChildVariant(idChild)));
    p->Release();
    return 0;
}

int Hold(HWND hwnd, const char* pszEvent)
{
    HANDLE hGo = OpenEventA(SYNCHRONIZE, FALSE, pszEvent);
    IAccessible* p = FromWindow(hwnd);
    if (p == NULL || hGo == NULL) {
        return 1;
    }
    BSTR bstr = NULL;
    HRESULT hr = p->get_accValue(ChildVariant(CHILDID_SELF), &bstr);
    Put("value", Narrow(hr, bstr));
    Put("held", "1");
    WaitForSingleObject(hGo, kWaitMs);
    CloseHandle(hGo);
    bstr = NULL;
    PutHr("after.value", p->get_accValue(ChildVariant(CHILDID_SELF), &bstr));
    SysFreeString(bstr);
    bstr = NULL;
    PutHr("after.name", p->get_accName(ChildVariant(CHILDID_SELF), &bstr));
    SysFreeString(bstr);
    VARIANT out;
    VariantInit(&out);
    PutHr("after.role", p->get_accRole(ChildVariant(CHILDID_SELF), &out));
    LONG x = 0, y = 0, cx = 0, cy = 0;
    PutHr("after.location", p->accLocation(&x, &y, &cx, &cy, ChildVariant(CHILDID_SELF)));
    PutHr("after.press", p->accDoDefaultAction(ChildVariant(1)));
    bstr = SysAllocString(L"1");
    PutHr("after.put", p->put_accValue(ChildVariant(CHILDID_SELF), bstr));
    SysFreeString(bstr);
    p->Release();
    Put("released", "1");
    return 0;
}

int Stall(HWND hwnd, const char* pszGo, const char* pszBack)
{
    HANDLE hGo = OpenEventA(SYNCHRONIZE, FALSE, pszGo);
    HANDLE hBack = OpenEventA(SYNCHRONIZE, FALSE, pszBack);
    IAccessible* p = FromWindow(hwnd);
    if (p == NULL || hGo == NULL || hBack == NULL) {
        return 1;
    }
    Put("ready", "1");
    WaitForSingleObject(hGo, kWaitMs);
    BSTR bstr = NULL;
    const DWORD start = GetTickCount();
    PutHr("stalled.hr", p->get_accValue(ChildVariant(CHILDID_SELF), &bstr));
    Put("stalled.ms", std::to_string(GetTickCount() - start));
    SysFreeString(bstr);
    WaitForSingleObject(hBack, kWaitMs);
    bstr = NULL;
    const HRESULT hr = p->get_accValue(ChildVariant(CHILDID_SELF), &bstr);
    PutHr("back.hr", hr);
    Put("back.value", Narrow(hr, bstr));
    CloseHandle(hGo);
    CloseHandle(hBack);
    p->Release();
    return 0;
}

int g_cEventsLeft = 0;

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD, DWORD)
{
    IAccessible* p = NULL;
    VARIANT var;
    VariantInit(&var);
    if (event != EVENT_OBJECT_VALUECHANGE || g_cEventsLeft <= 0) {
        return;
    }
    --g_cEventsLeft;
    const HRESULT hr = AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(idObject), static_cast<DWORD>(idChild), &p, &var);
    if (FAILED(hr)) {
        PutHr("event.hr", hr);
        return;
    }
    BSTR bstr = NULL;
    const HRESULT hrValue = p->get_accValue(var, &bstr);
    Put("event", Narrow(hrValue, bstr));
    p->Release();
}

int Events(DWORD idProcess, int cEvents)
{
    g_cEventsLeft = cEvents;
    HWINEVENTHOOK hHook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, NULL, OnWinEvent,
                                          idProcess, 0, WINEVENT_OUTOFCONTEXT);
    if (hHook == NULL) {
        return 1;
    }
    Put("ready", "1");
    const DWORD start = GetTickCount();
    while (g_cEventsLeft > 0 && GetTickCount() - start < kWaitMs) {
        MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
    }
    UnhookWinEvent(hHook);
    Put("done", "1");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: spinreader read|put|press|hold|stall|events ...\n");
        return 2;
    }
    CoInitialize(NULL);
    const std::string command = argv[1];
    int rc = 2;
    if (command == "read" && argc >= 4) {
        rc = Read(ParseHandle(argv[2]), ParseHandle(argv[3]));
    } else if (command == "put" && argc >= 4) {
        rc = PutValue(ParseHandle(argv[2]), argv[3]);
    } else if (command == "press" && argc >= 4) {
        rc = Press(ParseHandle(argv[2]), std::atol(argv[3]));
    } else if (command == "hold" && argc >= 4) {
        rc = Hold(ParseHandle(argv[2]), argv[3]);
    } else if (command == "stall" && argc >= 5) {
        rc = Stall(ParseHandle(argv[2]), argv[3], argv[4]);
    } else if (command == "events" && argc >= 4) {
        rc = Events(static_cast<DWORD>(std::strtoul(argv[2], NULL, 10)), std::atoi(argv[3]));
    }
    CoUninitialize();
    return rc;
}
