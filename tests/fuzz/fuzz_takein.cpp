// fuzz_takein.cpp - the take-in decision of typed text against the decision tables written out
// as a model: every mode, typed text of every kind, overtyping, zero fill and widths, values
// inside and outside the range and any fall-back value.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzzmodel.h"
#include "valuelogic.h"

namespace {

enum TextKind { kAnyBytes, kNumberInRange, kNumberAnywhere, kOwnForm, kKindCount };

// Typed text: random bytes, or a number decorated the ways a user types one.
std::string MakeText(FuzzedDataProvider& in, const SpinTakeInState& s)
{
    const int kind = in.ConsumeIntegralInRange<int>(0, kKindCount - 1);
    if (kind == kAnyBytes) {
        return UpToNul(in.ConsumeRandomLengthString(260));
    }
    int32_t n = in.ConsumeIntegral<int32_t>();
    if (kind == kNumberInRange) {
        const int64_t cValues = static_cast<int64_t>(s.nMax) - s.nMin + 1;
        n = static_cast<int32_t>(s.nMin + static_cast<int64_t>(static_cast<uint32_t>(n)) % cValues);
    }
    if (kind == kOwnForm) {
        return ModelFormat(ModelClamp(n, s.nMin, s.nMax), s.fZeroPad, s.cPadDigits);
    }
    std::string text = ModelFormat(n, false, 0);
    const size_t cZeros = in.ConsumeIntegralInRange<size_t>(0, 3);
    const size_t iDigits = text[0] == '-' ? 1 : 0;
    text.insert(iDigits, cZeros, '0');
    if (in.ConsumeBool()) {
        text += UpToNul(in.ConsumeRandomLengthString(3));
    }
    return text;
}

SpinTakeIn ModelRange(const SpinTakeInState& s, const std::string& text, unsigned mode)
{
    SpinTakeIn out;
    out.nValue = s.nValue;
    out.nPrevValue = s.nPrevValue;
    out.fOvertype = s.fOvertype;
    out.action = SPIN_EDIT_UNTOUCHED;
    out.fResult = false;
    out.fHandBack = true;
    const ModelNumber typed = ModelParse(text);
    out.fTyped = typed.fValid;
    out.nTyped = typed.fValid ? typed.value : 0;
    if (!typed.fValid) {
        if (mode == 1 && !text.empty()) {
            out.action = SPIN_EDIT_SYNC;
        }
        return out;
    }
    const int32_t n = typed.value;
    if (n < s.nMin || n > s.nMax) {
        if (mode == 1) {
            out.nValue = ModelClamp(s.nPrevValue, s.nMin, s.nMax);
            out.action = SPIN_EDIT_SYNC;
        }
        return out;
    }
    out.fResult = true;
    out.nValue = n;
    if (mode >= 2) {
        return out;
    }
    out.action = SPIN_EDIT_SYNC;
    const bool fOwnForm = ModelFormat(n, s.fZeroPad, s.cPadDigits) == text;
    if (!s.fOvertype) {
        out.nPrevValue = n;
    } else if (fOwnForm) {
        out.nPrevValue = s.nValue;
        out.fOvertype = false;
    } else if (s.fZeroPad) {
        out.nPrevValue = s.nValue;
    } else {
        out.nValue = s.nValue;
        out.nPrevValue = s.nValue;
        out.fOvertype = false;
        out.action = SPIN_EDIT_UNTOUCHED;
        out.fHandBack = false;
    }
    return out;
}

void CheckSame(const SpinTakeIn& a, const SpinTakeIn& m, const char* pszWhat, const std::string& text, unsigned mode)
{
    FUZZ_CHECK(a.nValue == m.nValue && a.nPrevValue == m.nPrevValue && a.fOvertype == m.fOvertype &&
                   a.action == m.action && a.fResult == m.fResult && a.fHandBack == m.fHandBack &&
                   a.fTyped == m.fTyped && (!m.fTyped || a.nTyped == m.nTyped),
               "%s, text \"%s\", mode %u:\n  got   value %d prev %d over %d action %d result %d back %d typed %d/%d\n"
               "  model value %d prev %d over %d action %d result %d back %d typed %d/%d",
               pszWhat, text.c_str(), mode, a.nValue, a.nPrevValue, a.fOvertype, a.action, a.fResult, a.fHandBack,
               a.fTyped, a.nTyped, m.nValue, m.nPrevValue, m.fOvertype, m.action, m.fResult, m.fHandBack, m.fTyped,
               m.nTyped);
}

void CheckRange(FuzzedDataProvider& in, unsigned mode)
{
    SpinTakeInState s;
    s.nMin = in.ConsumeIntegral<int32_t>();
    s.nMax = in.ConsumeIntegral<int32_t>();
    if (s.nMin > s.nMax) {
        const int32_t t = s.nMin;
        s.nMin = s.nMax;
        s.nMax = t;
    }
    s.nValue = in.ConsumeIntegral<int32_t>();
    s.nPrevValue = in.ConsumeIntegral<int32_t>();
    s.fOvertype = in.ConsumeBool();
    s.fZeroPad = in.ConsumeBool();
    s.cPadDigits = in.ConsumeIntegralInRange<unsigned>(0, 11);
    const std::string text = MakeText(in, s);

    const SpinTakeIn a = SpinDecideRangeTakeIn(s, text.c_str(), SpinTakeInModeOf(mode));
    CheckSame(a, ModelRange(s, text, mode), "range", text, mode);
    // A number taken in, and every fall-back, leave the value within the range. (The overtyping
    // row keeps the old value, which may lie outside a range set since without a clamp.)
    if ((a.fResult && a.fHandBack) || (mode == 1 && a.fTyped && !a.fResult)) {
        FUZZ_CHECK(a.nValue >= s.nMin && a.nValue <= s.nMax, "range %d..%d, text \"%s\": value %d", s.nMin,
                   s.nMax, text.c_str(), a.nValue);
    }
}

void CheckList(FuzzedDataProvider& in, unsigned mode)
{
    const int32_t cItems = in.ConsumeIntegralInRange<int32_t>(1, 65535);
    const int32_t nValue = in.ConsumeIntegralInRange<int32_t>(0, cItems - 1);
    const int32_t nPrev = in.ConsumeIntegral<int32_t>();
    const bool fOvertype = in.ConsumeBool();
    const int32_t iFound = in.ConsumeIntegralInRange<int32_t>(-1, cItems - 1);

    const SpinTakeIn a = SpinDecideListTakeIn(nValue, nPrev, fOvertype, iFound, SpinTakeInModeOf(mode));
    SpinTakeIn m;
    m.nValue = iFound >= 0 ? iFound : nValue;
    m.nPrevValue = nPrev;
    m.fOvertype = fOvertype;
    m.fResult = iFound >= 0;
    m.action = (iFound >= 0 && mode < 2) || (iFound < 0 && mode == 1) ? SPIN_EDIT_SYNC : SPIN_EDIT_UNTOUCHED;
    m.fHandBack = true;
    m.fTyped = false;
    m.nTyped = 0;
    CheckSame(a, m, "list", std::to_string(iFound), mode);
    FUZZ_CHECK(a.nValue >= 0 && a.nValue < cItems, "list of %d: index %d", cItems, a.nValue);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool fList = in.ConsumeBool();
    // The high word of lParam: 0, 1, and everything from 2 on.
    const unsigned mode = in.ConsumeBool() ? in.ConsumeIntegralInRange<unsigned>(0, 3)
                                           : in.ConsumeIntegral<uint16_t>();
    if (fList) {
        CheckList(in, mode);
    } else {
        CheckRange(in, mode);
    }
    return 0;
}
