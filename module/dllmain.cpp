// dllmain.cpp - the module's entry: at process attach both window classes are registered for
// the whole process; nothing else happens at any other reason.
#include "spindata.h"
#include "spin.h"

#include "arrows/arrows.h"

namespace {

void RegisterOneClass(HINSTANCE hInstance, UINT style, WNDPROC pfnWndProc, int cbWndExtra, LPCSTR pszName)
{
    WNDCLASSA wc;
    ZeroMemory(&wc, sizeof(wc));
    wc.style = style;
    wc.lpfnWndProc = pfnWndProc;
    wc.cbWndExtra = cbWndExtra;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = pszName;
    RegisterClassA(&wc);
}

// Registration is not checked: a class already registered by another copy stays in use.
void RegisterSpinClasses(HINSTANCE hInstance)
{
    RegisterOneClass(hInstance, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW, SpinWndProc, SPIN_WND_EXTRA, SPIN_CLASS);
    RegisterOneClass(hInstance, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, SpinArrowsWndProc,
                     ARROWS_WND_EXTRA, SPIN_ARROWS_CLASS);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDll, DWORD dwReason, LPVOID pvReserved)
{
    (void)pvReserved;
    if (dwReason == DLL_PROCESS_ATTACH) {
        RegisterSpinClasses(hinstDll);
    }
    return TRUE;
}
