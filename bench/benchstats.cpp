// benchstats.cpp - the clock and the timer of a batch, and the median and quartiles of the
// samples of the rounds.
#include "bench.h"

#include <algorithm>

namespace {

// Linear interpolation between the two samples around the fraction of the sorted list.
double Quantile(const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty()) {
        return 0.0;
    }
    const double position = fraction * static_cast<double>(sorted.size() - 1);
    const size_t i = static_cast<size_t>(position);
    if (i + 1 >= sorted.size()) {
        return sorted.back();
    }
    const double weight = position - static_cast<double>(i);
    return sorted[i] * (1.0 - weight) + sorted[i + 1] * weight;
}

} // namespace

double NowNs()
{
    static LARGE_INTEGER s_frequency = {};
    if (s_frequency.QuadPart == 0) {
        QueryPerformanceFrequency(&s_frequency);
    }
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1e9 / static_cast<double>(s_frequency.QuadPart);
}

Spread SpreadOf(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    Spread s;
    s.median = Quantile(samples, 0.5);
    s.lowQuartile = Quantile(samples, 0.25);
    s.highQuartile = Quantile(samples, 0.75);
    return s;
}

double HalfSpreadPercent(const Spread& s)
{
    if (s.median <= 0.0) {
        return 0.0;
    }
    return (s.highQuartile - s.lowQuartile) / 2.0 / s.median * 100.0;
}

BenchTimer::BenchTimer(CallCounters* pCalls)
    : m_pCalls(pCalls)
{
}

void BenchTimer::Start()
{
    m_pCalls->Reset();
    m_nsStart = NowNs();
}

void BenchTimer::Stop()
{
    m_nsElapsed = NowNs() - m_nsStart;
    m_calls = m_pCalls->Counts();
}

long BenchTimer::Calls(const char* pszFunction) const
{
    for (const auto& call : m_calls) {
        if (call.first == pszFunction) {
            return call.second;
        }
    }
    return 0;
}
