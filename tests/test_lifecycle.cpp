// A control's life: the defaults and children that creation makes, the edit style that follows
// the control's style, controls named in a dialog template, the extra bytes, everything given
// back at destruction, and creation failing at each step without leaving anything behind.
#include "arrowdrive.h"
#include "valuehost.h"

#include <algorithm>

namespace {

const DWORD kEditBase = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL;

std::string ClassOf(HWND hwnd)
{
    char sz[64] = "";
    GetClassNameA(hwnd, sz, sizeof(sz));
    return sz;
}

bool IsControl(HWND hwnd)
{
    return ClassOf(hwnd) == SPIN_CLASS;
}

bool InModule(HMODULE hModule, LONG_PTR address)
{
    const BYTE* base = reinterpret_cast<const BYTE*>(hModule);
    const IMAGE_NT_HEADERS* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const ULONG_PTR p = static_cast<ULONG_PTR>(address);
    return p >= reinterpret_cast<ULONG_PTR>(base) && p < reinterpret_cast<ULONG_PTR>(base) + nt->OptionalHeader.SizeOfImage;
}

std::vector<HWND> ChildrenOf(HWND hwnd)
{
    std::vector<HWND> children;
    for (HWND h = GetWindow(hwnd, GW_CHILD); h != NULL; h = GetWindow(h, GW_HWNDNEXT)) {
        children.push_back(h);
    }
    return children;
}

std::vector<HWND> Sorted(std::vector<HWND> windows)
{
    std::sort(windows.begin(), windows.end());
    return windows;
}

// The window procedure that every edit of the system's class starts with, as a host reads it.
LONG_PTR EditClassProc(HWND hwndParent)
{
    const HWND hwnd = CreateWindowExA(0, "Edit", NULL, WS_CHILD | ES_MULTILINE, 0, 0, 0, 0, hwndParent, NULL,
                                      GetModuleHandleA(NULL), NULL);
    const LONG_PTR proc = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
    DestroyWindow(hwnd);
    return proc;
}

// The edit child, found by its class.
HWND EditChildOf(HWND hwndCtl)
{
    return FindWindowExA(hwndCtl, NULL, "Edit", NULL);
}

// The bitmaps that LoadBitmapA handed out while the stock hooks watched.
std::vector<HGDIOBJ> BitmapsLoaded()
{
    std::vector<HGDIOBJ> bitmaps;
    for (HGDIOBJ h : g_api.createdObjects) {
        if (GetObjectType(h) == OBJ_BITMAP) {
            bitmaps.push_back(h);
        }
    }
    return bitmaps;
}

class Lifecycle : public ::testing::Test {
protected:
    Host host;
};

struct ArrowsCase {
    const char* name;
    DWORD style;
};
const ArrowsCase kWithAndWithoutArrows[] = {{"without arrows", 0}, {"with arrows", SPS_ARROWS}};

std::ostream& operator<<(std::ostream& os, const ArrowsCase& c)
{
    return os << c.name;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Creation.

// What a new control does before the host sets anything: no range or list, steps of 1, its
// own arrow owner driving nothing, arrows at rest, no font, the full text limit kept, zero fill
// to 11 places, the value and the fall-back 0, no overtyping; its children of its creator.
TEST_F(Lifecycle, ANewControlStartsWithTheDefaults)
{
    for (const ArrowsCase& c : kWithAndWithoutArrows) {
        SCOPED_TRACE(c);
        LRESULT lrCreate = 99;
        {
            Recorder watch;
            watch.WatchThread(nullptr, [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT lResult) {
                if (message == WM_CREATE && IsControl(hwnd)) {
                    lrCreate = lResult;
                }
            });
            const HWND hwnd = host.Create(c.style, 5);
            ASSERT_NE(hwnd, nullptr);
            EXPECT_EQ(lrCreate, 0);
        }
        const HWND hwnd = GetDlgItem(host.hwnd(), 5);
        const bool fArrows = (c.style & SPS_ARROWS) != 0;
        EXPECT_EQ(GetWindowLongPtrA(EditOf(hwnd), GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(GetModuleHandleA(NULL)));
        if (fArrows) {
            EXPECT_EQ(GetWindowLongPtrA(ArrowsOf(hwnd), GWLP_HINSTANCE),
                      reinterpret_cast<LONG_PTR>(GetModuleHandleA(NULL)));
            EXPECT_TRUE(ArrowsAtRest(hwnd));
            EXPECT_EQ(DrivenByArrows(hwnd), nullptr);
        }
        EXPECT_EQ(Send(hwnd, WM_GETFONT), 0);
        EXPECT_EQ(RangeOf(hwnd), "no range");
        EXPECT_EQ(Send(hwnd, SPM_SETVALUE, 0), FALSE) << "no range or list yet";
        EXPECT_EQ(KeyStepOf(hwnd), 1u);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(EditOf(hwnd), GWL_STYLE)), kEditBase);
        host.rec.Clear();

        // Its own arrow owner: the edit's focus report comes back to the control.
        host.rec.Watch(hwnd, "control", {WM_COMMAND});
        Send(hwnd, WM_COMMAND, MAKEWPARAM(kEditId, EN_SETFOCUS), reinterpret_cast<LPARAM>(EditOf(hwnd)));
        EXPECT_SEQUENCE(host.rec.Take(), {{EN_SETFOCUS, kEditId, "", "control"},
                                          {SPN_SETFOCUS, 5, ""},
                                          {SPN_SETFOCUS, 5, "", "control"}});
        if (fArrows) {
            EXPECT_EQ(DrivenByArrows(hwnd), hwnd);
        }
        Send(hwnd, WM_COMMAND, MAKEWPARAM(kEditId, EN_KILLFOCUS), reinterpret_cast<LPARAM>(EditOf(hwnd)));

        // The value 0 in a range set now; zero fill to 11 places.
        EXPECT_EQ(Send(hwnd, SPM_SETRANGE, 10, static_cast<LPARAM>(-10)), TRUE);
        EXPECT_EQ(ValueWithoutTakeIn(hwnd), 0);
        SetWindowLongA(hwnd, GWL_STYLE, GetWindowLongA(hwnd, GWL_STYLE) | SPS_ZEROPAD);
        Send(hwnd, SPM_SETVALUE, 0);
        EXPECT_EQ(TextOf(EditOf(hwnd)), "00000000000");
        host.rec.Clear();
        EXPECT_EQ(FallbackOf(hwnd), 0);
        EXPECT_FALSE(OvertypeMarked(hwnd));
        DestroyWindow(hwnd);

        // The kept limit is the largest: a list-mode control given it again looks nothing up.
        const HWND hwndList = host.Create(c.style, 6);
        const char* items[] = {"Marches", "March"};
        Send(hwndList, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2);
        Send(hwndList, SPM_SETVALUE, 1);
        Send(hwndList, SPM_SETLIMIT, 255);
        EXPECT_EQ(ValueWithoutTakeIn(hwndList), 1) << "\"March\" would have found \"Marches\"";
        DestroyWindow(hwndList);
    }
}

TEST_F(Lifecycle, ChildrenAreAnEmptySubclassedEditAndWithArrowsTheArrows)
{
    for (const ArrowsCase& c : kWithAndWithoutArrows) {
        SCOPED_TRACE(c);
        const HWND hwnd = host.Create(c.style);
        ASSERT_NE(hwnd, nullptr);
        const HWND hwndEdit = EditChildOf(hwnd);
        ASSERT_NE(hwndEdit, nullptr);
        EXPECT_EQ(GetDlgCtrlID(hwndEdit), kEditId);
        EXPECT_EQ(GetParent(hwndEdit), hwnd);
        EXPECT_EQ(TextOf(hwndEdit), "");
        EXPECT_TRUE(InModule(SpinModule(), GetWindowLongPtrA(hwndEdit, GWLP_WNDPROC))) << "the edit is subclassed";
        EXPECT_EQ(SendMessageA(hwndEdit, WM_GETFONT, 0, 0), 0) << "the edit starts with the system font";

        std::vector<HWND> expected = {hwndEdit};
        if (c.style & SPS_ARROWS) {
            const HWND hwndArrows = ArrowsOf(hwnd);
            EXPECT_EQ(ClassOf(hwndArrows), SPIN_ARROWS_CLASS);
            EXPECT_EQ(GetDlgCtrlID(hwndArrows), 0);
            EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwndArrows, GWL_STYLE)), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
            EXPECT_EQ(TextOf(hwndArrows), "");
            expected.push_back(hwndArrows);
        }
        EXPECT_EQ(Sorted(ChildrenOf(hwnd)), Sorted(expected));
        DestroyWindow(hwnd);
    }
}

TEST_F(Lifecycle, EditStyleFollowsTheControlStyle)
{
    struct Case {
        DWORD style;
        DWORD edit;
    };
    const Case cases[] = {
        {0, kEditBase},
        {SPS_RIGHT, kEditBase | ES_RIGHT},
        {0x0008, kEditBase},                      // the second alignment bit alone: left
        {SPS_CENTER, kEditBase | ES_CENTER},
        {SPS_ACCELERATE, kEditBase | ES_NOHIDESEL},
        {WS_TABSTOP, kEditBase | WS_TABSTOP},
        {WS_DISABLED, kEditBase | WS_DISABLED},
        {SPS_CENTER | SPS_ACCELERATE | WS_TABSTOP | WS_DISABLED, kEditBase | ES_CENTER | ES_NOHIDESEL | WS_TABSTOP | WS_DISABLED},
        // No other bit of the control's style reaches the edit.
        {SPS_NUMERIC | SPS_NOTYPING | SPS_ARROWS | SPS_ZEROPAD | 0x0020 | 0x0040 | 0x0200 | 0x8000, kEditBase},
        {WS_BORDER | WS_GROUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, kEditBase},
        {SPS_RIGHT | WS_BORDER | SPS_ACCELERATE, kEditBase | ES_RIGHT | ES_NOHIDESEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "control style 0x" << std::hex << c.style);
        const HWND hwnd = host.Create(c.style);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(EditOf(hwnd), GWL_STYLE)), c.edit);
        EXPECT_EQ(IsWindowEnabled(EditOf(hwnd)) != FALSE, (c.style & WS_DISABLED) == 0);
        DestroyWindow(hwnd);
    }
}

// A dialog template that names the class makes working controls; a dialog font shows the value.
TEST(DialogControls, AreCreatedFromATemplateAndShowTheValueOnceGivenTheFont)
{
    const std::vector<DialogItem> items = {
        {SPIN_CLASS, SPS_ARROWS, 101, 10, 10, 60, 14, ""},
        {SPIN_CLASS, SPS_ZEROPAD | WS_TABSTOP, 102, 10, 30, 60, 14, ""},
        {SPIN_CLASS, SPS_RIGHT, 103, 10, 50, 60, 14, ""},
    };
    struct Case {
        bool fSetFont;
        const char* text[3];
    };
    const Case cases[] = {{true, {"0", "00000000000", "0"}}, {false, {"", "", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fSetFont ? "with a dialog font" : "without a font");
        Dialog dlg(items, c.fSetFont);
        ASSERT_NE(dlg.hwnd(), nullptr);
        const HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(dlg.hwnd(), WM_GETFONT, 0, 0));
        EXPECT_EQ(hFont != NULL, c.fSetFont);
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items[i].id);
            const HWND hwnd = dlg.Item(items[i].id);
            ASSERT_NE(hwnd, nullptr);
            EXPECT_EQ(GetWindowLongPtrA(EditOf(hwnd), GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(GetModuleHandleA(NULL)))
                << "the children are the creator's";
            EXPECT_EQ(ArrowsOf(hwnd) != NULL, (items[i].style & SPS_ARROWS) != 0);
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)), hFont);
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(EditOf(hwnd), WM_GETFONT, 0, 0)), hFont);
            EXPECT_EQ(TextOf(EditOf(hwnd)), c.text[i]);
            EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(EditOf(hwnd), GWL_STYLE)),
                      kEditBase | ((items[i].style & WS_TABSTOP) ? WS_TABSTOP : 0) |
                          ((items[i].style & SPS_RIGHT) ? ES_RIGHT : 0));
        }
        // The font shows the value without a change report (the focus reports of the first
        // tab stop may come and go with the dialog's activation).
        for (const Event& n : dlg.rec.Take()) {
            EXPECT_NE(n.code, static_cast<UINT>(SPN_CHANGE)) << n;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The extra bytes: the first four are nobody's and stay 0; the record pointer follows them.

TEST_F(Lifecycle, FirstFourExtraBytesStayZeroAndTheRecordPointerIsClearedAtTheEnd)
{
    for (const ArrowsCase& c : kWithAndWithoutArrows) {
        SCOPED_TRACE(c);
        struct Seen {
            UINT message;
            LONG first;
            LONG_PTR record;
        };
        std::vector<Seen> seen;
        Recorder watch;
        watch.WatchThread([&](HWND hwnd, UINT message, WPARAM, LPARAM) {
            if ((message == WM_CREATE || message == WM_DESTROY || message == WM_NCDESTROY) && IsControl(hwnd)) {
                seen.push_back({message, GetWindowLongA(hwnd, 0), GetWindowLongPtrA(hwnd, kRecordPointerOffset)});
            }
        });
        const HWND hwnd = host.Create(c.style);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(GetWindowLongA(hwnd, 0), 0);
        EXPECT_NE(GetWindowLongPtrA(hwnd, kRecordPointerOffset), 0);
        const char* items[] = {"one", "two"};
        Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2);
        Send(hwnd, SPM_SETRANGE, 99, -99);
        Send(hwnd, SPM_SETVALUE, 42);
        Send(hwnd, SPM_STEPDOWN, 3);
        Send(hwnd, SPM_SETLINK, 0);
        EXPECT_EQ(GetWindowLongA(hwnd, 0), 0);
        const LONG_PTR record = GetWindowLongPtrA(hwnd, kRecordPointerOffset);
        DestroyWindow(hwnd);

        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_CREATE));
        EXPECT_EQ(seen[0].first, 0);
        EXPECT_EQ(seen[0].record, 0);
        EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_DESTROY));
        EXPECT_EQ(seen[1].first, 0);
        EXPECT_EQ(seen[1].record, record);
        // Nothing that still holds the window can find the freed record.
        EXPECT_EQ(seen[2].message, static_cast<UINT>(WM_NCDESTROY));
        EXPECT_EQ(seen[2].first, 0);
        EXPECT_EQ(seen[2].record, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction.

TEST_F(Lifecycle, DestroyGivesBackBitmapsWindowsListAndRecord)
{
    const LONG_PTR editClassProc = EditClassProc(host.hwnd());
    for (const ArrowsCase& c : kWithAndWithoutArrows) {
        SCOPED_TRACE(c);
        ApiHooks hooks(ApiHooks::kLocalAlloc | ApiHooks::kLoadBitmap);
        ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree", "LoadBitmapA");
        const HWND hwnd = host.Create(c.style);
        ASSERT_NE(hwnd, nullptr);
        const char* items[] = {"alpha", "beta", "gamma"};
        ASSERT_EQ(Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 3), TRUE);
        // The thread's first control with arrows also makes the record of the thread's
        // pictures of the arrows.
        const size_t cThreadRecord = (c.style & SPS_ARROWS) ? 1 : 0;
        EXPECT_EQ(g_api.liveBlocks.size(), 5u + cThreadRecord)
            << "the record, the array, three strings and, with arrows, the thread's record";

        const HWND hwndEdit = EditOf(hwnd);
        const HWND hwndArrows = ArrowsOf(hwnd);
        const std::vector<HGDIOBJ> bitmaps = BitmapsLoaded();
        EXPECT_EQ(bitmaps.size(), (c.style & SPS_ARROWS) ? 4u : 0u);

        // The record lives while the children die: AFocusedEditReportsItsLossWhileTheControlIsDestroyed.
        struct Dying {
            HWND hwnd;
            bool fBitmapsGone;
            LONG_PTR proc;
        };
        std::vector<Dying> dying;
        Recorder watch;
        watch.WatchThread([&](HWND hwndTo, UINT message, WPARAM, LPARAM) {
            if (message != WM_DESTROY) {
                return;
            }
            bool fGone = true;
            for (HGDIOBJ hbm : bitmaps) {
                fGone = fGone && (hbm == NULL || GetObjectType(hbm) == 0);
            }
            dying.push_back({hwndTo, fGone, GetWindowLongPtrA(hwndTo, GWLP_WNDPROC)});
        });
        g_api.deletedObjects.clear();
        DestroyWindow(hwnd);

        // The control first, then the edit with its own procedure back, then the arrows; the
        // bitmaps are gone before them.
        std::vector<HWND> order;
        for (const Dying& d : dying) {
            order.push_back(d.hwnd);
        }
        std::vector<HWND> expectedOrder = {hwnd, hwndEdit};
        if (hwndArrows != NULL) {
            expectedOrder.push_back(hwndArrows);
        }
        ASSERT_EQ(order, expectedOrder);
        for (size_t i = 1; i < dying.size(); ++i) {
            EXPECT_TRUE(dying[i].fBitmapsGone) << "child " << i;
        }
        EXPECT_EQ(dying[1].proc, editClassProc);

        if (c.style & SPS_ARROWS) {
            EXPECT_EQ(g_api.deletedObjects, bitmaps);
        } else {
            EXPECT_TRUE(g_api.deletedObjects.empty());
        }
        for (HGDIOBJ hbm : bitmaps) {
            EXPECT_EQ(hbm == NULL ? 0u : GetObjectType(hbm), 0u);
        }
        EXPECT_FALSE(IsWindow(hwndEdit));
        EXPECT_FALSE(hwndArrows != NULL && IsWindow(hwndArrows));
        EXPECT_TRUE(g_api.liveBlocks.empty());
        EXPECT_EQ(g_api.cStrayFrees, 0);
    }
}

TEST_F(Lifecycle, DestroyKillsARunningKeyTimer)
{
    ApiHooks hooks(ApiHooks::kTimers);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
    const HWND hwnd = host.Create(SPS_ACCELERATE);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_EQ(Send(hwnd, SPM_SETRANGE, 10, 1), TRUE);
    // A step key held in the edit starts the key timer on the control.
    Send(EditOf(hwnd), WM_KEYDOWN, VK_UP, 1);
    const std::pair<HWND, UINT_PTR> keyTimer(hwnd, kKeyTimerId);
    ASSERT_EQ(g_api.liveTimers, (std::vector<std::pair<HWND, UINT_PTR>>{keyTimer}));
    DestroyWindow(hwnd);
    EXPECT_TRUE(g_api.liveTimers.empty());
}

TEST_F(Lifecycle, AFocusedEditReportsItsLossWhileTheControlIsDestroyed)
{
    const HWND hwnd = host.Create(SPS_ARROWS, 7);
    ASSERT_NE(hwnd, nullptr);
    Send(hwnd, SPM_SETRANGE, 10, 1);
    Send(hwnd, SPM_SETVALUE, 4);
    ASSERT_TRUE(MakeForeground(host.hwnd()));
    SetFocus(EditOf(hwnd));
    ASSERT_EQ(GetFocus(), EditOf(hwnd));
    Pump();
    host.rec.Clear();
    // A host that asks the control something while it is told of the focus loss gets answers
    // from the whole record.
    INT nValue = 0;
    host.rec.onCommand = [&](const Event& n, HWND hwndFrom) {
        if (n.code == SPN_KILLFOCUS && hwndFrom == hwnd) {
            SendMessageA(hwnd, SPM_GETVALUE, reinterpret_cast<WPARAM>(&nValue), 0);
        }
    };
    DestroyWindow(hwnd);
    host.rec.onCommand = nullptr;
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_KILLFOCUS, 7, "4"}});
    EXPECT_EQ(nValue, 4);
}

// A host may destroy the control from any notification, also from the focus report of an edit
// that dies with its control: the destruction nested in the first one does all the work once.
TEST_F(Lifecycle, DestructionNestedInTheEditsFocusReportReleasesEverythingOnce)
{
    ASSERT_TRUE(MakeForeground(host.hwnd()));
    ApiHooks hooks(ApiHooks::kLocalAlloc | ApiHooks::kLoadBitmap);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree", "LoadBitmapA");
    g_api.fKeepFreed = true;
    // Hidden, so that its edit keeps the focus until the control itself destroys it.
    const HWND hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | SPS_ARROWS, 10, 10, 120, 22, host.hwnd(),
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), GetModuleHandleA(NULL), NULL);
    ASSERT_NE(hwnd, nullptr);
    const char* items[] = {"first", "second"};
    ASSERT_EQ(Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2), TRUE);
    const HWND hwndEdit = EditOf(hwnd);
    const HWND hwndArrows = ArrowsOf(hwnd);
    const std::vector<HGDIOBJ> bitmaps = BitmapsLoaded();
    ASSERT_EQ(bitmaps.size(), 4u);
    SetFocus(hwndEdit);
    ASSERT_EQ(GetFocus(), hwndEdit);
    Pump();
    host.rec.Clear();
    int cNested = 0;
    host.rec.onCommand = [&](const Event& n, HWND hwndFrom) {
        if (n.code == SPN_KILLFOCUS && hwndFrom == hwnd && cNested++ == 0) {
            DestroyWindow(hwnd);
        }
    };
    g_api.deletedObjects.clear();
    DestroyWindow(hwnd);
    host.rec.onCommand = nullptr;

    EXPECT_EQ(cNested, 1);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(hwndEdit));
    EXPECT_FALSE(IsWindow(hwndArrows));
    EXPECT_TRUE(g_api.liveBlocks.empty());
    EXPECT_EQ(g_api.cStrayFrees, 0) << "a block freed twice, or a pointer read from freed memory";
    std::vector<HGDIOBJ> deleted;
    for (HGDIOBJ h : g_api.deletedObjects) {
        if (h != NULL) {
            deleted.push_back(h);
        }
    }
    EXPECT_EQ(deleted, bitmaps) << "each bitmap deleted once";
}

// ---------------------------------------------------------------------------------------------
// Creation failing at each step: CreateWindowExA gives NULL and nothing is left behind.

TEST_F(Lifecycle, FailedCreationLeavesNothingBehind)
{
    enum Api { kAlloc, kBitmap, kWindow };
    struct Case {
        const char* name;
        DWORD style;
        Api api;
        int failAt;      // the nth call of that function fails
        size_t cBitmaps; // bitmaps loaded before the failure
    };
    const Case cases[] = {
        {"record", 0, kAlloc, 1, 0},
        {"record, with arrows", SPS_ARROWS, kAlloc, 1, 0},
        {"Up", SPS_ARROWS, kBitmap, 1, 0},
        {"Down", SPS_ARROWS, kBitmap, 2, 1},
        {"UpDisabled", SPS_ARROWS, kBitmap, 3, 2},
        {"DownDisabled", SPS_ARROWS, kBitmap, 4, 3},
        {"arrows window", SPS_ARROWS, kWindow, 1, 4},
        {"edit, with arrows", SPS_ARROWS, kWindow, 2, 4},
        {"edit", 0, kWindow, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<HWND> before = Sorted(ThreadWindows());
        ApiHooks hooks(ApiHooks::kLocalAlloc | ApiHooks::kLoadBitmap | ApiHooks::kCreateWindow);
        ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree", "LoadBitmapA", "CreateWindowExA");
        FailurePlan& plan = c.api == kAlloc ? g_api.localAlloc : c.api == kBitmap ? g_api.loadBitmap : g_api.createWindow;
        plan.failAt = c.failAt;
        LONG_PTR recordAtEnd = -1;
        LONG firstAtEnd = -1;
        Recorder watch;
        watch.WatchThread([&](HWND hwnd, UINT message, WPARAM, LPARAM) {
            if (message == WM_NCDESTROY && IsControl(hwnd)) {
                recordAtEnd = GetWindowLongPtrA(hwnd, kRecordPointerOffset);
                firstAtEnd = GetWindowLongA(hwnd, 0);
            }
        });
        EXPECT_EQ(host.Create(c.style), nullptr);
        EXPECT_EQ(plan.calls, c.failAt) << "nothing is tried after the failure";
        EXPECT_EQ(recordAtEnd, 0);
        EXPECT_EQ(firstAtEnd, 0);
        EXPECT_TRUE(g_api.liveBlocks.empty());
        EXPECT_EQ(g_api.cStrayFrees, 0);
        ASSERT_EQ(g_api.createdObjects.size(), c.cBitmaps);
        // The bitmaps go back in the reverse order of their loading.
        EXPECT_EQ(g_api.deletedObjects, std::vector<HGDIOBJ>(g_api.createdObjects.rbegin(), g_api.createdObjects.rend()));
        for (HGDIOBJ hbm : g_api.createdObjects) {
            EXPECT_EQ(GetObjectType(hbm), 0u);
        }
        EXPECT_EQ(Sorted(ThreadWindows()), before);
    }
    // With the system whole again, the same controls are made.
    EXPECT_NE(host.Create(SPS_ARROWS), nullptr);
    EXPECT_NE(host.Create(0), nullptr);
}

TEST(DialogControls, ADialogWhoseControlCannotBeMadeIsNotCreated)
{
    const std::vector<HWND> before = Sorted(ThreadWindows());
    ApiHooks hooks(ApiHooks::kLocalAlloc | ApiHooks::kLoadBitmap);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree", "LoadBitmapA");
    g_api.loadBitmap.failAt = 3;
    Dialog dlg({{SPIN_CLASS, SPS_ARROWS, 101, 10, 10, 60, 14, ""}});
    EXPECT_EQ(dlg.hwnd(), nullptr);
    EXPECT_TRUE(g_api.liveBlocks.empty());
    for (HGDIOBJ hbm : g_api.createdObjects) {
        EXPECT_EQ(GetObjectType(hbm), 0u);
    }
    EXPECT_EQ(Sorted(ThreadWindows()), before);
}
