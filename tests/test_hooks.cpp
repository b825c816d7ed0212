// The import hooks of the tests on the loaded DLL: a hook on a function that the DLL does not
// import is simply not installed, fails nothing by itself and says so when asked; the other
// hooks of its set are in place; a test that relies on the missing hook fails where it says so,
// naming the function.
#include "spintest.h"

#include <gtest/gtest-spi.h>

namespace {

int g_cDefaultCalls = 0;

LRESULT WINAPI CountedDefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_cDefaultCalls;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT WINAPI CountedDefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_cDefaultCalls;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// One function that the DLL imports, the ANSI default procedure of its windows, and one that it
// does not, its wide twin, as a hook set for either kind of host would ask for both.
class DefaultProcHooks : public PatchSet {
public:
    explicit DefaultProcHooks(HMODULE hModule)
    {
        Add(hModule, "DefWindowProcA", reinterpret_cast<void*>(CountedDefWindowProcA));
        Add(hModule, "DefWindowProcW", reinterpret_cast<void*>(CountedDefWindowProcW));
    }
};

void NeedsTheUnimportedHook()
{
    SpinHooks<DefaultProcHooks> hooks;
    ASSERT_HOOKED(hooks, "DefWindowProcA", "DefWindowProcW");
}

TEST(Hooks, AHookOnAFunctionTheDllDoesNotImportIsNotInstalledAndFailsNothing)
{
    ASSERT_EQ(FindImportSlot(SpinModule(), "DefWindowProcW"), nullptr) << "the case needs an unimported function";
    ASSERT_NE(FindImportSlot(SpinModule(), "DefWindowProcA"), nullptr);
    const void* pfnBefore = *FindImportSlot(SpinModule(), "DefWindowProcA");
    {
        SpinHooks<DefaultProcHooks> hooks;
        EXPECT_FALSE(hooks.Installed("DefWindowProcW"));
        EXPECT_TRUE(hooks.Installed("DefWindowProcA"));
        EXPECT_FALSE(hooks.Installed("DeleteObject")) << "a function the set never asked for";
        EXPECT_EQ(hooks.Missing(), std::vector<std::string>({"DefWindowProcW"}));
        EXPECT_TRUE(HooksInstalled(hooks, {"DefWindowProcA"}));
        EXPECT_FALSE(HooksInstalled(hooks, {"DefWindowProcA", "DefWindowProcW"}));

        // The hook that is in place works: a message the control leaves to the default procedure.
        Host host;
        HWND hwnd = host.Create(0);
        g_cDefaultCalls = 0;
        Send(hwnd, WM_USER + 0x3FF);
        EXPECT_GT(g_cDefaultCalls, 0);
        DestroyWindow(hwnd);
    }
    EXPECT_EQ(*FindImportSlot(SpinModule(), "DefWindowProcA"), pfnBefore) << "the import is given back";
}

TEST(Hooks, ATestThatReliesOnAMissingHookFailsNamingTheFunction)
{
    EXPECT_FATAL_FAILURE(NeedsTheUnimportedHook(), "VELMORAK.DLL does not import DefWindowProcW");
}

} // namespace
