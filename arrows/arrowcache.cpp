// arrowcache.cpp - the pictures of the arrows that the paints copy, shared by the controls of a
// thread: controls that look alike paint from one picture. A thread keeps a few, in one memory
// DC, the least recently used making room for a new look, and gives them all back when its last
// control with arrows goes, at a theme change and when the thread ends. An idle control holds
// only its four bitmaps.
#include "arrowops.h"

#include <string.h>

namespace {

// Enough for the looks of a busy form: its fields raised, pressed, disabled and hot, of a size
// or two.
const int kPicturesPerThread = 6;
// Under Wine every question about the display (its depth among them) is a round trip to the
// X server, dearer than all the rest of a paint; the depth changes seldom, and a picture of the
// old depth still shows right until the answer is renewed.
const DWORD kDepthLifeMs = 1000;

struct ARROWPICTURE {
    ARROWLOOK look; // what it shows
    HBITMAP hbm;    // NULL: the place is free
    DWORD nUsed;    // the thread's use count at its last paint: the least goes first
    BOOL fWhole;    // drawn with every object it needed; otherwise drawn again at its next use
};

struct THREADPICTURES {
    UINT cControls;      // the thread's live controls with arrows that are counted
    HDC hdc;             // holds one picture at a time; made at the first paint that needs it
    HGDIOBJ hbmOwn;      // the DC's own bitmap, selected back before the DC goes
    HBITMAP hbmSelected; // the picture now in the DC, or NULL
    DWORD nUses;         // paints that asked for a picture: the clock of ARROWPICTURE::nUsed
    UINT cBitsPixel;     // the screen's colour depth, as last asked
    DWORD dwDepthAsked;  // GetTickCount() then; the depth is not asked yet while cBitsPixel is 0
    ARROWPICTURE aPicture[kPicturesPerThread];
};

DWORD g_iPictureSlot = TLS_OUT_OF_INDEXES;

THREADPICTURES* ThreadPictures()
{
    if (g_iPictureSlot == TLS_OUT_OF_INDEXES) {
        return NULL;
    }
    return static_cast<THREADPICTURES*>(TlsGetValue(g_iPictureSlot));
}

BOOL SameLook(const ARROWLOOK& a, const ARROWLOOK& b)
{
    return memcmp(&a, &b, sizeof(ARROWLOOK)) == 0;
}

// The DC selects its own bitmap back first: a bitmap still selected is not deleted.
void DeletePicture(THREADPICTURES* pThread, ARROWPICTURE* pPicture)
{
    if (pPicture->hbm == NULL) {
        return;
    }
    if (pThread->hbmSelected == pPicture->hbm) {
        SelectObject(pThread->hdc, pThread->hbmOwn);
        pThread->hbmSelected = NULL;
    }
    DeleteObject(pPicture->hbm);
    ZeroMemory(pPicture, sizeof(*pPicture));
}

void DeleteAllPictures(THREADPICTURES* pThread)
{
    for (ARROWPICTURE& picture : pThread->aPicture) {
        DeletePicture(pThread, &picture);
    }
    if (pThread->hdc != NULL) {
        DeleteDC(pThread->hdc);
        pThread->hdc = NULL;
        pThread->hbmOwn = NULL;
    }
}

void FreeThreadPictures(THREADPICTURES* pThread)
{
    DeleteAllPictures(pThread);
    SpinFree(pThread);
    TlsSetValue(g_iPictureSlot, NULL);
}

// A picture of this look that is whole; NULL when the thread has none.
ARROWPICTURE* FindPicture(THREADPICTURES* pThread, const ARROWLOOK& look)
{
    for (int i = 0; i < kPicturesPerThread; ++i) {
        ARROWPICTURE* pPicture = &pThread->aPicture[i];
        if (pPicture->hbm != NULL && pPicture->fWhole && SameLook(pPicture->look, look)) {
            return pPicture;
        }
    }
    return NULL;
}

// Where a new look is drawn: the place of its own picture that was not drawn whole, else a free
// place, else the one used least recently.
ARROWPICTURE* PlaceForLook(THREADPICTURES* pThread, const ARROWLOOK& look)
{
    ARROWPICTURE* pFree = NULL;
    ARROWPICTURE* pOldest = &pThread->aPicture[0];
    for (ARROWPICTURE& picture : pThread->aPicture) {
        if (picture.hbm != NULL && SameLook(picture.look, look)) {
            return &picture;
        }
        if (picture.hbm == NULL && pFree == NULL) {
            pFree = &picture;
        }
        // Ages, which the clock's wrapping leaves right.
        if (pThread->nUses - picture.nUsed > pThread->nUses - pOldest->nUsed) {
            pOldest = &picture;
        }
    }
    return pFree != NULL ? pFree : pOldest;
}

BOOL SelectPicture(THREADPICTURES* pThread, HBITMAP hbm)
{
    if (pThread->hbmSelected == hbm) {
        return TRUE;
    }
    if (SelectObject(pThread->hdc, hbm) == NULL) {
        return FALSE;
    }
    pThread->hbmSelected = hbm;
    return TRUE;
}

// A bitmap for the look in the place: the old one when it has the same size for the same
// device, else a new one.
BOOL MakePicture(THREADPICTURES* pThread, ARROWPICTURE* pPicture, HDC hdcPaint, const ARROWLOOK& look)
{
    if (pPicture->hbm != NULL && (pPicture->look.cx != look.cx || pPicture->look.cy != look.cy ||
                                  pPicture->look.cBitsPixel != look.cBitsPixel)) {
        DeletePicture(pThread, pPicture);
    }
    if (pPicture->hbm == NULL) {
        pPicture->hbm = CreateCompatibleBitmap(hdcPaint, look.cx, look.cy);
        if (pPicture->hbm == NULL) {
            return FALSE;
        }
    }
    if (!SelectPicture(pThread, pPicture->hbm)) {
        DeletePicture(pThread, pPicture);
        return FALSE;
    }
    return TRUE;
}

} // namespace

void OpenArrowPictures()
{
    g_iPictureSlot = TlsAlloc();
}

void CloseArrowPictures()
{
    if (g_iPictureSlot == TLS_OUT_OF_INDEXES) {
        return;
    }
    ReleaseThreadArrowPictures();
    TlsFree(g_iPictureSlot);
    g_iPictureSlot = TLS_OUT_OF_INDEXES;
}

BOOL JoinArrowPictures()
{
    if (g_iPictureSlot == TLS_OUT_OF_INDEXES) {
        return FALSE;
    }
    THREADPICTURES* pThread = ThreadPictures();
    if (pThread == NULL) {
        pThread = static_cast<THREADPICTURES*>(SpinAlloc(sizeof(THREADPICTURES)));
        if (pThread == NULL || !TlsSetValue(g_iPictureSlot, pThread)) {
            SpinFree(pThread);
            return FALSE;
        }
    }
    ++pThread->cControls;
    return TRUE;
}

void LeaveArrowPictures()
{
    // The thread's record is gone already when the thread ended before its windows.
    THREADPICTURES* pThread = ThreadPictures();
    if (pThread != NULL && --pThread->cControls == 0) {
        FreeThreadPictures(pThread);
    }
}

void ReleaseThreadArrowPictures()
{
    THREADPICTURES* pThread = ThreadPictures();
    if (pThread != NULL) {
        FreeThreadPictures(pThread);
    }
}

void DropArrowPictures()
{
    THREADPICTURES* pThread = ThreadPictures();
    if (pThread != NULL) {
        DeleteAllPictures(pThread);
    }
}

UINT ArrowPictureDepth(HDC hdc)
{
    THREADPICTURES* pThread = ThreadPictures();
    const DWORD dwNow = GetTickCount();
    if (pThread != NULL && pThread->cBitsPixel != 0 && dwNow - pThread->dwDepthAsked < kDepthLifeMs) {
        return pThread->cBitsPixel;
    }
    const UINT cBitsPixel = static_cast<UINT>(GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES));
    if (pThread != NULL) {
        pThread->cBitsPixel = cBitsPixel;
        pThread->dwDepthAsked = dwNow;
    }
    return cBitsPixel;
}

HDC ArrowPictureFor(HDC hdcPaint, const SPINDATA* pData, const ARROWLOOK& look)
{
    THREADPICTURES* pThread = ThreadPictures();
    if (pThread == NULL) {
        return NULL;
    }
    ++pThread->nUses;
    ARROWPICTURE* pPicture = FindPicture(pThread, look);
    if (pPicture != NULL) {
        if (!SelectPicture(pThread, pPicture->hbm)) {
            return NULL;
        }
        pPicture->nUsed = pThread->nUses;
        return pThread->hdc;
    }
    if (pThread->hdc == NULL) {
        // Compatible with the screen, as every picture is, not with this window's DC: a DC made
        // from a window's asks the display again at every bitmap selected into it.
        pThread->hdc = CreateCompatibleDC(NULL);
        if (pThread->hdc == NULL) {
            return NULL;
        }
        pThread->hbmOwn = GetCurrentObject(pThread->hdc, OBJ_BITMAP);
    }
    pPicture = PlaceForLook(pThread, look);
    if (!MakePicture(pThread, pPicture, hdcPaint, look)) {
        return NULL;
    }
    CopyMemory(&pPicture->look, &look, sizeof(ARROWLOOK));
    pPicture->nUsed = pThread->nUses;
    pPicture->fWhole = DrawArrowButtons(pThread->hdc, pData, look, TRUE, TRUE);
    return pThread->hdc;
}
