// test_access_events.cpp - the WinEvents that tell screen readers of a change, caught by a hook
// of the host's own process and read back from inside the hook with AccessibleObjectFromEvent:
// each comes from the edit's client, through which the focused field is read; a value change for
// every new text of the edit, state changes for held buttons and the enabling, a name change for
// the control's own text, and no focus event but the system's own.
#include "accessread.h"
#include "arrowdrive.h"
#include "keyinput.h"

#include <memory>

namespace {

const int kField = 100;

struct HeardEvent {
    DWORD event;
    std::string window; // "edit", "control" or "arrows"
    LONG idObject;
    LONG idChild;
    std::string read;   // read inside the hook: the value, the name, the state or the role
    bool operator==(const HeardEvent& o) const
    {
        return event == o.event && window == o.window && idObject == o.idObject && idChild == o.idChild &&
               read == o.read;
    }
};

std::ostream& operator<<(std::ostream& os, const HeardEvent& e)
{
    return os << "{0x" << std::hex << e.event << std::dec << ", " << e.window << ", " << e.idObject << ", "
              << e.idChild << ", \"" << e.read << "\"}";
}

// The one listener of the program: the hook's procedure has no room for a pointer of its own.
class EventListener* g_pListener = NULL;

class EventListener {
public:
    explicit EventListener(HWND hwndCtl) : m_hwndCtl(hwndCtl)
    {
        g_pListener = this;
        m_hHook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, NULL, OnEvent, GetCurrentProcessId(),
                                  0, WINEVENT_OUTOFCONTEXT);
        TakeOneMessage();
    }
    ~EventListener()
    {
        UnhookWinEvent(m_hHook);
        g_pListener = NULL;
    }
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;
    bool Hooked() const { return m_hHook != NULL; }

    // What the hook heard once the thread has taken the events in.
    std::vector<HeardEvent> Take()
    {
        Pump(30);
        std::vector<HeardEvent> heard;
        heard.swap(m_heard);
        return heard;
    }

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG idObject, LONG idChild, DWORD, DWORD)
    {
        if (g_pListener != NULL) {
            g_pListener->Hear(event, hwnd, idObject, idChild);
        }
    }

    void Hear(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
    {
        HeardEvent e = {event, "", idObject, idChild, ""};
        if (hwnd == EditOf(m_hwndCtl)) {
            e.window = "edit";
        } else if (hwnd == m_hwndCtl) {
            e.window = "control";
        } else if (hwnd != NULL && hwnd == ArrowsOf(m_hwndCtl)) {
            e.window = "arrows";
        } else {
            return;
        }
        IAccessible* p = NULL;
        VARIANT var;
        VariantInit(&var);
        if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(idObject), static_cast<DWORD>(idChild), &p,
                                                &var))) {
            AccessRef acc(p);
            const LONG idRead = var.vt == VT_I4 ? var.lVal : CHILDID_SELF;
            const AccessView v = ReadElement(p, idRead);
            switch (event) {
            case EVENT_OBJECT_VALUECHANGE: e.read = v.value; break;
            case EVENT_OBJECT_NAMECHANGE: e.read = v.name; break;
            case EVENT_OBJECT_STATECHANGE:
                // A button's hook may run while it is held or after: only the control's state is
                // read here (the states themselves are checked where they are read at once).
                e.read = idRead == CHILDID_SELF ? std::to_string(v.state) : std::string();
                break;
            default: e.read = std::to_string(v.role); break;
            }
        }
        m_heard.push_back(e);
    }

    HWND m_hwndCtl;
    HWINEVENTHOOK m_hHook = NULL;
    std::vector<HeardEvent> m_heard;
};

HeardEvent Value(const char* text)
{
    return {EVENT_OBJECT_VALUECHANGE, "edit", OBJID_CLIENT, CHILDID_SELF, text};
}

HeardEvent State(LONG state)
{
    return {EVENT_OBJECT_STATECHANGE, "edit", OBJID_CLIENT, CHILDID_SELF, std::to_string(state)};
}

HeardEvent Button(LONG idChild)
{
    return {EVENT_OBJECT_STATECHANGE, "edit", OBJID_CLIENT, idChild, ""};
}

class AccessEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
        hwndCtl = host.Create(SPS_ARROWS | WS_TABSTOP, kField, 10, 10, 120, 24);
        Send(hwndCtl, SPM_SETRANGE, 12, 1);
        Send(hwndCtl, SPM_SETVALUE, 5);
        UpdateWindow(host.hwnd());
        listener.reset(new EventListener(hwndCtl));
        ASSERT_TRUE(listener->Hooked());
        listener->Take();
    }

    void TearDown() override { listener.reset(); }

    Host host;
    HWND hwndCtl = NULL;
    std::unique_ptr<EventListener> listener;
};

TEST_F(AccessEvents, EveryNewTextOfTheEditIsAValueChangeReadBackInTheHook)
{
    struct ChangeCase {
        const char* what;
        std::function<void(HWND)> action;
        std::vector<HeardEvent> heard;
    };
    const ChangeCase cases[] = {
        {"a key step", [](HWND h) { Send(EditOf(h), WM_KEYDOWN, VK_UP); Send(EditOf(h), WM_KEYUP, VK_UP); },
         {Value("6")}},
        {"SPM_SETVALUE", [](HWND h) { Send(h, SPM_SETVALUE, 3); }, {Value("3")}},
        {"SPM_SETVALUE of the value shown", [](HWND h) { Send(h, SPM_SETVALUE, 3); }, {}},
        {"a step that wraps", [](HWND h) { Send(h, SPM_STEPDOWN, 3); }, {Value("12")}},
        {"typing", [](HWND h) { Send(EditOf(h), EM_SETSEL, 0, -1); Send(EditOf(h), WM_CHAR, 'x'); }, {Value("x")}},
        {"a take-in that restores", [](HWND h) { Send(h, SPM_GETVALUE, 0, MAKELPARAM(0, 1)); }, {Value("12")}},
        {"a take-in of the value's own text", [](HWND h) { Send(h, SPM_GETVALUE, 0, 0); }, {}},
        {"a list", [](HWND h) {
             static const char* const kItems[] = {"red", "green"};
             Send(h, SPM_SETLIST, reinterpret_cast<WPARAM>(kItems), 2);
         }, {Value("green")}},
        {"a reader's value", [](HWND h) {
             AccessRef acc = AccessFromWindow(h);
             BSTR bstr = Wide("RED");
             acc->put_accValue(ChildVariant(CHILDID_SELF), bstr);
             SysFreeString(bstr);
         }, {Value("red"), Value("red")}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.action(hwndCtl);
        EXPECT_EQ(c.heard, listener->Take());
    }
}

TEST_F(AccessEvents, AnArrowClickIsPressedThenValueThenReleased)
{
    const HeardEvent focus = {EVENT_OBJECT_FOCUS, "edit", OBJID_CLIENT, CHILDID_SELF,
                              std::to_string(ROLE_SYSTEM_SPINBUTTON)};
    PressArrows(hwndCtl, UpperButtonPoint(hwndCtl));
    // The press gives the edit the focus, and the system tells of that.
    EXPECT_EQ((std::vector<HeardEvent>{Button(kChildUp), focus, Value("6")}), listener->Take());
    ReleaseArrows(hwndCtl);
    EXPECT_EQ((std::vector<HeardEvent>{Button(kChildUp)}), listener->Take());

    AccessRef acc = AccessFromWindow(hwndCtl);
    ASSERT_EQ(S_OK, acc->accDoDefaultAction(ChildVariant(kChildDown)));
    EXPECT_EQ((std::vector<HeardEvent>{Button(kChildDown), Value("5"), Button(kChildDown)}), listener->Take());
}

TEST_F(AccessEvents, EnablingAndTheControlsTextAreStateAndNameChanges)
{
    EnableWindow(hwndCtl, FALSE);
    EXPECT_EQ((std::vector<HeardEvent>{State(STATE_SYSTEM_UNAVAILABLE)}), listener->Take());
    EnableWindow(hwndCtl, TRUE);
    EXPECT_EQ((std::vector<HeardEvent>{State(STATE_SYSTEM_FOCUSABLE)}), listener->Take());
    SetWindowTextA(hwndCtl, "Speed");
    EXPECT_EQ((std::vector<HeardEvent>{{EVENT_OBJECT_NAMECHANGE, "edit", OBJID_CLIENT, CHILDID_SELF, "Speed"}}),
              listener->Take());
}

TEST_F(AccessEvents, TheFocusIsTheSystemsOneEventForTheEditWhichReadsAsTheSpinButton)
{
    const HWND hwndOther = host.Create(WS_TABSTOP, kField + 1, 10, 50, 120, 24);
    SetFocus(EditOf(hwndOther));
    listener->Take();
    SetFocus(EditOf(hwndCtl));
    const std::vector<HeardEvent> heard = listener->Take();
    EXPECT_EQ((std::vector<HeardEvent>{{EVENT_OBJECT_FOCUS, "edit", OBJID_CLIENT, CHILDID_SELF,
                                        std::to_string(ROLE_SYSTEM_SPINBUTTON)}}),
              heard);
}

} // namespace
