// host.cpp - the recording parent window.
#include "spintest.h"

namespace {

const char kHostClass[] = "SpinTestHost";

LRESULT CALLBACK HostWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Recorder* rec = reinterpret_cast<Recorder*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (rec != NULL) {
        switch (message) {
        case WM_COMMAND:
            rec->OnCommand(hwnd, wParam, lParam);
            return 0;
        case WM_CTLCOLOREDIT:
            return reinterpret_cast<LRESULT>(rec->hbrCtlColor);
        case WM_KEYDOWN:
        case WM_CHAR: {
            MSG msg = {};
            msg.hwnd = hwnd;
            msg.message = message;
            msg.wParam = wParam;
            msg.lParam = lParam;
            rec->keys.push_back(msg);
            return 0;
        }
        default:
            break;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterHostClass()
{
    static bool fDone = false;
    if (fDone) {
        return;
    }
    RegisterFaceClass(kHostClass, HostWndProc);
    fDone = true;
}

} // namespace

void RegisterFaceClass(const char* pszClass, WNDPROC pfnWndProc)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = pfnWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = pszClass;
    RegisterClassA(&wc);
}

Host::Host(Showing showing)
{
    RegisterHostClass();
    const DWORD dwVisible = showing == kActivated ? WS_VISIBLE : 0;
    m_hwnd = CreateWindowExA(0, kHostClass, "Spin test host", WS_OVERLAPPEDWINDOW | dwVisible | WS_CLIPCHILDREN, 0,
                             0, 480, 320, NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (m_hwnd == NULL) {
        ADD_FAILURE() << "the host window was not created: error " << GetLastError();
    }
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&rec));
    if (showing == kShownInactive) {
        ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    }
    Pump();
}

Host::~Host()
{
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
    Pump();
}

HWND Host::Create(DWORD style, int id, int x, int y, int cx, int cy)
{
    const HWND hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_hwnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(NULL), NULL);
    // Tests make creations fail on purpose; one that fails without the class is no such test.
    const DWORD dwError = GetLastError();
    WNDCLASSA wc;
    if (hwnd == NULL && !GetClassInfoA(SpinModule(), SPIN_CLASS, &wc)) {
        ADD_FAILURE() << "no control: the class \"" SPIN_CLASS "\" is not registered (creation error " << dwError
                      << ")";
    }
    return hwnd;
}
