// The themed look, in a host whose manifest asks for version 6 of the common controls (this
// program embeds one) under Wine's own theme: the arrows show exactly what the theme draws for
// their parts and states, hot under the pointer, pressed, disabled; the frame is the theme's
// edit border; a theme change is followed; a theme that is off, or fails to draw, leaves the
// classic look; the theme stays in the user's colour scheme; a printed picture shows the themed
// look; and the arrows step as ever.
#include "arrowdrive.h"
#include "paintprobe.h"

#include <uxtheme.h>

namespace {

// The "Spin" class's parts and states, and the "Edit" class's text field.
const int kPartUp = 1;
const int kPartDown = 2;
const int kNormal = 1;
const int kHot = 2;
const int kPressed = 3;
const int kDisabled = 4;
const int kPartEditText = 1;

// No memory picture of the arrows can be had: they are drawn straight into the paint's DC.
int g_cPicturesRefused = 0;

HBITMAP WINAPI NoBitmap(HDC, int, int)
{
    ++g_cPicturesRefused;
    return NULL;
}

ExpectedPicture Exactly(const Picture& picture)
{
    ExpectedPicture expected(picture.cx, picture.cy, kMarker);
    for (int y = 0; y < picture.cy; ++y) {
        for (int x = 0; x < picture.cx; ++x) {
            expected.SetAny(x, y, {picture.At(x, y)});
        }
    }
    return expected;
}

// What the theme draws for both buttons in these states over the button face colour, the lower
// button last, into a bitmap of the arrows' size.
Picture ThemeReference(HWND hwndArrows, int iUpState, int iDownState)
{
    return DrawnOffscreen(hwndArrows, [&](HDC hdc, const RECT& rc) {
        const HTHEME htheme = OpenThemeData(hwndArrows, L"Spin");
        EXPECT_NE(htheme, static_cast<HTHEME>(NULL));
        const RECT rcUp = {0, 0, rc.right, rc.bottom - rc.bottom / 2};
        const RECT rcDown = {0, rc.bottom / 2, rc.right, rc.bottom};
        FillRect(hdc, &rcUp, GetSysColorBrush(COLOR_BTNFACE));
        EXPECT_EQ(DrawThemeBackground(htheme, hdc, kPartUp, iUpState, &rcUp, NULL), S_OK);
        FillRect(hdc, &rcDown, GetSysColorBrush(COLOR_BTNFACE));
        EXPECT_EQ(DrawThemeBackground(htheme, hdc, kPartDown, iDownState, &rcDown, NULL), S_OK);
        CloseThemeData(htheme);
    });
}

// The theme's edit border around the frame rectangle, as the control's client shows it.
Picture FrameReference(HWND hwndCtl, const RECT& rcFrame, int iState)
{
    return DrawnOffscreen(hwndCtl, [&](HDC hdc, const RECT&) {
        const HTHEME htheme = OpenThemeData(hwndCtl, L"Edit");
        EXPECT_EQ(DrawThemeBackground(htheme, hdc, kPartEditText, iState, &rcFrame, NULL), S_OK);
        CloseThemeData(htheme);
    });
}

void MovePointerTo(HWND hwnd, POINT pt)
{
    ClientToScreen(hwnd, &pt);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = (pt.x * 65536 + GetSystemMetrics(SM_CXSCREEN) / 2) / GetSystemMetrics(SM_CXSCREEN);
    in.mi.dy = (pt.y * 65536 + GetSystemMetrics(SM_CYSCREEN) / 2) / GetSystemMetrics(SM_CYSCREEN);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(INPUT));
    Pump(50);
}

class Theme : public ::testing::Test {
protected:
    Host host;

    void SetUp() override
    {
        ASSERT_TRUE(IsThemeActive()) << "Wine's own theme is off in this prefix";
        ASSERT_TRUE(IsAppThemed());
        MakeForeground(host.hwnd());
        MovePointerTo(host.hwnd(), {470, 310});
    }

    HWND Make(int cy = 22)
    {
        const HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, cy);
        Send(hwnd, SPM_SETRANGE, 99, 0);
        Send(hwnd, SPM_SETVALUE, 5);
        SettlePaints(host.hwnd());
        return hwnd;
    }

    Picture Arrows(HWND hwndCtl, DWORD held = 0) { return PaintedArrows(host.hwnd(), hwndCtl, held); }

    // Pumps until the arrows paint the theme's parts in these states.
    bool ShowsParts(HWND hwndCtl, int iUpState, int iDownState)
    {
        const Picture reference = ThemeReference(ArrowsOf(hwndCtl), iUpState, iDownState);
        return PumpUntil([&] { return Arrows(hwndCtl).pixels == reference.pixels; });
    }
};


struct StateCase {
    const char* name;
    DWORD fPressed;
    int iUp;
    int iDown;
};

TEST_F(Theme, ArrowsAreTheThemesPartsInEachPressState)
{
    const StateCase cases[] = {
        {"raised", 0, kNormal, kNormal},
        {"upper pressed", kUpperHeld, kPressed, kNormal},
        {"lower pressed", kLowerHeld, kNormal, kPressed},
    };
    for (int cy : {22, 21, 40}) {
        SCOPED_TRACE(cy);
        const HWND hwnd = Make(cy);
        for (const StateCase& c : cases) {
            SCOPED_TRACE(c.name);
            const Picture picture = Arrows(hwnd, c.fPressed);
            EXPECT_PICTURE(picture, Exactly(ThemeReference(ArrowsOf(hwnd), c.iUp, c.iDown)));
        }
        DestroyWindow(hwnd);
    }
}

TEST_F(Theme, ArrowsDrawnWithoutAPictureAreTheThemesPartsToo)
{
    ImportHook noPicture("CreateCompatibleBitmap", reinterpret_cast<void*>(NoBitmap));
    ASSERT_TRUE(noPicture.Installed());
    const HWND hwnd = Make();
    for (const StateCase& c : {StateCase{"raised", 0, kNormal, kNormal},
                               StateCase{"lower pressed", kLowerHeld, kNormal, kPressed}}) {
        SCOPED_TRACE(c.name);
        g_cPicturesRefused = 0;
        EXPECT_PICTURE(Arrows(hwnd, c.fPressed), Exactly(ThemeReference(ArrowsOf(hwnd), c.iUp, c.iDown)));
        EXPECT_GT(g_cPicturesRefused, 0) << "the paint asked for no picture";
    }
}

TEST_F(Theme, TheThemedLookDiffersFromTheClassicOne)
{
    const HWND hwnd = Make();
    const Picture themed = Arrows(hwnd);
    EXPECT_NE(themed.pixels, ThemeReference(ArrowsOf(hwnd), kPressed, kPressed).pixels)
        << "the theme draws a pressed button as it draws a normal one: the state tests say nothing";
    EXPECT_NE(themed.At(1, 1), RGB(255, 255, 255)) << "the classic white edge";
}

TEST_F(Theme, DisabledControlShowsDisabledParts)
{
    const HWND hwnd = Make();
    EnableWindow(hwnd, FALSE);
    EXPECT_PICTURE(Arrows(hwnd), Exactly(ThemeReference(ArrowsOf(hwnd), kDisabled, kDisabled)));
    // The pressed flags do not show on a disabled control's parts.
    EXPECT_PICTURE(Arrows(hwnd, kUpperHeld), Exactly(ThemeReference(ArrowsOf(hwnd), kDisabled, kDisabled)));
}

TEST_F(Theme, ThePointerMakesAButtonHotUntilItLeaves)
{
    const HWND hwnd = Make();
    const HWND hwndArrows = ArrowsOf(hwnd);
    MovePointerTo(hwndArrows, UpperButtonPoint(hwnd));
    EXPECT_TRUE(ShowsParts(hwnd, kHot, kNormal));
    EXPECT_PICTURE(Arrows(hwnd), Exactly(ThemeReference(hwndArrows, kHot, kNormal)));

    MovePointerTo(hwndArrows, LowerButtonPoint(hwnd));
    EXPECT_TRUE(ShowsParts(hwnd, kNormal, kHot));
    EXPECT_PICTURE(Arrows(hwnd), Exactly(ThemeReference(hwndArrows, kNormal, kHot)));
    // A held button shows pressed, not hot.
    EXPECT_PICTURE(Arrows(hwnd, kLowerHeld), Exactly(ThemeReference(hwndArrows, kNormal, kPressed)));

    MovePointerTo(host.hwnd(), {470, 310});
    EXPECT_TRUE(ShowsParts(hwnd, kNormal, kNormal)) << "no WM_MOUSELEAVE was tracked";
    EXPECT_PICTURE(Arrows(hwnd), Exactly(ThemeReference(hwndArrows, kNormal, kNormal)));
}

TEST_F(Theme, AClickOverHotArrowsStepsAndReportsAsEver)
{
    const HWND hwnd = Make();
    MovePointerTo(ArrowsOf(hwnd), UpperButtonPoint(hwnd));
    Pump(50);
    host.rec.Clear();
    RealClick(ArrowsOf(hwnd), UpperButtonPoint(hwnd).x, UpperButtonPoint(hwnd).y);
    EXPECT_TRUE(PumpUntil([&] { return HasNote(host.rec, SPN_RELEASE); }));
    int nValue = 0;
    Send(hwnd, SPM_GETVALUE, reinterpret_cast<WPARAM>(&nValue), 0);
    EXPECT_EQ(nValue, 6);
    std::vector<Event> steps;
    for (const Event& n : NotesOf(host.rec.Take())) {
        if (n.code == SPN_CHANGE || n.code == SPN_UP || n.code == SPN_RELEASE) {
            steps.push_back(n);
        }
    }
    EXPECT_SEQUENCE(steps, {{SPN_CHANGE, 100, "6"}, {SPN_UP, 100, "6"}, {SPN_RELEASE, 100, "6"}});
}

TEST_F(Theme, FrameIsTheThemesEditBorder)
{
    const HWND hwnd = Make();
    const RECT rcEdit = EditPlaceOf(hwnd);
    const RECT rcFrame = {rcEdit.left - 1, rcEdit.top - 1, rcEdit.right - rcEdit.left + 2,
                          rcEdit.bottom - rcEdit.top + 2};
    for (const bool fEnabled : {true, false}) {
        SCOPED_TRACE(fEnabled ? "enabled" : "disabled");
        EnableWindow(hwnd, fEnabled);
        SettlePaints(host.hwnd());
        const Picture shown = CaptureWindow(hwnd);
        const Picture reference = FrameReference(hwnd, rcFrame, fEnabled ? kNormal : kDisabled);
        EXPECT_NE(reference.At(rcFrame.left, rcFrame.bottom / 2), RGB(0, 0, 0))
            << "the theme's border is the classic black: the case shows nothing";
        int cMismatches = 0;
        for (int y = rcFrame.top; y < rcFrame.bottom; ++y) {
            for (int x = rcFrame.left; x < rcFrame.right; ++x) {
                const bool fBorder = x == rcFrame.left || x == rcFrame.right - 1 || y == rcFrame.top ||
                                     y == rcFrame.bottom - 1;
                if (fBorder && shown.At(x, y) != reference.At(x, y)) {
                    ++cMismatches;
                }
            }
        }
        EXPECT_EQ(cMismatches, 0);
    }
}

// A themed host keeps drawing through the theme in high contrast and in any scheme, as the
// system's own themed controls do: the theme's parts over the scheme's face, the theme's border.
// The scheme is set for the whole session with SchemeColours, so this program runs alone.
TEST_F(Theme, InTheUsersSchemeTheThemeStays)
{
    const HWND hwnd = Make();
    const RECT rcEdit = EditPlaceOf(hwnd);
    const RECT rcFrame = {rcEdit.left - 1, rcEdit.top - 1, rcEdit.right - rcEdit.left + 2,
                          rcEdit.bottom - rcEdit.top + 2};
    for (const ColourScheme* scheme : kSchemes) {
        SCOPED_TRACE(scheme->name);
        SchemeColours colours(*scheme);
        EXPECT_PICTURE(Arrows(hwnd), Exactly(ThemeReference(ArrowsOf(hwnd), kNormal, kNormal)));
        EXPECT_PICTURE(Arrows(hwnd, kLowerHeld), Exactly(ThemeReference(ArrowsOf(hwnd), kNormal, kPressed)));
        SettlePaints(host.hwnd());
        const Picture shown = CaptureWindow(hwnd);
        const Picture reference = FrameReference(hwnd, rcFrame, kNormal);
        EXPECT_EQ(shown.At(rcFrame.left, rcFrame.bottom / 2), reference.At(rcFrame.left, rcFrame.bottom / 2));
        EXPECT_EQ(shown.At(rcFrame.right / 2, rcFrame.top), reference.At(rcFrame.right / 2, rcFrame.top));
    }
}

// A host's picture of its themed fields, and the arrows' own WM_PRINTCLIENT, show what the
// screen shows.
TEST_F(Theme, APrintedPictureIsTheThemedLook)
{
    PrintingHost printing;
    const HWND hwnds[] = {printing.Create(SPS_ARROWS, 4, 4, 120, 22),
                          printing.Create(SPS_ARROWS | WS_DISABLED, 4, 30, 120, 22), printing.Create(0, 4, 56, 120, 22)};
    SettlePaints(printing.hwnd());
    ASSERT_EQ(CaptureWindow(ArrowsOf(hwnds[0])).pixels, ThemeReference(ArrowsOf(hwnds[0]), kNormal, kNormal).pixels)
        << "the fields are not themed";
    const Picture screen = CaptureWindow(printing.hwnd());
    for (PrintWay way : {kPrintMessage, kPrintWindow}) {
        SCOPED_TRACE(way == kPrintMessage ? "WM_PRINT with PRF_CHILDREN" : "PrintWindow");
        EXPECT_EQ(PrintedPictureOf(printing.hwnd(), way).pixels, screen.pixels);
    }
    for (HWND hwnd : {hwnds[0], hwnds[1]}) {
        EXPECT_EQ(PrintedPictureOf(ArrowsOf(hwnd), kPrintClient).pixels, CaptureWindow(ArrowsOf(hwnd)).pixels);
    }
}

// The arrows and the frame each hold the theme's data while they are themed.
TEST_F(Theme, ThemeChangeClosesTheDataAndTheNextPaintOpensItAgain)
{
    ThemeWatch themes;
    const HWND hwnd = Make();
    ASSERT_EQ(themes.Open(), 2) << "the arrows' and the frame's";
    {
        // The new theme's data may come under the old one's handle: the pictures of the old
        // theme are given back.
        ApiHooks hooks(ApiHooks::kGdi);
        ASSERT_HOOKED(hooks, "DeleteObject");
        Send(hwnd, WM_THEMECHANGED);
        EXPECT_FALSE(g_api.deletedObjects.empty()) << "the pictures of the old theme were kept";
    }
    EXPECT_EQ(themes.Open(), 0);
    EXPECT_TRUE(NeedsPaint(hwnd));
    SettlePaints(host.hwnd());
    EXPECT_EQ(themes.Open(), 2);
    EXPECT_EQ(themes.Opened(), 4);
    EXPECT_PICTURE(Arrows(hwnd), Exactly(ThemeReference(ArrowsOf(hwnd), kNormal, kNormal)));

    // The arrows hear of it too, as the system tells every window.
    Send(ArrowsOf(hwnd), WM_THEMECHANGED);
    EXPECT_EQ(themes.Open(), 0);
    SettlePaints(host.hwnd());
    EXPECT_EQ(themes.Open(), 2);
    EXPECT_PICTURE(Arrows(hwnd), Exactly(ThemeReference(ArrowsOf(hwnd), kNormal, kNormal)));

    DestroyWindow(hwnd);
    EXPECT_EQ(themes.Open(), 0) << "the control's theme data goes with it";
}

TEST_F(Theme, ThemeSwitchedOffOrFailingGivesTheClassicLook)
{
    const HWND hwnd = Make();
    ThemeWatch themes;
    themes.fThemeOff = true;
    Send(hwnd, WM_THEMECHANGED);
    SettlePaints(host.hwnd());
    const Picture classic = Arrows(hwnd);
    EXPECT_EQ(themes.Opened(), 0) << "no theme data while the theme is off";
    EXPECT_EQ(classic.At(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(classic.At(1, 1), RGB(255, 255, 255)) << "the classic white edge";
    EXPECT_EQ(PixelOf(hwnd, 0, 0), RGB(0, 0, 0)) << "the classic black frame";

    // Every theme call that fails leaves the classic drawing, pressed or not.
    themes.fThemeOff = false;
    themes.fDrawFails = true;
    Send(hwnd, WM_THEMECHANGED);
    SettlePaints(host.hwnd());
    EXPECT_PICTURE(Arrows(hwnd), Exactly(classic));
    EXPECT_EQ(PixelOf(hwnd, 0, 0), RGB(0, 0, 0));
    themes.fThemeOff = true;
    themes.fDrawFails = false;
    Send(hwnd, WM_THEMECHANGED);
    const Picture classicPressed = Arrows(hwnd, kUpperHeld);
    themes.fThemeOff = false;
    themes.fDrawFails = true;
    Send(hwnd, WM_THEMECHANGED);
    EXPECT_PICTURE(Arrows(hwnd, kUpperHeld), Exactly(classicPressed));

    // And the theme back on gives the themed look again.
    themes.fDrawFails = false;
    Send(hwnd, WM_THEMECHANGED);
    EXPECT_PICTURE(Arrows(hwnd), Exactly(ThemeReference(ArrowsOf(hwnd), kNormal, kNormal)));
}

} // namespace
