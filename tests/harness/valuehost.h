// valuehost.h - what the value tests share: controls made in range or list mode with a known
// value and a quiet recorder, the state of the value model and what a host can see of a control
// read back with messages, and SPN_CHANGE sequences written as the texts that the parent sees.
#ifndef VALUEHOST_H
#define VALUEHOST_H

#include "spintest.h"

#include <climits>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

const int kValueId = 100; // the id of every control that these tests make

// A range-mode control at value, its edit showing it, nothing recorded yet.
inline HWND MakeRangeControl(Host& host, DWORD style, int lo, int hi, int value)
{
    HWND ctl = host.Create(style, kValueId);
    EXPECT_EQ(Send(ctl, SPM_SETRANGE, static_cast<WPARAM>(hi), lo), TRUE);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(value)), TRUE);
    host.rec.Clear();
    return ctl;
}

// A list-mode control at item index, nothing recorded yet.
inline HWND MakeListControl(Host& host, DWORD style, const std::vector<const char*>& items, int index)
{
    HWND ctl = host.Create(style, kValueId);
    EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items.data()), static_cast<LPARAM>(items.size())),
              TRUE);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(index)), TRUE);
    host.rec.Clear();
    return ctl;
}

inline const std::vector<const char*>& Months()
{
    static const std::vector<const char*> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return months;
}

// SPN_CHANGE of the control, once per text, each text being what its edit showed then.
inline std::vector<Event> Changes(std::initializer_list<const char*> texts)
{
    std::vector<Event> notes;
    for (const char* text : texts) {
        notes.push_back({SPN_CHANGE, kValueId, text});
    }
    return notes;
}

// The value as SPM_GETVALUE hands it back over an empty edit, which takes nothing in and changes
// nothing: the edit's text and selection are put back after. kNoValue before any range or list.
const int kNoValue = -777;
inline int ValueWithoutTakeIn(HWND ctl)
{
    const std::string shown = TextOf(EditOf(ctl));
    const LRESULT sel = Send(EditOf(ctl), EM_GETSEL);
    SetEditText(ctl, "");
    int n = kNoValue;
    Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0);
    SetEditText(ctl, shown.c_str());
    Send(EditOf(ctl), EM_SETSEL, LOWORD(sel), HIWORD(sel));
    return n;
}

// The value that typed text which is thrown away falls back to: a typed number beyond a range
// that holds nearly every value, thrown away. The fall-back is held within the range, so the
// largest values are found beyond another range. Changes the control and reports to its parent.
inline int FallbackOf(HWND ctl)
{
    Send(ctl, SPM_SETRANGE, static_cast<WPARAM>(INT_MAX - 1), INT_MIN);
    SetEditText(ctl, "2147483647");
    Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, SPGV_RESTORE));
    const int n = ValueWithoutTakeIn(ctl);
    if (n != INT_MAX - 1) {
        return n;
    }
    Send(ctl, SPM_SETRANGE, static_cast<WPARAM>(INT_MAX), INT_MIN + 2);
    SetEditText(ctl, "-2147483647");
    Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, SPGV_RESTORE));
    return ValueWithoutTakeIn(ctl);
}

// Whether typing is marked as over a selection from the start: a number then stays as typed when
// it is not in the value's own form. Changes the control and reports to its parent.
inline bool OvertypeMarked(HWND ctl)
{
    const int kFar = -1000000;
    const LONG style = GetWindowLongA(ctl, GWL_STYLE);
    SetWindowLongA(ctl, GWL_STYLE, style & ~SPS_ZEROPAD);
    Send(ctl, SPM_SETRANGE, static_cast<WPARAM>(kFar), kFar);
    SetEditText(ctl, "-01000000");
    Send(ctl, SPM_GETVALUE, 0, 0);
    SetWindowLongA(ctl, GWL_STYLE, style);
    return TextOf(EditOf(ctl)) == "-01000000";
}

// Marks typing as over a selection from the start, as a character typed over the whole text of
// a numeric control does; this one is refused, so the text stays. A non-empty text.
inline void MarkOvertyping(HWND ctl)
{
    const LONG style = GetWindowLongA(ctl, GWL_STYLE);
    SetWindowLongA(ctl, GWL_STYLE, style | SPS_NUMERIC);
    Send(EditOf(ctl), EM_SETSEL, 0, -1);
    Send(EditOf(ctl), WM_CHAR, 'x', 1);
    SetWindowLongA(ctl, GWL_STYLE, style);
}

// Gives the control a fall-back value: that number typed and taken in, in a range that holds it.
// The caller sets the control's own range or list and value afterwards.
inline void GiveFallback(HWND ctl, int nFallback)
{
    Send(ctl, SPM_SETRANGE, static_cast<WPARAM>(nFallback), nFallback);
    SetEditText(ctl, std::to_string(nFallback).c_str());
    Send(ctl, SPM_GETVALUE, 0, 0);
}

// The part of a control's state that the value messages change.
struct ValueState {
    int value;
    int prev;
    bool overtype;
    std::string edit;
};

inline bool operator==(const ValueState& a, const ValueState& b)
{
    return a.value == b.value && a.prev == b.prev && a.overtype == b.overtype && a.edit == b.edit;
}

inline std::ostream& operator<<(std::ostream& os, const ValueState& s)
{
    return os << "{value " << s.value << ", prev " << s.prev << ", overtype " << s.overtype << ", edit \"" << s.edit
              << "\"}";
}

// That state, learnt with messages: the fall-back and the mark are found by taking further text
// in, which changes the control and reports to its parent. The last look at a control, after
// its reports were taken.
inline ValueState StateOf(HWND ctl)
{
    ValueState s;
    s.edit = TextOf(EditOf(ctl));
    s.value = ValueWithoutTakeIn(ctl);
    s.prev = FallbackOf(ctl);
    s.overtype = OvertypeMarked(ctl);
    return s;
}

// The strings of a list-mode control as it shows them, each made current in turn with
// SPM_SETVALUE (whose reports go to its parent), and the value put back.
inline std::vector<std::string> ItemsShownBy(HWND ctl)
{
    const int nValue = ValueWithoutTakeIn(ctl);
    std::vector<std::string> items;
    for (WPARAM i = 0; Send(ctl, SPM_SETVALUE, i) != FALSE; ++i) {
        items.push_back(TextOf(EditOf(ctl)));
    }
    Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(nValue));
    return items;
}

// What a host can read of a control without changing it: the edit's text, selection, limit and
// style, the range, the value over an empty edit and the font. A refused request changes none.
struct Snapshot {
    explicit Snapshot(HWND ctl)
        : edit(TextOf(EditOf(ctl))), sel(Send(EditOf(ctl), EM_GETSEL)), limit(Send(EditOf(ctl), EM_GETLIMITTEXT)),
          editStyle(GetWindowLongA(EditOf(ctl), GWL_STYLE)), range(RangeOf(ctl)), value(ValueWithoutTakeIn(ctl)),
          font(Send(ctl, WM_GETFONT))
    {
    }
    ::testing::AssertionResult SameAs(HWND ctl) const
    {
        const Snapshot now(ctl);
        if (now.edit == edit && now.sel == sel && now.limit == limit && now.editStyle == editStyle &&
            now.range == range && now.value == value && now.font == font) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "before: " << *this << "\n now:    " << now;
    }
    friend std::ostream& operator<<(std::ostream& os, const Snapshot& s)
    {
        return os << "{edit \"" << s.edit << "\", selection " << LOWORD(s.sel) << ".." << HIWORD(s.sel) << ", limit "
                  << s.limit << ", edit style 0x" << std::hex << s.editStyle << std::dec << ", range " << s.range
                  << ", value " << s.value << ", font " << s.font << "}";
    }
    std::string edit;
    LRESULT sel;
    LRESULT limit;
    LONG editStyle;
    std::string range;
    int value;
    LRESULT font;
};

#endif // VALUEHOST_H
