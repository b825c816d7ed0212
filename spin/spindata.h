// spindata.h - the spin control's state record, its flag bits and constants, its accessors, and
// the few services that the control, the edit subclass and the arrows all use.
#ifndef SPINDATA_H
#define SPINDATA_H

#include <windows.h>

#include "valuelogic.h"
#include "velmorak.h"

// Flag bits of SPINDATA::fFlags; every other bit stays 0.
#define SPF_LIST         0x00000001UL // list mode: nValue indexes ppszItems
#define SPF_RANGESET     0x00000002UL // a range or list was set; value requests are refused before
#define SPF_NOSTEP       0x00000004UL // notification-only: key and arrow steps send no step message
#define SPF_KEYTIMER     0x00000008UL // IDT_KEYREPEAT counts as running on the control
#define SPF_DOWNPRESSED  0x00000010UL // the lower arrow button is held with the mouse
#define SPF_UPPRESSED    0x00000020UL // the upper arrow button is held with the mouse
#define SPF_DOWNSHOWN    0x00000040UL // the lower button was invalidated to show it pressed
#define SPF_UPSHOWN      0x00000080UL // the upper button was invalidated to show it pressed
#define SPF_DIALOGTAB    0x00000100UL // a dialog manager hands the edit the Tab key-down to come
#define SPF_OVERTYPE     0x80000000UL // numeric typing replaces text from the start, or '.' was typed

#define IDC_SPINEDIT     1        // child id of the edit
#define IDT_ARROWREPEAT  0xFF01   // arrows window: the delay before auto-repeat
#define IDT_KEYREPEAT    0xFF02   // control: runs while a step key is held (SPS_ACCELERATE)

#define STEP_CEILING     0x10000000U // acceleration doubles nStep only below this

// Window extra bytes of the control: 4 bytes that stay 0, then the record pointer.
#define SPIN_RECORD_OFFSET 4
#define SPIN_WND_EXTRA     SPIN_EXTRA_BYTES

// SPINDATA::iHot: the arrow button under the pointer, followed only while themed.
#define SPIN_HOT_NONE  0
#define SPIN_HOT_UPPER 1
#define SPIN_HOT_LOWER 2

typedef struct tagSPINDATA {
    HINSTANCE hInstance;      // the creator's instance, also that of both children
    HWND      hwndArrows;     // the arrows child; NULL without SPS_ARROWS (then no bitmaps either)
    HWND      hwndEdit;       // the edit child, id IDC_SPINEDIT
    WNDPROC   pfnEditProc;    // the edit's own procedure, saved when it was subclassed: edits made
                              // under different activation contexts have different ones
    HWND      hwndArrowOwner; // receives our focus reports besides the parent; never NULL
    HWND      hwndArrowTarget;// the control our arrows drive; NULL when none
    HBITMAP   hbmUp;          // arrow bitmaps, loaded with SPS_ARROWS
    HBITMAP   hbmDown;
    HBITMAP   hbmUpDisabled;
    HBITMAP   hbmDownDisabled;
    UINT      nStep;          // step sent by the step keys and the arrows; at most STEP_CEILING
    DWORD     dwEditStyle;    // the edit style last given to the edit
    DWORD     dwEditAlign;    // ES_CENTER, ES_RIGHT or 0: the edit's alignment, which an Edit takes
                              // at its creation and keeps for its life
    DWORD     fFlags;         // SPF_*
    INT       nMax;           // upper bound, or the last item index in list mode
    INT       nMin;           // lower bound, or 0 in list mode
    INT       nValue;         // the value, or the current item index in list mode
    LPSTR*    ppszItems;      // cItems copies of the host's strings, local heap
    WORD      cPadDigits;     // zero-fill width, 0..11
    WORD      idProbeTimer;   // low 16 bits of the last timer-availability probe
    WORD      cchLimit;       // text limit last given to the edit, 0..255
    WORD      cItems;         // number of strings in ppszItems
    HFONT     hFont;          // the font last set; the host's, never deleted
    INT       xEdit;          // edit placement, pixels in the control's client coordinates
    INT       yEdit;
    INT       cxEdit;
    INT       cyEdit;
    INT       nPrevValue;     // the value to fall back to when typed text is thrown away
    BOOL      fSharesPictures;// counted among the controls with arrows that share their thread's
                              // pictures of the arrows; FALSE when that count could not be had
    INT       nWheelRemainder;// wheel turn not yet stepped, 1/WHEEL_DELTA notches; under a notch
                              // either way between wheel messages, 0 while the edit lacks the focus
    struct SpinAccessible* pAccessible; // what screen readers are handed; NULL until the first asks
    HANDLE    hthemeArrows;   // the theme's "Spin" data for the arrows, opened at a paint; or NULL
    HANDLE    hthemeFrame;    // the theme's "Edit" data for the frame, opened at a paint; or NULL
    UINT      iHot;           // SPIN_HOT_*; a leave is tracked while it is not SPIN_HOT_NONE
} SPINDATA;

inline SPINDATA* SpinDataFromWindow(HWND hwnd)
{
    return reinterpret_cast<SPINDATA*>(GetWindowLongPtrA(hwnd, SPIN_RECORD_OFFSET));
}

inline void SetSpinDataOfWindow(HWND hwnd, SPINDATA* pData)
{
    SetWindowLongPtrA(hwnd, SPIN_RECORD_OFFSET, reinterpret_cast<LONG_PTR>(pData));
}

// A host may destroy the control from inside any notification: after every call out, go on
// only while the window still holds this record.
inline BOOL SpinIsAlive(HWND hwnd, const SPINDATA* pData)
{
    return IsWindow(hwnd) && SpinDataFromWindow(hwnd) == pData;
}

inline DWORD SpinStyle(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

// A window's class name, read into a buffer of SPIN_CLASS_NAME_CHARS: a name of at most seven
// characters ("#32770", "Static") comes whole, a longer one is cut and so never equals one of
// those. FALSE when the name cannot be had.
#define SPIN_CLASS_NAME_CHARS 8
inline BOOL SpinClassNameOf(HWND hwnd, char (&szClass)[SPIN_CLASS_NAME_CHARS])
{
    return GetClassNameA(hwnd, szClass, SPIN_CLASS_NAME_CHARS) != 0;
}

inline HWND SpinParent(HWND hwnd)
{
    return reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWLP_HWNDPARENT));
}

// The edit's text into cch bytes, as GetWindowTextA gives it: the number of bytes copied, and
// nothing for a cch of 0.
int ReadSpinEdit(const SPINDATA* pData, LPSTR pszText, int cch);

// A centred or right-aligned edit keeps its text on one line of any width: called whenever the
// edit has laid out its lines anew (made, resized, given a font or margins).
void FitSpinEditLines(const SPINDATA* pData);

// The record of a live spin control of this process, or NULL for any other window: a window
// handle taken from a message must never lead to reading some other window's extra bytes.
SPINDATA* SpinTargetData(HWND hwndTarget);

// The one form of a notification: WM_COMMAND to hwndTo with the id of hwndCtl and the code, and
// hwndNamed as lParam. Nearly always all three are the control and its parent, as below; the
// arrow owner's focus reports and the release of shared arrows name other windows.
void SendSpinNotification(HWND hwndTo, HWND hwndCtl, UINT code, HWND hwndNamed);

inline void NotifySpinParent(HWND hwnd, UINT code)
{
    SendSpinNotification(SpinParent(hwnd), hwnd, code, hwnd);
}

// Sync and notify: unless the edit already shows the value's own text, the edit is given it and
// the parent hears SPN_CHANGE. pszEdit is the edit's text when the caller has just read it, or
// NULL to read it here. TRUE when the parent was told (the host may have destroyed the control
// in that report).
BOOL SyncAndNotify(HWND hwnd, SPINDATA* pData, LPCSTR pszEdit);

// Zero-filled blocks of the local heap, for the record, the list copies and the accessible object.
void* SpinAlloc(UINT cb);
BOOL SpinFree(void* pv);

// The list lookup with the system's case folding and comparison; pszQuery is folded in place.
INT FindInSpinList(const SPINDATA* pData, LPSTR pszQuery, BOOL fPrefix);

// The process's code page, for the rules that must never split a character.
SpinCodePage SpinProcessCodePage();

// The box's texts: no timer could be had to start one, or to stop one.
extern const char g_szNoTimer[];
extern const char g_szNoTimerAtStop[];

// The modal Retry/Cancel box shown when the system has no timer left: TRUE for Retry. It runs a
// message loop, in which the host may destroy the control.
BOOL TimerRetryBox(HWND hwndOwner, LPCSTR pszText);

#endif // SPINDATA_H
