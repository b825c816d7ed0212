// benchhost.cpp - the benchmark's host window: it counts the notifications it hears, lets a
// held arrow go after a set number of steps, and holds the floor's Edit and the measured control.
#include "bench.h"

#include "valuelogic.h"

namespace {

const char kHostClass[] = "VelmorakBenchHost";
const int kSpinId = 100;
const int kFloorId = 101;
const int kSpinWidth = 120;
const int kSpinHeight = 22;
const UINT kFirstCode = SPN_UP;
const UINT kCodeCount = SPN_KILLFOCUS - SPN_UP + 1;

LONG g_acNotes[kCodeCount];
HWND g_hwndReleaseArrows = NULL;
LONG g_cReleaseAtUp = 0;

void OnHostCommand(WPARAM wParam)
{
    const UINT code = HIWORD(wParam);
    if (code < kFirstCode || code >= kFirstCode + kCodeCount) {
        return;
    }
    ++g_acNotes[code - kFirstCode];
    // Posted, as the mouse would queue it: the repeat loop ends when it finds it waiting.
    if (code == SPN_UP && g_hwndReleaseArrows != NULL && g_acNotes[SPN_UP - kFirstCode] == g_cReleaseAtUp) {
        PostMessageA(g_hwndReleaseArrows, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        g_hwndReleaseArrows = NULL;
    }
}

LRESULT CALLBACK BenchHostWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        OnHostCommand(wParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool RegisterHostClass()
{
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.lpfnWndProc = BenchHostWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = kHostClass;
    return RegisterClassA(&wc) != 0;
}

} // namespace

bool CreateBenchHost(BenchHost* pHost)
{
    ZeroMemory(pHost, sizeof(*pHost));
    if (!RegisterHostClass()) {
        return false;
    }
    const HINSTANCE hInstance = GetModuleHandleA(NULL);
    pHost->hwndHost = CreateWindowExA(0, kHostClass, "VELMORAK.DLL benchmark",
                                      WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 520, NULL,
                                      NULL, hInstance, NULL);
    if (pHost->hwndHost == NULL) {
        return false;
    }
    pHost->hwndSpin = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | SPS_ARROWS, 10, 10, kSpinWidth,
                                      kSpinHeight, pHost->hwndHost,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSpinId)), hInstance, NULL);
    if (pHost->hwndSpin == NULL) {
        return false;
    }
    pHost->hwndSpinEdit = FindWindowExA(pHost->hwndSpin, NULL, "Edit", NULL);
    pHost->hwndSpinArrows = FindWindowExA(pHost->hwndSpin, NULL, SPIN_ARROWS_CLASS, NULL);
    if (pHost->hwndSpinEdit == NULL || pHost->hwndSpinArrows == NULL) {
        return false;
    }
    // The floor's Edit has the size and the style of the control's own.
    RECT rcEdit;
    GetClientRect(pHost->hwndSpinEdit, &rcEdit);
    pHost->hwndFloorEdit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL,
                                           10, 50, rcEdit.right, rcEdit.bottom, pHost->hwndHost,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFloorId)), hInstance,
                                           NULL);
    if (pHost->hwndFloorEdit == NULL) {
        return false;
    }
    if (SendMessageA(pHost->hwndSpin, SPM_SETRANGE, BENCH_VALUE_MAX, 0) != TRUE ||
        SendMessageA(pHost->hwndSpin, SPM_SETVALUE, BENCH_VALUE_START, 0) != TRUE) {
        return false;
    }
    pHost->nFloorNext = BENCH_VALUE_START;
    SetWindowTextA(pHost->hwndFloorEdit, NumberText(pHost->nFloorNext).c_str());
    PumpBench();
    return true;
}

void DestroyBenchHost(BenchHost* pHost)
{
    if (pHost->hwndHost != NULL) {
        DestroyWindow(pHost->hwndHost);
        pHost->hwndHost = NULL;
    }
    PumpBench();
}

LONG NotificationCount(UINT code)
{
    return g_acNotes[code - kFirstCode];
}

void ArmArrowRelease(HWND hwndArrows, LONG cUpTotal)
{
    g_hwndReleaseArrows = cUpTotal != 0 ? hwndArrows : NULL;
    g_cReleaseAtUp = cUpTotal;
}

void PumpBench()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::string WindowText(HWND hwnd)
{
    char sz[SPIN_TEXT_CHARS] = "";
    GetWindowTextA(hwnd, sz, sizeof(sz));
    return sz;
}

INT SpinValue(HWND hwndSpin)
{
    INT n = -1;
    SendMessageA(hwndSpin, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0);
    return n;
}

std::string NumberText(INT n)
{
    char sz[SPIN_NUMBER_CHARS];
    SpinFormatNumber(n, false, 0, sz);
    return sz;
}
