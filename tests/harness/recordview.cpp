// recordview.cpp - the control's private record, read and set by name. The one place of the
// tests that knows the record's layout.
#include "recordview.h"

namespace {

SPINDATA* RecordOf(HWND hwndCtl)
{
    return SpinDataFromWindow(hwndCtl);
}

bool Flag(HWND hwndCtl, DWORD flag)
{
    return (RecordOf(hwndCtl)->fFlags & flag) != 0;
}

void SetFlag(HWND hwndCtl, DWORD flag, bool fSet)
{
    SPINDATA* p = RecordOf(hwndCtl);
    p->fFlags = fSet ? (p->fFlags | flag) : (p->fFlags & ~flag);
}

HBITMAP* BitmapSlot(SPINDATA* p, ArrowBitmap which)
{
    switch (which) {
    case kUpBitmap: return &p->hbmUp;
    case kDownBitmap: return &p->hbmDown;
    case kUpDisabledBitmap: return &p->hbmUpDisabled;
    default: return &p->hbmDownDisabled;
    }
}

const DWORD kKnownFlags = SPF_LIST | SPF_RANGESET | SPF_NOSTEP | SPF_KEYTIMER | SPF_DOWNPRESSED | SPF_UPPRESSED |
                          SPF_DOWNSHOWN | SPF_UPSHOWN | SPF_OVERTYPE | SPF_DIALOGTAB;

} // namespace

HWND ArrowTargetOf(HWND hwndCtl) { return RecordOf(hwndCtl)->hwndArrowTarget; }
HWND ArrowOwnerOf(HWND hwndCtl) { return RecordOf(hwndCtl)->hwndArrowOwner; }
bool IsNotifyOnly(HWND hwndCtl) { return Flag(hwndCtl, SPF_NOSTEP); }

UINT StepOf(HWND hwndCtl) { return RecordOf(hwndCtl)->nStep; }
void SetStepOf(HWND hwndCtl, UINT nStep) { RecordOf(hwndCtl)->nStep = nStep; }
bool IsUpPressed(HWND hwndCtl) { return Flag(hwndCtl, SPF_UPPRESSED); }
bool IsDownPressed(HWND hwndCtl) { return Flag(hwndCtl, SPF_DOWNPRESSED); }
bool IsUpShown(HWND hwndCtl) { return Flag(hwndCtl, SPF_UPSHOWN); }
bool IsDownShown(HWND hwndCtl) { return Flag(hwndCtl, SPF_DOWNSHOWN); }

void MarkPressed(HWND hwndCtl, bool fUp, bool fDown)
{
    SetFlag(hwndCtl, SPF_UPPRESSED, fUp);
    SetFlag(hwndCtl, SPF_DOWNPRESSED, fDown);
}

HBITMAP ArrowBitmapOf(HWND hwndCtl, ArrowBitmap which) { return *BitmapSlot(RecordOf(hwndCtl), which); }
void SetArrowBitmap(HWND hwndCtl, ArrowBitmap which, HBITMAP hbm) { *BitmapSlot(RecordOf(hwndCtl), which) = hbm; }

bool KeyTimerRunning(HWND hwndCtl) { return Flag(hwndCtl, SPF_KEYTIMER); }
WORD ProbeTimerOf(HWND hwndCtl) { return RecordOf(hwndCtl)->idProbeTimer; }

bool IsListMode(HWND hwndCtl) { return Flag(hwndCtl, SPF_LIST); }
int StoredValueOf(HWND hwndCtl) { return RecordOf(hwndCtl)->nValue; }
int FallbackValueOf(HWND hwndCtl) { return RecordOf(hwndCtl)->nPrevValue; }
int WheelRemainderOf(HWND hwndCtl) { return RecordOf(hwndCtl)->nWheelRemainder; }
HANDLE ArrowThemeOf(HWND hwndCtl) { return RecordOf(hwndCtl)->hthemeArrows; }
HANDLE FrameThemeOf(HWND hwndCtl) { return RecordOf(hwndCtl)->hthemeFrame; }
UINT HotButtonOf(HWND hwndCtl) { return RecordOf(hwndCtl)->iHot; }
void SetFallbackValue(HWND hwndCtl, int nValue) { RecordOf(hwndCtl)->nPrevValue = nValue; }
bool IsOvertyping(HWND hwndCtl) { return Flag(hwndCtl, SPF_OVERTYPE); }
void SetOvertyping(HWND hwndCtl, bool fOvertype) { SetFlag(hwndCtl, SPF_OVERTYPE, fOvertype); }
int PadDigitsOf(HWND hwndCtl) { return RecordOf(hwndCtl)->cPadDigits; }
int TextLimitOf(HWND hwndCtl) { return RecordOf(hwndCtl)->cchLimit; }
int ItemCountOf(HWND hwndCtl) { return RecordOf(hwndCtl)->cItems; }

std::vector<std::string> ItemsOf(HWND hwndCtl)
{
    const SPINDATA* p = RecordOf(hwndCtl);
    std::vector<std::string> items;
    for (WORD i = 0; p->ppszItems != NULL && i < p->cItems; ++i) {
        items.push_back(p->ppszItems[i]);
    }
    return items;
}

const void* ItemsBlockOf(HWND hwndCtl) { return RecordOf(hwndCtl)->ppszItems; }
const char* ItemCopyOf(HWND hwndCtl, int index) { return RecordOf(hwndCtl)->ppszItems[index]; }

DWORD KeptEditStyleOf(HWND hwndCtl) { return RecordOf(hwndCtl)->dwEditStyle; }
void SetKeptEditStyle(HWND hwndCtl, DWORD dwStyle) { RecordOf(hwndCtl)->dwEditStyle = dwStyle; }

RECT KeptEditPlaceOf(HWND hwndCtl)
{
    const SPINDATA* p = RecordOf(hwndCtl);
    return RECT{p->xEdit, p->yEdit, p->xEdit + p->cxEdit, p->yEdit + p->cyEdit};
}

RecordView ViewOf(HWND hwndCtl)
{
    RecordView v = {};
    const SPINDATA* p = RecordOf(hwndCtl);
    if (p == NULL) {
        return v;
    }
    v.present = true;
    v.address = p;
    v.instance = p->hInstance;
    v.arrows = p->hwndArrows;
    v.edit = p->hwndEdit;
    v.arrowOwner = p->hwndArrowOwner;
    v.arrowTarget = p->hwndArrowTarget;
    v.bitmaps[kUpBitmap] = p->hbmUp;
    v.bitmaps[kDownBitmap] = p->hbmDown;
    v.bitmaps[kUpDisabledBitmap] = p->hbmUpDisabled;
    v.bitmaps[kDownDisabledBitmap] = p->hbmDownDisabled;
    v.step = p->nStep;
    v.keptEditStyle = p->dwEditStyle;
    v.list = (p->fFlags & SPF_LIST) != 0;
    v.rangeSet = (p->fFlags & SPF_RANGESET) != 0;
    v.notifyOnly = (p->fFlags & SPF_NOSTEP) != 0;
    v.keyTimer = (p->fFlags & SPF_KEYTIMER) != 0;
    v.upPressed = (p->fFlags & SPF_UPPRESSED) != 0;
    v.downPressed = (p->fFlags & SPF_DOWNPRESSED) != 0;
    v.upShown = (p->fFlags & SPF_UPSHOWN) != 0;
    v.downShown = (p->fFlags & SPF_DOWNSHOWN) != 0;
    v.overtype = (p->fFlags & SPF_OVERTYPE) != 0;
    v.dialogTab = (p->fFlags & SPF_DIALOGTAB) != 0;
    v.otherFlags = p->fFlags & ~kKnownFlags;
    v.lo = p->nMin;
    v.hi = p->nMax;
    v.value = p->nValue;
    v.fallback = p->nPrevValue;
    v.itemsBlock = p->ppszItems;
    v.itemCount = p->cItems;
    v.padDigits = p->cPadDigits;
    v.probeTimer = p->idProbeTimer;
    v.textLimit = p->cchLimit;
    v.font = p->hFont;
    v.editPlace = KeptEditPlaceOf(hwndCtl);
    return v;
}

bool operator==(const RecordView& a, const RecordView& b)
{
    return a.present == b.present && a.address == b.address && a.instance == b.instance && a.arrows == b.arrows &&
           a.edit == b.edit && a.arrowOwner == b.arrowOwner && a.arrowTarget == b.arrowTarget &&
           a.bitmaps[0] == b.bitmaps[0] && a.bitmaps[1] == b.bitmaps[1] && a.bitmaps[2] == b.bitmaps[2] &&
           a.bitmaps[3] == b.bitmaps[3] && a.step == b.step && a.keptEditStyle == b.keptEditStyle &&
           a.list == b.list && a.rangeSet == b.rangeSet && a.notifyOnly == b.notifyOnly && a.keyTimer == b.keyTimer &&
           a.upPressed == b.upPressed && a.downPressed == b.downPressed && a.upShown == b.upShown &&
           a.downShown == b.downShown && a.overtype == b.overtype && a.dialogTab == b.dialogTab &&
           a.otherFlags == b.otherFlags && a.lo == b.lo && a.hi == b.hi && a.value == b.value &&
           a.fallback == b.fallback && a.itemsBlock == b.itemsBlock && a.itemCount == b.itemCount &&
           a.padDigits == b.padDigits && a.probeTimer == b.probeTimer && a.textLimit == b.textLimit &&
           a.font == b.font && EqualRect(&a.editPlace, &b.editPlace);
}

std::ostream& operator<<(std::ostream& os, const RecordView& v)
{
    if (!v.present) {
        return os << "{no record}";
    }
    return os << "{target " << v.arrowTarget << ", owner " << v.arrowOwner << ", step " << v.step << ", edit style 0x"
              << std::hex << v.keptEditStyle << std::dec << ", list " << v.list << ", range set " << v.rangeSet
              << ", notify-only " << v.notifyOnly << ", key timer " << v.keyTimer << ", pressed " << v.upPressed
              << v.downPressed << ", shown " << v.upShown << v.downShown << ", overtype " << v.overtype
              << ", dialog's Tab " << v.dialogTab << ", other flags 0x" << std::hex << v.otherFlags << std::dec
              << ", range " << v.lo << ".." << v.hi << ", value " << v.value << ", fallback " << v.fallback
              << ", items " << v.itemCount << " at " << v.itemsBlock << ", pad " << v.padDigits << ", probe "
              << v.probeTimer << ", limit " << v.textLimit << ", font " << v.font << ", edit at (" << v.editPlace.left
              << "," << v.editPlace.top << ")-(" << v.editPlace.right << "," << v.editPlace.bottom << ")}";
}

const void* RecordAddressOf(HWND hwndCtl)
{
    return RecordOf(hwndCtl);
}
