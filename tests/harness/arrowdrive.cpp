// arrowdrive.cpp - presses, releases and holds on a control's arrow buttons, and a target that
// the arrows drive without the focus.
#include "arrowdrive.h"
#include "keyinput.h"
#include "paintprobe.h"

#include <algorithm>
#include <memory>

namespace {

// Drives a control's arrows with sent messages or real mouse input and follows the outcome through
// a Recorder's notifications. To hold or query the arrows without side effects, QuietArrows
// subclasses the thread's spin controls and their parents for a short scope; its window procedures
// answer the requests and note the first step and the first SPN_UP or SPN_DOWN in the log that
// g_pQuiet points to. Separately, the replacements for LocalAlloc and LocalFree share a block list
// and a free count, which outlive any one FreedBlockTrap.
std::vector<void*> g_trapBlocks; // blocks handed out by the trap, live or freed
int g_cTrapFreed = 0;

HLOCAL WINAPI TrapLocalAlloc(UINT flags, SIZE_T cb)
{
    // A moveable block is known by a handle, not by its address, so it stays with the real heap.
    // Other requests get whole pages, which VirtualAlloc zeroes, so LMEM_ZEROINIT is met as well.
    if (flags & LMEM_MOVEABLE) {
        return LocalAlloc(flags, cb);
    }
    void* pv = VirtualAlloc(NULL, cb, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (pv != NULL) {
        g_trapBlocks.push_back(pv);
    }
    return pv;
}

// The pages stay reserved, so that no later block takes the address of a freed one.
HLOCAL WINAPI TrapLocalFree(HLOCAL h)
{
    // A block that the trap did not hand out, such as one allocated before it was set, goes back
    // to the real heap.
    if (std::find(g_trapBlocks.begin(), g_trapBlocks.end(), h) == g_trapBlocks.end()) {
        return LocalFree(h);
    }
    // LocalFree is given no size, so the extent of the pages to close is asked of the system.
    MEMORY_BASIC_INFORMATION mbi;
    VirtualQuery(h, &mbi, sizeof(mbi));
    DWORD dwOld = 0;
    VirtualProtect(h, mbi.RegionSize, PAGE_NOACCESS, &dwOld);
    ++g_cTrapFreed;
    return NULL;
}

void SendMouseInput(DWORD dwFlags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = dwFlags;
    SendInput(1, &in, sizeof(in));
}

} // namespace

RECT ArrowClient(HWND hwndCtl)
{
    RECT rc = {};
    GetClientRect(ArrowsOf(hwndCtl), &rc);
    return rc;
}

POINT UpperButtonPoint(HWND hwndCtl)
{
    // For a height of 21, half is 10: the upper point lies at row 11 / 2 = 5, and LowerButtonPoint
    // gives 10 + 5 = 15.
    const RECT rc = ArrowClient(hwndCtl);
    const LONG half = rc.bottom / 2;
    return POINT{rc.right / 2, (rc.bottom - half) / 2};
}

POINT LowerButtonPoint(HWND hwndCtl)
{
    const RECT rc = ArrowClient(hwndCtl);
    const LONG half = rc.bottom / 2;
    return POINT{rc.right / 2, half + (rc.bottom - half) / 2};
}

LRESULT PressArrows(HWND hwndCtl, POINT pt, UINT message)
{
    return SendMessageA(ArrowsOf(hwndCtl), message, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
}

LRESULT ReleaseArrows(HWND hwndCtl)
{
    return SendMessageA(ArrowsOf(hwndCtl), WM_LBUTTONUP, 0, 0);
}

void ReleaseAfter(Recorder& rec, HWND hwndCtl, UINT code, int count)
{
    const HWND hwndArrows = ArrowsOf(hwndCtl);
    // The counter is shared because the handler outlives this call, and copies of the handler must
    // go on with the same count.
    auto seen = std::make_shared<int>(0);
    rec.onCommand = [hwndArrows, code, count, seen](const Event& n, HWND) {
        // Equality posts the release just once; later notifications only move the counter past
        // count.
        if (n.code == code && ++*seen == count) {
            PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0);
        }
    };
}

bool Hold(Recorder& rec, HWND hwndCtl, POINT pt, DWORD msTimeout)
{
    // Counted before the press, so that a release reported while the press is still being handled
    // ends the wait too.
    const int cBefore = CountNotes(rec.Peek(), SPN_RELEASE);
    PressArrows(hwndCtl, pt);
    return PumpUntil([&rec, cBefore] { return CountNotes(rec.Peek(), SPN_RELEASE) > cBefore; }, msTimeout);
}

void RealPress(HWND hwndCtl, POINT pt)
{
    ClientToScreen(ArrowsOf(hwndCtl), &pt);
    // A button event without coordinates happens where the cursor is, so the cursor has to be
    // moved first.
    SetCursorPos(pt.x, pt.y);
    Pump(10);
    SendMouseInput(MOUSEEVENTF_LEFTDOWN);
}

void RealRelease()
{
    SendMouseInput(MOUSEEVENTF_LEFTUP);
}

bool HasNote(const Recorder& rec, UINT code)
{
    return CountNotes(rec.Peek(), code) > 0;
}

int CountNotes(const std::vector<Event>& entries, UINT code)
{
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [code](const Event& e) { return e.kind == Event::kNote && e.code == code; }));
}

void TargetWithoutFocus(Recorder& rec, HWND hwndArrowsCtl, HWND hwndTarget, const std::string& role,
                        const std::vector<UINT>& messages)
{
    // The watch and the answer are set before the focus report goes out, so a focus request that
    // the report or a later press causes is already met by rec.
    rec.Watch(hwndTarget, role, messages);
    rec.Answer(hwndTarget, SPM_FOCUSEDIT, 0);
    const WORD id = LOWORD(GetWindowLongPtrA(hwndTarget, GWLP_ID));
    SendMessageA(hwndArrowsCtl, WM_COMMAND, MAKEWPARAM(id, SPN_SETFOCUS), reinterpret_cast<LPARAM>(hwndTarget));
}

// ---------------------------------------------------------------------------------------------
// Requests answered in place.

namespace {

const char kQuietProperty[] = "SpinTestQuietProc";

// What the quieted windows were asked, while a QuietArrows lives.
struct QuietLog {
    HWND stepped = NULL;
    UINT nStep = 0;
    HWND named = NULL;
};
// Per thread, because window procedures run on the thread that owns the window. It is NULL unless
// a QuietArrows lives there, and the quiet procedures rely on it being set.
thread_local QuietLog* g_pQuiet = NULL;

LRESULT CALLBACK QuietControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfn = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kQuietProperty));
    switch (message) {
    case SPM_FOCUSEDIT:
        return 0;
    case SPM_STEPUP:
    case SPM_STEPDOWN:
        // Only the first step is kept, so a repeat cannot overwrite which control was stepped or
        // by how much. TRUE tells the sender that the step was done, though the value stays as it
        // was.
        if (g_pQuiet->stepped == NULL) {
            g_pQuiet->stepped = hwnd;
            g_pQuiet->nStep = static_cast<UINT>(wParam);
        }
        return TRUE;
    default:
        return CallWindowProcA(pfn, hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK QuietParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfn = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kQuietProperty));
    // Only control notifications from SPN_UP to SPN_KILLFOCUS are swallowed; other commands still
    // reach the parent's own procedure.
    if (message == WM_COMMAND && HIWORD(wParam) >= SPN_UP && HIWORD(wParam) <= SPN_KILLFOCUS) {
        if ((HIWORD(wParam) == SPN_UP || HIWORD(wParam) == SPN_DOWN) && g_pQuiet->named == NULL) {
            g_pQuiet->named = reinterpret_cast<HWND>(lParam);
        }
        return 0;
    }
    return CallWindowProcA(pfn, hwnd, message, wParam, lParam);
}

bool IsSpinControl(HWND hwnd)
{
    char szClass[64] = "";
    GetClassNameA(hwnd, szClass, sizeof(szClass));
    return lstrcmpA(szClass, SPIN_CLASS) == 0;
}

// Every spin control of the thread answers its focus and step requests itself, and every
// parent of one swallows the spin notifications, while this lives; the subclasses go in the
// reverse order of their making. One at a time on a thread.
class QuietArrows {
public:
    QuietArrows()
    {
        // A second instance fails the test and subclasses nothing. Its destructor then finds an
        // empty list and a g_pQuiet that is not its own, and so leaves the first instance working.
        if (g_pQuiet != NULL) {
            ADD_FAILURE() << "requests are already answered in place on this thread";
            return;
        }
        g_pQuiet = &log;
        std::vector<HWND> parents;
        for (HWND hwnd : ThreadWindows()) {
            if (!IsSpinControl(hwnd)) {
                continue;
            }
            Subclass(hwnd, QuietControlProc);
            const HWND hwndParent = GetParent(hwnd);
            // Each parent is taken once, even with several spin controls in it. Subclassing it
            // again would store QuietParentProc as its own predecessor, and passing a message on
            // would recurse without end.
            if (hwndParent != NULL && std::find(parents.begin(), parents.end(), hwndParent) == parents.end()) {
                parents.push_back(hwndParent);
            }
        }
        for (HWND hwndParent : parents) {
            Subclass(hwndParent, QuietParentProc);
        }
    }

    ~QuietArrows()
    {
        for (auto it = m_subclassed.rbegin(); it != m_subclassed.rend(); ++it) {
            // A window may have been destroyed in the meantime; only those still there get their
            // procedure back, which is read from the property before the property is removed.
            if (IsWindow(*it)) {
                SetWindowLongPtrA(*it, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropA(*it, kQuietProperty)));
                RemovePropA(*it, kQuietProperty);
            }
        }
        if (g_pQuiet == &log) {
            g_pQuiet = NULL;
        }
    }

    QuietArrows(const QuietArrows&) = delete;
    QuietArrows& operator=(const QuietArrows&) = delete;

    QuietLog log;

private:
    void Subclass(HWND hwnd, WNDPROC pfnQuiet)
    {
        // The value returned may be a special handle instead of a plain address, which is why the
        // quiet procedures pass messages on through CallWindowProcA.
        const LONG_PTR pfnOld = SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnQuiet));
        SetPropA(hwnd, kQuietProperty, reinterpret_cast<HANDLE>(pfnOld));
        m_subclassed.push_back(hwnd);
    }

    std::vector<HWND> m_subclassed;
};

UINT_PTR WINAPI NoTimer(HWND, UINT_PTR, UINT, TIMERPROC)
{
    // Zero is how SetTimer reports failure, so the caller believes that no timer could be had.
    return 0;
}

int WINAPI CancelledBox(HWND, LPCSTR, LPCSTR, UINT)
{
    return IDCANCEL;
}

} // namespace

bool ShowsSunken(HWND hwndCtl, bool fUpper)
{
    const HWND hwndArrows = ArrowsOf(hwndCtl);
    UpdateWindow(hwndArrows);
    // Reads one pixel inside the button's corner: row 1 for the upper button, and for the lower
    // one, at a height of 21, row 10 + 1 = 11.
    const int y = fUpper ? 1 : ArrowClient(hwndCtl).bottom / 2 + 1;
    return PixelOf(hwndArrows, 1, y) == GetSysColor(COLOR_BTNSHADOW);
}

::testing::AssertionResult ArrowsAtRest(HWND hwndCtl)
{
    const bool fUpper = ShowsSunken(hwndCtl, true);
    const bool fLower = ShowsSunken(hwndCtl, false);
    // GetCapture sees only the calling thread's capture, so this has to run on the thread that
    // owns the control.
    const bool fCaptured = GetCapture() == ArrowsOf(hwndCtl);
    if (!fUpper && !fLower && !fCaptured) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "arrows not at rest: upper button " << (fUpper ? "sunken" : "raised")
                                         << ", lower button " << (fLower ? "sunken" : "raised")
                                         << (fCaptured ? ", the arrows hold the capture" : "");
}

HeldArrows::HeldArrows(HWND hwndCtl, unsigned held, Way way)
    : m_hwndCtl(hwndCtl), m_cPresses(0)
{
    if (way == kUnhooked) {
        Press(held);
        return;
    }
    // Both replacements are in place before the press, whose timer request then fails and whose
    // message box returns Cancel without being shown.
    ImportHook noTimer("SetTimer", reinterpret_cast<void*>(NoTimer));
    ImportHook cancel("MessageBoxA", reinterpret_cast<void*>(CancelledBox));
    EXPECT_TRUE(noTimer.Installed() && cancel.Installed())
        << "VELMORAK.DLL does not import SetTimer and MessageBoxA: the buttons cannot be held without their repeat";
    Press(held);
}

void HeldArrows::Press(unsigned held)
{
    // Lives only for the presses, so the windows have their own procedures again while the buttons
    // are held; the destructor sets up another for the releases.
    QuietArrows quiet;
    if (held & kUpperHeld) {
        PressArrows(m_hwndCtl, UpperButtonPoint(m_hwndCtl));
        ++m_cPresses;
    }
    if (held & kLowerHeld) {
        PressArrows(m_hwndCtl, LowerButtonPoint(m_hwndCtl));
        ++m_cPresses;
    }
}

// A release lets go of one button, the upper one first.
HeldArrows::~HeldArrows()
{
    QuietArrows quiet;
    // A release names no button, so one is sent for each press: with both buttons held, m_cPresses
    // is 2 and two releases follow.
    for (int i = 0; i < m_cPresses; ++i) {
        ReleaseArrows(m_hwndCtl);
    }
}

HWND DrivenByArrows(HWND hwndArrowsCtl)
{
    QuietArrows quiet;
    PressArrows(hwndArrowsCtl, UpperButtonPoint(hwndArrowsCtl));
    ReleaseArrows(hwndArrowsCtl);
    // A step request identifies the target directly. Without one, the control named by SPN_UP
    // counts, unless it is the arrows' own.
    if (quiet.log.stepped != NULL) {
        return quiet.log.stepped;
    }
    return quiet.log.named == hwndArrowsCtl ? NULL : quiet.log.named;
}

bool DuringAcceleratedHold(Recorder& rec, HWND hwndArrowsCtl, HWND hwndTarget, UINT nStep,
                           const std::function<void()>& during)
{
    const HWND hwndArrows = ArrowsOf(hwndArrowsCtl);
    const int kMostSteps = 100000; // a hold that never comes to nStep ends all the same
    bool fBuilding = true;
    bool fRan = false;
    UINT nLast = 0;
    int cSteps = 0;
    // The arrows take their place at the control's first paint.
    UpdateWindow(hwndArrowsCtl);
    // Takes the place of the target's stepping during the build-up: it notes the step size for the
    // report handler below and claims success. Once fBuilding is false, steps reach the target
    // again.
    rec.answer = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM, LRESULT* pResult) {
        if (!fBuilding || hwnd != hwndTarget || message != SPM_STEPUP) {
            return false;
        }
        nLast = static_cast<UINT>(wParam);
        *pResult = TRUE;
        return true;
    };
    rec.onCommand = [&](const Event& n, HWND) {
        // The report follows its step, so nLast is the size just used. With nStep 4, reports after
        // steps of 1 or 2 only raise cSteps; the first after a 4 ends the build-up. If the size
        // passes nStep without equalling it, the hold ends but `during` does not run.
        if (fBuilding && (n.code == SPN_UP || n.code == SPN_DOWN) && (nLast >= nStep || ++cSteps > kMostSteps)) {
            // Cleared first, so that notifications caused by `during` cannot enter this branch
            // again.
            fBuilding = false;
            rec.Clear();
            if (nLast == nStep) {
                during();
                fRan = true;
            }
            PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0);
        }
    };
    // Hold waits for more SPN_RELEASE entries than it found at the start, and the handler clears
    // rec midway. With 2 old entries left in, the single new release would make 1, never more than
    // 2, and Hold would time out.
    rec.Clear();
    const bool fReleased = Hold(rec, hwndArrowsCtl, UpperButtonPoint(hwndArrowsCtl), 10000);
    // Both handlers refer to locals of this function, so they must be gone before it returns.
    rec.answer = nullptr;
    rec.onCommand = nullptr;
    return fReleased && fRan;
}

UINT KeyStepOf(HWND hwndCtl)
{
    QuietArrows quiet;
    const HWND hwndEdit = EditOf(hwndCtl);
    SendKeyDown(hwndEdit, VK_UP);
    SendKeyUp(hwndEdit, VK_UP);
    // A step sent to some other control does not count as this one's and gives 0.
    return quiet.log.stepped == hwndCtl ? quiet.log.nStep : 0;
}

FreedBlockTrap::FreedBlockTrap()
    : m_alloc("LocalAlloc", reinterpret_cast<void*>(TrapLocalAlloc)),
      m_free("LocalFree", reinterpret_cast<void*>(TrapLocalFree))
{
    // Only the count starts afresh; the block list is kept, so blocks from an earlier trap are
    // still recognised when they are freed.
    g_cTrapFreed = 0;
}

// Blocks still in the DLL's hands stay trapped pages; they are given back with the process.
FreedBlockTrap::~FreedBlockTrap() = default;

int FreedBlockTrap::Freed() const
{
    return g_cTrapFreed;
}
