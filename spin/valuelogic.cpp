// valuelogic.cpp - number text, wrap-around step, list lookup and the take-in decision.
// No window and no system call here: the control's handlers read and write the windows.
#include "valuelogic.h"

#include <string.h>

namespace {

const uint64_t kMaxPositive = 2147483647U;
const uint64_t kMaxNegative = 2147483648U;

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsWithin(int32_t n, int32_t nMin, int32_t nMax)
{
    return n >= nMin && n <= nMax;
}

} // namespace

int32_t SpinParseNumber(const char* pszText, const char** ppszStop)
{
    const char* p = pszText;
    bool fNegative = false;
    if (*p == '-') {
        fNegative = true;
        ++p;
    }
    while (*p == '0') {
        ++p;
    }
    // Ten digits fit 64 bits with room to spare; the magnitude is cut afterwards.
    uint64_t magnitude = 0;
    for (int cDigits = 0; cDigits < SPIN_PARSE_MAX_DIGITS && IsDigit(*p); ++cDigits, ++p) {
        magnitude = magnitude * 10U + static_cast<uint64_t>(*p - '0');
    }
    *ppszStop = p;
    // Each sign has its own end of the 32-bit range, so that the text of every value, the
    // lowest included, reads back as that value.
    const uint64_t cap = fNegative ? kMaxNegative : kMaxPositive;
    if (magnitude > cap) {
        magnitude = cap;
    }
    const int64_t n = static_cast<int64_t>(magnitude);
    return static_cast<int32_t>(fNegative ? -n : n);
}

bool SpinIsValidNumber(const char* pszText, int32_t* pnValue)
{
    const char* pszStop = pszText;
    const int32_t n = SpinParseNumber(pszText, &pszStop);
    if (*pszText == '\0' || *pszStop != '\0') {
        return false;
    }
    *pnValue = n;
    return true;
}

void SpinFormatNumber(int32_t nValue, bool fZeroPad, unsigned cPadDigits, char* pszBuffer)
{
    const bool fNegative = nValue < 0;
    // The magnitude as unsigned, so that -2147483648 has 2147483648.
    uint32_t magnitude = fNegative ? 0U - static_cast<uint32_t>(nValue) : static_cast<uint32_t>(nValue);
    if (cPadDigits > SPIN_MAX_PAD) {
        cPadDigits = SPIN_MAX_PAD;
    }
    unsigned cch = 0;
    do {
        pszBuffer[cch++] = static_cast<char>('0' + magnitude % 10U);
        magnitude /= 10U;
    } while (magnitude != 0);
    if (fZeroPad) {
        // The sign takes one of the places.
        const unsigned cDigitsWanted = fNegative ? (cPadDigits > 0 ? cPadDigits - 1 : 0) : cPadDigits;
        while (cch < cDigitsWanted) {
            pszBuffer[cch++] = '0';
        }
    }
    if (fNegative) {
        pszBuffer[cch++] = '-';
    }
    pszBuffer[cch] = '\0';
    for (unsigned i = 0, j = cch - 1; i < j; ++i, --j) {
        const char ch = pszBuffer[i];
        pszBuffer[i] = pszBuffer[j];
        pszBuffer[j] = ch;
    }
}

int32_t SpinClampValue(int32_t nValue, int32_t nMin, int32_t nMax)
{
    if (nValue > nMax) {
        return nMax;
    }
    if (nValue < nMin) {
        return nMin;
    }
    return nValue;
}

int32_t SpinWrapStep(int32_t nMin, int32_t nMax, int32_t nValue, uint32_t nStep, bool fUp)
{
    // Positions are counted from the lower bound: the last one is the count of values less
    // one, which 32 bits always hold, so no step needs a 64-bit division.
    const uint32_t uLast = static_cast<uint32_t>(nMax) - static_cast<uint32_t>(nMin);
    const uint32_t uFrom = static_cast<uint32_t>(SpinClampValue(nValue, nMin, nMax)) - static_cast<uint32_t>(nMin);
    // The full range has 2^32 values, one more than a 32-bit count holds; there every step is
    // already less than the count.
    const uint32_t uStep = uLast == UINT32_MAX ? nStep : nStep % (uLast + 1U);
    uint32_t uTo;
    if (fUp) {
        const uint32_t uRoom = uLast - uFrom;
        uTo = uRoom < uStep ? uStep - uRoom - 1U : uFrom + uStep;
    } else {
        uTo = uFrom < uStep ? uLast - (uStep - uFrom - 1U) : uFrom - uStep;
    }
    return static_cast<int32_t>(static_cast<int64_t>(nMin) + static_cast<int64_t>(uTo));
}

bool SpinListItemFits(unsigned cchItem)
{
    return cchItem <= SPIN_MAX_LIMIT;
}

int32_t SpinFindItem(const char* const* ppszItems, unsigned cItems, char* pszQuery, bool fPrefix,
                     SpinFoldCase pfnFold, SpinTextEqual pfnEqual)
{
    const size_t cchQuery = strlen(pszQuery);
    if (cchQuery > 0) {
        pfnFold(pszQuery, static_cast<unsigned>(cchQuery));
    }
    char szItem[SPIN_TEXT_CHARS];
    for (unsigned i = 0; i < cItems; ++i) {
        const size_t cchItem = strlen(ppszItems[i]);
        if (cchItem >= sizeof(szItem)) {
            continue;
        }
        memset(szItem, 0, sizeof(szItem));
        memcpy(szItem, ppszItems[i], cchItem);
        pfnFold(szItem, static_cast<unsigned>(sizeof(szItem)));
        if (fPrefix && cchQuery < sizeof(szItem)) {
            szItem[cchQuery] = '\0';
        }
        if (pfnEqual(pszQuery, szItem)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

SpinTakeInMode SpinTakeInModeOf(unsigned modeWord)
{
    if (modeWord == SPIN_TAKEIN_KEEP) {
        return SPIN_TAKEIN_KEEP;
    }
    return modeWord == SPIN_TAKEIN_RESTORE ? SPIN_TAKEIN_RESTORE : SPIN_TAKEIN_SILENT;
}

SpinTakeIn SpinDecideRangeTakeIn(const SpinTakeInState& state, const char* pszText, SpinTakeInMode mode)
{
    SpinTakeIn out;
    out.nValue = state.nValue;
    out.nPrevValue = state.nPrevValue;
    out.fOvertype = state.fOvertype;
    out.action = SPIN_EDIT_UNTOUCHED;
    out.fShowsValue = false;
    out.fResult = false;
    out.fHandBack = true;
    out.nTyped = 0;
    out.fTyped = SpinIsValidNumber(pszText, &out.nTyped);

    if (!out.fTyped) {
        // Letters give way to the value's text; an empty edit always stays empty.
        if (mode == SPIN_TAKEIN_RESTORE && *pszText != '\0') {
            out.action = SPIN_EDIT_SYNC;
        }
        return out;
    }
    const int32_t n = out.nTyped;
    if (!IsWithin(n, state.nMin, state.nMax)) {
        if (mode == SPIN_TAKEIN_RESTORE) {
            // Falling back must not leave the value outside its own range.
            out.nValue = SpinClampValue(state.nPrevValue, state.nMin, state.nMax);
            out.action = SPIN_EDIT_SYNC;
        }
        return out;
    }
    out.fResult = true;
    out.nValue = n;
    if (mode == SPIN_TAKEIN_SILENT) {
        return out;
    }

    char szFormatted[SPIN_NUMBER_CHARS];
    SpinFormatNumber(n, state.fZeroPad, state.cPadDigits, szFormatted);
    // Both texts hold only digits and a leading '-', where comparing bytes is the system's rule.
    const bool fOwnForm = strcmp(szFormatted, pszText) == 0;
    out.action = SPIN_EDIT_SYNC;
    out.fShowsValue = fOwnForm;
    if (!state.fOvertype) {
        out.nPrevValue = n;
    } else if (fOwnForm) {
        out.nPrevValue = state.nValue;
        out.fOvertype = false;
    } else if (state.fZeroPad) {
        out.nPrevValue = state.nValue;
    } else {
        // The user is still overtyping a number in another form: leave the text alone.
        out.nValue = state.nValue;
        out.nPrevValue = state.nValue;
        out.fOvertype = false;
        out.action = SPIN_EDIT_UNTOUCHED;
        out.fHandBack = false;
    }
    return out;
}

SpinTakeIn SpinDecideListTakeIn(int32_t nValue, int32_t nPrevValue, bool fOvertype, int32_t iFound,
                                SpinTakeInMode mode)
{
    SpinTakeIn out;
    out.nValue = nValue;
    out.nPrevValue = nPrevValue;
    out.fOvertype = fOvertype;
    out.action = SPIN_EDIT_UNTOUCHED;
    out.fShowsValue = false;
    out.fResult = iFound >= 0;
    out.fHandBack = true;
    out.fTyped = false;
    out.nTyped = 0;
    if (iFound >= 0) {
        out.nValue = iFound;
        if (mode != SPIN_TAKEIN_SILENT) {
            out.action = SPIN_EDIT_SYNC;
        }
    } else if (mode == SPIN_TAKEIN_RESTORE) {
        out.action = SPIN_EDIT_SYNC;
    }
    return out;
}

unsigned SpinCharBytes(const SpinCodePage& cp, unsigned char bLead)
{
    if (cp.fUtf8) {
        // 0xC2..0xDF begin two bytes, 0xE0..0xEF three, 0xF0..0xF4 four; 0xC0, 0xC1 and 0xF5
        // and above begin nothing in well-formed text.
        if (bLead >= 0xC2 && bLead <= 0xDF) {
            return 2;
        }
        if (bLead >= 0xE0 && bLead <= 0xEF) {
            return 3;
        }
        if (bLead >= 0xF0 && bLead <= 0xF4) {
            return 4;
        }
        return 1;
    }
    return cp.pfnLead != NULL && cp.pfnLead(bLead) ? 2 : 1;
}

bool SpinIsTrailByte(const SpinCodePage& cp, unsigned char b)
{
    if (cp.fUtf8) {
        return b >= 0x80 && b <= 0xBF;
    }
    return b != 0;
}

unsigned SpinWholeCharPrefix(const char* pszText, unsigned cbMax, const SpinCodePage& cp)
{
    unsigned cb = 0;
    while (cb < cbMax && pszText[cb] != '\0') {
        unsigned cbChar = SpinCharBytes(cp, static_cast<unsigned char>(pszText[cb]));
        for (unsigned i = 1; i < cbChar; ++i) {
            const unsigned char b = static_cast<unsigned char>(pszText[cb + i]);
            if (b == 0) {
                return cb; // the text ends inside this character
            }
            if (!SpinIsTrailByte(cp, b)) {
                cbChar = 1;
                break;
            }
        }
        if (cbChar > cbMax - cb) {
            break;
        }
        cb += cbChar;
    }
    return cb;
}
