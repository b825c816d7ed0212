// randomhost.cpp - the random host's windows and sequences: the container (a dialog or a plain
// window) and its controls, the checks of every report the controls send, the host's random
// reactions to them, the promises checked after every operation, and a watchdog that prints the
// journal when a sequence hangs or crashes.
#include "randomhost.h"
#include "accessread.h"
#include "paintprobe.h"
#include "randomaccess.h"
#include "randomthread.h"
#include "recordview.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

const char kTopClass[] = "RandomHostTop";
const char kPanelClass[] = "RandomHostPanel";
const int kButtonId = 2000;
const int kFirstControlId = 100;
const unsigned kMaxReactionDepth = 2;
// Reads at a change inside one another: a typed text taken in reports one change more, and a
// string found by the case rule (an earlier "Mar" for "mar") one more; the next read finds
// nothing to change.
const unsigned kMaxReadsAtChange = 3;
const DWORD kHangMs = 20000;
const unsigned kRunawayRepeat = 20000; // repeat steps past the queued button-up
const UINT kStepCeiling = 0x10000000;   // acceleration doubles the step up to this
const int kWidestZeroFill = 11;
const int kLargestLimit = 255;


RandomHost* g_host = NULL;

// What the watchdog and the crash filter print: the journal of the running sequence.
std::mutex g_journalLock;
std::string g_journalCopy;
std::atomic<DWORD> g_lastProgress(0);
std::atomic<bool> g_stopWatchdog(false);

void PrintJournalAndDie(const char* pszWhy)
{
    std::lock_guard<std::mutex> lock(g_journalLock);
    std::fprintf(stderr, "random use: %s\noperations:\n%s\n", pszWhy, g_journalCopy.c_str());
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
}

// "module+offset" for an address inside a loaded module, or empty.
std::string ModuleOffset(ULONG_PTR address)
{
    HMODULE hModule = NULL;
    char szModule[MAX_PATH];
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(address), &hModule) ||
        GetModuleFileNameA(hModule, szModule, sizeof(szModule)) == 0) {
        return std::string();
    }
    const char* pszName = std::strrchr(szModule, '\\');
    char sz[MAX_PATH + 24];
    std::snprintf(sz, sizeof(sz), "%s+0x%llx", pszName != NULL ? pszName + 1 : szModule,
                  static_cast<unsigned long long>(address - reinterpret_cast<ULONG_PTR>(hModule)));
    return sz;
}

// The code addresses found on the stack above the fault: the callers, and some noise.
std::string StackCodeAddresses(const CONTEXT* pContext)
{
#if defined(_M_X64) || defined(__x86_64__)
    const ULONG_PTR* pStack = reinterpret_cast<const ULONG_PTR*>(pContext->Rsp);
#else
    const ULONG_PTR* pStack = reinterpret_cast<const ULONG_PTR*>(pContext->Esp);
#endif
    std::string out;
    for (int i = 0; i < 256; ++i) {
        MEMORY_BASIC_INFORMATION mbi;
        if (VirtualQuery(pStack + i, &mbi, sizeof(mbi)) == 0 || mbi.State != MEM_COMMIT) {
            break;
        }
        const std::string where = ModuleOffset(pStack[i]);
        if (!where.empty()) {
            out += "  " + where + "\n";
        }
    }
    return out;
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* pInfo)
{
    // Where it happened, as a module and an offset, for the disassembly.
    const ULONG_PTR address = reinterpret_cast<ULONG_PTR>(pInfo->ExceptionRecord->ExceptionAddress);
    HMODULE hModule = NULL;
    char szModule[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(address), &hModule)) {
        GetModuleFileNameA(hModule, szModule, sizeof(szModule));
    }
    char sz[MAX_PATH + 96];
    std::snprintf(sz, sizeof(sz), "crash, exception 0x%08lx at %s+0x%llx",
                  static_cast<unsigned long>(pInfo->ExceptionRecord->ExceptionCode), szModule,
                  static_cast<unsigned long long>(address - reinterpret_cast<ULONG_PTR>(hModule)));
    std::fprintf(stderr, "code addresses on the stack:\n%s", StackCodeAddresses(pInfo->ContextRecord).c_str());
    PrintJournalAndDie(sz);
    return EXCEPTION_EXECUTE_HANDLER;
}

void Watchdog()
{
    while (!g_stopWatchdog) {
        Sleep(250);
        if (GetTickCount() - g_lastProgress > kHangMs) {
            PrintJournalAndDie("hang: one operation ran for 20 s");
        }
    }
}

std::thread g_watchdog;

LRESULT CALLBACK TopProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && g_host != NULL) {
        g_host->OnOwnerCommand(hwnd, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && g_host != NULL) {
        g_host->OnContainerCommand(hwnd, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

INT_PTR CALLBACK ContainerDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && g_host != NULL) {
        g_host->OnContainerCommand(hwnd, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK SpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return g_host->OnControlMessage(hwnd, message, wParam, lParam);
}

void RegisterClasses()
{
    RegisterFaceClass(kTopClass, TopProc);
    RegisterFaceClass(kPanelClass, PanelProc);
}

bool IsValueMessage(UINT message)
{
    return message >= SPM_SETRANGE && message <= SPM_SETVALUE && message != SPM_GETRANGE;
}

// The messages after which the value lies within the range and the edit shows its text.
bool PromisesValue(UINT message)
{
    return message == SPM_SETRANGEUPDATE || message == SPM_SETLIST || message == SPM_SETVALUE ||
           message == SPM_STEPUP || message == SPM_STEPDOWN;
}

// A step's own take-in of the typed text, which the control sends itself.
bool IsStepTakeIn(UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == SPM_GETVALUE && wParam == 0 && lParam == MAKELPARAM(0, 1);
}

std::string FormatNumber(int n, bool fZeroPad, unsigned cPad)
{
    const long long v = n;
    const bool fNegative = v < 0;
    std::string digits = std::to_string(fNegative ? -v : v);
    const unsigned cWanted = fNegative ? (cPad > 0 ? cPad - 1 : 0) : cPad;
    if (fZeroPad && digits.size() < cWanted) {
        digits.insert(0, cWanted - digits.size(), '0');
    }
    return fNegative ? "-" + digits : digits;
}

// The text that the value itself gives.
std::string ValueText(HWND hwnd, const RecordView& v)
{
    if (v.list) {
        if (v.value < 0 || v.value >= v.itemCount) {
            return "<index outside the list>";
        }
        return ItemsOf(hwnd)[static_cast<size_t>(v.value)];
    }
    const bool fZeroPad = (GetWindowLongA(hwnd, GWL_STYLE) & SPS_ZEROPAD) != 0;
    return FormatNumber(v.value, fZeroPad, static_cast<WORD>(v.padDigits));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Random numbers.

uint64_t RandomSource::Next()
{
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint32_t RandomSource::Below(uint32_t n)
{
    return n == 0 ? 0 : static_cast<uint32_t>(Next() % n);
}

bool RandomSource::Chance(uint32_t percent)
{
    return Below(100) < percent;
}

int32_t RandomSource::Number()
{
    static const int32_t kSpecial[] = {0, 1, -1, INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1, 2, 10, 12, -5,
                                       99, 100, 255, 256, 65535, 65536, -65536, 1000000000, -1000000000};
    switch (Below(4)) {
    case 0:
        return kSpecial[Below(sizeof(kSpecial) / sizeof(kSpecial[0]))];
    case 1:
        return static_cast<int32_t>(Below(41)) - 20;
    case 2:
        return static_cast<int32_t>(Below(2001)) - 1000;
    default:
        return static_cast<int32_t>(static_cast<uint32_t>(Next()));
    }
}

uint32_t RandomSource::Step()
{
    static const uint32_t kSpecial[] = {0, 1, 2, 3, 5, 12, 13, 0x7FFFFFFFU, 0x80000000U, 0xFFFFFFFFU, 0x10000000U,
                                        0xFFFFFFFEU, 24, 100};
    switch (Below(3)) {
    case 0:
        return kSpecial[Below(sizeof(kSpecial) / sizeof(kSpecial[0]))];
    case 1:
        return Below(30);
    default:
        return static_cast<uint32_t>(Next());
    }
}

// Wine's 64-bit GDI crashes painting an edit in which a line begins with one of some spacing
// modifier letters (U+02B1 to U+02F7; U+02DC among them, 0x98 in code page 1252) or of the Lao
// marks U+0EB8, U+0EB9 and U+0EC8 to U+0ECD. In UTF-8 the bytes that would form one of those
// get another first byte: a Latin letter, or a Chinese character. Both widths do the same, so
// that a seed gives one sequence everywhere.
namespace {

void AvoidCharactersWineCannotPaint(std::string* ps)
{
    std::string& s = *ps;
    const auto at = [&s](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0U; };
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned lead = at(i);
        const unsigned next = at(i + 1);
        const unsigned last = at(i + 2);
        if ((lead == 0xCA && next >= 0xB0 && next <= 0xBF) || (lead == 0xCB && next >= 0x80 && next <= 0xBF)) {
            s[i] = static_cast<char>(0xC3);
        } else if (lead == 0xE0 && ((next == 0xBA && (last == 0xB8 || last == 0xB9)) ||
                                    (next == 0xBB && last >= 0x88 && last <= 0x8D))) {
            s[i] = static_cast<char>(0xE6);
        }
    }
}

} // namespace

std::string RandomSource::Text(size_t cchMax)
{
    static const char kTyped[] = "0123456789-+. -0007x";
    const size_t cch = Chance(10) ? cchMax : Below(static_cast<uint32_t>(cchMax < 12 ? cchMax + 1 : 12));
    std::string s;
    for (size_t i = 0; i < cch; ++i) {
        if (Chance(70)) {
            s += kTyped[Below(sizeof(kTyped) - 1)];
        } else {
            // Not 0x98: Wine's 64-bit GDI crashes painting any edit whose text begins with
            // U+02DC, the character that byte is in code page 1252.
            const unsigned char u = static_cast<unsigned char>(1 + Below(255));
            s += static_cast<char>(u == 0x98 ? 0x99 : u);
        }
    }
    if (GetACP() == CP_UTF8) {
        AvoidCharactersWineCannotPaint(&s);
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// The host.

RandomHost::RandomHost()
{
    g_host = this;
    m_access.reset(new RandomAccessReader([this](const std::string& text) { Violation(text); }));
    RegisterClasses();
    m_hwndTop = CreateWindowExA(0, kTopClass, "Random host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                0, 640, 480, NULL, NULL, GetModuleHandleA(NULL), NULL);
    m_fonts.push_back(CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Shell Dlg"));
    m_fonts.push_back(CreateFontA(-30, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Courier New"));
    m_fonts.push_back(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    m_fonts.push_back(NULL);
    Pump();
    SetUnhandledExceptionFilter(OnCrash);
    g_lastProgress = GetTickCount();
    g_stopWatchdog = false;
    g_watchdog = std::thread(Watchdog);
}

RandomHost::~RandomHost()
{
    g_stopWatchdog = true;
    g_watchdog.join();
    SetUnhandledExceptionFilter(NULL);
    DestroyWindow(m_hwndTop);
    Pump();
    for (HFONT hf : m_fonts) {
        if (hf != NULL && hf != GetStockObject(DEFAULT_GUI_FONT)) {
            DeleteObject(hf);
        }
    }
    g_host = NULL;
}

void RandomHost::ReadFromAnotherThread()
{
    m_threadReader.reset(new RandomThreadReader());
}

void RandomHost::Log(const std::string& text)
{
    m_journal += std::string(static_cast<size_t>(m_depth) * 4, ' ') + text + "\n";
    std::lock_guard<std::mutex> lock(g_journalLock);
    g_journalCopy = m_journal;
}

void RandomHost::Violation(const std::string& text)
{
    std::ostringstream os;
    os << "  after operation " << m_iOperation << ": " << text << "\n";
    m_violations += os.str();
    Log("!! " + text);
}

void RandomHost::MakeContainer()
{
    m_kind = static_cast<ContainerKind>(m_rng->Below(3));
    if (m_kind == kDialogPage) {
        // A child dialog: of class "#32770" for the edit's Tab handling, without a frame of its own.
        std::vector<WORD> t = BuildDialogTemplate({}, true);
        const DWORD style = DS_CONTROL | DS_SETFONT | WS_CHILD | WS_VISIBLE;
        t[0] = LOWORD(style);
        t[1] = HIWORD(style);
        m_hwndContainer = CreateDialogIndirectParamA(GetModuleHandleA(NULL),
                                                     reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), m_hwndTop,
                                                     ContainerDialogProc, 0);
        MoveWindow(m_hwndContainer, 0, 0, 600, 400, FALSE);
    } else {
        m_hwndContainer = CreateWindowExA(m_kind == kControlParentPanel ? WS_EX_CONTROLPARENT : 0, kPanelClass, "",
                                          WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, m_hwndTop, NULL,
                                          GetModuleHandleA(NULL), NULL);
    }
    m_hwndButton = CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 500, 350,
                                   80, 24, m_hwndContainer, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)),
                                   GetModuleHandleA(NULL), NULL);
    static const char* const kKindNames[] = {"dialog", "plain window", "plain window in the tab order"};
    Log(std::string("container: ") + kKindNames[m_kind] + ", host reacts to " +
        std::to_string(m_temper) + "% of reports" + (m_fVetoClicks ? ", vetoes clicks" : "") +
        (m_fReadsAtChange ? ", reads the value at every change it hears of" : "") +
        (m_fShortOfTimers ? ", short of timers" : ""));
}

void RandomHost::CreateControl()
{
    static const DWORD kStyleBits[] = {SPS_NUMERIC, SPS_NOTYPING, SPS_RIGHT, 0x0008, SPS_ARROWS, SPS_ZEROPAD,
                                       SPS_ACCELERATE, WS_TABSTOP, 0x0020, 0x8000};
    DWORD style = 0;
    for (DWORD bit : kStyleBits) {
        if (m_rng->Chance(bit == SPS_ARROWS ? 50 : 20)) {
            style |= bit;
        }
    }
    if (m_rng->Chance(8)) {
        style |= WS_DISABLED;
    }
    const int x = static_cast<int>(m_rng->Below(400));
    const int y = static_cast<int>(m_rng->Below(300));
    const int cx = m_rng->Chance(10) ? static_cast<int>(m_rng->Below(20)) : 40 + static_cast<int>(m_rng->Below(160));
    const int cy = m_rng->Chance(10) ? static_cast<int>(m_rng->Below(6)) : 14 + static_cast<int>(m_rng->Below(30));
    // Some controls come from a module with a version 6 manifest, as in a host with plug-ins:
    // their edits are of that version's Edit class, beside the others of the classic one.
    const bool fVersion6 = m_rng->Chance(30);
    if (fVersion6 && !m_commonControls6.Made()) {
        Violation("the version 6 activation context could not be made");
        return;
    }
    std::unique_ptr<RandomControl> c(new RandomControl);
    c->id = m_nextId++;
    c->fArrows = (style & SPS_ARROWS) != 0;
    c->fKeepsStyleNews = m_rng->Chance(25);
    std::ostringstream os;
    os << "create #" << c->id << " style 0x" << std::hex << style << std::dec << " at " << x << "," << y << " size "
       << cx << "x" << cy << (fVersion6 ? " in the version 6 context" : "")
       << (c->fKeepsStyleNews ? ", its style changes kept from it" : "");
    Log(os.str());
    const auto create = [&] {
        return CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_hwndContainer,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(c->id)), GetModuleHandleA(NULL), NULL);
    };
    c->hwnd = fVersion6 ? m_commonControls6.Inside(create) : create();
    ++m_stats.cControls;
    if (c->hwnd == NULL) {
        Violation("the control was not created");
        return;
    }
    c->pfnControl = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(c->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpyProc)));
    if (m_threadReader) {
        m_threadReader->Offer(c->hwnd);
    }
    m_controls.push_back(std::move(c));
}

// The container is destroyed once: a second DestroyWindow from a report that its dying children
// send damages Wine's own window state (any dialog's would), which no control can guard against.
void RandomHost::DestroyContainer()
{
    if (m_fContainerDying || !IsWindow(m_hwndContainer)) {
        return;
    }
    m_fContainerDying = true;
    Log("destroy the container");
    DestroyWindow(m_hwndContainer);
}

RandomControl* RandomHost::Find(HWND hwnd)
{
    for (auto& c : m_controls) {
        if (c->hwnd == hwnd && hwnd != NULL) {
            return c.get();
        }
    }
    return NULL;
}

RandomControl* RandomHost::AnyLive()
{
    std::vector<RandomControl*> live;
    for (auto& c : m_controls) {
        if (IsWindow(c->hwnd)) {
            live.push_back(c.get());
        }
    }
    return live.empty() ? NULL : live[m_rng->Below(static_cast<uint32_t>(live.size()))];
}

RandomControl* RandomHost::AnyLiveWithArrows()
{
    std::vector<RandomControl*> live;
    for (auto& c : m_controls) {
        if (c->fArrows && IsWindow(c->hwnd)) {
            live.push_back(c.get());
        }
    }
    return live.empty() ? NULL : live[m_rng->Below(static_cast<uint32_t>(live.size()))];
}

// Any window a host might name: a control, live or dead, the container, the top window, the
// button, or none.
HWND RandomHost::AnyWindow()
{
    switch (m_rng->Below(6)) {
    case 0:
        return NULL;
    case 1:
        return m_hwndContainer;
    case 2:
        return m_hwndButton;
    case 3:
        return m_hwndTop;
    default:
        return m_controls.empty() ? NULL : m_controls[m_rng->Below(static_cast<uint32_t>(m_controls.size()))]->hwnd;
    }
}

SequenceResult RandomHost::RunSequence(uint64_t seed)
{
    m_rng.reset(new RandomSource(seed));
    m_controls.clear();
    m_nextId = kFirstControlId;
    m_journal.clear();
    m_violations.clear();
    m_depth = 0;
    m_fContainerDying = false;
    m_hwndHeld = NULL;
    m_iOperation = 0;
    static const unsigned kTempers[] = {0, 5, 20, 50};
    m_temper = kTempers[m_rng->Below(4)];
    m_fVetoClicks = m_rng->Chance(10);
    m_fReadsAtChange = m_rng->Chance(25);
    m_cReadsAtChange = 0;
    m_fShortOfTimers = m_fTimerShortage && m_rng->Chance(25);
    m_cBoxesSeen = 0;
    if (m_fTimerShortage) {
        g_api.setTimer.Reset();
        g_api.boxes.clear();
        g_api.boxAnswers.clear();
    }
    ++m_stats.cSequences;
    Log("seed " + std::to_string(seed));
    m_access->Start(seed);
    if (m_threadReader) {
        m_threadReader->Start(seed);
    }

    MakeContainer();
    const unsigned cFirst = 1 + m_rng->Below(4);
    for (unsigned i = 0; i < cFirst; ++i) {
        CreateControl();
    }
    const unsigned cOperations = 5 + m_rng->Below(26);
    for (m_iOperation = 1; m_iOperation <= cOperations && IsWindow(m_hwndContainer); ++m_iOperation) {
        g_lastProgress = GetTickCount();
        if (m_fShortOfTimers) {
            PlanTimerShortage();
        }
        if (AnyLive() == NULL || (m_controls.size() < 6 && m_rng->Chance(4))) {
            CreateControl();
        } else {
            RunOperation();
        }
        ++m_stats.cOperations;
        Pump();
        CheckAll();
        if (m_fTimerShortage) {
            CheckBoxes();
        }
    }
    if (m_fTimerShortage) {
        g_api.setTimer.Reset();
    }
    DestroyContainer();
    m_colours.reset();
    Pump();
    m_access->Finish();
    if (m_threadReader) {
        for (const std::string& text : m_threadReader->Stop()) {
            Violation(text);
        }
        m_stats.cThreadReads = m_threadReader->Reads();
    }
    for (auto& c : m_controls) {
        if (IsWindow(c->hwnd)) {
            Violation("control #" + std::to_string(c->id) + " outlived its container");
        }
    }
    m_controls.clear();
    SequenceResult result;
    result.journal = m_journal;
    result.violations = m_violations;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Reports from the controls.

void RandomHost::OnContainerCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const HWND hwndFrom = reinterpret_cast<HWND>(lParam);
    const UINT code = HIWORD(wParam);
    const int id = LOWORD(wParam);
    if (hwndFrom == m_hwndButton || (hwndFrom == NULL && code <= 1)) {
        return; // the button's clicks, and the dialog manager's Enter and Escape
    }
    ++m_stats.cNotifications;
    RandomControl* c = Find(hwndFrom);
    std::ostringstream what;
    what << CodeName(code) << " with id " << id;
    if (c == NULL) {
        Violation(what.str() + " names a window that is no control of this host");
        return;
    }
    what << " about #" << c->id;
    if (!IsWindow(hwndFrom)) {
        Violation(what.str() + " after the control was destroyed");
        return;
    }
    if (code < SPN_UP || code > SPN_KILLFOCUS) {
        Violation(what.str() + ": no known notification code");
    }
    const RecordView v = ViewOf(hwndFrom);
    const bool fFocusReport = code == SPN_SETFOCUS || code == SPN_KILLFOCUS;
    if (GetParent(hwndFrom) != hwnd && !(fFocusReport && v.present && v.arrowOwner == hwnd)) {
        Violation(what.str() + " went to a window that is neither its parent nor its arrow owner");
    }
    if (code == SPN_RELEASE && id != c->id) {
        // Shared arrows report their release with the id of their own control.
        bool fArrowsOwner = false;
        for (auto& other : m_controls) {
            fArrowsOwner = fArrowsOwner || (other->id == id && other->fArrows && IsWindow(other->hwnd));
        }
        if (!fArrowsOwner) {
            Violation(what.str() + ": the id is neither the control's nor that of a live control with arrows");
        }
    } else if (code != SPN_RELEASE && id != c->id) {
        Violation(what.str() + ": the id is not the control's own");
    }

    if ((code == SPN_UP || code == SPN_DOWN) && m_hwndHeld != NULL) {
        // The user lets go after a few repeated steps.
        ++m_cHoldSteps;
        if (m_cHoldSteps == m_cHoldBudget) {
            PostMessageA(m_hwndHeld, WM_LBUTTONUP, 0, 0);
        } else if (m_cHoldSteps == m_cHoldBudget + kRunawayRepeat) {
            Violation("the repeat goes on after the button-up was queued");
            DestroyContainer();
            return;
        }
    }
    m_access->Visit(m_controls, false);
    if (code == SPN_CHANGE && m_fReadsAtChange) {
        ReadAtChange(*c);
    }
    React(*c, code);
}

// A host that mirrors the field reads its value whenever it hears of a change. A read that takes
// in a text other than the value's own may report one change more, whose read then finds the
// edit showing the value's own text: the reports end there.
void RandomHost::ReadAtChange(RandomControl& c)
{
    if (!IsWindow(c.hwnd) || m_fContainerDying) {
        return;
    }
    if (m_cReadsAtChange >= kMaxReadsAtChange) {
        Violation("#" + std::to_string(c.id) + ": a host that reads the value at every change hears changes " +
                  "without end");
        return;
    }
    ++m_cReadsAtChange;
    Log("  the host reads #" + std::to_string(c.id) + "'s value at the change");
    SendMessageA(c.hwnd, SPM_GETVALUE, 0, MAKELPARAM(0, SPGV_KEEP));
    --m_cReadsAtChange;
}

void RandomHost::OnOwnerCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const HWND hwndFrom = reinterpret_cast<HWND>(lParam);
    const UINT code = HIWORD(wParam);
    ++m_stats.cNotifications;
    RandomControl* c = Find(hwndFrom);
    const std::string what = CodeName(code) + " to the top window";
    if (c == NULL || !IsWindow(hwndFrom)) {
        Violation(what + " names no live control");
        return;
    }
    const RecordView v = ViewOf(hwndFrom);
    if (code != SPN_SETFOCUS && code != SPN_KILLFOCUS) {
        Violation(what + " about #" + std::to_string(c->id) + ": only focus reports go to an arrow owner");
    } else if (!v.present || v.arrowOwner != hwnd) {
        Violation(what + " about #" + std::to_string(c->id) + ", whose arrow owner it is not");
    }
}

void RandomHost::React(RandomControl& c, UINT code)
{
    if (m_temper == 0 || m_depth >= static_cast<int>(kMaxReactionDepth) || !m_rng->Chance(m_temper)) {
        return;
    }
    ++m_stats.cReactions;
    ++m_depth;
    Log("on " + CodeName(code) + " of #" + std::to_string(c.id) + ":");
    RandomControl* other = AnyLive();
    switch (m_rng->Below(16)) {
    case 0:
    case 1:
        OpDestroy(c);
        break;
    case 2:
        if (other != NULL) {
            OpDestroy(*other);
        }
        break;
    case 3:
        DestroyContainer();
        break;
    case 4:
    case 5:
        OpGetValue(c);
        break;
    case 6:
        OpSetValue(c);
        break;
    case 7:
        OpStep(c);
        break;
    case 8:
        OpSetRange(c, m_rng->Chance(50));
        break;
    case 9:
        OpSetList(c);
        break;
    case 10:
    case 11:
        Log("pump messages");
        Pump();
        break;
    case 12:
    case 13:
        OpFocus(other != NULL ? *other : c);
        break;
    case 14:
        OpLink(c);
        break;
    default:
        OpSetLimit(c);
        break;
    }
    --m_depth;
}

// ---------------------------------------------------------------------------------------------
// The host's spy in front of every control: what each value message promised when it returns.

LRESULT RandomHost::OnControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    RandomControl* c = Find(hwnd);
    if (c == NULL) {
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    if (m_fVetoClicks && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && m_rng->Chance(50)) {
        Log("the host vetoes the click");
        return 0;
    }
    if (c->fKeepsStyleNews && (message == WM_STYLECHANGING || message == WM_STYLECHANGED)) {
        return 0;
    }
    if (!IsValueMessage(message)) {
        return CallWindowProcA(c->pfnControl, hwnd, message, wParam, lParam);
    }
    const unsigned cRangeSetsBefore = c->cRangeSets;
    // A step's own take-in is part of the step; every other value message is counted.
    const unsigned cValueBefore = IsStepTakeIn(message, wParam, lParam) ? c->cValueMessages : ++c->cValueMessages;
    const LRESULT lr = CallWindowProcA(c->pfnControl, hwnd, message, wParam, lParam);
    const RecordView v = IsWindow(hwnd) ? ViewOf(hwnd) : RecordView();
    if (!v.present) {
        return lr;
    }
    const bool fNestedRange = c->cRangeSets != cRangeSetsBefore;
    if (message == SPM_SETRANGE && lr == TRUE) {
        ++c->cRangeSets;
        c->fBounded = v.value >= v.lo && v.value <= v.hi;
        return lr;
    }
    if (PromisesValue(message) && lr == TRUE && !fNestedRange) {
        c->fBounded = true;
    }
    if (c->fBounded) {
        CheckBounded(*c, MessageName(message).c_str());
    }
    // The edit shows the value's own text, unless a message of the host's came in between.
    const bool fAlone = c->cValueMessages == cValueBefore;
    const bool fSynced = (PromisesValue(message) && lr == TRUE) || (message == SPM_SETLIMIT && LOWORD(wParam) <= 255);
    if (fSynced && fAlone) {
        CheckShowsValue(*c, (" after " + MessageName(message)).c_str());
    }
    return lr;
}

// ---------------------------------------------------------------------------------------------
// Promises.

void RandomHost::CheckBounded(RandomControl& c, const char* pszAfter)
{
    const RecordView v = ViewOf(c.hwnd);
    if (v.present && v.rangeSet && (v.value < v.lo || v.value > v.hi)) {
        std::ostringstream os;
        os << "#" << c.id << (*pszAfter != '\0' ? " after " : "") << pszAfter << ": value " << v.value
           << " outside " << v.lo << ".." << v.hi;
        Violation(os.str());
        c.fBounded = false; // reported once
    }
}

void RandomHost::CheckShowsValue(RandomControl& c, const char* pszAfter)
{
    const RecordView v = ViewOf(c.hwnd);
    if (!v.present) {
        return;
    }
    const std::string shown = TextOf(v.edit);
    const std::string own = ValueText(c.hwnd, v);
    // The edit keeps its text in UTF-16: in a code page of more than one byte a character,
    // bytes that form none come back from it as other bytes.
    if (shown != own && shown != Narrow(Wide(own))) {
        Violation("#" + std::to_string(c.id) + pszAfter + ": the edit shows \"" + shown + "\", the value's text is \"" +
                  own + "\"");
    }
}

void RandomHost::CheckControl(RandomControl& c)
{
    const RecordView v = ViewOf(c.hwnd);
    const std::string name = "#" + std::to_string(c.id);
    if (!v.present) {
        Violation(name + " is a live window without its record");
        return;
    }
    if (v.otherFlags != 0) {
        Violation(name + ": flag bits without a meaning are set");
    }
    if (v.upPressed || v.downPressed || v.upShown || v.downShown) {
        Violation(name + ": an arrow button is still pressed after the mouse was released");
    }
    if (v.step < 1 || v.step > kStepCeiling) {
        Violation(name + ": step " + std::to_string(v.step) + " outside 1..0x10000000");
    }
    if (v.padDigits > kWidestZeroFill || v.textLimit > kLargestLimit) {
        Violation(name + ": zero-fill width or text limit out of bounds");
    }
    if (v.arrowOwner == NULL) {
        Violation(name + ": no arrow owner");
    }
    if ((v.arrows != NULL) != c.fArrows || (c.fArrows && !IsWindow(v.arrows))) {
        Violation(name + ": the arrows child does not match the style it was created with");
    }
    if (!IsWindow(v.edit) || GetParent(v.edit) != c.hwnd) {
        Violation(name + ": the edit child is gone");
    } else if (Send(v.edit, EM_GETLINECOUNT) != 1 && TextOf(v.edit).find_first_of("\r\n") == std::string::npos) {
        // Of any width, aligned or not: a text without a line break is one line.
        Violation(name + ": the edit wraps its text onto " + std::to_string(Send(v.edit, EM_GETLINECOUNT)) + " lines");
    }
    if (v.rangeSet && v.lo > v.hi) {
        Violation(name + ": range " + std::to_string(v.lo) + ".." + std::to_string(v.hi) + " upside down");
    }
    if (v.list) {
        if (v.itemsBlock == NULL || v.itemCount == 0 || v.lo != 0 || v.hi != v.itemCount - 1) {
            Violation(name + ": list mode without a matching list");
        } else if (v.value < 0 || v.value > v.hi) {
            Violation(name + ": list index " + std::to_string(v.value) + " outside the list of " +
                      std::to_string(v.itemCount));
        }
    }
    if (c.fBounded) {
        CheckBounded(c, "");
    }
}

// The next timer calls fail, now and then from one on; the boxes get a few answers, then
// Cancel, so that no retry goes on for ever.
void RandomHost::PlanTimerShortage()
{
    g_api.setTimer.Reset();
    if (m_rng->Chance(50)) {
        g_api.setTimer.failAt = 1 + static_cast<int>(m_rng->Below(4));
        g_api.setTimer.failOnward = m_rng->Chance(30);
    }
    g_api.boxAnswers.clear();
    for (unsigned i = m_rng->Below(3); i > 0; --i) {
        g_api.boxAnswers.push_back(m_rng->Chance(60) ? IDRETRY : IDCANCEL);
    }
    Log("timers: " + (g_api.setTimer.failAt == 0 ? std::string("all granted")
                                                  : "call " + std::to_string(g_api.setTimer.failAt) +
                                                        (g_api.setTimer.failOnward ? " and after fail" : " fails")) +
        ", " + std::to_string(g_api.boxAnswers.size()) + " box answers before Cancel");
}

// Every box the control shows is its retry box, owned by a window of this host.
void RandomHost::CheckBoxes()
{
    for (; m_cBoxesSeen < g_api.boxes.size(); ++m_cBoxesSeen) {
        const ApiLog::Box& box = g_api.boxes[m_cBoxesSeen];
        ++m_stats.cBoxes;
        Log("box \"" + box.text + "\"");
        if (box.caption != "Spin Button" || box.style != (MB_ICONWARNING | MB_RETRYCANCEL) ||
            (box.text != "Too Many Timers!" && box.text != "Too Many Timers - Buy OS/2!")) {
            Violation("a box that is not the retry box: \"" + box.text + "\", \"" + box.caption + "\"");
        }
        if (box.owner == NULL) {
            Violation("a retry box without an owner");
        }
    }
}

void RandomHost::CheckAll()
{
    // Memory written after it was freed, or past its end, shows here at the operation that did it.
    HANDLE aHeaps[64];
    const DWORD cHeaps = GetProcessHeaps(64, aHeaps);
    for (DWORD i = 0; i < cHeaps && i < 64; ++i) {
        if (!HeapValidate(aHeaps[i], 0, NULL)) {
            PrintJournalAndDie("a heap of the process is damaged");
        }
    }
    for (auto& c : m_controls) {
        if (IsWindow(c->hwnd)) {
            CheckControl(*c);
        }
    }
    m_access->Visit(m_controls, true);
    const HWND hwndCapture = GetCapture();
    if (hwndCapture != NULL && IsChild(m_hwndTop, hwndCapture)) {
        Violation("the mouse is still captured after the button was released");
        ReleaseCapture();
    }
}
