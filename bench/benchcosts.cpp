// benchcosts.cpp - what single platform calls cost when made as the control makes them, on the
// benchmark's own windows: the prices behind the counts of calls per operation.
#include "bench.h"

namespace {

struct CostCase {
    const char* pszCall;
    void (*pfnCall)(const BenchHost* pHost);
};

// Each price is the median of this many chunks of calls.
const int kChunks = 9;

char g_szText[256];
MSG g_msg;

void ReadSpinEdit(const BenchHost* pHost)
{
    GetWindowTextA(pHost->hwndSpinEdit, g_szText, sizeof(g_szText));
}

void ReadFloorEdit(const BenchHost* pHost)
{
    GetWindowTextA(pHost->hwndFloorEdit, g_szText, sizeof(g_szText));
}

// The floor's step, made on the control's own edit, with a number that changes at every call.
void ShowInSpinEdit(const BenchHost* pHost)
{
    static INT s_n = 0;
    s_n = (s_n + 1) % 1000;
    SetWindowTextA(pHost->hwndSpinEdit, NumberText(s_n).c_str());
    UpdateWindow(pHost->hwndSpinEdit);
}

void ShowInFloorEdit(const BenchHost* pHost)
{
    static INT s_n = 0;
    s_n = (s_n + 1) % 1000;
    SetWindowTextA(pHost->hwndFloorEdit, NumberText(s_n).c_str());
    UpdateWindow(pHost->hwndFloorEdit);
}

// A locale-aware comparison, as every text comparison of the control is.
void CompareNumbers(const BenchHost*)
{
    static const char* const s_apsz[] = {"1234", "1235"};
    static int s_i = 0;
    s_i ^= 1;
    lstrcmpA(s_apsz[s_i], "1234");
}

void ReadStyle(const BenchHost* pHost)
{
    GetWindowLongA(pHost->hwndSpin, GWL_STYLE);
}

void AskIsWindow(const BenchHost* pHost)
{
    IsWindow(pHost->hwndSpin);
}

void ReadClassProc(const BenchHost* pHost)
{
    GetClassLongPtrA(pHost->hwndSpin, GCLP_WNDPROC);
}

void ReadOwner(const BenchHost* pHost)
{
    DWORD idProcess = 0;
    GetWindowThreadProcessId(pHost->hwndSpin, &idProcess);
}

void SendToControl(const BenchHost* pHost)
{
    SendMessageA(pHost->hwndSpin, WM_GETFONT, 0, 0);
}

void PeekButtonUp(const BenchHost*)
{
    PeekMessageA(&g_msg, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE);
}

void AskCapture(const BenchHost*)
{
    GetCapture();
}

void InvalidateArrows(const BenchHost* pHost)
{
    InvalidateRect(pHost->hwndSpinArrows, NULL, FALSE);
}

// The arrows moved to where they already are, as every paint of the control does.
void MoveArrowsInPlace(const BenchHost* pHost)
{
    RECT rc;
    GetWindowRect(pHost->hwndSpinArrows, &rc);
    MapWindowPoints(NULL, pHost->hwndSpin, reinterpret_cast<POINT*>(&rc), 2);
    MoveWindow(pHost->hwndSpinArrows, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void ReadClientRect(const BenchHost* pHost)
{
    RECT rc;
    GetClientRect(pHost->hwndSpinArrows, &rc);
}

void PaintArrowsAlone(const BenchHost* pHost)
{
    RedrawWindow(pHost->hwndSpinArrows, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void PaintSpinEditAlone(const BenchHost* pHost)
{
    RedrawWindow(pHost->hwndSpinEdit, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void MakePen(const BenchHost*)
{
    DeleteObject(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
}

HDC g_hdcArrows = NULL;  // a DC of the arrows window, drawn into outside their paint
HDC g_hdcMemory = NULL;  // holding the up arrow's bitmap

void MakeMemoryDc(const BenchHost*)
{
    DeleteDC(CreateCompatibleDC(g_hdcArrows));
}

void DrawRectangle(const BenchHost*)
{
    Rectangle(g_hdcArrows, 0, 0, 17, 11);
}

// The arrow bitmap squeezed from eight columns into seven, as each button's paint copies it.
void CopyArrow(const BenchHost*)
{
    StretchBlt(g_hdcArrows, 4, 2, 7, 7, g_hdcMemory, 0, 0, 8, 7, SRCCOPY);
}

const CostCase kCosts[] = {
    {"GetWindowTextA, the control's edit (subclassed)", ReadSpinEdit},
    {"GetWindowTextA, the floor's edit", ReadFloorEdit},
    {"SetWindowTextA + UpdateWindow, the control's edit", ShowInSpinEdit},
    {"SetWindowTextA + UpdateWindow, the floor's edit", ShowInFloorEdit},
    {"lstrcmpA of two short numbers", CompareNumbers},
    {"GetWindowLongA(GWL_STYLE)", ReadStyle},
    {"IsWindow", AskIsWindow},
    {"GetClassLongPtrA(GCLP_WNDPROC)", ReadClassProc},
    {"GetWindowThreadProcessId", ReadOwner},
    {"SendMessageA to the control (WM_GETFONT)", SendToControl},
    {"PeekMessageA(WM_LBUTTONUP, PM_NOREMOVE)", PeekButtonUp},
    {"GetCapture", AskCapture},
    {"GetClientRect", ReadClientRect},
    {"InvalidateRect, the arrows", InvalidateArrows},
    {"MoveWindow of the arrows in place (with its lookup)", MoveArrowsInPlace},
    {"CreatePen + DeleteObject", MakePen},
    {"CreateCompatibleDC + DeleteDC", MakeMemoryDc},
    {"Rectangle into the arrows' window DC", DrawRectangle},
    {"StretchBlt of the arrow bitmap into the arrows' window DC", CopyArrow},
    {"full paint of the arrows alone", PaintArrowsAlone},
    {"full paint of the control's edit alone", PaintSpinEditAlone},
};

} // namespace

std::vector<CostRow> MeasureCallCosts(BenchHost* pHost, int cCalls)
{
    // No edit has the focus, as in the floor's own measures.
    SetFocus(pHost->hwndHost);
    PumpBench();
    g_hdcArrows = GetDC(pHost->hwndSpinArrows);
    g_hdcMemory = CreateCompatibleDC(g_hdcArrows);
    const HBITMAP hbmUp = LoadBitmapA(SpinModule(), "Up");
    const HGDIOBJ hbmOld = SelectObject(g_hdcMemory, hbmUp);
    const int cPerChunk = cCalls / kChunks > 0 ? cCalls / kChunks : 1;
    std::vector<CostRow> rows;
    for (const CostCase& c : kCosts) {
        c.pfnCall(pHost);
        std::vector<double> samples;
        for (int k = 0; k < kChunks; ++k) {
            const double nsStart = NowNs();
            for (int i = 0; i < cPerChunk; ++i) {
                c.pfnCall(pHost);
            }
            samples.push_back((NowNs() - nsStart) / cPerChunk);
            PumpBench();
        }
        CostRow row;
        row.pszCall = c.pszCall;
        row.nsPerCall = SpreadOf(samples).median;
        rows.push_back(row);
    }
    SelectObject(g_hdcMemory, hbmOld);
    DeleteObject(hbmUp);
    DeleteDC(g_hdcMemory);
    g_hdcMemory = NULL;
    ReleaseDC(pHost->hwndSpinArrows, g_hdcArrows);
    g_hdcArrows = NULL;
    // What was drawn outside the paints is painted over.
    RedrawWindow(pHost->hwndSpin, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return rows;
}
