// test_demo_helpers.cpp - the message helpers of the public header, as the demo and every host
// use them: each sends its one message with its parameters packed as the control reads them,
// and hands the answer back; and on the real control they do what their messages do.
#include "spintest.h"

namespace {

// A window that keeps the last message it received and answers with a chosen value.
struct ProbeState {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int cMessages = 0;
    LRESULT answer = 0;
};
// Global because the window procedure gets no other context. The tests reset it before use, so
// counts don't carry over.
ProbeState g_probe;

LRESULT CALLBACK ProbeWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the control's own messages are recorded, and the test relies on their numbers lying
    // between these two. Window messages, such as those of creation, go to the default procedure
    // and would otherwise spoil the count.
    if (message >= SPM_SETRANGE && message <= SPM_FOCUSEDIT) {
        g_probe.message = message;
        g_probe.wParam = wParam;
        g_probe.lParam = lParam;
        ++g_probe.cMessages;
        return g_probe.answer;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND CreateProbe()
{
    static bool fRegistered = false;
    // The class stays registered for the life of the process, and registering the name twice would
    // fail, so later calls only create a window.
    if (!fRegistered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ProbeWndProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "SpinHelperProbe";
        RegisterClassA(&wc);
        fRegistered = true;
    }
    return CreateWindowExA(0, "SpinHelperProbe", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, GetModuleHandleA(NULL), NULL);
}

// Shared by the calls and the expected values, so that the address a helper passes on can be
// compared with the one given.
int g_nUpper = 0;
int g_nLower = 0;
char g_szBuffer[16] = "";
const char* const g_ppszItems[] = {"AM", "PM"};

struct HelperCase {
    const char* name;
    // A std::function and not a plain function pointer, because the SetLink case captures a
    // handle.
    std::function<LRESULT(HWND)> call;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

WPARAM AsWParam(const void* pv)
{
    return reinterpret_cast<WPARAM>(pv);
}

LPARAM AsLParam(const void* pv)
{
    return reinterpret_cast<LPARAM>(pv);
}

// Signed numbers travel sign-extended; the control reads their low 32 bits.
WPARAM SignedWParam(int n)
{
    // Through INT_PTR, so the sign fills the upper half in a 64-bit build: -1 becomes all ones. An
    // unsigned count of 0xFFFFFFFF, as in the StepUp case, keeps its upper half at 0.
    return static_cast<WPARAM>(static_cast<INT_PTR>(n));
}

LPARAM SignedLParam(int n)
{
    return static_cast<LPARAM>(n);
}

TEST(MessageHelpers, EachSendsItsMessageWithItsParameters)
{
    const HWND hwndProbe = CreateProbe();
    ASSERT_NE(hwndProbe, nullptr);
    // Not a real window; the value only has to arrive unchanged.
    const HWND hwndOwner = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    // SPM_GETVALUE has two forms. With lParam 0 it fills an int; otherwise the low word is the
    // buffer size and the high word the mode. A size has 16 bits there, so 100000 is passed as
    // 65535; simply cut off it would become 34464. TakeIn passes no buffer, just the mode.
    // SetNotifyOnly is SPM_SETLINK with no window.
    const HelperCase cases[] = {
        {"SetRange", [](HWND h) { return SpinButton_SetRange(h, 12, -5); }, SPM_SETRANGE, 12, SignedLParam(-5)},
        {"GetRange", [](HWND h) { return SpinButton_GetRange(h, &g_nUpper, &g_nLower); }, SPM_GETRANGE,
         AsWParam(&g_nUpper), AsLParam(&g_nLower)},
        {"SetLimit", [](HWND h) { return SpinButton_SetLimit(h, 300); }, SPM_SETLIMIT, 300, 0},
        {"StepUp", [](HWND h) { return SpinButton_StepUp(h, 0xFFFFFFFFU); }, SPM_STEPUP, 0xFFFFFFFFU, 0},
        {"StepDown", [](HWND h) { return SpinButton_StepDown(h, 3); }, SPM_STEPDOWN, 3, 0},
        {"GetValue", [](HWND h) { return SpinButton_GetValue(h, &g_nUpper); }, SPM_GETVALUE, AsWParam(&g_nUpper), 0},
        {"GetText", [](HWND h) { return SpinButton_GetText(h, g_szBuffer, 16); }, SPM_GETVALUE, AsWParam(g_szBuffer),
         MAKELPARAM(16, SPGV_KEEP)},
        // A size of 0 would make lParam 0, the integer form: the buffer is then not passed.
        {"GetText of 0 bytes", [](HWND h) { return SpinButton_GetText(h, g_szBuffer, 0); }, SPM_GETVALUE, 0, 0},
        {"GetText of 100000 bytes", [](HWND h) { return SpinButton_GetText(h, g_szBuffer, 100000); }, SPM_GETVALUE,
         AsWParam(g_szBuffer), MAKELPARAM(0xFFFF, SPGV_KEEP)},
        {"TakeIn", [](HWND h) { return SpinButton_TakeIn(h, SPGV_RESTORE); }, SPM_GETVALUE, 0, MAKELPARAM(0, 1)},
        {"TakeIn silently", [](HWND h) { return SpinButton_TakeIn(h, SPGV_SILENT); }, SPM_GETVALUE, 0,
         MAKELPARAM(0, 2)},
        {"SetList", [](HWND h) { return SpinButton_SetList(h, g_ppszItems, 2); }, SPM_SETLIST, AsWParam(g_ppszItems),
         2},
        {"SetRangeUpdate", [](HWND h) { return SpinButton_SetRangeUpdate(h, -1, -10); }, SPM_SETRANGEUPDATE,
         SignedWParam(-1), SignedLParam(-10)},
        {"SetValue", [](HWND h) { return SpinButton_SetValue(h, -7); }, SPM_SETVALUE, SignedWParam(-7), 0},
        {"SetLink", [hwndOwner](HWND h) { return SpinButton_SetLink(h, hwndOwner); }, SPM_SETLINK,
         AsWParam(hwndOwner), 0},
        {"SetNotifyOnly", [](HWND h) { return SpinButton_SetNotifyOnly(h); }, SPM_SETLINK, 0, 0},
        {"FocusEdit", [](HWND h) { SpinButton_FocusEdit(h); return LRESULT(1); }, SPM_FOCUSEDIT, 0, 0},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_probe = ProbeState();
        g_probe.answer = 1;
        // FocusEdit has no answer to hand back, so its case returns the expected 1 itself.
        EXPECT_EQ(c.call(hwndProbe), 1);
        EXPECT_EQ(g_probe.cMessages, 1);
        EXPECT_EQ(g_probe.message, c.message);
        EXPECT_EQ(g_probe.wParam, c.wParam);
        EXPECT_EQ(g_probe.lParam, c.lParam);
    }
    DestroyWindow(hwndProbe);
}

TEST(MessageHelpers, AnswersComeBackAsTheMessagesGaveThem)
{
    const HWND hwndProbe = CreateProbe();
    g_probe = ProbeState();
    g_probe.answer = 0;
    EXPECT_FALSE(SpinButton_SetValue(hwndProbe, 1));
    EXPECT_FALSE(SpinButton_GetValue(hwndProbe, &g_nUpper));
    // A number other than 0 and 1 shows that the answer isn't reduced to true or false.
    g_probe.answer = 0x7F;
    EXPECT_EQ(SpinButton_SetLimit(hwndProbe, 3), 0x7F); // the edit's own answer, untouched
    DestroyWindow(hwndProbe);
}

// On the real control.

TEST(MessageHelpers, DriveARealControl)
{
    Host host;
    const HWND hwnd = host.Create(SPS_ARROWS | SPS_ZEROPAD);
    ASSERT_NE(hwnd, nullptr);
    char sz[16] = "";
    int n = 0;

    SpinButton_SetLimit(hwnd, 2);
    EXPECT_TRUE(SpinButton_SetRange(hwnd, 59, 0));
    EXPECT_TRUE(SpinButton_SetValue(hwnd, 5));
    EXPECT_TRUE(SpinButton_GetText(hwnd, sz, sizeof(sz)));
    EXPECT_STREQ(sz, "05");
    // Six steps down from 5 pass the lower end, 0, and wrap to 59.
    EXPECT_TRUE(SpinButton_StepDown(hwnd, 6));
    EXPECT_TRUE(SpinButton_GetValue(hwnd, &n));
    EXPECT_EQ(n, 59);
    int nUpper = 0;
    int nLower = 0;
    EXPECT_TRUE(SpinButton_GetRange(hwnd, &nUpper, &nLower));
    EXPECT_EQ(nUpper, 59);
    EXPECT_EQ(nLower, 0);

    // Typed text: kept, restored, or taken in silently.
    SetEditText(hwnd, "75");
    // 75 is above the range, so both calls answer FALSE. They differ in the text they leave: KEEP
    // lets 75 stand, RESTORE puts back 59.
    EXPECT_FALSE(SpinButton_TakeIn(hwnd, SPGV_KEEP));
    EXPECT_EQ(TextOf(EditOf(hwnd)), "75");
    EXPECT_FALSE(SpinButton_TakeIn(hwnd, SPGV_RESTORE));
    EXPECT_EQ(TextOf(EditOf(hwnd)), "59");
    SetEditText(hwnd, "7");
    EXPECT_TRUE(SpinButton_TakeIn(hwnd, SPGV_SILENT));
    // The value is taken in but the text isn't rewritten, so no zero is filled in despite
    // SPS_ZEROPAD.
    EXPECT_EQ(TextOf(EditOf(hwnd)), "7");
    EXPECT_TRUE(SpinButton_GetValue(hwnd, &n));
    EXPECT_EQ(n, 7);

    // A buffer of no size is left alone, not written as an integer.
    char untouched[8] = "xxxxxxx";
    EXPECT_TRUE(SpinButton_GetText(hwnd, untouched, 0));
    EXPECT_STREQ(untouched, "xxxxxxx");

    const char* const items[] = {"Red", "Green", "Blue"};
    EXPECT_TRUE(SpinButton_SetList(hwnd, items, 3));
    // The value was 7, beyond the three items, so the last one is shown. One step up then wraps to
    // the first. While the list is in use, GetRange answers FALSE.
    EXPECT_EQ(TextOf(EditOf(hwnd)), "Blue");
    EXPECT_FALSE(SpinButton_GetRange(hwnd, &nUpper, &nLower));
    EXPECT_TRUE(SpinButton_StepUp(hwnd, 1));
    EXPECT_EQ(TextOf(EditOf(hwnd)), "Red");
    // The number range replaces the list, and the field shows its value as a zero-filled number
    // again.
    EXPECT_TRUE(SpinButton_SetRangeUpdate(hwnd, 10, -10));
    EXPECT_EQ(TextOf(EditOf(hwnd)), "00");

    EXPECT_TRUE(SpinButton_SetNotifyOnly(hwnd));
    EXPECT_TRUE(SpinButton_SetLink(hwnd, hwnd));
    // The focus is moved away first, so finding it in the edit afterwards is the helper's doing.
    SetFocus(host.hwnd());
    SpinButton_FocusEdit(hwnd);
    EXPECT_EQ(GetFocus(), EditOf(hwnd));
    DestroyWindow(hwnd);
}

} // namespace
