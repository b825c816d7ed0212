// fuzz_wholechar.cpp - the longest prefix of whole characters against a model, for any bytes in
// UTF-8, in a double-byte code page (932's lead bytes) and in a single-byte one, and for texts
// made of whole UTF-8 characters of every length: the prefix never ends inside a character,
// never passes the bound or the text's end, and no longer whole prefix fits.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzzmodel.h"
#include "valuelogic.h"

namespace {

const size_t kMaxTextBytes = 300; // beyond the 255 bytes of any text that the control reads

bool IsShiftJisLead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The model's character length at a lead byte: leading one bits for UTF-8, with the bytes that
// begin no well-formed sequence (continuations, 0xC0, 0xC1, 0xF5 and above) standing alone.
size_t ModelLength(const SpinCodePage& cp, unsigned char b)
{
    if (cp.fUtf8) {
        size_t cOnes = 0;
        while (cOnes < 8 && (b & (0x80U >> cOnes)) != 0) {
            ++cOnes;
        }
        if (cOnes < 2 || cOnes > 4 || b == 0xC0 || b == 0xC1 || b > 0xF4) {
            return 1;
        }
        return cOnes;
    }
    return cp.pfnLead != NULL && cp.pfnLead(b) ? 2 : 1;
}

bool ModelContinues(const SpinCodePage& cp, unsigned char b)
{
    return cp.fUtf8 ? (b & 0xC0U) == 0x80U : b != 0;
}

// The ends of the whole characters of the text, in order, up to the first one that its end cuts.
std::vector<size_t> ModelEnds(const std::string& text, const SpinCodePage& cp)
{
    std::vector<size_t> ends = {0};
    size_t i = 0;
    while (i < text.size()) {
        size_t len = ModelLength(cp, static_cast<unsigned char>(text[i]));
        if (i + len > text.size()) {
            bool fMalformed = false;
            for (size_t k = i + 1; k < text.size(); ++k) {
                fMalformed = fMalformed || !ModelContinues(cp, static_cast<unsigned char>(text[k]));
            }
            if (!fMalformed) {
                break; // cut by the text's end
            }
        }
        for (size_t k = 1; k < len; ++k) {
            if (i + k >= text.size() || !ModelContinues(cp, static_cast<unsigned char>(text[i + k]))) {
                len = 1;
                break;
            }
        }
        i += len;
        ends.push_back(i);
    }
    return ends;
}

void AppendUtf8(std::string* pText, uint32_t cp)
{
    if (cp < 0x80) {
        *pText += static_cast<char>(cp);
    } else if (cp < 0x800) {
        *pText += static_cast<char>(0xC0 | (cp >> 6));
        *pText += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *pText += static_cast<char>(0xE0 | (cp >> 12));
        *pText += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *pText += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *pText += static_cast<char>(0xF0 | (cp >> 18));
        *pText += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *pText += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *pText += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int kind = in.ConsumeIntegralInRange<int>(0, 3);
    const unsigned cbMax = in.ConsumeIntegralInRange<unsigned>(0, kMaxTextBytes + 2);
    SpinCodePage cp = {false, NULL};
    std::string text;
    std::vector<size_t> ends;
    if (kind == 3) {
        // Whole UTF-8 characters of 1 to 4 bytes, no NUL, no surrogate.
        cp.fUtf8 = true;
        while (text.size() < kMaxTextBytes && in.remaining_bytes() > 0) {
            uint32_t ch = in.ConsumeIntegralInRange<uint32_t>(1, 0x10FFFF);
            if (ch >= 0xD800 && ch <= 0xDFFF) {
                ch -= 0x800;
            }
            AppendUtf8(&text, ch);
            ends.push_back(text.size());
        }
        ends.insert(ends.begin(), 0);
    } else {
        cp.fUtf8 = kind == 1;
        cp.pfnLead = kind == 2 ? IsShiftJisLead : NULL;
        text = UpToNul(in.ConsumeRandomLengthString(kMaxTextBytes));
        ends = ModelEnds(text, cp);
    }
    size_t expected = 0;
    for (size_t end : ends) {
        if (end <= cbMax) {
            expected = end;
        }
    }
    const unsigned prefix = SpinWholeCharPrefix(text.c_str(), cbMax, cp);
    FUZZ_CHECK(prefix == expected, "kind %d, %u of %u bytes within %u: %u, model %u", kind, prefix,
               static_cast<unsigned>(text.size()), cbMax, prefix, static_cast<unsigned>(expected));
    FUZZ_CHECK(prefix <= cbMax && prefix <= text.size(), "kind %d: %u past the bound %u or the text's %u bytes", kind,
               prefix, cbMax, static_cast<unsigned>(text.size()));
    if (kind == 0) {
        FUZZ_CHECK(prefix == (cbMax < text.size() ? cbMax : text.size()), "single-byte: %u within %u of %u", prefix,
                   cbMax, static_cast<unsigned>(text.size()));
    }
    return 0;
}
