#include "Sundry/Sundry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace sundry;

namespace {

TEST(IdentifiersTest, GuidTextForms) {
    CString braced = CreateGUIDCString(0);
    CString bare = CreateGUIDCString(1);
    EXPECT_EQ(braced.GetLength(), 38);
    EXPECT_EQ(braced[0], '{');
    EXPECT_EQ(braced[37], '}');
    EXPECT_EQ(bare.GetLength(), 36);
    EXPECT_EQ(bare.FindOneOf("{}abcdef"), -1);
}

TEST(IdentifiersTest, RandomStaysInRangeAndAlwaysEnds) {
    struct Case {
        int low, high;
    };
    for (const Case& c : std::vector<Case>{{0, 32767},  // covers every value drawn
                                           {-5, 40000}, // the same
                                           {INT_MIN, INT_MAX},
                                           {0, 32766}, // one value outside
                                           {100, 200},
                                           {40000, 50000}, // nothing drawn is inside
                                           {-7, -3}}) {
        for (int i = 0; i < 20; ++i) {
            int r = random(c.low, c.high);
            EXPECT_GE(r, c.low) << c.low << ".." << c.high;
            EXPECT_LE(r, c.high) << c.low << ".." << c.high;
        }
    }
    EXPECT_EQ(random(9, 9), 9);
    EXPECT_EQ(random(9, 8), 9); // an empty span gives low
    EXPECT_EQ(random(INT_MAX, INT_MAX), INT_MAX);
}

TEST(IdentifiersTest, CraTestKey) {
    struct Case {
        const char* key;
        int result;
    };
    for (const Case& c : std::vector<Case>{
             {"ABCDX", 1}, {"ABCX", 0}, {"ABCDx", 0}, {"ABCDEFX", 1}, {"XABCD", 0}, {"", 0}}) {
        EXPECT_EQ(IsCRATestKey(c.key), c.result) << c.key;
    }
}

} // namespace
