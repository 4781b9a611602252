#include "platform/bitmap_table.h"

#include <gtest/gtest.h>

namespace {

const unsigned char kFirst[] = {'B', 'M', 1};
const unsigned char kSecond[] = {'B', 'M', 2, 2};
const BitmapTableEntry kProgram[] = {{300, kFirst, sizeof kFirst}, {301, kSecond, sizeof kSecond}};
const BitmapTableEntry kLibrary[] = {{301, kFirst, sizeof kFirst}, {302, kSecond, 0}};

} // namespace

TEST(BitmapTableTest, EarlierModulesWinAndEmptyEntriesCountAsMissing) {
    {
        BitmapTableRegistration program("bitmaps-program", kProgram, 2);
        BitmapTableRegistration library("bitmaps-library", kLibrary, 2);
        EXPECT_EQ(FindBitmapResource(300).data(), kFirst);
        EXPECT_EQ(FindBitmapResource(301).data(), kSecond); // the program registered first
        EXPECT_EQ(FindBitmapResource(301).size(), sizeof kSecond);
        EXPECT_TRUE(FindBitmapResource(302).empty());
        EXPECT_TRUE(FindBitmapResource(303).empty());
        RegisterBitmapTable("bitmaps-program", kLibrary, 1); // replaced in its place
        EXPECT_EQ(FindBitmapResource(301).data(), kFirst);
        EXPECT_TRUE(FindBitmapResource(300).empty());
    }
    EXPECT_TRUE(FindBitmapResource(301).empty()); // both left with their registrations
}
