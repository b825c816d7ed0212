// benchreport.cpp - the table of ns per operation against the floor, the platform calls per
// operation when they were counted, then the one summary line with the targets met.
#include "bench.h"

#include <cstdio>

namespace {

std::vector<double> RatiosByRound(const std::vector<double>& ours, const std::vector<double>& floor)
{
    std::vector<double> ratios;
    for (size_t r = 0; r < ours.size() && r < floor.size(); ++r) {
        if (floor[r] > 0.0) {
            ratios.push_back(ours[r] / floor[r]);
        }
    }
    return ratios;
}

// The ratios ours/floor of one row, round by round.
Spread RatioSpread(const BenchReport& report, size_t iRow)
{
    return SpreadOf(RatiosByRound(report.rowNs[iRow], report.floorNs[FloorOf(BenchRows()[iRow])]));
}

// The ratios ours/limit of one row that has a limit, round by round.
Spread LimitRatioSpread(const BenchReport& report, size_t iRow)
{
    return SpreadOf(RatiosByRound(report.rowNs[iRow], report.floorNs[LimitOf(BenchRows()[iRow])]));
}

void FormatTarget(double dTarget, char* psz, size_t cch)
{
    if (dTarget > 0.0) {
        std::snprintf(psz, cch, "%.2f", dTarget);
    } else {
        std::snprintf(psz, cch, "-");
    }
}

// A dialog of many fields must cost no more per field than a small one, within this much.
const double kScaleTarget = 1.10;

// The cost per field of the largest dialog over that of the smallest, round by round; false when
// there are not two such rows.
bool ScaleSpread(const BenchReport& report, Spread* pSpread)
{
    const std::vector<BenchRow>& rows = BenchRows();
    size_t iSmall = rows.size();
    size_t iLarge = rows.size();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].cFields == 0) {
            continue;
        }
        if (iSmall == rows.size() || rows[r].cFields < rows[iSmall].cFields) {
            iSmall = r;
        }
        if (iLarge == rows.size() || rows[r].cFields > rows[iLarge].cFields) {
            iLarge = r;
        }
    }
    if (iSmall == rows.size() || iSmall == iLarge) {
        return false;
    }
    std::vector<double> small;
    for (double ns : report.rowNs[iSmall]) {
        small.push_back(ns / rows[iSmall].cFields);
    }
    std::vector<double> large;
    for (double ns : report.rowNs[iLarge]) {
        large.push_back(ns / rows[iLarge].cFields);
    }
    *pSpread = SpreadOf(RatiosByRound(large, small));
    return true;
}

void PrintTimes(const BenchReport& report)
{
    std::printf("VELMORAK.DLL against the floor: %d rounds, the floor and ours taking turns in each round.\n"
                "Every figure is the median of the rounds, +- half their interquartile range.\n\n",
                report.cRounds);
    std::printf("the floors:\n");
    for (const BenchFloor& floor : BenchFloors()) {
        std::printf("  %-6s %s\n", floor.pszKey, floor.pszWhat);
    }
    std::printf("\n%-42s %12s %6s  %-5s %12s %6s %8s %6s %7s  %-5s %12s %6s %8s %6s %7s\n", "operation",
                "ours ns/op", "+-", "floor", "floor ns/op", "+-", "ours/fl", "+-", "target", "limit", "limit ns/op",
                "+-", "ours/li", "+-", "target");
    const std::vector<BenchRow>& rows = BenchRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        const BenchRow& row = rows[r];
        const Spread sOurs = SpreadOf(report.rowNs[r]);
        const Spread sFloor = SpreadOf(report.floorNs[FloorOf(row)]);
        const Spread sRatio = RatioSpread(report, r);
        char szTarget[16];
        FormatTarget(row.dTarget, szTarget, sizeof(szTarget));
        std::printf("%-42s %12.0f %5.1f%%  %-5s %12.0f %5.1f%% %8.3f %5.1f%% %7s", row.op.pszName, sOurs.median,
                    HalfSpreadPercent(sOurs), row.pszFloor, sFloor.median, HalfSpreadPercent(sFloor), sRatio.median,
                    HalfSpreadPercent(sRatio), szTarget);
        if (row.pszLimit != NULL) {
            const Spread sLimit = SpreadOf(report.floorNs[LimitOf(row)]);
            const Spread sLimitRatio = LimitRatioSpread(report, r);
            FormatTarget(row.dLimitTarget, szTarget, sizeof(szTarget));
            std::printf("  %-5s %12.0f %5.1f%% %8.3f %5.1f%% %7s", row.pszLimit, sLimit.median,
                        HalfSpreadPercent(sLimit), sLimitRatio.median, HalfSpreadPercent(sLimitRatio), szTarget);
        }
        std::printf("\n");
    }
    Spread sScale;
    if (ScaleSpread(report, &sScale)) {
        std::printf("\ncost per field of the largest dialog over the smallest: %.3f +- %.1f%% (at most %.2f)\n",
                    sScale.median, HalfSpreadPercent(sScale), kScaleTarget);
    }
    std::printf("\n");
}

void PrintCalls(const BenchReport& report)
{
    std::printf("platform calls that the DLL makes per operation (the floor makes 2 per text step, 1 per read)\n");
    for (const CallsRow& row : report.calls) {
        std::printf("%-42s %6.1f ", row.pszOperation, row.cCalls);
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
    std::printf("\n");
}

} // namespace

void PrintReport(const BenchReport& report)
{
    PrintTimes(report);
    if (report.fCalls) {
        PrintCalls(report);
    }
    int cTargets = 0;
    int cMet = 0;
    std::printf("summary:");
    const std::vector<BenchRow>& rows = BenchRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].dTarget <= 0.0) {
            continue;
        }
        const double ratio = RatioSpread(report, r).median;
        ++cTargets;
        if (ratio <= rows[r].dTarget) {
            ++cMet;
        }
        std::printf(" %s %.2fx (at most %.2f);", rows[r].op.pszName, ratio, rows[r].dTarget);
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].pszLimit == NULL || rows[r].dLimitTarget <= 0.0) {
            continue;
        }
        const double ratio = LimitRatioSpread(report, r).median;
        ++cTargets;
        if (ratio <= rows[r].dLimitTarget) {
            ++cMet;
        }
        std::printf(" %s %.2fx the limit (at most %.2f);", rows[r].op.pszName, ratio, rows[r].dLimitTarget);
    }
    Spread sScale;
    if (ScaleSpread(report, &sScale)) {
        ++cTargets;
        if (sScale.median <= kScaleTarget) {
            ++cMet;
        }
        std::printf(" per field at the largest dialog %.2fx the smallest (at most %.2f);", sScale.median, kScaleTarget);
    }
    std::printf(" targets met %d of %d\n", cMet, cTargets);
}
