// spintest.h - the test host: the recorder, a recording parent window and dialogs, controls
// made as children, message pumping, real input, and import-table hooks on the loaded
// VELMORAK.DLL.
#ifndef SPINTEST_H
#define SPINTEST_H

#include <windows.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "spinhooks.h"
#include "velmorak.h"

// The DLL under test, loaded once by the test program's main.
HMODULE SpinModule();

// ---------------------------------------------------------------------------------------------
// What a recorder saw, in the order it happened: the notifications (WM_COMMAND) that reached the
// recorder's own window or a watched one, and the messages sent to watched windows. Windows are
// named by roles ("parent" for the recorder's own window, "control", "arrows", "control 2"), not
// by handles.

struct Event {
    enum Kind { kNote, kMessage };

    // A notification {code, id, text}, as heard by the window of the role `to`.
    Event(UINT code, int id, std::string text, std::string to = "parent");

    Kind kind;
    UINT code;        // a notification's code (HIWORD(wParam)), or the message sent
    int id;           // a notification's control id (LOWORD(wParam)); 0 for a message
    std::string text; // a notification's edit text of the control named by lParam, at that moment
    std::string to;   // the role of the window that received it
    WPARAM wParam;    // as received; a message compares by it, a notification by code and id
    LPARAM lParam;    // as received; not compared
};

// A message sent to the window of the role `to`, compared by message, role and wParam.
Event Sent(UINT message, const std::string& to, WPARAM wParam = 0);

bool operator==(const Event& a, const Event& b);
std::ostream& operator<<(std::ostream& os, const Event& e);
std::string CodeName(UINT code);
std::string MessageName(UINT message);

// Compares whole sequences; a mismatch prints both lists side by side.
::testing::AssertionResult SameSequence(const std::vector<Event>& actual, const std::vector<Event>& expected);
#define EXPECT_SEQUENCE(actual, ...) EXPECT_TRUE(SameSequence((actual), std::vector<Event>(__VA_ARGS__)))

// Only the notifications, or only the messages, of a recorded list.
std::vector<Event> NotesOf(const std::vector<Event>& entries);
std::vector<Event> MessagesOf(const std::vector<Event>& entries);
// Only what the window of one role received.
std::vector<Event> ReceivedBy(const std::vector<Event>& entries, const std::string& to);

struct ReceivedCommand {
    HWND hwndReceiver;
    WPARAM wParam;
    LPARAM lParam;
};

// The messages of the control's own interface, SPM_SETRANGE to SPM_FOCUSEDIT.
std::vector<UINT> SpinMessages();

// A message as a record keeps it.
MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The one recorder of the tests. A host window or dialog records the notifications it gets; a
// watched window is subclassed while the recorder lives, and the messages chosen for it are
// recorded when they reach it, before its own procedure runs (WM_COMMAND as notifications,
// WM_KEYDOWN and WM_CHAR also into `keys`). A watched window can be made to answer a message
// itself in place of its procedure. Everything goes into one list, so that a sequence can say
// "SPM_STEPUP to the control, then SPN_CHANGE, then SPN_UP to the parent".
class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Event> Take(); // the entries so far, then forgets them
    const std::vector<Event>& Peek() const { return m_entries; }
    void Clear();              // also forgets the keys and commands

    // Records the messages listed (the spin messages by default) that reach hwnd, under role.
    // Watching a window again changes its role and list.
    void Watch(HWND hwnd, const std::string& role, const std::vector<UINT>& messages = SpinMessages());
    void WatchEvery(HWND hwnd, const std::string& role); // every message that reaches it
    // The watched window answers message with result, without its own procedure.
    void Answer(HWND hwnd, UINT message, LRESULT result);
    // May answer any message of a watched window in place of its procedure: return true and set
    // *pResult. Asked after the fixed answers.
    std::function<bool(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)> answer;

    // The wParam of each `message` (SPM_STEPUP, SPM_STEPDOWN) recorded for the role `to`.
    std::vector<UINT> StepAmounts(UINT message, const std::string& to) const;
    // The messages recorded for the role `to`, in order, only those listed.
    std::vector<UINT> MessagesTo(const std::string& to, const std::vector<UINT>& which) const;
    int Count(UINT message, const std::string& to) const;

    // Every message sent on this thread to any window, before and after its procedure, also
    // in the middle of a creation or a destruction, for as long as the recorder lives (one such
    // recorder at a time).
    void WatchThread(std::function<void(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)> before,
                     std::function<void(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT lResult)>
                         after = nullptr);

    // Runs inside the recorder's own window's WM_COMMAND handler, after the notification is
    // recorded (not for the commands of watched windows).
    std::function<void(const Event&, HWND hwndFrom)> onCommand;
    HBRUSH hbrCtlColor = NULL; // the answer to WM_CTLCOLOREDIT
    std::vector<MSG> keys;     // WM_KEYDOWN and WM_CHAR that reached the parent or a watched window
    std::vector<ReceivedCommand> commands;

    // The recorder's own window got a WM_COMMAND.
    void OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);

private:
    struct Tap;
    static LRESULT CALLBACK TapProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    Tap* TapOf(HWND hwnd);
    void Log(HWND hwnd, const std::string& to, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<Event> m_entries;
    std::vector<Tap*> m_taps;
    HHOOK m_hookBefore = NULL;
    HHOOK m_hookAfter = NULL;
    std::function<void(HWND, UINT, WPARAM, LPARAM)> m_before;
    std::function<void(HWND, UINT, WPARAM, LPARAM, LRESULT)> m_after;
    static LRESULT CALLBACK ThreadBeforeProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ThreadAfterProc(int nCode, WPARAM wParam, LPARAM lParam);
};

// Registers a window class of this program with the arrow cursor and the button-face background.
void RegisterFaceClass(const char* pszClass, WNDPROC pfnWndProc);

// A visible top-level parent window with a recorder.
class Host {
public:
    // Shown as a new top-level window is, and so activated; or shown without ever being
    // activated.
    enum Showing { kActivated, kShownInactive };
    explicit Host(Showing showing = kActivated);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HWND hwnd() const { return m_hwnd; }
    Recorder rec;

    // A spin control as a child of the host.
    HWND Create(DWORD style, int id = 100, int x = 10, int y = 10, int cx = 120, int cy = 22);

private:
    HWND m_hwnd;
};

// A modeless dialog from an in-memory template (class "#32770").
struct DialogItem {
    std::string className; // "KWX Spin Button", "Button", ...
    DWORD style;
    int id;
    short x, y, cx, cy;    // dialog units
    std::string text;
};

class Dialog {
public:
    explicit Dialog(const std::vector<DialogItem>& items, bool fSetFont = true);
    ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    HWND hwnd() const { return m_hwnd; }
    HWND Item(int id) const { return GetDlgItem(m_hwnd, id); }
    void Destroy();
    Recorder rec;

private:
    HWND m_hwnd;
};

// Builds the bytes of a dialog template.
std::vector<WORD> BuildDialogTemplate(const std::vector<DialogItem>& items, bool fSetFont);

// ---------------------------------------------------------------------------------------------
// Controls.

const int kEditId = 1;             // the child id of a control's edit
const int kRecordPointerOffset = 4; // where velmorak.h says a spin control keeps its record
const UINT_PTR kKeyTimerId = 0xFF02;   // the key timer, on a control with SPS_ACCELERATE while a step key is held
const UINT_PTR kArrowTimerId = 0xFF01; // on the arrows window, the delay before the auto-repeat

HWND EditOf(HWND hwndCtl);
HWND ArrowsOf(HWND hwndCtl);
RECT EditPlaceOf(HWND hwndCtl); // where the edit lies, in the control's client coordinates
std::string TextOf(HWND hwnd);
std::string SelectionOf(HWND hwndEdit); // the edit's selection, "start..end"
void SetEditText(HWND hwndCtl, const char* psz); // as if typed: no notification to the parent
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The value as a host reads it: SPM_GETVALUE with an integer, which takes typed text in first.
int ValueOf(HWND hwndCtl);
// The bounds as SPM_GETRANGE gives them: "lo..hi", or "no range" (before a range, in list mode).
std::string RangeOf(HWND hwndCtl);

// ---------------------------------------------------------------------------------------------
// Messages and input.

void Pump(DWORD ms = 0);           // dispatches what is queued, for at least ms milliseconds
bool PumpUntil(const std::function<bool()>& done, DWORD msTimeout = 2000);
bool MakeForeground(HWND hwndTop); // brings the window forward so that real input reaches it
void RealKey(WORD vk, bool fDown);
void RealKeyPress(WORD vk);        // down and up, then pumped
void RealKeyCombo(WORD vkModifier, WORD vk);
void RealClick(HWND hwnd, int x, int y);
POINT PointAt(HWND hwnd, int x, int y); // the pointer to a point of the client area; its screen position
void RealWheel(int nDelta);             // one wheel turn of nDelta, then pumped

// ---------------------------------------------------------------------------------------------
// Import-table hooks on the DLL (spinhooks.h): one imported function replaced for the hook's
// lifetime, or a hook set of the library installed on the DLL. A function that the DLL does not
// import cannot be hooked: its hook is simply not installed, which fails nothing by itself. A
// test that relies on the hook of a function says so where it does, with ASSERT_HOOKED, and
// fails there with the function's name.

class ImportHook : public ImportPatch {
public:
    ImportHook(const char* pszFunction, void* pfnReplacement)
        : ImportPatch(SpinModule(), pszFunction, pfnReplacement)
    {
    }
};

template <typename Hooks>
class SpinHooks : public Hooks {
public:
    template <typename... Args>
    explicit SpinHooks(Args&&... args)
        : Hooks(SpinModule(), std::forward<Args>(args)...)
    {
    }
};

// Success when the set replaced every function named; else the names that VELMORAK.DLL does
// not import.
::testing::AssertionResult HooksInstalled(const PatchSet& hooks, const std::vector<std::string>& functions);
#define ASSERT_HOOKED(hooks, ...) ASSERT_TRUE(HooksInstalled((hooks), {__VA_ARGS__}))

// The stock hooks: each installs one replacement that logs into g_api.
typedef SpinHooks<StockHooks> ApiHooks;

// ---------------------------------------------------------------------------------------------
// Other processes and files beside the DLL.

std::string BinFolder();                                  // the loaded DLL's folder, ending in a backslash
bool CopyModuleTo(const std::string& fileName);           // a copy of the loaded DLL beside it

struct ProgramRun {
    DWORD exitCode = 0xFFFFFFFF;                          // 0xFFFFFFFF: not started or not finished
    std::string output;                                   // standard output
    std::map<std::string, std::string> values;            // its "key=value" lines
    std::string Value(const std::string& key) const;      // "" when the key is missing
};
// Runs a program of the bin folder (command line relative to it) and waits for its end.
ProgramRun RunProgram(const std::string& commandLine, DWORD msTimeout = 30000);
// Starts a program with its standard output on a pipe, in the given folder (NULL: this one's).
// Returns the process, NULL when it did not start; *phRead is the pipe's reading end, NULL when
// no pipe could be made.
HANDLE StartWithPipe(const std::string& commandLine, const char* pszFolder, HANDLE* phRead);

#endif // SPINTEST_H
