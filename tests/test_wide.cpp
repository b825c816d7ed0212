// What differs between the 32-bit and the 64-bit DLL: the control's extra bytes, numbers taken
// from the low 32 bits of full-width message parameters, and pointers above 4 GiB.
#include "arrowdrive.h"
#include "valuehost.h"

#include <cstring>

namespace {

const bool kWide = sizeof(void*) == 8;

// Bits that a 64-bit host may leave above a 32-bit number in wParam or lParam.
ULONG_PTR WithJunk(DWORD dwLow)
{
    return static_cast<ULONG_PTR>(dwLow) | (static_cast<ULONG_PTR>(kWide ? 0xA5C3F00Du : 0u) << 16 << 16);
}

// Memory above 4 GiB, where a pointer does not fit 32 bits.
void* AllocHigh(SIZE_T cb)
{
    for (ULONG_PTR base = static_cast<ULONG_PTR>(1) << 16 << 16; base != 0; base <<= 1) {
        void* pv = VirtualAlloc(reinterpret_cast<void*>(base), cb, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (pv != NULL) {
            return pv;
        }
        if (base >= static_cast<ULONG_PTR>(1) << 16 << 16 << 12) {
            break;
        }
    }
    return VirtualAlloc(NULL, cb, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
}

class Wide : public ::testing::Test {
protected:
    Host host;
    HWND ctl = host.Create(SPS_ARROWS);
};

} // namespace

TEST_F(Wide, ExtraBytesHoldZeroThenTheRecordPointer)
{
    WNDCLASSA wc = {};
    ASSERT_TRUE(GetClassInfoA(SpinModule(), SPIN_CLASS, &wc));
    EXPECT_EQ(wc.cbWndExtra, 4 + static_cast<int>(sizeof(LONG_PTR)));
    EXPECT_EQ(wc.cbWndExtra, SPIN_EXTRA_BYTES);
    ASSERT_TRUE(GetClassInfoA(SpinModule(), SPIN_ARROWS_CLASS, &wc));
    EXPECT_EQ(wc.cbWndExtra, 4);

    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(GetWindowLongA(ctl, 0), 0);
    EXPECT_NE(GetWindowLongPtrA(ctl, 4), 0);
    // The record found there holds full-width handles: the control is its own arrow owner, and
    // its focus report makes it the control that its arrows drive.
    Send(ctl, WM_COMMAND, MAKEWPARAM(kEditId, EN_SETFOCUS), reinterpret_cast<LPARAM>(EditOf(ctl)));
    EXPECT_EQ(DrivenByArrows(ctl), ctl);

}

TEST_F(Wide, NumbersComeFromTheLowThirtyTwoBits)
{
    if (!kWide) {
        GTEST_SKIP() << "32-bit parameters have no upper bits";
    }
    EXPECT_EQ(Send(ctl, SPM_SETRANGE, WithJunk(10), static_cast<LPARAM>(WithJunk(static_cast<DWORD>(-5)))), TRUE);
    INT nUpper = 0, nLower = 0;
    EXPECT_EQ(Send(ctl, SPM_GETRANGE, reinterpret_cast<WPARAM>(&nUpper), reinterpret_cast<LPARAM>(&nLower)), TRUE);
    EXPECT_EQ(nUpper, 10);
    EXPECT_EQ(nLower, -5);

    EXPECT_EQ(Send(ctl, SPM_SETVALUE, WithJunk(static_cast<DWORD>(-3))), TRUE);
    EXPECT_EQ(ValueOf(ctl), -3);
    EXPECT_EQ(Send(ctl, SPM_STEPUP, WithJunk(4)), TRUE);
    EXPECT_EQ(ValueOf(ctl), 1);
    EXPECT_EQ(TextOf(EditOf(ctl)), "1");

    // lParam 0 in its low 32 bits asks for the integer, whatever lies above.
    INT nValue = 99;
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(&nValue), static_cast<LPARAM>(WithJunk(0))), TRUE);
    EXPECT_EQ(nValue, 1);

    const char* items[] = {"red", "green", "blue"};
    const std::vector<std::string> shown = {"red", "green", "blue"};
    EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items), static_cast<LPARAM>(WithJunk(3))), TRUE);
    EXPECT_EQ(ItemsShownBy(ctl), shown);
    EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items), static_cast<LPARAM>(WithJunk(0))), 0);
    EXPECT_EQ(ItemsShownBy(ctl), shown);
}

TEST_F(Wide, PointersAboveFourGigabytes)
{
    if (!kWide) {
        GTEST_SKIP() << "a 32-bit process has no memory above 4 GiB";
    }
    char* high = static_cast<char*>(AllocHigh(4096));
    ASSERT_NE(high, nullptr);
    ASSERT_GT(reinterpret_cast<ULONG_PTR>(high), 0xFFFFFFFFull) << "no memory above 4 GiB to be had";

    // The list array and its strings live up there.
    const char** items = reinterpret_cast<const char**>(high);
    char* strings = high + 64;
    std::strcpy(strings, "alpha");
    std::strcpy(strings + 16, "beta");
    items[0] = strings;
    items[1] = strings + 16;
    EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(items), 2), TRUE);
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 1), TRUE);
    EXPECT_EQ(TextOf(EditOf(ctl)), "beta");

    char* buffer = high + 256;
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(buffer), MAKELPARAM(32, 0)), TRUE);
    EXPECT_STREQ(buffer, "beta");

    EXPECT_EQ(Send(ctl, SPM_SETRANGE, 50, 40), TRUE);
    INT* pnHigh = reinterpret_cast<INT*>(high + 512);
    *pnHigh = 0;
    SetEditText(ctl, "42");
    EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(pnHigh), 0), TRUE);
    EXPECT_EQ(*pnHigh, 42);
    EXPECT_EQ(Send(ctl, SPM_GETRANGE, reinterpret_cast<WPARAM>(pnHigh), reinterpret_cast<LPARAM>(pnHigh + 1)), TRUE);
    EXPECT_EQ(pnHigh[0], 50);
    EXPECT_EQ(pnHigh[1], 40);
    VirtualFree(high, 0, MEM_RELEASE);
}
