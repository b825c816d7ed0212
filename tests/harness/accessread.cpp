// accessread.cpp - the tests' screen reader: objects of windows and points, their elements read
// through IAccessible, and reader programs in other processes driven while this thread pumps.
#include "accessread.h"

#include <cstdlib>
#include <sstream>

// Turns accessible objects into plain strings, numbers and rectangles, and runs a reader in a
// second process whose printed lines come back through a pipe. Object pointers are handed out in
// an AccessRef, which releases them, and each BSTR read is freed as it is converted. ReaderProcess
// gathers output in m_output; its waits and Finish add to it, while HasLine and Values only search
// it. Waits that pump let this thread answer calls the reader makes into its windows.
// HoldAcrossDestruction joins these parts in a fixed order: hold, destroy, signal, finish.
const IID kTestIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

namespace {

const IID kTestIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

std::string ReadBstrProperty(HRESULT hr, BSTR bstr)
{
    // Narrow frees the BSTR, so it must not be used after this. A failed call and a NULL string
    // both read as empty text.
    return SUCCEEDED(hr) ? Narrow(bstr) : std::string();
}

// A folder from the build, in Unix form under Wine: reached through the Z: drive.
std::string WindowsFolder(std::string folder)
{
    // "/opt/bin" becomes "Z:\opt\bin\".
    if (!folder.empty() && folder[0] == '/') {
        folder = "Z:" + folder;
    }
    for (char& ch : folder) {
        if (ch == '/') {
            ch = '\\';
        }
    }
    // The closing backslash lets callers append a file name directly. An empty folder stays empty,
    // as a lone backslash would name the drive's root.
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

} // namespace

AccessRef& AccessRef::operator=(AccessRef&& other) noexcept
{
    // Without this test a self-move would release the very pointer it is about to take. Clearing
    // the source afterwards keeps the one reference from being released twice.
    if (this != &other) {
        Reset();
        m_p = other.m_p;
        other.m_p = NULL;
    }
    return *this;
}

void AccessRef::Reset()
{
    if (m_p != NULL) {
        m_p->Release();
        m_p = NULL;
    }
}

AccessRef AccessFromWindow(HWND hwnd, LONG idObject, HRESULT* phr)
{
    IAccessible* p = NULL;
    const HRESULT hr = AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(idObject), kTestIidAccessible,
                                                  reinterpret_cast<void**>(&p));
    if (phr != NULL) {
        *phr = hr;
    }
    return AccessRef(SUCCEEDED(hr) ? p : NULL);
}

AccessRef AccessFromPoint(POINT ptScreen, LONG* pidChild)
{
    IAccessible* p = NULL;
    VARIANT var;
    VariantInit(&var);
    *pidChild = -1;
    // The child id is set to -1 beforehand, so a failed call and a child that is not given as a
    // number both leave -1; an empty AccessRef marks the failure.
    if (FAILED(AccessibleObjectFromPoint(ptScreen, &p, &var))) {
        return AccessRef();
    }
    if (var.vt == VT_I4) {
        *pidChild = var.lVal;
    }
    VariantClear(&var);
    return AccessRef(p);
}

std::string Narrow(BSTR bstr)
{
    if (bstr == NULL) {
        return std::string();
    }
    // The length -1 makes the count include the terminator: "ab" gives 3, and the final resize
    // cuts the text to 2. If the conversion fails, the single NUL byte still gives that resize
    // something to find, and the result is empty.
    const int cb = WideCharToMultiByte(CP_ACP, 0, bstr, -1, NULL, 0, NULL, NULL);
    std::string text(cb > 0 ? static_cast<size_t>(cb) : 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, bstr, -1, &text[0], cb, NULL, NULL);
    SysFreeString(bstr);
    text.resize(text.find('\0'));
    return text;
}

BSTR Wide(const std::string& text)
{
    // Text needing more than 1023 wide characters makes the conversion return 0, so the result is
    // an empty BSTR, not a shortened one. The caller owns the BSTR.
    WCHAR wsz[1024] = L"";
    const int cch = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), wsz, 1023);
    return SysAllocStringLen(wsz, static_cast<UINT>(cch));
}

AccessView ReadElement(IAccessible* pAcc, LONG idChild)
{
    AccessView v;
    const VARIANT var = ChildVariant(idChild);
    BSTR bstr = NULL;
    v.hrName = pAcc->get_accName(var, &bstr);
    v.name = ReadBstrProperty(v.hrName, bstr);
    // Narrow has already freed the previous string, so the pointer is cleared before each call; a
    // getter that leaves it alone then yields NULL, not a stale pointer.
    HRESULT hr = pAcc->get_accValue(var, &(bstr = NULL));
    v.value = ReadBstrProperty(hr, bstr);
    hr = pAcc->get_accDescription(var, &(bstr = NULL));
    v.description = ReadBstrProperty(hr, bstr);
    hr = pAcc->get_accKeyboardShortcut(var, &(bstr = NULL));
    v.shortcut = ReadBstrProperty(hr, bstr);
    hr = pAcc->get_accDefaultAction(var, &(bstr = NULL));
    v.action = ReadBstrProperty(hr, bstr);
    VARIANT out;
    VariantInit(&out);
    // A role may also be given as a string; anything but a number leaves the view's initial role.
    if (SUCCEEDED(pAcc->get_accRole(var, &out)) && out.vt == VT_I4) {
        v.role = out.lVal;
    }
    VariantInit(&out);
    if (SUCCEEDED(pAcc->get_accState(var, &out)) && out.vt == VT_I4) {
        v.state = out.lVal;
    }
    LONG x = 0, y = 0, cx = 0, cy = 0;
    if (SUCCEEDED(pAcc->accLocation(&x, &y, &cx, &cy, var))) {
        // accLocation reports width and height, not corners: x 10 with cx 20 gives a right edge of
        // 30.
        v.location = RECT{x, y, x + cx, y + cy};
    }
    return v;
}

std::string AccValue(IAccessible* pAcc, LONG idChild)
{
    BSTR bstr = NULL;
    const HRESULT hr = pAcc->get_accValue(ChildVariant(idChild), &bstr);
    return ReadBstrProperty(hr, bstr);
}

// COM promises one stable pointer per object only for IUnknown, so other interface pointers may
// differ for the same object. The first query can succeed and the second fail, hence the separate
// releases.
bool SameObject(IAccessible* a, IAccessible* b)
{
    IUnknown* pa = NULL;
    IUnknown* pb = NULL;
    const bool fBoth = SUCCEEDED(a->QueryInterface(kTestIidUnknown, reinterpret_cast<void**>(&pa))) &&
                       SUCCEEDED(b->QueryInterface(kTestIidUnknown, reinterpret_cast<void**>(&pb)));
    const bool fSame = fBoth && pa == pb;
    if (pa != NULL) {
        pa->Release();
    }
    if (pb != NULL) {
        pb->Release();
    }
    return fSame;
}

std::vector<LONG> ChildIds(IAccessible* pAcc)
{
    std::vector<LONG> ids;
    LONG cChildren = 0;
    if (FAILED(pAcc->get_accChildCount(&cChildren)) || cChildren <= 0) {
        return ids;
    }
    std::vector<VARIANT> children(static_cast<size_t>(cChildren));
    LONG cGot = 0;
    if (FAILED(AccessibleChildren(pAcc, 0, cChildren, children.data(), &cGot))) {
        return ids;
    }
    // AccessibleChildren may succeed with fewer children than asked for, so the loop runs to cGot.
    // A child given as an object is listed as -1, which keeps the positions, and clearing its
    // VARIANT drops the reference.
    for (LONG i = 0; i < cGot; ++i) {
        ids.push_back(children[i].vt == VT_I4 ? children[i].lVal : -1);
        VariantClear(&children[i]);
    }
    return ids;
}

RECT ScreenRectOf(HWND hwnd)
{
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}

void ArrowButtonScreenRects(HWND hwndCtl, RECT* prcUp, RECT* prcDown)
{
    const RECT rcArrows = ScreenRectOf(ArrowsOf(hwndCtl));
    // With an odd height the lower button gets the extra row: 21 rows split into 10 and 11, with
    // no gap between them.
    const LONG half = (rcArrows.bottom - rcArrows.top) / 2;
    *prcUp = {rcArrows.left, rcArrows.top, rcArrows.right, rcArrows.top + half};
    *prcDown = {rcArrows.left, rcArrows.top + half, rcArrows.right, rcArrows.bottom};
}

POINT CenterOf(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

ReaderProcess::ReaderProcess(const std::string& commandLine)
{
    m_hProcess = StartWithPipe(commandLine, NULL, &m_hRead);
}

ReaderProcess::~ReaderProcess()
{
    if (m_hProcess != NULL) {
        // A reader still running is ended here, so it does not outlive this object.
        if (WaitForSingleObject(m_hProcess, 0) != WAIT_OBJECT_0) {
            TerminateProcess(m_hProcess, 0xFFFFFFFF);
        }
        CloseHandle(m_hProcess);
    }
    if (m_hRead != NULL) {
        CloseHandle(m_hRead);
    }
}

void ReaderProcess::ReadWaiting()
{
    DWORD cbWaiting = 0;
    // ReadFile on an empty pipe would block this thread and stop its pumping, so it is called only
    // once bytes are known to be waiting.
    while (m_hRead != NULL && PeekNamedPipe(m_hRead, NULL, 0, NULL, &cbWaiting, NULL) && cbWaiting > 0) {
        char buf[4096];
        DWORD cb = 0;
        if (!ReadFile(m_hRead, buf, sizeof(buf), &cb, NULL) || cb == 0) {
            break;
        }
        m_output.append(buf, cb);
    }
}

bool ReaderProcess::HasLine(const std::string& prefix) const
{
    for (size_t pos = 0;;) {
        const size_t eol = m_output.find('\n', pos);
        // Only a line ended by a newline counts. With "held=" half written the answer is still
        // false, so a caller that then asks for the value gets all of it.
        if (eol == std::string::npos) {
            return false;
        }
        if (m_output.compare(pos, prefix.size(), prefix) == 0) {
            return true;
        }
        pos = eol + 1;
    }
}

bool ReaderProcess::WaitForLine(const std::string& prefix, DWORD msTimeout)
{
    return WaitForLine(prefix, msTimeout, true);
}

bool ReaderProcess::WaitForLineStalled(const std::string& prefix, DWORD msTimeout)
{
    // No messages are taken during this wait, so calls that need this thread's windows stay
    // unanswered.
    return WaitForLine(prefix, msTimeout, false);
}

bool ReaderProcess::WaitForLine(const std::string& prefix, DWORD msTimeout, bool fTakeMessages)
{
    const DWORD start = GetTickCount();
    for (;;) {
        ReadWaiting();
        if (HasLine(prefix)) {
            return true;
        }
        // The unsigned difference stays right when the tick count wraps past zero.
        if (m_hProcess == NULL || GetTickCount() - start > msTimeout ||
            WaitForSingleObject(m_hProcess, 0) == WAIT_OBJECT_0) {
            // The reader may have printed its last lines and ended after the read above, so the
            // pipe is read once more before giving up.
            ReadWaiting();
            return HasLine(prefix);
        }
        if (fTakeMessages) {
            // Pipe output does not wake this wait, so it lasts at most 5 ms before the pipe is
            // looked at again.
            MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
            Pump();
        } else {
            Sleep(5);
        }
    }
}

DWORD ReaderProcess::Finish(DWORD msTimeout)
{
    if (m_hProcess == NULL) {
        // The same code stands for a reader that never started and for one killed at the timeout.
        return 0xFFFFFFFF;
    }
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(m_hProcess, 0) != WAIT_OBJECT_0) {
        if (GetTickCount() - start > msTimeout) {
            TerminateProcess(m_hProcess, 0xFFFFFFFF);
            // Termination completes asynchronously; without this wait the exit code could still
            // read as STILL_ACTIVE.
            WaitForSingleObject(m_hProcess, INFINITE);
            break;
        }
        // The pipe must be emptied while waiting, since a reader blocked on a full pipe would
        // never exit.
        ReadWaiting();
        MsgWaitForMultipleObjects(1, &m_hProcess, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    ReadWaiting();
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(m_hProcess, &code);
    return code;
}

std::vector<std::string> ReaderProcess::Values(const std::string& key) const
{
    std::vector<std::string> values;
    std::istringstream lines(m_output);
    std::string text;
    while (std::getline(lines, text)) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        // Comparing the "=" as well keeps key "value" from matching "value2=5", and
        // "after.value=5" fails at its first letter.
        if (text.compare(0, key.size() + 1, key + "=") == 0) {
            values.push_back(text.substr(key.size() + 1));
        }
    }
    return values;
}

std::string ReaderProcess::Value(const std::string& key) const
{
    const std::vector<std::string> values = Values(key);
    // The last line printed for a key wins; a missing key and an empty value look alike.
    return values.empty() ? std::string() : values.back();
}

std::vector<ReaderProgram> ReaderPrograms()
{
    const bool f64 = sizeof(void*) == 8;
    std::vector<ReaderProgram> programs;
    programs.push_back({f64 ? "64-bit" : "32-bit", BinFolder() + "spinreader.exe"});
    const char* pszOther = std::getenv("VELMORAK_OTHER_BIN");
    const std::string other = pszOther != NULL ? WindowsFolder(pszOther) + "spinreader.exe" : std::string();
    // The other bitness is listed even when its program is not found, with an empty path for
    // callers to test.
    programs.push_back({f64 ? "32-bit" : "64-bit",
                        !other.empty() && GetFileAttributesA(other.c_str()) != INVALID_FILE_ATTRIBUTES ? other
                                                                                                  : std::string()});
    return programs;
}

void TakeOneMessage()
{
    // The posted WM_NULL guarantees that the loop ends. Messages queued earlier come out first, so
    // one of those may be dispatched and the WM_NULL left in the queue.
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    MSG msg;
    while (!PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        Sleep(1);
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

std::string HandleText(HWND hwnd)
{
    return std::to_string(static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(hwnd)));
}

std::string HrText(HRESULT hr)
{
    char sz[16];
    wsprintfA(sz, "0x%08lx", static_cast<unsigned long>(hr));
    return sz;
}

HeldReading HoldAcrossDestruction(const std::string& readerPath, HWND hwndCtl, const std::function<void()>& destroy)
{
    HeldReading held;
    // The process id keeps test programs running side by side from sharing an event.
    const std::string eventName = "VelmorakHoldGo" + std::to_string(GetCurrentProcessId());
    // Manual reset keeps the event signalled, so a reader that starts waiting only after SetEvent
    // still gets through.
    const HANDLE hGo = CreateEventA(NULL, TRUE, FALSE, eventName.c_str());
    if (hGo == NULL) {
        ADD_FAILURE() << "no event for the reader to wait on";
        return held;
    }
    ReaderProcess reader("\"" + readerPath + "\" hold " + HandleText(hwndCtl) + " " + eventName);
    // Destruction must not begin until the reader reports that it holds the object.
    if (!reader.WaitForLine("held=")) {
        ADD_FAILURE() << "the reader did not hold the object: " << reader.Output();
        CloseHandle(hGo);
        return held;
    }
    held.before = reader.Value("value");
    destroy();
    SetEvent(hGo);
    // Finish pumps messages, so calls the reader makes into this thread after the destruction can
    // still be answered.
    const DWORD dwExit = reader.Finish();
    CloseHandle(hGo);
    for (const char* key : {"after.value", "after.name", "after.role", "after.location", "after.press", "after.put"}) {
        held.after[key] = reader.Value(key);
    }
    held.released = dwExit == 0 && reader.Value("released") == "1";
    if (!held.released) {
        ADD_FAILURE() << "the reader ended with " << dwExit << ": " << reader.Output();
    }
    return held;
}

HWND QuietHost::Create(DWORD style, int id)
{
    const HWND hwndCtl = Host::Create(style, id);
    // Carries out the host window's pending paint now instead of during a later pump.
    UpdateWindow(hwnd());
    return hwndCtl;
}

std::string ThreadApartment()
{
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    // The call fails when the thread belongs to no apartment.
    if (FAILED(CoGetApartmentType(&type, &qualifier))) {
        return "none";
    }
    switch (type) {
    case APTTYPE_MTA:
        // An implicit MTA means that this thread did not initialise COM itself but another
        // thread's MTA exists in the process.
        return qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA ? "implicit MTA" : "MTA";
    case APTTYPE_STA:
        return "STA";
    case APTTYPE_MAINSTA:
        return "main STA";
    default:
        return "other";
    }
}
