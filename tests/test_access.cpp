// test_access.cpp - what a screen reader in the host's own process hears of a control, read only
// through the system's accessibility API: one object for the control, its edit and its arrows;
// role, name from the control's text or the label before it, value, description, shortcut,
// states and places; the arrows as "Up" and "Down" with "Press", which steps as a short click
// does, each where a real click steps; a value set by the reader; readers on other threads; and
// a reader that outlives the control.
#include "accessread.h"
#include "arrowdrive.h"
#include "keyinput.h"

#include <memory>

namespace {

const int kMonthLabel = 10;
const int kMonth = 11;
const int kHoursLabel = 20;
const int kHours = 21;
const int kAmountLabel = 30;
const int kAmount = 31;
const int kFishLabel = 40;
const int kFish = 41;
const int kHiddenLabel = 50;
const int kAfterHidden = 51;
const int kButton = 60;
const int kAfterButton = 61;

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A dialog of labelled fields, brought forward so that the focus and points on the screen are
// its own.
class AccessDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        dlg.reset(new Dialog({{"Static", SS_LEFT, kMonthLabel, 5, 5, 40, 10, "&Month:"},
                              {SPIN_CLASS, SPS_ARROWS | WS_TABSTOP, kMonth, 50, 5, 50, 14, ""},
                              {"Static", SS_LEFT, kHoursLabel, 5, 25, 40, 10, "Hours"},
                              {SPIN_CLASS, SPS_ARROWS | SPS_ZEROPAD | WS_TABSTOP, kHours, 50, 25, 50, 14, ""},
                              {"Static", SS_LEFT, kAmountLabel, 5, 45, 40, 10, "&Amount"},
                              {SPIN_CLASS, SPS_ARROWS | WS_TABSTOP, kAmount, 50, 45, 50, 14, "Quantity"},
                              {"Static", SS_LEFT, kFishLabel, 5, 65, 40, 10, "Fish && &Chips"},
                              {SPIN_CLASS, WS_TABSTOP, kFish, 50, 65, 50, 14, ""},
                              {"Static", SS_LEFT, kHiddenLabel, 110, 5, 40, 10, "&Hidden"},
                              {SPIN_CLASS, WS_TABSTOP, kAfterHidden, 110, 25, 40, 14, ""},
                              {"Button", BS_PUSHBUTTON | WS_TABSTOP, kButton, 110, 45, 40, 14, "&Go"},
                              {SPIN_CLASS, WS_TABSTOP, kAfterButton, 110, 65, 40, 14, ""}}));
        ShowWindow(dlg->Item(kHiddenLabel), SW_HIDE);
        Send(dlg->Item(kMonth), SPM_SETLIST, reinterpret_cast<WPARAM>(kMonths), 12);
        Send(dlg->Item(kMonth), SPM_SETVALUE, 2);
        Send(dlg->Item(kHours), SPM_SETLIMIT, 2);
        Send(dlg->Item(kHours), SPM_SETRANGE, 23, 0);
        Send(dlg->Item(kHours), SPM_SETVALUE, 7);
        Send(dlg->Item(kAmount), SPM_SETRANGE, 12, 1);
        Send(dlg->Item(kAmount), SPM_SETVALUE, 1);
        Send(dlg->Item(kFish), SPM_SETRANGE, 100, -100);
        Send(dlg->Item(kFish), SPM_SETVALUE, -5);
        ASSERT_TRUE(MakeForegroundOnTop(dlg->hwnd()));
        Pump(20);
        dlg->rec.Clear();
    }

    std::unique_ptr<Dialog> dlg;
};

TEST_F(AccessDialog, EveryFieldIsOneSpinButtonWithItsNameValueAndRange)
{
    struct FieldCase {
        int id;
        const char* name;
        const char* value;
        const char* description;
        const char* shortcut;
    };
    const FieldCase cases[] = {
        {kMonth, "Month:", "Mar", "3 of 12", "Alt+M"},
        {kHours, "Hours", "07", "0 to 23", ""},             // a label without a mnemonic; zero-filled
        {kAmount, "Quantity", "1", "1 to 12", "Alt+A"},     // its own text comes before the label's
        {kFish, "Fish & Chips", "-5", "-100 to 100", "Alt+C"},
        {kAfterHidden, "Fish & Chips", "0", "", "Alt+C"},   // a hidden label is passed over; no range yet
        {kAfterButton, "Fish & Chips", "0", "", "Alt+C"},   // so is a button: the nearest earlier static
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND hwndCtl = dlg->Item(c.id);
        AccessRef acc = AccessFromWindow(hwndCtl);
        ASSERT_TRUE(acc);
        const AccessView v = ReadElement(acc.get());
        EXPECT_EQ(ROLE_SYSTEM_SPINBUTTON, v.role);
        EXPECT_EQ(c.name, v.name);
        EXPECT_EQ(c.value, v.value);
        EXPECT_EQ(TextOf(EditOf(hwndCtl)), v.value);
        EXPECT_EQ(c.description, v.description);
        EXPECT_EQ(c.shortcut, v.shortcut);
        EXPECT_EQ("", v.action);
        const RECT rcCtl = ScreenRectOf(hwndCtl);
        EXPECT_TRUE(EqualRect(&v.location, &rcCtl));
    }
}

TEST_F(AccessDialog, TheEditAndTheArrowsAnswerWithTheControlsObjectAndOtherIdsGoOn)
{
    const HWND hwndCtl = dlg->Item(kMonth);
    AccessRef ofControl = AccessFromWindow(hwndCtl);
    AccessRef ofEdit = AccessFromWindow(EditOf(hwndCtl));
    AccessRef ofArrows = AccessFromWindow(ArrowsOf(hwndCtl));
    ASSERT_TRUE(ofControl && ofEdit && ofArrows);
    EXPECT_TRUE(SameObject(ofControl.get(), ofEdit.get()));
    EXPECT_TRUE(SameObject(ofControl.get(), ofArrows.get()));
    EXPECT_EQ((std::vector<LONG>{kChildUp, kChildDown}), ChildIds(ofArrows.get()));
    // The same object for every request, for the control's whole life.
    AccessRef again = AccessFromWindow(hwndCtl);
    EXPECT_EQ(ofControl.get(), again.get());

    // The windows themselves are the system's objects.
    for (HWND hwnd : {hwndCtl, EditOf(hwndCtl)}) {
        AccessRef window = AccessFromWindow(hwnd, OBJID_WINDOW);
        ASSERT_TRUE(window);
        EXPECT_FALSE(SameObject(window.get(), ofControl.get()));
        EXPECT_NE(ROLE_SYSTEM_SPINBUTTON, ReadElement(window.get()).role);
    }

    // The parent leads to the system's object of the control's window.
    IDispatch* pParent = NULL;
    ASSERT_EQ(S_OK, ofControl->get_accParent(&pParent));
    ASSERT_TRUE(pParent != NULL);
    IAccessible* pParentAcc = NULL;
    ASSERT_EQ(S_OK, pParent->QueryInterface(kTestIidAccessible, reinterpret_cast<void**>(&pParentAcc)));
    EXPECT_FALSE(SameObject(pParentAcc, ofControl.get()));
    EXPECT_NE(ROLE_SYSTEM_SPINBUTTON, ReadElement(pParentAcc).role);
    pParentAcc->Release();
    pParent->Release();
}

TEST_F(AccessDialog, StatesFollowTheFocusTheEnablingAndTheHeldButton)
{
    const HWND hwndCtl = dlg->Item(kHours);
    AccessRef acc = AccessFromWindow(hwndCtl);
    ASSERT_TRUE(acc);
    SetFocus(dlg->Item(kButton));
    Pump(10);
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE, ReadElement(acc.get()).state);
    VARIANT varFocus;
    VariantInit(&varFocus);
    EXPECT_EQ(S_FALSE, acc->get_accFocus(&varFocus));

    SetFocus(EditOf(hwndCtl));
    Pump(10);
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED, ReadElement(acc.get()).state);
    EXPECT_EQ(S_OK, acc->get_accFocus(&varFocus));
    EXPECT_EQ(VT_I4, varFocus.vt);
    EXPECT_EQ(CHILDID_SELF, varFocus.lVal);

    // Held with the mouse: pressed until the release.
    PressArrows(hwndCtl, LowerButtonPoint(hwndCtl));
    EXPECT_EQ(STATE_SYSTEM_PRESSED, ReadElement(acc.get(), kChildDown).state);
    EXPECT_EQ(0, ReadElement(acc.get(), kChildUp).state);
    ReleaseArrows(hwndCtl);
    EXPECT_EQ(0, ReadElement(acc.get(), kChildDown).state);

    EnableWindow(hwndCtl, FALSE);
    Pump(10);
    EXPECT_EQ(STATE_SYSTEM_UNAVAILABLE, ReadElement(acc.get()).state);
    EXPECT_EQ(STATE_SYSTEM_UNAVAILABLE, ReadElement(acc.get(), kChildUp).state);
    EXPECT_EQ(STATE_SYSTEM_UNAVAILABLE, ReadElement(acc.get(), kChildDown).state);
    EXPECT_EQ(E_FAIL, acc->accDoDefaultAction(ChildVariant(kChildUp)));
    EXPECT_EQ("06", TextOf(EditOf(hwndCtl)));
    EnableWindow(hwndCtl, TRUE);
    EXPECT_EQ(STATE_SYSTEM_FOCUSABLE, ReadElement(acc.get()).state & ~STATE_SYSTEM_FOCUSED);
}

TEST(AccessStates, AControlMadeDisabledHasUnavailableArrowsThatTakeNoPress)
{
    Dialog dlg({{SPIN_CLASS, SPS_ARROWS | WS_DISABLED, kMonth, 5, 5, 60, 14, ""}});
    const HWND hwndCtl = dlg.Item(kMonth);
    Send(hwndCtl, SPM_SETRANGE, 9, 0);
    UpdateWindow(dlg.hwnd());
    AccessRef acc = AccessFromWindow(hwndCtl);
    ASSERT_TRUE(acc);
    EXPECT_EQ(STATE_SYSTEM_UNAVAILABLE, ReadElement(acc.get()).state);
    EXPECT_EQ(STATE_SYSTEM_UNAVAILABLE, ReadElement(acc.get(), kChildUp).state);
    EXPECT_EQ(E_FAIL, acc->accDoDefaultAction(ChildVariant(kChildUp)));
    EXPECT_EQ("0", TextOf(EditOf(hwndCtl)));
    EXPECT_SEQUENCE(dlg.rec.Take(), {});
}

TEST(AccessNames, AFieldWithoutTextOrAnEarlierLabelHasNoName)
{
    Host host;
    const HWND hwndCtl = host.Create(SPS_ARROWS);
    // A static after the field labels the next one, not this one.
    CreateWindowExA(0, "Static", "&Later", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 40, 60, 14, host.hwnd(), NULL,
                    GetModuleHandleA(NULL), NULL);
    AccessRef acc = AccessFromWindow(hwndCtl);
    ASSERT_TRUE(acc);
    const AccessView v = ReadElement(acc.get());
    EXPECT_EQ(S_FALSE, v.hrName);
    EXPECT_EQ("", v.name);
    EXPECT_EQ("", v.shortcut);
    EXPECT_EQ(ROLE_SYSTEM_SPINBUTTON, v.role);
}

TEST_F(AccessDialog, TheValueIsTheEditsWholeTextAlsoBeyondAValuesLength)
{
    const HWND hwndCtl = dlg->Item(kMonth);
    Send(hwndCtl, SPM_SETLIMIT, 0);
    const std::string typed(300, 'x');
    SetEditText(hwndCtl, typed.c_str());
    AccessRef acc = AccessFromWindow(EditOf(hwndCtl));
    ASSERT_TRUE(acc);
    EXPECT_EQ(TextOf(EditOf(hwndCtl)), AccValue(acc.get()));
    EXPECT_EQ(300u, AccValue(acc.get()).size());
}

TEST_F(AccessDialog, TheArrowsAreTwoButtonsWhereTheyAreOnTheScreen)
{
    const HWND hwndCtl = dlg->Item(kMonth);
    AccessRef acc = AccessFromWindow(hwndCtl);
    ASSERT_TRUE(acc);
    EXPECT_EQ((std::vector<LONG>{kChildUp, kChildDown}), ChildIds(acc.get()));
    RECT rcUp;
    RECT rcDown;
    ArrowButtonScreenRects(hwndCtl, &rcUp, &rcDown);
    struct ButtonCase {
        LONG idChild;
        const char* name;
        RECT rc;
    };
    const ButtonCase cases[] = {{kChildUp, "Up", rcUp}, {kChildDown, "Down", rcDown}};
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AccessView v = ReadElement(acc.get(), c.idChild);
        EXPECT_EQ(c.name, v.name);
        EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, v.role);
        EXPECT_EQ("Press", v.action);
        EXPECT_EQ("", v.value);
        EXPECT_TRUE(EqualRect(&c.rc, &v.location));
        IDispatch* pChild = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(S_FALSE, acc->get_accChild(ChildVariant(c.idChild), &pChild));
        EXPECT_TRUE(pChild == NULL);

        // A point over the button gives the button, from the object and from the system.
        const POINT pt = CenterOf(c.rc);
        VARIANT varHit;
        VariantInit(&varHit);
        ASSERT_EQ(S_OK, acc->accHitTest(pt.x, pt.y, &varHit));
        EXPECT_EQ(VT_I4, varHit.vt);
        EXPECT_EQ(c.idChild, varHit.lVal);
        LONG idAtPoint = -1;
        AccessRef atPoint = AccessFromPoint(pt, &idAtPoint);
        ASSERT_TRUE(atPoint);
        EXPECT_TRUE(SameObject(atPoint.get(), acc.get()));
        EXPECT_EQ(c.idChild, idAtPoint);
    }
    // Over the edit: the spin button itself.
    LONG idAtEdit = -1;
    AccessRef atEdit = AccessFromPoint(CenterOf(ScreenRectOf(EditOf(hwndCtl))), &idAtEdit);
    ASSERT_TRUE(atEdit);
    EXPECT_TRUE(SameObject(atEdit.get(), acc.get()));
    EXPECT_EQ(CHILDID_SELF, idAtEdit);

    // Between the two buttons one can move; a field without arrows has no children.
    VARIANT varEnd;
    VariantInit(&varEnd);
    EXPECT_EQ(S_OK, acc->accNavigate(NAVDIR_FIRSTCHILD, ChildVariant(CHILDID_SELF), &varEnd));
    EXPECT_EQ(kChildUp, varEnd.lVal);
    EXPECT_EQ(S_OK, acc->accNavigate(NAVDIR_NEXT, ChildVariant(kChildUp), &varEnd));
    EXPECT_EQ(kChildDown, varEnd.lVal);
    EXPECT_EQ(S_FALSE, acc->accNavigate(NAVDIR_NEXT, ChildVariant(kChildDown), &varEnd));
    AccessRef fish = AccessFromWindow(dlg->Item(kFish));
    ASSERT_TRUE(fish);
    EXPECT_TRUE(ChildIds(fish.get()).empty());
    BSTR bstr = NULL;
    EXPECT_EQ(E_INVALIDARG, fish->get_accName(ChildVariant(kChildUp), &bstr));
    EXPECT_EQ(E_INVALIDARG, acc->get_accName(ChildVariant(3), &bstr));
}

// ---------------------------------------------------------------------------------------------
// The buttons are where a real click steps: at an odd height the lower one has the middle row.

TEST(AccessButtons, EveryRowOfTheArrowsIsTheButtonThatAClickThereSteps)
{
    Host host;
    ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
    for (const bool fOdd : {true, false}) {
        SCOPED_TRACE(fOdd ? "odd height" : "even height");
        HWND hwndCtl = NULL;
        for (int cy = 21; cy <= 24 && hwndCtl == NULL; ++cy) {
            const HWND hwnd = host.Create(SPS_ARROWS, 100, 10, 10, 120, cy);
            UpdateWindow(host.hwnd());
            if ((ArrowClient(hwnd).bottom % 2 == 1) == fOdd) {
                hwndCtl = hwnd;
            } else {
                DestroyWindow(hwnd);
            }
        }
        ASSERT_TRUE(hwndCtl != NULL);
        Send(hwndCtl, SPM_SETRANGE, 99, 0);
        AccessRef acc = AccessFromWindow(hwndCtl);
        ASSERT_TRUE(acc);
        const HWND hwndArrows = ArrowsOf(hwndCtl);
        const RECT rcArrows = ScreenRectOf(hwndArrows);
        const RECT rcUp = ReadElement(acc.get(), kChildUp).location;
        const RECT rcDown = ReadElement(acc.get(), kChildDown).location;
        // Together the buttons cover the arrows, each row once.
        EXPECT_EQ(rcArrows.top, rcUp.top);
        EXPECT_EQ(rcUp.bottom, rcDown.top);
        EXPECT_EQ(rcArrows.bottom, rcDown.bottom);

        // Row by row: the button that a click steps, that the object's hit test and the system's
        // point give, and whose location holds the point.
        const RECT rcClient = ArrowClient(hwndCtl);
        std::vector<LONG> clicked, hit, atPoint, located;
        for (int y = rcClient.top; y < rcClient.bottom; ++y) {
            Send(hwndCtl, SPM_SETVALUE, 50);
            RealClick(hwndArrows, rcClient.right / 2, y);
            const int value = ValueOf(hwndCtl);
            clicked.push_back(value == 51 ? kChildUp : value == 49 ? kChildDown : CHILDID_SELF);
            POINT pt = {rcClient.right / 2, y};
            ClientToScreen(hwndArrows, &pt);
            VARIANT var;
            VariantInit(&var);
            hit.push_back(acc->accHitTest(pt.x, pt.y, &var) == S_OK && var.vt == VT_I4 ? var.lVal : -1);
            LONG idAtPoint = -1;
            AccessRef ofPoint = AccessFromPoint(pt, &idAtPoint);
            atPoint.push_back(ofPoint && SameObject(ofPoint.get(), acc.get()) ? idAtPoint : -1);
            located.push_back(PtInRect(&rcUp, pt) ? kChildUp : PtInRect(&rcDown, pt) ? kChildDown : CHILDID_SELF);
        }
        EXPECT_EQ(clicked, hit);
        EXPECT_EQ(clicked, atPoint);
        EXPECT_EQ(clicked, located);

        // Press clicks inside the button it names.
        for (const LONG idChild : {kChildUp, kChildDown}) {
            Send(hwndCtl, SPM_SETVALUE, 50);
            EXPECT_EQ(S_OK, acc->accDoDefaultAction(ChildVariant(idChild)));
            EXPECT_EQ(idChild == kChildUp ? 51 : 49, ValueOf(hwndCtl));
        }
        DestroyWindow(hwndCtl);
    }
}

// ---------------------------------------------------------------------------------------------
// Press, against a short click of the mouse.

const UINT kControlMessages[] = {WM_LBUTTONDOWN, SPM_FOCUSEDIT, SPM_STEPUP, SPM_STEPDOWN, SPM_GETVALUE};

struct PressRun {
    std::vector<Event> notes;
    std::vector<UINT> messages; // the control's own messages, in order
    std::string text;
};

class AccessPress : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
        hwndCtl = host.Create(SPS_ARROWS | WS_TABSTOP, 100, 10, 10, 120, 24);
        Send(hwndCtl, SPM_SETRANGE, 12, 1);
        Send(hwndCtl, SPM_SETVALUE, 12);
        acc = AccessFromWindow(hwndCtl);
        ASSERT_TRUE(acc);
    }

    // From the value 12 and the focus in the edit, so that both ways start alike.
    PressRun Run(const std::function<void()>& action)
    {
        Send(hwndCtl, SPM_SETVALUE, 12);
        SetFocus(EditOf(hwndCtl));
        Pump(10);
        host.rec.Clear();
        const std::vector<UINT> watched(std::begin(kControlMessages), std::end(kControlMessages));
        host.rec.Watch(hwndCtl, "control", watched);
        action();
        Pump(10);
        PressRun run;
        run.messages = host.rec.MessagesTo("control", watched);
        run.notes = NotesOf(host.rec.Take());
        host.rec.Watch(hwndCtl, "control", {});
        run.text = TextOf(EditOf(hwndCtl));
        return run;
    }

    Host host;
    HWND hwndCtl = NULL;
    AccessRef acc;
};

TEST_F(AccessPress, PressStepsAsAShortClickDoes)
{
    struct PressCase {
        LONG idChild;
        bool up;
        const char* text;
    };
    const PressCase cases[] = {{kChildUp, true, "1"}, {kChildDown, false, "11"}};
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.idChild);
        const PressRun click = Run([&] {
            PressArrows(hwndCtl, c.up ? UpperButtonPoint(hwndCtl) : LowerButtonPoint(hwndCtl));
            ReleaseArrows(hwndCtl);
        });
        const PressRun press = Run([&] { EXPECT_EQ(S_OK, acc->accDoDefaultAction(ChildVariant(c.idChild))); });
        EXPECT_EQ(c.text, click.text);
        EXPECT_EQ(c.text, press.text);
        EXPECT_SEQUENCE(press.notes, click.notes);
        EXPECT_EQ(click.messages, press.messages);
        EXPECT_TRUE(ArrowsAtRest(hwndCtl));
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->accDoDefaultAction(ChildVariant(CHILDID_SELF)));
    }
}

TEST_F(AccessPress, OnSharedArrowsPressStepsTheFocusedField)
{
    const HWND hwndLinked = host.Create(WS_TABSTOP, 101, 10, 50, 60, 24);
    Send(hwndLinked, SPM_SETRANGE, 59, 0);
    Send(hwndLinked, SPM_SETVALUE, 30);
    Send(hwndLinked, SPM_SETLINK, reinterpret_cast<WPARAM>(hwndCtl));
    SetFocus(EditOf(hwndLinked));
    Pump(10);
    host.rec.Clear();
    ASSERT_EQ(S_OK, acc->accDoDefaultAction(ChildVariant(kChildUp)));
    Pump(10);
    const std::vector<Event> pressed = host.rec.Take();
    EXPECT_EQ("31", TextOf(EditOf(hwndLinked)));
    EXPECT_EQ("12", TextOf(EditOf(hwndCtl)));

    Send(hwndLinked, SPM_SETVALUE, 30);
    host.rec.Clear();
    PressArrows(hwndCtl, UpperButtonPoint(hwndCtl));
    ReleaseArrows(hwndCtl);
    Pump(10);
    EXPECT_SEQUENCE(pressed, host.rec.Take());
    EXPECT_EQ("31", TextOf(EditOf(hwndLinked)));
}

// ---------------------------------------------------------------------------------------------
// A value set by the reader: typed and taken in, or refused.

TEST_F(AccessDialog, PutValueTakesAListStringOrAnInRangeNumberAsTypingWould)
{
    struct PutCase {
        int id;
        const char* text;
        HRESULT hr;
        const char* shown;
        std::vector<Event> notes;
    };
    const PutCase cases[] = {
        {kHours, "9", S_OK, "09", {{SPN_CHANGE, kHours, "9"}, {SPN_CHANGE, kHours, "09"}}},
        {kHours, "12", S_OK, "12", {{SPN_CHANGE, kHours, "12"}}},
        {kHours, "07", S_OK, "07", {}},                               // the text already shown
        {kHours, "24", E_INVALIDARG, "07", {}},
        {kHours, "-1", E_INVALIDARG, "07", {}},
        {kHours, "7a", E_INVALIDARG, "07", {}},
        {kHours, "", E_INVALIDARG, "07", {}},
        {kMonth, "may", S_OK, "May", {{SPN_CHANGE, kMonth, "may"}, {SPN_CHANGE, kMonth, "May"}}},
        {kMonth, "Ma", E_INVALIDARG, "Mar", {}},
        {kMonth, "5", E_INVALIDARG, "Mar", {}},
        {kFish, "-100", S_OK, "-100", {{SPN_CHANGE, kFish, "-100"}}},
        {kFish, "101", E_INVALIDARG, "-5", {}},
        {kAfterHidden, "1", E_INVALIDARG, "0", {}},                   // no range yet: nothing is a value
    };
    for (const PutCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " into " + std::to_string(c.id));
        SetUp();
        const HWND hwndCtl = dlg->Item(c.id);
        AccessRef acc = AccessFromWindow(hwndCtl);
        ASSERT_TRUE(acc);
        BSTR bstr = Wide(c.text);
        EXPECT_EQ(HrText(c.hr), HrText(acc->put_accValue(ChildVariant(CHILDID_SELF), bstr)));
        SysFreeString(bstr);
        EXPECT_EQ(c.shown, TextOf(EditOf(hwndCtl)));
        EXPECT_EQ(c.shown, AccValue(acc.get()));
        EXPECT_SEQUENCE(dlg->rec.Take(), c.notes);
    }
    // The buttons have no value to set; a disabled field takes none.
    AccessRef hours = AccessFromWindow(dlg->Item(kHours));
    BSTR bstr = Wide("3");
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, hours->put_accValue(ChildVariant(kChildUp), bstr));
    EnableWindow(dlg->Item(kHours), FALSE);
    EXPECT_EQ(E_ACCESSDENIED, hours->put_accValue(ChildVariant(CHILDID_SELF), bstr));
    SysFreeString(bstr);
    EXPECT_EQ("07", TextOf(EditOf(dlg->Item(kHours))));
}

TEST_F(AccessDialog, AReaderInsideANotificationReadsTheEditsText)
{
    const HWND hwndCtl = dlg->Item(kHours);
    AccessRef acc = AccessFromWindow(hwndCtl);
    ASSERT_TRUE(acc);
    std::vector<std::string> heard;
    dlg->rec.onCommand = [&](const Event& n, HWND) {
        if (n.code == SPN_CHANGE || n.code == SPN_UP) {
            heard.push_back(AccValue(acc.get()) + "/" + n.text);
        }
    };
    BSTR bstr = Wide("5");
    EXPECT_EQ(S_OK, acc->put_accValue(ChildVariant(CHILDID_SELF), bstr));
    SysFreeString(bstr);
    EXPECT_EQ(S_OK, acc->accDoDefaultAction(ChildVariant(kChildUp)));
    dlg->rec.onCommand = nullptr;
    EXPECT_EQ((std::vector<std::string>{"5/5", "05/05", "06/06", "06/06"}), heard);
}

// ---------------------------------------------------------------------------------------------
// Readers on other threads of the host's process: the work runs on the control's thread.

struct ThreadReader {
    IAccessible* pAcc;
    std::string value;
    std::string name;
    HRESULT hrPut = E_FAIL;
    HRESULT hrPress = E_FAIL;
    std::string valueAfter;
    LONG cChildren = -1;
};

DWORD WINAPI ReadOnAnotherThread(void* pv)
{
    ThreadReader* r = static_cast<ThreadReader*>(pv);
    r->value = AccValue(r->pAcc);
    r->name = ReadElement(r->pAcc).name;
    r->pAcc->get_accChildCount(&r->cChildren);
    BSTR bstr = Wide("4");
    r->hrPut = r->pAcc->put_accValue(ChildVariant(CHILDID_SELF), bstr);
    SysFreeString(bstr);
    r->hrPress = r->pAcc->accDoDefaultAction(ChildVariant(kChildDown));
    r->valueAfter = AccValue(r->pAcc);
    return 0;
}

TEST_F(AccessDialog, CallsFromAnotherThreadDoTheirWorkOnTheControlsThread)
{
    const HWND hwndCtl = dlg->Item(kHours);
    AccessRef acc = AccessFromWindow(hwndCtl);
    ASSERT_TRUE(acc);
    std::vector<DWORD> threads;
    dlg->rec.onCommand = [&](const Event&, HWND) { threads.push_back(GetCurrentThreadId()); };
    ThreadReader r;
    r.pAcc = acc.get();
    HANDLE hThread = CreateThread(NULL, 0, ReadOnAnotherThread, &r, 0, NULL);
    ASSERT_TRUE(hThread != NULL);
    while (MsgWaitForMultipleObjects(1, &hThread, FALSE, 5000, QS_ALLINPUT) != WAIT_OBJECT_0) {
        Pump();
    }
    CloseHandle(hThread);
    dlg->rec.onCommand = nullptr;
    EXPECT_EQ("07", r.value);
    EXPECT_EQ("Hours", r.name);
    EXPECT_EQ(2, r.cChildren);
    EXPECT_EQ(S_OK, r.hrPut);
    EXPECT_EQ(S_OK, r.hrPress);
    EXPECT_EQ("03", r.valueAfter);
    ASSERT_FALSE(threads.empty());
    for (DWORD id : threads) {
        EXPECT_EQ(GetCurrentThreadId(), id);
    }
}

// ---------------------------------------------------------------------------------------------
// A reader that outlives the control.

void ExpectEveryCallFails(IAccessible* p)
{
    const VARIANT self = ChildVariant(CHILDID_SELF);
    BSTR bstr = NULL;
    VARIANT var;
    VariantInit(&var);
    IDispatch* pdisp = NULL;
    LONG l = 0;
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accName(self, &bstr));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accValue(self, &bstr));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accDescription(self, &bstr));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accKeyboardShortcut(self, &bstr));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accDefaultAction(ChildVariant(kChildUp), &bstr));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accHelp(self, &bstr));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accHelpTopic(&bstr, self, &l));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accRole(self, &var));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accState(self, &var));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accFocus(&var));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accSelection(&var));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accParent(&pdisp));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accChildCount(&l));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->get_accChild(ChildVariant(kChildUp), &pdisp));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->accLocation(&l, &l, &l, &l, self));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->accHitTest(0, 0, &var));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->accNavigate(NAVDIR_FIRSTCHILD, self, &var));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->accSelect(SELFLAG_TAKEFOCUS, self));
    EXPECT_EQ(RPC_E_DISCONNECTED, p->accDoDefaultAction(ChildVariant(kChildUp)));
    bstr = Wide("3");
    EXPECT_EQ(RPC_E_DISCONNECTED, p->put_accValue(self, bstr));
    SysFreeString(bstr);
    IUnknown* punk = NULL;
    EXPECT_EQ(RPC_E_DISCONNECTED, p->QueryInterface(kTestIidAccessible, reinterpret_cast<void**>(&punk)));
    EXPECT_TRUE(punk == NULL);
}

class AccessLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
        cBefore = g_api.liveBlocks.size();
    }
    void TearDown() override { EXPECT_EQ(0, g_api.cStrayFrees); }

    ApiHooks hooks{ApiHooks::kLocalAlloc};
    Host host;
    size_t cBefore = 0;
};

TEST_F(AccessLifetime, AHeldObjectFailsCleanlyAfterTheControlAndIsFreedAtItsLastRelease)
{
    const HWND hwndCtl = host.Create(SPS_ARROWS);
    Send(hwndCtl, SPM_SETRANGE, 9, 0);
    Send(hwndCtl, SPM_SETVALUE, 0);
    AccessRef acc = AccessFromWindow(hwndCtl);
    ASSERT_TRUE(acc);
    AccessRef second = AccessFromWindow(EditOf(hwndCtl));
    ASSERT_TRUE(second);
    EXPECT_EQ("0", AccValue(acc.get()));
    DestroyWindow(hwndCtl);
    Pump();
    // The record is gone; the object stays while it is held, twice, and its identity answers
    // (QueryInterface for IUnknown) so that a reader can still tell that both are one object.
    EXPECT_EQ(cBefore + 1, g_api.liveBlocks.size());
    EXPECT_TRUE(SameObject(acc.get(), second.get()));
    ExpectEveryCallFails(acc.get());
    acc.Reset();
    EXPECT_EQ(cBefore + 1, g_api.liveBlocks.size());
    ExpectEveryCallFails(second.get());
    second.Reset();
    EXPECT_EQ(cBefore, g_api.liveBlocks.size());
}

TEST_F(AccessLifetime, AnObjectNobodyHoldsIsFreedWithTheControlAndNoneIsMadeUnasked)
{
    const HWND hwndAsked = host.Create(SPS_ARROWS);
    const size_t cControl = g_api.liveBlocks.size();
    {
        AccessRef acc = AccessFromWindow(hwndAsked);
        ASSERT_TRUE(acc);
    }
    EXPECT_EQ(cControl + 1, g_api.liveBlocks.size());
    DestroyWindow(hwndAsked);
    EXPECT_EQ(cBefore, g_api.liveBlocks.size());

    // A control that no reader asks for takes nothing more than its record.
    const HWND hwndUnasked = host.Create(SPS_ARROWS);
    EXPECT_EQ(cControl, g_api.liveBlocks.size());
    DestroyWindow(hwndUnasked);
    EXPECT_EQ(cBefore, g_api.liveBlocks.size());
}

TEST_F(AccessLifetime, AHostThatDestroysTheControlInsideTheReadersCallEndsItCleanly)
{
    struct DestroyCase {
        const char* what;
        UINT code;                               // the notification that destroys the control
        std::function<HRESULT(IAccessible*)> call;
    };
    const DestroyCase cases[] = {
        {"press, at SPN_UP", SPN_UP, [](IAccessible* p) { return p->accDoDefaultAction(ChildVariant(kChildUp)); }},
        {"press, at SPN_CHANGE", SPN_CHANGE,
         [](IAccessible* p) { return p->accDoDefaultAction(ChildVariant(kChildDown)); }},
        {"put, at the typed text's SPN_CHANGE", SPN_CHANGE,
         [](IAccessible* p) {
             BSTR bstr = Wide("4");
             const HRESULT hr = p->put_accValue(ChildVariant(CHILDID_SELF), bstr);
             SysFreeString(bstr);
             return hr;
         }},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND hwndCtl = host.Create(SPS_ARROWS);
        Send(hwndCtl, SPM_SETRANGE, 9, 0);
        // The arrows take their place at the first paint.
        UpdateWindow(host.hwnd());
        AccessRef acc = AccessFromWindow(hwndCtl);
        ASSERT_TRUE(acc);
        host.rec.onCommand = [&](const Event& n, HWND hwndFrom) {
            if (n.code == c.code && hwndFrom == hwndCtl) {
                DestroyWindow(hwndCtl);
            }
        };
        EXPECT_EQ(S_OK, c.call(acc.get()));
        host.rec.onCommand = nullptr;
        EXPECT_FALSE(IsWindow(hwndCtl));
        ExpectEveryCallFails(acc.get());
        acc.Reset();
        Pump();
        EXPECT_EQ(cBefore, g_api.liveBlocks.size());
        EXPECT_TRUE(GetCapture() == NULL);
    }
}

} // namespace
