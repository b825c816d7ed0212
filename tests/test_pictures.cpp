// The pictures of the arrows that the paints copy, shared by the controls of a thread: controls
// that look alike paint from one picture, so a control holds no GDI object beyond its four
// bitmaps; a thread keeps a few looks at a time, and every control shows its own look whatever
// the others show; a picture is made for the screen's colour depth; two threads paint their own
// controls at once; and a thread's pictures are given back with its last control, or when the
// thread ends with its controls still there.
#include "paintprobe.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kWideHostClass[] = "SpinPictureHost";

// The GDI objects and memory DCs that the DLL made while the hooks watched and still holds.
struct Held {
    size_t cObjects;
    int cDCs;
};

Held HeldNow()
{
    std::vector<HGDIOBJ> live = g_api.createdObjects;
    for (HGDIOBJ h : g_api.deletedObjects) {
        const auto it = std::find(live.begin(), live.end(), h);
        if (it != live.end()) {
            live.erase(it);
        }
    }
    return {live.size(), g_api.cCreateDC - g_api.cDeleteDC};
}

// A top-level window as large as many fields need, of the button face's colour, made by any
// thread once the class is registered.
void RegisterWideHost()
{
    static bool fRegistered = false;
    if (!fRegistered) {
        RegisterFaceClass(kWideHostClass, DefWindowProcA);
        fRegistered = true;
    }
}

HWND MakeWideHost(int x, int y, int cx, int cy)
{
    const HWND hwnd = CreateWindowExA(0, kWideHostClass, "Spin pictures", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x,
                                      y, cx, cy, NULL, NULL, GetModuleHandleA(NULL), NULL);
    Pump();
    return hwnd;
}

HWND MakeControl(HWND hwndParent, int x, int y, int cx, int cy, DWORD style = 0)
{
    return CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | SPS_ARROWS | style, x, y, cx, cy, hwndParent,
                           NULL, GetModuleHandleA(NULL), NULL);
}

// The arrows repainted over a marker, as they show now.
Picture Repainted(HWND hwndCtl)
{
    PaintMarker(ArrowsOf(hwndCtl));
    RepaintNow(ArrowsOf(hwndCtl));
    return CaptureWindow(ArrowsOf(hwndCtl));
}

TEST(Pictures, TwoHundredControlsOfOneLookHoldTheirBitmapsAndOnePicture)
{
    const int kControls = 200;
    RegisterWideHost();
    ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
    ASSERT_HOOKED(hooks, "LoadBitmapA");
    const HWND hwndHost = MakeWideHost(0, 0, 640, 520);
    std::vector<HWND> controls;
    for (int i = 0; i < kControls; ++i) {
        controls.push_back(MakeControl(hwndHost, 4 + 63 * (i % 10), 4 + 25 * (i / 10), 60, 22));
        ASSERT_NE(controls.back(), nullptr);
    }
    SettlePaints(hwndHost);
    const Held held = HeldNow();
    EXPECT_EQ(held.cObjects, static_cast<size_t>(4 * kControls + 1)) << "four bitmaps each and one picture";
    EXPECT_EQ(held.cDCs, 1) << "the picture's DC";
    std::printf("pictures: %d controls of one look hold %u GDI objects and %d memory DC, %.3f each\n", kControls,
                static_cast<unsigned>(held.cObjects), held.cDCs,
                static_cast<double>(held.cObjects + static_cast<size_t>(held.cDCs)) / kControls);
    // Every one of them shows the arrows, from that picture.
    const Picture first = Repainted(controls.front());
    for (int i : {1, 57, 133, kControls - 1}) {
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(Repainted(controls[static_cast<size_t>(i)]).pixels, first.pixels);
    }
    EXPECT_EQ(HeldNow().cObjects, held.cObjects);

    DestroyWindow(hwndHost);
    Pump();
    EXPECT_EQ(HeldNow().cObjects, 0u) << "the bitmaps and the picture are given back";
    EXPECT_EQ(HeldNow().cDCs, 0);
}

TEST(Pictures, ALookChangeOfOneControlLeavesTheOthersAlone)
{
    Host host;
    const HWND controls[] = {host.Create(SPS_ARROWS, 100, 10, 10, 120, 22),
                             host.Create(SPS_ARROWS, 101, 10, 40, 120, 22),
                             host.Create(SPS_ARROWS, 102, 10, 70, 120, 22),
                             host.Create(SPS_ARROWS, 103, 10, 100, 120, 30)};
    SettlePaints(host.hwnd());
    std::vector<Picture> before;
    for (HWND hwnd : controls) {
        before.push_back(Repainted(hwnd));
    }
    const auto othersUnchanged = [&](std::initializer_list<size_t> changed) {
        for (size_t i = 0; i < 4; ++i) {
            if (std::find(changed.begin(), changed.end(), i) == changed.end()) {
                SCOPED_TRACE("control " + std::to_string(i));
                EXPECT_EQ(Repainted(controls[i]).pixels, before[i].pixels);
            }
        }
    };

    std::unique_ptr<HeldArrows> held(new HeldArrows(controls[1], kUpperHeld));
    EXPECT_NE(Repainted(controls[1]).pixels, before[1].pixels) << "the pressed control shows pressed";
    othersUnchanged({1});
    const Picture pressed = Repainted(controls[1]);

    EnableWindow(controls[2], FALSE);
    SettlePaints(host.hwnd());
    EXPECT_NE(Repainted(controls[2]).pixels, before[2].pixels) << "the disabled control shows grey arrows";
    othersUnchanged({1, 2});
    EXPECT_EQ(Repainted(controls[1]).pixels, pressed.pixels);

    held.reset();
    EnableWindow(controls[2], TRUE);
    SettlePaints(host.hwnd());
    othersUnchanged({});
}

// More looks than a thread keeps: the least recently used make room, and each control still shows
// its own look at every paint.
TEST(Pictures, AThreadKeepsAFewLooksAndEveryControlShowsItsOwn)
{
    const int kLooks = 10;
    RegisterWideHost();
    ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
    ASSERT_HOOKED(hooks, "LoadBitmapA");
    const HWND hwndHost = MakeWideHost(0, 0, 640, 360);
    std::vector<HWND> controls;
    for (int i = 0; i < kLooks; ++i) {
        controls.push_back(MakeControl(hwndHost, 4 + 63 * (i % 10), 4, 60, 20 + 3 * i));
    }
    SettlePaints(hwndHost);
    std::vector<Picture> own;
    for (HWND hwnd : controls) {
        own.push_back(Repainted(hwnd));
    }
    const size_t cPictures = HeldNow().cObjects - 4 * kLooks;
    EXPECT_GE(cPictures, 2u);
    EXPECT_LT(cPictures, static_cast<size_t>(kLooks)) << "a picture for every look is kept";
    for (int round = 0; round < 2; ++round) {
        for (int i = kLooks - 1; i >= 0; --i) {
            SCOPED_TRACE("height " + std::to_string(20 + 3 * i));
            EXPECT_EQ(Repainted(controls[static_cast<size_t>(i)]).pixels, own[static_cast<size_t>(i)].pixels);
        }
    }
    EXPECT_EQ(HeldNow().cObjects - 4 * kLooks, cPictures) << "the number kept is bounded";
    DestroyWindow(hwndHost);
    Pump();
    EXPECT_EQ(HeldNow().cObjects, 0u);
    EXPECT_EQ(HeldNow().cDCs, 0);
}

// A picture is made for its device: at another colour depth of the screen the thread draws the
// look again, and the picture of the first depth still serves once that depth is back. The depth
// is asked of the DC at most once a second.
int g_nReportedDepth = 0; // 0: the DC's own answer
int(WINAPI* g_pfnGetDeviceCaps)(HDC, int) = NULL;

int WINAPI ReportDepth(HDC hdc, int index)
{
    return index == BITSPIXEL && g_nReportedDepth != 0 ? g_nReportedDepth : g_pfnGetDeviceCaps(hdc, index);
}

TEST(Pictures, AnotherColourDepthGetsPicturesOfItsOwn)
{
    ImportHook depth("GetDeviceCaps", reinterpret_cast<void*>(ReportDepth));
    ASSERT_TRUE(depth.Installed());
    g_pfnGetDeviceCaps = reinterpret_cast<int(WINAPI*)(HDC, int)>(depth.Original());
    Host host;
    ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap);
    ASSERT_HOOKED(hooks, "LoadBitmapA");
    const HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, 22);
    SettlePaints(host.hwnd());
    const Picture first = Repainted(hwnd);
    const size_t cMade = g_api.createdObjects.size();
    g_nReportedDepth = 16;
    Sleep(1100);
    EXPECT_EQ(Repainted(hwnd).pixels, first.pixels);
    EXPECT_GT(g_api.createdObjects.size(), cMade) << "the picture of the first depth served the second";
    const size_t cMadeAtSecond = g_api.createdObjects.size();
    g_nReportedDepth = 0;
    Sleep(1100);
    EXPECT_EQ(Repainted(hwnd).pixels, first.pixels);
    EXPECT_EQ(g_api.createdObjects.size(), cMadeAtSecond) << "the first depth's picture was not kept";
    DestroyWindow(hwnd);
    EXPECT_EQ(HeldNow().cObjects, 0u);
}

// ---------------------------------------------------------------------------------------------
// Threads.

struct PaintingThread {
    PaintingThread(int xAt, bool fDestroyAtEnd, HANDLE hStartEvent, int cPaintRounds)
        : x(xAt), fDestroy(fDestroyAtEnd), hStart(hStartEvent), cRounds(cPaintRounds)
    {
    }
    int x;                 // where its window goes
    bool fDestroy;         // the thread destroys its controls; else it ends with them there
    HANDLE hStart;         // both threads paint from the same moment
    int cRounds;
    int cPaints = 0;
    int cMismatches = 0;
    bool fMade = false;
};

// Four controls, two of them alike, each painted raised and sunken turn about, checked against
// what it showed before the other thread started. The buttons are held for a paint, with nothing
// pumped meanwhile.
DWORD WINAPI PaintControls(void* pv)
{
    PaintingThread* pWork = static_cast<PaintingThread*>(pv);
    const HWND hwndHost = MakeWideHost(pWork->x, 400, 300, 200);
    const int heights[] = {22, 22, 30, 40};
    std::vector<HWND> controls;
    for (int i = 0; i < 4; ++i) {
        controls.push_back(MakeControl(hwndHost, 4 + 70 * i, 4, 66, heights[i], i == 3 ? WS_DISABLED : 0));
    }
    SettlePaints(hwndHost);
    std::vector<Picture> raised;
    std::vector<Picture> sunken;
    for (HWND hwnd : controls) {
        raised.push_back(Repainted(hwnd));
        HeldArrows held(hwnd, kUpperHeld | kLowerHeld, HeldArrows::kUnhooked);
        sunken.push_back(Repainted(hwnd));
    }
    pWork->fMade = std::all_of(controls.begin(), controls.end(), [](HWND h) { return h != NULL; });
    WaitForSingleObject(pWork->hStart, 10000);
    for (int round = 0; round < pWork->cRounds; ++round) {
        for (size_t i = 0; i < controls.size(); ++i) {
            const bool fSunken = (round + static_cast<int>(i)) % 2 != 0;
            HeldArrows held(controls[i], fSunken ? kUpperHeld | kLowerHeld : 0, HeldArrows::kUnhooked);
            const Picture shown = Repainted(controls[i]);
            ++pWork->cPaints;
            if (shown.pixels != (fSunken ? sunken[i] : raised[i]).pixels) {
                ++pWork->cMismatches;
            }
        }
    }
    if (pWork->fDestroy) {
        DestroyWindow(hwndHost);
        Pump();
    }
    return 0;
}

TEST(Pictures, TwoThreadsPaintTheirOwnControlsAtOnce)
{
    RegisterWideHost();
    const HANDLE hStart = CreateEventA(NULL, TRUE, FALSE, NULL);
    PaintingThread work[2] = {{0, true, hStart, 150}, {320, true, hStart, 150}};
    HANDLE threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i] = CreateThread(NULL, 0, PaintControls, &work[i], 0, NULL);
        ASSERT_NE(threads[i], nullptr);
    }
    Sleep(200);
    SetEvent(hStart);
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, 120000), WAIT_OBJECT_0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("thread " + std::to_string(i));
        EXPECT_TRUE(work[i].fMade);
        EXPECT_EQ(work[i].cPaints, 4 * work[i].cRounds);
        EXPECT_EQ(work[i].cMismatches, 0);
        CloseHandle(threads[i]);
    }
    CloseHandle(hStart);
}

// A thread that ends with its controls still there gives its pictures back as it ends; one that
// destroys them gives them back with the last. Only one thread runs while the hooks count.
TEST(Pictures, AThreadThatEndsGivesItsPicturesBack)
{
    RegisterWideHost();
    for (bool fDestroy : {true, false}) {
        SCOPED_TRACE(fDestroy ? "the controls destroyed" : "the thread ends with its controls");
        ApiHooks hooks(ApiHooks::kGdi | ApiHooks::kLoadBitmap | ApiHooks::kLocalAlloc);
        ASSERT_HOOKED(hooks, "LoadBitmapA", "LocalAlloc", "LocalFree");
        const HANDLE hStart = CreateEventA(NULL, TRUE, TRUE, NULL);
        PaintingThread work(0, fDestroy, hStart, 2);
        const HANDLE hThread = CreateThread(NULL, 0, PaintControls, &work, 0, NULL);
        ASSERT_NE(hThread, nullptr);
        EXPECT_EQ(WaitForSingleObject(hThread, 60000), WAIT_OBJECT_0);
        CloseHandle(hThread);
        CloseHandle(hStart);
        Pump();
        EXPECT_EQ(work.cMismatches, 0);
        EXPECT_EQ(HeldNow().cDCs, 0) << "the pictures' DC";
        // The windows of a thread that ends go without WM_DESTROY: their controls cannot give
        // back what they hold themselves, four arrow bitmaps and a record each, but the thread's
        // pictures go at its detach.
        std::vector<HGDIOBJ> held = g_api.createdObjects;
        for (HGDIOBJ h : g_api.deletedObjects) {
            held.erase(std::remove(held.begin(), held.end(), h), held.end());
        }
        EXPECT_EQ(held.size(), fDestroy ? 0u : 16u) << "GDI objects";
        for (HGDIOBJ h : held) {
            BITMAP bm = {};
            EXPECT_EQ(GetObjectA(h, sizeof(bm), &bm), static_cast<int>(sizeof(bm))) << "not a bitmap";
            EXPECT_EQ(bm.bmWidth, 8) << "not an arrow bitmap";
            EXPECT_EQ(bm.bmHeight, 7) << "not an arrow bitmap";
        }
        EXPECT_EQ(g_api.liveBlocks.size(), fDestroy ? 0u : 4u) << "heap blocks";
    }
}

} // namespace
