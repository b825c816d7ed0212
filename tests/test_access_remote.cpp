// test_access_remote.cpp - screen readers in processes of their own, of both widths (this tree's
// reader and the other tree's): they read the control, set its value, press its arrows, hear its
// value changes from inside a WinEvent hook, and hold its object while the host destroys the
// control, through the system's accessibility API only. This thread keeps taking messages while
// a reader runs, as a host's message loop does.
#include "accessread.h"
#include "arrowdrive.h"
#include "keyinput.h"

#include <memory>

namespace {

// Each test runs its checks once per reader width: it builds a command line with Line, starts the
// reader as a process, and compares the name=value lines it prints with what the control shows in
// this process. SetUp finds the readers and opens one dialog with a labelled month list, and the
// passes of a test share that dialog until something destroys the control. Notifications collect
// in the dialog's recorder, so it is cleared just before an action whose notes are compared. The
// holder tests end the control while a reader still has its object, and open a new dialog for the
// next pass.
const int kMonthLabel = 10;
const int kMonth = 11;
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The readers print HRESULTs as text, so the expected codes are strings too: RPC_E_DISCONNECTED
// here, S_OK and E_INVALIDARG below.
const char kDisconnected[] = "0x80010108";
const char kOk[] = "0x00000000";
const char kInvalidArg[] = "0x80070057";

std::string RectText(const RECT& rc)
{
    // Gives left, top, width and height, the form accLocation uses, not the right and bottom
    // edges: a RECT of 50, 5, 110, 19 becomes "50,5,60,14".
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right - rc.left) + "," +
           std::to_string(rc.bottom - rc.top);
}

class AccessRemote : public ::testing::Test {
protected:
    void SetUp() override
    {
        readers = ReaderPrograms();
        for (const ReaderProgram& r : readers) {
            // A missing reader fails the test instead of shortening the loop, so a pass means that
            // both widths really ran.
            ASSERT_FALSE(r.path.empty()) << "the " << r.width << " reader is missing: build both trees";
        }
        OpenDialog();
    }

    void OpenDialog()
    {
        // The old dialog goes first; the next line alone would build the new one while the old one
        // still existed.
        dlg.reset();
        // The static text stands just before the control, and the field's expected name "Month:"
        // and shortcut "Alt+M" come from its "&Month:".
        dlg.reset(new Dialog({{"Static", SS_LEFT, kMonthLabel, 5, 5, 40, 10, "&Month:"},
                              {SPIN_CLASS, SPS_ARROWS | WS_TABSTOP, kMonth, 50, 5, 60, 14, ""},
                              {"Button", BS_PUSHBUTTON | WS_TABSTOP, IDOK, 5, 30, 40, 14, "OK"}}));
        hwndCtl = dlg->Item(kMonth);
        Send(hwndCtl, SPM_SETLIST, reinterpret_cast<WPARAM>(kMonths), 12);
        // List values count from 0, so 2 shows "Mar", which the reader hears as "3 of 12".
        Send(hwndCtl, SPM_SETVALUE, 2);
        ASSERT_TRUE(MakeForegroundOnTop(dlg->hwnd()));
        Pump(20);
        // Drops the notes that filling and activating the dialog caused, so tests start from an
        // empty record.
        dlg->rec.Clear();
    }

    std::string Line(const ReaderProgram& r, const std::string& args) const
    {
        // Only the path is quoted, so it may contain spaces; the arguments go in as they stand and
        // are split at theirs.
        return "\"" + r.path + "\" " + args;
    }

    std::unique_ptr<Dialog> dlg;
    HWND hwndCtl = NULL;
    std::vector<ReaderProgram> readers;
};

TEST_F(AccessRemote, AReaderOfEitherWidthHearsTheFieldAndItsButtons)
{
    const std::string role = std::to_string(ROLE_SYSTEM_SPINBUTTON);
    const std::string button = std::to_string(ROLE_SYSTEM_PUSHBUTTON);
    RECT rcUp;
    RECT rcDown;
    ArrowButtonScreenRects(hwndCtl, &rcUp, &rcDown);
    for (const ReaderProgram& r : readers) {
        SCOPED_TRACE(r.width);
        ReaderProcess reader(Line(r, "read " + HandleText(hwndCtl) + " " + HandleText(EditOf(hwndCtl))));
        ASSERT_TRUE(reader.Started());
        EXPECT_EQ(0u, reader.Finish()) << reader.Output();
        EXPECT_EQ(kOk, reader.Value("object.hr"));
        EXPECT_EQ("Month:", reader.Value("self.name"));
        EXPECT_EQ(role, reader.Value("self.role"));
        EXPECT_EQ("Mar", reader.Value("self.value"));
        EXPECT_EQ("3 of 12", reader.Value("self.description"));
        EXPECT_EQ("Alt+M", reader.Value("self.shortcut"));
        // The focused bit is masked out, because this test doesn't set where the focus is; every
        // other state bit must match.
        EXPECT_EQ(std::to_string(STATE_SYSTEM_FOCUSABLE),
                  std::to_string(std::atol(reader.Value("self.state").c_str()) & ~STATE_SYSTEM_FOCUSED));
        EXPECT_EQ(RectText(ScreenRectOf(hwndCtl)), reader.Value("self.location"));
        EXPECT_EQ("2", reader.Value("children"));
        EXPECT_EQ("Up", reader.Value("child1.name"));
        EXPECT_EQ("Down", reader.Value("child2.name"));
        EXPECT_EQ(button, reader.Value("child1.role"));
        EXPECT_EQ("Press", reader.Value("child2.action"));
        EXPECT_EQ(RectText(rcUp), reader.Value("child1.location"));
        EXPECT_EQ(RectText(rcDown), reader.Value("child2.location"));
        EXPECT_EQ("1", reader.Value("child1.atpoint"));
        EXPECT_EQ("2", reader.Value("child2.atpoint"));
        EXPECT_EQ("1", reader.Value("edit.same"));
    }
}

TEST_F(AccessRemote, AReaderSetsTheValueAndPressesAsAClickDoes)
{
    for (const ReaderProgram& r : readers) {
        SCOPED_TRACE(r.width);
        Send(hwndCtl, SPM_SETVALUE, 2);
        // A press on the arrows moves the focus to the edit. Giving it the focus now, before the
        // record is cleared, keeps that change out of the click's notes compared below.
        SetFocus(EditOf(hwndCtl));
        Pump(10);
        dlg->rec.Clear();
        {
            ReaderProcess reader(Line(r, "put " + HandleText(hwndCtl) + " may"));
            EXPECT_EQ(0u, reader.Finish()) << reader.Output();
            EXPECT_EQ(kOk, reader.Value("put.hr"));
            EXPECT_EQ("May", reader.Value("value"));
            // Two notes come from one put: the first carries the text as the reader gave it, the
            // second the list's own spelling once it is matched.
            EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_CHANGE, kMonth, "may"}, {SPN_CHANGE, kMonth, "May"}});
        }
        {
            ReaderProcess reader(Line(r, "put " + HandleText(hwndCtl) + " Maybe"));
            EXPECT_EQ(0u, reader.Finish()) << reader.Output();
            // "Maybe" matches no item, so the put is refused, the value stays "May" and the host
            // hears nothing.
            EXPECT_EQ(kInvalidArg, reader.Value("put.hr"));
            EXPECT_EQ("May", reader.Value("value"));
            EXPECT_SEQUENCE(dlg->rec.Take(), {});
        }
        PressArrows(hwndCtl, UpperButtonPoint(hwndCtl));
        ReleaseArrows(hwndCtl);
        Pump(10);
        // The notes of a real click become the expected list for the reader's press, so the two
        // are compared with each other and not with a fixed sequence.
        const std::vector<Event> clicked = dlg->rec.Take();
        EXPECT_EQ("Jun", TextOf(EditOf(hwndCtl)));
        // Back to "May", so that the press starts where the click did and must also end at "Jun".
        Send(hwndCtl, SPM_SETVALUE, 4);
        dlg->rec.Clear();
        {
            ReaderProcess reader(Line(r, "press " + HandleText(hwndCtl) + " 1"));
            EXPECT_EQ(0u, reader.Finish()) << reader.Output();
            EXPECT_EQ(kOk, reader.Value("press.hr"));
        }
        Pump(10);
        EXPECT_EQ("Jun", TextOf(EditOf(hwndCtl)));
        EXPECT_SEQUENCE(dlg->rec.Take(), clicked);
        EXPECT_TRUE(ArrowsAtRest(hwndCtl));
    }
}

TEST_F(AccessRemote, AReadersHookHearsEachNewValue)
{
    for (const ReaderProgram& r : readers) {
        SCOPED_TRACE(r.width);
        Send(hwndCtl, SPM_SETVALUE, 2);
        // The 4 must equal the number of steps below, since the reader is expected to finish by
        // itself after that many events.
        ReaderProcess reader(Line(r, "events " + std::to_string(GetCurrentProcessId()) + " 4"));
        // The first step must wait for this line, or its change could come before the reader is
        // listening.
        ASSERT_TRUE(reader.WaitForLine("ready=")) << reader.Output();
        TakeOneMessage();
        struct Step {
            const char* what;
            std::function<void()> action;
            const char* heard;
        };
        // Each step must leave a text other than the one shown, as an unchanged text raises no
        // event: from "Mar" the texts go to "Apr", "Mar", "Nov" and "D".
        const Step steps[] = {
            {"a key step", [&] { Send(EditOf(hwndCtl), WM_KEYDOWN, VK_UP); Send(EditOf(hwndCtl), WM_KEYUP, VK_UP); },
             "Apr"},
            {"an arrow click", [&] { PressArrows(hwndCtl, LowerButtonPoint(hwndCtl)); ReleaseArrows(hwndCtl); }, "Mar"},
            {"SPM_SETVALUE", [&] { Send(hwndCtl, SPM_SETVALUE, 10); }, "Nov"},
            {"typing", [&] { Send(EditOf(hwndCtl), EM_SETSEL, 0, -1); Send(EditOf(hwndCtl), WM_CHAR, 'D'); }, "D"},
        };
        size_t cHeard = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.action();
            ++cHeard;
            // Waits in slices of 10 ms between pumps, because the reader's hook needs this thread
            // to answer while it reads the value; ten seconds is the limit for a step.
            EXPECT_TRUE(PumpUntil([&] {
                reader.WaitForLine("event", 10);
                return reader.Values("event").size() >= cHeard;
            }, 10000)) << reader.Output();
            const std::vector<std::string> heard = reader.Values("event");
            EXPECT_EQ(s.heard, heard.size() >= cHeard ? heard[cHeard - 1] : std::string());
            // Takes up the real count, so one missing or extra event doesn't shift the later
            // steps. If the second step brought two events, the count would go from 2 to 3 and the
            // third step would wait for a fourth.
            cHeard = heard.size();
        }
        EXPECT_EQ(0u, reader.Finish()) << reader.Output();
        EXPECT_EQ("1", reader.Value("done"));
    }
}

class AccessRemoteHolder : public AccessRemote {
protected:
    // The reader holds the object while `destroy` ends the control; then every call fails.
    void HoldThroughDestruction(const ReaderProgram& r, const std::function<void()>& destroy)
    {
        // Read before the reader starts, as the edit is gone by the time the reader's first
        // reading is compared.
        const std::string shown = TextOf(EditOf(hwndCtl));
        const HeldReading held = HoldAcrossDestruction(r.path, hwndCtl, [&] {
            destroy();
            EXPECT_FALSE(IsWindow(hwndCtl));
        });
        EXPECT_EQ(shown, held.before);
        for (const auto& call : held.after) {
            EXPECT_EQ(kDisconnected, call.second) << call.first;
        }
        EXPECT_TRUE(held.released);
    }
};

TEST_F(AccessRemoteHolder, AHeldObjectFailsCleanlyOnceTheHostDestroysTheControl)
{
    for (const ReaderProgram& r : readers) {
        SCOPED_TRACE(r.width);
        // The pass before destroyed the control, so every pass but the first needs a new dialog.
        if (!IsWindow(hwndCtl)) {
            OpenDialog();
        }
        HoldThroughDestruction(r, [&] { DestroyWindow(hwndCtl); });
    }
}

TEST_F(AccessRemoteHolder, AlsoWhenTheHostDestroysItFromInsideANotification)
{
    for (const ReaderProgram& r : readers) {
        SCOPED_TRACE(r.width);
        if (!IsWindow(hwndCtl)) {
            OpenDialog();
        }
        HoldThroughDestruction(r, [&] {
            // The control is destroyed while its own SPM_STEPUP is still being handled, so the
            // object must be cut off with the control's code still on the stack.
            dlg->rec.onCommand = [&](const Event& n, HWND hwndFrom) {
                if (n.code == SPN_CHANGE && hwndFrom == hwndCtl) {
                    DestroyWindow(hwndCtl);
                }
            };
            Send(hwndCtl, SPM_STEPUP, 1);
            // Taken off again so that no later note of this dialog runs it.
            dlg->rec.onCommand = nullptr;
        });
    }
}

TEST_F(AccessRemoteHolder, TheObjectIsFreedWithTheControlWhenOnlyRemoteReadersHoldIt)
{
    // Every block of the dialogs below is taken and given back while the hooks count.
    dlg.reset();
    // Hooked only once the dialog from SetUp is gone; its blocks were taken uncounted, and freeing
    // them under the hooks would upset the count.
    ApiHooks hooks(ApiHooks::kLocalAlloc);
    ASSERT_HOOKED(hooks, "LocalAlloc", "LocalFree");
    for (const ReaderProgram& r : readers) {
        SCOPED_TRACE(r.width);
        // Each pass has its own baseline, so a block left by one width is reported under that
        // width alone.
        const size_t cBefore = g_api.liveBlocks.size();
        OpenDialog();
        HoldThroughDestruction(r, [&] { DestroyWindow(hwndCtl); });
        // The dialog must be closed before the count, so that a block still live belongs to
        // something that outlasted the control, such as an object kept by a reference of the
        // departed reader.
        dlg.reset();
        EXPECT_EQ(cBefore, g_api.liveBlocks.size());
        EXPECT_EQ(0, g_api.cStrayFrees);
    }
}

} // namespace
