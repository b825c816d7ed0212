// paintprobe.cpp - pixels read back from windows, expected pictures and their comparison, and
// the small steps that make a paint happen when a test wants it.
#include "paintprobe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace {

// Reads window pixels into pictures, compares them with the colours each pixel may hold, and sets
// up the conditions for a paint: held buttons, theme answers, session colours, window DPI,
// printing. Captures and prints go through DrawnOffscreen, which hands a memory bitmap to a
// callback and reads it back. The hook classes put plain functions into the DLL's imports; these
// have no object to work on, so they share globals that the constructors fill, and two live
// objects of one class would share them too.
struct NamedColour {
    char letter;
    COLORREF colour;
};

// One letter per colour that a spin control paints, for pictures a person can read.
std::vector<NamedColour> Legend()
{
    // Order matters, since LetterOf takes the first match: where COLOR_WINDOW is white, its pixels
    // print as 'w' and not 'W'. The system colours are read anew at each call, so the letters
    // follow a scheme in force.
    return {
        {'M', kMarker},
        {'#', RGB(0, 0, 0)},
        {'f', GetSysColor(COLOR_WINDOWFRAME)},
        {'s', GetSysColor(COLOR_BTNSHADOW)},
        {'.', GetSysColor(COLOR_BTNFACE)},
        {'w', RGB(0xFF, 0xFF, 0xFF)},
        {'W', GetSysColor(COLOR_WINDOW)},
        {'g', RGB(0xC0, 0xC0, 0xC0)},
        {'d', RGB(0x80, 0x80, 0x80)},
    };
}

char LetterOf(COLORREF c, const std::vector<NamedColour>& legend)
{
    for (const NamedColour& n : legend) {
        if (n.colour == c) {
            return n.letter;
        }
    }
    return '?';
}

char LetterOfChoice(const std::vector<COLORREF>& colours, const std::vector<NamedColour>& legend)
{
    return colours.size() == 1 ? LetterOf(colours[0], legend) : '*';
}

} // namespace

COLORREF PixelOf(HWND hwnd, int x, int y)
{
    const HDC hdc = GetDC(hwnd);
    const COLORREF c = GetPixel(hdc, x, y);
    ReleaseDC(hwnd, hdc);
    return c;
}

// A negative product counts as no pixels, which keeps the cast to size_t from asking for a huge
// vector.
ExpectedPicture::ExpectedPicture(int cx, int cy, COLORREF fill)
    : m_cx(cx), m_cy(cy), m_allowed(static_cast<size_t>(std::max(cx * cy, 0)), std::vector<COLORREF>{fill})
{
}

// Replaces the pixel's colours, the fill included, and does not add to them. An empty list leaves
// a pixel that allows nothing.
void ExpectedPicture::SetAny(int x, int y, const std::vector<COLORREF>& colours)
{
    if (x < 0 || y < 0 || x >= m_cx || y >= m_cy) {
        return;
    }
    // Duplicates go, because LetterOfChoice takes a list of one as a settled colour. Two roles
    // that both end in white must print as that colour's letter, not as '*'.
    std::vector<COLORREF> unique;
    for (COLORREF c : colours) {
        if (std::find(unique.begin(), unique.end(), c) == unique.end()) {
            unique.push_back(c);
        }
    }
    m_allowed[static_cast<size_t>(y * m_cx + x)] = unique;
}

// Has no range check, unlike SetAny: the caller keeps x and y inside the picture. In a picture 8
// wide, (3, 2) is entry 2 * 8 + 3 = 19.
const std::vector<COLORREF>& ExpectedPicture::At(int x, int y) const
{
    return m_allowed[static_cast<size_t>(y * m_cx + x)];
}

bool ExpectedPicture::Allows(int x, int y, COLORREF c) const
{
    const std::vector<COLORREF>& allowed = At(x, y);
    return std::find(allowed.begin(), allowed.end(), c) != allowed.end();
}

// Gives red, green, blue in hex, the reverse of a COLORREF's own byte order: RGB(0, 0, 0x80) is
// 0x00800000 as a number and "000080" here. The width has to be set again for each channel, as a
// stream forgets it after one insertion.
std::string ColourName(COLORREF c)
{
    std::ostringstream os;
    os << std::hex << std::setfill('0') << std::setw(2) << static_cast<int>(GetRValue(c)) << std::setw(2)
       << static_cast<int>(GetGValue(c)) << std::setw(2) << static_cast<int>(GetBValue(c));
    return os.str();
}

::testing::AssertionResult SamePicture(const Picture& actual, const ExpectedPicture& expected)
{
    // Sizes are compared first, since the loops below index both pictures with the same x and y.
    if (actual.cx != expected.Width() || actual.cy != expected.Height()) {
        return ::testing::AssertionFailure() << "the window is " << actual.cx << " x " << actual.cy
                                             << ", the picture " << expected.Width() << " x " << expected.Height();
    }
    int cWrong = 0;
    std::ostringstream firsts;
    for (int y = 0; y < actual.cy; ++y) {
        for (int x = 0; x < actual.cx; ++x) {
            if (!expected.Allows(x, y, actual.At(x, y))) {
                // All wrong pixels are counted, but only the first eight are listed by coordinate;
                // the drawings below mark the rest with '^'.
                if (++cWrong <= 8) {
                    firsts << "  (" << x << ", " << y << ") is " << ColourName(actual.At(x, y)) << "\n";
                }
            }
        }
    }
    if (cWrong == 0) {
        return ::testing::AssertionSuccess();
    }
    const std::vector<NamedColour> legend = Legend();
    std::ostringstream os;
    os << cWrong << " pixels differ\n" << firsts.str() << "  actual";
    // The lower bound of 1 matters for a picture under 5 pixels wide, where cx - 4 would turn into
    // an enormous count as a size_t.
    os << std::string(static_cast<size_t>(std::max(actual.cx - 4, 1)), ' ') << "expected ('*': either of two)\n";
    for (int y = 0; y < actual.cy; ++y) {
        std::string a, e, marks;
        for (int x = 0; x < actual.cx; ++x) {
            a += LetterOf(actual.At(x, y), legend);
            e += LetterOfChoice(expected.At(x, y), legend);
            marks += expected.Allows(x, y, actual.At(x, y)) ? ' ' : '^';
        }
        os << std::setw(4) << y << "  " << a << "  " << e << "  " << marks << "\n";
    }
    os << "  legend:";
    for (const NamedColour& n : legend) {
        os << " " << n.letter << "=" << ColourName(n.colour);
    }
    return ::testing::AssertionFailure() << os.str();
}

void PaintMarker(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const HDC hdc = GetDC(hwnd);
    const HBRUSH hbr = CreateSolidBrush(kMarker);
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    ReleaseDC(hwnd, hdc);
}

void RepaintNow(HWND hwnd, const RECT* prc)
{
    // Without erasing, a marker painted beforehand survives wherever WM_PAINT itself draws
    // nothing. UpdateWindow then sends WM_PAINT straight to the window procedure, so no message
    // loop is needed.
    InvalidateRect(hwnd, prc, FALSE);
    UpdateWindow(hwnd);
}

void SettlePaints(HWND hwndTop)
{
    Pump();
    // Without RDW_INVALIDATE this paints just what is already invalid, in the window and all its
    // descendants.
    RedrawWindow(hwndTop, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
}

bool NeedsPaint(HWND hwnd)
{
    // Asks without erasing and without validating, so the question leaves the update region as it
    // was.
    return GetUpdateRect(hwnd, NULL, FALSE) != FALSE;
}

// '0' is the arrow and '7' the box around it. kDown holds the rows of kUp in reverse order, and
// the disabled pair has the same shapes with '8' in place of '0'.
const char* const kUp[7] = {"77707777", "77000777", "70000077", "00000007", "77000777", "77000777", "77000777"};
const char* const kDown[7] = {"77000777", "77000777", "77000777", "00000007", "70000077", "77000777", "77707777"};
const char* const kUpDisabled[7] = {"77787777", "77888777", "78888877", "88888887",
                                    "77888777", "77888777", "77888777"};
const char* const kDownDisabled[7] = {"77888777", "77888777", "77888777", "88888887",
                                      "78888877", "77888777", "77787777"};

// Any index other than '0' and '7' gives dark grey, which is how the '8' of the disabled rows gets
// its colour.
COLORREF BitmapColour(char index)
{
    switch (index) {
    case '0': return kBlack;
    case '7': return kLightGrey;
    default: return kDarkGrey;
    }
}

Picture PaintedArrows(HWND hwndTop, HWND hwndCtl, unsigned held, const RECT* prc)
{
    // Held before the paints settle, so that a repaint caused by the pressing is over before the
    // marker goes on. The destructor runs after the picture has been captured.
    HeldArrows hold(hwndCtl, held);
    const HWND hwndArrows = ArrowsOf(hwndCtl);
    SettlePaints(hwndTop);
    PaintMarker(hwndArrows);
    // With a rectangle, only that part is invalidated; the marker left outside it shows that the
    // paint kept to its clip.
    RepaintNow(hwndArrows, prc);
    return CaptureWindow(hwndArrows);
}

// ---------------------------------------------------------------------------------------------
// The visual theme.

namespace {

typedef HANDLE(WINAPI* PfnOpenThemeData)(HWND, LPCWSTR);
typedef HRESULT(WINAPI* PfnCloseThemeData)(HANDLE);

// State of the hook functions below. ThemeWatch's constructor sets the watch, the real
// GetProcAddress and the counters; the two uxtheme pointers are filled when the DLL looks those
// names up.
ThemeWatch* g_pThemeWatch = NULL;
FARPROC(WINAPI* g_pfnThemeGetProcAddress)(HMODULE, LPCSTR) = NULL;
PfnOpenThemeData g_pfnOpenThemeData = NULL;
PfnCloseThemeData g_pfnCloseThemeData = NULL;
std::vector<HANDLE> g_openThemes;
int g_cThemesOpened = 0;
int g_cThemesClosed = 0;

BOOL WINAPI ThemeOff()
{
    return FALSE;
}

// Takes the parameters of DrawThemeBackground, since the DLL calls it through that type, and
// returns failure with nothing drawn.
HRESULT WINAPI FailingDraw(HANDLE, HDC, int, int, const RECT*, const RECT*)
{
    return E_FAIL;
}

HANDLE WINAPI CountedOpenThemeData(HWND hwnd, LPCWSTR pszClasses)
{
    const HANDLE htheme = g_pfnOpenThemeData(hwnd, pszClasses);
    // A NULL result means no theme data, so there is nothing to close later and it is not counted.
    if (htheme != NULL) {
        ++g_cThemesOpened;
        g_openThemes.push_back(htheme);
    }
    return htheme;
}

HRESULT WINAPI CountedCloseThemeData(HANDLE htheme)
{
    // Each call counts, even for a handle that is not in the list. Open() is therefore the length
    // of the list and not Opened() minus Closed().
    ++g_cThemesClosed;
    // Removes one entry only: a handle given out twice stands in the list twice and needs two
    // closes.
    const auto it = std::find(g_openThemes.begin(), g_openThemes.end(), htheme);
    if (it != g_openThemes.end()) {
        g_openThemes.erase(it);
    }
    return g_pfnCloseThemeData(htheme);
}

FARPROC AsProc(void* pfn)
{
    return reinterpret_cast<FARPROC>(pfn);
}

// Runs the real look-up first and swaps the answer only for a name that was found, so a function
// missing from the system stays missing for the DLL. The flags are read at each look-up, so a test
// can change them while the watch lives.
FARPROC WINAPI WatchedGetProcAddress(HMODULE hmod, LPCSTR pszName)
{
    const FARPROC pfn = g_pfnThemeGetProcAddress(hmod, pszName);
    // A name whose high word is zero is an ordinal, not a string, and strcmp would read from a bad
    // address.
    if (HIWORD(reinterpret_cast<ULONG_PTR>(pszName)) == 0 || pfn == NULL) {
        return pfn;
    }
    if (g_pThemeWatch->fThemeOff && std::strcmp(pszName, "IsThemeActive") == 0) {
        return AsProc(reinterpret_cast<void*>(ThemeOff));
    }
    if (g_pThemeWatch->fDrawFails && std::strcmp(pszName, "DrawThemeBackground") == 0) {
        return AsProc(reinterpret_cast<void*>(FailingDraw));
    }
    if (std::strcmp(pszName, "OpenThemeData") == 0) {
        // The real function is stored before the counting one is handed out, because the latter
        // calls through this pointer.
        g_pfnOpenThemeData = reinterpret_cast<PfnOpenThemeData>(reinterpret_cast<void*>(pfn));
        return AsProc(reinterpret_cast<void*>(CountedOpenThemeData));
    }
    if (std::strcmp(pszName, "CloseThemeData") == 0) {
        g_pfnCloseThemeData = reinterpret_cast<PfnCloseThemeData>(reinterpret_cast<void*>(pfn));
        return AsProc(reinterpret_cast<void*>(CountedCloseThemeData));
    }
    return pfn;
}

} // namespace

ThemeWatch::ThemeWatch()
    : m_hook("GetProcAddress", reinterpret_cast<void*>(WatchedGetProcAddress))
{
    EXPECT_TRUE(m_hook.Installed()) << "VELMORAK.DLL does not import GetProcAddress";
    // Must be set before the DLL looks anything up, since WatchedGetProcAddress calls through it
    // at once.
    g_pfnThemeGetProcAddress = reinterpret_cast<FARPROC(WINAPI*)(HMODULE, LPCSTR)>(m_hook.Original());
    g_pThemeWatch = this;
    g_openThemes.clear();
    g_cThemesOpened = 0;
    g_cThemesClosed = 0;
}

ThemeWatch::~ThemeWatch()
{
    g_pThemeWatch = NULL;
}

int ThemeWatch::Opened() const
{
    return g_cThemesOpened;
}

int ThemeWatch::Closed() const
{
    return g_cThemesClosed;
}

int ThemeWatch::Open() const
{
    return static_cast<int>(g_openThemes.size());
}

// ---------------------------------------------------------------------------------------------
// The user's colours.

namespace {

// The colours that a scheme sets, in the order of ColourScheme's fields.
const int kSchemeIndexes[] = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_GRAYTEXT, COLOR_WINDOW,
                              COLOR_WINDOWTEXT, COLOR_WINDOWFRAME, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
const int kSchemeColours = sizeof(kSchemeIndexes) / sizeof(kSchemeIndexes[0]);

// Has to keep the order of kSchemeIndexes, because SetSysColors pairs indexes and colours by
// position.
std::vector<COLORREF> SchemeValues(const ColourScheme& s)
{
    return {s.face, s.text, s.grayText, s.window, s.windowText, s.frame, s.shadow, s.highlight};
}

// Needs kSchemeColours entries in the order of kSchemeIndexes; both SchemeValues and the saved
// colours have that form.
void SetSchemeColours(const std::vector<COLORREF>& colours)
{
    SetSysColors(kSchemeColours, kSchemeIndexes, colours.data());
    // The system repaints every window; their paints are waiting now.
    for (HWND hwnd : ThreadWindows()) {
        RedrawWindow(hwnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    Pump();
}

void* g_pfnSystemParametersInfoA = NULL;

// Answers the high-contrast query itself and passes every other action to the real function. Only
// the flags and the scheme name are written; cbSize stays as the caller set it.
BOOL WINAPI ReportHighContrast(UINT action, UINT uParam, PVOID pvParam, UINT fWinIni)
{
    if (action == SPI_GETHIGHCONTRAST && pvParam != NULL) {
        HIGHCONTRASTA* phc = static_cast<HIGHCONTRASTA*>(pvParam);
        phc->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
        phc->lpszDefaultScheme = NULL;
        return TRUE;
    }
    return reinterpret_cast<decltype(&SystemParametersInfoA)>(g_pfnSystemParametersInfoA)(action, uParam, pvParam,
                                                                                           fWinIni);
}

// Relative luminance, from 0 for black to 1 for white. Each channel is made linear before
// weighting: 0x80 is 128 / 255 = 0.502, which becomes about 0.216, and since the weights add up to
// 1, that is also the luminance of RGB(0x80, 0x80, 0x80).
double Luminance(COLORREF c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

} // namespace

const ColourScheme kHighContrastBlack = {"high-contrast black", true, RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF),
                                         RGB(0, 0xFF, 0), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF),
                                         RGB(0xFF, 0xFF, 0xFF), RGB(0x80, 0x80, 0x80), RGB(0xFF, 0xFF, 0xFF)};
const ColourScheme kHighContrastWhite = {"high-contrast white", true, RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0),
                                         RGB(0x60, 0, 0), RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0), RGB(0, 0, 0),
                                         RGB(0x80, 0x80, 0x80), RGB(0xC0, 0xC0, 0xC0)};
const ColourScheme kDarkClassic = {"dark classic", false, RGB(0, 0, 0x80), RGB(0xFF, 0xFF, 0xFF),
                                   RGB(0xA0, 0xA0, 0xA0), RGB(0, 0, 0x80), RGB(0xFF, 0xFF, 0xFF),
                                   RGB(0xC0, 0xC0, 0xC0), RGB(0, 0, 0x40), RGB(0x80, 0x80, 0xFF)};
const ColourScheme* const kSchemes[3] = {&kHighContrastBlack, &kHighContrastWhite, &kDarkClassic};

HighContrastReport::HighContrastReport()
    : m_hook("SystemParametersInfoA", reinterpret_cast<void*>(ReportHighContrast))
{
    EXPECT_TRUE(m_hook.Installed()) << "VELMORAK.DLL does not import SystemParametersInfoA";
    g_pfnSystemParametersInfoA = m_hook.Original();
}

SchemeColours::SchemeColours(const ColourScheme& scheme)
{
    // Read before anything changes; the destructor has no other source for the previous colours.
    for (int index : kSchemeIndexes) {
        m_saved.push_back(GetSysColor(index));
    }
    // The report goes in before the colours, so that the repaint inside SetSchemeColours already
    // sees high contrast on.
    if (scheme.fHighContrast) {
        m_report.reset(new HighContrastReport);
    }
    SetSchemeColours(SchemeValues(scheme));
}

SchemeColours::~SchemeColours()
{
    // Taken away first for the same reason: the repaint in the old colours must see the system's
    // own answer again.
    m_report.reset();
    SetSchemeColours(m_saved);
}

double ContrastRatio(COLORREF a, COLORREF b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Dark grey on
    // black gives (0.216 + 0.05) / 0.05, about 5.3; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ExpectedPicture ArrowsInScheme(const Picture& defaults, const ColourScheme& scheme)
{
    // Pairs each default colour with the scheme's colour for the same part. Default colours can
    // coincide, and then a pixel allows each matching role: if the button shadow is 0x80 grey,
    // such a pixel may turn into the scheme's shadow or its grayText.
    const std::pair<COLORREF, COLORREF> roles[] = {
        {GetSysColor(COLOR_WINDOWFRAME), scheme.frame}, {GetSysColor(COLOR_BTNFACE), scheme.face},
        {kLightGrey, scheme.face},                      {kWhite, scheme.highlight},
        {GetSysColor(COLOR_BTNSHADOW), scheme.shadow},  {kBlack, scheme.text},
        {kDarkGrey, scheme.grayText},
    };
    ExpectedPicture expected(defaults.cx, defaults.cy, kMarker);
    for (int y = 0; y < defaults.cy; ++y) {
        for (int x = 0; x < defaults.cx; ++x) {
            std::vector<COLORREF> colours;
            for (const auto& role : roles) {
                if (defaults.At(x, y) == role.first) {
                    colours.push_back(role.second);
                }
            }
            // Called even with an empty list, which replaces the marker fill, so that a pixel of
            // unknown colour fails whatever is painted there.
            expected.SetAny(x, y, colours);
        }
    }
    return expected;
}

// ---------------------------------------------------------------------------------------------
// Windows at another DPI.

namespace {

UINT g_nWindowDpi = 0; // 0: the system's answer
// Kept apart from g_pfnThemeGetProcAddress, so that this hook and ThemeWatch's each call on to
// their own original.
FARPROC(WINAPI* g_pfnGetProcAddress)(HMODULE, LPCSTR) = NULL;
UINT(WINAPI* g_pfnGetDpiForWindow)(HWND) = NULL;

UINT WINAPI FakeGetDpiForWindow(HWND hwnd)
{
    return g_nWindowDpi != 0 ? g_nWindowDpi : g_pfnGetDpiForWindow(hwnd);
}

FARPROC WINAPI HookGetProcAddress(HMODULE hmod, LPCSTR pszName)
{
    const FARPROC pfn = g_pfnGetProcAddress(hmod, pszName);
    // The ordinal test comes first, as strcmp may run only on a real string. Where the system
    // lacks the function, the NULL goes back unchanged.
    if (HIWORD(reinterpret_cast<ULONG_PTR>(pszName)) != 0 && std::strcmp(pszName, "GetDpiForWindow") == 0 &&
        pfn != NULL) {
        g_pfnGetDpiForWindow = reinterpret_cast<UINT(WINAPI*)(HWND)>(reinterpret_cast<void (*)()>(pfn));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(FakeGetDpiForWindow));
    }
    return pfn;
}

} // namespace

WindowDpiOverride::WindowDpiOverride(UINT nDpi)
    : m_hook("GetProcAddress", reinterpret_cast<void*>(HookGetProcAddress))
{
    EXPECT_TRUE(m_hook.Installed()) << "VELMORAK.DLL does not import GetProcAddress";
    g_pfnGetProcAddress = reinterpret_cast<FARPROC(WINAPI*)(HMODULE, LPCSTR)>(m_hook.Original());
    g_nWindowDpi = nDpi;
}

WindowDpiOverride::~WindowDpiOverride()
{
    // A pointer to FakeGetDpiForWindow that the DLL has kept outlives the hook; at zero it passes
    // on the system's DPI.
    g_nWindowDpi = 0;
}

// ---------------------------------------------------------------------------------------------
// Printing.

namespace {

const char kPrintingHostClass[] = "SpinPrintingHost";

// Draws the children from the bottom of the z-order up, so that higher siblings cover lower ones,
// and recurses after each so that its own children land on top of it.
void PrintChildren(HWND hwnd, HDC hdc, LPARAM flags)
{
    const HWND hwndTop = GetWindow(hwnd, GW_CHILD);
    for (HWND hwndChild = hwndTop != NULL ? GetWindow(hwndTop, GW_HWNDLAST) : NULL; hwndChild != NULL;
         hwndChild = GetWindow(hwndChild, GW_HWNDPREV)) {
        if (!IsWindowVisible(hwndChild)) {
            continue;
        }
        RECT rc;
        GetWindowRect(hwndChild, &rc);
        MapWindowPoints(HWND_DESKTOP, hwnd, reinterpret_cast<POINT*>(&rc), 2);
        // Clip and origin add up through the recursion, so each child's changes are undone before
        // its sibling is drawn.
        const int iSaved = SaveDC(hdc);
        // The clip comes before the shift, as rc is in the parent's coordinates. A child at (30,
        // 20) sized 40 x 50 is clipped to (30, 20)-(70, 70); then its own (0, 0) moves to (30,
        // 20).
        IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
        OffsetViewportOrgEx(hdc, rc.left, rc.top, NULL);
        // PRF_CHILDREN is removed because the recursion prints the grandchildren; a child that
        // printed them as well would draw them twice.
        SendMessageA(hwndChild, WM_PRINT, reinterpret_cast<WPARAM>(hdc), flags & ~PRF_CHILDREN);
        PrintChildren(hwndChild, hdc, flags);
        RestoreDC(hdc, iSaved);
    }
}

LRESULT CALLBACK PrintingHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PRINT && (lParam & PRF_CHILDREN)) {
        // The host's own part goes first, underneath, and without PRF_CHILDREN, so that
        // PrintChildren alone draws the children.
        DefWindowProcA(hwnd, message, wParam, lParam & ~PRF_CHILDREN);
        PrintChildren(hwnd, reinterpret_cast<HDC>(wParam), lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The pixels of a memory DC's bitmap, top row first.
Picture PictureOfMemoryDC(HDC hdc, HBITMAP hbm, int cx, int cy)
{
    BITMAPINFO bmi;
    ZeroMemory(&bmi, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    // A negative height asks for rows from the top down, the order that Picture keeps.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding, so cx * cy values hold the whole bitmap.
    std::vector<DWORD> bits(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    GetDIBits(hdc, hbm, 0, static_cast<UINT>(cy), bits.data(), &bmi, DIB_RGB_COLORS);
    Picture picture;
    picture.cx = cx;
    picture.cy = cy;
    for (DWORD px : bits) {
        // A DIB pixel has red in bits 16 to 23 and a COLORREF has it in the lowest byte:
        // 0x00000080, dark blue, becomes 0x00800000.
        picture.pixels.push_back(RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF));
    }
    return picture;
}

} // namespace

PrintingHost::PrintingHost()
{
    // The class outlives each host, so it is registered once in the process, by the first.
    static bool fRegistered = false;
    if (!fRegistered) {
        RegisterFaceClass(kPrintingHostClass, PrintingHostProc);
        fRegistered = true;
    }
    m_hwnd = CreateWindowExA(0, kPrintingHostClass, "Spin printing host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, NULL,
                             NULL, GetModuleHandleA(NULL), NULL);
    Pump();
}

PrintingHost::~PrintingHost()
{
    DestroyWindow(m_hwnd);
    Pump();
}

HWND PrintingHost::Create(DWORD style, int x, int y, int cx, int cy)
{
    const HWND hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_hwnd, NULL,
                                      GetModuleHandleA(NULL), NULL);
    SendMessageA(hwnd, SPM_SETRANGE, 99, 0);
    SendMessageA(hwnd, SPM_SETVALUE, 7, 0);
    return hwnd;
}

Picture DrawnOffscreen(HWND hwnd, const std::function<void(HDC, const RECT&)>& draw)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    const HDC hdcWindow = GetDC(hwnd);
    const HDC hdc = CreateCompatibleDC(hdcWindow);
    // Made from the window's DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    const HBITMAP hbm = CreateCompatibleBitmap(hdcWindow, rc.right, rc.bottom);
    const HGDIOBJ hbmOld = SelectObject(hdc, hbm);
    draw(hdc, rc);
    // GetDIBits requires that the bitmap is not selected into a DC, so it comes out before the
    // pixels are read.
    SelectObject(hdc, hbmOld);
    const Picture picture = PictureOfMemoryDC(hdc, hbm, rc.right, rc.bottom);
    DeleteObject(hbm);
    DeleteDC(hdc);
    ReleaseDC(hwnd, hdcWindow);
    return picture;
}

Picture CaptureWindow(HWND hwnd)
{
    const HDC hdcWindow = GetDC(hwnd);
    const Picture picture = DrawnOffscreen(hwnd, [&](HDC hdc, const RECT& rc) {
        BitBlt(hdc, 0, 0, rc.right, rc.bottom, hdcWindow, 0, 0, SRCCOPY);
    });
    ReleaseDC(hwnd, hdcWindow);
    return picture;
}

Picture PrintedPictureOf(HWND hwnd, PrintWay way)
{
    return DrawnOffscreen(hwnd, [&](HDC hdc, const RECT& rc) {
        const HBRUSH hbrMarker = CreateSolidBrush(kMarker);
        // A new bitmap's contents are undefined; the marker gives a known ground on which undrawn
        // pixels show.
        FillRect(hdc, &rc, hbrMarker);
        DeleteObject(hbrMarker);
        switch (way) {
        case kPrintMessage:
            SendMessageA(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
            break;
        case kPrintWindow:
            PrintWindow(hwnd, hdc, 0);
            break;
        case kPrintClient:
            SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
            break;
        }
    });
}
