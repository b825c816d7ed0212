// keyinput.h - what the keyboard and focus tests share: the messages that the edit subclass
// hands on to the Edit class, the commands that reach a control or any other window, and a
// message loop that gives a modeless dialog its keys as a host's loop does.
#ifndef KEYINPUT_H
#define KEYINPUT_H

#include "spintest.h"

#include <functional>
#include <vector>

// The messages that the DLL hands on to the Edit class's own procedure (through its import of
// CallWindowProcA) while the log lives: what the edit really got, past the subclass.
class EditPassLog {
public:
    EditPassLog();
    ~EditPassLog();
    EditPassLog(const EditPassLog&) = delete;
    EditPassLog& operator=(const EditPassLog&) = delete;

    std::vector<MSG> passed;
    int Count(UINT message, WPARAM wParam) const; // messages of this kind with this wParam
    void Clear() { passed.clear(); }

private:
    ImportHook m_hook;
};

// Sits in front of a window's own procedure, which still gets every message, and records the
// WM_COMMAND messages, the spin messages (SPM_*) and the WM_KEYDOWN and WM_CHAR messages
// (into rec.keys) that reach the window.
class WindowSpy {
public:
    explicit WindowSpy(HWND hwnd);
    ~WindowSpy();
    WindowSpy(const WindowSpy&) = delete;
    WindowSpy& operator=(const WindowSpy&) = delete;

    Recorder rec;              // the commands as notifications, and their raw parameters
    std::vector<MSG> spinMessages;

private:
    static LRESULT CALLBACK SpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd;
    WNDPROC m_pfnOriginal;
};

// Key messages sent straight to a window, with the lParam that the keyboard would give them:
// repeat count 1, the key's scan code, and for a key-down held on the previous-state bit.
LRESULT SendKeyDown(HWND hwnd, WORD vk, bool fHeld = false);
LRESULT SendKeyUp(HWND hwnd, WORD vk);
LRESULT SendChar(HWND hwnd, char ch);

// Pumps for at least ms milliseconds, offering every message to the dialog first as the
// message loop of a host with a modeless dialog does.
void PumpDialog(HWND hwndDlg, DWORD ms = 0);

// Real input and the focus belong to the foreground window, which another program on the same
// display may take at any moment by showing a window of its own. Brings the window forward and
// keeps it above every window that is not topmost, so that real clicks land on it.
bool MakeForegroundOnTop(HWND hwndTop);

// Runs a test body that drives real input or moves the focus until one run keeps the
// foreground from start to end, and reports that run's failures. The failures of a run during
// which another program took the foreground away are dropped, and the body runs again: it
// must make its windows afresh each time.
void WithForeground(const std::function<void()>& body);

// The notifications of the spin codes only (SPN_UP to SPN_KILLFOCUS): what a button or the
// dialog manager reports besides is left out.
std::vector<Notification> SpinOnly(const std::vector<Notification>& notes);

#endif // KEYINPUT_H
