// accessread.h - reading controls as a screen reader does, through the system's accessibility
// API only: the object of a window, of a point or of a WinEvent, what it says of an element,
// and reader programs of either width run in processes of their own.
#ifndef ACCESSREAD_H
#define ACCESSREAD_H

#include "childvariant.h"
#include "spintest.h"

#include <ole2.h>
#include <oleacc.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// The interface ids, defined in the tests' own source.
extern const IID kTestIidAccessible;

// The simple children of a control with arrows.
const LONG kChildUp = 1;
const LONG kChildDown = 2;

// A held IAccessible, released when it goes.
class AccessRef {
public:
    AccessRef() = default;
    explicit AccessRef(IAccessible* p) : m_p(p) {}
    ~AccessRef() { Reset(); }
    AccessRef(const AccessRef&) = delete;
    AccessRef& operator=(const AccessRef&) = delete;
    AccessRef(AccessRef&& other) noexcept : m_p(other.m_p) { other.m_p = NULL; }
    AccessRef& operator=(AccessRef&& other) noexcept;
    IAccessible* operator->() const { return m_p; }
    IAccessible* get() const { return m_p; }
    explicit operator bool() const { return m_p != NULL; }
    void Reset();

private:
    IAccessible* m_p = NULL;
};

AccessRef AccessFromWindow(HWND hwnd, LONG idObject = OBJID_CLIENT, HRESULT* phr = NULL);
AccessRef AccessFromPoint(POINT ptScreen, LONG* pidChild);

// What a reader hears of one element, every property read through the interface.
struct AccessView {
    HRESULT hrName = E_FAIL;
    std::string name, value, description, shortcut, action;
    LONG role = 0;
    LONG state = 0;
    RECT location = {};
};
AccessView ReadElement(IAccessible* pAcc, LONG idChild = CHILDID_SELF);
std::string AccValue(IAccessible* pAcc, LONG idChild = CHILDID_SELF);
std::string Narrow(BSTR bstr); // frees the BSTR
BSTR Wide(const std::string& text);
bool SameObject(IAccessible* a, IAccessible* b);

// AccessibleChildren: the ids of simple children (VT_I4), -1 for an object child.
std::vector<LONG> ChildIds(IAccessible* pAcc);

RECT ScreenRectOf(HWND hwnd);
// A control's two arrow buttons on the screen, as a reader is told them: an odd height's middle
// row is the lower one's.
void ArrowButtonScreenRects(HWND hwndCtl, RECT* prcUp, RECT* prcDown);
POINT CenterOf(const RECT& rc);

// A reader program in a process of its own, reading this one: its standard output is read while
// this thread keeps taking messages, so that the reader's requests are answered.
class ReaderProcess {
public:
    // The command line starts with the program's full path (see ReaderPrograms).
    explicit ReaderProcess(const std::string& commandLine);
    ~ReaderProcess();
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;
    bool Started() const { return m_hProcess != NULL; }
    // Pumps until a line that begins with prefix has arrived; false after msTimeout.
    bool WaitForLine(const std::string& prefix, DWORD msTimeout = 20000);
    // The same without taking any message, as a hung host's thread does.
    bool WaitForLineStalled(const std::string& prefix, DWORD msTimeout);
    // Pumps until the reader ends; its exit code, or 0xFFFFFFFF when it had to be ended.
    DWORD Finish(DWORD msTimeout = 20000);
    std::string Value(const std::string& key) const;   // the last "key=value" line's value
    std::vector<std::string> Values(const std::string& key) const; // every such line's value, in order
    const std::string& Output() const { return m_output; }

private:
    bool WaitForLine(const std::string& prefix, DWORD msTimeout, bool fTakeMessages);
    void ReadWaiting();
    bool HasLine(const std::string& prefix) const; // a whole line, ended by its newline
    HANDLE m_hProcess = NULL;
    HANDLE m_hRead = NULL;
    std::string m_output;
};

// The reader programs of both widths: this tree's own, and the other tree's (VELMORAK_OTHER_BIN,
// set by the build). Empty path when the other one is missing.
struct ReaderProgram {
    std::string width; // "32-bit" or "64-bit"
    std::string path;
};
std::vector<ReaderProgram> ReaderPrograms();

// Lets the thread take one message: a hook that another process just installed is then known
// to this thread's next event.
void TakeOneMessage();

std::string HandleText(HWND hwnd);

// An HRESULT as the reader programs print it: "0x" and eight hex digits.
std::string HrText(HRESULT hr);

// What a reader process read from a control's object that it held while the control was
// destroyed: the value while the control lived, and the result of each call that it tried on the
// object afterwards ("after.value", "after.name", "after.role", "after.location", "after.press",
// "after.put"), "" for a call that it did not report.
struct HeldReading {
    std::string before;
    std::map<std::string, std::string> after;
    bool released = false; // the reader released the object and ended cleanly
};
// Runs "<readerPath> hold <control> <event>": the reader takes the control's object and reads
// it, then waits while `destroy` ends the control, then tries each call again.
HeldReading HoldAcrossDestruction(const std::string& readerPath, HWND hwndCtl, const std::function<void()>& destroy);

// A recording parent that is shown without ever being activated, and its controls: a host whose
// thread stays outside COM. Under Wine the input method puts a thread that activates a window in
// an apartment, and readers in other processes are then served through that thread's messages.
class QuietHost : public Host {
public:
    QuietHost() : Host(Host::kShownInactive) {}

    // A spin control as a child, painted once so that its arrows have their place.
    HWND Create(DWORD style, int id = 100);
};

// The calling thread's apartment: "none", "implicit MTA" (the process keeps a multithreaded
// apartment that the thread never entered), "MTA", "STA", "main STA" or "other".
std::string ThreadApartment();

#endif // ACCESSREAD_H
