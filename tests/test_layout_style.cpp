// The edit's window style follows the control's: a changed alignment, acceleration, tab stop or
// disabled state reaches the edit at the control's next paint, and a paint that finds the edit
// up to date leaves its style alone.
#include "paintprobe.h"

namespace {

// What every edit of a spin control has: a multi-line edit, so that setting its text raises no
// change report.
const DWORD kEditBase = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL;

struct StyleCase {
    const char* what;
    DWORD dwControl; // bits added to the control's style
    DWORD dwEdit;    // bits the edit gains for them
};

std::ostream& operator<<(std::ostream& os, const StyleCase& c)
{
    return os << c.what;
}

const StyleCase kStyles[] = {
    {"right-aligned", SPS_RIGHT, ES_RIGHT},
    {"centred", SPS_CENTER, ES_CENTER},
    {"disabled", WS_DISABLED, WS_DISABLED},
    {"accelerating", SPS_ACCELERATE, ES_NOHIDESEL},
    {"tab stop", WS_TABSTOP, WS_TABSTOP},
    {"right-aligned and disabled", SPS_RIGHT | WS_DISABLED, ES_RIGHT | WS_DISABLED},
    {"centred tab stop with arrows", SPS_CENTER | WS_TABSTOP | SPS_ARROWS, ES_CENTER | WS_TABSTOP},
};

DWORD StyleOf(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

class EditStyle : public ::testing::Test {
protected:
    Host host;
};

TEST_F(EditStyle, ChangedControlStyleReachesTheEditAtTheNextPaint)
{
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c);
        HWND hwnd = host.Create(0);
        SettlePaints(host.hwnd());
        const HWND hwndEdit = EditOf(hwnd);
        ASSERT_EQ(StyleOf(hwndEdit), kEditBase);

        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(StyleOf(hwnd) | c.dwControl));
        EXPECT_EQ(StyleOf(hwndEdit), kEditBase) << "before the paint";
        {
            ApiHooks hooks(ApiHooks::kSetWindowLong);
            ASSERT_HOOKED(hooks, "SetWindowLongA");
            WindowCallLog log;
            ASSERT_HOOKED(log, "MoveWindow", "InvalidateRect");
            RepaintNow(hwnd);
            EXPECT_EQ(StyleOf(hwndEdit), kEditBase | c.dwEdit);
            EXPECT_EQ(g_api.cSetWindowLong, 1);
            EXPECT_EQ(log.ErasesOf(hwndEdit), 1) << "the edit repaints its background in the new style";
        }
        {
            ApiHooks hooks(ApiHooks::kSetWindowLong);
            ASSERT_HOOKED(hooks, "SetWindowLongA");
            WindowCallLog log;
            ASSERT_HOOKED(log, "MoveWindow", "InvalidateRect");
            RepaintNow(hwnd);
            EXPECT_EQ(g_api.cSetWindowLong, 0) << "the next paint changes nothing";
            EXPECT_EQ(log.ErasesOf(hwndEdit), 0);
        }

        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(StyleOf(hwnd) & ~c.dwControl));
        RepaintNow(hwnd);
        EXPECT_EQ(StyleOf(hwndEdit), kEditBase) << "and back";
        DestroyWindow(hwnd);
    }
}

// The edit's style as the system reports it equals the style the control gives it, so a
// settled control's paints never restyle the edit.
TEST_F(EditStyle, PaintsOfASettledControlNeverRestyleTheEdit)
{
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c);
        HWND hwnd = host.Create(c.dwControl);
        SettlePaints(host.hwnd());
        EXPECT_EQ(StyleOf(EditOf(hwnd)), kEditBase | c.dwEdit);

        ApiHooks hooks(ApiHooks::kSetWindowLong);
        ASSERT_HOOKED(hooks, "SetWindowLongA");
        WindowCallLog log;
        ASSERT_HOOKED(log, "MoveWindow", "InvalidateRect");
        for (int i = 0; i < 5; ++i) {
            RepaintNow(hwnd);
        }
        EXPECT_EQ(g_api.cSetWindowLong, 0);
        EXPECT_EQ(log.ErasesOf(EditOf(hwnd)), 0);
        DestroyWindow(hwnd);
    }
}

TEST_F(EditStyle, EnablingAndDisablingTheControlKeepsTheEditInStep)
{
    HWND hwnd = host.Create(SPS_ARROWS | SPS_RIGHT);
    SettlePaints(host.hwnd());
    const HWND hwndEdit = EditOf(hwnd);

    EnableWindow(hwnd, FALSE);
    SettlePaints(host.hwnd());
    EXPECT_EQ(StyleOf(hwndEdit), kEditBase | ES_RIGHT | WS_DISABLED);
    EXPECT_FALSE(IsWindowEnabled(hwndEdit));

    EnableWindow(hwnd, TRUE);
    SettlePaints(host.hwnd());
    EXPECT_EQ(StyleOf(hwndEdit), kEditBase | ES_RIGHT);
    EXPECT_TRUE(IsWindowEnabled(hwndEdit));

    ApiHooks hooks(ApiHooks::kSetWindowLong);
    ASSERT_HOOKED(hooks, "SetWindowLongA");
    RepaintNow(hwnd);
    EXPECT_EQ(g_api.cSetWindowLong, 0);
    DestroyWindow(hwnd);
}

TEST_F(EditStyle, EditRestyledBehindTheControlsBackIsPutRight)
{
    struct DriftCase {
        const char* what;
        DWORD dwEditSet;    // the edit's style as someone else left it
        DWORD dwCreatedAs;  // the control's style at its creation and first paint, then WS_TABSTOP
    };
    const DriftCase cases[] = {
        {"the edit was given another alignment", kEditBase | ES_CENTER, WS_TABSTOP},
        {"the edit lost its tab stop", kEditBase, WS_TABSTOP},
        // The style that the control last gave its edit is another one, while the edit has
        // already been given the new one by the host.
        {"the edit was given the new style before the paint", kEditBase | WS_TABSTOP, WS_TABSTOP | SPS_RIGHT},
    };
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(c.what);
        HWND hwnd = host.Create(c.dwCreatedAs);
        SettlePaints(host.hwnd());
        const HWND hwndEdit = EditOf(hwnd);
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>((StyleOf(hwnd) & ~c.dwCreatedAs) | WS_TABSTOP));
        SetWindowLongA(hwndEdit, GWL_STYLE, static_cast<LONG>(c.dwEditSet));
        {
            ApiHooks hooks(ApiHooks::kSetWindowLong);
            ASSERT_HOOKED(hooks, "SetWindowLongA");
            WindowCallLog log;
            ASSERT_HOOKED(log, "MoveWindow", "InvalidateRect");
            RepaintNow(hwnd);
            EXPECT_EQ(StyleOf(hwndEdit), kEditBase | WS_TABSTOP);
            EXPECT_EQ(g_api.cSetWindowLong, 1);
            EXPECT_EQ(log.ErasesOf(hwndEdit), 1);
        }
        {
            ApiHooks hooks(ApiHooks::kSetWindowLong);
            ASSERT_HOOKED(hooks, "SetWindowLongA");
            RepaintNow(hwnd);
            EXPECT_EQ(g_api.cSetWindowLong, 0) << "the next paint changes nothing";
        }
        DestroyWindow(hwnd);
    }
}

} // namespace
