// fuzzmodel.h - what the fuzzers share: a failed check that prints what it compared and stops
// the run, so that libFuzzer keeps the input that broke the rule.
#ifndef FUZZMODEL_H
#define FUZZMODEL_H

#include <stdint.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(cond, ...)                                                   \
    do {                                                                        \
        if (!(cond)) {                                                          \
            (void)std::fprintf(stderr, "check failed: %s\n  ", #cond);          \
            (void)std::fprintf(stderr, __VA_ARGS__);                            \
            (void)std::fprintf(stderr, "\n");                                   \
            std::abort();                                                       \
        }                                                                       \
    } while (0)

// The decimal text of a number as the control shows it: zero-filled to cPad places when
// fZeroPad, the sign taking one of them. Written with 64-bit arithmetic and std::string, apart
// from the logic it checks.
inline std::string ModelFormat(int32_t n, bool fZeroPad, unsigned cPad)
{
    const int64_t v = n;
    const bool fNegative = v < 0;
    std::string digits = std::to_string(fNegative ? -v : v);
    if (fZeroPad) {
        const unsigned cWanted = fNegative ? (cPad > 0 ? cPad - 1 : 0) : cPad;
        if (digits.size() < cWanted) {
            digits.insert(0, cWanted - digits.size(), '0');
        }
    }
    return fNegative ? "-" + digits : digits;
}

// The control reads NUL-terminated text: whatever follows a NUL is not part of it.
inline std::string UpToNul(const std::string& bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

struct ModelNumber {
    int32_t value;
    size_t cchRead; // where the parse stopped
    bool fValid;    // not empty and read to its end
};

// An optional leading '-', zeros that do not count, then at most ten digits; a magnitude above
// 2147483647 reads as 2147483647.
inline ModelNumber ModelParse(const std::string& text)
{
    size_t i = 0;
    const bool fNegative = !text.empty() && text[0] == '-';
    if (fNegative) {
        ++i;
    }
    while (i < text.size() && text[i] == '0') {
        ++i;
    }
    int64_t magnitude = 0;
    for (int cDigits = 0; cDigits < 10 && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++cDigits, ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    const int64_t cap = fNegative ? 2147483648LL : INT32_MAX;
    if (magnitude > cap) {
        magnitude = cap;
    }
    ModelNumber m;
    m.value = static_cast<int32_t>(fNegative ? -magnitude : magnitude);
    m.cchRead = i;
    m.fValid = !text.empty() && i == text.size();
    return m;
}

inline int32_t ModelClamp(int32_t n, int32_t nMin, int32_t nMax)
{
    return n > nMax ? nMax : (n < nMin ? nMin : n);
}

#endif // FUZZMODEL_H
