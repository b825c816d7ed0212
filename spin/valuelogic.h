// valuelogic.h - the spin control's value rules that need no window: parsing and formatting
// numbers, the wrap-around step, list lookup and the take-in decision of typed text. Plain
// types only, so that this part also builds natively under sanitizers and a fuzzer.
#ifndef VALUELOGIC_H
#define VALUELOGIC_H

#include <stdint.h>

#define SPIN_PARSE_MAX_DIGITS 10  // significant digits read before the parse stops
#define SPIN_NUMBER_CHARS     12  // a formatted number and its NUL: a sign and 10 digits, or 11 places
#define SPIN_TEXT_CHARS       256 // text read back from the edit, or a list item's work copy, and its NUL
#define SPIN_MAX_PAD          (SPIN_NUMBER_CHARS - 1) // the widest zero fill
#define SPIN_MAX_LIMIT        (SPIN_TEXT_CHARS - 1)   // the largest text limit and the longest list string

// Reads an optional leading '-', zeros, then up to 10 digits; stores where it stopped.
// Numbers beyond the 32-bit range read as its nearer end: 2147483647 or -2147483648.
int32_t SpinParseNumber(const char* pszText, const char** ppszStop);

// The valid-number rule: not empty and parsed to its end. Stores the number when valid.
bool SpinIsValidNumber(const char* pszText, int32_t* pnValue);

// Writes the decimal text of nValue, zero-filled to cPadDigits places (0..11) when fZeroPad.
void SpinFormatNumber(int32_t nValue, bool fZeroPad, unsigned cPadDigits, char* pszBuffer);

// The wrap-around step within nMin..nMax (nMin <= nMax), in 64 bits so that every range,
// the full 32-bit one included, wraps without overflow. nValue is held within the range first.
int32_t SpinWrapStep(int32_t nMin, int32_t nMax, int32_t nValue, uint32_t nStep, bool fUp);

// Upper bound tested first, as the control clamps.
int32_t SpinClampValue(int32_t nValue, int32_t nMin, int32_t nMax);

// Case folding in place over cch bytes (the control passes CharUpperBuffA's rule).
typedef void (*SpinFoldCase)(char* psz, unsigned cch);

// Whether two texts are the same (the control passes lstrcmpA's rule, which follows the user's
// locale and may find texts of different bytes equal).
typedef bool (*SpinTextEqual)(const char* pszA, const char* pszB);

// Index of the first item equal to the query (or beginning with it, fPrefix), both folded with
// pfnFold and compared with pfnEqual; -1 when none. The query is folded in place and must be
// shorter than SPIN_TEXT_CHARS; a longer item is never compared.
int32_t SpinFindItem(const char* const* ppszItems, unsigned cItems, char* pszQuery, bool fPrefix,
                     SpinFoldCase pfnFold, SpinTextEqual pfnEqual);

// A list string is refused when it is longer than the edit can ever show and hand back.
bool SpinListItemFits(unsigned cchItem);

// How typed text is taken in: the host's mode word, 2 and above all meaning SPIN_TAKEIN_SILENT.
enum SpinTakeInMode {
    SPIN_TAKEIN_KEEP = 0,    // a value is taken; other text stays as typed
    SPIN_TAKEIN_RESTORE = 1, // as KEEP, and text that is no value gives way to the value's own
    SPIN_TAKEIN_SILENT = 2   // a value is taken; the edit is never touched
};

SpinTakeInMode SpinTakeInModeOf(unsigned modeWord);

// What SPM_GETVALUE does with the typed text.
enum SpinEditAction {
    SPIN_EDIT_UNTOUCHED, // the edit keeps its text, the parent hears nothing
    SPIN_EDIT_SYNC       // the edit is brought to the value's text (the parent hears of a change)
};

struct SpinTakeInState {
    int32_t nMin;
    int32_t nMax;
    int32_t nValue;
    int32_t nPrevValue;
    bool fOvertype;
    bool fZeroPad;
    unsigned cPadDigits;
};

struct SpinTakeIn {
    int32_t nValue;
    int32_t nPrevValue;
    bool fOvertype;
    SpinEditAction action;
    bool fShowsValue; // the typed text is already the new value's own: a sync would change nothing
    bool fResult;   // the message result
    bool fHandBack; // false only for the overtyping row that leaves the typed text alone
    bool fTyped;    // the text was a valid number: the integer hand-back gets nTyped
    int32_t nTyped;
};

// Range mode: the decision for typed text. A value that falls back to nPrevValue is held within
// the range.
SpinTakeIn SpinDecideRangeTakeIn(const SpinTakeInState& state, const char* pszText, SpinTakeInMode mode);

// List mode: iFound is the exact match of the typed text or -1.
SpinTakeIn SpinDecideListTakeIn(int32_t nValue, int32_t nPrevValue, bool fOvertype, int32_t iFound,
                                SpinTakeInMode mode);

// How the process's code page makes characters of bytes: single-byte, double-byte (a lead byte
// and one trail byte), or UTF-8 (a lead byte and one to three continuation bytes).
typedef bool (*SpinIsLeadByte)(unsigned char b);

struct SpinCodePage {
    bool fUtf8;             // code page 65001
    SpinIsLeadByte pfnLead; // the double-byte code page's lead bytes; NULL when single-byte or UTF-8
};

#define SPIN_MAX_CHAR_BYTES 4 // the longest character of any code page: a 4-byte UTF-8 sequence

// The bytes of a character that begins with bLead: 1 for a single byte, and for a byte that can
// begin no longer character.
unsigned SpinCharBytes(const SpinCodePage& cp, unsigned char bLead);

// Whether b may follow a lead byte within one character.
bool SpinIsTrailByte(const SpinCodePage& cp, unsigned char b);

// The length in bytes of the longest prefix of pszText that is made of whole characters and
// takes at most cbMax bytes. A character cut off by the text's end is no whole character; a lead
// byte followed by a byte that cannot continue it counts as a character of its own. In a
// single-byte code page this is the smaller of cbMax and the text's length.
unsigned SpinWholeCharPrefix(const char* pszText, unsigned cbMax, const SpinCodePage& cp);

#endif // VALUELOGIC_H
