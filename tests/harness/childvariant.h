// childvariant.h - the VARIANT that names one element of an accessible object, CHILDID_SELF or
// a simple child. Free of GoogleTest, so that the reader program shares it with the tests.
#ifndef CHILDVARIANT_H
#define CHILDVARIANT_H

#include <windows.h>

#include <ole2.h>

inline VARIANT ChildVariant(LONG idChild)
{
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = idChild;
    return var;
}

#endif // CHILDVARIANT_H
