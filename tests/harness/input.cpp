// input.cpp - pumping messages for a bounded time, and real keyboard and mouse input.
#include "spintest.h"

void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (ms > 0) {
            Sleep(1);
        }
    } while (GetTickCount() - start < ms);
}

bool PumpUntil(const std::function<bool()>& done, DWORD msTimeout)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > msTimeout) {
            return false;
        }
        Pump(5);
    }
    return true;
}

bool MakeForeground(HWND hwndTop)
{
    ShowWindow(hwndTop, SW_SHOW);
    SetForegroundWindow(hwndTop);
    SetActiveWindow(hwndTop);
    return PumpUntil([hwndTop] { return GetForegroundWindow() == hwndTop; }, 2000);
}

void RealKey(WORD vk, bool fDown)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = fDown ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof(in));
}

void RealKeyPress(WORD vk)
{
    RealKey(vk, true);
    Pump(20);
    RealKey(vk, false);
    Pump(20);
}

void RealKeyCombo(WORD vkModifier, WORD vk)
{
    RealKey(vkModifier, true);
    Pump(20);
    RealKeyPress(vk);
    RealKey(vkModifier, false);
    Pump(20);
}

POINT PointAt(HWND hwnd, int x, int y)
{
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    SetCursorPos(pt.x, pt.y);
    Pump(10);
    return pt;
}

void RealWheel(int nDelta)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = static_cast<DWORD>(nDelta);
    SendInput(1, &in, sizeof(in));
    Pump(20);
}

void RealClick(HWND hwnd, int x, int y)
{
    PointAt(hwnd, x, y);
    INPUT in[2] = {};
    in[0].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].type = INPUT_MOUSE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    Pump(20);
}
