// test_access_sta.cpp - a host whose thread entered a single-threaded apartment before any
// reader came: readers in the host's process and in processes of both widths are served from
// the host's own message loop, and a held object is cut off when the control is destroyed. A
// program of its own: the other programs' hosts never enter COM.
#include "accessread.h"

#include <memory>

namespace {

const int kLabel = 10;
const int kField = 11;
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

class AccessApartment : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(NULL)));
        fEntered = true;
        dlg.reset(new Dialog({{"Static", SS_LEFT, kLabel, 5, 5, 40, 10, "&Month:"},
                              {SPIN_CLASS, SPS_ARROWS | WS_TABSTOP, kField, 50, 5, 60, 14, ""}}));
        hwndCtl = dlg->Item(kField);
        Send(hwndCtl, SPM_SETLIST, reinterpret_cast<WPARAM>(kMonths), 12);
        Send(hwndCtl, SPM_SETVALUE, 2);
        UpdateWindow(dlg->hwnd());
        dlg->rec.Clear();
    }

    void TearDown() override
    {
        dlg.reset();
        if (fEntered) {
            CoUninitialize();
        }
    }

    std::unique_ptr<Dialog> dlg;
    HWND hwndCtl = NULL;
    bool fEntered = false;
};

TEST_F(AccessApartment, ReadersOfThisProcessAndOfBothWidthsAreServedFromTheHostsLoop)
{
    AccessRef acc = AccessFromWindow(EditOf(hwndCtl));
    ASSERT_TRUE(acc);
    EXPECT_EQ("Month:", ReadElement(acc.get()).name);
    EXPECT_EQ("Mar", AccValue(acc.get()));
    for (const ReaderProgram& r : ReaderPrograms()) {
        SCOPED_TRACE(r.width);
        ASSERT_FALSE(r.path.empty()) << "the " << r.width << " reader is missing: build both trees";
        ReaderProcess reader("\"" + r.path + "\" put " + HandleText(hwndCtl) + " may");
        EXPECT_EQ(0u, reader.Finish()) << reader.Output();
        EXPECT_EQ("0x00000000", reader.Value("put.hr"));
        EXPECT_EQ("May", reader.Value("value"));
        EXPECT_SEQUENCE(dlg->rec.Take(), {{SPN_CHANGE, kField, "may"}, {SPN_CHANGE, kField, "May"}});
        Send(hwndCtl, SPM_SETVALUE, 2);
        dlg->rec.Clear();
    }
    EXPECT_EQ("Mar", AccValue(acc.get()));
}

TEST_F(AccessApartment, AHeldObjectIsCutOffWhenTheControlIsDestroyed)
{
    for (const ReaderProgram& r : ReaderPrograms()) {
        SCOPED_TRACE(r.width);
        ASSERT_FALSE(r.path.empty()) << "the " << r.width << " reader is missing: build both trees";
        if (!IsWindow(hwndCtl)) {
            SetUp();
        }
        AccessRef acc = AccessFromWindow(hwndCtl);
        ASSERT_TRUE(acc);
        const HeldReading held = HoldAcrossDestruction(r.path, hwndCtl, [&] { DestroyWindow(hwndCtl); });
        EXPECT_EQ("Mar", held.before);
        // The apartment's stub is gone: what the reader gets is COM's own error for that.
        for (const auto& call : held.after) {
            EXPECT_EQ("0x8", call.second.substr(0, 3)) << call.first << " " << call.second;
        }
        EXPECT_TRUE(held.released);
        BSTR bstr = NULL;
        EXPECT_EQ(RPC_E_DISCONNECTED, acc->get_accValue(ChildVariant(CHILDID_SELF), &bstr));
        dlg.reset();
        CoUninitialize();
        fEntered = false;
    }
}

} // namespace
