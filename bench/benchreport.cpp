// benchreport.cpp - the tables: ns per operation against the floor, the footprint of a control,
// the platform calls per operation and their prices; then the one summary line.
#include "bench.h"

#include <cstdio>

namespace {

struct RowPlan {
    int idOurs;
    int idFloor;
    const char* pszFloor;
    double dTarget;    // at most this many times the floor; 0 when there is no target
    bool fHeapTarget;  // a path that must take no heap block
};

const RowPlan kRows[] = {
    {BM_STEP, BM_FLOOR_STEP, "text", 1.05, true},
    {BM_SET, BM_FLOOR_STEP, "text", 1.05, true},
    {BM_GET, BM_FLOOR_READ, "read", 2.5, true},
    {BM_CREATE, BM_FLOOR_CREATE, "edit", 0.0, false},
    {BM_CREATE_ARROWS, BM_FLOOR_CREATE, "edit", 0.0, false},
    {BM_PAINT, BM_FLOOR_PAINT, "paint", 0.0, true},
    {BM_REPEAT, BM_FLOOR_STEP_FOCUSED, "focus", 0.0, true},
};

std::vector<double> RatiosByRound(const MeasureResult& ours, const MeasureResult& floor)
{
    std::vector<double> ratios;
    for (size_t r = 0; r < ours.nsPerOp.size() && r < floor.nsPerOp.size(); ++r) {
        if (floor.nsPerOp[r] > 0.0) {
            ratios.push_back(ours.nsPerOp[r] / floor.nsPerOp[r]);
        }
    }
    return ratios;
}

double PerOp(LONGLONG cCount, LONGLONG cOps)
{
    return cOps > 0 ? static_cast<double>(cCount) / static_cast<double>(cOps) : 0.0;
}

void PrintTimes(const BenchReport& report)
{
    std::printf("VELMORAK.DLL against the floor: %d rounds, the floor and ours taking turns in each round.\n"
                "Every figure is the median of the rounds, +- half their interquartile range.\n\n",
                report.cRounds);
    std::printf("the floors:\n");
    std::printf("  text   SetWindowTextA of a short number into a visible multi-line Edit + UpdateWindow\n");
    std::printf("  focus  the same into that Edit while it has the focus (and so a caret)\n");
    std::printf("  read   GetWindowTextA of that Edit + parsing the number\n");
    std::printf("  edit   creating and destroying a visible multi-line Edit of the control's size\n");
    std::printf("  paint  a full paint of that Edit (RedrawWindow, invalidate, erase, update now)\n\n");
    std::printf("%-42s %12s %6s  %-5s %12s %6s %8s %6s %7s %6s %6s\n", "operation", "ours ns/op", "+-",
                "floor", "floor ns/op", "+-", "ours/fl", "+-", "target", "heap", "GDI");
    for (const RowPlan& plan : kRows) {
        const MeasureResult& ours = report.results[plan.idOurs];
        const MeasureResult& floor = report.results[plan.idFloor];
        const Spread sOurs = SpreadOf(ours.nsPerOp);
        const Spread sFloor = SpreadOf(floor.nsPerOp);
        const Spread sRatio = SpreadOf(RatiosByRound(ours, floor));
        char szTarget[16] = "-";
        if (plan.dTarget > 0.0) {
            std::snprintf(szTarget, sizeof(szTarget), "%.2f", plan.dTarget);
        }
        std::printf("%-42s %12.0f %5.1f%%  %-5s %12.0f %5.1f%% %8.3f %5.1f%% %7s %6.2f %6.2f\n",
                    Measure(plan.idOurs).pszName, sOurs.median, HalfSpreadPercent(sOurs), plan.pszFloor, sFloor.median, HalfSpreadPercent(sFloor),
                    sRatio.median, HalfSpreadPercent(sRatio), szTarget, PerOp(ours.cHeapAllocs, ours.cOps),
                    PerOp(ours.cGdiCreated, ours.cOps));
    }
    const double nsRepeat = SpreadOf(report.results[BM_REPEAT].nsPerOp).median;
    const double nsText = SpreadOf(report.results[BM_FLOOR_STEP_FOCUSED].nsPerOp).median;
    std::printf("(heap: blocks the DLL takes per operation; GDI: objects it creates per operation)\n");
    std::printf("auto-repeat: %.0f steps per second; the floor's text step into a focused Edit allows %.0f\n\n",
                nsRepeat > 0.0 ? 1e9 / nsRepeat : 0.0, nsText > 0.0 ? 1e9 / nsText : 0.0);
}

void PrintFootprint(const BenchReport& report)
{
    std::printf("footprint of one control (the DLL's own objects and blocks; heap functions counted:");
    for (const std::string& name : report.heapFunctions) {
        std::printf(" %s", name.c_str());
    }
    std::printf(")\n");
    std::printf("%-30s %8s %12s %12s %11s %10s\n", "control", "windows", "GDI objects", "heap blocks",
                "heap bytes", "given back");
    for (const FootprintRow& row : report.footprint) {
        std::printf("%-30s %8d %12ld %12ld %11lld %10s\n", row.pszKind, row.cWindows,
                    static_cast<long>(row.cGdiObjects), static_cast<long>(row.cHeapBlocks), static_cast<long long>(row.cbHeap),
                    row.fAllReturned ? "all" : "NOT ALL");
    }
    std::printf("\n");
}

void PrintCalls(const BenchReport& report)
{
    std::printf("platform calls that the DLL makes per operation (the floor makes 2 per text step, 1 per read)\n");
    for (const CallsRow& row : report.calls) {
        std::printf("%-32s %6.1f ", row.pszOperation, row.cCalls);
        for (size_t i = 0; i < row.byName.size(); ++i) {
            std::printf("%s%s %.4g", i == 0 ? "" : ", ", row.byName[i].first.c_str(), row.byName[i].second);
        }
        std::printf("\n");
    }
    if (!report.uncounted.empty()) {
        std::printf("window and GDI imports that are not counted:");
        for (const std::string& name : report.uncounted) {
            std::printf(" %s", name.c_str());
        }
        std::printf("\n");
    }
    std::printf("\nprice of single platform calls, made as the control makes them\n");
    for (const CostRow& row : report.costs) {
        std::printf("  %-60s %10.0f ns\n", row.pszCall, row.nsPerCall);
    }
    std::printf("\n");
}

} // namespace

void PrintReport(const BenchReport& report)
{
    PrintTimes(report);
    PrintFootprint(report);
    PrintCalls(report);

    int cTargets = 0;
    int cMissed = 0;
    LONGLONG cHeapOnPaths = 0;
    std::printf("summary:");
    for (const RowPlan& plan : kRows) {
        const MeasureResult& ours = report.results[plan.idOurs];
        if (plan.fHeapTarget) {
            cHeapOnPaths += ours.cHeapAllocs;
        }
        if (plan.dTarget <= 0.0) {
            continue;
        }
        const double ratio = SpreadOf(RatiosByRound(ours, report.results[plan.idFloor])).median;
        ++cTargets;
        if (ratio > plan.dTarget) {
            ++cMissed;
        }
        std::printf(" %s %.2fx (at most %.2f);", Measure(plan.idOurs).pszName, ratio, plan.dTarget);
    }
    ++cTargets;
    if (cHeapOnPaths != 0) {
        ++cMissed;
    }
    std::printf(" heap blocks on the step, set, get, paint and repeat paths %lld (none allowed);"
                " targets met %d of %d\n",
                static_cast<long long>(cHeapOnPaths), cTargets - cMissed, cTargets);
}
