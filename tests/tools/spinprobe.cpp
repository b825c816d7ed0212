// spinprobe.cpp - a small host run in a process of its own by the module tests, where no copy
// of the DLL has been loaded yet. It prints what it sees as "key=value" lines.
//
//   spinprobe entry FILE [PRELOAD]   maps FILE without letting the loader call its entry point,
//                                    binds its imports by hand, then calls the entry point with
//                                    each reason in the loader's order and reports the classes
//                                    after each call; PRELOAD, when given, is loaded normally first
//   spinprobe create FILE            loads FILE normally and creates controls with and without
//                                    arrows
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "spinhooks.h"
#include "velmorak.h"

namespace {

typedef BOOL(WINAPI* ENTRYPROC)(HINSTANCE, DWORD, LPVOID);

void Put(const std::string& key, const std::string& value)
{
    std::printf("%s=%s\n", key.c_str(), value.c_str());
}

void PutNumber(const std::string& key, ULONG_PTR value)
{
    char sz[32];
    std::snprintf(sz, sizeof(sz), "0x%llx", static_cast<unsigned long long>(value));
    Put(key, sz);
}

// Fills the import address table as the loader would have.
bool BindImports(HMODULE hModule)
{
    const char* pszBoundDll = NULL;
    HMODULE hDep = NULL;
    void** const failed = VisitImports(hModule, [&pszBoundDll, &hDep](const ImportEntry& e) {
        if (e.pszDll != pszBoundDll) {
            pszBoundDll = e.pszDll;
            hDep = LoadLibraryA(e.pszDll);
        }
        const char* pszName = e.pszFunction != NULL ? e.pszFunction : MAKEINTRESOURCEA(e.wOrdinal);
        const FARPROC pfn = hDep != NULL ? GetProcAddress(hDep, pszName) : NULL;
        if (pfn == NULL) {
            return true;
        }
        WriteImportSlot(e.slot, reinterpret_cast<void*>(pfn));
        return false;
    });
    return failed == NULL;
}

// Which module a class belongs to, by its instance and its window procedure.
std::string Owner(HMODULE hMapped, HMODULE hLoaded, const void* pv)
{
    if (InImage(hMapped, pv)) {
        return "mapped";
    }
    if (InImage(hLoaded, pv)) {
        return "loaded";
    }
    return pv == NULL ? "none" : "other";
}

void PutClass(const std::string& prefix, const char* pszClass, HMODULE hMapped, HMODULE hLoaded)
{
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    // The executable's own instance: global classes are found from any module.
    const BOOL fFound = GetClassInfoA(GetModuleHandleA(NULL), pszClass, &wc);
    Put(prefix + ".registered", fFound ? "1" : "0");
    if (!fFound) {
        return;
    }
    PutNumber(prefix + ".style", wc.style);
    PutNumber(prefix + ".wndextra", static_cast<ULONG_PTR>(wc.cbWndExtra));
    PutNumber(prefix + ".clsextra", static_cast<ULONG_PTR>(wc.cbClsExtra));
    Put(prefix + ".cursor", wc.hCursor == LoadCursorA(NULL, IDC_ARROW) ? "arrow" : "other");
    Put(prefix + ".icon", wc.hIcon == NULL ? "none" : "some");
    Put(prefix + ".background", wc.hbrBackground == NULL ? "none" : "some");
    Put(prefix + ".menu", wc.lpszMenuName == NULL ? "none" : "some");
    Put(prefix + ".proc", Owner(hMapped, hLoaded, reinterpret_cast<const void*>(wc.lpfnWndProc)));
    // The class's own instance shows on a window of it; GetClassInfoA hands back the one asked with.
    const HWND hwnd = CreateWindowExA(0, pszClass, "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
    Put(prefix + ".instance",
        hwnd != NULL ? Owner(hMapped, hLoaded, reinterpret_cast<const void*>(GetClassLongPtrA(hwnd, GCLP_HMODULE)))
                     : "no window");
    if (hwnd != NULL) {
        DestroyWindow(hwnd);
    }
}

void PutClasses(const std::string& stage, HMODULE hMapped, HMODULE hLoaded)
{
    PutClass(stage + ".control", SPIN_CLASS, hMapped, hLoaded);
    PutClass(stage + ".arrows", SPIN_ARROWS_CLASS, hMapped, hLoaded);
}

int RunEntry(const char* pszFile, const char* pszPreload)
{
    HMODULE hLoaded = NULL;
    if (pszPreload != NULL) {
        hLoaded = LoadLibraryA(pszPreload);
        Put("preloaded", hLoaded != NULL ? "1" : "0");
    }
    const HMODULE hMapped = LoadLibraryExA(pszFile, NULL, DONT_RESOLVE_DLL_REFERENCES);
    Put("mapped", hMapped != NULL ? "1" : "0");
    if (hMapped == NULL || !BindImports(hMapped)) {
        Put("bound", "0");
        return 1;
    }
    Put("bound", "1");
    PutClasses("start", hMapped, hLoaded);
    const ENTRYPROC pfnEntry = reinterpret_cast<ENTRYPROC>(reinterpret_cast<ULONG_PTR>(
        reinterpret_cast<BYTE*>(hMapped) + ImageHeaders(hMapped)->OptionalHeader.AddressOfEntryPoint));
    struct Stage { const char* name; DWORD reason; };
    const Stage stages[] = {{"process_attach", DLL_PROCESS_ATTACH}, {"thread_attach", DLL_THREAD_ATTACH},
                            {"thread_detach", DLL_THREAD_DETACH}, {"process_detach", DLL_PROCESS_DETACH}};
    for (const Stage& s : stages) {
        const BOOL fResult = pfnEntry(reinterpret_cast<HINSTANCE>(hMapped), s.reason, NULL);
        PutNumber(std::string(s.name) + ".result", static_cast<ULONG_PTR>(fResult));
        PutClasses(s.name, hMapped, hLoaded);
    }
    return 0;
}

LRESULT CALLBACK ProbeHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int RunCreate(const char* pszFile)
{
    const HMODULE hLoaded = LoadLibraryA(pszFile);
    Put("loaded", hLoaded != NULL ? "1" : "0");
    Put("velmorak_module", GetModuleHandleA("VELMORAK.DLL") != NULL ? "1" : "0");
    if (hLoaded == NULL) {
        return 1;
    }
    PutClasses("classes", NULL, hLoaded);
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = ProbeHostProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "SpinProbeHost";
    RegisterClassA(&wc);
    const HWND hwndHost = CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL,
                                          wc.hInstance, NULL);
    struct Case { const char* name; DWORD style; };
    const Case cases[] = {{"plain", 0}, {"arrows", SPS_ARROWS}, {"arrows_disabled", SPS_ARROWS | WS_DISABLED},
                          {"numeric", SPS_NUMERIC | SPS_ZEROPAD}};
    for (const Case& c : cases) {
        const int cBefore = CountDescendants(hwndHost);
        const HWND hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 100, 22, hwndHost,
                                          NULL, wc.hInstance, NULL);
        Put(std::string(c.name) + ".created", hwnd != NULL ? "1" : "0");
        if (hwnd != NULL) {
            Put(std::string(c.name) + ".setrange", SendMessageA(hwnd, SPM_SETRANGE, 9, 1) == TRUE ? "1" : "0");
            DestroyWindow(hwnd);
        }
        PutNumber(std::string(c.name) + ".windows_left", static_cast<ULONG_PTR>(CountDescendants(hwndHost) - cBefore));
    }
    DestroyWindow(hwndHost);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "entry") == 0) {
        return RunEntry(argv[2], argc >= 4 ? argv[3] : NULL);
    }
    if (argc >= 3 && std::strcmp(argv[1], "create") == 0) {
        return RunCreate(argv[2]);
    }
    std::fprintf(stderr, "usage: spinprobe entry FILE [PRELOAD] | spinprobe create FILE\n");
    return 2;
}
