// spinops.h - the control's own handlers, for its window procedure: life, the value model,
// layout and frame. Nothing outside this folder includes it.
#ifndef SPINOPS_H
#define SPINOPS_H

#include "spindata.h"

// Message parameters that carry 32-bit numbers use the low 32 bits only.
inline INT SpinParamInt(LONG_PTR param)
{
    return static_cast<INT>(static_cast<DWORD>(static_cast<ULONG_PTR>(param)));
}

inline UINT SpinParamUint(ULONG_PTR param)
{
    return static_cast<UINT>(param);
}

// Life (spinlife.cpp).
LRESULT CreateSpinControl(HWND hwnd, const CREATESTRUCTA* pcs);
void DestroySpinControl(HWND hwnd, SPINDATA* pData);
DWORD ComputeEditStyle(HWND hwnd);

// The value model (spinrange.cpp, spinget.cpp, spintext.cpp).
LRESULT SetSpinRange(HWND hwnd, SPINDATA* pData, INT nUpper, INT nLower, BOOL fNoUpdate);
LRESULT SetSpinList(HWND hwnd, SPINDATA* pData, LPCSTR const* ppszList, UINT cItems);
LRESULT SetSpinValue(HWND hwnd, SPINDATA* pData, INT nValue);
LRESULT StepSpinValue(HWND hwnd, SPINDATA* pData, UINT nStep, BOOL fUp);
LRESULT SetSpinLimit(HWND hwnd, SPINDATA* pData, WORD cchLimit);
void FreeSpinList(LPSTR* ppszItems, UINT cItems);

// SPM_GETVALUE unpacked: where the value goes (NULL: nowhere), whether it goes there as an
// integer (lParam 0), else the buffer's size, and the take-in mode.
struct SPINGETVALUE {
    void* pvOut;
    BOOL fInteger;
    WORD cchOut;
    SpinTakeInMode mode;
};
LRESULT GetSpinValue(HWND hwnd, SPINDATA* pData, const SPINGETVALUE* pRequest);

// The text the value itself gives: its list string, or its number as the style shows it, in
// pszNumber (SPIN_NUMBER_CHARS bytes).
LPCSTR SpinValueText(HWND hwnd, const SPINDATA* pData, LPSTR pszNumber);

// nValue held within nMin..nMax.
void HoldValueInRange(SPINDATA* pData);

// Layout and frame (spinlayout.cpp).
struct EDITPLACE {
    INT x, y, cx, cy; // pixels, in the control's client coordinates
};
// Where the edit goes in a control of client size cx by cy.
EDITPLACE ComputeEditPlace(HWND hwnd, INT cx, INT cy);
BOOL LayoutSpinChildren(HWND hwnd, SPINDATA* pData, UINT sizeType, INT cx, INT cy);
void PaintSpinFrame(HWND hwnd, SPINDATA* pData);
// The frame into any DC, for the paint and for WM_PRINTCLIENT, which moves, restyles and
// invalidates nothing.
void DrawSpinFrame(HWND hwnd, SPINDATA* pData, HDC hdc);

// A function that the system may lack, found by name, as its own type.
template <typename PFN>
inline PFN SpinFunctionAs(FARPROC pfn)
{
    return reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(pfn));
}

// The window's DPI (spindpi.cpp): the arrows' width for it, and the layout again when it changes.
INT SpinScrollBarWidth(HWND hwnd);
void RelayoutSpinForDpi(HWND hwnd, SPINDATA* pData);

// The frame as the theme's edit border, in a themed host (spintheme.cpp); FALSE when it is not
// themed or the theme could not draw it, and the frame is drawn as ever.
BOOL DrawThemedSpinFrame(HWND hwnd, HDC hdc, SPINDATA* pData, const RECT* prcFrame);

// The edit's background (spinproc.cpp).
HBRUSH GetEditBackgroundBrush(HDC hdc);

#endif // SPINOPS_H
