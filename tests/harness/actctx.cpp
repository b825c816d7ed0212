// actctx.cpp - the version 6 common-controls activation context of the tests.
#include "actctx.h"

// Builds an activation context from the manifest embedded in the running program, holds it for the
// object's life, and makes it current only around a caller's window creation.
CommonControls6::CommonControls6()
{
    char szModule[MAX_PATH];
    GetModuleFileNameA(NULL, szModule, MAX_PATH);
    ACTCTXA actctx = {};
    actctx.cbSize = sizeof(actctx);
    actctx.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
    actctx.lpSource = szModule;
    actctx.hModule = GetModuleHandleA(NULL);
    actctx.lpResourceName = MAKEINTRESOURCEA(2);
    m_hActCtx = CreateActCtxA(&actctx);
}

CommonControls6::~CommonControls6()
{
    // CreateActCtxA reports failure as INVALID_HANDLE_VALUE, not NULL, so that value means there
    // is nothing to release.
    if (m_hActCtx != INVALID_HANDLE_VALUE) {
        ReleaseActCtx(m_hActCtx);
    }
}

HWND CommonControls6::Inside(const std::function<HWND()>& make) const
{
    ULONG_PTR cookie = 0;
    if (!ActivateActCtx(m_hActCtx, &cookie)) {
        return NULL;
    }
    const HWND hwnd = make();
    DeactivateActCtx(0, cookie);
    return hwnd;
}
