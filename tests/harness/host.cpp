// host.cpp - the recording parent window, the notification records and their comparison.
#include "spintest.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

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
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostWndProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
    fDone = true;
}

} // namespace

bool operator==(const Notification& a, const Notification& b)
{
    return a.code == b.code && a.id == b.id && a.text == b.text;
}

std::string CodeName(UINT code)
{
    switch (code) {
    case SPN_UP: return "SPN_UP";
    case SPN_DOWN: return "SPN_DOWN";
    case SPN_RELEASE: return "SPN_RELEASE";
    case SPN_CHANGE: return "SPN_CHANGE";
    case SPN_SETFOCUS: return "SPN_SETFOCUS";
    case SPN_KILLFOCUS: return "SPN_KILLFOCUS";
    default: {
        std::ostringstream os;
        os << "0x" << std::hex << code;
        return os.str();
    }
    }
}

std::ostream& operator<<(std::ostream& os, const Notification& n)
{
    return os << "{" << CodeName(n.code) << ", " << n.id << ", \"" << n.text << "\"}";
}

::testing::AssertionResult SameSequence(const std::vector<Notification>& actual,
                                        const std::vector<Notification>& expected)
{
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream os;
    os << "notifications differ\n" << std::left << std::setw(40) << "  actual" << "expected\n";
    const size_t c = std::max(actual.size(), expected.size());
    for (size_t i = 0; i < c; ++i) {
        std::ostringstream a, e;
        if (i < actual.size()) a << actual[i];
        if (i < expected.size()) e << expected[i];
        const bool same = i < actual.size() && i < expected.size() && actual[i] == expected[i];
        os << (same ? "  " : "! ") << std::setw(38) << a.str() << e.str() << "\n";
    }
    return ::testing::AssertionFailure() << os.str();
}

std::vector<Notification> Recorder::Take()
{
    std::vector<Notification> notes;
    notes.swap(m_notes);
    return notes;
}

void Recorder::Clear()
{
    m_notes.clear();
    keys.clear();
    commands.clear();
}

void Recorder::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const HWND hwndFrom = reinterpret_cast<HWND>(lParam);
    commands.push_back({hwnd, wParam, lParam});
    Notification n;
    n.code = HIWORD(wParam);
    n.id = LOWORD(wParam);
    HWND hwndEdit = hwndFrom != NULL ? GetDlgItem(hwndFrom, IDC_SPINEDIT) : NULL;
    n.text = hwndEdit != NULL ? TextOf(hwndEdit) : std::string();
    m_notes.push_back(n);
    if (onCommand) {
        onCommand(n, hwndFrom);
    }
}

Host::Host()
{
    RegisterHostClass();
    m_hwnd = CreateWindowExA(0, kHostClass, "Spin test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                             0, 0, 480, 320, NULL, NULL, GetModuleHandleA(NULL), NULL);
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&rec));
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
    return CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(NULL), NULL);
}
