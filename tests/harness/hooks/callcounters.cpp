// callcounters.cpp - every platform function that VELMORAK.DLL imports for the paths that a
// host drives, replaced by one that counts its calls.
#include "spinhooks.h"

#include <algorithm>
#include <type_traits>

namespace {

// return type, name, parameters, arguments
#define COUNTED_CALLS(X) \
    X(HDC, BeginPaint, (HWND a, LPPAINTSTRUCT b), (a, b)) \
    X(LRESULT, CallWindowProcA, (WNDPROC a, HWND b, UINT c, WPARAM d, LPARAM e), (a, b, c, d, e)) \
    X(DWORD, CharUpperBuffA, (LPSTR a, DWORD b), (a, b)) \
    X(BOOL, ClientToScreen, (HWND a, LPPOINT b), (a, b)) \
    X(HWND, CreateWindowExA, (DWORD a, LPCSTR b, LPCSTR c, DWORD d, int e, int f, int g, int h, HWND i, HMENU j, \
                              HINSTANCE k, LPVOID l), (a, b, c, d, e, f, g, h, i, j, k, l)) \
    X(LRESULT, DefWindowProcA, (HWND a, UINT b, WPARAM c, LPARAM d), (a, b, c, d)) \
    X(BOOL, DestroyWindow, (HWND a), (a)) \
    X(BOOL, EnableWindow, (HWND a, BOOL b), (a, b)) \
    X(BOOL, EndPaint, (HWND a, const PAINTSTRUCT* b), (a, b)) \
    X(HWND, GetNextDlgTabItem, (HWND a, HWND b, BOOL c), (a, b, c)) \
    X(HWND, GetCapture, (), ()) \
    X(DWORD, GetClassLongA, (HWND a, int b), (a, b)) \
    X(int, GetClassNameA, (HWND a, LPSTR b, int c), (a, b, c)) \
    X(BOOL, GetClientRect, (HWND a, LPRECT b), (a, b)) \
    X(HWND, GetDlgItem, (HWND a, int b), (a, b)) \
    X(SHORT, GetKeyState, (int a), (a)) \
    X(DWORD, GetSysColor, (int a), (a)) \
    X(HBRUSH, GetSysColorBrush, (int a), (a)) \
    X(int, GetSystemMetrics, (int a), (a)) \
    X(LONG, GetWindowLongA, (HWND a, int b), (a, b)) \
    X(int, GetWindowTextA, (HWND a, LPSTR b, int c), (a, b, c)) \
    X(DWORD, GetWindowThreadProcessId, (HWND a, LPDWORD b), (a, b)) \
    X(BOOL, InvalidateRect, (HWND a, const RECT* b, BOOL c), (a, b, c)) \
    X(BOOL, IsWindow, (HWND a), (a)) \
    X(BOOL, KillTimer, (HWND a, UINT_PTR b), (a, b)) \
    X(HBITMAP, LoadBitmapA, (HINSTANCE a, LPCSTR b), (a, b)) \
    X(HCURSOR, LoadCursorA, (HINSTANCE a, LPCSTR b), (a, b)) \
    X(BOOL, MessageBeep, (UINT a), (a)) \
    X(int, MessageBoxA, (HWND a, LPCSTR b, LPCSTR c, UINT d), (a, b, c, d)) \
    X(BOOL, MoveWindow, (HWND a, int b, int c, int d, int e, BOOL f), (a, b, c, d, e, f)) \
    X(BOOL, PeekMessageA, (LPMSG a, HWND b, UINT c, UINT d, UINT e), (a, b, c, d, e)) \
    X(BOOL, PostMessageA, (HWND a, UINT b, WPARAM c, LPARAM d), (a, b, c, d)) \
    X(ATOM, RegisterClassA, (const WNDCLASSA* a), (a)) \
    X(BOOL, ReleaseCapture, (), ()) \
    X(BOOL, ScreenToClient, (HWND a, LPPOINT b), (a, b)) \
    X(LRESULT, SendMessageA, (HWND a, UINT b, WPARAM c, LPARAM d), (a, b, c, d)) \
    X(HWND, SetCapture, (HWND a), (a)) \
    X(HWND, SetFocus, (HWND a), (a)) \
    X(UINT_PTR, SetTimer, (HWND a, UINT_PTR b, UINT c, TIMERPROC d), (a, b, c, d)) \
    X(LONG, SetWindowLongA, (HWND a, int b, LONG c), (a, b, c)) \
    X(BOOL, SetWindowTextA, (HWND a, LPCSTR b), (a, b)) \
    X(BOOL, UpdateWindow, (HWND a), (a)) \
    X(int, FillRect, (HDC a, const RECT* b, HBRUSH c), (a, b, c)) \
    X(BOOL, SystemParametersInfoA, (UINT a, UINT b, PVOID c, UINT d), (a, b, c, d)) \
    X(BOOL, BitBlt, (HDC a, int b, int c, int d, int e, HDC f, int g, int h, DWORD i), (a, b, c, d, e, f, g, h, i)) \
    X(HBITMAP, CreateBitmap, (int a, int b, UINT c, UINT d, const void* e), (a, b, c, d, e)) \
    X(HBITMAP, CreateCompatibleBitmap, (HDC a, int b, int c), (a, b, c)) \
    X(HDC, CreateCompatibleDC, (HDC a), (a)) \
    X(HPEN, CreatePen, (int a, int b, COLORREF c), (a, b, c)) \
    X(HBRUSH, CreateSolidBrush, (COLORREF a), (a)) \
    X(BOOL, DeleteDC, (HDC a), (a)) \
    X(BOOL, DeleteObject, (HGDIOBJ a), (a)) \
    X(int, GetObjectA, (HANDLE a, int b, LPVOID c), (a, b, c)) \
    X(HGDIOBJ, GetCurrentObject, (HDC a, UINT b), (a, b)) \
    X(int, GetDeviceCaps, (HDC a, int b), (a, b)) \
    X(HGDIOBJ, GetStockObject, (int a), (a)) \
    X(int, GetStretchBltMode, (HDC a), (a)) \
    X(BOOL, LineTo, (HDC a, int b, int c), (a, b, c)) \
    X(BOOL, MoveToEx, (HDC a, int b, int c, LPPOINT d), (a, b, c, d)) \
    X(BOOL, Polygon, (HDC a, const POINT* b, int c), (a, b, c)) \
    X(BOOL, Rectangle, (HDC a, int b, int c, int d, int e), (a, b, c, d, e)) \
    X(HGDIOBJ, SelectObject, (HDC a, HGDIOBJ b), (a, b)) \
    X(COLORREF, SetBkColor, (HDC a, COLORREF b), (a, b)) \
    X(BOOL, SetBrushOrgEx, (HDC a, int b, int c, LPPOINT d), (a, b, c, d)) \
    X(COLORREF, SetDCBrushColor, (HDC a, COLORREF b), (a, b)) \
    X(COLORREF, SetDCPenColor, (HDC a, COLORREF b), (a, b)) \
    X(int, SetStretchBltMode, (HDC a, int b), (a, b)) \
    X(COLORREF, SetTextColor, (HDC a, COLORREF b), (a, b)) \
    X(BOOL, StretchBlt, (HDC a, int b, int c, int d, int e, HDC f, int g, int h, int i, int j, DWORD k), \
                        (a, b, c, d, e, f, g, h, i, j, k)) \
    X(BOOL, UnrealizeObject, (HGDIOBJ a), (a)) \
    X(DWORD, GetCurrentProcessId, (), ()) \
    X(HMODULE, GetModuleHandleA, (LPCSTR a), (a)) \
    X(HLOCAL, LocalAlloc, (UINT a, SIZE_T b), (a, b)) \
    X(HLOCAL, LocalFree, (HLOCAL a), (a)) \
    X(int, lstrcmpA, (LPCSTR a, LPCSTR b), (a, b)) \
    X(LPSTR, lstrcpyA, (LPSTR a, LPCSTR b), (a, b)) \
    X(int, lstrlenA, (LPCSTR a), (a))

// The pointer-wide forms exist as functions of their own only in a 64-bit process.
#ifdef _WIN64
#define COUNTED_WIDE_CALLS(X) \
    X(LONG_PTR, GetWindowLongPtrA, (HWND a, int b), (a, b)) \
    X(LONG_PTR, SetWindowLongPtrA, (HWND a, int b, LONG_PTR c), (a, b, c)) \
    X(ULONG_PTR, GetClassLongPtrA, (HWND a, int b), (a, b))
#else
// In a 32-bit process the pointer-wide names are macros for the plain functions already listed
// above, so this list is empty and the expansions below need no condition of their own.
#define COUNTED_WIDE_CALLS(X)
#endif

#define CALL_ID(ret, name, params, args) CALL_##name,
// The same lists are expanded three times in the same order: into these indices, into the counting
// functions and into kCalls. An index therefore means the same function everywhere: BeginPaint
// stands first, so CALL_BeginPaint is 0, and both g_acCalls[0] and kCalls[0] belong to it.
// CALL_COUNT comes last and so equals the number of functions.
enum CallId { COUNTED_CALLS(CALL_ID) COUNTED_WIDE_CALLS(CALL_ID) CALL_COUNT };

// Kept outside the class because a replacement has the platform's signature and receives no
// object. Resetting one CallCounters therefore clears the counts that any other would report.
long g_acCalls[CALL_COUNT];

// For GetKeyState this makes CountedGetKeyState(int a), which adds one and returns
// ::GetKeyState(a). That inner call goes through the import table of the module holding this code,
// not through the patched slot. So the patched module must be a different one, or the counter
// would call itself, and a hook that held the slot earlier is bypassed while the counter is there.
// The assertion compares the full function types, since the cast to void* in kCalls would hide a
// wrong parameter or calling convention.
#define COUNTING_FUNCTION(ret, name, params, args) \
    ret WINAPI Counted##name params \
    { \
        ++g_acCalls[CALL_##name]; \
        return ::name args; \
    } \
    static_assert(std::is_same<decltype(&Counted##name), decltype(&::name)>::value, #name " as declared");
COUNTED_CALLS(COUNTING_FUNCTION)
COUNTED_WIDE_CALLS(COUNTING_FUNCTION)

struct CountedCall {
    // Spelled as the import table spells it, with the A suffix, because FindImportSlot looks for
    // exactly this text.
    const char* pszName;
    // Untyped so that functions of different signatures fit in one table; it is only written into
    // a slot, never called from here.
    void* pfnCounted;
};

#define CALL_ENTRY(ret, name, params, args) {#name, reinterpret_cast<void*>(Counted##name)},
const CountedCall kCalls[CALL_COUNT] = {
    COUNTED_CALLS(CALL_ENTRY) COUNTED_WIDE_CALLS(CALL_ENTRY)
};

} // namespace

// Takes whatever part of the table the module imports. The slot is looked up before Add is called
// because Add would list an absent function as missing, and here absence is normal: Missing() is
// empty after this constructor.
CallCounters::CallCounters(HMODULE hModule)
    : m_hModule(hModule)
{
    Reset();
    for (const CountedCall& call : kCalls) {
        if (FindImportSlot(hModule, call.pszName) != NULL) {
            Add(hModule, call.pszName, call.pfnCounted);
        }
    }
}

// A requested name can end up missing in two ways: it has no entry in kCalls, which is noted here,
// or it has one but the module does not import it, which Add notes itself.
CallCounters::CallCounters(HMODULE hModule, const std::vector<std::string>& functions)
    : m_hModule(hModule)
{
    Reset();
    for (const std::string& name : functions) {
        const auto it = std::find_if(std::begin(kCalls), std::end(kCalls),
                                     [&name](const CountedCall& c) { return name == c.pszName; });
        if (it != std::end(kCalls)) {
            Add(hModule, it->pszName, it->pfnCounted);
        } else {
            AddMissing(name);
        }
    }
}

// Clears the numbers and leaves the patches in place, so a test can set up its windows, reset, and
// then measure a single action.
void CallCounters::Reset()
{
    ZeroMemory(g_acCalls, sizeof(g_acCalls));
}

// Zero is the answer both for a function that was not called and for a name without a counter;
// Installed() tells the two apart. The comparison below uses this program's own lstrcmpA, so
// asking does not disturb the counts when another module is patched.
long CallCounters::Count(const char* pszFunction) const
{
    for (int i = 0; i < CALL_COUNT; ++i) {
        if (lstrcmpA(kCalls[i].pszName, pszFunction) == 0) {
            return g_acCalls[i];
        }
    }
    return 0;
}

std::vector<std::pair<std::string, long>> CallCounters::Counts() const
{
    std::vector<std::pair<std::string, long>> counts;
    for (int i = 0; i < CALL_COUNT; ++i) {
        if (g_acCalls[i] != 0) {
            counts.push_back(std::make_pair(std::string(kCalls[i].pszName), g_acCalls[i]));
        }
    }
    // The stable sort keeps table order among equal counts, so the same calls give the same
    // listing on each run. With BeginPaint 2, EndPaint 2 and FillRect 5 the result is FillRect,
    // BeginPaint, EndPaint.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const std::pair<std::string, long>& a, const std::pair<std::string, long>& b) {
                         return a.second > b.second;
                     });
    return counts;
}

// Compares the imports with the whole of kCalls, not with what this object patched: a function
// left out of the names given to the second constructor is not reported if the table has it.
// Imports by ordinal carry no name and do not appear.
std::vector<std::string> CallCounters::Uncounted() const
{
    std::vector<std::string> uncounted;
    for (const char* pszDll : {"USER32.dll", "GDI32.dll"}) {
        for (const std::string& name : ImportedFunctions(m_hModule, pszDll)) {
            const bool fCounted = std::any_of(std::begin(kCalls), std::end(kCalls),
                                              [&name](const CountedCall& c) { return name == c.pszName; });
            if (!fCounted) {
                uncounted.push_back(name);
            }
        }
    }
    return uncounted;
}
