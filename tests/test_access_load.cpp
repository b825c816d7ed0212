// test_access_load.cpp - the accessibility DLLs are loaded at the first request, and a process
// where they cannot be had keeps the system's own objects for the control: nothing fails for
// the host. A program of its own: once loaded, the DLLs stay loaded for the process's life.
#include "accessread.h"

namespace {

int g_cLoads = 0;

HMODULE WINAPI RefuseLoad(LPCSTR)
{
    ++g_cLoads;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return NULL;
}

FARPROC WINAPI RefuseProc(HMODULE, LPCSTR)
{
    SetLastError(ERROR_PROC_NOT_FOUND);
    return NULL;
}

TEST(AccessLoading, WithoutTheAccessibilityDllsTheControlKeepsTheSystemsObjectsUntilTheyCanBeHad)
{
    Host host;
    const HWND hwndCtl = host.Create(SPS_ARROWS);
    Send(hwndCtl, SPM_SETRANGE, 9, 0);
    UpdateWindow(host.hwnd());
    {
        ImportHook load("LoadLibraryA", reinterpret_cast<void*>(RefuseLoad));
        ASSERT_TRUE(load.Installed());
        for (HWND hwnd : {hwndCtl, EditOf(hwndCtl), ArrowsOf(hwndCtl)}) {
            AccessRef acc = AccessFromWindow(hwnd);
            ASSERT_TRUE(acc);
            EXPECT_NE(ROLE_SYSTEM_SPINBUTTON, ReadElement(acc.get()).role);
        }
        EXPECT_GT(g_cLoads, 0);
    }
    {
        ImportHook proc("GetProcAddress", reinterpret_cast<void*>(RefuseProc));
        ASSERT_TRUE(proc.Installed());
        AccessRef acc = AccessFromWindow(hwndCtl);
        ASSERT_TRUE(acc);
        EXPECT_NE(ROLE_SYSTEM_SPINBUTTON, ReadElement(acc.get()).role);
    }
    // The steps went on meanwhile, and the next request is answered.
    EXPECT_TRUE(Send(hwndCtl, SPM_STEPUP, 1) != 0);
    AccessRef acc = AccessFromWindow(EditOf(hwndCtl));
    ASSERT_TRUE(acc);
    EXPECT_EQ(ROLE_SYSTEM_SPINBUTTON, ReadElement(acc.get()).role);
    EXPECT_EQ(TextOf(EditOf(hwndCtl)), AccValue(acc.get()));
    DestroyWindow(hwndCtl);
}

} // namespace
