// test_arrows_click.cpp - a press on an arrow button steps once at once and shows the button
// sunken; the release reports SPN_RELEASE and raises it; the middle row belongs to the lower
// button; a double click steps twice; a press the control refuses does nothing at all. A press
// moves the focus: the cases that follow it run with the host in the Foreground, again when
// another program took that away.
#include "arrowdrive.h"
#include "keyinput.h"

namespace {

const int kId = 100;

// A host with one control, made afresh for every run of a case.
struct OneControl {
    OneControl()
    {
        MakeForegroundOnTop(host.hwnd());
        hwnd = host.Create(SPS_ARROWS, kId);
        Send(hwnd, SPM_SETRANGE, 99, 0);
        Send(hwnd, SPM_SETVALUE, 5);
        Pump();
        host.rec.Clear();
    }

    Host host;
    HWND hwnd = NULL;
};

COLORREF PixelOfArrows(HWND hwndCtl, int x, int y)
{
    const HWND hwndArrows = ArrowsOf(hwndCtl);
    UpdateWindow(hwndArrows);
    const HDC hdc = GetDC(hwndArrows);
    const COLORREF cr = GetPixel(hdc, x, y);
    ReleaseDC(hwndArrows, hdc);
    return cr;
}

// Part of the window waits for a paint at the point.
bool UpdateCovers(HWND hwnd, POINT pt)
{
    RECT rc;
    return GetUpdateRect(hwnd, &rc, FALSE) && PtInRect(&rc, pt);
}

TEST(ArrowClick, PressAndQuickReleaseStepOnceAndReportTheRelease)
{
    WithForeground([] {
        OneControl t;
        const HWND hwnd = t.hwnd;
        ApiHooks hooks(ApiHooks::kTimers);
        ASSERT_HOOKED(hooks, "SetTimer", "KillTimer");
        t.host.rec.Watch(hwnd, "control", {SPM_STEPUP, SPM_STEPDOWN});

        const int yLower = ArrowClient(hwnd).bottom / 2 + 1;
        EXPECT_EQ(PressArrows(hwnd, UpperButtonPoint(hwnd)), 1);
        EXPECT_TRUE(UpdateCovers(ArrowsOf(hwnd), UpperButtonPoint(hwnd))) << "the press shows the button at once";
        EXPECT_EQ(GetCapture(), ArrowsOf(hwnd));
        EXPECT_EQ(g_api.liveTimers.size(), 1u);
        EXPECT_EQ(PixelOfArrows(hwnd, 1, 1), GetSysColor(COLOR_BTNSHADOW)); // sunken
        EXPECT_EQ(PixelOfArrows(hwnd, 1, yLower), RGB(255, 255, 255));    // the lower button stays raised

        EXPECT_EQ(ReleaseArrows(hwnd), 1);
        EXPECT_TRUE(ArrowsAtRest(hwnd));
        EXPECT_TRUE(g_api.liveTimers.empty());
        EXPECT_EQ(PixelOfArrows(hwnd, 1, 1), RGB(255, 255, 255)); // raised: white edge
        Pump(400);

        EXPECT_SEQUENCE(t.host.rec.Take(), {{SPN_SETFOCUS, kId, "5"}, Sent(SPM_STEPUP, "control", 1),
                                            {SPN_CHANGE, kId, "6"}, {SPN_UP, kId, "6"}, {SPN_RELEASE, kId, "6"}});
        EXPECT_EQ(GetFocus(), EditOf(hwnd));

        // The next press shows the button sunken again.
        PressArrows(hwnd, UpperButtonPoint(hwnd));
        EXPECT_EQ(PixelOfArrows(hwnd, 1, 1), GetSysColor(COLOR_BTNSHADOW));
        ReleaseArrows(hwnd);
        EXPECT_TRUE(ArrowsAtRest(hwnd));
    });
}

// The order of a click: the arrows ask their control for the focus, which its edit reports; the
// step message follows, and inside it the step's own take-in of the typed text and the change
// report; then the arrows' own report; the release reports last.
TEST(ArrowClick, AClickIsTheFocusThenTheStepWithItsTakeInThenTheReports)
{
    WithForeground([] {
        OneControl t;
        const HWND hwnd = t.hwnd;
        SetEditText(hwnd, "42");
        t.host.rec.Clear();
        t.host.rec.Watch(hwnd, "control");
        EXPECT_EQ(PressArrows(hwnd, UpperButtonPoint(hwnd)), 1);
        EXPECT_SEQUENCE(t.host.rec.Take(), {Sent(SPM_FOCUSEDIT, "control"), {SPN_SETFOCUS, kId, "42"},
                                            Sent(SPM_STEPUP, "control", 1), Sent(SPM_GETVALUE, "control"),
                                            {SPN_CHANGE, kId, "43"}, {SPN_UP, kId, "43"}});
        EXPECT_EQ(ReleaseArrows(hwnd), 1);
        EXPECT_SEQUENCE(t.host.rec.Take(), {{SPN_RELEASE, kId, "43"}});
        EXPECT_EQ(GetFocus(), EditOf(hwnd));
    });
}

TEST(ArrowClick, TheLowerButtonStepsDownAndShowsSunken)
{
    WithForeground([] {
        OneControl t;
        const HWND hwnd = t.hwnd;
        t.host.rec.Watch(hwnd, "control", {SPM_STEPUP, SPM_STEPDOWN});
        const RECT rc = ArrowClient(hwnd);
        const int yInside = rc.bottom / 2 + 1;

        PressArrows(hwnd, LowerButtonPoint(hwnd));
        EXPECT_TRUE(UpdateCovers(ArrowsOf(hwnd), LowerButtonPoint(hwnd))) << "the press shows the button at once";
        EXPECT_EQ(PixelOfArrows(hwnd, 2, yInside), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(PixelOfArrows(hwnd, 2, 1), RGB(255, 255, 255)); // the upper button stays raised
        ReleaseArrows(hwnd);
        EXPECT_TRUE(ArrowsAtRest(hwnd));
        EXPECT_EQ(PixelOfArrows(hwnd, 2, yInside), RGB(255, 255, 255));

        EXPECT_SEQUENCE(t.host.rec.Take(), {{SPN_SETFOCUS, kId, "5"}, Sent(SPM_STEPDOWN, "control", 1),
                                            {SPN_CHANGE, kId, "4"}, {SPN_DOWN, kId, "4"}, {SPN_RELEASE, kId, "4"}});
        PressArrows(hwnd, LowerButtonPoint(hwnd));
        EXPECT_EQ(PixelOfArrows(hwnd, 2, yInside), GetSysColor(COLOR_BTNSHADOW)) << "sunken again at the next press";
        ReleaseArrows(hwnd);
    });
}

// Which button a press lands on, for an even and an odd arrows height.
struct RowCase {
    int cyControl; // the arrows are as high as the control
    int y;         // arrows client coordinates
    bool up;
};

std::ostream& operator<<(std::ostream& os, const RowCase& c)
{
    return os << "height " << c.cyControl << ", y " << c.y << (c.up ? " up" : " down");
}

TEST(ArrowRows, TheMiddleRowBelongsToTheLowerButton)
{
    const RowCase cases[] = {
        {22, 0, true}, {22, 10, true}, {22, 11, false}, {22, 21, false},
        {21, 9, true}, {21, 10, false}, {21, 20, false}, {21, 0xFFFF, false},
    };
    Host host;
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c);
        HWND hwnd = host.Create(SPS_ARROWS, kId, 10, 10, 120, c.cyControl);
        Send(hwnd, SPM_SETRANGE, 99, 0);
        Send(hwnd, SPM_SETVALUE, 50);
        Pump();
        ASSERT_EQ(ArrowClient(hwnd).bottom, c.cyControl);
        host.rec.Clear();

        PressArrows(hwnd, POINT{8, c.y});
        // The button pressed shows sunken, the other one raised.
        const COLORREF crSunken = GetSysColor(COLOR_BTNSHADOW);
        EXPECT_EQ(PixelOfArrows(hwnd, 1, 1) == crSunken, c.up);
        EXPECT_EQ(PixelOfArrows(hwnd, 1, c.cyControl / 2 + 1) == crSunken, !c.up);
        ReleaseArrows(hwnd);
        const std::vector<Event> notes = host.rec.Take();
        EXPECT_EQ(CountNotes(notes, c.up ? SPN_UP : SPN_DOWN), 1);
        EXPECT_EQ(CountNotes(notes, c.up ? SPN_DOWN : SPN_UP), 0);
        EXPECT_EQ(TextOf(EditOf(hwnd)), c.up ? "51" : "49");
        DestroyWindow(hwnd);
    }
}

TEST(ArrowClick, ThePressIsOfferedToTheControlAtTheControlsPoint)
{
    OneControl t;
    const HWND hwnd = t.hwnd;
    t.host.rec.Watch(hwnd, "control", {WM_LBUTTONDBLCLK, SPM_STEPUP});
    const POINT pt = UpperButtonPoint(hwnd);
    PressArrows(hwnd, pt, WM_LBUTTONDBLCLK);
    ReleaseArrows(hwnd);

    POINT ptCtl = pt;
    MapWindowPoints(ArrowsOf(hwnd), hwnd, &ptCtl, 1);
    const std::vector<Event> heard = MessagesOf(t.host.rec.Take());
    EXPECT_SEQUENCE(heard, {Sent(WM_LBUTTONDBLCLK, "control", MK_LBUTTON), Sent(SPM_STEPUP, "control", 1)});
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].lParam, MAKELPARAM(ptCtl.x, ptCtl.y));
}

TEST(ArrowClick, ADoubleClickStepsTwice)
{
    WithForeground([] {
        OneControl t;
        const HWND hwnd = t.hwnd;
        t.host.rec.Watch(hwnd, "control", {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, SPM_STEPUP});
        const POINT pt = UpperButtonPoint(hwnd);
        RealClick(ArrowsOf(hwnd), pt.x, pt.y);
        RealClick(ArrowsOf(hwnd), pt.x, pt.y);
        Pump(50);

        EXPECT_EQ(t.host.rec.MessagesTo("control", {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
                  std::vector<UINT>({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
        EXPECT_EQ(t.host.rec.StepAmounts(SPM_STEPUP, "control"), std::vector<UINT>({1, 1}));
        const Event expected[] = {{SPN_SETFOCUS, kId, "5"}, {SPN_CHANGE, kId, "6"}, {SPN_UP, kId, "6"},
                                  {SPN_RELEASE, kId, "6"},  {SPN_CHANGE, kId, "7"}, {SPN_UP, kId, "7"},
                                  {SPN_RELEASE, kId, "7"}};
        EXPECT_SEQUENCE(NotesOf(t.host.rec.Take()), {std::begin(expected), std::end(expected)});
        EXPECT_TRUE(ArrowsAtRest(hwnd));
    });
}

// A subclass of the control that answers presses itself vetoes them.
TEST(ArrowClick, APressTheControlRefusesDoesNothing)
{
    OneControl t;
    const HWND hwnd = t.hwnd;
    const LRESULT answers[] = {0, 1, SPIN_CLICK_ACK + 1};
    for (LRESULT answer : answers) {
        SCOPED_TRACE(answer);
        const HWND hwndArrows = ArrowsOf(hwnd);
        UpdateWindow(hwndArrows);
        ApiHooks hooks(ApiHooks::kTimers);
        ASSERT_HOOKED(hooks, "SetTimer");
        t.host.rec.Clear();
        t.host.rec.WatchEvery(hwnd, "control");
        t.host.rec.answer = [answer](HWND, UINT message, WPARAM, LPARAM, LRESULT* pResult) {
            if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
                *pResult = answer;
                return true;
            }
            return false;
        };

        EXPECT_EQ(PressArrows(hwnd, UpperButtonPoint(hwnd)), 1);
        EXPECT_EQ(PressArrows(hwnd, LowerButtonPoint(hwnd), WM_LBUTTONDBLCLK), 1);

        // The control hears the presses and nothing else; the parent hears nothing.
        EXPECT_SEQUENCE(t.host.rec.Take(), {Sent(WM_LBUTTONDOWN, "control", MK_LBUTTON),
                                            Sent(WM_LBUTTONDBLCLK, "control", MK_LBUTTON)});
        EXPECT_EQ(g_api.setTimer.calls, 0);
        EXPECT_FALSE(GetUpdateRect(hwndArrows, NULL, FALSE));
        EXPECT_TRUE(ArrowsAtRest(hwnd));
        EXPECT_EQ(TextOf(EditOf(hwnd)), "5");
    }
}

} // namespace
