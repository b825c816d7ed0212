// retrybox.cpp - the box that asks the user to retry when the system has no timer left, for the
// key timer and the arrows' repeat alike.
#include "spindata.h"

namespace {

const char kCaption[] = "Spin Button";

} // namespace

const char g_szNoTimer[] = "Too Many Timers!";
const char g_szNoTimerAtStop[] = "Too Many Timers - Buy OS/2!";

// A box that cannot be shown at all answers 0, which ends the asking as Cancel does.
BOOL TimerRetryBox(HWND hwndOwner, LPCSTR pszText)
{
    const int answer = MessageBoxA(hwndOwner, pszText, kCaption, MB_ICONWARNING | MB_RETRYCANCEL);
    return answer != IDCANCEL && answer != 0;
}
