// benchlimit.cpp - the structural limit: the control's three windows with the same styles and
// sizes, doing only what they cannot avoid. The frame is one call, the Edit paints its text, the
// arrows copy one ready-made picture of both buttons; creation makes and destroys the windows and
// loads and deletes the four bitmaps; a read is a message that the control window answers with
// the text that its Edit's own procedure gives (the Edit subclassed, as the control's is), and
// the number parsed from it.
#include "bench.h"

#include "valuelogic.h"

namespace {

const char kLimitControlClass[] = "VelmorakBenchLimitControl";
const char kLimitArrowsClass[] = "VelmorakBenchLimitArrows";
const DWORD kEditStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL;
const char* const kBitmapNames[] = {"Up", "Down", "UpDisabled", "DownDisabled"};
const int kLimitId = 300;
const SIZE kControlSize = {120, 22};
const long kPaintsPerFullPaint = 2; // the frame's and the arrows'
const UINT kLimitReadMessage = WM_APP; // wParam: the INT that receives the number
const int kEditSlot = 4;               // where the control keeps its record: here, its Edit

HDC g_hdcPicture = NULL;
HBITMAP g_hbmPicture = NULL;
HGDIOBJ g_hbmPictureOld = NULL;
LONG g_cLimitPaints = 0;
HWND g_hwndReadLimit = NULL;
WNDPROC g_pfnLimitEditProc = NULL;

// The least a subclass does: every message passed on.
LRESULT CALLBACK LimitEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(g_pfnLimitEditProc, hwnd, message, wParam, lParam);
}

HWND LimitEdit(HWND hwnd)
{
    return reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, kEditSlot));
}

LRESULT CALLBACK LimitControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        rc.right -= GetSystemMetrics(SM_CXVSCROLL);
        FrameRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        ++g_cLimitPaints;
        return 0;
    }
    if (message == kLimitReadMessage) {
        char sz[SPIN_TEXT_CHARS];
        sz[0] = '\0';
        CallWindowProcA(g_pfnLimitEditProc, LimitEdit(hwnd), WM_GETTEXT, sizeof(sz), reinterpret_cast<LPARAM>(sz));
        return SpinIsValidNumber(sz, reinterpret_cast<INT*>(wParam));
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK LimitArrowsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, g_hdcPicture, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        EndPaint(hwnd, &ps);
        ++g_cLimitPaints;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The same class styles and extra bytes as the control's classes.
bool RegisterLimitClass(LPCSTR pszName, WNDPROC pfnProc, UINT style, int cbExtra)
{
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.style = style;
    wc.lpfnWndProc = pfnProc;
    wc.cbWndExtra = cbExtra;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = pszName;
    return RegisterClassA(&wc) != 0;
}

// The control's three windows, as its creation makes them and its first paint places them.
HWND CreateLimitWindows(HWND hwndParent, int x, int y, bool fArrows)
{
    const HINSTANCE hInstance = GetModuleHandleA(NULL);
    const HWND hwnd = CreateWindowExA(0, kLimitControlClass, "", WS_CHILD | WS_VISIBLE, x, y, kControlSize.cx,
                                      kControlSize.cy, hwndParent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLimitId)), hInstance, NULL);
    if (hwnd == NULL) {
        return NULL;
    }
    const int cxScroll = GetSystemMetrics(SM_CXVSCROLL);
    const int cxEdit = kControlSize.cx - (fArrows ? cxScroll : 0) - 2;
    const HWND hwndEdit = CreateWindowExA(0, "Edit", "", kEditStyle, 1, 1, cxEdit, kControlSize.cy - 2, hwnd,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)), hInstance, NULL);
    const HWND hwndArrows = fArrows ? CreateWindowExA(0, kLimitArrowsClass, NULL, WS_CHILD | WS_VISIBLE,
                                                      cxEdit + 2, 0, cxScroll, kControlSize.cy, hwnd, NULL,
                                                      hInstance, NULL)
                                    : NULL;
    if (hwndEdit == NULL || (fArrows && hwndArrows == NULL)) {
        DestroyWindow(hwnd);
        return NULL;
    }
    return hwnd;
}

bool LimitCreateBatch(BenchHost* pHost, bool fArrows, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    const HMODULE hmodSpin = SpinModule();
    int cWhole = 0;
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        HBITMAP ahbm[4] = {NULL, NULL, NULL, NULL};
        bool fBitmaps = true;
        if (fArrows) {
            for (int b = 0; b < 4; ++b) {
                ahbm[b] = LoadBitmapA(hmodSpin, kBitmapNames[b]);
                fBitmaps = fBitmaps && ahbm[b] != NULL;
            }
        }
        const HWND hwnd = CreateLimitWindows(pHost->hwndHost, 10, 100, fArrows);
        if (hwnd != NULL && fBitmaps) {
            ++cWhole;
        }
        if (hwnd != NULL) {
            DestroyWindow(hwnd);
        }
        for (HBITMAP hbm : ahbm) {
            if (hbm != NULL) {
                DeleteObject(hbm);
            }
        }
    }
    pTimer->Stop();
    if (cWhole != cOps) {
        *pstrFault = "the limit's windows or bitmaps could not all be made";
        return false;
    }
    return true;
}

} // namespace

bool CreateLimitControl(BenchHost* pHost)
{
    if (!RegisterLimitClass(kLimitControlClass, LimitControlProc, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW,
                            SPIN_EXTRA_BYTES) ||
        !RegisterLimitClass(kLimitArrowsClass, LimitArrowsProc, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                            4)) {
        return false;
    }
    pHost->hwndLimit = CreateLimitWindows(pHost->hwndHost, 10, 130, true);
    g_hwndReadLimit = CreateLimitWindows(pHost->hwndHost, 150, 130, false);
    if (pHost->hwndLimit == NULL || g_hwndReadLimit == NULL) {
        return false;
    }
    SetWindowLongPtrA(g_hwndReadLimit, kEditSlot,
                      reinterpret_cast<LONG_PTR>(FindWindowExA(g_hwndReadLimit, NULL, "Edit", NULL)));
    g_pfnLimitEditProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(LimitEdit(g_hwndReadLimit), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LimitEditProc)));
    SetWindowTextA(FindWindowExA(pHost->hwndLimit, NULL, "Edit", NULL), NumberText(BENCH_VALUE_START).c_str());
    // The ready-made picture of both buttons: what it shows costs nothing to copy.
    const HDC hdcScreen = GetDC(pHost->hwndLimit);
    g_hdcPicture = CreateCompatibleDC(hdcScreen);
    g_hbmPicture = CreateCompatibleBitmap(hdcScreen, GetSystemMetrics(SM_CXVSCROLL), kControlSize.cy);
    ReleaseDC(pHost->hwndLimit, hdcScreen);
    if (g_hdcPicture == NULL || g_hbmPicture == NULL) {
        return false;
    }
    g_hbmPictureOld = SelectObject(g_hdcPicture, g_hbmPicture);
    RECT rc = {0, 0, GetSystemMetrics(SM_CXVSCROLL), kControlSize.cy};
    FillRect(g_hdcPicture, &rc, GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

void DestroyLimitControl()
{
    if (g_hdcPicture != NULL) {
        SelectObject(g_hdcPicture, g_hbmPictureOld);
        DeleteDC(g_hdcPicture);
        g_hdcPicture = NULL;
    }
    if (g_hbmPicture != NULL) {
        DeleteObject(g_hbmPicture);
        g_hbmPicture = NULL;
    }
}

bool LimitPaint(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    const LONG cBefore = g_cLimitPaints;
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        RedrawWindow(pHost->hwndLimit, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    pTimer->Stop();
    if (g_cLimitPaints - cBefore != kPaintsPerFullPaint * cOps) {
        *pstrFault = "the limit's frame and arrows were not painted at every full paint";
        return false;
    }
    return true;
}

// The floor's number, read as the control is read: a message, then the Edit's text from the
// Edit's own procedure.
bool LimitRead(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    SetWindowTextA(LimitEdit(g_hwndReadLimit), NumberText(pHost->nFloorNext).c_str());
    int cWrong = 0;
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        INT n = -1;
        if (SendMessageA(g_hwndReadLimit, kLimitReadMessage, reinterpret_cast<WPARAM>(&n), 0) != TRUE ||
            n != pHost->nFloorNext) {
            ++cWrong;
        }
    }
    pTimer->Stop();
    if (cWrong != 0) {
        *pstrFault = "the limit read " + std::to_string(cWrong) + " wrong numbers of " + std::to_string(cOps);
        return false;
    }
    return true;
}

bool LimitCreateArrows(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    return LimitCreateBatch(pHost, true, cOps, pTimer, pstrFault);
}

bool LimitCreate(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    return LimitCreateBatch(pHost, false, cOps, pTimer, pstrFault);
}
