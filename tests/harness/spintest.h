// spintest.h - the test host: a recording parent window and dialogs, controls made as
// children, the record of a control, message pumping, real input, and import-table hooks on
// the loaded VELMORAK.DLL.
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

#include "spindata.h"
#include "spinhooks.h"

// The DLL under test, loaded once by the test program's main.
HMODULE SpinModule();

// ---------------------------------------------------------------------------------------------
// Notifications as data.

struct Notification {
    UINT code;        // HIWORD(wParam)
    int id;           // LOWORD(wParam)
    std::string text; // the edit text of the control named by lParam, at that moment
};

bool operator==(const Notification& a, const Notification& b);
std::ostream& operator<<(std::ostream& os, const Notification& n);
std::string CodeName(UINT code);

// Compares whole sequences; a mismatch prints both lists side by side.
::testing::AssertionResult SameSequence(const std::vector<Notification>& actual,
                                        const std::vector<Notification>& expected);
#define EXPECT_SEQUENCE(actual, ...) EXPECT_TRUE(SameSequence((actual), std::vector<Notification>(__VA_ARGS__)))

struct ReceivedCommand {
    HWND hwndReceiver;
    WPARAM wParam;
    LPARAM lParam;
};

// What a parent window or dialog of the tests receives.
class Recorder {
public:
    std::vector<Notification> Take();           // the notifications so far, then forgets them
    const std::vector<Notification>& Peek() const { return m_notes; }
    void Clear();

    // Runs inside the parent's WM_COMMAND handler, after the notification is recorded.
    std::function<void(const Notification&, HWND hwndFrom)> onCommand;
    HBRUSH hbrCtlColor = NULL; // the answer to WM_CTLCOLOREDIT
    std::vector<MSG> keys;     // WM_KEYDOWN and WM_CHAR that reached the parent
    std::vector<ReceivedCommand> commands;

    void OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);

private:
    std::vector<Notification> m_notes;
};

// A visible top-level parent window with a recorder.
class Host {
public:
    Host();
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

SPINDATA* Record(HWND hwndCtl);
HWND EditOf(HWND hwndCtl);
HWND ArrowsOf(HWND hwndCtl);
std::string TextOf(HWND hwnd);
void SetEditText(HWND hwndCtl, const char* psz); // as if typed: no notification to the parent
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// ---------------------------------------------------------------------------------------------
// Messages and input.

void Pump(DWORD ms = 0);           // dispatches what is queued, for at least ms milliseconds
bool PumpUntil(const std::function<bool()>& done, DWORD msTimeout = 2000);
bool MakeForeground(HWND hwndTop); // brings the window forward so that real input reaches it
void RealKey(WORD vk, bool fDown);
void RealKeyPress(WORD vk);        // down and up, then pumped
void RealKeyCombo(WORD vkModifier, WORD vk);
void RealClick(HWND hwnd, int x, int y);

// ---------------------------------------------------------------------------------------------
// Import-table hooks on the DLL (spinhooks.h): one imported function replaced for the hook's
// lifetime, or a hook set of the library installed on the DLL, each function that the DLL does
// not import a failure of the test.

class ImportHook : public ImportPatch {
public:
    ImportHook(const char* pszFunction, void* pfnReplacement)
        : ImportPatch(SpinModule(), pszFunction, pfnReplacement)
    {
    }
};

void ExpectImported(const std::vector<std::string>& missing); // a failure for each name

template <typename Hooks>
class SpinHooks : public Hooks {
public:
    template <typename... Args>
    explicit SpinHooks(Args&&... args)
        : Hooks(SpinModule(), std::forward<Args>(args)...)
    {
        ExpectImported(Hooks::Missing());
    }
};

// The stock hooks: each installs one replacement that logs into g_api.
typedef SpinHooks<StockHooks> ApiHooks;

// ---------------------------------------------------------------------------------------------
// Sent messages watched on the current thread, before and after the receiving procedure.

class MessageWatch {
public:
    MessageWatch();
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

    std::function<void(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)> before;
    std::function<void(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT lResult)> after;

private:
    HHOOK m_hookBefore;
    HHOOK m_hookAfter;
};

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

#endif // SPINTEST_H
