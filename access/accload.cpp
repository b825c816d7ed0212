// accload.cpp - the accessibility DLLs, loaded at the first request for an object so that a
// host that no reader ever asks pays nothing, and the functions taken from them.
#include "accprivate.h"

namespace {

AccessApi g_api;
LONG g_fLoaded = FALSE;

// GetProcAddress hands back a plain procedure address; the caller knows its real type.
template <typename T>
BOOL TakeProc(HMODULE hModule, LPCSTR pszName, T* ppfn)
{
    const FARPROC pfn = hModule != NULL ? GetProcAddress(hModule, pszName) : NULL;
    *ppfn = reinterpret_cast<T>(reinterpret_cast<void*>(pfn));
    return pfn != NULL;
}

} // namespace

const AccessApi* LoadAccessApi()
{
    if (g_fLoaded) {
        return &g_api;
    }
    // The DLLs stay loaded for the process's life: objects may outlive every control.
    const HMODULE hOleacc = LoadLibraryA("OLEACC.DLL");
    const HMODULE hOleaut = LoadLibraryA("OLEAUT32.DLL");
    const HMODULE hOle = LoadLibraryA("OLE32.DLL");
    AccessApi api;
    const BOOL fAll = TakeProc(hOleacc, "LresultFromObject", &api.pfnLresultFromObject) &&
                      TakeProc(hOleacc, "CreateStdAccessibleObject", &api.pfnCreateStdAccessibleObject) &&
                      TakeProc(hOleaut, "SysAllocStringLen", &api.pfnSysAllocStringLen) &&
                      TakeProc(hOleaut, "SysStringLen", &api.pfnSysStringLen) &&
                      TakeProc(hOle, "CoDisconnectObject", &api.pfnCoDisconnectObject) &&
                      TakeProc(hOle, "CoInitializeEx", &api.pfnCoInitializeEx);
    TakeProc(hOle, "CoIncrementMTAUsage", &api.pfnCoIncrementMTAUsage);
    if (!fAll) {
        // Each load above is matched here, so that a failed attempt keeps nothing loaded.
        if (hOle != NULL) {
            FreeLibrary(hOle);
        }
        if (hOleaut != NULL) {
            FreeLibrary(hOleaut);
        }
        if (hOleacc != NULL) {
            FreeLibrary(hOleacc);
        }
        return NULL;
    }
    g_api = api;
    // Two threads may get here at once: both load the same functions, and the DLLs simply
    // stay loaded twice.
    InterlockedExchange(&g_fLoaded, TRUE);
    return &g_api;
}
