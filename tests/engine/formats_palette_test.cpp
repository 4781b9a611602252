// The book's colour table.
#include "engine/core/formats/palette.h"

#include <gtest/gtest.h>

#include <array>

namespace {
constexpr COLORREF kPureRed = RGB(255, 0, 0);

TEST(FormatsPaletteTest, DefaultsTakeTheSystemColoursForEntriesZeroAndOne) {
    CWSPalette palette;
    // One entry is altered and the flag cleared first, so that SetDefaults has something to
    // restore and the flag seen afterwards is its own doing.
    palette.SetColor(20, kPureRed);
    palette.ClearChanged();
    palette.SetDefaults();
    EXPECT_TRUE(palette.GetFlags() & CWSPalette::kChanged);
    const auto& builtin = CWSPalette::BuiltinColours();
    EXPECT_EQ(palette.GetColor(0), RGB(0, 0, 0)); // window text, headless
    EXPECT_EQ(palette.GetColor(1), RGB(255, 255, 255));
    // Starts at 2 because entries 0 and 1 follow the system colours and not the built-in table.
    for (int i = 2; i < CWSPalette::kEntries; ++i)
        EXPECT_EQ(palette.GetColor(i), builtin[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(palette.GetColor(10), kPureRed);
    EXPECT_EQ(palette.GetColor(63), RGB(0x42, 0x42, 0x42));
    EXPECT_EQ(palette.GetColor(44), RGB(0xA6, 0xCA, 0xF0));
}

TEST(FormatsPaletteTest, IndexesAboveTheTableFoldOrFallBack) {
    CWSPalette palette;
    // Indexes from 64 to 127 lose 64, so 74 reads entry 10 and 127 reads entry 63. Larger and
    // negative ones read entry 0.
    EXPECT_EQ(palette.GetColor(64 + 10), kPureRed);
    EXPECT_EQ(palette.GetColor(127), palette.GetColor(63));
    EXPECT_EQ(palette.GetColor(0x7FFF), palette.GetColor(0));
    EXPECT_EQ(palette.GetColor(-1), palette.GetColor(0));
}

TEST(FormatsPaletteTest, FindNearest) {
    CWSPalette palette;
    // The preferred entry wins if it matches exactly. Otherwise the search runs from entry 8 up to
    // count, capped at 64, and a count of 8 or less leaves nothing to search and gives 8.
    struct Case {
        COLORREF rgb;
        int count, preferred, want;
    };
    const Case cases[] = {
        {kPureRed, 64, 0, 10},              // the first red of the user colours
        {RGB(0, 0, 0), 64, 0, 0},       // exact default keeps 0
        {RGB(255, 255, 255), 64, 1, 1}, // and 1
        {RGB(255, 255, 255), 64, 0, 9}, // 0 is not white: nearest
        {RGB(0, 0, 0), 64, 1, 8},
        {RGB(0, 0, 255), 64, 0, 12},   // also at 39: the lower wins
        {RGB(255, 0, 255), 64, 0, 14}, // also at 33
        {RGB(250, 5, 3), 64, 0, 10},
        {RGB(0x29, 0x70, 0xF8), 64, 0, 48},
        {RGB(0x29, 0x70, 0xF8), 48, 0, 30}, // entries from count on are not searched
        {kPureRed, 8, 0, 8},                    // nothing searched: 8
        {kPureRed, 0, 0, 8},
        {RGB(0x42, 0x42, 0x42), 200, 0, 63}, // count capped at 64
    };
    for (const Case& c : cases) {
        EXPECT_EQ(palette.FindNearest(c.rgb, c.count, c.preferred), c.want)
            << std::hex << c.rgb << std::dec << " count " << c.count << " preferred "
            << c.preferred;
    }
}

TEST(FormatsPaletteTest, FindNearestTiesTakeTheLowerIndex) {
    std::array<COLORREF, CWSPalette::kEntries> colours{};
    colours.fill(RGB(255, 255, 255));
    colours[20] = RGB(100, 0, 0);
    // Both entries are off by 50 in red and 50 in green, so they tie however the channels are
    // weighed. The white filler is much farther away.
    colours[30] = RGB(0, 100, 0); // as far from (50, 50, 0) as entry 20
    CWSPalette palette;
    palette.SetAll(colours.data());
    EXPECT_EQ(palette.FindNearest(RGB(50, 50, 0), 64, 0), 20);
    colours[20] = RGB(0, 0, 0);
    palette.SetAll(colours.data());
    // Being preferred does not help an entry that differs: the search goes on and finds the only
    // black one, 20.
    EXPECT_EQ(palette.FindNearest(RGB(0, 0, 0), 64, 0), 20); // entry 0 is white now
    EXPECT_EQ(palette.FindNearest(RGB(1, 0, 0), 64, 0), 20);
}

TEST(FormatsPaletteTest, RangesCoverOnlyTheUserColours) {
    CWSPalette palette;
    const CWSPalette before = palette;
    // Larger than the 57 colours of the longest refused case, so even a call that wrongly went
    // through would stay inside the array.
    std::array<COLORREF, 60> colours{};
    colours.fill(kPureRed);
    struct Case {
        int first, count;
        WBError want;
    };
    // Ranges count from the first user colour, entry 8, and there are 56 of them. So 50 + 10 and
    // 55 + 2 run over the end, as does a count of 57 from 0.
    const Case refused[] = {{50, 10, 2}, {-1, 1, 2}, {0, 57, 2}, {55, 2, 2}, {0, -1, 2}};
    for (const Case& c : refused) {
        EXPECT_EQ(palette.SetRange(c.first, c.count, colours.data()), c.want)
            << c.first << "," << c.count;
        // Uses the same array as target. It has to stay red, since SetRange takes its colours from
        // it further down.
        EXPECT_EQ(palette.GetRange(c.first, c.count, colours.data()), c.want);
    }
    // A refused range must change nothing, not even the part that would have fitted.
    for (int i = 0; i < CWSPalette::kEntries; ++i)
        EXPECT_EQ(palette.GetColor(i), before.GetColor(i)) << i;

    // Range positions 54 and 55 are entries 62 and 63, the last two; 61 must keep its colour.
    EXPECT_EQ(palette.SetRange(54, 2, colours.data()), 0);
    EXPECT_EQ(palette.GetColor(62), kPureRed);
    EXPECT_EQ(palette.GetColor(63), kPureRed);
    EXPECT_EQ(palette.GetColor(61), before.GetColor(61));
    std::array<COLORREF, 56> read{};
    EXPECT_EQ(palette.GetRange(0, 56, read.data()), 0);
    EXPECT_EQ(read[0], before.GetColor(8));
    EXPECT_EQ(read[55], kPureRed);
}

TEST(FormatsPaletteTest, SettersMarkTheChangeAndIgnoreForeignIndexes) {
    CWSPalette palette;
    const CWSPalette before = palette;
    // Cleared so that the flag checked below can come from nothing but the SetEntry calls.
    palette.ClearChanged();
    palette.SetEntry(64, 1, 2, 3);
    palette.SetEntry(-1, 1, 2, 3);
    EXPECT_FALSE(palette.GetFlags() & CWSPalette::kChanged);
    for (int i = 0; i < CWSPalette::kEntries; ++i)
        EXPECT_EQ(palette.GetColor(i), before.GetColor(i));
    palette.SetEntry(30, 1, 2, 3);
    EXPECT_EQ(palette.GetColor(30), RGB(1, 2, 3));
    EXPECT_TRUE(palette.GetFlags() & CWSPalette::kChanged);

    CWSPalette copy;
    copy.ClearChanged();
    // Copying equal colours is no change, so the flag stays down; the second copy differs in entry
    // 30 and raises it.
    copy.CopyFrom(before); // nothing differs
    EXPECT_FALSE(copy.GetFlags() & CWSPalette::kChanged);
    copy.CopyFrom(palette);
    EXPECT_TRUE(copy.GetFlags() & CWSPalette::kChanged);
    EXPECT_EQ(copy.GetColor(30), RGB(1, 2, 3));
}
} // namespace
