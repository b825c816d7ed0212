// benchmain.cpp - the benchmark program: loads VELMORAK.DLL as a host does, runs the rounds in
// which the floor and ours take turns, then measures the footprint and counts the calls.
//
//   velmorak_bench.exe [--short] [--rounds N]
//
// --short runs a few small rounds, to show that everything still works; its figures mean little.
#include "bench.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HMODULE g_hmodSpin = NULL;

const int kRoundsFull = 21;
const int kRoundsShort = 3;
const int kCostCallsFull = 900;
const int kCostCallsShort = 18;
const int kFocusTries = 50;
const DWORD kFocusWaitMs = 20;
const int kBatchAttempts = 5;

struct Options {
    bool fShort = false;
    int cRounds = 0;
};

bool ParseOptions(int argc, char** argv, Options* pOptions)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            pOptions->fShort = true;
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            pOptions->cRounds = std::atoi(argv[++i]);
            if (pOptions->cRounds < 1) {
                return false;
            }
        } else {
            return false;
        }
    }
    if (pOptions->cRounds == 0) {
        pOptions->cRounds = pOptions->fShort ? kRoundsShort : kRoundsFull;
    }
    return true;
}

HWND FocusWindow(const BenchHost* pHost, BenchFocus focus)
{
    switch (focus) {
    case BF_FLOOR_EDIT:
        return pHost->hwndFloorEdit;
    case BF_SPIN_EDIT:
        return pHost->hwndSpinEdit;
    default:
        return pHost->hwndHost;
    }
}

// Other programs on the same desktop (the tests that CTest runs beside this one) can take the
// foreground for a moment: the host is brought forward again until the focus is where wanted.
bool TakeFocus(const BenchHost* pHost, HWND hwndFocus)
{
    for (int i = 0; i < kFocusTries; ++i) {
        if (GetForegroundWindow() != pHost->hwndHost) {
            SetForegroundWindow(pHost->hwndHost);
        }
        SetFocus(hwndFocus);
        PumpBench();
        if (GetFocus() == hwndFocus) {
            return true;
        }
        Sleep(kFocusWaitMs);
    }
    return false;
}

bool RunBatch(BenchHost* pHost, int id, bool fShort, MeasureResult* pResult, bool fRecord)
{
    const BenchMeasure& m = Measure(id);
    const HWND hwndFocus = FocusWindow(pHost, m.focus);
    const int cOps = fShort ? m.cOpsShort : m.cOpsFull;
    for (int attempt = 1;; ++attempt) {
        if (!TakeFocus(pHost, hwndFocus)) {
            std::fprintf(stderr, "bench: %s: the focus could not be set (focus %p, foreground %p, wanted %p)\n",
                         m.pszName, static_cast<void*>(GetFocus()), static_cast<void*>(GetForegroundWindow()),
                         static_cast<void*>(hwndFocus));
            return false;
        }
        const LONG cFocusLost = NotificationCount(SPN_KILLFOCUS);
        const LONG cHeap = g_res.cHeapAllocs;
        const LONG cGdi = g_res.cGdiCreated;
        double nsElapsed = 0.0;
        std::string strFault;
        const bool fDone = m.pfnBatch(pHost, cOps, &nsElapsed, &strFault);
        // What the batch left queued (the paints of a release, for one) is no part of the next.
        PumpBench();
        // A batch that lost the focus on the way ran under other conditions, or not at all.
        const bool fFocusKept = NotificationCount(SPN_KILLFOCUS) == cFocusLost && GetFocus() == hwndFocus;
        if (!fFocusKept && attempt < kBatchAttempts) {
            continue;
        }
        if (!fDone) {
            std::fprintf(stderr, "bench: %s: the work was not done: %s\n", m.pszName, strFault.c_str());
            return false;
        }
        if (fRecord) {
            pResult->nsPerOp.push_back(nsElapsed / cOps);
            pResult->cOps += cOps;
            pResult->cHeapAllocs += g_res.cHeapAllocs - cHeap;
            pResult->cGdiCreated += g_res.cGdiCreated - cGdi;
        }
        return true;
    }
}

// In even rounds each floor goes first, in odd rounds last.
bool RunRound(BenchHost* pHost, int iRound, bool fShort, MeasureResult* pResults, bool fRecord)
{
    for (const BenchGroup& group : MeasureGroups()) {
        for (int k = 0; k < group.cMeasures; ++k) {
            const int i = iRound % 2 == 0 ? k : group.cMeasures - 1 - k;
            const int id = group.aMeasures[i];
            if (!RunBatch(pHost, id, fShort, &pResults[id], fRecord)) {
                return false;
            }
        }
    }
    return true;
}

bool RunBench(BenchHost* pHost, const Options& options, BenchReport* pReport)
{
    pReport->cRounds = options.cRounds;
    {
        ResourceCounters counters;
        pReport->heapFunctions = counters.HeapFunctions();
        if (!RunRound(pHost, 0, true, pReport->results, false)) {
            return false;
        }
        for (int r = 0; r < options.cRounds; ++r) {
            if (!RunRound(pHost, r, options.fShort, pReport->results, true)) {
                return false;
            }
        }
        std::string strFault;
        if (!MeasureFootprint(pHost, &pReport->footprint, &strFault)) {
            std::fprintf(stderr, "bench: footprint: %s\n", strFault.c_str());
            return false;
        }
    }
    std::string strFault;
    if (!CountCallsPerOperation(pHost, &pReport->calls, &pReport->uncounted, &strFault)) {
        std::fprintf(stderr, "bench: counting calls: %s\n", strFault.c_str());
        return false;
    }
    pReport->costs = MeasureCallCosts(pHost, options.fShort ? kCostCallsShort : kCostCallsFull);
    return true;
}

} // namespace

HMODULE SpinModule()
{
    return g_hmodSpin;
}

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: velmorak_bench [--short] [--rounds N]\n");
        return 2;
    }
    g_hmodSpin = LoadLibraryA("VELMORAK.DLL");
    if (g_hmodSpin == NULL) {
        std::fprintf(stderr, "bench: VELMORAK.DLL not loaded (error %lu)\n", GetLastError());
        return 2;
    }
    BenchHost host;
    if (!CreateBenchHost(&host)) {
        std::fprintf(stderr, "bench: the host window and its controls could not be made\n");
        return 2;
    }
    static BenchReport s_report;
    const bool fDone = RunBench(&host, options, &s_report);
    DestroyBenchHost(&host);
    if (!fDone) {
        return 1;
    }
    PrintReport(s_report);
    std::fflush(stdout);
    return 0;
}
