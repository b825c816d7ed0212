// watch.cpp - sent messages seen on the current thread before and after their window
// procedure, for what a test must catch in the middle of creation or destruction.
#include "spintest.h"

namespace {

MessageWatch* g_pWatch = NULL;

LRESULT CALLBACK BeforeProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && g_pWatch != NULL && g_pWatch->before) {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_pWatch->before(p->hwnd, p->message, p->wParam, p->lParam);
    }
    return CallNextHookEx(NULL, nCode, wParam, lParam);
}

LRESULT CALLBACK AfterProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && g_pWatch != NULL && g_pWatch->after) {
        const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        g_pWatch->after(p->hwnd, p->message, p->wParam, p->lParam, p->lResult);
    }
    return CallNextHookEx(NULL, nCode, wParam, lParam);
}

} // namespace

MessageWatch::MessageWatch()
    : m_hookBefore(SetWindowsHookExA(WH_CALLWNDPROC, BeforeProc, NULL, GetCurrentThreadId())),
      m_hookAfter(SetWindowsHookExA(WH_CALLWNDPROCRET, AfterProc, NULL, GetCurrentThreadId()))
{
    EXPECT_EQ(g_pWatch, nullptr) << "one message watch at a time";
    g_pWatch = this;
}

MessageWatch::~MessageWatch()
{
    UnhookWindowsHookEx(m_hookBefore);
    UnhookWindowsHookEx(m_hookAfter);
    g_pWatch = NULL;
}
