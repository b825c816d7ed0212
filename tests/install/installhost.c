/* installhost.c - a host in C: loads VELMORAK.DLL by name from its own folder, creates a spin
   control and talks to it with the header's helpers. Prints "installhost: ok" when every
   answer is as expected. */
#include <stdio.h>

#include <velmorak.h>

/* Drives one spin control through a fixed script of helper calls and turns the answers into an
   exit code, 0 when each check held and 1 otherwise. Expect counts failures without stopping, so
   one run reports them all. The order of the calls matters: each check starts from the value and
   the mode that the calls before it left behind. */
static int g_cFailed = 0;

static void Expect(int fOk, const char* pszWhat)
{
    if (!fOk) {
        printf("installhost: FAILED %s\n", pszWhat);
        ++g_cFailed;
    }
}

static int TextIs(HWND hwnd, const char* pszExpected)
{
    char sz[32];
    SpinButton_GetText(hwnd, sz, (int)sizeof(sz));
    return lstrcmpA(sz, pszExpected) == 0;
}

int main(void)
{
    static const char* const kColours[] = {"Red", "Green", "Blue"};
    HMODULE hmodSpin = LoadLibraryA("VELMORAK.DLL");
    HWND hwndParent;
    HWND hwnd;
    int nUpper = 0;
    int nLower = 0;
    int nValue = 0;

    if (hmodSpin == NULL) {
        printf("installhost: VELMORAK.DLL not loaded (error %lu)\n", (unsigned long)GetLastError());
        return 1;
    }
    hwndParent = CreateWindowExA(0, "STATIC", "install host", WS_OVERLAPPEDWINDOW, 0, 0, 240, 80, NULL, NULL,
                                 GetModuleHandleA(NULL), NULL);
    hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | SPS_ARROWS, 10, 10, 120, 22, hwndParent,
                           (HMENU)(INT_PTR)100, GetModuleHandleA(NULL), NULL);
    if (hwnd == NULL) {
        printf("installhost: no spin control (error %lu)\n", (unsigned long)GetLastError());
        return 1;
    }
    Expect(FindWindowExA(hwnd, NULL, SPIN_ARROWS_CLASS, NULL) != NULL, "arrows child");

    Expect(SpinButton_SetRange(hwnd, 12, 1), "SetRange");
    Expect(SpinButton_GetRange(hwnd, &nUpper, &nLower) && nUpper == 12 && nLower == 1, "GetRange");
    Expect(SpinButton_SetValue(hwnd, 12), "SetValue");
    Expect(SpinButton_StepUp(hwnd, 1) && TextIs(hwnd, "1"), "StepUp wraps to the lower bound");
    /* From 1 in 1..12 the first step down wraps to 12 and the second reaches 11. */
    Expect(SpinButton_StepDown(hwnd, 2) && TextIs(hwnd, "11"), "StepDown wraps to the upper end");
    Expect(SpinButton_GetValue(hwnd, &nValue) && nValue == 11, "GetValue");
    Expect(!SpinButton_SetValue(hwnd, 13), "SetValue outside the range is refused");

    /* The value 11 lies beyond the last index, 2, so it is expected to end on item 2, Blue. */
    Expect(SpinButton_SetList(hwnd, kColours, 3) && TextIs(hwnd, "Blue"), "SetList keeps the value in the list");
    Expect(!SpinButton_GetRange(hwnd, &nUpper, &nLower), "GetRange in list mode");
    Expect(SpinButton_StepUp(hwnd, 1) && TextIs(hwnd, "Red"), "a list wraps around");
    Expect(SpinButton_SetLink(hwnd, hwnd) && SpinButton_SetNotifyOnly(hwnd), "SetLink");
    /* Red is index 0, and 0 lies inside -100..100, so the text turns from Red to 0. */
    Expect(SpinButton_SetRangeUpdate(hwnd, 100, -100) && TextIs(hwnd, "0"), "SetRangeUpdate");
    SpinButton_SetLimit(hwnd, 3);
    Expect(SpinButton_TakeIn(hwnd, SPGV_RESTORE), "TakeIn");
    SpinButton_FocusEdit(hwnd);

    /* Destroying the parent destroys its child too. This comes before FreeLibrary, since a window
       must not outlive the DLL that supplies its class. */
    DestroyWindow(hwndParent);
    FreeLibrary(hmodSpin);
    if (g_cFailed != 0) {
        return 1;
    }
    printf("installhost: ok\n");
    return 0;
}
