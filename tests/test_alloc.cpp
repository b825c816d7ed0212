// test_alloc.cpp - the paths that run at every step, set, read and paint take no heap block:
// every allocating function that the DLL imports is counted through its import table while
// one path runs, after the path's own preparation. An arrow press gives the control's edit the
// focus, which can bring the host to the Foreground: the program runs alone.
#include "paintprobe.h"

#include <malloc.h>

#include <functional>
#include <memory>

namespace {

const int kId = 100;
const int kRepeatSteps = 5;
// A point in the client area of the arrows' window, close enough to its top left corner to land on
// the upper button.
const WORD kUpperX = 4;
const WORD kUpperY = 3;

// One global for the whole program, because the replacement functions below are plain functions
// with no object to count in. Each new BlockCounter sets it back to zero, so two counters must not
// live at the same time.
LONG g_cBlocks = 0;

// Counts a block only when the allocation succeeded, and hands the pointer on unchanged, so the
// DLL runs as it would without the counter. A reallocation counts as a block even when the memory
// stays where it was.
template <typename T>
T Taken(T p)
{
    if (p != NULL) {
        ++g_cBlocks;
    }
    return p;
}

// Each replacement has the signature and calling convention of the function it stands in for,
// since the DLL calls it through the same import entry. The call inside goes through the test
// program's own imports and so does not come back here.
HLOCAL WINAPI CountLocalAlloc(UINT flags, SIZE_T cb)
{
    return Taken(LocalAlloc(flags, cb));
}

HLOCAL WINAPI CountLocalReAlloc(HLOCAL h, SIZE_T cb, UINT flags)
{
    return Taken(LocalReAlloc(h, cb, flags));
}

HGLOBAL WINAPI CountGlobalAlloc(UINT flags, SIZE_T cb)
{
    return Taken(GlobalAlloc(flags, cb));
}

HGLOBAL WINAPI CountGlobalReAlloc(HGLOBAL h, SIZE_T cb, UINT flags)
{
    return Taken(GlobalReAlloc(h, cb, flags));
}

LPVOID WINAPI CountHeapAlloc(HANDLE hHeap, DWORD flags, SIZE_T cb)
{
    return Taken(HeapAlloc(hHeap, flags, cb));
}

LPVOID WINAPI CountHeapReAlloc(HANDLE hHeap, DWORD flags, LPVOID pv, SIZE_T cb)
{
    return Taken(HeapReAlloc(hHeap, flags, pv, cb));
}

// The C runtime's functions use its default calling convention, hence no WINAPI here. The freeing
// functions need no replacement: every block still comes from the real allocator.
void* CountMalloc(size_t cb)
{
    return Taken(malloc(cb));
}

void* CountCalloc(size_t c, size_t cb)
{
    return Taken(calloc(c, cb));
}

void* CountRealloc(void* pv, size_t cb)
{
    return Taken(realloc(pv, cb));
}

// Counts every block the DLL takes while it lives; functions the DLL does not import cannot be
// called by it, and so need no counting.
class BlockCounter {
public:
    BlockCounter()
    {
        g_cBlocks = 0;
        const std::pair<const char*, void*> replacements[] = {
            {"LocalAlloc", reinterpret_cast<void*>(CountLocalAlloc)},
            {"LocalReAlloc", reinterpret_cast<void*>(CountLocalReAlloc)},
            {"GlobalAlloc", reinterpret_cast<void*>(CountGlobalAlloc)},
            {"GlobalReAlloc", reinterpret_cast<void*>(CountGlobalReAlloc)},
            {"HeapAlloc", reinterpret_cast<void*>(CountHeapAlloc)},
            {"HeapReAlloc", reinterpret_cast<void*>(CountHeapReAlloc)},
            {"malloc", reinterpret_cast<void*>(CountMalloc)},
            {"calloc", reinterpret_cast<void*>(CountCalloc)},
            {"realloc", reinterpret_cast<void*>(CountRealloc)},
        };
        // A hook that is not installed is dropped at once, so Names() lists just the functions
        // being counted. The hooks themselves are allocated by the test program, whose blocks do
        // not count.
        for (const auto& r : replacements) {
            ImportHook* hook = new ImportHook(r.first, r.second);
            if (hook->Installed()) {
                m_hooks.push_back(hook);
                m_names.push_back(r.first);
            } else {
                delete hook;
            }
        }
    }
    ~BlockCounter()
    {
        // The vector holds raw pointers, so the hooks are deleted by hand, the last one made
        // first.
        for (auto it = m_hooks.rbegin(); it != m_hooks.rend(); ++it) {
            delete *it;
        }
    }
    // A copy would delete the same hooks a second time.
    BlockCounter(const BlockCounter&) = delete;
    BlockCounter& operator=(const BlockCounter&) = delete;

    // A running total that can be read while the hooks are in place; a test that wants one stretch
    // alone subtracts an earlier reading.
    LONG Blocks() const { return g_cBlocks; }
    const std::vector<std::string>& Names() const { return m_names; }

private:
    std::vector<ImportHook*> m_hooks;
    std::vector<std::string> m_names;
};

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A failed ASSERT leaves only this helper, not the test that called it; the same holds for Range.
void SetMonths(HWND hwnd)
{
    ASSERT_EQ(Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(kMonths), 12), TRUE);
}

// The high end travels in wParam and the low end in lParam. The range goes in before the value,
// and the value must lie inside it, because the control refuses one outside and the second ASSERT
// would fail.
void Range(HWND hwnd, int lo, int hi, int value)
{
    ASSERT_EQ(Send(hwnd, SPM_SETRANGE, static_cast<WPARAM>(hi), lo), TRUE);
    ASSERT_EQ(Send(hwnd, SPM_SETVALUE, static_cast<WPARAM>(value)), TRUE);
}

void PaintWhole(HWND hwnd)
{
    // RDW_UPDATENOW makes the paint happen before the call returns, and so while the caller's
    // counter still lives; RDW_ALLCHILDREN takes in the edit and the arrows.
    RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool NothingLeftToPaint(HWND hwnd)
{
    if (GetUpdateRect(hwnd, NULL, FALSE) || GetUpdateRect(EditOf(hwnd), NULL, FALSE)) {
        return false;
    }
    // A control made without SPS_ARROWS has no arrows window to ask about.
    return ArrowsOf(hwnd) == NULL || !GetUpdateRect(ArrowsOf(hwnd), NULL, FALSE);
}

void Key(HWND hwnd, WPARAM vk)
{
    Send(EditOf(hwnd), WM_KEYDOWN, vk, 1);
    // The key-up lParam has a repeat count of 1 and the two top bits set: the key was down before
    // and is now being released.
    Send(EditOf(hwnd), WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

void ClickUpper(HWND hwnd)
{
    Send(ArrowsOf(hwnd), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kUpperX, kUpperY));
    Send(ArrowsOf(hwnd), WM_LBUTTONUP, 0, MAKELPARAM(kUpperX, kUpperY));
}

// Buttons that a path holds (the press takes no block either: the click's own case), let go
// once the path is checked.
std::unique_ptr<HeldArrows> g_held;

// One path and the state it starts from. Anything that may take blocks, such as the copies of a
// list's strings, belongs in prepare; run holds only the path under test.
struct PathCase {
    const char* name;
    DWORD style;
    std::function<void(HWND)> prepare;
    std::function<void(HWND)> run;
    const char* text;  // what the edit shows afterwards: the path did its work
    bool painted;      // the path ends with nothing left to paint
};

std::ostream& operator<<(std::ostream& os, const PathCase& c)
{
    return os << c.name;
}

class NoHeap : public ::testing::Test {
protected:
    // Runs the path with every block counted; the preparation and its paints are not counted.
    void Check(const PathCase& c)
    {
        SCOPED_TRACE(c);
        // A new control for each case, so no value, text or style carries over from the case
        // before.
        HWND hwnd = host.Create(c.style, kId);
        ASSERT_NE(hwnd, nullptr);
        c.prepare(hwnd);
        // Messages and paints left over from the preparation are dealt with here, before counting
        // starts.
        Pump();
        LONG cBlocks = 0;
        {
            BlockCounter counter;
            c.run(hwnd);
            // The count is copied out before the hooks go, so the checks below, which send
            // messages to the control themselves, add nothing to it.
            cBlocks = counter.Blocks();
        }
        EXPECT_EQ(cBlocks, 0);
        EXPECT_EQ(TextOf(EditOf(hwnd)), c.text);
        if (c.painted) {
            EXPECT_TRUE(NothingLeftToPaint(hwnd));
        }
        // The held button is let go while its window still exists.
        g_held.reset();
        DestroyWindow(hwnd);
        Pump();
    }

    Host host;
};

// Guards the other tests: if the hooks saw nothing, every path would pass with a count of zero.
TEST_F(NoHeap, TheCounterSeesTheBlocksThatTheControlTakes)
{
    // Made before the control, so that the blocks taken at creation are seen too.
    BlockCounter counter;
    ASSERT_FALSE(counter.Names().empty());
    HWND hwnd = host.Create(SPS_ARROWS, kId);
    ASSERT_NE(hwnd, nullptr);
    const LONG cForRecord = counter.Blocks();
    EXPECT_GE(cForRecord, 1);
    SetMonths(hwnd);
    // One array and twelve strings make 13.
    EXPECT_EQ(counter.Blocks() - cForRecord, 13) << "the array and a copy of each string";
    DestroyWindow(hwnd);
}

TEST_F(NoHeap, Steps)
{
    // An empty std::function would throw when called, so a case without preparation still needs a
    // callable.
    const auto nothing = [](HWND) {};
    // Steps wrap round the range. From -5 to 5 there are 11 values, and 0xFFFFFFFF leaves 3 when
    // divided by 11: from 4 the step goes over 5 and -5 to -4. In the list, the step after index
    // 11, Dec, is index 0, Jan.
    const PathCase cases[] = {
        {"step up", 0, [](HWND h) { Range(h, 0, 99, 41); }, [](HWND h) { Send(h, SPM_STEPUP, 1); }, "42", false},
        {"step down across the low end", 0, [](HWND h) { Range(h, 1, 12, 1); },
         [](HWND h) { Send(h, SPM_STEPDOWN, 1); }, "12", false},
        {"step by the whole range", 0, [](HWND h) { Range(h, -5, 5, 4); },
         [](HWND h) { Send(h, SPM_STEPUP, 0xFFFFFFFFu); }, "-4", false},
        {"step takes a typed number in", 0,
         [](HWND h) {
             Range(h, 0, 99, 5);
             SetEditText(h, "70");
         },
         [](HWND h) { Send(h, SPM_STEPUP, 1); }, "71", false},
        {"step meets a typed number at the bound", 0,
         [](HWND h) {
             Range(h, 1, 12, 5);
             // 99 lies above the range, and the step down lands on the bound 12, not on 11 as it
             // would if 99 were first brought to 12 and then stepped.
             SetEditText(h, "99");
         },
         [](HWND h) { Send(h, SPM_STEPDOWN, 1); }, "12", false},
        {"step throws typed letters away", 0,
         [](HWND h) {
             Range(h, 0, 99, 5);
             // No number can be read from the text, so the step starts from the stored 5.
             SetEditText(h, "abc");
         },
         [](HWND h) { Send(h, SPM_STEPUP, 1); }, "6", false},
        {"step with zero fill", SPS_ZEROPAD,
         [](HWND h) {
             Range(h, 0, 999, 7);
             // The limit gives the width to fill: 8 becomes 008.
             Send(h, SPM_SETLIMIT, 3);
         },
         [](HWND h) { Send(h, SPM_STEPUP, 1); }, "008", false},
        {"step through a list", 0, [](HWND h) { SetMonths(h); Send(h, SPM_SETVALUE, 11); },
         [](HWND h) { Send(h, SPM_STEPUP, 1); }, "Jan", false},
        {"step keys", 0, [](HWND h) { Range(h, 0, 99, 10); },
         [](HWND h) {
             // The value goes 10, 11, 12, 11: without acceleration Page Up moves by one, like the
             // arrow keys.
             Key(h, VK_UP);
             Key(h, VK_PRIOR);
             Key(h, VK_DOWN);
         },
         "11", false},
        {"step keys with acceleration", SPS_ACCELERATE, [](HWND h) { Range(h, 0, 99, 10); },
         [](HWND h) { Key(h, VK_NEXT); }, "9", false},
        {"arrow click", SPS_ARROWS, [](HWND h) { Range(h, 0, 99, 10); }, ClickUpper, "11", false},
        {"nothing to step before a range", 0, nothing, [](HWND h) { Send(h, SPM_STEPUP, 1); }, "", false},
    };
    for (const PathCase& c : cases) {
        Check(c);
    }
}

// Does not use Check, because the release has to come in the middle of the run, after a set number
// of steps.
TEST_F(NoHeap, TheArrowsRepeat)
{
    HWND hwnd = host.Create(SPS_ARROWS | SPS_ACCELERATE, kId);
    Range(hwnd, 0, 999, 100);
    Pump();
    int cUps = 0;
    const HWND hwndArrows = ArrowsOf(hwnd);
    host.rec.onCommand = [&cUps, hwndArrows](const Event& n, HWND) {
        // The count goes up only for SPN_UP, and the equality holds once, at the sixth report, so
        // a single release is posted.
        if (n.code == SPN_UP && ++cUps == 1 + kRepeatSteps) {
            // Posted, not sent: the report arrives from within a step, and the release must wait
            // until that step is over.
            PostMessageA(hwndArrows, WM_LBUTTONUP, 0, MAKELPARAM(kUpperX, kUpperY));
        }
    };
    LONG cBlocks = 0;
    {
        BlockCounter counter;
        Send(hwndArrows, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kUpperX, kUpperY));
        // The timer message is sent by hand, so the test need not wait for the first delay.
        Send(hwndArrows, WM_TIMER, kArrowTimerId);
        Pump();
        cBlocks = counter.Blocks();
    }
    // The handler refers to the local cUps and must not outlive it.
    host.rec.onCommand = nullptr;
    EXPECT_EQ(cBlocks, 0);
    EXPECT_EQ(cUps, 1 + kRepeatSteps);
    // One step at the press, then five repeated steps of two.
    EXPECT_EQ(TextOf(EditOf(hwnd)), "111");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NoHeap, SettingTheValue)
{
    // Negative values pass through WPARAM by a cast. With zero fill the sign takes one of the four
    // places, so -5 shows as -005. The refused 51 leaves 9 in place.
    const PathCase cases[] = {
        {"range", 0, [](HWND h) { Range(h, -50, 50, 0); },
         [](HWND h) { Send(h, SPM_SETVALUE, static_cast<WPARAM>(-7)); }, "-7", false},
        {"the value it has", 0, [](HWND h) { Range(h, 0, 50, 9); }, [](HWND h) { Send(h, SPM_SETVALUE, 9); }, "9",
         false},
        {"refused outside the range", 0, [](HWND h) { Range(h, 0, 50, 9); }, [](HWND h) { Send(h, SPM_SETVALUE, 51); },
         "9", false},
        {"zero fill", SPS_ZEROPAD, [](HWND h) { Range(h, -99, 99, 0); Send(h, SPM_SETLIMIT, 4); },
         [](HWND h) { Send(h, SPM_SETVALUE, static_cast<WPARAM>(-5)); }, "-005", false},
        {"list", 0, [](HWND h) { SetMonths(h); }, [](HWND h) { Send(h, SPM_SETVALUE, 4); }, "May", false},
    };
    for (const PathCase& c : cases) {
        Check(c);
    }
}

TEST_F(NoHeap, ReadingTheValueBack)
{
    // With a low word of zero in lParam, wParam points to an INT; readText below gives a buffer
    // size there and gets the text.
    const auto readInt = [](HWND h) {
        INT n = 0;
        Send(h, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0);
    };
    const auto readText = [](HWND h) {
        char sz[32];
        Send(h, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(sizeof(sz), 0));
    };
    // A read can rewrite the edit, which is why the expected text often differs from the typed
    // one: 007 becomes 7 and mar becomes Mar. With 1 in the high word, letters give way to the
    // stored 5, but 15 in a range of 0 to 12 falls to the low end 0, and ma, only the start of a
    // string, to the first string. With 2 the text stays as typed.
    const PathCase cases[] = {
        {"a typed number", 0, [](HWND h) { Range(h, 0, 99, 5); SetEditText(h, "42"); }, readInt, "42", false},
        {"a typed number with zeros", 0, [](HWND h) { Range(h, 0, 99, 5); SetEditText(h, "007"); }, readInt, "7",
         false},
        {"the text", 0, [](HWND h) { Range(h, 0, 99, 5); SetEditText(h, "42"); }, readText, "42", false},
        {"letters thrown away", 0, [](HWND h) { Range(h, 0, 99, 5); SetEditText(h, "x1"); },
         [](HWND h) { Send(h, SPM_GETVALUE, 0, MAKELPARAM(0, 1)); }, "5", false},
        {"out of range, falling back", 0, [](HWND h) { Range(h, 0, 12, 5); SetEditText(h, "15"); },
         [](HWND h) { Send(h, SPM_GETVALUE, 0, MAKELPARAM(0, 1)); }, "0", false},
        {"silently", 0, [](HWND h) { Range(h, 0, 99, 5); SetEditText(h, "0042"); },
         [](HWND h) { Send(h, SPM_GETVALUE, 0, MAKELPARAM(0, 2)); }, "0042", false},
        {"a list string in other case", 0, [](HWND h) { SetMonths(h); SetEditText(h, "mar"); }, readInt, "Mar",
         false},
        {"no list string", 0, [](HWND h) { SetMonths(h); SetEditText(h, "ma"); },
         [](HWND h) { Send(h, SPM_GETVALUE, 0, MAKELPARAM(0, 1)); }, "Jan", false},
    };
    for (const PathCase& c : cases) {
        Check(c);
    }
}

TEST_F(NoHeap, Painting)
{
    const auto value = [](HWND h) { Range(h, 0, 99, 12); };
    const PathCase cases[] = {
        {"with arrows", SPS_ARROWS, value, PaintWhole, "12", true},
        {"without arrows", 0, value, PaintWhole, "12", true},
        {"pressed", SPS_ARROWS, value,
         [](HWND h) {
             // Pressed inside the counted run and kept in g_held, so the button is still down when
             // the paint comes.
             g_held.reset(new HeldArrows(h, kUpperHeld));
             PaintWhole(h);
         },
         "12", true},
        {"disabled", SPS_ARROWS | WS_DISABLED, value, PaintWhole, "12", true},
        {"after a style change", SPS_ARROWS,
         [](HWND h) {
             Range(h, 0, 99, 12);
             SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | SPS_RIGHT);
         },
         PaintWhole, "12", true},
    };
    for (const PathCase& c : cases) {
        Check(c);
    }
    // In high contrast, as the scheme's look draws it, also for a look not drawn before.
    HighContrastReport highContrast;
    // The high contrast report lasts to the end of the test, so these cases must come after the
    // ones in the ordinary look.
    const PathCase inScheme[] = {
        {"with arrows in high contrast", SPS_ARROWS, value, PaintWhole, "12", true},
        {"pressed in high contrast", SPS_ARROWS, value,
         [](HWND h) {
             // The lower button this time; the pressed case above held the upper one.
             g_held.reset(new HeldArrows(h, kLowerHeld));
             PaintWhole(h);
         },
         "12", true},
    };
    for (const PathCase& c : inScheme) {
        Check(c);
    }
}

} // namespace
