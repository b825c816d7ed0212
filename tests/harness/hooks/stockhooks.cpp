// stockhooks.cpp - the stock replacements of functions that VELMORAK.DLL imports: they count
// what it takes and gives back and make the system fail where a test wants it to.
#include "spinhooks.h"

#include <algorithm>

ApiLog g_api;

namespace {

HLOCAL WINAPI HookLocalAlloc(UINT flags, SIZE_T cb)
{
    if (g_api.localAlloc.Next()) {
        return NULL;
    }
    HLOCAL h = LocalAlloc(flags, cb);
    if (h != NULL) {
        g_api.liveBlocks.push_back(h);
    }
    return h;
}

HLOCAL WINAPI HookLocalFree(HLOCAL h)
{
    auto it = std::find(g_api.liveBlocks.begin(), g_api.liveBlocks.end(), h);
    if (it != g_api.liveBlocks.end()) {
        g_api.liveBlocks.erase(it);
        if (g_api.fKeepFreed) {
            FillMemory(h, LocalSize(h), 0xDD);
            g_api.keptBlocks.push_back(h);
            return NULL;
        }
    } else if (h != NULL) {
        ++g_api.cStrayFrees;
        // A block freed twice that is still kept must not reach the heap a second time.
        if (std::find(g_api.keptBlocks.begin(), g_api.keptBlocks.end(), h) != g_api.keptBlocks.end()) {
            return NULL;
        }
    }
    return LocalFree(h);
}

HWND WINAPI HookCreateWindowExA(DWORD ex, LPCSTR cls, LPCSTR name, DWORD style, int x, int y, int cx, int cy,
                                HWND parent, HMENU menu, HINSTANCE inst, LPVOID param)
{
    if (g_api.createWindow.Next()) {
        return NULL;
    }
    return CreateWindowExA(ex, cls, name, style, x, y, cx, cy, parent, menu, inst, param);
}

HGDIOBJ Created(HGDIOBJ h)
{
    if (h != NULL) {
        g_api.createdObjects.push_back(h);
    }
    return h;
}

HBITMAP WINAPI HookLoadBitmapA(HINSTANCE hInstance, LPCSTR pszName)
{
    if (g_api.loadBitmap.Next()) {
        return NULL;
    }
    return static_cast<HBITMAP>(Created(LoadBitmapA(hInstance, pszName)));
}

HPEN WINAPI HookCreatePen(int style, int width, COLORREF color)
{
    return static_cast<HPEN>(Created(CreatePen(style, width, color)));
}

HBRUSH WINAPI HookCreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(Created(CreateSolidBrush(color)));
}

HBITMAP WINAPI HookCreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    return static_cast<HBITMAP>(Created(CreateCompatibleBitmap(hdc, cx, cy)));
}

HBITMAP WINAPI HookCreateBitmap(int cx, int cy, UINT cPlanes, UINT cBitsPerPel, const void* pvBits)
{
    return static_cast<HBITMAP>(Created(CreateBitmap(cx, cy, cPlanes, cBitsPerPel, pvBits)));
}

HDC WINAPI HookCreateCompatibleDC(HDC hdc)
{
    HDC h = CreateCompatibleDC(hdc);
    if (h != NULL) {
        ++g_api.cCreateDC;
    }
    return h;
}

BOOL WINAPI HookDeleteDC(HDC hdc)
{
    ++g_api.cDeleteDC;
    return DeleteDC(hdc);
}

BOOL WINAPI HookDeleteObject(HGDIOBJ h)
{
    g_api.deletedObjects.push_back(h);
    return DeleteObject(h);
}

LONG WINAPI HookSetWindowLongA(HWND hwnd, int index, LONG value)
{
    ++g_api.cSetWindowLong;
    return SetWindowLongA(hwnd, index, value);
}

BOOL WINAPI HookMessageBeep(UINT type)
{
    (void)type;
    ++g_api.cBeeps;
    return TRUE;
}

UINT_PTR WINAPI HookSetTimer(HWND hwnd, UINT_PTR id, UINT ms, TIMERPROC proc)
{
    if (g_api.setTimer.Next()) {
        return 0;
    }
    const UINT_PTR result = SetTimer(hwnd, id, ms, proc);
    if (result != 0) {
        const std::pair<HWND, UINT_PTR> key(hwnd, hwnd != NULL ? id : result);
        if (std::find(g_api.liveTimers.begin(), g_api.liveTimers.end(), key) == g_api.liveTimers.end()) {
            g_api.liveTimers.push_back(key);
        }
    }
    return result;
}

BOOL WINAPI HookKillTimer(HWND hwnd, UINT_PTR id)
{
    ++g_api.cKillTimer;
    auto it = std::find(g_api.liveTimers.begin(), g_api.liveTimers.end(), std::make_pair(hwnd, id));
    if (it != g_api.liveTimers.end()) {
        g_api.liveTimers.erase(it);
    }
    return KillTimer(hwnd, id);
}

int WINAPI HookMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    g_api.boxes.push_back({owner, text != NULL ? text : "", caption != NULL ? caption : "", style});
    if (g_api.boxAnswers.empty()) {
        return IDCANCEL;
    }
    const int answer = g_api.boxAnswers.front();
    g_api.boxAnswers.erase(g_api.boxAnswers.begin());
    return answer;
}

} // namespace

bool FailurePlan::Next()
{
    ++calls;
    return failAt != 0 && (calls == failAt || (failOnward && calls > failAt));
}

StockHooks::StockHooks(HMODULE hModule, unsigned which)
{
    g_api = ApiLog();
    struct Entry { unsigned bit; const char* name; void* fn; };
    const Entry entries[] = {
        {kLocalAlloc, "LocalAlloc", reinterpret_cast<void*>(HookLocalAlloc)},
        {kLocalAlloc, "LocalFree", reinterpret_cast<void*>(HookLocalFree)},
        {kLoadBitmap, "LoadBitmapA", reinterpret_cast<void*>(HookLoadBitmapA)},
        {kCreateWindow, "CreateWindowExA", reinterpret_cast<void*>(HookCreateWindowExA)},
        {kGdi, "CreatePen", reinterpret_cast<void*>(HookCreatePen)},
        {kGdi, "CreateSolidBrush", reinterpret_cast<void*>(HookCreateSolidBrush)},
        {kGdi, "CreateCompatibleDC", reinterpret_cast<void*>(HookCreateCompatibleDC)},
        {kGdi, "CreateCompatibleBitmap", reinterpret_cast<void*>(HookCreateCompatibleBitmap)},
        {kGdi, "CreateBitmap", reinterpret_cast<void*>(HookCreateBitmap)},
        {kGdi, "DeleteDC", reinterpret_cast<void*>(HookDeleteDC)},
        {kGdi | kLoadBitmap, "DeleteObject", reinterpret_cast<void*>(HookDeleteObject)},
        {kSetWindowLong, "SetWindowLongA", reinterpret_cast<void*>(HookSetWindowLongA)},
        {kBeep, "MessageBeep", reinterpret_cast<void*>(HookMessageBeep)},
        {kTimers, "SetTimer", reinterpret_cast<void*>(HookSetTimer)},
        {kTimers, "KillTimer", reinterpret_cast<void*>(HookKillTimer)},
        {kMessageBox, "MessageBoxA", reinterpret_cast<void*>(HookMessageBoxA)},
    };
    std::vector<std::string> installed;
    for (const Entry& e : entries) {
        if ((which & e.bit) && std::find(installed.begin(), installed.end(), e.name) == installed.end()) {
            installed.push_back(e.name);
            Add(hModule, e.name, e.fn);
        }
    }
}

StockHooks::~StockHooks()
{
    for (void* pv : g_api.keptBlocks) {
        LocalFree(pv);
    }
    g_api.keptBlocks.clear();
}
