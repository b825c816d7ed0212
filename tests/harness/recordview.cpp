// recordview.cpp - the control's private record, read. The one place of the tests that knows
// the record's layout.
#include "recordview.h"

#include "spindata.h"

namespace {

const DWORD kKnownFlags = SPF_LIST | SPF_RANGESET | SPF_NOSTEP | SPF_KEYTIMER | SPF_DOWNPRESSED | SPF_UPPRESSED |
                          SPF_DOWNSHOWN | SPF_UPSHOWN | SPF_OVERTYPE | SPF_DIALOGTAB;

} // namespace

RecordView ViewOf(HWND hwndCtl)
{
    RecordView v = {};
    const SPINDATA* p = SpinDataFromWindow(hwndCtl);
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
    v.bitmaps[0] = p->hbmUp;
    v.bitmaps[1] = p->hbmDown;
    v.bitmaps[2] = p->hbmUpDisabled;
    v.bitmaps[3] = p->hbmDownDisabled;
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
    v.editPlace = RECT{p->xEdit, p->yEdit, p->xEdit + p->cxEdit, p->yEdit + p->cyEdit};
    v.wheelRemainder = p->nWheelRemainder;
    v.arrowTheme = p->hthemeArrows;
    v.frameTheme = p->hthemeFrame;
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
           a.font == b.font && EqualRect(&a.editPlace, &b.editPlace) && a.wheelRemainder == b.wheelRemainder &&
           a.arrowTheme == b.arrowTheme && a.frameTheme == b.frameTheme;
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
              << "," << v.editPlace.top << ")-(" << v.editPlace.right << "," << v.editPlace.bottom << "), wheel "
              << v.wheelRemainder << ", themes " << v.arrowTheme << " " << v.frameTheme << "}";
}

std::vector<std::string> ItemsOf(HWND hwndCtl)
{
    const SPINDATA* p = SpinDataFromWindow(hwndCtl);
    std::vector<std::string> items;
    for (WORD i = 0; p != NULL && p->ppszItems != NULL && i < p->cItems; ++i) {
        items.push_back(p->ppszItems[i]);
    }
    return items;
}
