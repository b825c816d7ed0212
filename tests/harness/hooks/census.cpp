// census.cpp - the windows that the current thread owns, to show that nothing was left behind.
#include "spinhooks.h"

namespace {

BOOL CALLBACK AddWindow(HWND hwnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK AddTopLevel(HWND hwnd, LPARAM lParam)
{
    AddWindow(hwnd, lParam);
    EnumChildWindows(hwnd, AddWindow, lParam);
    return TRUE;
}

} // namespace

std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), AddTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

int CountDescendants(HWND hwnd)
{
    std::vector<HWND> windows;
    EnumChildWindows(hwnd, AddWindow, reinterpret_cast<LPARAM>(&windows));
    return static_cast<int>(windows.size());
}
