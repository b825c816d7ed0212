// benchfootprint.cpp - what one control holds while it lives: its windows, the GDI objects and
// heap blocks that the DLL took for it, and whether destroying it gives all of them back.
#include "bench.h"

namespace {

const int kFootprintId = 300;

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const WORD kMonthCount = 12;

struct FootprintKind {
    const char* pszKind;
    DWORD dwStyle;
    bool fList;
};

const FootprintKind kKinds[] = {
    {"plain", 0, false},
    {"SPS_ARROWS", SPS_ARROWS, false},
    {"SPS_ARROWS, 12 list strings", SPS_ARROWS, true},
};

LONG LiveBlocks()
{
    return g_res.cHeapAllocs - g_res.cHeapFrees;
}

LONG LiveObjects()
{
    return g_res.cGdiCreated - g_res.cGdiDeleted;
}

} // namespace

bool MeasureFootprint(BenchHost* pHost, std::vector<FootprintRow>* pRows, std::string* pstrFault)
{
    for (const FootprintKind& kind : kKinds) {
        const INT cWindows = CountDescendants(pHost->hwndHost);
        const LONG cBlocks = LiveBlocks();
        const LONGLONG cbHeap = g_res.cbHeapLive;
        const LONG cObjects = LiveObjects();
        const HWND hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | kind.dwStyle, 10, 100, 120, 22,
                                          pHost->hwndHost, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFootprintId)),
                                          GetModuleHandleA(NULL), NULL);
        if (hwnd == NULL) {
            *pstrFault = std::string("no control made for the footprint: ") + kind.pszKind;
            return false;
        }
        if (kind.fList && SendMessageA(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(kMonths), kMonthCount) != TRUE) {
            DestroyWindow(hwnd);
            *pstrFault = "the footprint's list was refused";
            return false;
        }
        // A paint takes its objects and gives them back; what stays is the control's own.
        UpdateWindow(hwnd);
        FootprintRow row;
        row.pszKind = kind.pszKind;
        row.cWindows = CountDescendants(pHost->hwndHost) - cWindows;
        row.cGdiObjects = LiveObjects() - cObjects;
        row.cHeapBlocks = LiveBlocks() - cBlocks;
        row.cbHeap = g_res.cbHeapLive - cbHeap;
        DestroyWindow(hwnd);
        PumpBench();
        row.fAllReturned = CountDescendants(pHost->hwndHost) == cWindows && LiveObjects() == cObjects &&
                           LiveBlocks() == cBlocks && g_res.cbHeapLive == cbHeap;
        pRows->push_back(row);
        if (!row.fAllReturned) {
            *pstrFault = std::string("destroying the control kept something: ") + kind.pszKind;
            return false;
        }
    }
    return true;
}
