/* winelibhost.c - a Winelib host: built by winegcc as C and by wineg++ as C++ against Wine's own
   headers, which differ from mingw-w64's, with warnings as errors. It loads VELMORAK.DLL from
   the path it is given, steps a control with the header's helpers and prints "winelibhost: ok". */
#include <stdio.h>

#include <velmorak.h>

int main(int argc, char** argv)
{
    HMODULE hmodSpin;
    HWND hwnd;
    int nUpper = 0;
    int nLower = 0;
    int nValue = 0;
    char sz[16];

    if (argc != 2) {
        printf("winelibhost: usage: winelibhost <path of VELMORAK.DLL>\n");
        return 2;
    }
    hmodSpin = LoadLibraryA(argv[1]);
    if (hmodSpin == NULL) {
        printf("winelibhost: %s not loaded (error %lu)\n", argv[1], (unsigned long)GetLastError());
        return 1;
    }
    hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_POPUP | SPS_ARROWS, 0, 0, 120, 22, NULL, NULL,
                           GetModuleHandleA(NULL), NULL);
    if (hwnd == NULL) {
        printf("winelibhost: no spin control (error %lu)\n", (unsigned long)GetLastError());
        return 1;
    }
    if (!SpinButton_SetRange(hwnd, 12, 1) || !SpinButton_GetRange(hwnd, &nUpper, &nLower) || nUpper != 12 ||
        nLower != 1) {
        printf("winelibhost: the range is not 1..12\n");
        return 1;
    }
    SpinButton_SetValue(hwnd, 12);
    SpinButton_StepUp(hwnd, 1);
    SpinButton_GetText(hwnd, sz, (int)sizeof(sz));
    if (!SpinButton_GetValue(hwnd, &nValue) || nValue != 1 || lstrcmpA(sz, "1") != 0) {
        printf("winelibhost: a step up from 12 gave %d (\"%s\"), not 1\n", nValue, sz);
        return 1;
    }
    DestroyWindow(hwnd);
    FreeLibrary(hmodSpin);
    printf("winelibhost: ok\n");
    return 0;
}
