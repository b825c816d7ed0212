// test_mbcs.cpp - the whole-character rules of multi-byte code pages, built natively under
// AddressSanitizer and UndefinedBehaviorSanitizer: how many bytes a character takes, and the
// longest prefix of whole characters within a byte bound, in UTF-8, in a double-byte code page
// and in a single-byte one.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "valuelogic.h"

namespace {

// The lead bytes of code page 932.
bool IsShiftJisLead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

const SpinCodePage kSingle = {false, NULL};
const SpinCodePage kUtf8 = {true, NULL};
const SpinCodePage kShiftJis = {false, IsShiftJisLead};

std::string Printable(const std::string& s)
{
    std::string out;
    char sz[8];
    for (unsigned char b : s) {
        snprintf(sz, sizeof(sz), b >= 0x20 && b < 0x7F ? "%c" : "\\x%02X", b);
        out += sz;
    }
    return out;
}

TEST(CharBytes, LeadBytesNameTheirCharactersLength)
{
    struct Case {
        const SpinCodePage* cp;
        unsigned char lead;
        unsigned bytes;
    };
    const Case cases[] = {
        {&kUtf8, 'a', 1},     {&kUtf8, 0x7F, 1},   {&kUtf8, 0x80, 1}, {&kUtf8, 0xBF, 1}, // continuations
        {&kUtf8, 0xC0, 1},    {&kUtf8, 0xC1, 1},   {&kUtf8, 0xC2, 2}, {&kUtf8, 0xDF, 2},
        {&kUtf8, 0xE0, 3},    {&kUtf8, 0xEF, 3},   {&kUtf8, 0xF0, 4}, {&kUtf8, 0xF4, 4},
        {&kUtf8, 0xF5, 1},    {&kUtf8, 0xFF, 1},   {&kShiftJis, 'a', 1}, {&kShiftJis, 0x80, 1},
        {&kShiftJis, 0x81, 2}, {&kShiftJis, 0x9F, 2}, {&kShiftJis, 0xA0, 1}, {&kShiftJis, 0xDF, 1}, // half-width kana
        {&kShiftJis, 0xE0, 2}, {&kShiftJis, 0xFC, 2}, {&kShiftJis, 0xFD, 1}, {&kSingle, 0x81, 1},
        {&kSingle, 0xE9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << static_cast<unsigned>(c.lead)
                                          << (c.cp->fUtf8 ? " utf-8" : c.cp->pfnLead ? " 932" : " single"));
        EXPECT_EQ(SpinCharBytes(*c.cp, c.lead), c.bytes);
    }
}

TEST(CharBytes, TrailBytes)
{
    EXPECT_TRUE(SpinIsTrailByte(kUtf8, 0x80));
    EXPECT_TRUE(SpinIsTrailByte(kUtf8, 0xBF));
    EXPECT_FALSE(SpinIsTrailByte(kUtf8, 0x7F));
    EXPECT_FALSE(SpinIsTrailByte(kUtf8, 0xC0));
    EXPECT_FALSE(SpinIsTrailByte(kUtf8, 0));
    // A double-byte trail may be any byte but NUL, ASCII letters among them.
    EXPECT_TRUE(SpinIsTrailByte(kShiftJis, 'A'));
    EXPECT_TRUE(SpinIsTrailByte(kShiftJis, 0x81));
    EXPECT_FALSE(SpinIsTrailByte(kShiftJis, 0));
}

struct PrefixCase {
    const SpinCodePage* cp;
    const char* text;
    unsigned cbMax;
    unsigned prefix;
};

TEST(WholeCharPrefix, StopsBeforeACharacterThatWouldNotFit)
{
    // "a" "é" "€" "😀" in UTF-8: 1, 2, 3 and 4 bytes.
    const char* mixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    // "aア日" in code page 932: 0x83 0x41 has an ASCII trail.
    const char* sjis = "a\x83\x41\x93\xFA";
    const PrefixCase cases[] = {
        {&kUtf8, mixed, 0, 0},   {&kUtf8, mixed, 1, 1},   {&kUtf8, mixed, 2, 1},   {&kUtf8, mixed, 3, 3},
        {&kUtf8, mixed, 4, 3},   {&kUtf8, mixed, 5, 3},   {&kUtf8, mixed, 6, 6},   {&kUtf8, mixed, 9, 6},
        {&kUtf8, mixed, 10, 10}, {&kUtf8, mixed, 11, 10}, {&kUtf8, mixed, 255, 10},
        {&kShiftJis, sjis, 1, 1}, {&kShiftJis, sjis, 2, 1}, {&kShiftJis, sjis, 3, 3}, {&kShiftJis, sjis, 4, 3},
        {&kShiftJis, sjis, 5, 5}, {&kShiftJis, sjis, 6, 5},
        // Half-width katakana are single bytes in 932.
        {&kShiftJis, "\xB1\xB2\xB3", 2, 2},
        // Single-byte: the bound or the text's end, whatever the bytes.
        {&kSingle, "\x83\x41\xC3\xA9", 1, 1}, {&kSingle, "\x83\x41\xC3\xA9", 3, 3}, {&kSingle, "abc", 9, 3},
        {&kSingle, "", 5, 0},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << Printable(c.text) << " within " << c.cbMax);
        EXPECT_EQ(SpinWholeCharPrefix(c.text, c.cbMax, *c.cp), c.prefix);
    }
}

TEST(WholeCharPrefix, ACharacterCutByTheTextsEndIsLeftOut)
{
    // What the edit hands back into a short buffer may end inside a character.
    const PrefixCase cases[] = {
        {&kUtf8, "ab\xCE", 255, 2},          {&kUtf8, "ab\xE6\x97", 255, 2}, {&kUtf8, "\xF0\x9F\x98", 255, 0},
        {&kShiftJis, "ab\x93", 255, 2},      {&kShiftJis, "\x93", 1, 0},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(Printable(c.text));
        EXPECT_EQ(SpinWholeCharPrefix(c.text, c.cbMax, *c.cp), c.prefix);
    }
}

TEST(WholeCharPrefix, MalformedUtf8CountsByteByByte)
{
    // A lead byte that its next byte does not continue is a character of its own, so that the
    // ASCII letter after it is never swallowed; stray continuations and 0xC0, 0xF8 likewise.
    const PrefixCase cases[] = {
        {&kUtf8, "\xC3" "a", 1, 1},      {&kUtf8, "\xC3" "a", 2, 2}, {&kUtf8, "\xE2\x82" "a", 2, 2},
        {&kUtf8, "\xE2\x82" "a", 3, 3},  {&kUtf8, "\x80\x80", 1, 1}, {&kUtf8, "\xC0\xAF", 1, 1},
        {&kUtf8, "\xF8\x88\x80", 2, 2},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << Printable(c.text) << " within " << c.cbMax);
        EXPECT_EQ(SpinWholeCharPrefix(c.text, c.cbMax, *c.cp), c.prefix);
    }
}

// Every bound over a text of every UTF-8 length: the prefix is whole and the longest.
TEST(WholeCharPrefix, EveryBoundOfAMixedText)
{
    const std::vector<std::string> chars = {"\xCE\x91", "x", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xD0\x96",
                                            "\xE2\x82\xAC", "y", "\xF0\x90\x8D\x88"};
    std::string text;
    std::vector<unsigned> ends = {0};
    for (const std::string& ch : chars) {
        text += ch;
        ends.push_back(static_cast<unsigned>(text.size()));
    }
    for (unsigned cbMax = 0; cbMax <= text.size() + 1; ++cbMax) {
        unsigned expected = 0;
        for (unsigned end : ends) {
            if (end <= cbMax) {
                expected = end;
            }
        }
        EXPECT_EQ(SpinWholeCharPrefix(text.c_str(), cbMax, kUtf8), expected) << "within " << cbMax;
    }
}

} // namespace
