// fuzz_takein.cpp - the take-in of typed text, held to the decision table of takeincases.h and
// to rules that hold for every input: what the result depends on, what mode words from 2 on do,
// that an empty edit and a silent take-in never touch the edit, that the value ends within its
// range, and that the text a take-in leaves behind is settled. Range mode takes any range,
// value, fall-back, zero fill and typed text; list mode looks the text up in a short list first.
#include <fuzzer/FuzzedDataProvider.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzzmodel.h"
#include "takeincases.h"
#include "valuelogic.h"

namespace {

// The high word of lParam as the host may send it; every word from 2 on means the same.
const unsigned kWords[] = {0, 1, 2, 3, 0xFFFF};
const unsigned kSilentWord = 2;

// The valid-number rule read from the text's shape: an optional leading '-', then nothing but
// digits, at most ten of them after the leading zeros; not empty. Magnitudes beyond 32 bits
// read as the nearer end of the range.
bool ReadTyped(const std::string& text, int32_t* pn)
{
    const size_t iDigits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.empty() || text.find_first_not_of("0123456789", iDigits) != std::string::npos) {
        return false;
    }
    const size_t iSignificant = text.find_first_not_of('0', iDigits);
    const std::string digits = iSignificant == std::string::npos ? "" : text.substr(iSignificant);
    if (digits.size() > 10) {
        return false;
    }
    const int64_t magnitude = digits.empty() ? 0 : std::stoll(digits);
    if (iDigits == 1) {
        *pn = static_cast<int32_t>(magnitude > 2147483648LL ? -2147483648LL : -magnitude);
    } else {
        *pn = static_cast<int32_t>(magnitude > 2147483647LL ? 2147483647LL : magnitude);
    }
    return true;
}

bool IsWithin(int32_t n, int32_t nMin, int32_t nMax)
{
    return n >= nMin && n <= nMax;
}

int32_t InRange(FuzzedDataProvider& in, int32_t nMin, int32_t nMax)
{
    const uint64_t cValues = static_cast<uint64_t>(static_cast<int64_t>(nMax) - nMin) + 1U;
    return static_cast<int32_t>(nMin + static_cast<int64_t>(in.ConsumeIntegral<uint32_t>() % cValues));
}

std::string Describe(const SpinTakeInState& s, const std::string& text, unsigned word)
{
    char sz[200];
    (void)snprintf(sz, sizeof(sz), "range %d..%d value %d prev %d overtype %d zero fill %d width %u word %u",
                   s.nMin, s.nMax, s.nValue, s.nPrevValue, s.fOvertype, s.fZeroPad, s.cPadDigits, word);
    return std::string(sz) + " text \"" + text + "\"";
}

void CheckRow(const SpinTakeIn& got, const TakeInRow* pRow, const TakeInCall& call, const std::string& what)
{
    FUZZ_CHECK(pRow != nullptr, "%s: no one row of the table holds", what.c_str());
    const TakeInExpected e = TakeInExpectedOf(*pRow, call);
    const int32_t nHanded = got.fTyped ? got.nTyped : got.nValue;
    FUZZ_CHECK((got.action == SPIN_EDIT_SYNC) == e.fEditGetsValue && got.fResult == e.fResult &&
                   got.nValue == e.nValue && got.nPrevValue == e.nPrevValue && got.fOvertype == e.fOvertype &&
                   got.fHandBack == e.fHandBack && (!e.fHandBack || nHanded == e.nHanded),
               "%s, row %d:\n  got   sync %d result %d value %d prev %d overtype %d hand back %d (%d)\n"
               "  table sync %d result %d value %d prev %d overtype %d hand back %d (%d)",
               what.c_str(), static_cast<int>(pRow - kTakeInRows), got.action == SPIN_EDIT_SYNC, got.fResult,
               got.nValue, got.nPrevValue, got.fOvertype, got.fHandBack, nHanded, e.fEditGetsValue, e.fResult,
               e.nValue, e.nPrevValue, e.fOvertype, e.fHandBack, e.nHanded);
}

bool SameDecision(const SpinTakeIn& a, const SpinTakeIn& b)
{
    return a.nValue == b.nValue && a.nPrevValue == b.nPrevValue && a.fOvertype == b.fOvertype &&
           a.action == b.action && a.fShowsValue == b.fShowsValue && a.fResult == b.fResult &&
           a.fHandBack == b.fHandBack && a.fTyped == b.fTyped &&
           (!a.fTyped || a.nTyped == b.nTyped);
}

// What the edit shows after the call.
std::string EditAfter(const SpinTakeInState& s, const SpinTakeIn& out, const std::string& text)
{
    return out.action == SPIN_EDIT_SYNC ? ModelFormat(out.nValue, s.fZeroPad, s.cPadDigits) : text;
}

// Typed text: any bytes, or a number written the ways a user or a host writes one.
std::string MakeRangeText(FuzzedDataProvider& in, const SpinTakeInState& s)
{
    enum { kAnyBytes, kOwnForm, kDecorated, kLoneSign, kLongDigits, kKindCount };
    const int kind = in.ConsumeIntegralInRange<int>(0, kKindCount - 1);
    if (kind == kAnyBytes) {
        return UpToNul(in.ConsumeRandomLengthString(260));
    }
    if (kind == kLoneSign) {
        return std::string("-") + std::string(in.ConsumeIntegralInRange<size_t>(0, 3), '0');
    }
    if (kind == kLongDigits) {
        return std::string(in.ConsumeIntegralInRange<size_t>(0, 3), '0') + "1" +
               std::string(in.ConsumeIntegralInRange<size_t>(8, 11), '0');
    }
    const int32_t n = in.ConsumeBool() ? InRange(in, s.nMin, s.nMax) : in.ConsumeIntegral<int32_t>();
    if (kind == kOwnForm) {
        return ModelFormat(in.ConsumeBool() ? s.nValue : n, s.fZeroPad, s.cPadDigits);
    }
    std::string text = ModelFormat(n, in.ConsumeBool(), in.ConsumeIntegralInRange<unsigned>(0, 11));
    text.insert(text[0] == '-' ? 1 : 0, in.ConsumeIntegralInRange<size_t>(0, 3), '0');
    if (in.ConsumeBool()) {
        text += UpToNul(in.ConsumeRandomLengthString(3));
    }
    return text;
}

void CheckRange(FuzzedDataProvider& in, unsigned fuzzedWord)
{
    SpinTakeInState s;
    s.nMin = in.ConsumeIntegral<int32_t>();
    s.nMax = in.ConsumeIntegral<int32_t>();
    if (s.nMin > s.nMax) {
        const int32_t t = s.nMin;
        s.nMin = s.nMax;
        s.nMax = t;
    }
    // Mostly a value inside the range; a range set since may leave it outside.
    s.nValue = in.ConsumeBool() ? InRange(in, s.nMin, s.nMax) : in.ConsumeIntegral<int32_t>();
    s.nPrevValue = in.ConsumeIntegral<int32_t>();
    s.fOvertype = in.ConsumeBool();
    s.fZeroPad = in.ConsumeBool();
    s.cPadDigits = in.ConsumeIntegralInRange<unsigned>(0, SPIN_MAX_PAD);
    const std::string text = MakeRangeText(in, s);

    int32_t n = 0;
    const bool fValid = ReadTyped(text, &n);
    const bool fInside = fValid && IsWithin(n, s.nMin, s.nMax);
    TypedKind kind = TYPED_OTHER_FORM;
    if (text.empty()) {
        kind = TYPED_EMPTY;
    } else if (!fValid) {
        kind = TYPED_NOT_NUMBER;
    } else if (!fInside) {
        kind = TYPED_OUTSIDE;
    } else if (text == ModelFormat(n, s.fZeroPad, s.cPadDigits)) {
        kind = TYPED_OWN_FORM;
    }
    const TakeInCall call = {s.nMin, s.nMax, s.nValue, s.nPrevValue, s.fOvertype, n, -1};
    const SpinTakeIn silent = SpinDecideRangeTakeIn(s, text.c_str(), SpinTakeInModeOf(kSilentWord));

    std::vector<unsigned> words(kWords, kWords + sizeof(kWords) / sizeof(kWords[0]));
    words.push_back(fuzzedWord);
    for (unsigned word : words) {
        const std::string what = Describe(s, text, word);
        const SpinTakeIn out = SpinDecideRangeTakeIn(s, text.c_str(), SpinTakeInModeOf(word));
        CheckRow(out, TakeInRowFor(kind, word, s.fOvertype, s.fZeroPad), call, what);

        // The result is TRUE exactly for a valid number inside the range; the number is handed
        // back as typed whenever it is valid.
        FUZZ_CHECK(out.fResult == fInside && out.fTyped == fValid && (!fValid || out.nTyped == n),
                   "%s: result %d typed %d/%d", what.c_str(), out.fResult, out.fTyped, out.nTyped);
        // Every word from 2 on takes text in as silently as word 2.
        FUZZ_CHECK(word < 2 || SameDecision(out, silent), "%s: not the same as word %u", what.c_str(), kSilentWord);
        // A silent take-in and an empty edit never touch the edit.
        FUZZ_CHECK(out.action == SPIN_EDIT_UNTOUCHED || (word < 2 && !text.empty()), "%s: the edit is synced",
                   what.c_str());
        FUZZ_CHECK(out.fHandBack || out.fResult, "%s: FALSE without a hand-back", what.c_str());
        // The sync is left out exactly where it would find the value's own text in the edit.
        const bool fSyncFindsValue =
            out.action == SPIN_EDIT_SYNC && text == ModelFormat(out.nValue, s.fZeroPad, s.cPadDigits);
        FUZZ_CHECK(out.fShowsValue == fSyncFindsValue, "%s: shows the value %d, a sync would find it %d",
                   what.c_str(), out.fShowsValue, fSyncFindsValue);
        // A number taken in, and every fall-back, end within the range.
        const bool fFellBack = word == 1 && fValid && !fInside;
        FUZZ_CHECK(!((out.fResult && out.fHandBack) || fFellBack) || IsWithin(out.nValue, s.nMin, s.nMax),
                   "%s: value %d outside the range", what.c_str(), out.nValue);
        // Mode 1 leaves no text behind that is not the value's own, but for an empty edit and the
        // number that waits while the user overtypes.
        const std::string edit = EditAfter(s, out, text);
        FUZZ_CHECK(word != 1 || text.empty() || !out.fHandBack ||
                       edit == ModelFormat(out.nValue, s.fZeroPad, s.cPadDigits),
                   "%s: the edit is left with \"%s\"", what.c_str(), edit.c_str());
        // The value's own text changes nothing.
        if (IsWithin(s.nValue, s.nMin, s.nMax) && text == ModelFormat(s.nValue, s.fZeroPad, s.cPadDigits)) {
            FUZZ_CHECK(out.fResult && out.nValue == s.nValue && edit == text, "%s: own text moved to %d \"%s\"",
                       what.c_str(), out.nValue, edit.c_str());
        }
        // What a take-in leaves behind is settled: taking the edit in again, as a host does from
        // its change report, finds the same value and changes the edit no more.
        if (word < 2 && out.action == SPIN_EDIT_SYNC && IsWithin(out.nValue, s.nMin, s.nMax)) {
            SpinTakeInState again = s;
            again.nValue = out.nValue;
            again.nPrevValue = out.nPrevValue;
            again.fOvertype = out.fOvertype;
            const SpinTakeIn second = SpinDecideRangeTakeIn(again, edit.c_str(), SpinTakeInModeOf(word));
            FUZZ_CHECK(second.fResult && second.nValue == out.nValue && EditAfter(again, second, edit) == edit,
                       "%s: taken in again, value %d then %d, edit \"%s\"", what.c_str(), out.nValue, second.nValue,
                       EditAfter(again, second, edit).c_str());
        }
    }
    // Modes 0 and 1 differ only in what they do with text that cannot be taken in.
    const SpinTakeIn keep = SpinDecideRangeTakeIn(s, text.c_str(), SPIN_TAKEIN_KEEP);
    const SpinTakeIn restore = SpinDecideRangeTakeIn(s, text.c_str(), SPIN_TAKEIN_RESTORE);
    FUZZ_CHECK(!fInside || SameDecision(keep, restore), "%s: modes 0 and 1 differ", Describe(s, text, 1).c_str());
}

void FoldAscii(char* psz, unsigned cch)
{
    for (unsigned i = 0; i < cch; ++i) {
        if (psz[i] >= 'a' && psz[i] <= 'z') {
            psz[i] = static_cast<char>(psz[i] - 'a' + 'A');
        }
    }
}

bool EqualBytes(const char* pszA, const char* pszB)
{
    return strcmp(pszA, pszB) == 0;
}

char LowerAscii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The first item equal to the text when ASCII case is ignored, or -1.
int32_t FirstEqualItem(const std::vector<std::string>& items, const std::string& text)
{
    for (size_t i = 0; i < items.size(); ++i) {
        bool fEqual = items[i].size() == text.size();
        for (size_t j = 0; fEqual && j < text.size(); ++j) {
            fEqual = LowerAscii(items[i][j]) == LowerAscii(text[j]);
        }
        if (fEqual) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void CheckList(FuzzedDataProvider& in, unsigned fuzzedWord)
{
    std::vector<std::string> items(in.ConsumeIntegralInRange<size_t>(1, 6));
    for (std::string& item : items) {
        item = UpToNul(in.ConsumeRandomLengthString(8));
    }
    const int32_t cItems = static_cast<int32_t>(items.size());
    const int32_t nValue = in.ConsumeIntegralInRange<int32_t>(0, cItems - 1);
    const int32_t nPrev = in.ConsumeIntegral<int32_t>();
    const bool fOvertype = in.ConsumeBool();
    const bool fZeroPad = in.ConsumeBool();
    std::string text;
    if (in.ConsumeBool()) {
        // One of the items with its case turned about.
        text = items[in.ConsumeIntegralInRange<size_t>(0, items.size() - 1)];
        for (char& ch : text) {
            if (in.ConsumeBool()) {
                ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : LowerAscii(ch);
            }
        }
    } else {
        text = UpToNul(in.ConsumeRandomLengthString(SPIN_MAX_LIMIT));
    }

    std::vector<const char*> pointers;
    pointers.reserve(items.size());
    for (const std::string& item : items) {
        pointers.push_back(item.c_str());
    }
    std::string query = text;
    const int32_t iFound = SpinFindItem(pointers.data(), static_cast<unsigned>(cItems), &query[0], false, FoldAscii,
                                        EqualBytes);
    const int32_t iExpected = FirstEqualItem(items, text);
    FUZZ_CHECK(iFound == iExpected, "list of %d, text \"%s\": found %d, first equal %d", cItems, text.c_str(),
               iFound, iExpected);

    const TypedKind kind = iExpected >= 0 ? TYPED_ITEM : TYPED_NO_ITEM;
    const TakeInCall call = {0, cItems - 1, nValue, nPrev, fOvertype, 0, iExpected};
    const SpinTakeIn silent = SpinDecideListTakeIn(nValue, nPrev, fOvertype, iFound, SpinTakeInModeOf(kSilentWord));
    std::vector<unsigned> words(kWords, kWords + sizeof(kWords) / sizeof(kWords[0]));
    words.push_back(fuzzedWord);
    for (unsigned word : words) {
        char szWhat[120];
        (void)snprintf(szWhat, sizeof(szWhat), "list of %d at %d prev %d overtype %d word %u", cItems, nValue, nPrev,
                       fOvertype, word);
        const std::string what = std::string(szWhat) + " text \"" + text + "\"";
        const SpinTakeIn out = SpinDecideListTakeIn(nValue, nPrev, fOvertype, iFound, SpinTakeInModeOf(word));
        // Zero fill plays no part in list mode: every row holds for both.
        CheckRow(out, TakeInRowFor(kind, word, fOvertype, fZeroPad), call, what);
        FUZZ_CHECK(out.fResult == (iFound >= 0), "%s: result %d", what.c_str(), out.fResult);
        FUZZ_CHECK(out.nValue >= 0 && out.nValue < cItems, "%s: index %d", what.c_str(), out.nValue);
        FUZZ_CHECK(word < 2 || SameDecision(out, silent), "%s: not the same as word %u", what.c_str(), kSilentWord);
        FUZZ_CHECK(word < 2 || out.action == SPIN_EDIT_UNTOUCHED, "%s: the edit is synced", what.c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const bool fList = in.ConsumeBool();
    // The high word of lParam, checked besides the words every input tries.
    const unsigned word = in.ConsumeIntegral<uint16_t>();
    if (fList) {
        CheckList(in, word);
    } else {
        CheckRange(in, word);
    }
    return 0;
}
