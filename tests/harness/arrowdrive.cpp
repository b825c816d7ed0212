// arrowdrive.cpp - presses, releases and holds on a control's arrow buttons, and a target that
// the arrows drive without the focus.
#include "arrowdrive.h"

#include <algorithm>
#include <memory>

namespace {

std::vector<void*> g_trapBlocks; // blocks handed out by the trap, live or freed
int g_cTrapFreed = 0;

HLOCAL WINAPI TrapLocalAlloc(UINT flags, SIZE_T cb)
{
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
    if (std::find(g_trapBlocks.begin(), g_trapBlocks.end(), h) == g_trapBlocks.end()) {
        return LocalFree(h);
    }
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
    auto seen = std::make_shared<int>(0);
    rec.onCommand = [hwndArrows, code, count, seen](const Event& n, HWND) {
        if (n.code == code && ++*seen == count) {
            PostMessageA(hwndArrows, WM_LBUTTONUP, 0, 0);
        }
    };
}

bool Hold(Recorder& rec, HWND hwndCtl, POINT pt, DWORD msTimeout)
{
    const int cBefore = CountNotes(rec.Peek(), SPN_RELEASE);
    PressArrows(hwndCtl, pt);
    return PumpUntil([&rec, cBefore] { return CountNotes(rec.Peek(), SPN_RELEASE) > cBefore; }, msTimeout);
}

void RealPress(HWND hwndCtl, POINT pt)
{
    ClientToScreen(ArrowsOf(hwndCtl), &pt);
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
    rec.Watch(hwndTarget, role, messages);
    rec.Answer(hwndTarget, SPM_FOCUSEDIT, 0);
    const WORD id = LOWORD(GetWindowLongPtrA(hwndTarget, GWLP_ID));
    SendMessageA(hwndArrowsCtl, WM_COMMAND, MAKEWPARAM(id, SPN_SETFOCUS), reinterpret_cast<LPARAM>(hwndTarget));
}

ArrowState ArrowStateOf(HWND hwndCtl)
{
    ArrowState s = {};
    s.upPressed = IsUpPressed(hwndCtl);
    s.downPressed = IsDownPressed(hwndCtl);
    s.upShown = IsUpShown(hwndCtl);
    s.downShown = IsDownShown(hwndCtl);
    s.nStep = StepOf(hwndCtl);
    s.captured = GetCapture() == ArrowsOf(hwndCtl);
    return s;
}

::testing::AssertionResult IsIdle(HWND hwndCtl)
{
    const ArrowState s = ArrowStateOf(hwndCtl);
    if (!s.upPressed && !s.downPressed && !s.upShown && !s.downShown && s.nStep == 1 && !s.captured) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "arrows not idle: up pressed " << s.upPressed << ", down pressed "
                                         << s.downPressed << ", up shown " << s.upShown << ", down shown "
                                         << s.downShown << ", nStep " << s.nStep << ", captured " << s.captured;
}

FreedBlockTrap::FreedBlockTrap()
    : m_alloc("LocalAlloc", reinterpret_cast<void*>(TrapLocalAlloc)),
      m_free("LocalFree", reinterpret_cast<void*>(TrapLocalFree))
{
    g_cTrapFreed = 0;
}

// Blocks still in the DLL's hands stay trapped pages; they are given back with the process.
FreedBlockTrap::~FreedBlockTrap() = default;

int FreedBlockTrap::Freed() const
{
    return g_cTrapFreed;
}
