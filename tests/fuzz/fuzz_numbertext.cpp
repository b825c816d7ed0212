// fuzz_numbertext.cpp - reading and writing number text against the model: any bytes parse
// to the model's number and stop where it stops; every value and zero-fill width formats to the
// model's text inside the 12-byte buffer, and reads back as itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <memory>
#include <string>

#include "fuzzmodel.h"
#include "valuelogic.h"

namespace {

void CheckParse(const std::string& raw)
{
    const std::string text = UpToNul(raw);
    const ModelNumber model = ModelParse(text);
    const char* pszStop = NULL;
    const int32_t n = SpinParseNumber(text.c_str(), &pszStop);
    FUZZ_CHECK(n == model.value, "text \"%s\": %d, model %d", text.c_str(), n, model.value);
    FUZZ_CHECK(pszStop == text.c_str() + model.cchRead, "text \"%s\": stopped at %d, model at %d", text.c_str(),
               static_cast<int>(pszStop - text.c_str()), static_cast<int>(model.cchRead));

    int32_t nValid = 12345;
    const bool fValid = SpinIsValidNumber(text.c_str(), &nValid);
    FUZZ_CHECK(fValid == model.fValid, "text \"%s\": valid %d, model %d", text.c_str(), fValid, model.fValid);
    if (fValid) {
        FUZZ_CHECK(nValid == n, "text \"%s\": valid number %d, parse %d", text.c_str(), nValid, n);
    } else {
        FUZZ_CHECK(nValid == 12345, "text \"%s\": invalid text stored %d", text.c_str(), nValid);
    }
}

void CheckFormat(int32_t n, bool fZeroPad, unsigned cPad)
{
    // Exactly the buffer the control gives, on the heap so that one byte too many is caught.
    std::unique_ptr<char[]> buffer(new char[SPIN_NUMBER_CHARS]);
    SpinFormatNumber(n, fZeroPad, cPad, buffer.get());
    const std::string text(buffer.get());
    const std::string model = ModelFormat(n, fZeroPad, cPad < 11 ? cPad : 11);
    FUZZ_CHECK(text == model, "%d pad %d width %u: \"%s\", model \"%s\"", n, fZeroPad, cPad, text.c_str(),
               model.c_str());

    // The value's own text is always a valid number, and reads back as the value.
    int32_t nBack = 0;
    FUZZ_CHECK(SpinIsValidNumber(text.c_str(), &nBack), "\"%s\" is no valid number", text.c_str());
    FUZZ_CHECK(nBack == n, "\"%s\" reads back as %d, not %d", text.c_str(), nBack, n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int32_t n = in.ConsumeIntegral<int32_t>();
    const bool fZeroPad = in.ConsumeBool();
    const unsigned cPad = in.ConsumeIntegralInRange<unsigned>(0, 15);
    CheckFormat(n, fZeroPad, cPad);
    CheckParse(in.ConsumeRemainingBytesAsString());
    return 0;
}
