// benchhooks.cpp - replacing functions that VELMORAK.DLL imports, to count the heap blocks and
// GDI objects it takes and gives back, and the paints it makes.
#include "bench.h"

#include <malloc.h>

ResourceLog g_res;

namespace {

// Calls pfnVisit with the DLL name, the function name and the slot of every import by name,
// until it returns true; returns that slot, or NULL.
template <typename Visit>
void** VisitImports(HMODULE hModule, Visit pfnVisit)
{
    BYTE* const base = reinterpret_cast<BYTE*>(hModule);
    const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0) {
        return NULL;
    }
    const IMAGE_IMPORT_DESCRIPTOR* imp = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    for (; imp->Name != 0; ++imp) {
        const char* pszDll = reinterpret_cast<const char*>(base + imp->Name);
        const IMAGE_THUNK_DATA* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (imp->OriginalFirstThunk != 0 ? imp->OriginalFirstThunk : imp->FirstThunk));
        IMAGE_THUNK_DATA* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const IMAGE_IMPORT_BY_NAME* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            void** slot = reinterpret_cast<void**>(&slots->u1.Function);
            if (pfnVisit(pszDll, reinterpret_cast<const char*>(byName->Name))) {
                return slot;
            }
        }
    }
    return NULL;
}

void** FindImportSlot(HMODULE hModule, const char* pszFunction)
{
    return VisitImports(hModule, [pszFunction](const char*, const char* pszName) {
        return lstrcmpA(pszName, pszFunction) == 0;
    });
}

void WriteSlot(void** slot, void* value)
{
    DWORD dwOld = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &dwOld);
    *slot = value;
    VirtualProtect(slot, sizeof(void*), dwOld, &dwOld);
}

void TookBlock(const void* pv, SIZE_T cb)
{
    if (pv != NULL) {
        ++g_res.cHeapAllocs;
        g_res.cbHeapLive += static_cast<LONGLONG>(cb);
    }
}

void GaveBlock(SIZE_T cb)
{
    ++g_res.cHeapFrees;
    g_res.cbHeapLive -= static_cast<LONGLONG>(cb);
}

template <typename T>
T Created(T h)
{
    if (h != NULL) {
        ++g_res.cGdiCreated;
    }
    return h;
}

BOOL Deleted(BOOL fDone)
{
    if (fDone) {
        ++g_res.cGdiDeleted;
    }
    return fDone;
}

HLOCAL WINAPI HookLocalAlloc(UINT flags, SIZE_T cb)
{
    const HLOCAL h = LocalAlloc(flags, cb);
    TookBlock(h, cb);
    return h;
}

HLOCAL WINAPI HookLocalReAlloc(HLOCAL h, SIZE_T cb, UINT flags)
{
    const SIZE_T cbOld = LocalSize(h);
    const HLOCAL hNew = LocalReAlloc(h, cb, flags);
    if (hNew != NULL) {
        GaveBlock(cbOld);
        TookBlock(hNew, cb);
    }
    return hNew;
}

HLOCAL WINAPI HookLocalFree(HLOCAL h)
{
    if (h != NULL) {
        GaveBlock(LocalSize(h));
    }
    return LocalFree(h);
}

HGLOBAL WINAPI HookGlobalAlloc(UINT flags, SIZE_T cb)
{
    const HGLOBAL h = GlobalAlloc(flags, cb);
    TookBlock(h, cb);
    return h;
}

HGLOBAL WINAPI HookGlobalFree(HGLOBAL h)
{
    if (h != NULL) {
        GaveBlock(GlobalSize(h));
    }
    return GlobalFree(h);
}

LPVOID WINAPI HookHeapAlloc(HANDLE hHeap, DWORD flags, SIZE_T cb)
{
    const LPVOID pv = HeapAlloc(hHeap, flags, cb);
    TookBlock(pv, cb);
    return pv;
}

LPVOID WINAPI HookHeapReAlloc(HANDLE hHeap, DWORD flags, LPVOID pv, SIZE_T cb)
{
    const SIZE_T cbOld = HeapSize(hHeap, 0, pv);
    const LPVOID pvNew = HeapReAlloc(hHeap, flags, pv, cb);
    if (pvNew != NULL) {
        GaveBlock(cbOld);
        TookBlock(pvNew, cb);
    }
    return pvNew;
}

BOOL WINAPI HookHeapFree(HANDLE hHeap, DWORD flags, LPVOID pv)
{
    if (pv != NULL) {
        GaveBlock(HeapSize(hHeap, 0, pv));
    }
    return HeapFree(hHeap, flags, pv);
}

void* HookMalloc(size_t cb)
{
    void* const pv = malloc(cb);
    TookBlock(pv, cb);
    return pv;
}

void* HookCalloc(size_t c, size_t cb)
{
    void* const pv = calloc(c, cb);
    TookBlock(pv, c * cb);
    return pv;
}

void* HookRealloc(void* pv, size_t cb)
{
    const size_t cbOld = pv != NULL ? _msize(pv) : 0;
    void* const pvNew = realloc(pv, cb);
    if (pvNew != NULL || cb == 0) {
        if (pv != NULL) {
            GaveBlock(cbOld);
        }
        TookBlock(pvNew, cb);
    }
    return pvNew;
}

void HookFree(void* pv)
{
    if (pv != NULL) {
        GaveBlock(_msize(pv));
    }
    free(pv);
}

HPEN WINAPI HookCreatePen(int style, int width, COLORREF color)
{
    return Created(CreatePen(style, width, color));
}

HBRUSH WINAPI HookCreateSolidBrush(COLORREF color)
{
    return Created(CreateSolidBrush(color));
}

HDC WINAPI HookCreateCompatibleDC(HDC hdc)
{
    return Created(CreateCompatibleDC(hdc));
}

HBITMAP WINAPI HookCreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    return Created(CreateCompatibleBitmap(hdc, cx, cy));
}

HBITMAP WINAPI HookLoadBitmapA(HINSTANCE hInstance, LPCSTR pszName)
{
    return Created(LoadBitmapA(hInstance, pszName));
}

BOOL WINAPI HookDeleteObject(HGDIOBJ h)
{
    return Deleted(DeleteObject(h));
}

BOOL WINAPI HookDeleteDC(HDC hdc)
{
    return Deleted(DeleteDC(hdc));
}

HDC WINAPI HookBeginPaint(HWND hwnd, LPPAINTSTRUCT pps)
{
    ++g_res.cBeginPaint;
    return BeginPaint(hwnd, pps);
}

struct Replacement {
    const char* pszName;
    void* pfn;
    bool fHeap; // one of the heap family
};

const Replacement kReplacements[] = {
    {"LocalAlloc", reinterpret_cast<void*>(HookLocalAlloc), true},
    {"LocalReAlloc", reinterpret_cast<void*>(HookLocalReAlloc), true},
    {"LocalFree", reinterpret_cast<void*>(HookLocalFree), true},
    {"GlobalAlloc", reinterpret_cast<void*>(HookGlobalAlloc), true},
    {"GlobalFree", reinterpret_cast<void*>(HookGlobalFree), true},
    {"HeapAlloc", reinterpret_cast<void*>(HookHeapAlloc), true},
    {"HeapReAlloc", reinterpret_cast<void*>(HookHeapReAlloc), true},
    {"HeapFree", reinterpret_cast<void*>(HookHeapFree), true},
    {"malloc", reinterpret_cast<void*>(HookMalloc), true},
    {"calloc", reinterpret_cast<void*>(HookCalloc), true},
    {"realloc", reinterpret_cast<void*>(HookRealloc), true},
    {"free", reinterpret_cast<void*>(HookFree), true},
    {"CreatePen", reinterpret_cast<void*>(HookCreatePen), false},
    {"CreateSolidBrush", reinterpret_cast<void*>(HookCreateSolidBrush), false},
    {"CreateCompatibleDC", reinterpret_cast<void*>(HookCreateCompatibleDC), false},
    {"CreateCompatibleBitmap", reinterpret_cast<void*>(HookCreateCompatibleBitmap), false},
    {"LoadBitmapA", reinterpret_cast<void*>(HookLoadBitmapA), false},
    {"DeleteObject", reinterpret_cast<void*>(HookDeleteObject), false},
    {"DeleteDC", reinterpret_cast<void*>(HookDeleteDC), false},
    {"BeginPaint", reinterpret_cast<void*>(HookBeginPaint), false},
};

} // namespace

std::vector<std::string> ImportedFunctions(const char* pszDll)
{
    std::vector<std::string> names;
    VisitImports(SpinModule(), [pszDll, &names](const char* pszFrom, const char* pszName) {
        if (lstrcmpiA(pszFrom, pszDll) == 0) {
            names.push_back(pszName);
        }
        return false;
    });
    return names;
}

ImportPatch::ImportPatch(const char* pszFunction, void* pfnReplacement)
    : m_slot(FindImportSlot(SpinModule(), pszFunction)), m_pfnOriginal(NULL)
{
    if (m_slot != NULL) {
        m_pfnOriginal = *m_slot;
        WriteSlot(m_slot, pfnReplacement);
    }
}

ImportPatch::~ImportPatch()
{
    if (m_slot != NULL) {
        WriteSlot(m_slot, m_pfnOriginal);
    }
}

ResourceCounters::ResourceCounters()
{
    ZeroMemory(&g_res, sizeof(g_res));
    for (const Replacement& r : kReplacements) {
        ImportPatch* pPatch = new ImportPatch(r.pszName, r.pfn);
        if (!pPatch->Installed()) {
            delete pPatch;
            continue;
        }
        m_patches.push_back(pPatch);
        if (r.fHeap) {
            m_heapFunctions.push_back(r.pszName);
        }
    }
}

ResourceCounters::~ResourceCounters()
{
    for (auto it = m_patches.rbegin(); it != m_patches.rend(); ++it) {
        delete *it;
    }
}

std::vector<std::string> ResourceCounters::HeapFunctions() const
{
    return m_heapFunctions;
}
