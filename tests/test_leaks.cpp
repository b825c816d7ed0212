// test_leaks.cpp - thousands of create, use and destroy cycles, counted through the DLL's own
// imports: heap blocks taken and given back, GDI objects and memory DCs created and deleted,
// timers set and killed, and the windows left behind. Every cycle must balance to zero. The
// cycles move the focus and press the arrows (the mouse capture), so this program runs alone at
// the desktop, like the programs that send real input or take the Foreground window; the random
// host (RandomHost) changes the session's colours as well.
#include "paintprobe.h"
#include "randomhost.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Every window of this thread, children included.
int CountThreadWindows()
{
    struct Counter {
        static BOOL CALLBACK Child(HWND, LPARAM lParam)
        {
            ++*reinterpret_cast<int*>(lParam);
            return TRUE;
        }
        static BOOL CALLBACK Top(HWND hwnd, LPARAM lParam)
        {
            ++*reinterpret_cast<int*>(lParam);
            EnumChildWindows(hwnd, Child, lParam);
            return TRUE;
        }
    };
    int c = 0;
    EnumThreadWindows(GetCurrentThreadId(), Counter::Top, reinterpret_cast<LPARAM>(&c));
    return c;
}

// What the DLL still holds, as counted by the hooks; empty when everything balanced.
std::string Unbalanced(int cWindowsBefore)
{
    std::ostringstream os;
    if (!g_api.liveBlocks.empty()) {
        os << g_api.liveBlocks.size() << " heap blocks not given back; ";
    }
    if (g_api.cStrayFrees != 0) {
        os << g_api.cStrayFrees << " frees of blocks freed before or never taken; ";
    }
    std::vector<HGDIOBJ> created = g_api.createdObjects;
    std::vector<HGDIOBJ> foreign;
    for (HGDIOBJ h : g_api.deletedObjects) {
        if (h == NULL) {
            continue; // deletes nothing
        }
        auto it = std::find(created.begin(), created.end(), h);
        if (it != created.end()) {
            created.erase(it);
        } else {
            foreign.push_back(h);
        }
    }
    if (!created.empty()) {
        os << created.size() << " GDI objects not deleted; ";
    }
    if (!foreign.empty()) {
        os << foreign.size() << " objects deleted that the DLL did not create; ";
    }
    if (g_api.cCreateDC != g_api.cDeleteDC) {
        os << (g_api.cCreateDC - g_api.cDeleteDC) << " memory DCs not deleted; ";
    }
    // A window's timers end with their window; the system's thread timers do not.
    int cTimers = 0;
    for (const auto& timer : g_api.liveTimers) {
        cTimers += timer.first == NULL || IsWindow(timer.first) ? 1 : 0;
    }
    if (cTimers != 0) {
        os << cTimers << " timers not killed; ";
    }
    const int cWindows = CountThreadWindows() - cWindowsBefore;
    if (cWindows != 0) {
        os << cWindows << " windows left; ";
    }
    return os.str();
}

const unsigned kAllHooks = ApiHooks::kLocalAlloc | ApiHooks::kLoadBitmap | ApiHooks::kGdi | ApiHooks::kTimers |
                           ApiHooks::kMessageBox | ApiHooks::kCreateWindow;

struct UseCase {
    const char* name;
    DWORD style;
    unsigned cycles;
    void (*use)(HWND hwndCtl, HWND hwndParent, unsigned i);
};

void UseValues(HWND hwnd, HWND, unsigned i)
{
    Send(hwnd, SPM_SETRANGE, 12, 1);
    Send(hwnd, SPM_SETVALUE, 1 + i % 12);
    SetEditText(hwnd, i % 2 ? "99" : "x7");
    Send(hwnd, SPM_STEPUP, i);
    char sz[8];
    Send(hwnd, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(sizeof(sz), 1));
    Send(hwnd, SPM_SETLIMIT, i % 300);
}

void UseLists(HWND hwnd, HWND, unsigned i)
{
    const char* const first[] = {"Jan", "Feb", "Mar", "Apr"};
    const char* const second[] = {"AM", "PM"};
    Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(first), 4);
    Send(hwnd, SPM_SETVALUE, i % 4);
    if (i % 3 != 0) {
        Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(second), 2); // the first list is given back here
    }
    if (i % 5 == 0) {
        Send(hwnd, SPM_SETRANGE, 10, 0); // range mode keeps the list until the control dies
    }
}

void UseArrows(HWND hwnd, HWND, unsigned i)
{
    Send(hwnd, SPM_SETRANGE, 100, 0);
    UpdateWindow(hwnd); // places and paints the arrows: pens, brushes and a memory DC per button
    const HWND hwndArrows = ArrowsOf(hwnd);
    RECT rc;
    GetClientRect(hwndArrows, &rc);
    const LPARAM lParam = MAKELPARAM(2, i % 2 ? 1 : rc.bottom - 1);
    Send(hwndArrows, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    UpdateWindow(hwndArrows); // the sunken button
    if (i % 4 != 0) {
        Send(hwndArrows, WM_LBUTTONUP, 0, lParam);
    } // else destroyed while held, with the repeat timer running
    EnableWindow(hwnd, i % 3 != 0);
    UpdateWindow(hwnd);
}

void UseKeyTimer(HWND hwnd, HWND, unsigned i)
{
    Send(hwnd, SPM_SETRANGE, 10, 0);
    const HWND hwndEdit = EditOf(hwnd);
    Send(hwndEdit, WM_KEYDOWN, VK_UP, 1); // starts the key timer of an accelerating control
    if (i % 2 != 0) {
        Send(hwndEdit, WM_KEYUP, VK_UP, static_cast<LPARAM>(0xC0000001U));
    } // else destroyed with the key held and its timer running
}

HFONT g_hfont = NULL;

void UseFonts(HWND hwnd, HWND, unsigned i)
{
    Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(i % 2 ? g_hfont : NULL), TRUE);
    Send(hwnd, SPM_SETRANGE, 5, -5);
    RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW); // the edit asks for its brush
}

void UseLinksAndFocus(HWND hwnd, HWND hwndParent, unsigned i)
{
    const HWND hwndOther = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | (i % 2 ? SPS_ARROWS : 0), 10,
                                           40, 100, 22, hwndParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)),
                                           GetModuleHandleA(NULL), NULL);
    Send(hwndOther, SPM_SETLINK, reinterpret_cast<WPARAM>(hwnd));
    Send(hwndOther, SPM_FOCUSEDIT);
    Send(hwnd, SPM_FOCUSEDIT);
    if (i % 3 == 0) {
        DestroyWindow(hwndOther);
    } // else it goes with the parent
}

// The scheme's look (high contrast reported) draws every arrow through a mask of its own.
void UseScheme(HWND hwnd, HWND, unsigned i)
{
    HighContrastReport highContrast;
    Send(hwnd, SPM_SETRANGE, 9, 0);
    HeldArrows held(hwnd, (i % 2 != 0 ? kUpperHeld : 0) | (i % 3 == 0 ? kLowerHeld : 0));
    EnableWindow(hwnd, i % 4 != 0);
    RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Controls of several looks at once keep several pictures on the thread, given back with the
// last of them, whichever that is.
void UsePictures(HWND hwnd, HWND hwndParent, unsigned i)
{
    const HWND hwndOther = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | SPS_ARROWS, 10, 40,
                                           100, 20 + static_cast<int>(i % 7), hwndParent, NULL,
                                           GetModuleHandleA(NULL), NULL);
    UpdateWindow(hwnd);
    UpdateWindow(hwndOther);
    {
        HeldArrows held(hwnd, kUpperHeld);
        RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    if (i % 3 == 0) {
        DestroyWindow(hwndOther);
    } // else it goes with the parent, before or after the other control
}

// Everything a creation takes is given back when a later step of it fails.
void UseFailures(HWND hwnd, HWND hwndParent, unsigned i)
{
    g_api.localAlloc.Reset();
    g_api.localAlloc.failAt = 1 + static_cast<int>(i % 4);
    const char* const items[] = {"one", "two", "three"};
    Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 3);
    g_api.localAlloc.Reset();
    g_api.loadBitmap.Reset();
    g_api.loadBitmap.failAt = 1 + static_cast<int>(i % 4);
    const HWND hwndFailed = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | SPS_ARROWS, 0, 0, 50, 20, hwndParent, NULL,
                                            GetModuleHandleA(NULL), NULL);
    g_api.loadBitmap.Reset();
    g_api.createWindow.Reset();
    g_api.createWindow.failAt = 1 + static_cast<int>(i % 2);
    const HWND hwndFailed2 = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | SPS_ARROWS, 0, 0, 50, 20, hwndParent, NULL,
                                             GetModuleHandleA(NULL), NULL);
    g_api.createWindow.Reset();
    EXPECT_EQ(hwndFailed, nullptr);
    EXPECT_EQ(hwndFailed2, nullptr);
}

const UseCase kCases[] = {
    {"values", SPS_ZEROPAD, 1000, UseValues},
    {"lists", 0, 1000, UseLists},
    {"arrows", SPS_ARROWS | SPS_ACCELERATE, 500, UseArrows},
    {"key timer", SPS_ACCELERATE, 1000, UseKeyTimer},
    {"fonts", SPS_ARROWS, 300, UseFonts},
    {"links and focus", SPS_ARROWS, 300, UseLinksAndFocus},
    {"failures", SPS_ARROWS, 300, UseFailures},
    {"user's scheme", SPS_ARROWS, 200, UseScheme},
    {"pictures", SPS_ARROWS, 200, UsePictures},
};

class Leaks : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_hfont = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Shell Dlg");
    }
    void TearDown() override { DeleteObject(g_hfont); }
    Host host;
};

} // namespace

TEST_F(Leaks, EveryCycleGivesBackWhatItTook)
{
    unsigned cTotal = 0;
    for (const UseCase& uc : kCases) {
        SCOPED_TRACE(uc.name);
        ApiHooks hooks(kAllHooks);
        ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree", "LoadBitmapA", "SetTimer", "KillTimer", "MessageBoxA", "CreateWindowExA");
        g_api.fKeepFreed = true; // what is read from a freed record then reads 0xDD
        const int cWindowsBefore = CountThreadWindows();
        const DWORD dwStart = GetTickCount();
        for (unsigned i = 0; i < uc.cycles; ++i) {
            // A panel of its own per cycle, so that windows a cycle leaves behind are counted.
            const HWND hwndPanel = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100, host.hwnd(),
                                                   NULL, GetModuleHandleA(NULL), NULL);
            const HWND hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | uc.style, 10, 10,
                                              120, 22, hwndPanel, reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)),
                                              GetModuleHandleA(NULL), NULL);
            ASSERT_NE(hwnd, nullptr) << "cycle " << i;
            uc.use(hwnd, hwndPanel, i);
            Pump();
            if (i % 2 == 0) {
                DestroyWindow(hwnd); // else it dies with its parent
            }
            DestroyWindow(hwndPanel);
            Pump();
            const std::string left = Unbalanced(cWindowsBefore);
            ASSERT_EQ(left, "") << "after cycle " << i << " of " << uc.cycles;
        }
        cTotal += uc.cycles;
        std::printf("leaks: %-16s %5u cycles in %lu ms\n", uc.name, uc.cycles,
                    static_cast<unsigned long>(GetTickCount() - dwStart));
    }
    std::printf("leaks: %u create, use and destroy cycles balanced\n", cTotal);
}

// Random use, hostile host included, leaves nothing behind either: counted per sequence.
TEST_F(Leaks, RandomUseGivesBackWhatItTook)
{
    RandomHost random;
    ApiHooks hooks(kAllHooks);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree", "LoadBitmapA", "SetTimer", "KillTimer", "MessageBoxA", "CreateWindowExA");
    g_api.fKeepFreed = true;
    const int cWindowsBefore = CountThreadWindows();
    const unsigned kSequences = 200;
    for (unsigned i = 0; i < kSequences; ++i) {
        const uint64_t seed = 7700000 + i;
        const SequenceResult result = random.RunSequence(seed);
        ASSERT_EQ(result.violations, "") << "seed " << seed << "\n" << result.journal;
        Pump();
        const std::string left = Unbalanced(cWindowsBefore);
        ASSERT_EQ(left, "") << "after seed " << seed << " (replay with VELMORAK_RANDOM_SEED=" << seed
                            << " in test_random)\n" << result.journal;
    }
    std::printf("leaks: %u random sequences balanced\n", kSequences);
}

// A host that destroys the control again from the focus loss its dying edit reports: the
// control is destroyed once, and everything is released once.
TEST_F(Leaks, DestroyedAgainWhileDyingReleasesOnce)
{
    struct Case { const char* name; DWORD style; bool fList; };
    const Case cases[] = {{"arrows", SPS_ARROWS, false}, {"list", 0, true}, {"key timer", SPS_ACCELERATE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApiHooks hooks(kAllHooks);
        ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree", "LoadBitmapA", "SetTimer", "KillTimer", "MessageBoxA", "CreateWindowExA");
        g_api.fKeepFreed = true;
        const int cWindowsBefore = CountThreadWindows();
        const HWND hwnd = host.Create(WS_TABSTOP | c.style);
        ASSERT_NE(hwnd, nullptr);
        Send(hwnd, SPM_SETRANGE, 10, 0);
        if (c.fList) {
            const char* const items[] = {"AM", "PM"};
            Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2);
        }
        Send(hwnd, SPM_FOCUSEDIT);
        Send(EditOf(hwnd), WM_KEYDOWN, VK_UP, 1);
        int cKillFocus = 0;
        host.rec.onCommand = [&](const Event& n, HWND hwndFrom) {
            if (n.code == SPN_KILLFOCUS && hwndFrom == hwnd) {
                ++cKillFocus;
                DestroyWindow(hwnd);
            }
        };
        DestroyWindow(hwnd);
        host.rec.onCommand = nullptr;
        Pump();
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(cKillFocus, 1);
        EXPECT_EQ(Unbalanced(cWindowsBefore), "");
    }
}
