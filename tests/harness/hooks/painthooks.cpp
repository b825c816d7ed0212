// painthooks.cpp - import-table hooks for the layout and paint tests: a scroll-bar width of the
// test's choosing, a log of moved and invalidated windows, an audit of what each paint selects
// and deletes, and GDI creations that fail on purpose.
#include "spinhooks.h"

#include <algorithm>

namespace {

// Gives a saved slot value its type back. Fn has to match the real function, calling convention
// included, which is why callers take it from decltype of the platform function.
template <typename Fn>
Fn Previous(void* pfn)
{
    return reinterpret_cast<Fn>(pfn);
}

// ---------------------------------------------------------------------------------------------

int s_cxScrollBar = 0;
// Hooks receive no object, so what they need lives in statics like this one. A second set of the
// same kind overwrites them, hence one set of each kind at a time. If the module lacks the import
// this stays NULL, but then no slot leads to the hook either.
void* s_pfnGetSystemMetrics = NULL;

int WINAPI HookGetSystemMetrics(int index)
{
    if (index == SM_CXVSCROLL) {
        return s_cxScrollBar;
    }
    return Previous<decltype(&GetSystemMetrics)>(s_pfnGetSystemMetrics)(index);
}

// ---------------------------------------------------------------------------------------------

WindowCallHooks* s_pCallLog = NULL;
void* s_pfnMoveWindow = NULL;
void* s_pfnInvalidateRect = NULL;

// Logged before the call goes on, because MoveWindow can send WM_SIZE before it returns. A
// parent's move thus stands ahead of the moves that its size handler makes.
BOOL WINAPI HookMoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL fRepaint)
{
    s_pCallLog->moves.push_back({hwnd, x, y, cx, cy, fRepaint});
    return Previous<decltype(&MoveWindow)>(s_pfnMoveWindow)(hwnd, x, y, cx, cy, fRepaint);
}

// Of the rectangle only its absence is kept: NULL means the whole client area.
BOOL WINAPI HookInvalidateRect(HWND hwnd, const RECT* prc, BOOL fErase)
{
    s_pCallLog->invalidations.push_back({hwnd, prc == NULL, fErase});
    return Previous<decltype(&InvalidateRect)>(s_pfnInvalidateRect)(hwnd, prc, fErase);
}

// ---------------------------------------------------------------------------------------------

struct OpenPaint {
    HDC hdc;
    // The pen and brush found in the DC right after BeginPaint, against which EndPaint compares.
    HGDIOBJ hpen;
    HGDIOBJ hbrush;
};

PaintAuditHooks* s_pAudit = NULL;
// A list, not a single entry, because a paint of one window can begin before that of another has
// ended.
std::vector<OpenPaint> s_openPaints;
void* s_pfnBeginPaint = NULL;
void* s_pfnEndPaint = NULL;
void* s_pfnDeleteObject = NULL;
void* s_pfnDeleteDC = NULL;

// The stock indices have a gap at 9, where GetStockObject gives NULL; without the test of h a null
// handle would match there. The call uses this program's own import, so a stock failure planned
// for another module does not mislead the audit.
bool IsStockObject(HGDIOBJ h)
{
    for (int i = WHITE_BRUSH; i <= DC_PEN; ++i) {
        if (h != NULL && GetStockObject(i) == h) {
            return true;
        }
    }
    return false;
}

HDC WINAPI HookBeginPaint(HWND hwnd, PAINTSTRUCT* pps)
{
    // The real call comes first, since there is no DC to inspect before it. A failed BeginPaint is
    // neither counted nor remembered.
    const HDC hdc = Previous<decltype(&BeginPaint)>(s_pfnBeginPaint)(hwnd, pps);
    if (hdc != NULL) {
        s_openPaints.push_back({hdc, GetCurrentObject(hdc, OBJ_PEN), GetCurrentObject(hdc, OBJ_BRUSH)});
        ++s_pAudit->cPaints;
        ++s_pAudit->cOpenPaints;
    }
    return hdc;
}

// The checks run before the real EndPaint, which releases the DC and would leave nothing to ask.
// Problems are recorded and the call still goes through, so the module behaves as it would without
// the audit.
BOOL WINAPI HookEndPaint(HWND hwnd, const PAINTSTRUCT* pps)
{
    auto it = std::find_if(s_openPaints.begin(), s_openPaints.end(),
                           [pps](const OpenPaint& p) { return p.hdc == pps->hdc; });
    if (it == s_openPaints.end()) {
        s_pAudit->problems.push_back("EndPaint for a DC that no BeginPaint gave");
    } else {
        if (GetCurrentObject(it->hdc, OBJ_PEN) != it->hpen) {
            s_pAudit->problems.push_back("a pen is still selected into the paint DC at EndPaint");
        }
        if (GetCurrentObject(it->hdc, OBJ_BRUSH) != it->hbrush) {
            s_pAudit->problems.push_back("a brush is still selected into the paint DC at EndPaint");
        }
        s_openPaints.erase(it);
        --s_pAudit->cOpenPaints;
    }
    return Previous<decltype(&EndPaint)>(s_pfnEndPaint)(hwnd, pps);
}

// Looks at the handle while it is still valid, then deletes it regardless. The object is compared
// with the current pen and brush of each open paint, so one deletion can add a sentence for more
// than one DC.
BOOL WINAPI HookDeleteObject(HGDIOBJ h)
{
    if (IsStockObject(h)) {
        s_pAudit->problems.push_back("a stock object was deleted");
    }
    for (const OpenPaint& p : s_openPaints) {
        if (h != NULL && (GetCurrentObject(p.hdc, OBJ_PEN) == h || GetCurrentObject(p.hdc, OBJ_BRUSH) == h)) {
            s_pAudit->problems.push_back("an object was deleted while still selected into the paint DC");
        }
    }
    return Previous<decltype(&DeleteObject)>(s_pfnDeleteObject)(h);
}

BOOL WINAPI HookDeleteDC(HDC hdc)
{
    // A memory DC starts with a 1 x 1 bitmap of its own; anything else is still borrowed.
    BITMAP bm;
    // Zeroed so that a failed GetObjectA leaves a size of 0 x 0, which is reported too, and not
    // whatever was on the stack.
    ZeroMemory(&bm, sizeof(bm));
    GetObjectA(GetCurrentObject(hdc, OBJ_BITMAP), sizeof(bm), &bm);
    if (bm.bmWidth != 1 || bm.bmHeight != 1) {
        s_pAudit->problems.push_back("a memory DC was deleted with a bitmap still selected");
    }
    return Previous<decltype(&DeleteDC)>(s_pfnDeleteDC)(hdc);
}

// ---------------------------------------------------------------------------------------------

GdiFailurePlan* s_pPlan = NULL;
void* s_pfnCreatePen = NULL;
void* s_pfnCreateSolidBrush = NULL;
void* s_pfnCreateCompatibleDC = NULL;
void* s_pfnCreateCompatibleBitmap = NULL;
void* s_pfnGetStockObject = NULL;

// The plan is asked before the real function, so a planned failure creates no pen that somebody
// would have to delete. The other creation hooks below follow the same pattern, each with a plan
// of its own, so failing the second brush does not depend on how many pens were made.
HPEN WINAPI FailingCreatePen(int style, int width, COLORREF colour)
{
    if (s_pPlan->pen.Next()) {
        return NULL;
    }
    return Previous<decltype(&CreatePen)>(s_pfnCreatePen)(style, width, colour);
}

HBRUSH WINAPI FailingCreateSolidBrush(COLORREF colour)
{
    if (s_pPlan->brush.Next()) {
        return NULL;
    }
    return Previous<decltype(&CreateSolidBrush)>(s_pfnCreateSolidBrush)(colour);
}

HDC WINAPI FailingCreateCompatibleDC(HDC hdc)
{
    if (s_pPlan->memoryDC.Next()) {
        return NULL;
    }
    return Previous<decltype(&CreateCompatibleDC)>(s_pfnCreateCompatibleDC)(hdc);
}

HBITMAP WINAPI FailingCreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    if (s_pPlan->bitmap.Next()) {
        return NULL;
    }
    return Previous<decltype(&CreateCompatibleBitmap)>(s_pfnCreateCompatibleBitmap)(hdc, cx, cy);
}

void* s_pfnCreateBitmap = NULL;

HBITMAP WINAPI FailingCreateBitmap(int cx, int cy, UINT cPlanes, UINT cBitsPerPel, const void* pvBits)
{
    if (s_pPlan->mask.Next()) {
        return NULL;
    }
    return Previous<decltype(&CreateBitmap)>(s_pfnCreateBitmap)(cx, cy, cPlanes, cBitsPerPel, pvBits);
}

// Chosen by index and not by call number: each request for failStock yields NULL for as long as it
// is set. The default of -1 is no stock index, so everything passes.
HGDIOBJ WINAPI FailingGetStockObject(int index)
{
    if (index == s_pPlan->failStock) {
        return NULL;
    }
    return Previous<decltype(&GetStockObject)>(s_pfnGetStockObject)(index);
}

} // namespace

// ---------------------------------------------------------------------------------------------

ScrollBarWidthHooks::ScrollBarWidthHooks(HMODULE hModule, int cx)
{
    // Set before the slot is patched, so that the hook cannot answer with the width of an earlier
    // set.
    s_cxScrollBar = cx;
    s_pfnGetSystemMetrics = Add(hModule, "GetSystemMetrics", reinterpret_cast<void*>(HookGetSystemMetrics)).Original();
}

// The repaint flags are compared as truth values, since any nonzero BOOL means yes: 1 and 2 are
// equal here.
bool operator==(const MoveCall& a, const MoveCall& b)
{
    return a.hwnd == b.hwnd && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy &&
           (a.fRepaint != FALSE) == (b.fRepaint != FALSE);
}

std::ostream& operator<<(std::ostream& os, const MoveCall& m)
{
    return os << "{" << m.hwnd << " to (" << m.x << ", " << m.y << ") " << m.cx << " x " << m.cy
              << (m.fRepaint ? ", repainting}" : ", not repainting}");
}

WindowCallHooks::WindowCallHooks(HMODULE hModule)
{
    // Must come before the patches, because the hooks write through this pointer without testing
    // it. The audit and failure sets below set theirs first for the same reason.
    s_pCallLog = this;
    s_pfnMoveWindow = Add(hModule, "MoveWindow", reinterpret_cast<void*>(HookMoveWindow)).Original();
    s_pfnInvalidateRect = Add(hModule, "InvalidateRect", reinterpret_cast<void*>(HookInvalidateRect)).Original();
}

void WindowCallHooks::Clear()
{
    moves.clear();
    invalidations.clear();
}

// Counts calls, not areas: two erasing calls and one without erasing for the same window give 2.
int WindowCallHooks::ErasesOf(HWND hwnd) const
{
    return static_cast<int>(std::count_if(invalidations.begin(), invalidations.end(),
                                          [hwnd](const InvalidateCall& c) { return c.hwnd == hwnd && c.fErase; }));
}

PaintAuditHooks::PaintAuditHooks(HMODULE hModule)
{
    s_pAudit = this;
    // Paints left open under an earlier set are dropped; otherwise deletions would be checked
    // against their old DCs, and the list would not agree with cOpenPaints, which starts at 0.
    s_openPaints.clear();
    s_pfnBeginPaint = Add(hModule, "BeginPaint", reinterpret_cast<void*>(HookBeginPaint)).Original();
    s_pfnEndPaint = Add(hModule, "EndPaint", reinterpret_cast<void*>(HookEndPaint)).Original();
    s_pfnDeleteObject = Add(hModule, "DeleteObject", reinterpret_cast<void*>(HookDeleteObject)).Original();
    s_pfnDeleteDC = Add(hModule, "DeleteDC", reinterpret_cast<void*>(HookDeleteDC)).Original();
}

GdiFailureHooks::GdiFailureHooks(HMODULE hModule)
{
    // The hooks read the plan through this pointer at each call, so a test may change it after
    // installation and the next creation obeys.
    s_pPlan = &plan;
    s_pfnCreatePen = Add(hModule, "CreatePen", reinterpret_cast<void*>(FailingCreatePen)).Original();
    s_pfnCreateSolidBrush =
        Add(hModule, "CreateSolidBrush", reinterpret_cast<void*>(FailingCreateSolidBrush)).Original();
    s_pfnCreateCompatibleDC =
        Add(hModule, "CreateCompatibleDC", reinterpret_cast<void*>(FailingCreateCompatibleDC)).Original();
    s_pfnCreateCompatibleBitmap =
        Add(hModule, "CreateCompatibleBitmap", reinterpret_cast<void*>(FailingCreateCompatibleBitmap)).Original();
    s_pfnCreateBitmap = Add(hModule, "CreateBitmap", reinterpret_cast<void*>(FailingCreateBitmap)).Original();
    s_pfnGetStockObject = Add(hModule, "GetStockObject", reinterpret_cast<void*>(FailingGetStockObject)).Original();
}
