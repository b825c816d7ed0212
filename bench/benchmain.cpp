// benchmain.cpp - the benchmark program: loads VELMORAK.DLL as a host does and runs the rounds
// in which each floor and the operations measured against it take turns; with --calls it then
// counts the DLL's platform calls per operation.
//
//   velmorak_bench.exe [--short] [--rounds N] [--calls]
//
// --short runs a few small rounds, to show that everything still works; its figures mean little.
#include "bench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

HMODULE g_hmodSpin = NULL;

const int kRoundsFull = 21;
const int kRoundsShort = 3;
const int kFocusTries = 50;
const DWORD kFocusWaitMs = 20;
const int kBatchAttempts = 5;

struct Options {
    bool fShort = false;
    bool fCalls = false;
    int cRounds = 0;
};

bool ParseOptions(int argc, char** argv, Options* pOptions)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            pOptions->fShort = true;
        } else if (std::strcmp(argv[i], "--calls") == 0) {
            pOptions->fCalls = true;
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

// Runs one batch of cOps operations; a batch that lost the focus on the way ran under other
// conditions, or not at all, and runs again.
bool RunBatch(BenchHost* pHost, const BenchOp& op, int cOps, BenchTimer* pTimer)
{
    const HWND hwndFocus = FocusWindow(pHost, op.focus);
    for (int attempt = 1;; ++attempt) {
        if (!TakeFocus(pHost, hwndFocus)) {
            std::fprintf(stderr, "bench: %s: the focus could not be set (focus %p, foreground %p, wanted %p)\n",
                         op.pszName, static_cast<void*>(GetFocus()), static_cast<void*>(GetForegroundWindow()),
                         static_cast<void*>(hwndFocus));
            return false;
        }
        const LONG cFocusLost = NotificationCount(SPN_KILLFOCUS);
        std::string strFault;
        const bool fDone = op.pfnBatch(pHost, cOps, pTimer, &strFault);
        // What the batch left queued (the paints of a release, for one) is no part of the next.
        PumpBench();
        const bool fFocusKept = NotificationCount(SPN_KILLFOCUS) == cFocusLost && GetFocus() == hwndFocus;
        if (!fFocusKept && attempt < kBatchAttempts) {
            continue;
        }
        if (!fDone) {
            std::fprintf(stderr, "bench: %s: the work was not done: %s\n", op.pszName, strFault.c_str());
            return false;
        }
        return true;
    }
}

bool TimeBatch(BenchHost* pHost, const BenchOp& op, bool fShort, BenchTimer* pTimer, std::vector<double>* pSamples)
{
    const int cOps = fShort ? op.cOpsShort : op.cOpsFull;
    if (!RunBatch(pHost, op, cOps, pTimer)) {
        return false;
    }
    if (pSamples != NULL) {
        pSamples->push_back(pTimer->ElapsedNs() / cOps);
    }
    return true;
}

// Each floor takes turns with the rows measured against it: in even rounds the floor goes
// first, in odd rounds last. Samples are kept when pReport is given.
bool RunRound(BenchHost* pHost, int iRound, bool fShort, BenchTimer* pTimer, BenchReport* pReport)
{
    struct Turn {
        const BenchOp* pOp;
        std::vector<double>* pSamples;
    };
    const std::vector<BenchFloor>& floors = BenchFloors();
    const std::vector<BenchRow>& rows = BenchRows();
    for (size_t f = 0; f < floors.size(); ++f) {
        if (floors[f].fLimit) {
            continue;
        }
        std::vector<Turn> turns = {{&floors[f].op, pReport != NULL ? &pReport->floorNs[f] : NULL}};
        std::vector<size_t> limits;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (FloorOf(rows[r]) != f) {
                continue;
            }
            turns.push_back({&rows[r].op, pReport != NULL ? &pReport->rowNs[r] : NULL});
            const size_t l = LimitOf(rows[r]);
            if (l < floors.size() && std::find(limits.begin(), limits.end(), l) == limits.end()) {
                limits.push_back(l);
                turns.push_back({&floors[l].op, pReport != NULL ? &pReport->floorNs[l] : NULL});
            }
        }
        for (size_t k = 0; k < turns.size(); ++k) {
            const Turn& turn = iRound % 2 == 0 ? turns[k] : turns[turns.size() - 1 - k];
            if (!TimeBatch(pHost, *turn.pOp, fShort, pTimer, turn.pSamples)) {
                return false;
            }
        }
    }
    return true;
}

// Every row once more, short, with every counted function of the DLL counted.
bool CountCalls(BenchHost* pHost, BenchReport* pReport)
{
    CallCounters counters(SpinModule());
    pReport->uncounted = counters.Uncounted();
    BenchTimer timer(&counters);
    for (const BenchRow& row : BenchRows()) {
        if (!RunBatch(pHost, row.op, row.op.cOpsShort, &timer)) {
            return false;
        }
        CallsRow calls;
        calls.pszOperation = row.op.pszName;
        calls.cCalls = 0.0;
        for (const auto& call : timer.AllCalls()) {
            const double perOp = static_cast<double>(call.second) / row.op.cOpsShort;
            calls.byName.push_back(std::make_pair(call.first, perOp));
            calls.cCalls += perOp;
        }
        pReport->calls.push_back(calls);
    }
    pReport->fCalls = true;
    return true;
}

bool RunBench(BenchHost* pHost, const Options& options, BenchReport* pReport)
{
    for (const BenchRow& row : BenchRows()) {
        if (FloorOf(row) == BenchFloors().size() || BenchFloors()[FloorOf(row)].fLimit) {
            std::fprintf(stderr, "bench: %s: no floor \"%s\"\n", row.op.pszName, row.pszFloor);
            return false;
        }
        if (row.pszLimit != NULL && (LimitOf(row) == BenchFloors().size() || !BenchFloors()[LimitOf(row)].fLimit)) {
            std::fprintf(stderr, "bench: %s: no limit \"%s\"\n", row.op.pszName, row.pszLimit);
            return false;
        }
    }
    pReport->cRounds = options.cRounds;
    pReport->floorNs.resize(BenchFloors().size());
    pReport->rowNs.resize(BenchRows().size());
    {
        // The paints of the control are counted, to know that they were made.
        CallCounters paints(SpinModule(), {"BeginPaint"});
        if (!paints.Missing().empty()) {
            std::fprintf(stderr, "bench: VELMORAK.DLL does not import BeginPaint\n");
            return false;
        }
        BenchTimer timer(&paints);
        if (!RunRound(pHost, 0, true, &timer, NULL)) {
            return false;
        }
        for (int r = 0; r < options.cRounds; ++r) {
            if (!RunRound(pHost, r, options.fShort, &timer, pReport)) {
                return false;
            }
        }
    }
    return !options.fCalls || CountCalls(pHost, pReport);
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
        std::fprintf(stderr, "usage: velmorak_bench [--short] [--rounds N] [--calls]\n");
        return 2;
    }
    g_hmodSpin = LoadLibraryA("VELMORAK.DLL");
    if (g_hmodSpin == NULL) {
        std::fprintf(stderr, "bench: VELMORAK.DLL not loaded (error %lu)\n", GetLastError());
        return 2;
    }
    BenchHost host;
    if (!CreateBenchHost(&host) || !CreateLimitControl(&host)) {
        std::fprintf(stderr, "bench: the host window and its controls could not be made\n");
        return 2;
    }
    static BenchReport s_report;
    const bool fDone = RunBench(&host, options, &s_report);
    DestroyBenchHost(&host);
    DestroyLimitControl();
    if (!fDone) {
        return 1;
    }
    PrintReport(s_report);
    std::fflush(stdout);
    return 0;
}
