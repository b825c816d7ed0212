// imports.cpp - the hooks of the library on the loaded VELMORAK.DLL: a function that the DLL
// does not import cannot be hooked, and the test that wanted it fails.
#include "spintest.h"

void ExpectImported(const std::vector<std::string>& missing)
{
    for (const std::string& name : missing) {
        ADD_FAILURE() << "VELMORAK.DLL does not import " << name;
    }
}
