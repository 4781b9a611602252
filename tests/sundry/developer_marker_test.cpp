#include "Sundry/Sundry.h"
#include "developer_marker.h"

#include <gtest/gtest.h>

using namespace sundry;

// A release build checks the developer's test numbers like any others, even
// with the marker present.
TEST(SundryDeveloperMarkerTest, TestNumbersRefusedWithTheMarker) {
    sundry_test::PlantDeveloperMarker();
#ifdef HARBINLOW_DEVELOPER
    EXPECT_EQ(Mod10Check("555241863", 0), 1);
    EXPECT_TRUE(IsValidBusinessNumber("555241863RC0001", ""));
#else
    EXPECT_EQ(Mod10Check("555241863", 0), 0);
    EXPECT_EQ(Mod10Check("987654321", 0), 0);
    EXPECT_EQ(Mod10Check("789456123", 0), 0);
    EXPECT_FALSE(IsValidBusinessNumber("555241863RC0001", ""));
#endif
}
