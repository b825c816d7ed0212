// control.cpp - reading a control's record, children and texts.
#include "spintest.h"

SPINDATA* Record(HWND hwndCtl)
{
    return SpinDataFromWindow(hwndCtl);
}

HWND EditOf(HWND hwndCtl)
{
    return GetDlgItem(hwndCtl, IDC_SPINEDIT);
}

HWND ArrowsOf(HWND hwndCtl)
{
    return FindWindowExA(hwndCtl, NULL, SPIN_ARROWS_CLASS, NULL);
}

std::string TextOf(HWND hwnd)
{
    char sz[1024] = "";
    GetWindowTextA(hwnd, sz, sizeof(sz));
    return sz;
}

void SetEditText(HWND hwndCtl, const char* psz)
{
    SetWindowTextA(EditOf(hwndCtl), psz);
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(hwnd, message, wParam, lParam);
}
