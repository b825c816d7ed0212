// painthooks.cpp - import-table hooks for the layout and paint tests: a scroll-bar width of the
// test's choosing, a log of moved and invalidated windows, an audit of what each paint selects
// and deletes, and GDI creations that fail on purpose.
#include "paintprobe.h"

#include <algorithm>

namespace {

template <typename Fn>
Fn Previous(void* pfn)
{
    return reinterpret_cast<Fn>(pfn);
}

// ---------------------------------------------------------------------------------------------

int s_cxScrollBar = 0;
void* s_pfnGetSystemMetrics = NULL;

int WINAPI HookGetSystemMetrics(int index)
{
    if (index == SM_CXVSCROLL) {
        return s_cxScrollBar;
    }
    return Previous<decltype(&GetSystemMetrics)>(s_pfnGetSystemMetrics)(index);
}

// ---------------------------------------------------------------------------------------------

WindowCallLog* s_pCallLog = NULL;
void* s_pfnMoveWindow = NULL;
void* s_pfnInvalidateRect = NULL;

BOOL WINAPI HookMoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL fRepaint)
{
    s_pCallLog->moves.push_back({hwnd, x, y, cx, cy, fRepaint});
    return Previous<decltype(&MoveWindow)>(s_pfnMoveWindow)(hwnd, x, y, cx, cy, fRepaint);
}

BOOL WINAPI HookInvalidateRect(HWND hwnd, const RECT* prc, BOOL fErase)
{
    s_pCallLog->invalidations.push_back({hwnd, prc == NULL, fErase});
    return Previous<decltype(&InvalidateRect)>(s_pfnInvalidateRect)(hwnd, prc, fErase);
}

// ---------------------------------------------------------------------------------------------

struct OpenPaint {
    HDC hdc;
    HGDIOBJ hpen;
    HGDIOBJ hbrush;
};

PaintAudit* s_pAudit = NULL;
std::vector<OpenPaint> s_openPaints;
void* s_pfnBeginPaint = NULL;
void* s_pfnEndPaint = NULL;
void* s_pfnDeleteObject = NULL;
void* s_pfnDeleteDC = NULL;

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
    const HDC hdc = Previous<decltype(&BeginPaint)>(s_pfnBeginPaint)(hwnd, pps);
    if (hdc != NULL) {
        s_openPaints.push_back({hdc, GetCurrentObject(hdc, OBJ_PEN), GetCurrentObject(hdc, OBJ_BRUSH)});
        ++s_pAudit->cPaints;
        ++s_pAudit->cOpenPaints;
    }
    return hdc;
}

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
void* s_pfnGetStockObject = NULL;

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

HGDIOBJ WINAPI FailingGetStockObject(int index)
{
    if (index == s_pPlan->failStock) {
        return NULL;
    }
    return Previous<decltype(&GetStockObject)>(s_pfnGetStockObject)(index);
}

} // namespace

// ---------------------------------------------------------------------------------------------

ScrollBarWidthOverride::ScrollBarWidthOverride(int cx)
    : m_hook("GetSystemMetrics", reinterpret_cast<void*>(HookGetSystemMetrics))
{
    EXPECT_TRUE(m_hook.Installed()) << "VELMORAK.DLL does not import GetSystemMetrics";
    s_cxScrollBar = cx;
    s_pfnGetSystemMetrics = m_hook.Original();
}

ScrollBarWidthOverride::~ScrollBarWidthOverride() = default;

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

WindowCallLog::WindowCallLog()
    : m_move("MoveWindow", reinterpret_cast<void*>(HookMoveWindow)),
      m_invalidate("InvalidateRect", reinterpret_cast<void*>(HookInvalidateRect))
{
    EXPECT_TRUE(m_move.Installed() && m_invalidate.Installed());
    s_pCallLog = this;
    s_pfnMoveWindow = m_move.Original();
    s_pfnInvalidateRect = m_invalidate.Original();
}

WindowCallLog::~WindowCallLog() = default;

void WindowCallLog::Clear()
{
    moves.clear();
    invalidations.clear();
}

int WindowCallLog::ErasesOf(HWND hwnd) const
{
    return static_cast<int>(std::count_if(invalidations.begin(), invalidations.end(),
                                          [hwnd](const InvalidateCall& c) { return c.hwnd == hwnd && c.fErase; }));
}

PaintAudit::PaintAudit()
    : m_begin("BeginPaint", reinterpret_cast<void*>(HookBeginPaint)),
      m_end("EndPaint", reinterpret_cast<void*>(HookEndPaint)),
      m_deleteObject("DeleteObject", reinterpret_cast<void*>(HookDeleteObject)),
      m_deleteDC("DeleteDC", reinterpret_cast<void*>(HookDeleteDC))
{
    EXPECT_TRUE(m_begin.Installed() && m_end.Installed() && m_deleteObject.Installed() && m_deleteDC.Installed());
    s_pAudit = this;
    s_openPaints.clear();
    s_pfnBeginPaint = m_begin.Original();
    s_pfnEndPaint = m_end.Original();
    s_pfnDeleteObject = m_deleteObject.Original();
    s_pfnDeleteDC = m_deleteDC.Original();
}

PaintAudit::~PaintAudit() = default;

GdiFailures::GdiFailures()
    : m_pen("CreatePen", reinterpret_cast<void*>(FailingCreatePen)),
      m_brush("CreateSolidBrush", reinterpret_cast<void*>(FailingCreateSolidBrush)),
      m_memoryDC("CreateCompatibleDC", reinterpret_cast<void*>(FailingCreateCompatibleDC)),
      m_stock("GetStockObject", reinterpret_cast<void*>(FailingGetStockObject))
{
    EXPECT_TRUE(m_pen.Installed() && m_brush.Installed() && m_memoryDC.Installed() && m_stock.Installed());
    s_pPlan = &plan;
    s_pfnCreatePen = m_pen.Original();
    s_pfnCreateSolidBrush = m_brush.Original();
    s_pfnCreateCompatibleDC = m_memoryDC.Original();
    s_pfnGetStockObject = m_stock.Original();
}

GdiFailures::~GdiFailures() = default;
