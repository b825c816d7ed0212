// spintheme.cpp - the visual theme, for hosts that ask for it: uxtheme is loaded when first
// needed and its functions are found by name, so the module imports nothing of it.
#include "spinops.h"
#include "spinlook.h"

#include "arrows/arrows.h"

namespace {

typedef BOOL(WINAPI* PFNISTHEMEACTIVE)();
typedef HANDLE(WINAPI* PFNOPENTHEMEDATA)(HWND, LPCWSTR);
typedef HRESULT(WINAPI* PFNCLOSETHEMEDATA)(HANDLE);
typedef HRESULT(WINAPI* PFNDRAWTHEMEBACKGROUND)(HANDLE, HDC, int, int, const RECT*, const RECT*);

HMODULE g_hmodUxTheme = NULL;

// A host takes version 6 of the common controls through its manifest, which redirects
// comctl32.dll to the side-by-side assembly; without it the system's own controls stay classic.
BOOL HostUsesCommonControls6()
{
    ACTCTX_SECTION_KEYED_DATA data;
    ZeroMemory(&data, sizeof(data));
    data.cbSize = sizeof(data);
    return FindActCtxSectionStringW(0, NULL, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll", &data);
}

FARPROC UxThemeFunction(LPCSTR pszName)
{
    if (g_hmodUxTheme == NULL) {
        g_hmodUxTheme = LoadLibraryA("uxtheme.dll");
        if (g_hmodUxTheme == NULL) {
            return NULL;
        }
    }
    return GetProcAddress(g_hmodUxTheme, pszName);
}

BOOL AskUxTheme(LPCSTR pszName)
{
    const PFNISTHEMEACTIVE pfn = SpinFunctionAs<PFNISTHEMEACTIVE>(UxThemeFunction(pszName));
    return pfn != NULL && pfn();
}

void CloseSpinTheme(HANDLE* phtheme)
{
    if (*phtheme == NULL) {
        return;
    }
    const PFNCLOSETHEMEDATA pfn = SpinFunctionAs<PFNCLOSETHEMEDATA>(UxThemeFunction("CloseThemeData"));
    if (pfn != NULL) {
        pfn(*phtheme);
    }
    *phtheme = NULL;
}

} // namespace

BOOL SpinThemed()
{
    return HostUsesCommonControls6() && AskUxTheme("IsThemeActive") && AskUxTheme("IsAppThemed");
}

HANDLE OpenSpinTheme(HWND hwnd, LPCWSTR pszClass)
{
    const PFNOPENTHEMEDATA pfn = SpinFunctionAs<PFNOPENTHEMEDATA>(UxThemeFunction("OpenThemeData"));
    return pfn != NULL ? pfn(hwnd, pszClass) : NULL;
}

BOOL DrawSpinThemePart(HANDLE htheme, HDC hdc, int iPart, int iState, const RECT* prc)
{
    const PFNDRAWTHEMEBACKGROUND pfn =
        SpinFunctionAs<PFNDRAWTHEMEBACKGROUND>(UxThemeFunction("DrawThemeBackground"));
    return pfn != NULL && SUCCEEDED(pfn(htheme, hdc, iPart, iState, prc, NULL));
}

void CloseSpinThemes(SPINDATA* pData)
{
    CloseSpinTheme(&pData->hthemeArrows);
    CloseSpinTheme(&pData->hthemeFrame);
    pData->iHot = SPIN_HOT_NONE;
}

void ReopenSpinThemes(HWND hwnd, SPINDATA* pData)
{
    // A host without the manifest draws classic whatever the theme does.
    if (pData->hthemeArrows == NULL && pData->hthemeFrame == NULL && !HostUsesCommonControls6()) {
        return;
    }
    CloseSpinThemes(pData);
    DropArrowPictures();
    InvalidateRect(hwnd, NULL, TRUE);
}

BOOL DrawThemedSpinFrame(HWND hwnd, HDC hdc, SPINDATA* pData, const RECT* prcFrame)
{
    // The theme's "Edit" class: its text field part, normal or disabled.
    const int kPartEditText = 1;
    const int kStateNormal = 1;
    const int kStateDisabled = 4;
    if (pData->hthemeFrame == NULL && SpinThemed()) {
        pData->hthemeFrame = OpenSpinTheme(hwnd, L"Edit");
    }
    if (pData->hthemeFrame == NULL) {
        return FALSE;
    }
    // Only the border: the edit covers the inside.
    const int iSaved = SaveDC(hdc);
    ExcludeClipRect(hdc, prcFrame->left + 1, prcFrame->top + 1, prcFrame->right - 1, prcFrame->bottom - 1);
    const BOOL fDrawn = DrawSpinThemePart(pData->hthemeFrame, hdc, kPartEditText,
                                          (SpinStyle(hwnd) & WS_DISABLED) ? kStateDisabled : kStateNormal, prcFrame);
    RestoreDC(hdc, iSaved);
    return fDrawn;
}
