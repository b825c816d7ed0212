// imports.cpp - what a test that relies on a hook of the library learns of it: whether the
// loaded VELMORAK.DLL imports the functions hooked, so that the hooks are in place.
#include "spintest.h"

::testing::AssertionResult HooksInstalled(const PatchSet& hooks, const std::vector<std::string>& functions)
{
    std::string missing;
    for (const std::string& name : functions) {
        if (!hooks.Installed(name)) {
            missing += (missing.empty() ? "" : ", ") + name;
        }
    }
    if (missing.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "VELMORAK.DLL does not import " << missing
                                         << ", which this test hooks: its hook is not installed";
}
