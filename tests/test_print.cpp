// Every way a host draws the control: WM_PRINT with PRF_CHILDREN and PrintWindow of a host that
// holds fields, and WM_PRINTCLIENT sent to the control or its arrows, draw the same pixels as a
// paint, in the classic look, in the user's scheme and above 96 DPI (the themed look: test_theme),
// into the host's DC, leaving the DC and the windows as they were. Hosts take window pictures
// this way: AnimateWindow, print previews, snapshot tools. The scheme is set for the whole
// session with SchemeColours, so this program runs alone.
#include "paintprobe.h"

#include <algorithm>
#include <cstdio>

namespace {

struct PrintLook {
    const char* name;
    const ColourScheme* scheme; // NULL: the default colours
    UINT nDpi;                  // the windows' DPI; 0: the system's
};

std::ostream& operator<<(std::ostream& os, const PrintLook& look)
{
    return os << look.name;
}

const PrintLook kLooks[] = {
    {"classic", NULL, 0},
    {"high-contrast black", &kHighContrastBlack, 0},
    {"dark classic", &kDarkClassic, 0},
    {"144 DPI", NULL, 144},
    {"192 DPI in high-contrast white", &kHighContrastWhite, 192},
};

// Fields of each kind: with arrows raised, held and disabled, a tall one, and one without arrows.
struct Fields {
    std::vector<HWND> controls;
    std::unique_ptr<HeldArrows> held;
    void Make(PrintingHost& host)
    {
        controls = {host.Create(SPS_ARROWS, 4, 4, 120, 22), host.Create(SPS_ARROWS, 4, 30, 120, 21),
                    host.Create(SPS_ARROWS | WS_DISABLED, 4, 56, 120, 22), host.Create(SPS_ARROWS, 140, 4, 90, 60),
                    host.Create(0, 140, 70, 90, 22)};
        held.reset(new HeldArrows(controls[1], kUpperHeld));
    }
};

int Differences(const Picture& a, const Picture& b)
{
    if (a.cx != b.cx || a.cy != b.cy) {
        return -1;
    }
    int c = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        c += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return c;
}

class Print : public ::testing::TestWithParam<PrintLook> {
protected:
    void SetUp() override
    {
        if (GetParam().scheme != NULL) {
            colours.reset(new SchemeColours(*GetParam().scheme));
        }
        if (GetParam().nDpi != 0) {
            dpi.reset(new WindowDpiOverride(GetParam().nDpi));
        }
        host.reset(new PrintingHost);
        fields.Make(*host);
        SettlePaints(host->hwnd());
    }
    void TearDown() override
    {
        fields.held.reset();
        host.reset();
        dpi.reset();
        colours.reset();
    }

    std::unique_ptr<SchemeColours> colours;
    std::unique_ptr<WindowDpiOverride> dpi;
    std::unique_ptr<PrintingHost> host;
    Fields fields;
};

TEST_P(Print, AHostsPictureOfItsFieldsIsWhatTheScreenShows)
{
    const Picture screen = CaptureWindow(host->hwnd());
    for (PrintWay way : {kPrintMessage, kPrintWindow}) {
        SCOPED_TRACE(way == kPrintMessage ? "WM_PRINT with PRF_CHILDREN" : "PrintWindow");
        EXPECT_EQ(Differences(PrintedPictureOf(host->hwnd(), way), screen), 0);
    }
}

TEST_P(Print, WmPrintClientDrawsTheArrowsAsThePaintDoes)
{
    for (HWND hwnd : fields.controls) {
        const HWND hwndArrows = ArrowsOf(hwnd);
        if (hwndArrows == NULL) {
            continue;
        }
        const Picture painted = CaptureWindow(hwndArrows);
        const Picture printed = PrintedPictureOf(hwndArrows, kPrintClient);
        EXPECT_EQ(Differences(printed, painted), 0);
        const long cUntouched = static_cast<long>(std::count(printed.pixels.begin(), printed.pixels.end(), kMarker));
        std::printf("print: %-30s arrows %d x %d: %ld pixels drawn\n", GetParam().name, printed.cx, printed.cy,
                    printed.cx * printed.cy - cUntouched);
    }
}

// The control itself draws its frame, and nothing where its edit and arrows lie.
TEST_P(Print, WmPrintClientDrawsTheFrameAsThePaintDoes)
{
    for (HWND hwnd : fields.controls) {
        const Picture painted = CaptureWindow(hwnd);
        const Picture printed = PrintedPictureOf(hwnd, kPrintClient);
        ASSERT_EQ(printed.cx, painted.cx);
        const RECT rcEdit = EditPlaceOf(hwnd);
        int cWrong = 0;
        for (int y = 0; y < printed.cy; ++y) {
            for (int x = 0; x < printed.cx; ++x) {
                const bool fFrame = x <= rcEdit.right && y <= rcEdit.bottom &&
                                    (x == 0 || y == 0 || x == rcEdit.right || y == rcEdit.bottom);
                cWrong += printed.At(x, y) != (fFrame ? painted.At(x, y) : kMarker) ? 1 : 0;
            }
        }
        EXPECT_EQ(cWrong, 0);
    }
}

// A print is no paint: it moves, restyles and invalidates nothing, and gives the host's DC back
// as it came, its selected objects and colours included.
TEST_P(Print, APrintLeavesTheWindowsAndTheDcAsTheyWere)
{
    const HDC hdcScreen = GetDC(NULL);
    const HDC hdc = CreateCompatibleDC(hdcScreen);
    const HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 200, 100);
    const HGDIOBJ hbmOld = SelectObject(hdc, hbm);
    const HGDIOBJ hpen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HGDIOBJ hbr = CreateSolidBrush(RGB(4, 5, 6));
    const HGDIOBJ hpenOld = SelectObject(hdc, hpen);
    const HGDIOBJ hbrOld = SelectObject(hdc, hbr);
    SetTextColor(hdc, RGB(7, 8, 9));
    SetBkColor(hdc, RGB(10, 11, 12));
    SetDCPenColor(hdc, RGB(13, 14, 15));
    SetDCBrushColor(hdc, RGB(16, 17, 18));
    {
        WindowCallLog calls;
        ASSERT_HOOKED(calls, "MoveWindow", "InvalidateRect");
        for (HWND hwnd : fields.controls) {
            SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
            if (ArrowsOf(hwnd) != NULL) {
                SendMessageA(ArrowsOf(hwnd), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
            }
            EXPECT_FALSE(NeedsPaint(hwnd));
        }
        EXPECT_TRUE(calls.moves.empty());
        EXPECT_TRUE(calls.invalidations.empty());
    }
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), hpen);
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), hbr);
    EXPECT_EQ(GetTextColor(hdc), RGB(7, 8, 9));
    EXPECT_EQ(GetBkColor(hdc), RGB(10, 11, 12));
    EXPECT_EQ(GetDCPenColor(hdc), RGB(13, 14, 15));
    EXPECT_EQ(GetDCBrushColor(hdc), RGB(16, 17, 18));
    SelectObject(hdc, hpenOld);
    SelectObject(hdc, hbrOld);
    DeleteObject(hpen);
    DeleteObject(hbr);
    SelectObject(hdc, hbmOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    ReleaseDC(NULL, hdcScreen);
}

INSTANTIATE_TEST_SUITE_P(EveryLook, Print, ::testing::ValuesIn(kLooks));

} // namespace
