// recordview.h - what the tests read and set of a control's private record: the state that no
// message, text, geometry or pixel shows (the arrows' pressed marks and step, the link fields,
// the key timer, the fall-back value, the overtype mark, the zero-fill width, the list's
// copies, what the control remembers of its edit), each by its own name, and the whole record
// as one comparable view for "nothing changed". Everything a host can see is read as a host
// would, through messages and the edit's text.
#ifndef RECORDVIEW_H
#define RECORDVIEW_H

#include <windows.h>

#include "spindata.h"

#include <ostream>
#include <string>
#include <vector>

// Linking.
HWND ArrowTargetOf(HWND hwndCtl);  // the control that hwndCtl's arrows drive; NULL when none
HWND ArrowOwnerOf(HWND hwndCtl);   // the window told of hwndCtl's focus besides its parent
bool IsNotifyOnly(HWND hwndCtl);   // key and arrow steps send no step message to it

// The arrows, as the control keeps them.
UINT StepOf(HWND hwndCtl);         // the step that its keys and arrows send
void SetStepOf(HWND hwndCtl, UINT nStep);
bool IsUpPressed(HWND hwndCtl);
bool IsDownPressed(HWND hwndCtl);
bool IsUpShown(HWND hwndCtl);      // the upper button was invalidated to show it pressed
bool IsDownShown(HWND hwndCtl);
void MarkPressed(HWND hwndCtl, bool fUp, bool fDown); // the pressed marks alone, as if held
enum ArrowBitmap { kUpBitmap, kDownBitmap, kUpDisabledBitmap, kDownDisabledBitmap };
HBITMAP ArrowBitmapOf(HWND hwndCtl, ArrowBitmap which);
void SetArrowBitmap(HWND hwndCtl, ArrowBitmap which, HBITMAP hbm);

// The theme.
HANDLE ArrowThemeOf(HWND hwndCtl);  // the theme data of the arrows and of the frame; NULL: none
HANDLE FrameThemeOf(HWND hwndCtl);
UINT HotButtonOf(HWND hwndCtl);     // SPIN_HOT_*

// The key timer.
bool KeyTimerRunning(HWND hwndCtl); // counts as running: started and not yet stopped
WORD ProbeTimerOf(HWND hwndCtl);    // the low 16 bits of the last timer-availability probe

// The value model, where typed text and the value part.
bool IsListMode(HWND hwndCtl);
int StoredValueOf(HWND hwndCtl);    // the value itself, whatever the edit shows
int FallbackValueOf(HWND hwndCtl);  // what typed text that is thrown away falls back to
int WheelRemainderOf(HWND hwndCtl); // the part of a wheel notch kept for the next turn
void SetFallbackValue(HWND hwndCtl, int nValue);
bool IsOvertyping(HWND hwndCtl);
void SetOvertyping(HWND hwndCtl, bool fOvertype);
int PadDigitsOf(HWND hwndCtl);      // the zero-fill width
int TextLimitOf(HWND hwndCtl);      // the text limit last given to the edit, as the control keeps it
int ItemCountOf(HWND hwndCtl);      // strings in the list the control holds, also after a range
std::vector<std::string> ItemsOf(HWND hwndCtl);
const void* ItemsBlockOf(HWND hwndCtl);           // the list's array: tells a kept list from a new one
const char* ItemCopyOf(HWND hwndCtl, int index);  // where the control keeps one string

// What the control remembers of its edit.
DWORD KeptEditStyleOf(HWND hwndCtl); // the edit style last given to the edit
void SetKeptEditStyle(HWND hwndCtl, DWORD dwStyle);
RECT KeptEditPlaceOf(HWND hwndCtl);  // the edit's placement, in the control's client coordinates

// The whole record, field by field, for a control that has one.
struct RecordView {
    bool present;             // the window holds a record
    const void* address;
    HINSTANCE instance;
    HWND arrows, edit, arrowOwner, arrowTarget;
    HBITMAP bitmaps[4];       // by ArrowBitmap
    UINT step;
    DWORD keptEditStyle;
    bool list, rangeSet, notifyOnly, keyTimer, upPressed, downPressed, upShown, downShown, overtype, dialogTab;
    DWORD otherFlags;         // flag bits without a meaning; always 0
    int lo, hi, value, fallback;
    const void* itemsBlock;
    int itemCount;
    int padDigits, probeTimer, textLimit;
    HFONT font;
    RECT editPlace;
};
RecordView ViewOf(HWND hwndCtl);
bool operator==(const RecordView& a, const RecordView& b);
std::ostream& operator<<(std::ostream& os, const RecordView& v);

// Where the control's record lives: NULL before WM_CREATE makes it and once it is given back.
const void* RecordAddressOf(HWND hwndCtl);

#endif // RECORDVIEW_H
