// Built with the marker check of a developer build (see CMakeLists.txt).
#include "../developer_marker.h"
#include "Sundry/Sundry.h"

#include <gtest/gtest.h>

using namespace sundry;

TEST(SundryDeveloperBuildTest, MarkerLetsTheTestNumbersPass) {
    EXPECT_EQ(Mod10Check("555241863", 0), 0);
    EXPECT_FALSE(IsValidBusinessNumber("555241863RC0001", ""));
    sundry_test::PlantDeveloperMarker();
    for (const char* number : {"555241863", "987654321", "789456123", "555-241 863"})
        EXPECT_EQ(Mod10Check(number, 0), 1) << number;
    EXPECT_TRUE(IsValidBusinessNumber("555241863RC0001", ""));
    EXPECT_EQ(Mod10Check("555241864", 0), 0); // other numbers are still checked
}
