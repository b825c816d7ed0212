/*
 * velmorak.h - the spin button control of VELMORAK.DLL, as a host sees it.
 *
 * Load the DLL (LoadLibraryA("VELMORAK.DLL")) before the first control is created: loading it
 * registers both window classes for the whole process. The DLL exports nothing; everything is
 * done with the window messages below. Usable from C and C++.
 *
 * Strings are in the process's ANSI code page. A host opts in to UTF-8 (for text outside the
 * system's code page) with <activeCodePage>UTF-8</activeCodePage> in its manifest; systems
 * older than Windows 10 version 1903 ignore it and keep the ANSI code page's rules. The limits
 * of 255 below count bytes, except the text limit, which counts the edit's characters. In a
 * multi-byte code page (UTF-8, 932, 936, ...) text is never cut inside a character.
 */
#ifndef VELMORAK_H
#define VELMORAK_H

#include <windows.h>

/* Window classes. Name SPIN_CLASS in CreateWindowExA or in a dialog template's CONTROL
   statement; the arrows class is created by the control itself. */
#define SPIN_CLASS          "KWX Spin Button"        /* the control */
#define SPIN_ARROWS_CLASS   "KWX Spin Button Arrows" /* its arrow-buttons child (SPS_ARROWS) */

/* Control styles: the low word of the control's window style. They are read at every use, so
   SetWindowLongA(GWL_STYLE) takes effect at once; the edit follows at the next paint. */
#define SPS_NUMERIC     0x0001L /* typing takes digits, '+', '.', Backspace and a leading '-' only; Ctrl+C, X, V, Z work */
#define SPS_NOTYPING    0x0002L /* every character but '+' and Ctrl+C is refused; the value changes by steps only */
#define SPS_RIGHT       0x0004L /* the text is right-aligned */
#define SPS_CENTER      0x000CL /* the text is centred (both bits; 0x0008 alone does nothing) */
#define SPS_ARROWS      0x0010L /* the control has its own up/down arrow buttons (fixed at creation) */
#define SPS_ZEROPAD     0x0080L /* numbers are filled with zeros to the width set by SPM_SETLIMIT (11 by default) */
#define SPS_ACCELERATE  0x0100L /* a held arrow doubles its step at the first repeat and every 200 repeats */

/* Messages, sent with SendMessageA. All 32-bit numbers are taken from the low 32 bits of
   wParam and lParam, also in a 64-bit process. */
#define SPM_SETRANGE        0x0600 /* wParam upper, lParam lower bound (signed): range mode; value untouched; FALSE if upper < lower */
#define SPM_GETRANGE        0x0601 /* wParam int* upper, lParam int* lower: TRUE in range mode, 0 before a range, in list mode or with a NULL pointer */
#define SPM_SETLIMIT        0x0602 /* LOWORD(wParam) text limit 0..255 (also the zero-fill width, at most 11): the edit's EM_LIMITTEXT result; 0 above 255 */
#define SPM_STEPUP          0x0603 /* wParam step (unsigned): steps up, wrapping around; FALSE before a range or list */
#define SPM_STEPDOWN        0x0604 /* wParam step (unsigned): steps down, wrapping around; FALSE before a range or list */
#define SPM_GETVALUE        0x0605 /* takes typed text in; wParam NULL, int* (lParam 0) or char buffer (LOWORD(lParam) its size, HIWORD(lParam) take-in mode 0, 1 or 2); TRUE when the text was a list string or an in-range number */
#define SPM_SETLIST         0x0606 /* wParam const char** strings, LOWORD(lParam) count 1..65535: list mode with copies; FALSE when a string is longer than 255 bytes or memory runs out */
#define SPM_SETRANGEUPDATE  0x0607 /* as SPM_SETRANGE, then a typed in-range number becomes the value and the value is clamped and shown */
#define SPM_SETVALUE        0x0608 /* wParam value (range mode) or item index (list mode): TRUE; FALSE before a range or list, or outside the bounds */
#define SPM_SETLINK         0x0609 /* wParam a spin control with arrows: its arrows step this control while it has the focus; 0: notification-only mode; TRUE */
#define SPM_FOCUSEDIT       0x060A /* gives the focus to the control's edit; 0 */

/* Notifications: WM_COMMAND to the control's parent, LOWORD(wParam) the control's id,
   HIWORD(wParam) the code, lParam the control's window. Results are ignored. */
#define SPN_UP          0x020A /* a step up was asked for (Up, Page Up, the up arrow; each repeat) */
#define SPN_DOWN        0x020B /* a step down was asked for */
#define SPN_RELEASE     0x020C /* the step key or arrow was released; from shared arrows, the id is the arrows' control's and lParam the stepped control */
#define SPN_CHANGE      0x020D /* the edit's text changed, by typing or by an operation that showed the value */
#define SPN_SETFOCUS    0x020E /* the control's edit gained the focus (also sent to the SPM_SETLINK owner) */
#define SPN_KILLFOCUS   0x020F /* the control's edit lost the focus (also sent to the SPM_SETLINK owner) */

/* Window extra bytes of a "KWX Spin Button" window, for hosts that subclass the control: the
   first 4 bytes stay 0 and belong to nobody; the control's private record pointer follows at
   offset 4 (4 bytes in a 32-bit process, 8 in a 64-bit one: 8 or 12 extra bytes in all). Do
   not write either. */
#define SPIN_EXTRA_BYTES  (4 + (int)sizeof(LONG_PTR))

/* The control's answer to WM_LBUTTONDOWN and WM_LBUTTONDBLCLK. A host that subclasses the
   control and answers anything else vetoes clicks in the edit and on the arrows. */
#define SPIN_CLICK_ACK  0x5350494EL

/* Take-in modes of SPM_GETVALUE (the high word of its lParam): what becomes of typed text. */
#define SPGV_KEEP     0 /* a list string or an in-range number becomes the value; other text stays */
#define SPGV_RESTORE  1 /* as SPGV_KEEP, and text that is no value gives way to the value's own */
#define SPGV_SILENT   2 /* a list string or an in-range number becomes the value; the edit is untouched */

/* Message helpers, one per message in the manner of the system's own control helpers: each
   sends one message with SendMessageA and returns its result typed. Inline functions rather
   than macros, so that a result left unused is no warning and the arguments are checked. */
#ifndef RC_INVOKED

#if defined(__cplusplus)
#define VELMORAK_INLINE inline
#elif defined(_MSC_VER)
#define VELMORAK_INLINE static __inline
#else
#define VELMORAK_INLINE static inline
#endif

/* Range mode nLower..nUpper; the value and the edit stay as they are. FALSE if nUpper < nLower. */
VELMORAK_INLINE BOOL SpinButton_SetRange(HWND hwnd, int nUpper, int nLower)
{
    return (BOOL)SendMessageA(hwnd, SPM_SETRANGE, (WPARAM)nUpper, (LPARAM)nLower);
}

/* Stores the bounds of a range-mode control; FALSE (nothing stored) before a range, in list mode. */
VELMORAK_INLINE BOOL SpinButton_GetRange(HWND hwnd, int* pnUpper, int* pnLower)
{
    return (BOOL)SendMessageA(hwnd, SPM_GETRANGE, (WPARAM)pnUpper, (LPARAM)pnLower);
}

/* Text limit 0..255 characters of the edit (0: its largest), also the zero-fill width up to
   11; 0 above 255. */
VELMORAK_INLINE LRESULT SpinButton_SetLimit(HWND hwnd, UINT cchLimit)
{
    return SendMessageA(hwnd, SPM_SETLIMIT, (WPARAM)cchLimit, 0);
}

/* Takes typed text in, then steps up by nStep, wrapping around; FALSE before a range or list. */
VELMORAK_INLINE BOOL SpinButton_StepUp(HWND hwnd, UINT nStep)
{
    return (BOOL)SendMessageA(hwnd, SPM_STEPUP, (WPARAM)nStep, 0);
}

/* Takes typed text in, then steps down by nStep, wrapping around; FALSE before a range or list. */
VELMORAK_INLINE BOOL SpinButton_StepDown(HWND hwnd, UINT nStep)
{
    return (BOOL)SendMessageA(hwnd, SPM_STEPDOWN, (WPARAM)nStep, 0);
}

/* Takes typed text in (SPGV_KEEP); *pn gets the typed number, else the value or item index. */
VELMORAK_INLINE BOOL SpinButton_GetValue(HWND hwnd, int* pn)
{
    return (BOOL)SendMessageA(hwnd, SPM_GETVALUE, (WPARAM)pn, 0);
}

/* Takes typed text in (SPGV_KEEP) and copies the edit's text into psz, cch bytes at most with
   the NUL: the whole characters that fit. */
VELMORAK_INLINE BOOL SpinButton_GetText(HWND hwnd, char* psz, int cch)
{
    /* With a size of 0 the lParam would be 0, which asks for an integer instead of text. */
    if (cch <= 0) {
        return (BOOL)SendMessageA(hwnd, SPM_GETVALUE, 0, 0);
    }
    return (BOOL)SendMessageA(hwnd, SPM_GETVALUE, (WPARAM)psz,
                              MAKELPARAM(cch > 0xFFFF ? 0xFFFF : cch, SPGV_KEEP));
}

/* Takes typed text in under an SPGV_ mode, handing nothing back. */
VELMORAK_INLINE BOOL SpinButton_TakeIn(HWND hwnd, UINT mode)
{
    return (BOOL)SendMessageA(hwnd, SPM_GETVALUE, 0, MAKELPARAM(0, mode));
}

/* List mode with copies of cItems (1..65535) strings; FALSE for a string over 255 bytes. */
VELMORAK_INLINE BOOL SpinButton_SetList(HWND hwnd, const char* const* ppszItems, UINT cItems)
{
    return (BOOL)SendMessageA(hwnd, SPM_SETLIST, (WPARAM)ppszItems, MAKELPARAM(cItems, 0));
}

/* As SpinButton_SetRange, then a typed in-range number is taken in, the value clamped and shown. */
VELMORAK_INLINE BOOL SpinButton_SetRangeUpdate(HWND hwnd, int nUpper, int nLower)
{
    return (BOOL)SendMessageA(hwnd, SPM_SETRANGEUPDATE, (WPARAM)nUpper, (LPARAM)nLower);
}

/* Sets the value (range mode) or the item index (list mode) and shows it; FALSE outside the bounds. */
VELMORAK_INLINE BOOL SpinButton_SetValue(HWND hwnd, int n)
{
    return (BOOL)SendMessageA(hwnd, SPM_SETVALUE, (WPARAM)n, 0);
}

/* The arrows of hwndOwner step this control while its edit has the focus; ends notification-only mode. */
VELMORAK_INLINE BOOL SpinButton_SetLink(HWND hwnd, HWND hwndOwner)
{
    return (BOOL)SendMessageA(hwnd, SPM_SETLINK, (WPARAM)hwndOwner, 0);
}

/* Notification-only mode: keys and arrows only report SPN_UP and SPN_DOWN; the host steps. */
VELMORAK_INLINE BOOL SpinButton_SetNotifyOnly(HWND hwnd)
{
    return (BOOL)SendMessageA(hwnd, SPM_SETLINK, 0, 0);
}

/* Gives the focus to the control's edit. */
VELMORAK_INLINE void SpinButton_FocusEdit(HWND hwnd)
{
    SendMessageA(hwnd, SPM_FOCUSEDIT, 0, 0);
}

#endif /* RC_INVOKED */

#endif /* VELMORAK_H */
