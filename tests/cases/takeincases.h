// takeincases.h - what taking typed text in does, as a table: the kind of typed text, the
// host's mode word, overtyping and zero fill decide what the edit shows afterwards, the result,
// the value, the number to fall back to, the overtyping mark and what is handed back. The
// take-in fuzzer and the native tests hold the value logic to it.
#ifndef TAKEINCASES_H
#define TAKEINCASES_H

#include <stdint.h>

enum TypedKind {
    TYPED_EMPTY,      // range mode: nothing typed
    TYPED_NOT_NUMBER, // range mode: text that is no valid number
    TYPED_OUTSIDE,    // range mode: a valid number outside the range
    TYPED_OWN_FORM,   // range mode: a number inside the range, written as that number's own text
    TYPED_OTHER_FORM, // range mode: a number inside the range in another form: 007, -, -0, 7 for 007
    TYPED_ITEM,       // list mode: a string of the list, case ignored
    TYPED_NO_ITEM,    // list mode: no string of the list
    TYPED_KIND_COUNT
};

// The mode words a row holds for, as a set.
const unsigned MODES_KEEP = 1U;    // word 0
const unsigned MODES_RESTORE = 2U; // word 1
const unsigned MODES_SILENT = 4U;  // every word from 2 on
const unsigned MODES_TAKING = MODES_KEEP | MODES_RESTORE;
const unsigned MODES_ANY = MODES_KEEP | MODES_RESTORE | MODES_SILENT;

enum FlagIs { FLAG_EITHER, FLAG_CLEAR, FLAG_SET };

enum EditAfter {
    EDIT_KEPT,      // the edit keeps the typed text and the parent hears nothing
    EDIT_GETS_VALUE // the edit is brought to the value's own text; the parent hears of a change
};
enum ValueAfter {
    VALUE_KEPT,     // the value on entry
    VALUE_TYPED,    // the typed number
    VALUE_FALLBACK, // the number to fall back to, held within the range
    VALUE_ITEM      // the index of the string typed
};
enum PrevAfter { PREV_KEPT, PREV_TYPED, PREV_OLD_VALUE };
enum OvertypeAfter { OVERTYPE_KEPT, OVERTYPE_CLEARED };
enum HandBack {
    HAND_NOTHING, // the host's integer keeps what it held
    HAND_TYPED,   // the typed number, inside the range or not
    HAND_VALUE    // the value after the call (in list mode the index)
};

struct TakeInRow {
    TypedKind kind;
    unsigned modes;
    FlagIs overtype;
    FlagIs zeroPad;
    EditAfter edit;
    bool result;
    ValueAfter value;
    PrevAfter prev;
    OvertypeAfter overtypeAfter;
    HandBack handBack;
};

const TakeInRow kTakeInRows[] = {
    // An empty edit stays empty, whatever the mode: nothing changes.
    {TYPED_EMPTY, MODES_ANY, FLAG_EITHER, FLAG_EITHER, EDIT_KEPT, false, VALUE_KEPT, PREV_KEPT, OVERTYPE_KEPT,
     HAND_VALUE},
    // Text that is no number stays as typed, unless mode 1 throws it away.
    {TYPED_NOT_NUMBER, MODES_RESTORE, FLAG_EITHER, FLAG_EITHER, EDIT_GETS_VALUE, false, VALUE_KEPT, PREV_KEPT,
     OVERTYPE_KEPT, HAND_VALUE},
    {TYPED_NOT_NUMBER, MODES_KEEP | MODES_SILENT, FLAG_EITHER, FLAG_EITHER, EDIT_KEPT, false, VALUE_KEPT, PREV_KEPT,
     OVERTYPE_KEPT, HAND_VALUE},
    // A number beyond the range is handed back as typed; mode 1 throws it away and falls back.
    {TYPED_OUTSIDE, MODES_RESTORE, FLAG_EITHER, FLAG_EITHER, EDIT_GETS_VALUE, false, VALUE_FALLBACK, PREV_KEPT,
     OVERTYPE_KEPT, HAND_TYPED},
    {TYPED_OUTSIDE, MODES_KEEP | MODES_SILENT, FLAG_EITHER, FLAG_EITHER, EDIT_KEPT, false, VALUE_KEPT, PREV_KEPT,
     OVERTYPE_KEPT, HAND_TYPED},
    // A number inside the range from word 2 on becomes the value and nothing else happens.
    {TYPED_OWN_FORM, MODES_SILENT, FLAG_EITHER, FLAG_EITHER, EDIT_KEPT, true, VALUE_TYPED, PREV_KEPT, OVERTYPE_KEPT,
     HAND_TYPED},
    {TYPED_OTHER_FORM, MODES_SILENT, FLAG_EITHER, FLAG_EITHER, EDIT_KEPT, true, VALUE_TYPED, PREV_KEPT,
     OVERTYPE_KEPT, HAND_TYPED},
    // Under modes 0 and 1, while typing: the number becomes the value and the one to fall back to.
    {TYPED_OWN_FORM, MODES_TAKING, FLAG_CLEAR, FLAG_EITHER, EDIT_GETS_VALUE, true, VALUE_TYPED, PREV_TYPED,
     OVERTYPE_KEPT, HAND_TYPED},
    {TYPED_OTHER_FORM, MODES_TAKING, FLAG_CLEAR, FLAG_EITHER, EDIT_GETS_VALUE, true, VALUE_TYPED, PREV_TYPED,
     OVERTYPE_KEPT, HAND_TYPED},
    // While overtyping, the value before stays the one to fall back to. A number in its own form
    // ends the overtyping; one in another form waits for the user, unless the control fills
    // with zeros and writes it out at once.
    {TYPED_OWN_FORM, MODES_TAKING, FLAG_SET, FLAG_EITHER, EDIT_GETS_VALUE, true, VALUE_TYPED, PREV_OLD_VALUE,
     OVERTYPE_CLEARED, HAND_TYPED},
    {TYPED_OTHER_FORM, MODES_TAKING, FLAG_SET, FLAG_SET, EDIT_GETS_VALUE, true, VALUE_TYPED, PREV_OLD_VALUE,
     OVERTYPE_KEPT, HAND_TYPED},
    {TYPED_OTHER_FORM, MODES_TAKING, FLAG_SET, FLAG_CLEAR, EDIT_KEPT, true, VALUE_KEPT, PREV_OLD_VALUE,
     OVERTYPE_CLEARED, HAND_NOTHING},
    // A list: a string of it becomes current; other text stays, unless mode 1 throws it away.
    // The fall-back and the overtyping mark belong to numbers alone.
    {TYPED_ITEM, MODES_TAKING, FLAG_EITHER, FLAG_EITHER, EDIT_GETS_VALUE, true, VALUE_ITEM, PREV_KEPT, OVERTYPE_KEPT,
     HAND_VALUE},
    {TYPED_ITEM, MODES_SILENT, FLAG_EITHER, FLAG_EITHER, EDIT_KEPT, true, VALUE_ITEM, PREV_KEPT, OVERTYPE_KEPT,
     HAND_VALUE},
    {TYPED_NO_ITEM, MODES_RESTORE, FLAG_EITHER, FLAG_EITHER, EDIT_GETS_VALUE, false, VALUE_KEPT, PREV_KEPT,
     OVERTYPE_KEPT, HAND_VALUE},
    {TYPED_NO_ITEM, MODES_KEEP | MODES_SILENT, FLAG_EITHER, FLAG_EITHER, EDIT_KEPT, false, VALUE_KEPT, PREV_KEPT,
     OVERTYPE_KEPT, HAND_VALUE},
};

inline unsigned ModesOfWord(unsigned word)
{
    return word == 0 ? MODES_KEEP : (word == 1 ? MODES_RESTORE : MODES_SILENT);
}

inline bool FlagMatches(FlagIs want, bool f)
{
    return want == FLAG_EITHER || (want == FLAG_SET) == f;
}

// The one row for a case; null when no row, or more than one, holds for it.
inline const TakeInRow* TakeInRowFor(TypedKind kind, unsigned word, bool fOvertype, bool fZeroPad)
{
    const TakeInRow* pFound = nullptr;
    for (const TakeInRow& row : kTakeInRows) {
        if (row.kind == kind && (row.modes & ModesOfWord(word)) != 0 && FlagMatches(row.overtype, fOvertype) &&
            FlagMatches(row.zeroPad, fZeroPad)) {
            if (pFound != nullptr) {
                return nullptr;
            }
            pFound = &row;
        }
    }
    return pFound;
}

// A call: the state on entry, the number typed (range mode, when valid) and the index of the
// string typed (list mode, -1 for none).
struct TakeInCall {
    int32_t nMin, nMax, nValue, nPrevValue;
    bool fOvertype;
    int32_t nTyped;
    int32_t iFound;
};

struct TakeInExpected {
    bool fEditGetsValue;
    bool fResult;
    int32_t nValue;
    int32_t nPrevValue;
    bool fOvertype;
    bool fHandBack;
    int32_t nHanded; // the integer handed back, when fHandBack
};

inline TakeInExpected TakeInExpectedOf(const TakeInRow& row, const TakeInCall& call)
{
    TakeInExpected e;
    e.fEditGetsValue = row.edit == EDIT_GETS_VALUE;
    e.fResult = row.result;
    switch (row.value) {
    case VALUE_KEPT:     e.nValue = call.nValue; break;
    case VALUE_TYPED:    e.nValue = call.nTyped; break;
    case VALUE_ITEM:     e.nValue = call.iFound; break;
    case VALUE_FALLBACK:
        e.nValue = call.nPrevValue > call.nMax ? call.nMax : (call.nPrevValue < call.nMin ? call.nMin : call.nPrevValue);
        break;
    }
    e.nPrevValue = row.prev == PREV_KEPT ? call.nPrevValue : (row.prev == PREV_TYPED ? call.nTyped : call.nValue);
    e.fOvertype = row.overtypeAfter == OVERTYPE_KEPT && call.fOvertype;
    e.fHandBack = row.handBack != HAND_NOTHING;
    e.nHanded = row.handBack == HAND_TYPED ? call.nTyped : e.nValue;
    return e;
}

#endif // TAKEINCASES_H
