// spindata.h - the spin control's state record, its flag bits and constants, and the internal
// operations that the control, the edit subclass and the arrows share.
#ifndef SPINDATA_H
#define SPINDATA_H

#include <windows.h>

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
#define SPF_OVERTYPE     0x80000000UL // numeric typing replaces text from the start, or '.' was typed

#define IDC_SPINEDIT     1        // child id of the edit
#define IDT_ARROWREPEAT  0xFF01   // arrows window: the delay before auto-repeat
#define IDT_KEYREPEAT    0xFF02   // control: runs while a step key is held (SPS_ACCELERATE)

#define ARROW_REPEAT_DELAY_MS  250
#define KEY_TIMER_PERIOD_MS    2000
#define PROBE_TIMER_PERIOD_MS  2000
#define STEP_CEILING           0x10000000U // acceleration doubles nStep only below this
#define REPEAT_DOUBLING_TURNS  200         // auto-repeat turns between two doublings

#define SPIN_TEXT_BUFFER   256 // text read back from the edit: at most 255 characters
#define SPIN_NUMBER_BUFFER 12  // a formatted value: a sign and 10 digits, or 11 places, and the NUL
#define SPIN_MAX_PAD       11  // the widest zero fill
#define SPIN_MAX_LIMIT     255 // the largest text limit and the longest list string

// Window extra bytes of the control: 4 bytes that stay 0, then the record pointer.
#define SPIN_RECORD_OFFSET 4
#define SPIN_WND_EXTRA     SPIN_EXTRA_BYTES
#define ARROWS_WND_EXTRA   4

typedef struct tagSPINDATA {
    HINSTANCE hInstance;      // the creator's instance, also that of both children
    HWND      hwndArrows;     // the arrows child; NULL without SPS_ARROWS (then no bitmaps either)
    HWND      hwndEdit;       // the edit child, id IDC_SPINEDIT
    HWND      hwndArrowOwner; // receives our focus reports besides the parent; never NULL
    HWND      hwndArrowTarget;// the control our arrows drive; NULL when none
    HBITMAP   hbmUp;          // arrow bitmaps, loaded with SPS_ARROWS
    HBITMAP   hbmDown;
    HBITMAP   hbmUpDisabled;
    HBITMAP   hbmDownDisabled;
    UINT      nStep;          // step sent by the step keys and the arrows; at most STEP_CEILING
    DWORD     dwEditStyle;    // the edit style last given to the edit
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
    struct SpinAccessible* pAccessible; // what screen readers are handed; NULL until the first asks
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

inline HWND SpinParent(HWND hwnd)
{
    return reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWLP_HWNDPARENT));
}

// Message parameters that carry 32-bit numbers use the low 32 bits only.
inline INT SpinParamInt(LONG_PTR param)
{
    return static_cast<INT>(static_cast<DWORD>(static_cast<ULONG_PTR>(param)));
}

inline UINT SpinParamUint(ULONG_PTR param)
{
    return static_cast<UINT>(param);
}

extern WNDPROC g_pfnEditProc;
extern WORD g_cRepeat;

// module
void RegisterSpinClasses(HINSTANCE hInstance);

// spin: life
LRESULT CreateSpinControl(HWND hwnd, const CREATESTRUCTA* pcs);
void DestroySpinControl(HWND hwnd, SPINDATA* pData);
DWORD ComputeEditStyle(HWND hwnd);
void* SpinAlloc(UINT cb);
BOOL SpinFree(void* pv);

// spin: window procedure
LRESULT CALLBACK SpinWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
HBRUSH GetEditBackgroundBrush(HDC hdc);

// spin: value text
INT ParseSpinNumber(LPCSTR pszText, LPCSTR* ppszStop);
void FormatSpinValue(HWND hwnd, const SPINDATA* pData, LPSTR pszBuffer);
INT FindSpinItem(const SPINDATA* pData, LPSTR pszQuery, BOOL fPrefix);
BOOL SyncSpinText(HWND hwnd, SPINDATA* pData);
void ClampSpinValue(SPINDATA* pData);
void NotifySpinParent(HWND hwnd, UINT code);
BOOL SyncAndNotify(HWND hwnd, SPINDATA* pData);
// The same with the edit's text already in hand, read since the last change of it.
BOOL SyncAndNotifyFrom(HWND hwnd, SPINDATA* pData, LPCSTR pszEdit);

// spin: range, list, value and steps
LRESULT SetSpinRange(HWND hwnd, SPINDATA* pData, INT nUpper, INT nLower, BOOL fNoUpdate);
LRESULT SetSpinList(HWND hwnd, SPINDATA* pData, LPCSTR const* ppszList, LPARAM lParam);
LRESULT SetSpinValue(HWND hwnd, SPINDATA* pData, INT nValue);
LRESULT StepSpinValue(HWND hwnd, SPINDATA* pData, UINT nStep, BOOL fUp);
LRESULT SetSpinLimit(HWND hwnd, SPINDATA* pData, WPARAM wParam);
LRESULT GetSpinValue(HWND hwnd, SPINDATA* pData, WPARAM wParam, LPARAM lParam);

// spin: layout and frame
BOOL LayoutSpinChildren(SPINDATA* pData, HWND hwnd, WPARAM sizeType, INT cx, INT cy);
void PaintSpinFrame(HWND hwnd, SPINDATA* pData);

// keyboard
LRESULT CALLBACK SpinEditSubclassProc(HWND hwndEdit, UINT message, WPARAM wParam, LPARAM lParam);
BOOL HandleStepKey(HWND hwnd, UINT message, UINT vk, SPINDATA* pData);
void DoKeyStep(SPINDATA* pData, HWND hwnd, UINT stepMessage, UINT code, BOOL fRelease);
void StartKeyTimer(HWND hwnd, SPINDATA* pData, UINT_PTR idTimer);
void StopKeyTimer(HWND hwnd, SPINDATA* pData, UINT_PTR idTimer);
void HandleSpinCommand(HWND hwnd, SPINDATA* pData, WPARAM wParam, UINT code, LPARAM lParam);
LRESULT SetSpinLink(SPINDATA* pData, WPARAM wParam);
BOOL TimerRetryBox(HWND hwndOwner, LPCSTR pszText);

// arrows
LRESULT CALLBACK SpinArrowsWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PaintSpinArrows(HWND hwnd, SPINDATA* pData);
void DrawArrowButton(HDC hdc, const RECT* prc, HBITMAP hbm, BOOL fPressed);
void DrawButtonFace(HDC hdc, const RECT* prc, BOOL fPressed);
void GetArrowButtonRect(const RECT* prcClient, BOOL fUpper, RECT* prc);
SPINDATA* SpinTargetData(HWND hwndTarget);
void SendArrowStep(SPINDATA* pData, HWND hwndDriven, UINT stepMessage, UINT code);
LRESULT OnArrowPress(HWND hwnd, HWND hwndCtl, SPINDATA* pData, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnArrowRepeat(HWND hwnd, HWND hwndCtl, SPINDATA* pData);
LRESULT OnArrowRelease(HWND hwnd, HWND hwndCtl, SPINDATA* pData);

#endif // SPINDATA_H
