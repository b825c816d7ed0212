// test_focus_nav.cpp - the keyboard user's way through the hosts that applications build: Tab
// and Shift+Tab out of a field in a property sheet, a page nested in a dialog, a container in a
// dialog, a plain window whose loop runs the dialog manager and a plain window without one; the
// default button that follows the focus; the text selected when the field is reached by Tab or
// its mnemonic; and Enter, which never breaks the field.
#include "keyinput.h"

#include <commctrl.h>

#include <map>

namespace {

const int kFirst = 101;
const int kEdit = 102;
const int kLabel = 103;
const int kMiddle = 104;
const int kLast = 105;
const int kBefore = 110;
const int kAfter = 111;
const int kSecond = 112;

const char kPlainClass[] = "NavPlainHost";

enum HostKind { kPropertySheet, kNestedPage, kPanelInDialog, kControlParentWindow, kPlainWindow };

std::ostream& operator<<(std::ostream& os, HostKind kind)
{
    static const char* const names[] = {"property sheet", "page nested in a dialog", "container in a dialog",
                                        "plain window with the dialog manager", "plain window without one"};
    return os << names[kind];
}

// Every dialog and plain window of these hosts hands its commands to the recorder.
INT_PTR CALLBACK RecordingDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        return TRUE;
    }
    Recorder* rec = reinterpret_cast<Recorder*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (message == WM_COMMAND && rec != NULL) {
        rec->OnCommand(hwnd, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK PlainHostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Recorder* rec = reinterpret_cast<Recorder*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (message == WM_COMMAND && rec != NULL) {
        rec->OnCommand(hwnd, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeChild(HWND hwndParent, const char* pszClass, DWORD style, int id, int x, int y, const char* pszText = "")
{
    return CreateWindowExA(0, pszClass, pszText, WS_CHILD | WS_VISIBLE | style, x, y, 70, 22, hwndParent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(NULL), NULL);
}

// A dialog of no items: top-level, or a child with DS_CONTROL as a page is.
HWND MakeEmptyDialog(HWND hwndParent, Recorder* rec)
{
    std::vector<WORD> t = BuildDialogTemplate({}, true);
    if (hwndParent != NULL) {
        const DWORD style = DS_CONTROL | DS_SETFONT | WS_CHILD | WS_VISIBLE;
        t[0] = LOWORD(style);
        t[1] = HIWORD(style);
    }
    HWND hwnd = CreateDialogIndirectParamA(GetModuleHandleA(NULL), reinterpret_cast<LPCDLGTEMPLATEA>(t.data()),
                                           hwndParent, RecordingDialogProc, 0);
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(rec));
    return hwnd;
}

HWND MakePlainWindow(HWND hwndParent, DWORD dwExStyle, Recorder* rec)
{
    static bool fRegistered = false;
    if (!fRegistered) {
        RegisterFaceClass(kPlainClass, PlainHostProc);
        fRegistered = true;
    }
    const DWORD style = hwndParent != NULL ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    HWND hwnd = CreateWindowExA(dwExStyle, kPlainClass, "Navigation host", style, 0, 0, 460, 260, hwndParent, NULL,
                                GetModuleHandleA(NULL), NULL);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(rec));
    return hwnd;
}

INT_PTR CALLBACK SheetPageProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// A modeless property sheet of one page; the page's window.
HWND MakePropertySheet(HWND* phwndPage)
{
    static const std::vector<WORD> kEmptyPage = BuildDialogTemplate({}, true);
    PROPSHEETPAGEA page = {};
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
    page.pResource = reinterpret_cast<LPCDLGTEMPLATEA>(kEmptyPage.data());
    page.pfnDlgProc = SheetPageProc;
    page.pszTitle = "Page";
    HPROPSHEETPAGE hPage = CreatePropertySheetPageA(&page);
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_MODELESS;
    header.pszCaption = "Sheet";
    header.nPages = 1;
    header.phpage = &hPage;
    HWND hwndSheet = reinterpret_cast<HWND>(PropertySheetA(&header));
    *phwndPage = reinterpret_cast<HWND>(SendMessageA(hwndSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    return hwndSheet;
}

// A host of one kind around one form, in this tab order: the first field, an edit, the middle
// field (with a label of mnemonic V before it) and the last field, each field in range 0..99.
// Around the form, the host's own tab stops: a button before it and, after it, another push
// button and the default button OK in the dialogs, a button in the plain windows, and the
// sheet's OK, Cancel and tab strip.
class NavHost {
public:
    explicit NavHost(HostKind kind)
        : m_kind(kind)
    {
        switch (kind) {
        case kPropertySheet:
            m_hwndTop = MakePropertySheet(&m_hwndForm);
            Name("OK", GetDlgItem(m_hwndTop, IDOK));
            Name("tab strip", reinterpret_cast<HWND>(SendMessageA(m_hwndTop, PSM_GETTABCONTROL, 0, 0)));
            break;
        case kNestedPage:
        case kPanelInDialog:
            m_hwndTop = MakeEmptyDialog(NULL, &rec);
            MakeChild(m_hwndTop, "Button", WS_TABSTOP, kBefore, 10, 200, "before");
            m_hwndForm = kind == kNestedPage ? MakeEmptyDialog(m_hwndTop, &rec)
                                             : MakePlainWindow(m_hwndTop, WS_EX_CONTROLPARENT, &rec);
            MoveWindow(m_hwndForm, 0, 0, 400, 190, FALSE);
            MakeChild(m_hwndTop, "Button", WS_TABSTOP | BS_PUSHBUTTON, kSecond, 100, 200, "second");
            MakeChild(m_hwndTop, "Button", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, 190, 200, "OK");
            Name("before", GetDlgItem(m_hwndTop, kBefore));
            Name("second", GetDlgItem(m_hwndTop, kSecond));
            Name("OK", GetDlgItem(m_hwndTop, IDOK));
            break;
        case kControlParentWindow:
        case kPlainWindow:
            m_hwndTop = MakePlainWindow(NULL, kind == kControlParentWindow ? WS_EX_CONTROLPARENT : 0, &rec);
            m_hwndForm = m_hwndTop;
            Name("before", MakeChild(m_hwndTop, "Button", WS_TABSTOP, kBefore, 10, 200, "before"));
            break;
        }
        Name("first field", MakeField(kFirst, 10, 11));
        Name("edit", MakeChild(m_hwndForm, "Edit", WS_TABSTOP | WS_BORDER, kEdit, 90, 10, "text"));
        Name("label", MakeChild(m_hwndForm, "Static", 0, kLabel, 170, 14, "&Value"));
        Name("middle field", MakeField(kMiddle, 250, 22));
        Name("last field", MakeField(kLast, 330, 33));
        if (m_hwndForm == m_hwndTop) {
            Name("after", MakeChild(m_hwndTop, "Button", WS_TABSTOP, kAfter, 100, 200, "after"));
        } else {
            // The form's place in the tab order is right after the button before it.
            SetWindowPos(m_hwndForm, Role("before") != NULL ? Role("before") : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        rec.Watch(m_hwndForm, "form's parent", {WM_KEYDOWN, WM_CHAR});
        fReady = m_hwndForm != NULL && MakeForegroundOnTop(m_hwndTop);
        Loop();
        rec.Clear();
    }

    ~NavHost()
    {
        DestroyWindow(m_hwndTop);
        ::Pump();
    }

    NavHost(const NavHost&) = delete;
    NavHost& operator=(const NavHost&) = delete;

    HWND Role(const std::string& role) const
    {
        const auto it = m_roles.find(role);
        return it != m_roles.end() ? it->second : NULL;
    }

    // The role of the window that has the focus: a field for its edit.
    std::string FocusRole() const
    {
        const HWND hwndFocus = GetFocus();
        for (const auto& r : m_roles) {
            if (hwndFocus == r.second || (hwndFocus != NULL && hwndFocus == EditOf(r.second))) {
                return r.first;
            }
        }
        return hwndFocus == NULL ? "nothing" : "another window";
    }

    // The edit that shows the role's text: a field's own edit, or the edit itself.
    HWND TextWindow(const std::string& role) const
    {
        const HWND hwnd = Role(role);
        return role == "edit" ? hwnd : EditOf(hwnd);
    }

    // The field's text, or the edit's, with the caret at its end and the focus in it.
    void FocusAtEnd(const std::string& role)
    {
        const HWND hwndText = TextWindow(role);
        SetFocus(hwndText);
        const int cch = GetWindowTextLengthA(hwndText);
        Send(hwndText, EM_SETSEL, static_cast<WPARAM>(cch), cch);
        Loop();
        rec.Clear();
    }

    // The host's own message loop: the dialog hosts and the plain window with the dialog
    // manager offer every message to the top window's dialog manager first.
    void Loop(DWORD ms = 20)
    {
        if (m_kind == kPlainWindow) {
            ::Pump(ms);
        } else {
            PumpDialog(m_hwndTop, ms);
        }
    }

    void Key(WORD vk, bool fDown)
    {
        RealKey(vk, fDown);
        Loop();
    }

    void Press(WORD vk, WORD vkModifier = 0)
    {
        if (vkModifier != 0) {
            Key(vkModifier, true);
        }
        Key(vk, true);
        Key(vk, false);
        if (vkModifier != 0) {
            Key(vkModifier, false);
        }
    }

    // WM_KEYDOWN and WM_CHAR that reached the form's parent, as {message, wParam}.
    std::vector<std::pair<UINT, WPARAM>> KeysAtFormParent() const { return KeysOf(rec); }

    bool FormParentIsDialog() const { return m_kind == kPropertySheet || m_kind == kNestedPage; }

    Recorder rec;
    bool fReady = false;

private:
    HWND MakeField(int id, int x, int value)
    {
        HWND ctl = MakeChild(m_hwndForm, SPIN_CLASS, WS_TABSTOP, id, x, 10);
        Send(ctl, SPM_SETRANGE, 99, 0);
        Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(value));
        return ctl;
    }

    void Name(const std::string& role, HWND hwnd) { m_roles[role] = hwnd; }

    HostKind m_kind;
    HWND m_hwndTop = NULL;
    HWND m_hwndForm = NULL;
    std::map<std::string, HWND> m_roles;
};

std::string WholeSelection(HWND hwndEdit)
{
    return "0.." + std::to_string(GetWindowTextLengthA(hwndEdit));
}

bool IsTextRole(const std::string& role)
{
    return role == "edit" || role.find("field") != std::string::npos;
}

// ---------------------------------------------------------------------------------------------
// Tab and Shift+Tab.

struct TabCase {
    HostKind host;
    const char* from;
    bool fShift;
    const char* to;
};

std::ostream& operator<<(std::ostream& os, const TabCase& c)
{
    return os << c.host << ": " << (c.fShift ? "Shift+Tab" : "Tab") << " from the " << c.from;
}

TEST(TabOut, TabAndShiftTabLeaveTheFieldInEveryHostThatRunsTheDialogManager)
{
    const TabCase cases[] = {
        // The sheet's tab order runs from its page on to OK, Cancel and the tab strip.
        {kPropertySheet, "first field", false, "edit"},
        {kPropertySheet, "first field", true, "tab strip"},
        {kPropertySheet, "middle field", false, "last field"},
        {kPropertySheet, "middle field", true, "edit"},
        {kPropertySheet, "last field", false, "OK"},
        {kPropertySheet, "last field", true, "middle field"},
        {kNestedPage, "first field", true, "before"},
        {kNestedPage, "middle field", false, "last field"},
        {kNestedPage, "last field", false, "second"},
        {kNestedPage, "last field", true, "middle field"},
        {kPanelInDialog, "first field", true, "before"},
        {kPanelInDialog, "middle field", true, "edit"},
        {kPanelInDialog, "last field", false, "second"},
        {kControlParentWindow, "first field", false, "edit"},
        {kControlParentWindow, "first field", true, "before"},
        {kControlParentWindow, "middle field", false, "last field"},
        {kControlParentWindow, "last field", false, "after"},
        {kControlParentWindow, "last field", true, "middle field"},
        // Without a dialog manager the Tab is the parent's alone.
        {kPlainWindow, "first field", false, "first field"},
        {kPlainWindow, "last field", true, "last field"},
    };
    WithForeground([&] {
        for (const TabCase& c : cases) {
            SCOPED_TRACE(c);
            NavHost host(c.host);
            ASSERT_TRUE(host.fReady);
            host.FocusAtEnd(c.from);
            const std::string textBefore = TextOf(host.TextWindow(c.from));
            host.Press(VK_TAB, c.fShift ? VK_SHIFT : 0);
            EXPECT_EQ(host.FocusRole(), c.to);
            if (IsTextRole(c.to) && c.to != std::string(c.from)) {
                EXPECT_EQ(SelectionOf(host.TextWindow(c.to)), WholeSelection(host.TextWindow(c.to)));
            }
            EXPECT_EQ(TextOf(host.TextWindow(c.from)), textBefore);
            // A parent that is no dialog hears of the Tab first, key and character.
            const std::vector<std::pair<UINT, WPARAM>> heard = host.KeysAtFormParent();
            if (host.FormParentIsDialog()) {
                EXPECT_TRUE(heard.empty());
            } else {
                EXPECT_EQ(heard, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}}));
            }
        }
    });
}

// A parent that moves the focus itself on the Tab it hears keeps it where it put it.
TEST(TabOut, ParentThatMovesTheFocusItselfHasTheLastWord)
{
    const HostKind hosts[] = {kPanelInDialog, kControlParentWindow};
    WithForeground([&] {
        for (HostKind kind : hosts) {
            SCOPED_TRACE(kind);
            NavHost host(kind);
            ASSERT_TRUE(host.fReady);
            host.rec.answer = [&host](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT* pResult) {
                if (message != WM_KEYDOWN || wParam != VK_TAB) {
                    return false;
                }
                SetFocus(host.Role("before"));
                *pResult = 0;
                return true;
            };
            host.FocusAtEnd("middle field");
            host.Press(VK_TAB);
            host.rec.answer = nullptr;
            EXPECT_EQ(host.FocusRole(), "before");
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The default button follows the focus.

TEST(TabOut, EnterPressesTheButtonThatTabReached)
{
    const HostKind hosts[] = {kNestedPage, kPanelInDialog};
    WithForeground([&] {
        for (HostKind kind : hosts) {
            SCOPED_TRACE(kind);
            NavHost host(kind);
            ASSERT_TRUE(host.fReady);
            host.FocusAtEnd("last field");
            host.Press(VK_TAB);
            ASSERT_EQ(host.FocusRole(), "second");
            host.rec.Clear();
            host.Press(VK_RETURN);
            std::vector<int> clicked;
            for (const ReceivedCommand& command : host.rec.commands) {
                if (HIWORD(command.wParam) == BN_CLICKED) {
                    clicked.push_back(LOWORD(command.wParam));
                }
            }
            EXPECT_EQ(clicked, std::vector<int>{kSecond});
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The field's text is selected when the keyboard brings the user in, so that typing replaces
// it; a click places the caret.

enum Arrival { kTabFromEdit, kShiftTabFromLast, kMnemonic, kClick };

struct ArrivalCase {
    HostKind host;
    Arrival how;
    const char* textAfter7; // the middle field's text after '7' is typed there
};

std::ostream& operator<<(std::ostream& os, const ArrivalCase& c)
{
    static const char* const ways[] = {"Tab from the edit", "Shift+Tab from the last field", "the mnemonic",
                                       "a click"};
    return os << c.host << ", " << ways[c.how];
}

TEST(Arrival, TypingAfterTabOrTheMnemonicReplacesTheValue)
{
    const ArrivalCase cases[] = {
        {kPropertySheet, kTabFromEdit, "7"},
        {kPropertySheet, kShiftTabFromLast, "7"},
        {kPropertySheet, kMnemonic, "7"},
        {kPropertySheet, kClick, "227"},
        {kNestedPage, kTabFromEdit, "7"},
        {kNestedPage, kShiftTabFromLast, "7"},
        {kNestedPage, kMnemonic, "7"},
        {kNestedPage, kClick, "227"},
        {kPanelInDialog, kTabFromEdit, "7"},
        {kPanelInDialog, kMnemonic, "7"},
        {kControlParentWindow, kShiftTabFromLast, "7"},
        {kControlParentWindow, kClick, "227"},
    };
    WithForeground([&] {
        for (const ArrivalCase& c : cases) {
            SCOPED_TRACE(c);
            NavHost host(c.host);
            ASSERT_TRUE(host.fReady);
            switch (c.how) {
            case kTabFromEdit:
                host.FocusAtEnd("edit");
                host.Press(VK_TAB);
                break;
            case kShiftTabFromLast:
                host.FocusAtEnd("last field");
                host.Press(VK_TAB, VK_SHIFT);
                break;
            case kMnemonic:
                host.FocusAtEnd("edit");
                host.Press('V', VK_MENU);
                break;
            case kClick:
                host.FocusAtEnd("edit");
                RealClick(host.TextWindow("middle field"), 40, 4);
                host.Loop();
                break;
            }
            ASSERT_EQ(host.FocusRole(), "middle field");
            host.Press('7');
            EXPECT_EQ(TextOf(host.TextWindow("middle field")), c.textAfter7);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Enter and Ctrl+Enter go to the parent as keys and type nothing, whatever the style.

TEST(EnterKey, EnterAndCtrlEnterLeaveTheFieldOneLineWithoutADialogManager)
{
    static const char* const months[] = {"January", "February", "March"};
    const DWORD styles[] = {0, SPS_NUMERIC, SPS_NOTYPING};
    WithForeground([&] {
        Host host;
        ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
        for (DWORD style : styles) {
            SCOPED_TRACE(style);
            HWND ctl = host.Create(style);
            Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(months), 3);
            SetEditText(ctl, "March");
            SetFocus(EditOf(ctl));
            Send(EditOf(ctl), EM_SETSEL, 5, 5);
            Pump();
            host.rec.Clear();
            ApiHooks hooks(ApiHooks::kBeep);
            ASSERT_HOOKED(hooks, "MessageBeep");
            RealKeyPress(VK_RETURN);
            RealKeyCombo(VK_CONTROL, VK_RETURN);
            EXPECT_EQ(TextOf(EditOf(ctl)), "March");
            EXPECT_EQ(Send(EditOf(ctl), EM_GETLINECOUNT), 1);
            EXPECT_EQ(g_api.cBeeps, 0);
            int nIndex = -1;
            EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&nIndex)), TRUE);
            EXPECT_EQ(nIndex, 2);
            std::vector<WPARAM> keysDown;
            for (const MSG& msg : host.rec.keys) {
                EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
                keysDown.push_back(msg.wParam);
            }
            EXPECT_EQ(keysDown, (std::vector<WPARAM>{VK_RETURN, VK_RETURN}));
            DestroyWindow(ctl);
        }
    });
}

} // namespace
