// spinlife.cpp - a control's life: its record, its children and bitmaps from WM_CREATE to
// WM_DESTROY, the edit style that follows the control's style, and the local-heap blocks.
#include "spinops.h"

#include "access/access.h"
#include "arrows/arrows.h"
#include "keyboard/keyboard.h"

namespace {

const char kModuleName[] = "VELMORAK.DLL";

// The four arrow bitmaps in the order they are loaded, and released in reverse.
HBITMAP* BitmapSlot(SPINDATA* pData, int i)
{
    HBITMAP* const slots[] = {&pData->hbmUp, &pData->hbmDown, &pData->hbmUpDisabled,
                              &pData->hbmDownDisabled};
    return slots[i];
}

const char* const kBitmapNames[] = {"Up", "Down", "UpDisabled", "DownDisabled"};
const int kBitmapCount = 4;

// The first cLoaded bitmaps: a failed creation gives them back from the last loaded, a
// destruction in the order they were loaded. The slots are emptied, so that a destruction
// nested in this one finds nothing left to delete.
void DeleteBitmaps(SPINDATA* pData, int cLoaded, BOOL fLoadOrder)
{
    for (int n = 0; n < cLoaded; ++n) {
        HBITMAP* phbm = BitmapSlot(pData, fLoadOrder ? n : cLoaded - 1 - n);
        DeleteObject(*phbm);
        *phbm = NULL;
    }
}

// Creation failed: give back what was taken and leave no record for WM_DESTROY to release.
LRESULT FailCreation(HWND hwnd, SPINDATA* pData, int cBitmaps)
{
    DeleteBitmaps(pData, cBitmaps, FALSE);
    SetSpinDataOfWindow(hwnd, NULL);
    SpinFree(pData);
    return -1;
}

} // namespace

void* SpinAlloc(UINT cb)
{
    return LocalAlloc(LPTR, cb);
}

BOOL SpinFree(void* pv)
{
    if (pv == NULL) {
        return FALSE;
    }
    return LocalFree(pv) == NULL;
}

DWORD ComputeEditStyle(HWND hwnd)
{
    const DWORD dwStyle = SpinStyle(hwnd);
    DWORD dwEdit = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL;
    if ((dwStyle & SPS_CENTER) == SPS_CENTER) {
        dwEdit |= ES_CENTER;
    } else if (dwStyle & SPS_RIGHT) {
        dwEdit |= ES_RIGHT;
    }
    if (dwStyle & SPS_ACCELERATE) {
        dwEdit |= ES_NOHIDESEL;
    }
    dwEdit |= dwStyle & (WS_TABSTOP | WS_DISABLED);
    return dwEdit;
}

LRESULT CreateSpinControl(HWND hwnd, const CREATESTRUCTA* pcs)
{
    SPINDATA* pData = static_cast<SPINDATA*>(SpinAlloc(sizeof(SPINDATA)));
    if (pData == NULL) {
        return -1;
    }
    // Stored before any child exists: the children's procedures look the record up at once.
    SetSpinDataOfWindow(hwnd, pData);
    pData->hInstance = pcs->hInstance;

    if (SpinStyle(hwnd) & SPS_ARROWS) {
        // The bitmaps are found through the module's own name, as the control's resources.
        const HMODULE hModule = GetModuleHandleA(kModuleName);
        for (int i = 0; i < kBitmapCount; ++i) {
            *BitmapSlot(pData, i) = LoadBitmapA(hModule, kBitmapNames[i]);
            if (*BitmapSlot(pData, i) == NULL) {
                return FailCreation(hwnd, pData, i);
            }
        }
        pData->hwndArrows = CreateWindowExA(0, SPIN_ARROWS_CLASS, NULL, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                            hwnd, NULL, pData->hInstance, NULL);
        if (pData->hwndArrows == NULL) {
            return FailCreation(hwnd, pData, kBitmapCount);
        }
    }

    pData->cPadDigits = SPIN_MAX_PAD;
    pData->dwEditStyle = ComputeEditStyle(hwnd);
    pData->dwEditAlign = pData->dwEditStyle & (ES_CENTER | ES_RIGHT);
    pData->nStep = 1;
    pData->cchLimit = SPIN_MAX_LIMIT;
    pData->hFont = NULL;
    pData->hwndArrowOwner = hwnd;

    // The edit is made where the control's first WM_SIZE puts it, so that nothing moves it then.
    RECT rcClient;
    GetClientRect(hwnd, &rcClient);
    const EDITPLACE place = ComputeEditPlace(hwnd, rcClient.right, rcClient.bottom);
    pData->hwndEdit = CreateWindowExA(0, "Edit", NULL, pData->dwEditStyle, place.x, place.y, place.cx, place.cy, hwnd,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SPINEDIT)),
                                      pData->hInstance, NULL);
    if (pData->hwndEdit == NULL) {
        if (pData->hwndArrows != NULL) {
            DestroyWindow(pData->hwndArrows);
            return FailCreation(hwnd, pData, kBitmapCount);
        }
        return FailCreation(hwnd, pData, 0);
    }

    // The edit's own creation messages went to the Edit class alone.
    pData->pfnEditProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(pData->hwndEdit, GWLP_WNDPROC));
    SetWindowLongPtrA(pData->hwndEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpinEditSubclassProc));
    FitSpinEditLines(pData);
    // A control that cannot be counted still paints: from the pictures that its thread keeps for
    // others, or straight into the window.
    if (pData->hwndArrows != NULL) {
        pData->fSharesPictures = JoinArrowPictures();
    }
    // A new edit starts with the system font and is painted in full when the control is shown:
    // no WM_SETFONT is needed for that, and the edit's own handling of one (a device context,
    // the font's metrics, a repaint) would be a tenth of the control's creation.
    return 0;
}

void DestroySpinControl(HWND hwnd, SPINDATA* pData)
{
    if (pData->fFlags & SPF_KEYTIMER) {
        KillTimer(hwnd, IDT_KEYREPEAT);
    }
    if (pData->fSharesPictures) {
        pData->fSharesPictures = FALSE;
        LeaveArrowPictures();
    }
    if (pData->hwndArrows != NULL) {
        DeleteBitmaps(pData, kBitmapCount, TRUE);
    }
    // The edit's own closing messages must not reach the subclass.
    SetWindowLongPtrA(pData->hwndEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pData->pfnEditProc));
    // The record stays whole while the children die: an edit that still has the focus reports
    // its loss to us, and the host may destroy us once more from that report. That nested
    // destruction finishes the work and frees the record, so nothing of it is touched after.
    DestroyWindow(pData->hwndEdit);
    if (SpinDataFromWindow(hwnd) != pData) {
        return;
    }
    if (pData->hwndArrows != NULL) {
        DestroyWindow(pData->hwndArrows);
    }
    if (pData->ppszItems != NULL) {
        FreeSpinList(pData->ppszItems, pData->cItems);
    }
    ReleaseSpinAccessible(hwnd, pData);
    // Nothing that still holds this window may find the record once it is freed.
    SetSpinDataOfWindow(hwnd, NULL);
    SpinFree(pData);
}
