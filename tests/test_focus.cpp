// test_focus.cpp - the edit's focus and change reports as notifications, to the parent and to
// the arrow owner; the control that the owner's arrows drive, which they keep; SPM_SETLINK; and
// clicks in the edit, offered to the control first. The focus is moved with SetFocus in a window
// brought to the foreground. Every control has arrows, so that what they drive shows.
#include "arrowdrive.h"
#include "keyinput.h"

namespace {

const int kId = 100;
const int kOwnerId = 200;

// A host in the foreground, with somewhere for the focus to go that is no spin control.
class FocusScene {
public:
    FocusScene()
    {
        hwndElsewhere = CreateWindowExA(0, "Button", "elsewhere", WS_CHILD | WS_VISIBLE, 300, 10, 80, 22, host.hwnd(),
                                        NULL, GetModuleHandleA(NULL), NULL);
        fReady = MakeForegroundOnTop(host.hwnd());
    }

    HWND MakeControl(int id, int y)
    {
        HWND ctl = host.Create(SPS_ARROWS, id, 10, y);
        Send(ctl, SPM_SETRANGE, 99, 0);
        Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(id % 100));
        return ctl;
    }

    HWND MakeLinked(int id, int y, HWND hwndOwner)
    {
        HWND ctl = MakeControl(id, y);
        Send(ctl, SPM_SETLINK, reinterpret_cast<WPARAM>(hwndOwner));
        return ctl;
    }

    // Records the notifications that reach the window under the name, from now on.
    void WatchCommands(HWND hwnd, const char* pszName)
    {
        host.rec.Watch(hwnd, pszName, {WM_COMMAND});
        host.rec.Clear();
    }

    void FocusEdit(HWND ctl)
    {
        SetFocus(EditOf(ctl));
        Pump();
    }

    void FocusElsewhere()
    {
        SetFocus(hwndElsewhere);
        Pump();
    }

    Host host;
    HWND hwndElsewhere = NULL;
    bool fReady = false;
};

// Runs the body with a fresh scene, once it has the foreground.
void WithScene(const std::function<void(FocusScene&)>& body)
{
    WithForeground([&body] {
        FocusScene f;
        ASSERT_TRUE(f.fReady);
        body(f);
    });
}

// By default a control is its own arrow owner: it tells its parent, then itself, and so
// becomes the control that its arrows drive.
TEST(Focus, DefaultOwnerIsTheControlItself)
{
    WithScene([](FocusScene& f) {
        HWND ctl = f.MakeControl(kId, 10);
        EXPECT_EQ(DrivenByArrows(ctl), nullptr);
        f.WatchCommands(ctl, "control");
        f.FocusEdit(ctl);
        EXPECT_SEQUENCE(SpinOnly(f.host.rec.Take()), {{SPN_SETFOCUS, kId, "0"}, {SPN_SETFOCUS, kId, "0", "control"}});
        EXPECT_EQ(DrivenByArrows(ctl), ctl);
        f.FocusElsewhere();
        EXPECT_SEQUENCE(SpinOnly(f.host.rec.Take()), {{SPN_KILLFOCUS, kId, "0"}, {SPN_KILLFOCUS, kId, "0", "control"}});
        EXPECT_EQ(DrivenByArrows(ctl), nullptr);
        // The reports name the control, not its edit.
        ASSERT_EQ(f.host.rec.commands.size(), 2u);
        EXPECT_EQ(f.host.rec.commands[1].lParam, reinterpret_cast<LPARAM>(ctl));
        DestroyWindow(ctl);
    });
}

// A control given focus itself passes it on to its edit, which reports.
TEST(Focus, ControlPassesItsFocusToTheEdit)
{
    WithScene([](FocusScene& f) {
        HWND ctl = f.MakeControl(kId, 10);
        f.host.rec.Clear();
        SetFocus(ctl);
        Pump();
        EXPECT_EQ(GetFocus(), EditOf(ctl));
        EXPECT_SEQUENCE(f.host.rec.Take(), {{SPN_SETFOCUS, kId, "0"}});
        DestroyWindow(ctl);
    });
}

TEST(Focus, LinkedControlReportsToItsOwnerInstead)
{
    WithScene([](FocusScene& f) {
        HWND owner = f.MakeControl(kOwnerId, 10);
        HWND linked = f.MakeControl(kId + 1, 40);
        EXPECT_EQ(Send(linked, SPM_SETLINK, reinterpret_cast<WPARAM>(owner)), 1);
        f.WatchCommands(owner, "owner");
        f.WatchCommands(linked, "linked");
        f.FocusEdit(linked);
        const std::vector<Event> told = SpinOnly(f.host.rec.Take());
        EXPECT_SEQUENCE(told, {{SPN_SETFOCUS, kId + 1, "1"}, {SPN_SETFOCUS, kId + 1, "1", "owner"}});
        EXPECT_EQ(DrivenByArrows(owner), linked);
        EXPECT_EQ(DrivenByArrows(linked), nullptr) << "the linked control's own arrows drive nothing";
        // The owner hears the same message the parent does.
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1].wParam, MAKEWPARAM(kId + 1, SPN_SETFOCUS));
        EXPECT_EQ(told[1].lParam, reinterpret_cast<LPARAM>(linked));
        f.FocusElsewhere();
        EXPECT_SEQUENCE(SpinOnly(f.host.rec.Take()), {{SPN_KILLFOCUS, kId + 1, "1"}, {SPN_KILLFOCUS, kId + 1, "1", "owner"}});
        EXPECT_EQ(DrivenByArrows(owner), nullptr);
        DestroyWindow(linked);
        DestroyWindow(owner);
    });
}

// The typed text's change goes to the parent alone.
TEST(Focus, ChangeReachesTheParentAndNeverTheOwner)
{
    WithScene([](FocusScene& f) {
        HWND owner = f.MakeControl(kOwnerId, 10);
        HWND linked = f.MakeLinked(kId + 1, 40, owner);
        f.FocusEdit(linked);
        Send(EditOf(linked), EM_SETSEL, 0, 0);
        f.WatchCommands(owner, "owner");
        SendChar(EditOf(linked), '7');
        EXPECT_SEQUENCE(f.host.rec.Take(), {{SPN_CHANGE, kId + 1, "71"}});
        DestroyWindow(linked);
        DestroyWindow(owner);
    });
}

// When the focus moves between two controls of one owner, the loss has been handled
// everywhere before the gain is reported.
TEST(Focus, FocusMovingBetweenLinkedControls)
{
    WithScene([](FocusScene& f) {
        HWND owner = f.MakeControl(kOwnerId, 10);
        HWND first = f.MakeLinked(kId + 1, 40, owner);
        HWND second = f.MakeLinked(kId + 2, 70, owner);
        f.FocusEdit(first);
        f.WatchCommands(owner, "owner");
        HWND hwndDrivenAtGain = owner;
        f.host.rec.onCommand = [&](const Event& n, HWND) {
            if (n.code == SPN_SETFOCUS) {
                hwndDrivenAtGain = DrivenByArrows(owner);
            }
        };
        f.FocusEdit(second);
        f.host.rec.onCommand = nullptr;
        EXPECT_SEQUENCE(SpinOnly(f.host.rec.Take()), {{SPN_KILLFOCUS, kId + 1, "1"},
                                                      {SPN_KILLFOCUS, kId + 1, "1", "owner"},
                                                      {SPN_SETFOCUS, kId + 2, "2"},
                                                      {SPN_SETFOCUS, kId + 2, "2", "owner"}});
        EXPECT_EQ(hwndDrivenAtGain, nullptr);
        EXPECT_EQ(DrivenByArrows(owner), second);
        DestroyWindow(second);
        DestroyWindow(first);
        DestroyWindow(owner);
    });
}

TEST(Focus, SetLinkWithZeroKeepsTheOwnerAndALinkEndsNotificationOnly)
{
    WithScene([](FocusScene& f) {
        HWND owner = f.MakeControl(kOwnerId, 10);
        HWND ctl = f.MakeControl(kId, 40);
        f.WatchCommands(owner, "owner");
        f.WatchCommands(ctl, "control");
        // Who hears the control's focus, and whether its Up key steps it or only reports.
        const auto use = [&f, ctl] {
            f.FocusEdit(ctl);
            const std::string before = TextOf(EditOf(ctl));
            SendKeyDown(EditOf(ctl), VK_UP);
            SendKeyUp(EditOf(ctl), VK_UP);
            const bool fStepped = TextOf(EditOf(ctl)) != before;
            f.FocusElsewhere();
            std::vector<Event> told;
            for (const Event& e : SpinOnly(f.host.rec.Take())) {
                if (e.code == SPN_SETFOCUS) {
                    told.push_back(e);
                }
            }
            return std::make_pair(told, fStepped);
        };
        EXPECT_EQ(Send(ctl, SPM_SETLINK, 0), 1);
        auto seen = use();
        EXPECT_SEQUENCE(seen.first, {{SPN_SETFOCUS, kId, "0"}, {SPN_SETFOCUS, kId, "0", "control"}});
        EXPECT_FALSE(seen.second) << "notification-only";
        EXPECT_EQ(Send(ctl, SPM_SETLINK, reinterpret_cast<WPARAM>(owner)), 1);
        seen = use();
        EXPECT_SEQUENCE(seen.first, {{SPN_SETFOCUS, kId, "0"}, {SPN_SETFOCUS, kId, "0", "owner"}});
        EXPECT_TRUE(seen.second) << "a link ends notification-only";
        EXPECT_EQ(Send(ctl, SPM_SETLINK, 0), 1);
        seen = use();
        // Notification-only changes nothing about the reports.
        EXPECT_SEQUENCE(seen.first, {{SPN_SETFOCUS, kId, "1"}, {SPN_SETFOCUS, kId, "1", "owner"}});
        EXPECT_FALSE(seen.second) << "notification-only again";
        DestroyWindow(ctl);
        DestroyWindow(owner);
    });
}

// A focus report makes its lParam the target, whoever sends it.
TEST(Focus, AnyFocusReportSetsTheTarget)
{
    WithScene([](FocusScene& f) {
        HWND ctl = f.MakeControl(kId, 10);
        HWND other = f.MakeControl(kId + 1, 40);
        Send(ctl, WM_COMMAND, MAKEWPARAM(7, SPN_SETFOCUS), reinterpret_cast<LPARAM>(other));
        EXPECT_EQ(DrivenByArrows(ctl), other);
        Send(ctl, WM_COMMAND, MAKEWPARAM(7, SPN_KILLFOCUS), reinterpret_cast<LPARAM>(other));
        EXPECT_EQ(DrivenByArrows(ctl), nullptr);
        // A control with the edit's id reporting its focus is still a control reporting.
        Send(ctl, WM_COMMAND, MAKEWPARAM(kEditId, SPN_SETFOCUS), reinterpret_cast<LPARAM>(other));
        EXPECT_EQ(DrivenByArrows(ctl), other);
        // Other edit codes are not reported.
        f.host.rec.Clear();
        Send(ctl, WM_COMMAND, MAKEWPARAM(kEditId, EN_UPDATE), reinterpret_cast<LPARAM>(EditOf(ctl)));
        Send(ctl, WM_COMMAND, MAKEWPARAM(kEditId, EN_MAXTEXT), reinterpret_cast<LPARAM>(EditOf(ctl)));
        EXPECT_TRUE(f.host.rec.Take().empty());
        DestroyWindow(other);
        DestroyWindow(ctl);
    });
}

// A host that destroys the control when told of its focus: the owner hears nothing more.
TEST(Focus, HostDestroysTheControlAtItsFocusReport)
{
    WithScene([](FocusScene& f) {
        HWND owner = f.MakeControl(kOwnerId, 10);
        HWND ctl = f.MakeLinked(kId, 40, owner);
        f.WatchCommands(owner, "owner");
        f.host.rec.onCommand = [](const Event& n, HWND hwndFrom) {
            if (n.code == SPN_SETFOCUS) {
                DestroyWindow(hwndFrom);
            }
        };
        f.FocusEdit(ctl);
        f.host.rec.onCommand = nullptr;
        EXPECT_FALSE(IsWindow(ctl));
        // The gain is not passed on; the dying control's edit still reports that it lost the focus.
        EXPECT_SEQUENCE(SpinOnly(ReceivedBy(f.host.rec.Take(), "owner")), {{SPN_KILLFOCUS, kId, "0", "owner"}});
        EXPECT_EQ(DrivenByArrows(owner), nullptr);
        DestroyWindow(owner);
    });
}

// ---------------------------------------------------------------------------------------------
// Clicks in the edit: the control has the first word, with the point in its own coordinates.

struct ClickLog {
    WNDPROC pfnControl = NULL;
    LRESULT answer = SPIN_CLICK_ACK; // what the host in front of the control answers
    bool fVeto = false;
    std::vector<MSG> clicks;
};
ClickLog g_clicks;

LRESULT CALLBACK ClickVetoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        g_clicks.clicks.push_back(MakeMsg(hwnd, message, wParam, lParam));
        const LRESULT lr = CallWindowProcA(g_clicks.pfnControl, hwnd, message, wParam, lParam);
        return g_clicks.fVeto ? 0 : lr;
    }
    return CallWindowProcA(g_clicks.pfnControl, hwnd, message, wParam, lParam);
}

TEST(Focus, ClicksInTheEditAreOfferedToTheControlFirst)
{
    WithScene([](FocusScene& f) {
        const struct { UINT message; bool fVeto; } cases[] = {
            {WM_LBUTTONDOWN, false}, {WM_LBUTTONDBLCLK, false}, {WM_LBUTTONDOWN, true}, {WM_LBUTTONDBLCLK, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.message << (c.fVeto ? " vetoed" : ""));
            HWND ctl = f.MakeControl(kId, 10);
            g_clicks = ClickLog();
            g_clicks.fVeto = c.fVeto;
            g_clicks.pfnControl = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(ctl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClickVetoProc)));
            f.FocusElsewhere();
            POINT ptEdit = {3, 2};
            POINT ptControl = ptEdit;
            MapWindowPoints(EditOf(ctl), ctl, &ptControl, 1);
            ASSERT_NE(ptControl.x, ptEdit.x);
            EditPassLog log;
            const LRESULT lr = Send(EditOf(ctl), c.message, MK_LBUTTON, MAKELPARAM(ptEdit.x, ptEdit.y));
            ASSERT_EQ(g_clicks.clicks.size(), 1u);
            EXPECT_EQ(g_clicks.clicks[0].message, c.message);
            EXPECT_EQ(g_clicks.clicks[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
            EXPECT_EQ(g_clicks.clicks[0].lParam, MAKELPARAM(ptControl.x, ptControl.y));
            EXPECT_EQ(log.Count(c.message, MK_LBUTTON), c.fVeto ? 0 : 1);
            if (c.message == WM_LBUTTONDOWN) {
                EXPECT_EQ(GetFocus() == EditOf(ctl), !c.fVeto);
            }
            if (c.fVeto) {
                EXPECT_EQ(lr, 1);
            }
            SendMessageA(EditOf(ctl), WM_LBUTTONUP, 0, MAKELPARAM(ptEdit.x, ptEdit.y));
            ReleaseCapture();
            DestroyWindow(ctl);
        }
    });
}

} // namespace
