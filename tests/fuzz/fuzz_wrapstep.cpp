// fuzz_wrapstep.cpp - the wrap-around step against a 64-bit modular model, for every range
// up to the full 32-bit one, every value (held within the range first) and every step.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzzmodel.h"
#include "valuelogic.h"

namespace {

// Counting the range's values from its low end, a step moves s = step mod N places round
// the circle of N values.
int32_t ModelStep(int32_t nMin, int32_t nMax, int32_t nValue, uint32_t nStep, bool fUp)
{
    const int64_t lo = nMin;
    const int64_t cValues = static_cast<int64_t>(nMax) - lo + 1;
    const int64_t offset = ModelClamp(nValue, nMin, nMax) - lo;
    const int64_t s = static_cast<int64_t>(nStep) % cValues;
    const int64_t moved = fUp ? (offset + s) % cValues : (offset - s + cValues) % cValues;
    return static_cast<int32_t>(lo + moved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    int32_t nMin = in.ConsumeIntegral<int32_t>();
    int32_t nMax = in.ConsumeIntegral<int32_t>();
    if (nMin > nMax) {
        const int32_t t = nMin;
        nMin = nMax;
        nMax = t;
    }
    const int32_t nValue = in.ConsumeIntegral<int32_t>();
    const uint32_t nStep = in.ConsumeIntegral<uint32_t>();
    const bool fUp = in.ConsumeBool();

    const int32_t n = SpinWrapStep(nMin, nMax, nValue, nStep, fUp);
    const int32_t model = ModelStep(nMin, nMax, nValue, nStep, fUp);
    FUZZ_CHECK(n == model, "range %d..%d value %d step %u %s: %d, model %d", nMin, nMax, nValue, nStep,
               fUp ? "up" : "down", n, model);
    FUZZ_CHECK(n >= nMin && n <= nMax, "range %d..%d: stepped to %d", nMin, nMax, n);

    // The same step the other way comes back to the (held) value.
    const int32_t nBack = SpinWrapStep(nMin, nMax, n, nStep, !fUp);
    FUZZ_CHECK(nBack == ModelClamp(nValue, nMin, nMax), "range %d..%d value %d step %u: back at %d", nMin, nMax,
               nValue, nStep, nBack);
    return 0;
}
