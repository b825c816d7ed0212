// recorder.cpp - the one recorder of the tests: notifications and sent messages as entries in
// one list, the taps that subclass watched windows, the thread-wide watch, and the comparison
// of recorded sequences.
#include "spintest.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace {

const char kTapProperty[] = "SpinTestRecorderTap";
const size_t kColumn = 46; // width of the "actual" column of a sequence mismatch

Recorder* g_pThreadWatcher = NULL;

std::string Hex(UINT n)
{
    std::ostringstream os;
    os << "0x" << std::hex << n;
    return os.str();
}

} // namespace

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg = {};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

// ---------------------------------------------------------------------------------------------
// Entries.

Event::Event(UINT codeIn, int idIn, std::string textIn, std::string toIn)
    : kind(kNote), code(codeIn), id(idIn), text(std::move(textIn)), to(std::move(toIn)),
      wParam(MAKEWPARAM(static_cast<WORD>(idIn), static_cast<WORD>(codeIn))), lParam(0)
{
}

Event Sent(UINT message, const std::string& to, WPARAM wParam)
{
    Event e(0, 0, std::string(), to);
    e.kind = Event::kMessage;
    e.code = message;
    e.wParam = wParam;
    return e;
}

bool operator==(const Event& a, const Event& b)
{
    if (a.kind != b.kind || a.code != b.code || a.to != b.to) {
        return false;
    }
    if (a.kind == Event::kMessage) {
        return a.wParam == b.wParam;
    }
    return a.id == b.id && a.text == b.text;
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
    default: return Hex(code);
    }
}

std::string MessageName(UINT message)
{
    switch (message) {
    case SPM_SETRANGE: return "SPM_SETRANGE";
    case SPM_GETRANGE: return "SPM_GETRANGE";
    case SPM_SETLIMIT: return "SPM_SETLIMIT";
    case SPM_STEPUP: return "SPM_STEPUP";
    case SPM_STEPDOWN: return "SPM_STEPDOWN";
    case SPM_GETVALUE: return "SPM_GETVALUE";
    case SPM_SETLIST: return "SPM_SETLIST";
    case SPM_SETRANGEUPDATE: return "SPM_SETRANGEUPDATE";
    case SPM_SETVALUE: return "SPM_SETVALUE";
    case SPM_SETLINK: return "SPM_SETLINK";
    case SPM_FOCUSEDIT: return "SPM_FOCUSEDIT";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_CHAR: return "WM_CHAR";
    default: return Hex(message);
    }
}

std::ostream& operator<<(std::ostream& os, const Event& e)
{
    if (e.kind == Event::kMessage) {
        return os << MessageName(e.code) << "(" << e.wParam << ") to " << e.to;
    }
    os << "{" << CodeName(e.code) << ", " << e.id << ", \"" << e.text << "\"}";
    if (e.to != "parent") {
        os << " to " << e.to;
    }
    return os;
}

::testing::AssertionResult SameSequence(const std::vector<Event>& actual, const std::vector<Event>& expected)
{
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream os;
    os << "sequences differ\n" << std::left << std::setw(static_cast<int>(kColumn)) << "  actual" << "expected\n";
    const size_t c = std::max(actual.size(), expected.size());
    for (size_t i = 0; i < c; ++i) {
        std::ostringstream a, e;
        if (i < actual.size()) a << actual[i];
        if (i < expected.size()) e << expected[i];
        const bool same = i < actual.size() && i < expected.size() && actual[i] == expected[i];
        os << (same ? "  " : "! ") << std::setw(static_cast<int>(kColumn - 2)) << a.str() << e.str() << "\n";
    }
    return ::testing::AssertionFailure() << os.str();
}

std::vector<Event> NotesOf(const std::vector<Event>& entries)
{
    std::vector<Event> notes;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(notes),
                 [](const Event& e) { return e.kind == Event::kNote; });
    return notes;
}

std::vector<Event> MessagesOf(const std::vector<Event>& entries)
{
    std::vector<Event> messages;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(messages),
                 [](const Event& e) { return e.kind == Event::kMessage; });
    return messages;
}

std::vector<Event> ReceivedBy(const std::vector<Event>& entries, const std::string& to)
{
    std::vector<Event> received;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(received),
                 [&to](const Event& e) { return e.to == to; });
    return received;
}

std::vector<UINT> SpinMessages()
{
    std::vector<UINT> messages;
    for (UINT message = SPM_SETRANGE; message <= SPM_FOCUSEDIT; ++message) {
        messages.push_back(message);
    }
    return messages;
}

// ---------------------------------------------------------------------------------------------
// The recorder.

struct Recorder::Tap {
    Recorder* rec;
    HWND hwnd;                 // NULL once the window is gone
    std::string role;
    std::vector<UINT> messages;
    bool fEvery;
    std::vector<std::pair<UINT, LRESULT>> answers;
    WNDPROC pfnOriginal;
};

Recorder::~Recorder()
{
    if (g_pThreadWatcher == this) {
        UnhookWindowsHookEx(m_hookBefore);
        UnhookWindowsHookEx(m_hookAfter);
        g_pThreadWatcher = NULL;
    }
    for (Tap* tap : m_taps) {
        if (tap->hwnd != NULL && IsWindow(tap->hwnd)) {
            SetWindowLongPtrA(tap->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(tap->pfnOriginal));
            RemovePropA(tap->hwnd, kTapProperty);
        }
        delete tap;
    }
}

std::vector<Event> Recorder::Take()
{
    std::vector<Event> entries;
    entries.swap(m_entries);
    return entries;
}

void Recorder::Clear()
{
    m_entries.clear();
    keys.clear();
    commands.clear();
}

Recorder::Tap* Recorder::TapOf(HWND hwnd)
{
    for (Tap* tap : m_taps) {
        if (tap->hwnd == hwnd) {
            return tap;
        }
    }
    return NULL;
}

void Recorder::Watch(HWND hwnd, const std::string& role, const std::vector<UINT>& messages)
{
    Tap* tap = TapOf(hwnd);
    if (tap == NULL) {
        EXPECT_EQ(GetPropA(hwnd, kTapProperty), nullptr) << "one recorder watches a window";
        tap = new Tap{this, hwnd, role, messages, false, {}, NULL};
        m_taps.push_back(tap);
        SetPropA(hwnd, kTapProperty, tap);
        tap->pfnOriginal = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Recorder::TapProc)));
    }
    tap->role = role;
    tap->messages = messages;
    tap->fEvery = false;
}

void Recorder::WatchEvery(HWND hwnd, const std::string& role)
{
    Watch(hwnd, role, {});
    TapOf(hwnd)->fEvery = true;
}

void Recorder::Answer(HWND hwnd, UINT message, LRESULT result)
{
    Tap* tap = TapOf(hwnd);
    ASSERT_NE(tap, nullptr) << "only a watched window answers in place of its procedure";
    tap->answers.push_back({message, result});
}

LRESULT CALLBACK Recorder::TapProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Tap* tap = static_cast<Tap*>(GetPropA(hwnd, kTapProperty));
    const WNDPROC pfn = tap->pfnOriginal;
    if (tap->fEvery || std::find(tap->messages.begin(), tap->messages.end(), message) != tap->messages.end()) {
        tap->rec->Log(hwnd, tap->role, message, wParam, lParam);
    }
    for (const auto& answer : tap->answers) {
        if (answer.first == message) {
            return answer.second;
        }
    }
    LRESULT lr = 0;
    if (tap->rec->answer && tap->rec->answer(hwnd, message, wParam, lParam, &lr)) {
        return lr;
    }
    if (message == WM_NCDESTROY) {
        RemovePropA(hwnd, kTapProperty);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfn));
        tap->hwnd = NULL;
    }
    return CallWindowProcA(pfn, hwnd, message, wParam, lParam);
}

void Recorder::Log(HWND hwnd, const std::string& to, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const HWND hwndFrom = reinterpret_cast<HWND>(lParam);
        const HWND hwndEdit = hwndFrom != NULL ? GetDlgItem(hwndFrom, kEditId) : NULL;
        Event e(HIWORD(wParam), LOWORD(wParam), hwndEdit != NULL ? TextOf(hwndEdit) : std::string(), to);
        e.wParam = wParam;
        e.lParam = lParam;
        m_entries.push_back(e);
        return;
    }
    if (message == WM_KEYDOWN || message == WM_CHAR) {
        keys.push_back(MakeMsg(hwnd, message, wParam, lParam));
    }
    Event e = Sent(message, to, wParam);
    e.lParam = lParam;
    m_entries.push_back(e);
}

void Recorder::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    commands.push_back({hwnd, wParam, lParam});
    Log(hwnd, "parent", WM_COMMAND, wParam, lParam);
    if (onCommand) {
        onCommand(m_entries.back(), reinterpret_cast<HWND>(lParam));
    }
}

std::vector<UINT> Recorder::StepAmounts(UINT message, const std::string& to) const
{
    std::vector<UINT> steps;
    for (const Event& e : m_entries) {
        if (e.kind == Event::kMessage && e.code == message && e.to == to) {
            steps.push_back(static_cast<UINT>(e.wParam));
        }
    }
    return steps;
}

std::vector<UINT> Recorder::MessagesTo(const std::string& to, const std::vector<UINT>& which) const
{
    std::vector<UINT> messages;
    for (const Event& e : m_entries) {
        if (e.kind == Event::kMessage && e.to == to && std::find(which.begin(), which.end(), e.code) != which.end()) {
            messages.push_back(e.code);
        }
    }
    return messages;
}

int Recorder::Count(UINT message, const std::string& to) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [message, &to](const Event& e) {
        return e.kind == Event::kMessage && e.code == message && e.to == to;
    }));
}

// ---------------------------------------------------------------------------------------------
// The thread-wide watch.

LRESULT CALLBACK Recorder::ThreadBeforeProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && g_pThreadWatcher != NULL && g_pThreadWatcher->m_before) {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_pThreadWatcher->m_before(p->hwnd, p->message, p->wParam, p->lParam);
    }
    return CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK Recorder::ThreadAfterProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && g_pThreadWatcher != NULL && g_pThreadWatcher->m_after) {
        const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        g_pThreadWatcher->m_after(p->hwnd, p->message, p->wParam, p->lParam, p->lResult);
    }
    return CallNextHookEx(NULL, nCode, wParam, lParam);
}

void Recorder::WatchThread(std::function<void(HWND, UINT, WPARAM, LPARAM)> before,
                           std::function<void(HWND, UINT, WPARAM, LPARAM, LRESULT)> after)
{
    EXPECT_TRUE(g_pThreadWatcher == NULL || g_pThreadWatcher == this) << "one thread watch at a time";
    m_before = std::move(before);
    m_after = std::move(after);
    if (g_pThreadWatcher != this) {
        m_hookBefore = SetWindowsHookExA(WH_CALLWNDPROC, &Recorder::ThreadBeforeProc, NULL, GetCurrentThreadId());
        m_hookAfter = SetWindowsHookExA(WH_CALLWNDPROCRET, &Recorder::ThreadAfterProc, NULL, GetCurrentThreadId());
        g_pThreadWatcher = this;
    }
}
