// actctx.h - an activation context that asks for version 6 of the common controls: windows made
// inside it get that version's classes, whose Edit has a window procedure of its own, beside the
// classic classes of the process's own context.
#ifndef ACTCTX_H
#define ACTCTX_H

#include <windows.h>

#include <functional>

// Made from the program's manifest resource 2 (tests/theme/commoncontrols6-context.rc).
class CommonControls6 {
public:
    CommonControls6();
    ~CommonControls6();
    CommonControls6(const CommonControls6&) = delete;
    CommonControls6& operator=(const CommonControls6&) = delete;

    bool Made() const { return m_hActCtx != INVALID_HANDLE_VALUE; }

    // The window that make() creates while the context is active; NULL when it cannot be.
    HWND Inside(const std::function<HWND()>& make) const;

private:
    HANDLE m_hActCtx = INVALID_HANDLE_VALUE;
};

#endif // ACTCTX_H
