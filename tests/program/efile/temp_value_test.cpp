#include "Ledgerly/efile/TempValue.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TempValueTest, SetsForTheBlockAndRestoresOnEveryWayOut) {
    int flag = 0;
    {
        CTempValue guard(flag, 1);
        EXPECT_EQ(flag, 1);
    }
    EXPECT_EQ(flag, 0);

    flag = 7;
    {
        CTempValue guard(flag);
        EXPECT_EQ(flag, 0) << "the target-only form sets 0";
    }
    EXPECT_EQ(flag, 7);

    flag = 0;
    EXPECT_THROW(
        {
            CTempValue guard(flag, 1);
            throw std::runtime_error("leave the block");
        },
        std::runtime_error);
    EXPECT_EQ(flag, 0);
}

TEST(TempValueTest, NestedGuardsRestoreTheOuterValueLast) {
    int flag = 3;
    {
        CTempValue outer(flag, 1);
        {
            CTempValue inner(flag, 2);
            EXPECT_EQ(flag, 2);
        }
        EXPECT_EQ(flag, 1);
    }
    EXPECT_EQ(flag, 3);
}

} // namespace
