// fuzz_listfind.cpp - list lookup against the model: the first item equal to the query, or
// beginning with it in prefix mode, case folded, for any bytes in the items and the query; no
// write beyond the query's own bytes or the 256-byte work copy.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzzmodel.h"
#include "valuelogic.h"

namespace {

const size_t kMaxItems = 40;
const size_t kMaxItemChars = 300;  // longer than any item that takes part in a lookup
const size_t kMaxQueryChars = 255; // the edit hands back at most 255 characters

// Folds ASCII letters and the Latin-1 lower-case block, like a Western locale's upper-casing.
char FoldChar(char ch)
{
    const unsigned char u = static_cast<unsigned char>(ch);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
        return static_cast<char>(u - 0x20);
    }
    return ch;
}

void Fold(char* psz, unsigned cch)
{
    for (unsigned i = 0; i < cch; ++i) {
        psz[i] = FoldChar(psz[i]);
    }
}

bool SameBytes(const char* pszA, const char* pszB)
{
    return std::strcmp(pszA, pszB) == 0;
}

std::string Folded(const std::string& s)
{
    std::string out(s);
    for (char& ch : out) {
        ch = FoldChar(ch);
    }
    return out;
}

int32_t ModelFind(const std::vector<std::string>& items, const std::string& query, bool fPrefix)
{
    const std::string q = Folded(query);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].size() >= SPIN_TEXT_CHARS) {
            continue; // too long to take part: such a list is refused when it is set
        }
        std::string item = Folded(items[i]);
        if (fPrefix && item.size() > q.size()) {
            item.resize(q.size());
        }
        if (item == q) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool fPrefix = in.ConsumeBool();
    const std::string query = UpToNul(in.ConsumeRandomLengthString(kMaxQueryChars));
    const size_t cItems = in.ConsumeIntegralInRange<size_t>(0, kMaxItems);
    std::vector<std::string> items;
    while (items.size() < cItems && in.remaining_bytes() > 0) {
        items.push_back(UpToNul(in.ConsumeRandomLengthString(kMaxItemChars)));
    }
    std::vector<const char*> pointers;
    pointers.reserve(items.size());
    for (const std::string& item : items) {
        pointers.push_back(item.c_str());
    }
    // The query is folded in place: give it exactly its own bytes.
    std::unique_ptr<char[]> pszQuery(new char[query.size() + 1]);
    std::memcpy(pszQuery.get(), query.c_str(), query.size() + 1);

    const int32_t i = SpinFindItem(pointers.data(), static_cast<unsigned>(pointers.size()), pszQuery.get(), fPrefix,
                                   Fold, SameBytes);
    const int32_t model = ModelFind(items, query, fPrefix);
    FUZZ_CHECK(i == model, "query \"%s\" (%s) in %u items: %d, model %d", query.c_str(),
               fPrefix ? "prefix" : "exact", static_cast<unsigned>(items.size()), i, model);
    FUZZ_CHECK(Folded(query) == pszQuery.get(), "query \"%s\" folded to \"%s\"", query.c_str(), pszQuery.get());
    return 0;
}
