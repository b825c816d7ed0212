// test_valuelogic.cpp - the window-free value rules, built natively under AddressSanitizer and
// UndefinedBehaviorSanitizer: number text both ways, the wrap-around step by the shared table of
// cases and against a plain 64-bit model, list lookup, and the take-in decisions of typed text
// by their own cases and by the shared decision table.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "takeincases.h"
#include "valuelogic.h"
#include "wrapcases.h"

namespace {

// Compares the value rules with answers worked out separately: literal tables, snprintf for number
// text, a 64-bit modulo for steps and a shared row table for take-in decisions. Sweeps over
// extreme and pseudo-random values follow the hand-written rows where a rule could overflow. For
// lists, ItemList runs the lookup and the index it returns is fed to the take-in decision, the way
// the two rules are meant to be chained. The tests share one piece of changing state, the log of
// compared items, which ItemList::Find empties before each lookup, so they can run in any order.
const int32_t kMin = INT32_MIN;
const int32_t kMax = INT32_MAX;

// ---------------------------------------------------------------------------------------------
// Parsing

struct ParseCase {
    const char* text;
    // The number read up to the stop, expected from invalid text too: 12a gives 12.
    int32_t value;
    size_t stop; // where the parse stopped, as an offset into the text
    // What SpinIsValidNumber says. The valid texts of the table are those that are not empty and
    // whose parse reaches the terminating NUL; a lone minus sign is among them and reads as 0.
    bool valid;
};

// Leading zeros do not count towards the ten digits: twelve zeros and 1234567890 are read to the
// end, 22 characters in. An eleventh counted digit stops the parse instead, so 12345678901 gives
// 1234567890 with the last 1 unread, and is invalid. Ten digits that exceed the 32-bit range stay
// valid and are held at its end: 9999999999 becomes 2147483647.
TEST(ParseNumber, ReadsSignZerosAndAtMostTenDigits)
{
    const ParseCase cases[] = {
        {"", 0, 0, false},
        {"-", 0, 1, true},
        {"0", 0, 1, true},
        {"000", 0, 3, true},
        {"-0", 0, 2, true},
        {"-000", 0, 4, true},
        {"007", 7, 3, true},
        {"12", 12, 2, true},
        {"-42", -42, 3, true},
        {"2147483647", 2147483647, 10, true},
        {"2147483648", 2147483647, 10, true},
        {"9999999999", 2147483647, 10, true},
        {"-2147483647", -2147483647, 11, true},
        {"-2147483648", kMin, 11, true},
        {"-2147483649", kMin, 11, true},
        {"-9999999999", kMin, 11, true},
        {"-00002147483648", kMin, 15, true},
        {"0000000000001234567890", 1234567890, 22, true},
        {"12345678901", 1234567890, 10, false},
        {"-12345678901", -1234567890, 11, false},
        {"12a", 12, 2, false},
        {"a12", 0, 0, false},
        {" 5", 0, 0, false},
        {"5 ", 5, 1, false},
        {"+5", 0, 0, false},
        {"5+", 5, 1, false},
        {"--5", 0, 1, false},
        {"-+5", 0, 1, false},
        {"1.5", 1, 1, false},
        {".5", 0, 0, false},
        {"0x10", 0, 1, false},
        {"\xB9", 0, 0, false},      // a byte above 0x7F is never a digit
        {"4\xB2", 4, 1, false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        const char* stop = nullptr;
        EXPECT_EQ(SpinParseNumber(c.text, &stop), c.value);
        EXPECT_EQ(static_cast<size_t>(stop - c.text), c.stop);
        // A start value that no row expects, so that a write on invalid text shows up.
        int32_t n = 12345;
        EXPECT_EQ(SpinIsValidNumber(c.text, &n), c.valid);
        EXPECT_EQ(n, c.valid ? c.value : 12345) << "an invalid text must leave the number alone";
    }
}

TEST(ParseNumber, NeverReadsPastTheTerminatingNul)
{
    // Exact-size heap copies, so that the sanitizer sees a read past the end.
    const char* const texts[] = {"", "-", "0000", "-00009", "123456789", "1234567890", "12345678901"};
    for (const char* text : texts) {
        // The block ends with the NUL, leaving no spare byte to hide an overrun.
        const size_t cb = strlen(text) + 1;
        std::unique_ptr<char[]> copy(new char[cb]);
        memcpy(copy.get(), text, cb);
        const char* stop = nullptr;
        SpinParseNumber(copy.get(), &stop);
        // The furthest legal stop is the NUL itself, at offset cb - 1. The eleven-digit text stops
        // one digit before it, hence at most and not equal.
        EXPECT_LE(stop, copy.get() + cb - 1) << text;
    }
}

// ---------------------------------------------------------------------------------------------
// Formatting

struct FormatCase {
    int32_t value;
    // When false, the width has no effect: -5 at width 3 stays -5.
    bool zeroPad;
    // The least width in characters, the minus sign included: -5 filled to 3 is -05. A longer
    // number is not cut: 1000 at width 3 stays 1000.
    unsigned pad;
    const char* text;
};

TEST(FormatNumber, WritesDigitsSignAndZeroFill)
{
    const FormatCase cases[] = {
        {5, true, 3, "005"},
        {-5, true, 3, "-05"},
        {-42, true, 3, "-42"},
        {-123, true, 3, "-123"},
        {999, true, 3, "999"},
        {1000, true, 3, "1000"},
        {0, true, 3, "000"},
        {-7, true, 11, "-0000000007"},
        {7, true, 11, "00000000007"},
        {0, true, 11, "00000000000"},
        {kMin, true, 11, "-2147483648"},
        {kMax, true, 11, "02147483647"},
        {-7, true, 0, "-7"},
        {7, true, 0, "7"},
        {0, true, 0, "0"},
        {-7, true, 1, "-7"},
        {0, true, 1, "0"},
        {-7, true, 2, "-7"},
        {-5, false, 3, "-5"},
        {0, false, 11, "0"},
        {kMin, false, 0, "-2147483648"},
        {kMax, false, 0, "2147483647"},
        {42, true, 200, "00000000042"}, // the fill never passes the widest width
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " zero fill " << c.zeroPad << " width " << c.pad);
        // The longest text has 11 characters, as -2147483648 or 7 filled to width 11, and the NUL
        // makes it 12.
        char sz[SPIN_NUMBER_CHARS];
        SpinFormatNumber(c.value, c.zeroPad, c.pad, sz);
        EXPECT_STREQ(sz, c.text);
    }
}

// The reference writes the same text with the C library; each run uses a 12-byte heap buffer.
std::string ReferenceFormat(int32_t n, bool fZeroPad, unsigned cPad)
{
    // Holds the fill at 11 places, the cap that the table above expects when width 200 turns 42
    // into 00000000042.
    const unsigned pad = cPad > 11 ? 11 : cPad;
    // Negates in unsigned arithmetic, because the magnitude of INT32_MIN, 2147483648, does not fit
    // an int32_t.
    const uint32_t magnitude = n < 0 ? 0U - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    char sz[32];
    if (n < 0) {
        // The minus sign is part of the width, so the digits get one place less: -7 at width 3 is
        // a minus sign and 07. The test for pad > 0 keeps pad - 1 from wrapping around at width 0.
        snprintf(sz, sizeof(sz), "-%0*u", fZeroPad && pad > 0 ? static_cast<int>(pad - 1) : 0, magnitude);
    } else {
        snprintf(sz, sizeof(sz), "%0*u", fZeroPad ? static_cast<int>(pad) : 0, magnitude);
    }
    return sz;
}

TEST(FormatNumber, StaysInsideTwelveBytesForEveryValueAndWidth)
{
    const int32_t values[] = {kMin, kMin + 1, -1000000000, -999999999, -10, -9, -1, 0, 1, 9, 10,
                              999999999, 1000000000, kMax - 1, kMax};
    for (int32_t n : values) {
        // Width 12 is one past the widest fill, so the cap is tried as well.
        for (unsigned pad = 0; pad <= 12; ++pad) {
            for (bool fZeroPad : {false, true}) {
                SCOPED_TRACE(::testing::Message() << n << " width " << pad << " zero fill " << fZeroPad);
                // A fresh heap block of the exact size for each call lets AddressSanitizer catch a
                // write of one byte too many.
                std::unique_ptr<char[]> buffer(new char[SPIN_NUMBER_CHARS]);
                SpinFormatNumber(n, fZeroPad, pad, buffer.get());
                EXPECT_EQ(std::string(buffer.get()), ReferenceFormat(n, fZeroPad, pad));
            }
        }
    }
}

// Formatting and parsing must agree on leading zeros: 1 at width 11 is written with eleven digits
// and reads back only because the zeros are skipped before the limit of ten digits applies.
TEST(FormatNumber, ReadsBackAsTheSameNumber)
{
    const int32_t values[] = {kMin, kMin + 1, -65536, -1, 0, 1, 65535, kMax};
    for (int32_t n : values) {
        for (unsigned pad = 0; pad <= 11; ++pad) {
            char sz[SPIN_NUMBER_CHARS];
            SpinFormatNumber(n, true, pad, sz);
            int32_t back = 0;
            ASSERT_TRUE(SpinIsValidNumber(sz, &back)) << sz;
            EXPECT_EQ(back, n) << sz;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Clamp and wrap-around step

TEST(ClampValue, TestsTheUpperBoundFirstAndKeepsTheBounds)
{
    struct Case { int32_t n, lo, hi, expect; };
    // In the last row 5 is both above hi, 1, and below lo, 10. The answer 1 shows that hi is
    // tested first and that its result is not raised to lo afterwards.
    const Case cases[] = {
        {5, 1, 12, 5}, {1, 1, 12, 1}, {12, 1, 12, 12}, {0, 1, 12, 1}, {13, 1, 12, 12},
        {kMin, kMin, kMax, kMin}, {kMax, kMin, kMax, kMax}, {kMin, 0, 0, 0}, {kMax, 0, 0, 0},
        // Bounds in the wrong order never come from the control; the upper bound wins.
        {5, 10, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpinClampValue(c.n, c.lo, c.hi), c.expect) << c.n << " in " << c.lo << ".." << c.hi;
    }
}

TEST(WrapStep, WorkedExamples)
{
    // These rows state their results outright, so they do not depend on the model below.
    for (const WrapCase& c : kWrapCases) {
        SCOPED_TRACE(::testing::Message() << c.lo << ".." << c.hi << " from " << c.from << (c.up ? " up " : " down ")
                                          << c.step);
        EXPECT_EQ(SpinWrapStep(c.lo, c.hi, c.from, c.step, c.up), c.expect);
    }
}

// The model counts positions from the lower bound and wraps by the modulo of the offset, a
// different road from the room-and-remainder rule of the control.
int32_t ModelStep(int32_t lo, int32_t hi, int32_t v, uint32_t step, bool up)
{
    // Widened first, so that the differences below cannot overflow: kMax - kMin is 4294967295.
    const int64_t lo64 = lo;
    // How many values the range holds, 12 for 1..12. The full range holds 2^32, one more than a
    // uint32_t can carry.
    const uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo64) + 1U;
    const uint64_t offset = static_cast<uint64_t>(static_cast<int64_t>(v) - lo64);
    // Whole turns drop out here. With s below n, the subtraction for a step down cannot go under
    // zero.
    const uint64_t s = step % n;
    // For 1..12 from 1 down 2, the offset is 0 and (0 + 12 - 2) % 12 is 10, which is the value 11.
    const uint64_t moved = up ? (offset + s) % n : (offset + n - s) % n;
    return static_cast<int32_t>(lo64 + static_cast<int64_t>(moved));
}

// Checks one start and step in both directions. A failed ASSERT leaves only this helper, so the
// sweeps that call it go on to their next case.
void ExpectLikeModel(int32_t lo, int32_t hi, int32_t v, uint32_t step)
{
    for (bool up : {true, false}) {
        const int32_t got = SpinWrapStep(lo, hi, v, step, up);
        ASSERT_EQ(got, ModelStep(lo, hi, v, step, up))
            << lo << ".." << hi << " from " << v << (up ? " up " : " down ") << step;
        // Holds the result inside the range by a check of its own, whatever the model says.
        ASSERT_GE(got, lo);
        ASSERT_LE(got, hi);
    }
}

TEST(WrapStep, MatchesTheModelAtEveryBoundAndWidth)
{
    const int32_t bounds[] = {kMin, kMin + 1, -1000000000, -5, -1, 0, 1, 5, 12, 1000000000, kMax - 1, kMax};
    for (int32_t lo : bounds) {
        for (int32_t hi : bounds) {
            // Only ordered pairs are stepped. Equal bounds stay in, so that a range of a single
            // value is covered.
            if (hi < lo) {
                continue;
            }
            // Taken in 64 bits, since the distance between distant bounds does not fit an int32_t.
            const int64_t span = static_cast<int64_t>(hi) - lo;
            const uint32_t n32 = static_cast<uint32_t>(span + 1); // 0 for the full range
            const int32_t mid = static_cast<int32_t>(lo + span / 2);
            // The neighbours of the bounds. In a range of one value the 1 is left out, because it
            // would leave the range and, at kMax or kMin, overflow.
            const int32_t values[] = {lo, static_cast<int32_t>(lo + (span > 0 ? 1 : 0)), mid,
                                      static_cast<int32_t>(hi - (span > 0 ? 1 : 0)), hi};
            // Steps just short of a full turn, exactly one, just over one and two turns, then
            // steps around the sign bit and the top of uint32_t, where signed arithmetic would go
            // wrong. The products may wrap in 32 bits for wide ranges; that only picks another
            // step, and both sides get the same one.
            const uint32_t steps[] = {0U, 1U, 2U, 3U, n32 - 1U, n32, n32 + 1U, 2U * n32, 0x10000000U,
                                      0x7FFFFFFFU, 0x80000000U, 0x80000001U, 0xFFFFFFFEU, 0xFFFFFFFFU};
            for (int32_t v : values) {
                for (uint32_t step : steps) {
                    ExpectLikeModel(lo, hi, v, step);
                }
            }
        }
    }
}

TEST(WrapStep, MatchesTheModelOnAPseudoRandomSweep)
{
    // A fixed seed gives the same cases on each run, so a failure can be repeated.
    uint64_t seed = 0x9E3779B97F4A7C15ULL;
    auto next = [&seed]() {
        // The unsigned product is meant to wrap modulo 2^64; that is part of the generator.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the upper half, because the low bits of such a generator repeat after short
        // periods.
        return static_cast<uint32_t>(seed >> 32);
    };
    for (int i = 0; i < 200000; ++i) {
        int32_t a = static_cast<int32_t>(next());
        int32_t b = static_cast<int32_t>(next());
        if (i % 3 == 0) {
            // Narrow ranges too, where steps wrap many times over.
            const int64_t near = static_cast<int64_t>(a) + next() % 50U;
            // At most 49 above a, and held at kMax when the sum would pass it.
            b = near > kMax ? kMax : static_cast<int32_t>(near);
        }
        // The two draws come in either order, while the step rule needs lo <= hi.
        const int32_t lo = a < b ? a : b;
        const int32_t hi = a < b ? b : a;
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
        // Picks a start inside the range. The modulus is computed in 64 bits, so span + 1 is 2^32
        // for the full range and never 0.
        const int32_t v = static_cast<int32_t>(lo + static_cast<int64_t>(next() % (span + 1)));
        ExpectLikeModel(lo, hi, v, next());
    }
}

// ---------------------------------------------------------------------------------------------
// List lookup

void FoldAscii(char* psz, unsigned cch)
{
    // Works by the count it is given, not up to a NUL, and changes ASCII letters alone, so the
    // results do not depend on the locale of the machine.
    for (unsigned i = 0; i < cch; ++i) {
        if (psz[i] >= 'a' && psz[i] <= 'z') {
            psz[i] = static_cast<char>(psz[i] - 'a' + 'A');
        }
    }
}

std::vector<std::string> g_compared; // the item sides of every comparison

bool EqualBytes(const char* pszQuery, const char* pszItem)
{
    // The item arrives folded and, in a prefix lookup, cut to the length of the query; the log
    // shows exactly what was compared.
    g_compared.push_back(pszItem);
    return strcmp(pszQuery, pszItem) == 0;
}

// Items in exact-size heap blocks, as the control keeps its copies.
class ItemList {
public:
    explicit ItemList(const std::vector<std::string>& items)
    {
        for (const std::string& s : items) {
            // Room for the text and its NUL and nothing more, so that a read past an item is
            // reported.
            char* p = static_cast<char*>(malloc(s.size() + 1));
            memcpy(p, s.c_str(), s.size() + 1);
            m_items.push_back(p);
        }
    }
    // The list owns its blocks and releases them with free, the partner of the malloc in the
    // constructor.
    ~ItemList()
    {
        for (char* p : m_items) {
            free(p);
        }
    }
    // A copy would hold the same pointers, and both destructors would free them.
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    // Returns the index of the first match or -1. The lookup folds its query in place, so it gets
    // a writable copy and the caller's string stays as it was; pFolded, when given, receives the
    // folded copy.
    int32_t Find(const std::string& query, bool fPrefix, std::string* pFolded = nullptr) const
    {
        std::unique_ptr<char[]> q(new char[query.size() + 1]);
        memcpy(q.get(), query.c_str(), query.size() + 1);
        // Without this the log would still hold the comparisons of earlier lookups.
        g_compared.clear();
        const int32_t i = SpinFindItem(m_items.data(), static_cast<unsigned>(m_items.size()), q.get(), fPrefix,
                                       FoldAscii, EqualBytes);
        if (pFolded != nullptr) {
            *pFolded = q.get();
        }
        return i;
    }

private:
    std::vector<char*> m_items;
};

struct FindCase {
    const char* query;
    bool prefix;
    int32_t expect;
};

// The lowest matching index wins: ma begins both Mar and May and gives 2, and ju gives 5 for Jun,
// not 6 for Jul. A trailing space counts as a character, so "mar " finds nothing.
TEST(FindItem, ExactAndPrefixLookupIgnoringCase)
{
    const ItemList months({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
    const FindCase cases[] = {
        {"mar", false, 2},
        {"MAR", false, 2},
        {"Mar", false, 2},
        {"ma", false, -1},
        {"ma", true, 2},
        {"j", true, 0},
        {"ju", true, 5},
        {"d", true, 11},
        {"march", false, -1},
        {"march", true, -1},   // longer than every item
        {"", true, 0},         // an empty query begins every item
        {"", false, -1},       // and equals only an empty one
        {"x", true, -1},
        {"mar ", false, -1},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(months.Find(c.query, c.prefix), c.expect) << "\"" << c.query << "\" prefix " << c.prefix;
    }
}

TEST(FindItem, FirstOfTwoCasesWinsAndAnEmptyItemIsFound)
{
    const ItemList list({"apple", "APPLE", "", "Apricot"});
    EXPECT_EQ(list.Find("Apple", false), 0);
    // Item 1 matches byte for byte, yet item 0 wins, because both are equal once folded.
    EXPECT_EQ(list.Find("APPLE", false), 0);
    EXPECT_EQ(list.Find("", false), 2);
    EXPECT_EQ(list.Find("apr", true), 3);
}

TEST(FindItem, FoldsTheQueryInPlace)
{
    const ItemList list({"One"});
    std::string folded;
    EXPECT_EQ(list.Find("one", false, &folded), 0);
    EXPECT_EQ(folded, "ONE");
    // The query is folded even when nothing is found, so a caller that still needs the typed text
    // must keep its own copy.
    EXPECT_EQ(list.Find("nothing", false, &folded), -1);
    EXPECT_EQ(folded, "NOTHING");
}

TEST(FindItem, EmptyListFindsNothing)
{
    const ItemList list({});
    EXPECT_EQ(list.Find("a", false), -1);
    // An empty prefix begins every item, but here there is no item to begin.
    EXPECT_EQ(list.Find("", true), -1);
    EXPECT_TRUE(g_compared.empty());
}

TEST(FindItem, ItemsTooLongForTheWorkCopyAreNeverCompared)
{
    const std::string longest(255, 'b');
    const ItemList list({std::string(256, 'a'), std::string(70000, 'a'), longest, "a"});
    // Both overlong items begin with this query, so comparing either of them would give 0 or 1
    // instead of -1.
    EXPECT_EQ(list.Find(std::string(255, 'a'), true), -1);
    EXPECT_EQ(list.Find("a", true), 3);
    // Items 0 and 1 leave no trace in the log. The item of 255 letters is cut to the one character
    // of the query and folded to B, and the last item gives A.
    EXPECT_EQ(g_compared, std::vector<std::string>({"B", "A"}));
    // 255 characters is the longest item that still takes part.
    EXPECT_EQ(list.Find(longest, false), 2);
}

TEST(FindItem, UsesTheGivenComparison)
{
    // The control compares by the system's rule, which may find different bytes equal.
    const char* items[] = {"Alpha", "Beta"};
    // An array and not a literal pointer, because the lookup writes the folded text into it.
    char query[] = "anything";
    EXPECT_EQ(SpinFindItem(items, 2, query, false, FoldAscii,
                           [](const char*, const char* pszItem) { return pszItem[0] == 'B'; }),
              1);
}

TEST(ListItemFits, StringsUpTo255Characters)
{
    EXPECT_TRUE(SpinListItemFits(0));
    EXPECT_TRUE(SpinListItemFits(255));
    EXPECT_FALSE(SpinListItemFits(256));
    EXPECT_FALSE(SpinListItemFits(65535));
    // 65536 cut to 16 bits would be 0 and pass for an empty string; the length has to be tested at
    // full width.
    EXPECT_FALSE(SpinListItemFits(65536));
    EXPECT_FALSE(SpinListItemFits(0xFFFFFFFFU));
}

// ---------------------------------------------------------------------------------------------
// Take-in decisions

const int kAny = 0x5A5A5A5A; // no hand-back expected

struct RangeTakeInCase {
    const char* name;
    const char* text;
    unsigned mode;
    bool overtype, zeroPad;
    unsigned pad;
    // The fall-back number. Mode 1 returns to it when the typed number lies outside the range.
    int32_t prev;
    // Expected; the value before is always 5 in 1..12.
    bool result;
    // Kept apart because the fall-back is stored as it was: 40 puts the value at 12, the upper
    // bound, but stays 40 itself.
    int32_t value, prevAfter;
    bool overtypeAfter;
    SpinEditAction action;
    // False in the rows where overtyping has not yet produced the value's own form; nothing is
    // reported to the caller there.
    bool handBack;
    int32_t handedInt; // what the integer hand-back receives, kAny when none
};

// Mode 0 keeps the value when a text is refused, mode 1 puts the edit right, and from mode 2 on
// the edit, the fall-back and the overtyping mark are left alone. An accepted number in modes 0
// and 1 makes the fall-back the new value while typing, but the old value while overtyping: 7 over
// 5 leaves 7 or 5. Overtyping without zero fill waits for the own form, so 007 changes nothing
// yet. An empty text does not touch the edit, even in mode 1.
TEST(RangeTakeIn, DecisionTable)
{
    const SpinEditAction U = SPIN_EDIT_UNTOUCHED;
    const SpinEditAction S = SPIN_EDIT_SYNC;
    const RangeTakeInCase cases[] = {
        {"letters, mode 0", "abc", 0, false, false, 11, 3, false, 5, 3, false, U, true, 5},
        {"letters, mode 1", "abc", 1, false, false, 11, 3, false, 5, 3, false, S, true, 5},
        {"letters, mode 2", "abc", 2, false, false, 11, 3, false, 5, 3, false, U, true, 5},
        {"letters, mode 7", "abc", 7, false, false, 11, 3, false, 5, 3, false, U, true, 5},
        {"empty, mode 0", "", 0, false, false, 11, 3, false, 5, 3, false, U, true, 5},
        {"empty, mode 1", "", 1, false, false, 11, 3, false, 5, 3, false, U, true, 5},
        {"empty, mode 2", "", 2, true, false, 11, 3, false, 5, 3, true, U, true, 5},
        {"above, mode 0", "15", 0, false, false, 11, 3, false, 5, 3, false, U, true, 15},
        {"above, mode 1", "15", 1, false, false, 11, 3, false, 3, 3, false, S, true, 15},
        {"below, mode 1", "-4", 1, false, false, 11, 3, false, 3, 3, false, S, true, -4},
        {"above, mode 2", "15", 2, false, false, 11, 3, false, 5, 3, false, U, true, 15},
        {"above, mode 1, fall-back 0 held at 1", "15", 1, false, false, 11, 0, false, 1, 0, false, S, true, 15},
        {"above, mode 1, fall-back 40 held at 12", "15", 1, false, false, 11, 40, false, 12, 40, false, S, true, 15},
        {"inside, mode 2", "007", 2, true, false, 11, 3, true, 7, 3, true, U, true, 7},
        {"own form, typing", "7", 0, false, false, 11, 3, true, 7, 7, false, S, true, 7},
        {"own form, typing, mode 1", "7", 1, false, false, 11, 3, true, 7, 7, false, S, true, 7},
        {"own form, overtyping", "7", 0, true, false, 11, 3, true, 7, 5, false, S, true, 7},
        {"own zero-filled form, overtyping", "007", 0, true, true, 3, 3, true, 7, 5, false, S, true, 7},
        {"other form, typing", "007", 0, false, false, 11, 3, true, 7, 7, false, S, true, 7},
        {"other form, typing, zero fill", "7", 1, false, true, 3, 3, true, 7, 7, false, S, true, 7},
        {"other form, overtyping, zero fill", "7", 0, true, true, 3, 3, true, 7, 5, true, S, true, 7},
        {"other form, overtyping", "007", 0, true, false, 11, 3, true, 5, 5, false, U, false, kAny},
        {"other form, overtyping, mode 1", "07", 1, true, false, 11, 3, true, 5, 5, false, U, false, kAny},
    };
    for (const RangeTakeInCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpinTakeInState state;
        state.nMin = 1;
        state.nMax = 12;
        state.nValue = 5;
        state.nPrevValue = c.prev;
        state.fOvertype = c.overtype;
        state.fZeroPad = c.zeroPad;
        state.cPadDigits = c.pad;
        const SpinTakeIn out = SpinDecideRangeTakeIn(state, c.text, SpinTakeInModeOf(c.mode));
        EXPECT_EQ(out.fResult, c.result);
        EXPECT_EQ(out.nValue, c.value);
        EXPECT_EQ(out.nPrevValue, c.prevAfter);
        EXPECT_EQ(out.fOvertype, c.overtypeAfter);
        EXPECT_EQ(out.action, c.action);
        EXPECT_EQ(out.fHandBack, c.handBack);
        // Rows without a hand-back carry kAny, which is not a result to compare with.
        if (c.handBack) {
            // A number that was read is handed back even when refused: 15 in 1..12 hands back 15
            // while the value stays 5. With abc there is no number, so the value 5 is handed back.
            EXPECT_EQ(out.fTyped ? out.nTyped : out.nValue, c.handedInt);
        }
    }
}

TEST(RangeTakeIn, LoneMinusSignIsZero)
{
    // The range has to reach below 1, since the minus sign reads as 0, which 1..12 would refuse.
    // The own form of 0 is not a minus sign, so the edit must be synced.
    SpinTakeInState state = {-10, 10, 4, 4, false, false, 11};
    const SpinTakeIn out = SpinDecideRangeTakeIn(state, "-", SPIN_TAKEIN_KEEP);
    EXPECT_TRUE(out.fResult);
    EXPECT_EQ(out.nValue, 0);
    EXPECT_EQ(out.nPrevValue, 0);
    EXPECT_EQ(out.action, SPIN_EDIT_SYNC);
}

struct ListTakeInCase {
    // The index from the lookup, or -1 when no item matches.
    int32_t found;
    unsigned mode;
    bool result;
    int32_t value;
    SpinEditAction action;
};

// A found index becomes the value in each mode, and modes 0 and 1 also sync the edit. When nothing
// is found the value 4 stays; mode 1 alone writes it back into the edit. Unlike a number outside
// its range, a missing item does not bring in the fall-back.
TEST(ListTakeIn, DecisionTable)
{
    const ListTakeInCase cases[] = {
        {2, 0, true, 2, SPIN_EDIT_SYNC},
        {2, 1, true, 2, SPIN_EDIT_SYNC},
        {2, 2, true, 2, SPIN_EDIT_UNTOUCHED},
        {2, 9, true, 2, SPIN_EDIT_UNTOUCHED},
        {0, 0, true, 0, SPIN_EDIT_SYNC},
        {-1, 0, false, 4, SPIN_EDIT_UNTOUCHED},
        {-1, 1, false, 4, SPIN_EDIT_SYNC},
        {-1, 2, false, 4, SPIN_EDIT_UNTOUCHED},
    };
    for (const ListTakeInCase& c : cases) {
        for (bool fOvertype : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "found " << c.found << " mode " << c.mode << " overtype " << fOvertype);
            // The value 4, the fall-back 9 and the found indexes all differ, so a result taken
            // from the wrong one is noticed.
            const SpinTakeIn out = SpinDecideListTakeIn(4, 9, fOvertype, c.found, SpinTakeInModeOf(c.mode));
            EXPECT_EQ(out.fResult, c.result);
            EXPECT_EQ(out.nValue, c.value);
            EXPECT_EQ(out.action, c.action);
            // The fall-back and the overtyping mark belong to numbers alone.
            EXPECT_EQ(out.nPrevValue, 9);
            EXPECT_EQ(out.fOvertype, fOvertype);
            EXPECT_TRUE(out.fHandBack);
            // No typed number exists for a list, so the index in nValue is what gets handed back,
            // also after a refusal.
            EXPECT_FALSE(out.fTyped);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The take-in table

const unsigned kWords[] = {0, 1, 2, 3, 0xFFFF}; // every word from 2 on is silent

// ExpectRow needs a row for whatever it looks up. This test reports a gap in the table by its key,
// before it can look like a wrong decision.
TEST(TakeInTable, OneRowHoldsForEveryCase)
{
    // Running to TYPED_KIND_COUNT takes in a kind added before it without a change here.
    for (int kind = 0; kind < TYPED_KIND_COUNT; ++kind) {
        for (unsigned word : kWords) {
            for (bool fOvertype : {false, true}) {
                for (bool fZeroPad : {false, true}) {
                    EXPECT_NE(TakeInRowFor(static_cast<TypedKind>(kind), word, fOvertype, fZeroPad), nullptr)
                        << "kind " << kind << " word " << word << " overtype " << fOvertype << " zero fill "
                        << fZeroPad;
                }
            }
        }
    }
}

// Looks up the row for the kind, word and flags, lets TakeInExpectedOf turn it into numbers for
// this call, and compares them with the decision. Range and list decisions both go through here.
void ExpectRow(const SpinTakeIn& out, TypedKind kind, unsigned word, bool fZeroPad, const TakeInCall& call)
{
    const TakeInRow* pRow = TakeInRowFor(kind, word, call.fOvertype, fZeroPad);
    // Must end the helper, as the row is dereferenced below.
    ASSERT_NE(pRow, nullptr);
    // The position within the table tells which row a failure belongs to.
    SCOPED_TRACE(::testing::Message() << "row " << (pRow - kTakeInRows));
    const TakeInExpected e = TakeInExpectedOf(*pRow, call);
    // The table only says whether the edit receives the value, so the action is reduced to that
    // yes or no.
    EXPECT_EQ(out.action == SPIN_EDIT_SYNC, e.fEditGetsValue);
    EXPECT_EQ(out.fResult, e.fResult);
    EXPECT_EQ(out.nValue, e.nValue);
    EXPECT_EQ(out.nPrevValue, e.nPrevValue);
    EXPECT_EQ(out.fOvertype, e.fOvertype);
    EXPECT_EQ(out.fHandBack, e.fHandBack);
    if (e.fHandBack) {
        EXPECT_EQ(out.fTyped ? out.nTyped : out.nValue, e.nHanded);
    }
}

struct TypedCase {
    TypedKind kind;
    const char* text;
    int32_t typed; // the number, for a valid one
};

// Texts of each kind in -10..10, the value's own form being that of a zero fill to 3 places or
// of none.
std::vector<TypedCase> RangeTexts(bool fZeroPad)
{
    // These kinds do not depend on the zero fill: 0011 is outside -10..10 as 11, whatever its
    // form.
    std::vector<TypedCase> cases = {
        {TYPED_EMPTY, "", 0},
        {TYPED_NOT_NUMBER, "abc", 0},
        {TYPED_NOT_NUMBER, "+5", 0},
        {TYPED_NOT_NUMBER, " 5", 0},
        {TYPED_NOT_NUMBER, "5 ", 0},
        {TYPED_NOT_NUMBER, "1.5", 0},
        {TYPED_NOT_NUMBER, "--5", 0},
        {TYPED_NOT_NUMBER, "12345678901", 0},
        {TYPED_OUTSIDE, "15", 15},
        {TYPED_OUTSIDE, "-11", -11},
        {TYPED_OUTSIDE, "0011", 11},
        {TYPED_OUTSIDE, "2147483647", INT32_MAX},
        {TYPED_OUTSIDE, "-2147483648", INT32_MIN},
    };
    // Own form at width 3, sign included, is -07 and 010. -10 already fills three places, so it is
    // the own form in both lists. A minus sign and -0 read as 0 but are written 000, hence another
    // form.
    const std::vector<TypedCase> zeroFilled = {
        {TYPED_OWN_FORM, "007", 7}, {TYPED_OWN_FORM, "-07", -7}, {TYPED_OWN_FORM, "000", 0},
        {TYPED_OWN_FORM, "010", 10}, {TYPED_OWN_FORM, "-10", -10}, {TYPED_OTHER_FORM, "7", 7},
        {TYPED_OTHER_FORM, "-7", -7}, {TYPED_OTHER_FORM, "-", 0}, {TYPED_OTHER_FORM, "-0", 0},
        {TYPED_OTHER_FORM, "0", 0}, {TYPED_OTHER_FORM, "0010", 10},
    };
    // Without a fill 7 and 007 change places.
    const std::vector<TypedCase> plain = {
        {TYPED_OWN_FORM, "7", 7}, {TYPED_OWN_FORM, "-7", -7}, {TYPED_OWN_FORM, "0", 0},
        {TYPED_OWN_FORM, "10", 10}, {TYPED_OWN_FORM, "-10", -10}, {TYPED_OTHER_FORM, "007", 7},
        {TYPED_OTHER_FORM, "-07", -7}, {TYPED_OTHER_FORM, "-", 0}, {TYPED_OTHER_FORM, "-0", 0},
        {TYPED_OTHER_FORM, "00", 0}, {TYPED_OTHER_FORM, "010", 10},
    };
    const std::vector<TypedCase>& forms = fZeroPad ? zeroFilled : plain;
    cases.insert(cases.end(), forms.begin(), forms.end());
    return cases;
}

TEST(TakeInTable, RangeTakeInFollowsTheTable)
{
    // The value inside the range with a fall-back inside and beyond it, and a value that a range
    // set since has left outside.
    const SpinTakeInState states[] = {
        {-10, 10, 4, -3, false, false, 3},
        {-10, 10, 4, 40, false, false, 3},
        {-10, 10, 30, -3, false, false, 3},
    };
    // A copy for each state, because the loops below write the two flags into it.
    for (SpinTakeInState state : states) {
        for (bool fZeroPad : {false, true}) {
            for (const TypedCase& c : RangeTexts(fZeroPad)) {
                for (bool fOvertype : {false, true}) {
                    for (unsigned word : kWords) {
                        SCOPED_TRACE(::testing::Message() << "value " << state.nValue << " prev " << state.nPrevValue
                                                          << " text \"" << c.text << "\" word " << word
                                                          << " overtype " << fOvertype << " zero fill " << fZeroPad);
                        state.fOvertype = fOvertype;
                        state.fZeroPad = fZeroPad;
                        // The last member is the found index, -1 here since a number text involves
                        // no lookup.
                        const TakeInCall call = {state.nMin, state.nMax, state.nValue, state.nPrevValue,
                                                 fOvertype,  c.typed,    -1};
                        const SpinTakeIn out = SpinDecideRangeTakeIn(state, c.text, SpinTakeInModeOf(word));
                        ExpectRow(out, c.kind, word, fZeroPad, call);
                        // Only the value's own text, taken in by mode 0 or 1, needs no sync.
                        EXPECT_EQ(out.fShowsValue, c.kind == TYPED_OWN_FORM && word < 2);
                    }
                }
            }
        }
    }
}

TEST(TakeInTable, ListTakeInFollowsTheTable)
{
    // Mar and mar fold to the same text, so both mar and MAR are expected to find index 2.
    const ItemList list({"Jan", "Feb", "Mar", "mar"});
    const TypedCase cases[] = {
        {TYPED_ITEM, "mar", 0},      {TYPED_ITEM, "MAR", 0},     {TYPED_ITEM, "jan", 0},
        {TYPED_ITEM, "Feb", 0},      {TYPED_NO_ITEM, "ma", 0},   {TYPED_NO_ITEM, "", 0},
        {TYPED_NO_ITEM, "march", 0}, {TYPED_NO_ITEM, "Mar ", 0},
    };
    for (const TypedCase& c : cases) {
        // Looked up once for each text, as neither the word nor the overtyping mark enters the
        // lookup.
        const int32_t iFound = list.Find(c.text, false);
        for (bool fOvertype : {false, true}) {
            for (unsigned word : kWords) {
                SCOPED_TRACE(::testing::Message() << "text \"" << c.text << "\" word " << word << " overtype "
                                                  << fOvertype);
                // Four items make the range 0..3. The value 1 and the fall-back 9 must match the
                // arguments of the decision in the next line, or the expected numbers would
                // describe another call.
                const TakeInCall call = {0, 3, 1, 9, fOvertype, 0, iFound};
                const SpinTakeIn out = SpinDecideListTakeIn(1, 9, fOvertype, iFound, SpinTakeInModeOf(word));
                ExpectRow(out, c.kind, word, false, call);
                // The edit may hold the string in another case: the sync decides.
                EXPECT_FALSE(out.fShowsValue);
                // Checks the case list itself: a text filed under the wrong kind would be measured
                // against the wrong row.
                EXPECT_EQ(iFound >= 0, c.kind == TYPED_ITEM);
            }
        }
    }
}

} // namespace
