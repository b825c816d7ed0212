// The control's window procedure message by message: the font, the edit's colours, the range
// read back, the list refused at once, the focus handed to the edit, the click reply, the
// selection that the dialog manager sets, enabling, sizing, and the default answer to every
// message the control does not handle.
#include "arrowdrive.h"
#include "valuehost.h"

// Rectangles compared and printed where the checks need them.
bool operator==(const RECT& a, const RECT& b)
{
    // EqualRect answers with a BOOL, so the comparison with FALSE turns it into the bool that the
    // operator promises.
    return EqualRect(&a, &b) != FALSE;
}

// Both operators stand in the global namespace, where RECT itself is declared, so that
// googletest's templates find them by argument-dependent lookup. Inside the unnamed namespace
// below that lookup would miss them.
std::ostream& operator<<(std::ostream& os, const RECT& rc)
{
    return os << "(" << rc.left << "," << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
}

namespace {

// Gives a window's outer rectangle in the client coordinates of another window, usually the
// control that contains it, so that it can be compared directly with EditPlace.
RECT WindowRectIn(HWND hwnd, HWND hwndParent)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // GetWindowRect answers in screen coordinates, which NULL stands for here. The count of 2 maps
    // the RECT as a pair of points, its two corners.
    MapWindowPoints(NULL, hwndParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Where the layout puts the edit in a control of this size: inset by the frame, and with arrows
// short of a scroll bar's width.
RECT EditPlace(HWND hwnd, int cx, int cy)
{
    const int cxArrows = (GetWindowLongA(hwnd, GWL_STYLE) & SPS_ARROWS) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    // The edit starts at (1,1) and loses two pixels each way to the frame. A control of 120 by 22
    // without arrows gives (1,1)-(119,21); with a scroll bar 17 pixels wide the right edge becomes
    // 102.
    RECT rc = {1, 1, 1 + cx - cxArrows - 2, 1 + cy - 2};
    return rc;
}

// The left and top of a client rectangle are 0, so callers can read right and bottom as the width
// and height.
RECT ClientRect(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc;
}

// The control's whole client area waits to be painted.
bool WholeUpdate(HWND hwnd)
{
    RECT rc;
    // GetUpdateRect answers zero when nothing waits, and the comparison is then skipped. With
    // FALSE it neither erases nor validates, so asking does not change what is pending.
    return GetUpdateRect(hwnd, &rc, FALSE) && rc == ClientRect(hwnd);
}

// A point of the edit well right of its text, after everything has been painted.
COLORREF EditBackground(HWND hwndCtl)
{
    const HWND hwndEdit = EditOf(hwndCtl);
    InvalidateRect(hwndEdit, NULL, TRUE);
    // The windows are painted from the outside in, so the edit's own paint comes last and is what
    // GetPixel reads. That paint makes the edit send WM_CTLCOLOREDIT to the control, which is how
    // the brush under test reaches the screen.
    UpdateWindow(GetParent(hwndCtl));
    UpdateWindow(hwndCtl);
    UpdateWindow(hwndEdit);
    const RECT rc = ClientRect(hwndEdit);
    const HDC hdc = GetDC(hwndEdit);
    // Three pixels from the right edge and halfway down lies clear of the short, left-hand values
    // the callers show. A text filling the edit would spoil the sample.
    const COLORREF color = GetPixel(hdc, rc.right - 3, rc.bottom / 2);
    ReleaseDC(hwndEdit, hdc);
    return color;
}

// googletest builds a new fixture object for each test, so every test starts with its own Host and
// its own record of reports.
class Dispatch : public ::testing::Test {
protected:
    Host host;
    // A stock object belongs to the system, so no test has to delete this font.
    HFONT hFont = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
};

} // namespace

// ---------------------------------------------------------------------------------------------
// WM_GETFONT and WM_SETFONT.

TEST_F(Dispatch, GetFontAnswersTheFontLastSet)
{
    const HWND hwnd = host.Create(SPS_ARROWS);
    EXPECT_EQ(Send(hwnd, WM_GETFONT), 0);
    Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(Send(hwnd, WM_GETFONT)), hFont);
    // A null font is stored like any other: the answer goes back to 0 instead of staying at the
    // font set before.
    Send(hwnd, WM_SETFONT, 0, FALSE);
    EXPECT_EQ(Send(hwnd, WM_GETFONT), 0);
}

TEST_F(Dispatch, SetFontShowsTheValueWithoutAChangeReport)
{
    const char* items[] = {"red", "green", "blue"};
    // One state of the control before the font arrives. The setup runs on a fresh control, and
    // shown is the text that the edit must hold after WM_SETFONT.
    struct Case {
        const char* name;
        DWORD style;
        std::function<void(HWND)> setup;
        const char* shown;
    };
    const Case cases[] = {
        {"new control", 0, [](HWND) {}, "0"},
        {"new zero-filled control", SPS_ZEROPAD, [](HWND) {}, "00000000000"},
        {"range, typed text thrown away", SPS_ARROWS,
         [](HWND h) {
             Send(h, SPM_SETRANGE, 12, 1);
             Send(h, SPM_SETVALUE, 7);
             SetEditText(h, "3");
         },
         "7"},
        {"list, current item", SPS_ARROWS,
         [&items](HWND h) {
             Send(h, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 3);
             Send(h, SPM_SETVALUE, 2);
             SetEditText(h, "gr");
         },
         "blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size of 120 by 22 is the one handed to EditPlace further down; the two must be
        // changed together.
        const HWND hwnd = host.Create(c.style, 100, 10, 10, 120, 22);
        ASSERT_NE(hwnd, nullptr);
        c.setup(hwnd);
        const HWND hwndEdit = EditOf(hwnd);
        // Out of place, so that the new layout shows.
        MoveWindow(hwndEdit, 5, 5, 30, 8, FALSE);
        // Painting still owed from creation and setup is cleared here. Otherwise the WholeUpdate
        // check at the end could succeed without WM_SETFONT having invalidated anything.
        UpdateWindow(host.hwnd());
        ValidateRect(hwnd, NULL);
        host.rec.Clear();
        std::vector<LPARAM> editRedraw;
        Recorder watch;
        // The watch keeps only WM_SETFONT messages that go to the edit with this very font, and
        // stores their lParam, the redraw flag. Its size then tells how often the font was passed
        // on.
        watch.WatchThread([&](HWND hwndTo, UINT message, WPARAM wParam, LPARAM lParam) {
            if (hwndTo == hwndEdit && message == WM_SETFONT && reinterpret_cast<HFONT>(wParam) == hFont) {
                editRedraw.push_back(lParam);
            }
        });
        // The control is told to redraw with TRUE while the edit must still see FALSE, so a flag
        // merely passed through would fail the check below.
        Send(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
        // The text comes from the stored value and not from what was typed: in the range case the
        // value is 7, the edit is overwritten with 3, and 7 must be back.
        EXPECT_EQ(TextOf(hwndEdit), c.shown);
        EXPECT_SEQUENCE(host.rec.Take(), {});
        // The edit gets the font once, never told to redraw by itself.
        EXPECT_EQ(editRedraw, std::vector<LPARAM>{FALSE});
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(hwndEdit, WM_GETFONT, 0, 0)), hFont);
        EXPECT_EQ(WindowRectIn(hwndEdit, hwnd), EditPlace(hwnd, 120, 22));
        EXPECT_TRUE(WholeUpdate(hwnd));
        DestroyWindow(hwnd);
    }
}

// ---------------------------------------------------------------------------------------------
// WM_CTLCOLOREDIT: the parent is asked first.

TEST_F(Dispatch, CtlColorEditReturnsTheParentsBrushAndPaintsWithIt)
{
    const HWND hwnd = host.Create(0);
    Send(hwnd, SPM_SETRANGE, 9, 0);
    Send(hwnd, SPM_SETVALUE, 1);
    // This colour is chosen apart from the usual window colour, so the sampled pixel tells the
    // parent's brush from the fallback.
    const HBRUSH hbrHost = CreateSolidBrush(RGB(0x20, 0x90, 0x40));
    host.rec.hbrCtlColor = hbrHost;
    std::vector<MSG> asked;
    {
        // The watch lives only in this block. The painting done later by EditBackground asks for
        // the colour again and must not add to the list.
        Recorder watch;
        watch.WatchThread([&](HWND hwndTo, UINT message, WPARAM wParam, LPARAM lParam) {
            if (hwndTo == host.hwnd() && message == WM_CTLCOLOREDIT) {
                MSG msg = {};
                msg.wParam = wParam;
                msg.lParam = lParam;
                asked.push_back(msg);
            }
        });
        const HDC hdc = GetDC(EditOf(hwnd));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(Send(hwnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc),
                                                reinterpret_cast<LPARAM>(EditOf(hwnd)))),
                  hbrHost);
        // Exactly one question may reach the parent, and it must carry the same device context and
        // edit window. The assertion also guards the indexing that follows.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].wParam, reinterpret_cast<WPARAM>(hdc));
        EXPECT_EQ(asked[0].lParam, reinterpret_cast<LPARAM>(EditOf(hwnd)));
        ReleaseDC(EditOf(hwnd), hdc);
    }
    EXPECT_EQ(EditBackground(hwnd), RGB(0x20, 0x90, 0x40));
    // The order matters: the host stops handing out the brush and the control is destroyed before
    // the brush is deleted, so no paint can use a dead handle.
    host.rec.hbrCtlColor = NULL;
    DestroyWindow(hwnd);
    DeleteObject(hbrHost);
}

TEST_F(Dispatch, CtlColorEditFallsBackToTheSystemWindowBrush)
{
    // The hooks are in place before either control exists, so that brushes made during creation
    // are counted as well as those made on demand.
    ApiHooks hooks(ApiHooks::kGdi);
    const HWND hwnd = host.Create(SPS_ARROWS);
    const HWND hwndOther = host.Create(0, 101, 10, 40);
    const HWND hwndEdit = EditOf(hwnd);
    const HDC hdc = GetDC(hwndEdit);
    // The origin is moved away from (0,0) first; without that the later check for (0,0) would pass
    // even if the control never set the origin.
    SetBrushOrgEx(hdc, 3, 5, NULL);
    const HBRUSH hbr = reinterpret_cast<HBRUSH>(
        Send(hwnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwndEdit)));
    ASSERT_NE(hbr, nullptr);
    LOGBRUSH lb = {};
    // GetObjectA returns the number of bytes it stored, so a full LOGBRUSH shows that the handle
    // is a live brush before its fields are read.
    ASSERT_EQ(GetObjectA(hbr, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_WINDOW));
    POINT org = {-1, -1};
    GetBrushOrgEx(hdc, &org);
    EXPECT_EQ(org.x, 0);
    EXPECT_EQ(org.y, 0);
    ReleaseDC(hwndEdit, hdc);

    // Every edit gets a brush of the window colour, each still good while the others are asked
    // for and paint; none that the DLL made outlives the controls, and the system's own brush
    // of the window colour is never deleted.
    const HDC hdcOther = GetDC(EditOf(hwndOther));
    const HBRUSH hbrOther = reinterpret_cast<HBRUSH>(Send(hwndOther, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdcOther),
                                                          reinterpret_cast<LPARAM>(EditOf(hwndOther))));
    ReleaseDC(EditOf(hwndOther), hdcOther);
    ASSERT_EQ(GetObjectA(hbrOther, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(EditBackground(hwnd), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(EditBackground(hwndOther), GetSysColor(COLOR_WINDOW));
    // The first brush is examined again after the second control has asked for its own and both
    // edits have painted. A shared brush that is deleted and remade on each request would fail
    // here.
    EXPECT_EQ(GetObjectType(hbr), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(hbrOther), static_cast<DWORD>(OBJ_BRUSH));
    DestroyWindow(hwnd);
    DestroyWindow(hwndOther);
    // GetObjectType answers 0 for a handle that has been deleted, so with both controls gone no
    // recorded handle may still report a brush.
    for (HGDIOBJ h : g_api.createdObjects) {
        EXPECT_NE(GetObjectType(h), static_cast<DWORD>(OBJ_BRUSH)) << "a brush was made and not deleted";
    }
    EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_WINDOW)), static_cast<DWORD>(OBJ_BRUSH));
}

namespace {

// Takes the place of GetSysColorBrush in the DLL's imports and always fails.
HBRUSH WINAPI NoSysColorBrush(int)
{
    return NULL;
}

// The same for CreateSolidBrush, so that making a private brush fails too.
HBRUSH WINAPI NoSolidBrush(COLORREF)
{
    return NULL;
}

} // namespace

TEST_F(Dispatch, CtlColorEditAnswersNullWhenNeitherTheParentNorTheSystemHasABrush)
{
    const HWND hwnd = host.Create(0);
    const HDC hdc = GetDC(EditOf(hwnd));
    // An origin other than (0,0) serves as a marker: if the control reset it despite having no
    // brush, the checks at the end would read 0 and 0.
    SetBrushOrgEx(hdc, 3, 5, NULL);
    {
        // Whichever way the DLL asks for its brush, there is none.
        ImportHook noSystemBrush("GetSysColorBrush", reinterpret_cast<void*>(NoSysColorBrush));
        ImportHook noNewBrush("CreateSolidBrush", reinterpret_cast<void*>(NoSolidBrush));
        // The DLL may import just one of the two functions, so one installed hook is enough. With
        // neither, the test would prove nothing and stops.
        ASSERT_TRUE(noSystemBrush.Installed() || noNewBrush.Installed())
            << "VELMORAK.DLL imports neither GetSysColorBrush nor CreateSolidBrush";
        EXPECT_EQ(Send(hwnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(EditOf(hwnd))), 0);
    }
    POINT org = {};
    GetBrushOrgEx(hdc, &org);
    EXPECT_EQ(org.x, 3) << "no brush, so nothing of the device context is touched";
    EXPECT_EQ(org.y, 5);
    ReleaseDC(EditOf(hwnd), hdc);
}

// ---------------------------------------------------------------------------------------------
// SPM_GETRANGE and SPM_SETLIST, the two messages handled in place.

TEST_F(Dispatch, GetRangeStoresTheBoundsOfARangeOnly)
{
    const char* items[] = {"a", "b"};
    // A marker unlike any bound used below, so that a store through either pointer shows, even one
    // made by a call that then answers 0.
    const INT kUntouched = 0x5A5A5A5A;
    struct Case {
        const char* name;
        std::function<void(HWND)> setup;
        bool fUpper, fLower; // pointers given
        LRESULT result;
        INT upper, lower;    // what is found through them afterwards
    };
    // The upper bound travels in wParam and the lower in lParam. The cast widens -5 with its sign,
    // so the control receives a negative LPARAM.
    const auto range = [](HWND h) { Send(h, SPM_SETRANGE, 10, static_cast<LPARAM>(-5)); };
    // With one pointer missing, the other variable must stay untouched too, so both pointers have
    // to be checked before anything is stored. The last two cases show that the later of a range
    // and a list decides the mode.
    const Case cases[] = {
        {"a range", range, true, true, TRUE, 10, -5},
        {"a range set with update", [](HWND h) { Send(h, SPM_SETRANGEUPDATE, 3, 3); }, true, true, TRUE, 3, 3},
        {"before any range", [](HWND) {}, true, true, 0, kUntouched, kUntouched},
        {"a refused range", [](HWND h) { Send(h, SPM_SETRANGE, 1, 5); }, true, true, 0, kUntouched, kUntouched},
        {"no upper pointer", range, false, true, 0, kUntouched, kUntouched},
        {"no lower pointer", range, true, false, 0, kUntouched, kUntouched},
        {"no pointers", range, false, false, 0, kUntouched, kUntouched},
        {"list mode", [&items](HWND h) { Send(h, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2); }, true, true, 0,
         kUntouched, kUntouched},
        {"a list after a range",
         [&](HWND h) {
             range(h);
             Send(h, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2);
         },
         true, true, 0, kUntouched, kUntouched},
        {"a range after a list",
         [&](HWND h) {
             Send(h, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2);
             range(h);
         },
         true, true, TRUE, 10, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND hwnd = host.Create(0);
        c.setup(hwnd);
        INT upper = kUntouched, lower = kUntouched;
        const WPARAM wParam = c.fUpper ? reinterpret_cast<WPARAM>(&upper) : 0;
        const LPARAM lParam = c.fLower ? reinterpret_cast<LPARAM>(&lower) : 0;
        EXPECT_EQ(Send(hwnd, SPM_GETRANGE, wParam, lParam), c.result);
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(lower, c.lower);
        DestroyWindow(hwnd);
    }
}

TEST_F(Dispatch, SetListWithoutArrayOrCountIsRefusedAtOnce)
{
    const char* items[] = {"one", "two", "three"};
    const char* other[] = {"x", "y"};
    // The parameters of one refused call. The second array differs from the list already set, so
    // that a wrongly accepted list would show.
    struct Case {
        const char* name;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {"no array", 0, 2},
        {"no count", reinterpret_cast<WPARAM>(other), 0},
        {"neither", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND hwnd = host.Create(0);
        ASSERT_EQ(Send(hwnd, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 3), TRUE);
        Send(hwnd, SPM_SETVALUE, 1);
        // The snapshot is taken with a valid list and the item at index 1, "two", already in
        // place, so a refusal that first threw away the old list would be noticed.
        const Snapshot before(hwnd);
        host.rec.Clear();
        // The hooks start only after the good list has been set. The live blocks therefore belong
        // to the refused call alone, and none may remain.
        ApiHooks hooks(ApiHooks::kLocalAlloc);
        ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
        EXPECT_EQ(Send(hwnd, SPM_SETLIST, c.wParam, c.lParam), 0);
        EXPECT_TRUE(g_api.liveBlocks.empty()) << "no block is left behind";
        EXPECT_TRUE(before.SameAs(hwnd));
        EXPECT_EQ(TextOf(EditOf(hwnd)), "two");
        EXPECT_SEQUENCE(host.rec.Take(), {});
        EXPECT_EQ(ItemsShownBy(hwnd), std::vector<std::string>({"one", "two", "three"}));
        DestroyWindow(hwnd);
    }
}

// ---------------------------------------------------------------------------------------------
// The focus goes on to the edit.

TEST_F(Dispatch, FocusGivenToTheControlIsPassedToTheEditByAPostedMessage)
{
    const HWND hwnd = host.Create(SPS_ARROWS, 5);
    // The focus checks depend on the host's window being in the foreground, so the test stops here
    // if that cannot be had.
    ASSERT_TRUE(MakeForeground(host.hwnd()));
    SetFocus(host.hwnd());
    Pump();
    host.rec.Clear();
    SetFocus(hwnd);
    // The system has finished giving the focus to the control; the hand-over waits in the queue.
    EXPECT_EQ(GetFocus(), hwnd);
    MSG msg;
    // PM_NOREMOVE leaves the message in the queue, so that the Pump below still delivers it and
    // the focus moves on. Equal filter bounds pick out this one message.
    ASSERT_TRUE(PeekMessageA(&msg, hwnd, SPM_FOCUSEDIT, SPM_FOCUSEDIT, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(msg.lParam, 0);
    EXPECT_SEQUENCE(host.rec.Take(), {});
    Pump();
    EXPECT_EQ(GetFocus(), EditOf(hwnd));
    // The host hears of the focus only now, once, when the edit has really received it; nothing
    // was reported while the control itself held it.
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_SETFOCUS, 5, ""}});
}

TEST_F(Dispatch, FocusEditAnswersZeroAndLeavesTheFocusInTheEdit)
{
    const HWND hwnd = host.Create(0, 5);
    ASSERT_TRUE(MakeForeground(host.hwnd()));
    SetFocus(host.hwnd());
    Pump();
    struct Case {
        const char* name;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The cases share one control and must keep their order: the first moves the focus from the
    // host, and the second depends on finding it in the edit already.
    const Case cases[] = {{"from the host", 0, 0}, {"already in the edit", 0, 0}, {"any parameters", 77, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Send(hwnd, SPM_FOCUSEDIT, c.wParam, c.lParam), 0);
        EXPECT_EQ(GetFocus(), EditOf(hwnd));
        // Pumping shows that no message left in the queue takes the focus away again afterwards.
        Pump();
        EXPECT_EQ(GetFocus(), EditOf(hwnd));
    }
}

// ---------------------------------------------------------------------------------------------
// Clicks offered to the control.

TEST_F(Dispatch, ClicksAreAnsweredWithTheAcknowledgementAndChangeNothing)
{
    // The value is pinned as a number, so a changed constant in the header fails here instead of
    // silently changing the reply that hosts see.
    EXPECT_EQ(SPIN_CLICK_ACK, 0x5350494EL);
    const HWND hwnd = host.Create(SPS_ARROWS);
    Send(hwnd, SPM_SETRANGE, 9, 1);
    Send(hwnd, SPM_SETVALUE, 4);
    ASSERT_TRUE(MakeForeground(host.hwnd()));
    SetFocus(host.hwnd());
    Pump();
    host.rec.Clear();
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // The points lie both inside the control and far outside it, as with (-4,-4) and (500,500),
    // since the answer must not depend on the position or on the keys held.
    const Case cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0)},
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(110, 10)},
        {WM_LBUTTONDOWN, 0, MAKELPARAM(-4, -4)},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 10)},
        {WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, MAKELPARAM(500, 500)},
    };
    // One snapshot serves the whole loop, so a small change left by any click would also fail the
    // cases after it.
    const Snapshot before(hwnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message << " at 0x" << c.lParam);
        EXPECT_EQ(Send(hwnd, c.message, c.wParam, c.lParam), SPIN_CLICK_ACK);
        Pump();
        EXPECT_TRUE(before.SameAs(hwnd));
        EXPECT_TRUE(ArrowsAtRest(hwnd));
        EXPECT_EQ(KeyStepOf(hwnd), 1u);
        EXPECT_EQ(TextOf(EditOf(hwnd)), "4");
        EXPECT_EQ(GetFocus(), host.hwnd());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_SEQUENCE(host.rec.Take(), {});
    }
}

// ---------------------------------------------------------------------------------------------
// The dialog manager selects the text of a window it moves the focus to when the window says
// it has a selection: the control says so, and the selection it is given is its edit's.

TEST_F(Dispatch, DialogManagerSelectsTheEditsText)
{
    const HWND hwnd = host.Create(0);
    Send(hwnd, SPM_SETRANGE, 9999, 0);
    Send(hwnd, SPM_SETVALUE, 4217);
    host.rec.Clear();
    MSG msgTab = MakeMsg(hwnd, WM_KEYDOWN, VK_TAB, 0);
    // The answer is compared whole, so the control claims neither Tab nor the arrow keys, and the
    // dialog manager keeps them, even when it passes the Tab message itself.
    EXPECT_EQ(Send(hwnd, WM_GETDLGCODE, 0, 0), DLGC_HASSETSEL);
    EXPECT_EQ(Send(hwnd, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&msgTab)), DLGC_HASSETSEL);
    // The value 4217 has four characters, so 0 and -1 select 0..4. The reversed pair 3 and 1 comes
    // back in order as 1..3.
    const struct { WPARAM start; LPARAM end; const char* selection; } cases[] = {
        {0, -1, "0..4"}, {1, 3, "1..3"}, {4, 4, "4..4"}, {3, 1, "1..3"}};
    const Snapshot before(hwnd);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        Send(hwnd, EM_SETSEL, c.start, c.end);
        EXPECT_EQ(SelectionOf(EditOf(hwnd)), c.selection);
    }
    EXPECT_EQ(TextOf(EditOf(hwnd)), "4217");
    EXPECT_SEQUENCE(host.rec.Take(), {});
    // Nothing else changed: with the selection back, the control is as it was.
    Send(EditOf(hwnd), EM_SETSEL, LOWORD(before.sel), HIWORD(before.sel));
    EXPECT_TRUE(before.SameAs(hwnd));
}

// ---------------------------------------------------------------------------------------------
// WM_ENABLE and WM_SIZE.

TEST_F(Dispatch, EnableDisablesAndEnablesTheChildrenAndRepaints)
{
    const DWORD styles[] = {0, SPS_ARROWS};
    for (DWORD style : styles) {
        SCOPED_TRACE(style ? "with arrows" : "without arrows");
        const HWND hwnd = host.Create(style);
        const HWND hwndArrows = ArrowsOf(hwnd);
        // Checks the edit, and the arrows only where the style made them.
        const auto expectChildren = [&](bool fEnabled) {
            EXPECT_EQ(IsWindowEnabled(EditOf(hwnd)) != FALSE, fEnabled);
            if (hwndArrows != NULL) {
                EXPECT_EQ(IsWindowEnabled(hwndArrows) != FALSE, fEnabled);
            }
        };
        // Sent by hand, and through the system when the host enables the control.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "WM_ENABLE sent" : "EnableWindow");
            // Disabling comes first because EnableWindow sends WM_ENABLE only when the state
            // changes, and a new control is enabled. The messages sent by hand in the first round
            // leave the control's own state alone, so the second round starts from enabled as
            // well.
            for (BOOL fEnable : {FALSE, TRUE}) {
                UpdateWindow(host.hwnd());
                // Validated before each step, so that the whole-area update found afterwards
                // belongs to this step and not to an earlier one.
                ValidateRect(hwnd, NULL);
                if (round == 0) {
                    EXPECT_EQ(Send(hwnd, WM_ENABLE, static_cast<WPARAM>(fEnable)), 0);
                } else {
                    EnableWindow(hwnd, fEnable);
                }
                expectChildren(fEnable != FALSE);
                EXPECT_TRUE(WholeUpdate(hwnd));
            }
        }
        DestroyWindow(hwnd);
    }
}

namespace {

std::vector<HWND> g_enabled; // every window that the DLL enabled or disabled

BOOL WINAPI LogEnableWindow(HWND hwnd, BOOL fEnable)
{
    // The window is noted before the real call, because that call may lead to the control's
    // destruction before it returns.
    g_enabled.push_back(hwnd);
    return EnableWindow(hwnd, fEnable);
}

} // namespace

// Disabling the edit takes the focus from it, and a host may destroy the control on hearing of
// that: nothing of the freed record is used afterwards.
TEST_F(Dispatch, EnableStopsWhenTheHostDestroysTheControlOnTheFocusLoss)
{
    ASSERT_TRUE(MakeForeground(host.hwnd()));
    // Hooked before the control is created, so that its allocations are counted and the checks at
    // the end can tell whether each was freed.
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    g_api.fKeepFreed = true;
    const HWND hwnd = host.Create(SPS_ARROWS, 9);
    const HWND hwndEdit = EditOf(hwnd);
    SetFocus(hwndEdit);
    ASSERT_EQ(GetFocus(), hwndEdit);
    Pump();
    // The handler acts only on the focus loss of this control. It destroys the control while
    // WM_ENABLE is still being handled, below the DLL's own EnableWindow call.
    host.rec.onCommand = [&](const Event& n, HWND hwndFrom) {
        if (n.code == SPN_KILLFOCUS && hwndFrom == hwnd) {
            DestroyWindow(hwnd);
        }
    };
    g_enabled.clear();
    {
        ImportHook hook("EnableWindow", reinterpret_cast<void*>(LogEnableWindow));
        ASSERT_TRUE(hook.Installed());
        EXPECT_EQ(Send(hwnd, WM_ENABLE, FALSE), 0);
    }
    host.rec.onCommand = nullptr;
    EXPECT_FALSE(IsWindow(hwnd));
    // Only the edit was disabled: once the control is gone, the handler must stop before it
    // reaches the arrows.
    EXPECT_EQ(g_enabled, std::vector<HWND>{hwndEdit});
    EXPECT_TRUE(g_api.liveBlocks.empty());
    EXPECT_EQ(g_api.cStrayFrees, 0);
}

TEST_F(Dispatch, SizeAnswersOneForEverySizeType)
{
    struct Case {
        WPARAM type;
        bool fLaidOut;
    };
    // Minimising and the other windows' maximising change nothing here.
    const Case cases[] = {{SIZE_RESTORED, true}, {SIZE_MINIMIZED, false}, {SIZE_MAXIMIZED, true},
                          {SIZE_MAXSHOW, false}, {SIZE_MAXHIDE, false}};
    const HWND hwnd = host.Create(SPS_ARROWS);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size type " << c.type);
        // The edit is put out of place before each case, so a new layout and no layout give
        // different rectangles.
        MoveWindow(EditOf(hwnd), 4, 4, 10, 10, FALSE);
        const RECT before = WindowRectIn(EditOf(hwnd), hwnd);
        // The expected place comes from the 90 by 30 in the message, while the window keeps its
        // real size, so the layout must use lParam. With a scroll bar 17 pixels wide the edit's
        // right edge is 72 and its bottom 29.
        EXPECT_EQ(Send(hwnd, WM_SIZE, c.type, MAKELPARAM(90, 30)), 1);
        EXPECT_EQ(WindowRectIn(EditOf(hwnd), hwnd), c.fLaidOut ? EditPlace(hwnd, 90, 30) : before);
    }
}

// ---------------------------------------------------------------------------------------------
// The control's own messages and WM_COMMAND reach their handlers, one after another.

TEST_F(Dispatch, EachMessageReachesItsOwnHandler)
{
    const HWND hwnd = host.Create(0, 3);
    const HWND hwndOwner = host.Create(SPS_ARROWS, 4, 10, 40);
    const char* items[] = {"north", "south"};
    INT nRead = 0;
    // One message with its expected result, a check of the control afterwards, and the reports
    // that the host must have received by then.
    struct Row {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        std::function<void(HWND)> check;
        std::vector<Event> notes;
    };
    // The rows form one sequence on the same control and cannot be reordered: the range 10..20
    // gives 10, then 15, two steps up to 17 and three down to 14, which SPM_GETVALUE reads and the
    // first reports after it still carry. The expected result of SPM_SETLIMIT is the edit's own
    // answer, fetched while the table is built.
    const Row rows[] = {
        {"SPM_SETRANGE", SPM_SETRANGE, 20, 10, TRUE,
         [](HWND h) {
             EXPECT_EQ(RangeOf(h), "10..20");
             EXPECT_EQ(ValueOf(h), 0); // the edit is empty: the value itself is handed back
         },
         {}},
        {"SPM_SETRANGEUPDATE", SPM_SETRANGEUPDATE, 20, 10, TRUE, [](HWND h) { EXPECT_EQ(ValueOf(h), 10); },
         {{SPN_CHANGE, 3, "10"}}},
        {"SPM_SETVALUE", SPM_SETVALUE, 15, 0, TRUE, [](HWND h) { EXPECT_EQ(ValueOf(h), 15); },
         {{SPN_CHANGE, 3, "15"}}},
        {"SPM_STEPUP", SPM_STEPUP, 2, 0, TRUE, [](HWND h) { EXPECT_EQ(ValueOf(h), 17); },
         {{SPN_CHANGE, 3, "17"}}},
        {"SPM_STEPDOWN", SPM_STEPDOWN, 3, 0, TRUE, [](HWND h) { EXPECT_EQ(ValueOf(h), 14); },
         {{SPN_CHANGE, 3, "14"}}},
        {"SPM_SETLIMIT", SPM_SETLIMIT, 5, 0, Send(EditOf(hwnd), EM_LIMITTEXT, 5),
         [](HWND h) { EXPECT_EQ(Send(EditOf(h), EM_GETLIMITTEXT), 5); }, {}},
        {"SPM_GETVALUE", SPM_GETVALUE, reinterpret_cast<WPARAM>(&nRead), 0, TRUE,
         [&nRead](HWND h) {
             EXPECT_EQ(nRead, 14);
             EXPECT_EQ(ValueOf(h), 14);
         },
         {}},
        {"SPM_SETLINK 0", SPM_SETLINK, 0, 0, TRUE, [](HWND h) { EXPECT_EQ(KeyStepOf(h), 0u) << "notification-only"; },
         {}},
        // The owner hears the edit's focus report, and its arrows then drive the control.
        {"SPM_SETLINK owner", SPM_SETLINK, reinterpret_cast<WPARAM>(hwndOwner), 0, TRUE,
         [hwndOwner](HWND h) {
             EXPECT_EQ(KeyStepOf(h), 1u) << "notification-only no more";
             Send(h, WM_COMMAND, MAKEWPARAM(kEditId, EN_SETFOCUS), reinterpret_cast<LPARAM>(EditOf(h)));
             EXPECT_EQ(DrivenByArrows(hwndOwner), h);
         },
         {{SPN_SETFOCUS, 3, "14"}}},
        {"SPM_SETLIST", SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2, TRUE,
         [](HWND h) {
             EXPECT_EQ(RangeOf(h), "no range") << "list mode";
             EXPECT_EQ(ValueOf(h), 1);
             EXPECT_EQ(Send(h, SPM_SETVALUE, 2), FALSE) << "two strings";
         },
         {{SPN_CHANGE, 3, "south"}}},
        {"EN_CHANGE from the edit", WM_COMMAND, MAKEWPARAM(kEditId, EN_CHANGE),
         reinterpret_cast<LPARAM>(EditOf(hwnd)), 0, [](HWND) {}, {{SPN_CHANGE, 3, "south"}}},
    };
    host.rec.Clear();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Send(hwnd, row.message, row.wParam, row.lParam), row.result);
        row.check(hwnd);
        // The reports are taken after the row's check, so they include what the check itself
        // provokes, such as the SPN_SETFOCUS caused by the EN_SETFOCUS sent for the owner.
        EXPECT_SEQUENCE(host.rec.Take(), row.notes);
    }
    // WM_PAINT paints the frame and leaves nothing to paint.
    InvalidateRect(hwnd, NULL, TRUE);
    UpdateWindow(hwnd);
    RECT rc;
    EXPECT_FALSE(GetUpdateRect(hwnd, &rc, FALSE));
    const HDC hdc = GetDC(hwnd);
    EXPECT_EQ(GetPixel(hdc, 0, 0), RGB(0, 0, 0));
    ReleaseDC(hwnd, hdc);
}

// ---------------------------------------------------------------------------------------------
// Everything else: DefWindowProcA's answer.

TEST_F(Dispatch, OtherMessagesGetTheDefaultAnswer)
{
    const HWND hwnd = host.Create(SPS_ARROWS);
    Send(hwnd, SPM_SETRANGE, 20, 10);
    Send(hwnd, SPM_SETVALUE, 15);
    // The control's caption is kept apart from the value in its edit; the checks at the end expect
    // "caption" in one and "15" in the other.
    SetWindowTextA(hwnd, "caption");
    POINT pt = {5, 5};
    // WM_NCHITTEST carries screen coordinates, so the point inside the control has to be converted
    // before it goes into the table.
    ClientToScreen(hwnd, &pt);
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Case cases[] = {
        {SPM_FOCUSEDIT + 1, 0, 0},
        {0x60C, 1, 2},
        {0x6FF, 3, 4},
        {WM_USER + 0x3FF, 0, 0},
        {WM_USER, 5, 6},
        {WM_APP, 7, 8},
        {WM_GETTEXTLENGTH, 0, 0},
        {WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)},
        {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5)},
        {WM_QUERYUISTATE, 0, 0},
    };
    const Snapshot before(hwnd);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
        // The expected answer is taken from DefWindowProcA at run time for the same window and
        // parameters, so no system-dependent number is written down here.
        EXPECT_EQ(Send(hwnd, c.message, c.wParam, c.lParam), DefWindowProcA(hwnd, c.message, c.wParam, c.lParam));
    }
    EXPECT_EQ(Send(hwnd, WM_GETTEXTLENGTH), 7);
    EXPECT_EQ(TextOf(hwnd), "caption");
    EXPECT_EQ(TextOf(EditOf(hwnd)), "15");
    EXPECT_TRUE(before.SameAs(hwnd));
    EXPECT_TRUE(ArrowsAtRest(hwnd));
    EXPECT_EQ(KeyStepOf(hwnd), 1u);
}
