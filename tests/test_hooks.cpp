// The import hooks of the tests on the loaded DLL: a hook on a function that the DLL does not
// import is simply not installed, fails nothing by itself and says so when asked; the other
// hooks of its set are in place; a test that relies on the missing hook fails where it says so,
// naming the function.
#include "spintest.h"

#include <gtest/gtest-spi.h>

namespace {

int g_cBrushes = 0;

HBRUSH WINAPI CountedCreateSolidBrush(COLORREF colour)
{
    ++g_cBrushes;
    return CreateSolidBrush(colour);
}

HBRUSH WINAPI CountedCreateBrushIndirect(const LOGBRUSH* plb)
{
    ++g_cBrushes;
    return CreateBrushIndirect(plb);
}

// One function that the DLL imports and one that it does not, as a GDI hook set would ask for
// both ways of making a brush.
class BrushHooks : public PatchSet {
public:
    explicit BrushHooks(HMODULE hModule)
    {
        Add(hModule, "CreateSolidBrush", reinterpret_cast<void*>(CountedCreateSolidBrush));
        Add(hModule, "CreateBrushIndirect", reinterpret_cast<void*>(CountedCreateBrushIndirect));
    }
};

void NeedsTheUnimportedHook()
{
    SpinHooks<BrushHooks> hooks;
    ASSERT_HOOKED(hooks, "CreateSolidBrush", "CreateBrushIndirect");
}

TEST(Hooks, AHookOnAFunctionTheDllDoesNotImportIsNotInstalledAndFailsNothing)
{
    ASSERT_EQ(FindImportSlot(SpinModule(), "CreateBrushIndirect"), nullptr) << "the case needs an unimported function";
    ASSERT_NE(FindImportSlot(SpinModule(), "CreateSolidBrush"), nullptr);
    const void* pfnBefore = *FindImportSlot(SpinModule(), "CreateSolidBrush");
    {
        SpinHooks<BrushHooks> hooks;
        EXPECT_FALSE(hooks.Installed("CreateBrushIndirect"));
        EXPECT_TRUE(hooks.Installed("CreateSolidBrush"));
        EXPECT_FALSE(hooks.Installed("DeleteObject")) << "a function the set never asked for";
        EXPECT_EQ(hooks.Missing(), std::vector<std::string>({"CreateBrushIndirect"}));
        EXPECT_TRUE(HooksInstalled(hooks, {"CreateSolidBrush"}));
        EXPECT_FALSE(HooksInstalled(hooks, {"CreateSolidBrush", "CreateBrushIndirect"}));

        // The hook that is in place works: the arrows' paint makes its face brush through it.
        Host host;
        HWND hwnd = host.Create(SPS_ARROWS);
        g_cBrushes = 0;
        RedrawWindow(host.hwnd(), NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_GT(g_cBrushes, 0);
        DestroyWindow(hwnd);
    }
    EXPECT_EQ(*FindImportSlot(SpinModule(), "CreateSolidBrush"), pfnBefore) << "the import is given back";
}

TEST(Hooks, ATestThatReliesOnAMissingHookFailsNamingTheFunction)
{
    EXPECT_FATAL_FAILURE(NeedsTheUnimportedHook(), "VELMORAK.DLL does not import CreateBrushIndirect");
}

} // namespace
