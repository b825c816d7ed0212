// The classic look in a host without a version 6 manifest, although a theme is active: the
// system's own controls stay classic there, and so does this one. The pointer makes nothing hot
// and a theme change repaints nothing.
#include "arrowdrive.h"
#include "paintprobe.h"

#include <uxtheme.h>

namespace {

TEST(ClassicHost, ArrowsAndFrameStayClassicUnderAnActiveTheme)
{
    ASSERT_TRUE(IsThemeActive()) << "Wine's own theme is off in this prefix: nothing is shown here";
    Host host;
    MakeForeground(host.hwnd());
    ThemeWatch themes;
    const HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, 22);
    SettlePaints(host.hwnd());
    const HWND hwndArrows = ArrowsOf(hwnd);
    EXPECT_EQ(themes.Opened(), 0) << "a classic control opens no theme data";
    EXPECT_EQ(PixelOf(hwnd, 0, 0), RGB(0, 0, 0)) << "the black frame";
    EXPECT_EQ(PixelOf(hwndArrows, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(PixelOf(hwndArrows, 1, 1), RGB(255, 255, 255)) << "the raised white edge";
    EXPECT_EQ(PixelOf(hwndArrows, 2, 2), GetSysColor(COLOR_BTNFACE));

    // Unlike a themed control, the pointer over a button changes nothing.
    RECT rcArrows;
    GetClientRect(hwndArrows, &rcArrows);
    const Picture before = CaptureWindow(hwndArrows);
    POINT pt = UpperButtonPoint(hwnd);
    ClientToScreen(hwndArrows, &pt);
    SetCursorPos(pt.x, pt.y);
    Pump(100);
    EXPECT_FALSE(NeedsPaint(hwndArrows));

    {
        ApiHooks hooks(ApiHooks::kGdi);
        ASSERT_HOOKED(hooks, "DeleteObject");
        Send(hwnd, WM_THEMECHANGED);
        Send(hwndArrows, WM_THEMECHANGED);
        EXPECT_TRUE(g_api.deletedObjects.empty()) << "a theme change gave a classic control's pictures back";
    }
    EXPECT_EQ(themes.Opened(), 0);
    EXPECT_FALSE(NeedsPaint(hwnd)) << "a theme change repainted a classic control";
    EXPECT_FALSE(NeedsPaint(hwndArrows));
    PaintMarker(hwndArrows);
    RepaintNow(hwndArrows);
    EXPECT_EQ(CaptureWindow(hwndArrows).pixels, before.pixels);
    EXPECT_EQ(themes.Opened(), 0);
    DestroyWindow(hwnd);
}

} // namespace
