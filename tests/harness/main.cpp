// main.cpp - every test program loads the real VELMORAK.DLL by name, as a host does.
#include "spintest.h"

#include <cstdio>

namespace {
HMODULE g_hmodSpin = NULL;
}

HMODULE SpinModule()
{
    return g_hmodSpin;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    g_hmodSpin = LoadLibraryA("VELMORAK.DLL");
    if (g_hmodSpin == NULL) {
        std::fprintf(stderr, "VELMORAK.DLL not loaded (error %lu)\n", GetLastError());
        return 2;
    }
    return RUN_ALL_TESTS();
}
