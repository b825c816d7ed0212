// valuehost.h - what the value tests share: controls made in range or list mode with a known
// value and a quiet recorder, the state of the value model read back as one comparable record,
// and SPN_CHANGE sequences written as the texts that the parent sees.
#ifndef VALUEHOST_H
#define VALUEHOST_H

#include "spintest.h"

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

inline ValueState StateOf(HWND ctl)
{
    return {StoredValueOf(ctl), FallbackValueOf(ctl), IsOvertyping(ctl), TextOf(EditOf(ctl))};
}

// The whole record and the edit's text: a refused request must change neither.
struct Snapshot {
    explicit Snapshot(HWND ctl) : view(ViewOf(ctl)), edit(TextOf(EditOf(ctl))) {}
    ::testing::AssertionResult SameAs(HWND ctl) const
    {
        const Snapshot now(ctl);
        if (now.view == view && now.edit == edit) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "before: " << view << ", edit \"" << edit << "\"\n now:    "
                                             << now.view << ", edit \"" << now.edit << "\"";
    }
    RecordView view;
    std::string edit;
};

#endif // VALUEHOST_H
