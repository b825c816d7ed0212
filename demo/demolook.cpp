// demolook.cpp - which look the demo's manifest gives it, and the high-contrast black scheme,
// set with SetSysColors for the whole session and put back at the end.
#include "demolook.h"

namespace {

// Swaps a set of system colours for a fixed palette and restores them later, and tells whether
// comctl32.dll is redirected for the program. BeginDemoLook saves the current colours in the
// caller's DEMOLOOK before setting the new ones, and EndDemoLook restores from that same struct,
// so it must stay intact in between.
struct SCHEMECOLOUR {
    int iColour;
    COLORREF cr;
};

// The high-contrast black scheme: white text on black, green grey text, a purple selection.
const SCHEMECOLOUR kHighContrastBlack[] = {
    {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_WINDOWFRAME, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
    {COLOR_3DDKSHADOW, RGB(255, 255, 255)},
    {COLOR_3DLIGHT, RGB(192, 192, 192)},
    {COLOR_GRAYTEXT, RGB(0, 255, 0)},
    {COLOR_HIGHLIGHT, RGB(128, 0, 128)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_ACTIVECAPTION, RGB(128, 0, 128)},
    {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},
    {COLOR_INACTIVECAPTION, RGB(0, 128, 0)},
    {COLOR_INACTIVECAPTIONTEXT, RGB(255, 255, 255)},
    {COLOR_GRADIENTACTIVECAPTION, RGB(128, 0, 128)},
    {COLOR_GRADIENTINACTIVECAPTION, RGB(0, 128, 0)},
    {COLOR_ACTIVEBORDER, RGB(128, 128, 128)},
    {COLOR_INACTIVEBORDER, RGB(192, 192, 192)},
    {COLOR_MENU, RGB(0, 0, 0)},
    {COLOR_MENUTEXT, RGB(255, 255, 255)},
    {COLOR_INFOBK, RGB(0, 0, 0)},
    {COLOR_INFOTEXT, RGB(255, 255, 255)},
};
const int kSchemeColours = static_cast<int>(sizeof(kHighContrastBlack) / sizeof(kHighContrastBlack[0]));
// The table has 24 entries; the loop below fills the DEMOLOOK arrays without a bounds check of its
// own.
static_assert(sizeof(kHighContrastBlack) / sizeof(kHighContrastBlack[0]) <= 32, "DEMOLOOK keeps 32 colours");

BOOL BeginHighContrast(DEMOLOOK* pLook)
{
    int aiColour[kSchemeColours];
    COLORREF acr[kSchemeColours];
    for (int i = 0; i < kSchemeColours; ++i) {
        aiColour[i] = kHighContrastBlack[i].iColour;
        acr[i] = kHighContrastBlack[i].cr;
        pLook->aiColour[i] = aiColour[i];
        // Must be read before SetSysColors, or the new colour would be saved as the old one.
        pLook->acrBefore[i] = GetSysColor(aiColour[i]);
    }
    if (!SetSysColors(kSchemeColours, aiColour, acr)) {
        return FALSE;
    }
    // Set only on success, so EndDemoLook has nothing to restore after a failure.
    pLook->cColours = kSchemeColours;
    return TRUE;
}

} // namespace

BOOL DemoIsThemed()
{
    ACTCTX_SECTION_KEYED_DATA data;
    ZeroMemory(&data, sizeof(data));
    data.cbSize = sizeof(data);
    // Flags of 0 ask for no context handle, so there is none to release.
    return FindActCtxSectionStringW(0, NULL, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll", &data);
}

BOOL BeginDemoLook(BOOL fHighContrast, DEMOLOOK* pLook)
{
    // Leaves cColours at 0, which makes EndDemoLook do nothing when high contrast was not asked
    // for.
    ZeroMemory(pLook, sizeof(*pLook));
    return !fHighContrast || BeginHighContrast(pLook);
}

void EndDemoLook(DEMOLOOK* pLook)
{
    if (pLook->cColours > 0) {
        SetSysColors(pLook->cColours, pLook->aiColour, pLook->acrBefore);
        // A second call then restores nothing.
        pLook->cColours = 0;
    }
}
