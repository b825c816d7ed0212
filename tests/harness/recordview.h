// recordview.h - the control's private record, read and never written, for the few tests about
// what no message, text, geometry or pixel shows: the key timer's state, and the random use,
// whose invariants hold the whole record against what it must be after each operation. Every
// other test checks a control as a host sees it.
#ifndef RECORDVIEW_H
#define RECORDVIEW_H

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

// The whole record, field by field, for a control that has one; present is false for a window
// without a record (before WM_CREATE, after a failed one and once it is given back).
struct RecordView {
    bool present;
    const void* address;
    HINSTANCE instance;
    HWND arrows, edit, arrowOwner, arrowTarget;
    HBITMAP bitmaps[4];       // up, down, up disabled, down disabled
    UINT step;                // the step that its keys and arrows send
    DWORD keptEditStyle;      // the edit style last given to the edit
    bool list, rangeSet, notifyOnly, keyTimer, upPressed, downPressed, upShown, downShown, overtype, dialogTab;
    DWORD otherFlags;         // flag bits without a meaning; always 0
    int lo, hi, value, fallback;
    const void* itemsBlock;
    int itemCount;
    int padDigits, probeTimer, textLimit; // probeTimer: the low 16 bits of the last timer-availability probe
    HFONT font;
    RECT editPlace;           // in the control's client coordinates
    int wheelRemainder;       // the part of a wheel notch kept for the next turn
    HANDLE arrowTheme, frameTheme; // the theme data of the arrows and of the frame; NULL: none
};
RecordView ViewOf(HWND hwndCtl);
bool operator==(const RecordView& a, const RecordView& b);
std::ostream& operator<<(std::ostream& os, const RecordView& v);

// The copies of the list's strings that the record holds, also after a range.
std::vector<std::string> ItemsOf(HWND hwndCtl);

#endif // RECORDVIEW_H
