// spindpi.cpp - the window's own DPI, where the system says it, and the control's layout again
// when that DPI changes.
#include "spinops.h"
#include "spinlook.h"

namespace {

typedef UINT(WINAPI* PFNGETDPIFORWINDOW)(HWND);
typedef UINT(WINAPI* PFNGETDPIFORSYSTEM)();
typedef int(WINAPI* PFNGETSYSTEMMETRICSFORDPI)(int, UINT);

// Found by name: older systems have none of these.
FARPROC UserFunction(LPCSTR pszName)
{
    const HMODULE hmodUser = GetModuleHandleA("user32.dll");
    return hmodUser != NULL ? GetProcAddress(hmodUser, pszName) : NULL;
}

} // namespace

UINT SpinWindowDpi(HWND hwnd)
{
    const PFNGETDPIFORWINDOW pfn = SpinFunctionAs<PFNGETDPIFORWINDOW>(UserFunction("GetDpiForWindow"));
    return pfn != NULL ? pfn(hwnd) : 0;
}

INT SpinScrollBarWidth(HWND hwnd)
{
    // A window at the system's DPI has the system's metrics.
    const UINT nDpi = SpinWindowDpi(hwnd);
    const PFNGETDPIFORSYSTEM pfnSystemDpi = SpinFunctionAs<PFNGETDPIFORSYSTEM>(UserFunction("GetDpiForSystem"));
    const PFNGETSYSTEMMETRICSFORDPI pfnMetric =
        SpinFunctionAs<PFNGETSYSTEMMETRICSFORDPI>(UserFunction("GetSystemMetricsForDpi"));
    const int cx = nDpi != 0 && pfnSystemDpi != NULL && pfnMetric != NULL && nDpi != pfnSystemDpi()
                       ? pfnMetric(SM_CXVSCROLL, nDpi)
                       : GetSystemMetrics(SM_CXVSCROLL);
    return static_cast<INT>(LOWORD(cx));
}

void RelayoutSpinForDpi(HWND hwnd, SPINDATA* pData)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    LayoutSpinChildren(hwnd, pData, SIZE_RESTORED, rc.right, rc.bottom);
    InvalidateRect(hwnd, NULL, TRUE);
}
