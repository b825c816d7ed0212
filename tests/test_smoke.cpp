/*
 * Creates a control with arrows, sets its range and a value, and expects the edit to show it.
 */
#include "spintest.h"

TEST(Smoke, CreatesAControl)
{
    Host host;
    HWND hwnd = host.Create(SPS_ARROWS);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_NE(Record(hwnd), nullptr);
    EXPECT_EQ(Send(hwnd, SPM_SETRANGE, 12, 1), TRUE);
    EXPECT_EQ(Send(hwnd, SPM_SETVALUE, 5), TRUE);
    EXPECT_EQ(TextOf(EditOf(hwnd)), "5");
    DestroyWindow(hwnd);
}
