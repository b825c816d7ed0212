// control.cpp - a control's children and texts.
#include "spintest.h"

// Finds a control's child windows and reads its texts, selection, value and range through window
// calls and messages, giving results in forms that tests can compare directly.
HWND EditOf(HWND hwndCtl)
{
    return GetDlgItem(hwndCtl, kEditId);
}

HWND ArrowsOf(HWND hwndCtl)
{
    return FindWindowExA(hwndCtl, NULL, SPIN_ARROWS_CLASS, NULL);
}

RECT EditPlaceOf(HWND hwndCtl)
{
    RECT rc;
    GetWindowRect(EditOf(hwndCtl), &rc);
    // The rectangle is converted as two points, from screen to the control's client coordinates.
    MapWindowPoints(HWND_DESKTOP, hwndCtl, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

std::string TextOf(HWND hwnd)
{
    char sz[1024] = "";
    GetWindowTextA(hwnd, sz, sizeof(sz));
    return sz;
}

std::string SelectionOf(HWND hwndEdit)
{
    DWORD dwStart = 0;
    DWORD dwEnd = 0;
    // Positions come through the pointers because the message's return value has only 16 bits for
    // each.
    SendMessageA(hwndEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    return std::to_string(dwStart) + ".." + std::to_string(dwEnd);
}

void SetEditText(HWND hwndCtl, const char* psz)
{
    SetWindowTextA(EditOf(hwndCtl), psz);
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(hwnd, message, wParam, lParam);
}

int ValueOf(HWND hwndCtl)
{
    // Stays 0 if the control stores nothing.
    int n = 0;
    SendMessageA(hwndCtl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0);
    return n;
}

std::string RangeOf(HWND hwndCtl)
{
    int nUpper = 0, nLower = 0;
    if (!SendMessageA(hwndCtl, SPM_GETRANGE, reinterpret_cast<WPARAM>(&nUpper), reinterpret_cast<LPARAM>(&nLower))) {
        return "no range";
    }
    // The message takes the upper bound first, but the text puts the lower first: upper 10 and
    // lower 0 give "0..10".
    return std::to_string(nLower) + ".." + std::to_string(nUpper);
}
