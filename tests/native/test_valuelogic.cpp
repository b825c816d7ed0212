#include <gtest/gtest.h>

#include "valuelogic.h"

TEST(Parse, Basic)
{
    const char* stop = nullptr;
    EXPECT_EQ(SpinParseNumber("12", &stop), 12);
}
