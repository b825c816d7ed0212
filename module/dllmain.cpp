// dllmain.cpp - the module's entry: at process attach both window classes are registered for
// the whole process, and the slot of each thread's pictures of the arrows is taken; a thread
// that ends gives back its pictures, and the process detach the slot.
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
    // The detaches run under the loader lock: they do nothing but GDI deletes and frees.
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        RegisterSpinClasses(hinstDll);
        OpenArrowPictures();
        break;
    case DLL_THREAD_DETACH:
        ReleaseThreadArrowPictures();
        break;
    case DLL_PROCESS_DETACH:
        // The calling thread's pictures; at the process's end the other threads are gone without
        // a detach, and the system takes back what they held.
        CloseArrowPictures();
        break;
    default:
        break;
    }
    return TRUE;
}
