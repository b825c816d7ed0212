// keyinput.h - what the keyboard and focus tests share: the messages that the edit subclass
// hands on to the Edit class, key messages with the keyboard's parameters, keys held without
// real input, the clipboard, and a message loop that gives a modeless dialog its keys as a
// host's loop does.
#ifndef KEYINPUT_H
#define KEYINPUT_H

#include "spintest.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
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

// Key messages sent straight to a window, with the lParam that the keyboard would give them:
// repeat count 1, the key's scan code, and for a key-down held on the previous-state bit.
LRESULT SendKeyDown(HWND hwnd, WORD vk, bool fHeld = false);
LRESULT SendKeyUp(HWND hwnd, WORD vk);
LRESULT SendChar(HWND hwnd, char ch);

// The thread's keyboard state with the keys held, as the keyboard leaves it while they are
// down, for messages sent straight to a window; put back as it was.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE m_before[256];
};

// The session's clipboard holds the text in UTF-16, as a program that copies puts it there;
// NULL: the clipboard is emptied. FALSE when the clipboard could not be had.
bool PutOnClipboard(const wchar_t* pwszText);
std::string ClipboardText(); // as CF_TEXT gives it

// The ways a paste comes to an edit: the message of a menu's Paste (or a host's), the character
// that Ctrl+V is translated to, or the key-down and key-up of Shift+Insert, each with its keys
// held.
enum PasteWay { kPasteByMessage, kPasteByCtrlV, kPasteByShiftInsert };
const PasteWay kPasteWays[] = {kPasteByMessage, kPasteByCtrlV, kPasteByShiftInsert};
const char* PasteWayName(PasteWay way);
void PasteInto(HWND hwndEdit, PasteWay way);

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

// The keys that reached the recorder's parent or watched windows, as {message, wParam}.
std::vector<std::pair<UINT, WPARAM>> KeysOf(const Recorder& rec);

// The entries without the notifications of other codes than the spin ones (SPN_UP to
// SPN_KILLFOCUS): what an edit, a button or the dialog manager reports besides is left out.
std::vector<Event> SpinOnly(const std::vector<Event>& entries);

// The fields of a time of day: hours from 1 to 12, minutes and seconds from 0 to 59, each with
// the value given.
void SetClockFields(HWND hwndHours, HWND hwndMinutes, HWND hwndSeconds, int hours, int minutes, int seconds);

#endif // KEYINPUT_H
