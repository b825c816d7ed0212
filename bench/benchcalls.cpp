// benchcalls.cpp - every platform function that VELMORAK.DLL imports for its measured paths,
// replaced by one that counts its calls; and the calls that each operation makes.
#include "bench.h"

#include <algorithm>
#include <type_traits>

namespace {

// return type, name, parameters, arguments
#define BENCH_COUNTED_CALLS(X) \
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
    X(HDC, CreateCompatibleDC, (HDC a), (a)) \
    X(HPEN, CreatePen, (int a, int b, COLORREF c), (a, b, c)) \
    X(HBRUSH, CreateSolidBrush, (COLORREF a), (a)) \
    X(BOOL, DeleteDC, (HDC a), (a)) \
    X(BOOL, DeleteObject, (HGDIOBJ a), (a)) \
    X(int, GetObjectA, (HANDLE a, int b, LPVOID c), (a, b, c)) \
    X(HGDIOBJ, GetStockObject, (int a), (a)) \
    X(BOOL, LineTo, (HDC a, int b, int c), (a, b, c)) \
    X(BOOL, MoveToEx, (HDC a, int b, int c, LPPOINT d), (a, b, c, d)) \
    X(BOOL, Polygon, (HDC a, const POINT* b, int c), (a, b, c)) \
    X(BOOL, Rectangle, (HDC a, int b, int c, int d, int e), (a, b, c, d, e)) \
    X(HGDIOBJ, SelectObject, (HDC a, HGDIOBJ b), (a, b)) \
    X(BOOL, SetBrushOrgEx, (HDC a, int b, int c, LPPOINT d), (a, b, c, d)) \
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
#define BENCH_COUNTED_WIDE_CALLS(X) \
    X(LONG_PTR, GetWindowLongPtrA, (HWND a, int b), (a, b)) \
    X(LONG_PTR, SetWindowLongPtrA, (HWND a, int b, LONG_PTR c), (a, b, c)) \
    X(ULONG_PTR, GetClassLongPtrA, (HWND a, int b), (a, b))
#else
// In a 32-bit process the Ptr names are macros for the Long forms, which the main list counts
// already. The empty list lets the enum, the functions and the table below expand both lists
// without a condition of their own.
#define BENCH_COUNTED_WIDE_CALLS(X)
#endif

// The enum, the counting functions and kCalls all expand the same two lists in the same order, so
// CALL_name is the place of a function both in g_acCalls and in kCalls. A new line in a list
// extends all three together.
#define BENCH_CALL_ID(ret, name, params, args) CALL_##name,
enum CallId { BENCH_COUNTED_CALLS(BENCH_CALL_ID) BENCH_COUNTED_WIDE_CALLS(BENCH_CALL_ID) CALL_COUNT };

// The tallies stand outside CallCounters because a counting function has exactly the platform
// function's parameters and so gets no object to count in. All CallCounters objects therefore
// share them, and a Reset through one clears them for the others.
LONG g_acCalls[CALL_COUNT];

// The global-scope call passes the arguments on unchanged and returns the platform function's own
// result. The table keeps the function as a void*, where the compiler can no longer check its
// type, so the static_assert demands the very same signature, calling convention included: a
// difference there would upset the stack or the arguments of the caller.
#define BENCH_COUNTING_FUNCTION(ret, name, params, args) \
    ret WINAPI Counted##name params \
    { \
        ++g_acCalls[CALL_##name]; \
        return ::name args; \
    } \
    static_assert(std::is_same<decltype(&Counted##name), decltype(&::name)>::value, #name " as declared");
BENCH_COUNTED_CALLS(BENCH_COUNTING_FUNCTION)
BENCH_COUNTED_WIDE_CALLS(BENCH_COUNTING_FUNCTION)

struct CountedCall {
    const char* pszName;
    void* pfnCounted;
};

#define BENCH_CALL_ENTRY(ret, name, params, args) {#name, reinterpret_cast<void*>(Counted##name)},
// Entry i names the function counted in g_acCalls[i]; Counts relies on this to put names to the
// tallies.
const CountedCall kCalls[CALL_COUNT] = {
    BENCH_COUNTED_CALLS(BENCH_CALL_ENTRY) BENCH_COUNTED_WIDE_CALLS(BENCH_CALL_ENTRY)
};

// Each row is an average over this many operations, so work done in only one of the four shows as
// a fraction.
const int kOpsPerCount = 4;
const int kRepeatSteps = 20;
const int kCountId = 400;
// The press must land above the middle of the arrows' client area: the row at half the height
// already belongs to the lower button, which would not give the SPN_UP steps that are checked.
const WORD kUpperButtonX = 4;
const WORD kUpperButtonY = 3;
// This must equal IDT_ARROWREPEAT: the arrows' procedure hands a WM_TIMER with another id to
// DefWindowProcA, and no step would follow.
const UINT_PTR kArrowRepeatTimer = 0xFF01;

CallsRow RowFrom(const char* pszOperation, const CallCounters& counters, int cOps)
{
    CallsRow row;
    row.pszOperation = pszOperation;
    row.cCalls = 0;
    for (const auto& count : counters.Counts()) {
        // The cast comes before the division, so six calls in four operations give 1.5 and not 1.
        const double perOp = static_cast<double>(count.second) / cOps;
        row.byName.push_back(std::make_pair(count.first, perOp));
        row.cCalls += perOp;
    }
    return row;
}

// The caller destroys the window. For a child window the menu argument carries the control's id.
HWND CreateCounted(HWND hwndHost, DWORD dwStyle)
{
    return CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | dwStyle, 10, 100, 120, 22, hwndHost,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCountId)), GetModuleHandleA(NULL), NULL);
}

} // namespace

CallCounters::CallCounters()
{
    Reset();
    for (const CountedCall& call : kCalls) {
        ImportPatch* pPatch = new ImportPatch(call.pszName, call.pfnCounted);
        // Only installed patches are kept, and the object owns them until its destructor. A
        // function whose patch did not install simply stays at zero and appears in no row.
        if (pPatch->Installed()) {
            m_patches.push_back(pPatch);
        } else {
            delete pPatch;
        }
    }
}

CallCounters::~CallCounters()
{
    // The patches go in the reverse of the order in which they were installed.
    for (auto it = m_patches.rbegin(); it != m_patches.rend(); ++it) {
        delete *it;
    }
}

void CallCounters::Reset()
{
    ZeroMemory(g_acCalls, sizeof(g_acCalls));
}

std::vector<std::pair<std::string, LONG>> CallCounters::Counts() const
{
    std::vector<std::pair<std::string, LONG>> counts;
    for (int i = 0; i < CALL_COUNT; ++i) {
        // Functions that were not called are left out, so a row lists just what its operation
        // used.
        if (g_acCalls[i] != 0) {
            counts.push_back(std::make_pair(std::string(kCalls[i].pszName), g_acCalls[i]));
        }
    }
    // The most frequent come first; the stable sort leaves equal counts in the order of the list,
    // which keeps reports comparable from run to run.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const std::pair<std::string, LONG>& a, const std::pair<std::string, LONG>& b) {
                         return a.second > b.second;
                     });
    return counts;
}

std::vector<std::string> CallCounters::Uncounted() const
{
    std::vector<std::string> uncounted;
    for (const char* pszDll : {"USER32.dll", "GDI32.dll"}) {
        for (const std::string& name : ImportedFunctions(pszDll)) {
            // The test is against the table, not against the patches installed, and compares the
            // text of the names exactly.
            const bool fCounted = std::any_of(std::begin(kCalls), std::end(kCalls),
                                              [&name](const CountedCall& c) { return name == c.pszName; });
            if (!fCounted) {
                uncounted.push_back(name);
            }
        }
    }
    return uncounted;
}

bool CountCallsPerOperation(BenchHost* pHost, std::vector<CallsRow>* pRows, std::vector<std::string>* pUncounted,
                            std::string* pstrFault)
{
    // The counters live until the function returns, by whichever path. Each section below prepares
    // first, then resets, runs its operations and takes its row, so the preparation stays out of
    // the counts.
    CallCounters counters;
    *pUncounted = counters.Uncounted();
    const HWND hwndSpin = pHost->hwndSpin;

    counters.Reset();
    for (int i = 0; i < kOpsPerCount; ++i) {
        SendMessageA(hwndSpin, SPM_STEPUP, 1, 0);
    }
    pRows->push_back(RowFrom("step (SPM_STEPUP)", counters, kOpsPerCount));

    // The value is read before the reset, so that its own message is not counted.
    INT n = SpinValue(hwndSpin);
    counters.Reset();
    for (int i = 0; i < kOpsPerCount; ++i) {
        // Each step gives a value different from the last and wraps within the range: 999998
        // becomes 5.
        n = (n + 7) % (BENCH_VALUE_MAX + 1);
        SendMessageA(hwndSpin, SPM_SETVALUE, static_cast<WPARAM>(n), 0);
    }
    pRows->push_back(RowFrom("set value (SPM_SETVALUE)", counters, kOpsPerCount));

    // The text goes straight into the edit, as typing would leave it, and differs from the value
    // last set. It is written once, before the reset, so the row averages four reads after a
    // single change.
    SetWindowTextA(pHost->hwndSpinEdit, NumberText((n + 500) % (BENCH_VALUE_MAX + 1)).c_str());
    counters.Reset();
    for (int i = 0; i < kOpsPerCount; ++i) {
        INT nRead = 0;
        SendMessageA(hwndSpin, SPM_GETVALUE, reinterpret_cast<WPARAM>(&nRead), 0);
    }
    pRows->push_back(RowFrom("get value of typed number", counters, kOpsPerCount));

    counters.Reset();
    for (int i = 0; i < kOpsPerCount; ++i) {
        // RDW_UPDATENOW has the windows painted before the call returns. Without it the four
        // invalidations could merge into one later paint, outside the count.
        RedrawWindow(hwndSpin, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    pRows->push_back(RowFrom("full paint with arrows", counters, kOpsPerCount));

    const DWORD adwStyles[] = {0, SPS_ARROWS};
    const char* const apszCreate[] = {"create + destroy", "create + destroy, SPS_ARROWS"};
    for (int k = 0; k < 2; ++k) {
        counters.Reset();
        for (int i = 0; i < kOpsPerCount; ++i) {
            const HWND hwnd = CreateCounted(pHost->hwndHost, adwStyles[k]);
            if (hwnd == NULL) {
                *pstrFault = "no control made for counting the calls";
                return false;
            }
            DestroyWindow(hwnd);
        }
        pRows->push_back(RowFrom(apszCreate[k], counters, kOpsPerCount));
    }

    // With 12 notifications before the press, the press brings the 13th and the twenty repeats end
    // at 33, the total at which the release is posted.
    const LONG cUps = NotificationCount(SPN_UP);
    SendMessageA(pHost->hwndSpinArrows, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kUpperButtonX, kUpperButtonY));
    ArmArrowRelease(pHost->hwndSpinArrows, cUps + 1 + kRepeatSteps);
    // The press and its own step come before the reset, so only repeated steps are counted.
    counters.Reset();
    // This one message has to carry all twenty steps, since the row is taken as soon as it returns
    // and is divided by kRepeatSteps.
    SendMessageA(pHost->hwndSpinArrows, WM_TIMER, kArrowRepeatTimer, 0);
    pRows->push_back(RowFrom("auto-repeat step", counters, kRepeatSteps));
    ArmArrowRelease(NULL, 0);
    // What is still queued is dispatched after the row is taken, so it adds nothing to it, but
    // before the check, so a late extra step is noticed too.
    PumpBench();
    if (NotificationCount(SPN_UP) != cUps + 1 + kRepeatSteps) {
        *pstrFault = "the counted repeat made a wrong number of steps";
        return false;
    }
    return true;
}
