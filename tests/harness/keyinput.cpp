// keyinput.cpp - the log of what passes the edit subclass, key messages, held keys, the
// clipboard and pastes, and the dialog's message loop.
#include "keyinput.h"

#include <algorithm>

#include <gtest/gtest-spi.h>

namespace {

EditPassLog* g_pPassLog = NULL;

LRESULT WINAPI HookCallWindowProcA(WNDPROC pfn, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_pPassLog != NULL) {
        g_pPassLog->passed.push_back(MakeMsg(hwnd, message, wParam, lParam));
    }
    return CallWindowProcA(pfn, hwnd, message, wParam, lParam);
}

} // namespace

EditPassLog::EditPassLog()
    : m_hook("CallWindowProcA", reinterpret_cast<void*>(HookCallWindowProcA))
{
    EXPECT_TRUE(m_hook.Installed()) << "VELMORAK.DLL does not import CallWindowProcA";
    g_pPassLog = this;
}

EditPassLog::~EditPassLog()
{
    g_pPassLog = NULL;
}

int EditPassLog::Count(UINT message, WPARAM wParam) const
{
    return static_cast<int>(std::count_if(passed.begin(), passed.end(), [message, wParam](const MSG& msg) {
        return msg.message == message && msg.wParam == wParam;
    }));
}

namespace {

LPARAM KeyParam(WORD vk, DWORD dwTransition)
{
    const DWORD dwScan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    return static_cast<LPARAM>(1 | (dwScan << 16) | dwTransition);
}

const DWORD kPreviousDown = 0x40000000;
const DWORD kReleasing = 0x80000000;

} // namespace

LRESULT SendKeyDown(HWND hwnd, WORD vk, bool fHeld)
{
    return SendMessageA(hwnd, WM_KEYDOWN, vk, KeyParam(vk, fHeld ? kPreviousDown : 0));
}

LRESULT SendKeyUp(HWND hwnd, WORD vk)
{
    return SendMessageA(hwnd, WM_KEYUP, vk, KeyParam(vk, kPreviousDown | kReleasing));
}

LRESULT SendChar(HWND hwnd, char ch)
{
    return SendMessageA(hwnd, WM_CHAR, static_cast<unsigned char>(ch), 1);
}

void PumpDialog(HWND hwndDlg, DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (IsWindow(hwndDlg) && IsDialogMessageA(hwndDlg, &msg)) {
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (ms > 0) {
            Sleep(1);
        }
    } while (GetTickCount() - start < ms);
}

namespace {

const int kForegroundAttempts = 10;
const DWORD kSettleMs = 250; // times the attempt: lets other programs' windows come up first
int g_cForegroundLost = 0;

// Counts the times a visible window of this thread is told that another thread has the
// foreground now. A window that is being destroyed is hidden first, so its own hand-over of
// the foreground does not count.
LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pcwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && pcwp->message == WM_ACTIVATEAPP && pcwp->wParam == FALSE && IsWindowVisible(pcwp->hwnd)) {
        ++g_cForegroundLost;
    }
    return CallNextHookEx(NULL, code, wParam, lParam);
}

} // namespace

bool MakeForegroundOnTop(HWND hwndTop)
{
    SetWindowPos(hwndTop, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return MakeForeground(hwndTop);
}

void WithForeground(const std::function<void()>& body)
{
    for (int attempt = 1; attempt <= kForegroundAttempts; ++attempt) {
        ::testing::TestPartResultArray results;
        g_cForegroundLost = 0;
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchActivation, NULL, GetCurrentThreadId());
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            body();
        }
        UnhookWindowsHookEx(hook);
        if (g_cForegroundLost == 0) {
            for (int i = 0; i < results.size(); ++i) {
                const ::testing::TestPartResult& r = results.GetTestPartResult(i);
                if (r.failed()) {
                    ADD_FAILURE_AT(r.file_name() != NULL ? r.file_name() : "", r.line_number()) << r.message();
                }
            }
            return;
        }
        Pump(kSettleMs * static_cast<DWORD>(attempt));
    }
    ADD_FAILURE() << "another program took the foreground in each of " << kForegroundAttempts << " runs";
}

void SetClockFields(HWND hwndHours, HWND hwndMinutes, HWND hwndSeconds, int hours, int minutes, int seconds)
{
    Send(hwndHours, SPM_SETRANGE, 12, 1);
    Send(hwndHours, SPM_SETVALUE, static_cast<WPARAM>(hours));
    Send(hwndMinutes, SPM_SETRANGE, 59, 0);
    Send(hwndMinutes, SPM_SETVALUE, static_cast<WPARAM>(minutes));
    Send(hwndSeconds, SPM_SETRANGE, 59, 0);
    Send(hwndSeconds, SPM_SETVALUE, static_cast<WPARAM>(seconds));
}

std::vector<std::pair<UINT, WPARAM>> KeysOf(const Recorder& rec)
{
    std::vector<std::pair<UINT, WPARAM>> keys;
    for (const MSG& msg : rec.keys) {
        keys.push_back({msg.message, msg.wParam});
    }
    return keys;
}

std::vector<Event> SpinOnly(const std::vector<Event>& entries)
{
    std::vector<Event> spin;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(spin), [](const Event& e) {
        return e.kind == Event::kMessage || (e.code >= SPN_UP && e.code <= SPN_KILLFOCUS);
    });
    return spin;
}

HeldKeys::HeldKeys(std::initializer_list<int> keys)
{
    GetKeyboardState(m_before);
    BYTE state[256];
    CopyMemory(state, m_before, sizeof(state));
    for (int vk : keys) {
        state[vk] = 0x80;
    }
    SetKeyboardState(state);
}

HeldKeys::~HeldKeys()
{
    SetKeyboardState(m_before);
}

bool PutOnClipboard(const wchar_t* pwszText)
{
    if (!OpenClipboard(NULL)) {
        return false;
    }
    EmptyClipboard();
    bool fPut = true;
    if (pwszText != NULL) {
        const SIZE_T cb = (static_cast<SIZE_T>(lstrlenW(pwszText)) + 1) * sizeof(wchar_t);
        const HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, cb);
        fPut = hText != NULL;
        if (fPut) {
            CopyMemory(GlobalLock(hText), pwszText, cb);
            GlobalUnlock(hText);
            fPut = SetClipboardData(CF_UNICODETEXT, hText) != NULL;
            if (!fPut) {
                GlobalFree(hText);
            }
        }
    }
    CloseClipboard();
    return fPut;
}

std::string ClipboardText()
{
    std::string text;
    if (OpenClipboard(NULL)) {
        const HANDLE hText = GetClipboardData(CF_TEXT);
        const char* pszText = hText != NULL ? static_cast<const char*>(GlobalLock(hText)) : NULL;
        if (pszText != NULL) {
            text = pszText;
            GlobalUnlock(hText);
        }
        CloseClipboard();
    }
    return text;
}

const char* PasteWayName(PasteWay way)
{
    static const char* const kNames[] = {"WM_PASTE", "Ctrl+V", "Shift+Insert"};
    return kNames[way];
}

void PasteInto(HWND hwndEdit, PasteWay way)
{
    switch (way) {
    case kPasteByMessage:
        Send(hwndEdit, WM_PASTE);
        break;
    case kPasteByCtrlV: {
        HeldKeys held({VK_CONTROL});
        Send(hwndEdit, WM_CHAR, 0x16, 0x002F0001);
        break;
    }
    case kPasteByShiftInsert: {
        HeldKeys held({VK_SHIFT});
        SendKeyDown(hwndEdit, VK_INSERT);
        if (IsWindow(hwndEdit)) {
            SendKeyUp(hwndEdit, VK_INSERT);
        }
        break;
    }
    }
}
