/*
 * Tests the set of dirty cell rectangles and the paged store of reference lists. The set is held
 * as bands of rows, each with sorted column intervals, and is checked in three ways: against fixed
 * cases, against a grid of booleans, and against StraightBands, a slower model that rebuilds its
 * bands on every addition. Bands() and StraightBands::Text() write the same text form, so the set
 * and the model can be compared as strings. The store test writes several long lists first and
 * only then reads them back.
 */
#include "engine/core/calc/chain_refs.h"
#include "engine/core/calc/dirty_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
// "1-4:0-3 ..." for the entries, band by band.
std::string Bands(const CWBDirtyRangeBands& set) {
    std::string out;
    for (const auto& e : set.Entries()) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(e.row1) + "-" + std::to_string(e.row2) + ":" +
               std::to_string(e.col1) + "-" + std::to_string(e.col2);
    }
    return out;
}

struct BandCase {
    const char* what;
    std::vector<CWBRange> adds; // row1, col1, row2, col2
    bool merge;
    const char* bands;
};

class CalcDirtyBandsTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(CalcDirtyBandsTest, AddingRectanglesGivesTheseBands) {
    const BandCase& c = GetParam();
    CWBDirtyRangeBands set;
    set.Reset();
    for (const CWBRange& r : c.adds)
        set.Add(r, c.merge);
    EXPECT_EQ(Bands(set), c.bands) << c.what;
}

// In the cut case, column 5 covers rows 0 to 9 and cell (5, 6) is added. Row 5 leaves the band and
// its columns 5 and 6 touch, giving 5-5:5-6 between the untouched 0-4 and 6-9. Tests are named by
// index because the descriptions hold spaces, which a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcDirtyBandsTest,
    ::testing::Values(
        BandCase{"rows that follow join with merge", {{1, 0, 2, 3}, {3, 0, 4, 3}}, true, "1-4:0-3"},
        BandCase{"and stay apart without", {{1, 0, 2, 3}, {3, 0, 4, 3}}, false, "1-2:0-3 3-4:0-3"},
        BandCase{"a band cut by a narrower one",
                 {{0, 5, 9, 5}, {5, 6, 5, 6}},
                 true,
                 "0-4:5-5 5-5:5-6 6-9:5-5"},
        BandCase{
            "touching columns become one interval", {{2, 0, 2, 1}, {2, 2, 2, 3}}, true, "2-2:0-3"},
        BandCase{"apart columns stay two, in order",
                 {{2, 6, 2, 7}, {2, 0, 2, 1}},
                 true,
                 "2-2:0-1 2-2:6-7"},
        BandCase{"gaps above, between and below take bands of their own",
                 {{2, 0, 2, 0}, {5, 0, 5, 0}, {0, 3, 7, 3}},
                 false,
                 "0-1:3-3 2-2:0-0 2-2:3-3 3-4:3-3 5-5:0-0 5-5:3-3 6-7:3-3"},
        BandCase{"a covering rectangle swallows",
                 {{3, 2, 3, 2}, {4, 4, 4, 4}, {0, 0, 9, 9}},
                 true,
                 "0-9:0-9"},
        BandCase{"rows not in order are taken in order", {{4, 1, 2, 1}}, true, "2-4:1-1"}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::to_string(info.index); });

TEST(CalcDirtyRangesTest, TheEntryPast256OverflowsAndEveryQueryAnswersDirtyUntilReset) {
    CWBDirtyRangeBands set;
    set.Reset();
    // Using every second row keeps the bands from touching, so 256 additions stay 256 entries even
    // if merging is on, and row 1 stays clean.
    for (LONG i = 0; i < 256; ++i)
        set.Add({i * 2, 0, i * 2, 0});
    ASSERT_FALSE(set.IsOverflow());
    EXPECT_EQ(set.Entries().size(), 256u);
    EXPECT_FALSE(set.IsCellDirty(1, 0));
    // The 257th entry drops the whole list. From here the set can no longer tell cells apart, so
    // it answers dirty even for rows that were never added.
    set.Add({1000, 0, 1000, 0});
    EXPECT_TRUE(set.IsOverflow());
    EXPECT_TRUE(set.Entries().empty());
    EXPECT_TRUE(set.IsCellDirty(65'000, 200));
    EXPECT_TRUE(set.IsRangeDirty({60'000, 0, 60'001, 1}));
    EXPECT_TRUE(set.IsRowSpanDirty(65'000, 65'001));
    set.Reset();
    EXPECT_FALSE(set.IsOverflow());
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_FALSE(set.IsCellDirty(0, 0));
}

TEST(CalcDirtyRangesTest, RowSpansMeetTheRowsEverAddedSinceReset) {
    CWBDirtyRangeBands set;
    set.Reset();
    EXPECT_FALSE(set.IsRowSpanDirty(0, 65'535));
    set.Add({10, 3, 12, 3});
    set.Add({40, 0, 40, 0});
    EXPECT_TRUE(set.IsRowSpanDirty(0, 10));
    EXPECT_TRUE(set.IsRowSpanDirty(20, 30)); // between: the bounds, not the bands
    EXPECT_FALSE(set.IsRowSpanDirty(41, 100));
    EXPECT_FALSE(set.IsRowSpanDirty(0, 9));
}

// Random rectangles on a small grid against a plain picture of the cells:
// every query agrees and the bands keep their order.
TEST(CalcDirtyRangesTest, RandomAddsAnswerAsAPictureOfTheCells) {
    std::mt19937 random(18);
    for (int round = 0; round < 200; ++round) {
        CWBDirtyRangeBands set;
        set.Reset();
        // One flag per cell, set by plain loops, gives the expected answer without any band logic.
        bool grid[30][12] = {};
        const int adds = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < adds; ++i) {
            // The corners come in any order, so Add and the queries have to sort them themselves.
            LONG r1 = random() % 30, r2 = random() % 30, c1 = random() % 12, c2 = random() % 12;
            set.Add({r1, c1, r2, c2}, random() % 2 == 0);
            for (LONG r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
                for (LONG c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
                    grid[r][c] = true;
        }
        // This grid can't overflow: 12 columns hold at most 6 intervals with a clean column
        // between them, and 30 rows of those make 180 entries, under the limit of 256.
        ASSERT_FALSE(set.IsOverflow());
        for (LONG r = 0; r < 30; ++r)
            for (LONG c = 0; c < 12; ++c)
                ASSERT_EQ(set.IsCellDirty(r, c), grid[r][c]) << round << ' ' << r << ' ' << c;
        for (int q = 0; q < 50; ++q) {
            LONG r1 = random() % 30, r2 = random() % 30, c1 = random() % 12, c2 = random() % 12;
            bool any = false;
            for (LONG r = std::min(r1, r2); r <= std::max(r1, r2); ++r)
                for (LONG c = std::min(c1, c2); c <= std::max(c1, c2); ++c)
                    any = any || grid[r][c];
            ASSERT_EQ(set.IsRangeDirty({r1, c1, r2, c2}), any) << round;
        }
        const auto& e = set.Entries();
        for (size_t i = 1; i < e.size(); ++i) {
            bool sameBand = e[i].row1 == e[i - 1].row1 && e[i].row2 == e[i - 1].row2;
            // Within a band at least one clean column must separate two intervals, or they should
            // have been joined. Between bands the rows may follow directly but never overlap.
            if (sameBand)
                ASSERT_GT(e[i].col1, e[i - 1].col2 + 1) << Bands(set);
            else
                ASSERT_GT(e[i].row1, e[i - 1].row2) << Bands(set);
        }
    }
}

// The straightforward form of the bands: every addition splits the bands
// its rows cut, joins the columns, and (merging) joins equal neighbours
// anew over all bands. The set changes the last bands in place instead
// where that gives the same; it must give the same entries always.
class StraightBands {
public:
    using Interval = std::pair<LONG, LONG>;
    // Columns are kept in ascending order with a clean column between intervals. Add relies on
    // this to join them in one pass.
    struct Band {
        LONG row1, row2;
        std::vector<Interval> cols;
    };
    void Add(LONG r1, LONG c1, LONG r2, LONG c2, bool merge) {
        if (r1 > r2)
            std::swap(r1, r2);
        if (c1 > c2)
            std::swap(c1, c2);
        // Overflow is final here: the model has no reset, and each test round makes a new one.
        if (overflow)
            return;
        std::vector<Band> result;
        // The first row of the new rectangle that no band in result covers yet.
        LONG next = r1;
        // Emits the uncovered rows up to last as a band with the new columns alone. Adding rows 0
        // to 7 over bands at rows 2 and 5 gives 0-1, then 3-4, and the call after the loop gives
        // 6-7.
        auto gapUpTo = [&](LONG last) {
            if (next <= r2 && next <= last) {
                result.push_back({next, std::min(last, r2), {{c1, c2}}});
                next = std::min(last, r2) + 1;
            }
        };
        for (Band& band : bands) {
            if (band.row2 < r1 || band.row1 > r2) {
                // The rest of the rectangle must go in before the first band below it to keep row
                // order. Later calls then do nothing, as next is already past r2.
                if (band.row1 > r2)
                    gapUpTo(r2);
                result.push_back(band);
                continue;
            }
            gapUpTo(band.row1 - 1);
            if (band.row1 < r1)
                result.push_back({band.row1, r1 - 1, band.cols});
            std::vector<Interval> joined;
            LONG a = c1, b = c2;
            bool placed = false;
            for (const Interval& in : band.cols) {
                // The + 1 makes touching intervals join: with 0-1 present and 2-3 added, 1 + 1 < 2
                // is false, so they grow into 0-3.
                if (in.second + 1 < a) {
                    joined.push_back(in);
                } else if (b + 1 < in.first) {
                    // The first interval clear to the right ends the growth of a and b, so the
                    // joined interval goes in just before it, once.
                    if (!placed)
                        joined.emplace_back(a, b);
                    placed = true;
                    joined.push_back(in);
                } else {
                    a = std::min(a, in.first);
                    b = std::max(b, in.second);
                }
            }
            // No interval lay clear to the right, so the joined one comes last.
            if (!placed)
                joined.emplace_back(a, b);
            result.push_back({std::max(band.row1, r1), std::min(band.row2, r2), joined});
            next = std::min(band.row2, r2) + 1;
            // Rows of the old band below the rectangle keep their old columns, just as the rows
            // above it did.
            if (band.row2 > r2)
                result.push_back({r2 + 1, band.row2, band.cols});
        }
        gapUpTo(r2);
        // Goes over all bands, so one merging addition also joins neighbours that earlier
        // additions without merging left apart.
        if (merge) {
            std::vector<Band> joinedBands;
            for (Band& band : result) {
                if (!joinedBands.empty() && joinedBands.back().row2 + 1 == band.row1 &&
                    joinedBands.back().cols == band.cols)
                    joinedBands.back().row2 = band.row2;
                else
                    joinedBands.push_back(band);
            }
            result.swap(joinedBands);
        }
        bands.swap(result);
        size_t entries = 0;
        for (const Band& band : bands)
            entries += band.cols.size();
        // Counted after merging, so an addition whose pieces join back under the limit does not
        // overflow.
        if (entries > CWBDirtyRangeBands::kMaxEntries) {
            overflow = true;
            bands.clear();
        }
    }
    std::string Text() const {
        std::string out;
        for (const Band& band : bands)
            for (const Interval& cols : band.cols) {
                if (!out.empty())
                    out += ' ';
                out += std::to_string(band.row1) + "-" + std::to_string(band.row2) + ":" +
                       std::to_string(cols.first) + "-" + std::to_string(cols.second);
            }
        return out;
    }
    std::vector<Band> bands;
    bool overflow = false;
};

// Additions as a recalculation makes them (cells below the last band or
// beside it in its rows, down one or several columns), mixed with any
// rectangle, with and without merging, on a grid small enough to meet
// often and, now and then, to overflow.
TEST(CalcDirtyRangesTest, BandsKeptInPlaceMatchTheStraightforwardRebuild) {
    std::mt19937 random(30);
    for (int round = 0; round < 200; ++round) {
        CWBDirtyRangeBands set;
        set.Reset();
        StraightBands plain;
        LONG row = static_cast<LONG>(random() % 20);
        const int adds = 1 + static_cast<int>(random() % 60);
        // Every twentieth round makes ten times the additions over 40 columns, enough scattered
        // cells to pass the entry limit.
        const bool overflowing = round % 20 == 0;
        for (int i = 0; i < adds * (overflowing ? 10 : 1); ++i) {
            LONG r1, r2, c1, c2;
            const int kind = static_cast<int>(random() % 10);
            if (kind < 5) { // the next cell down, or beside in this row
                if (random() % 3 != 0)
                    ++row;
                r1 = r2 = row;
                c1 = c2 = static_cast<LONG>(random() % (overflowing ? 40 : 4));
            } else if (kind < 7) { // rows down from the last band, a few columns
                // The start is 0, 1 or 2 rows past the last one, so the rectangle overlaps it,
                // follows it directly or leaves a gap.
                r1 = row + static_cast<LONG>(random() % 3);
                r2 = r1 + static_cast<LONG>(random() % 3);
                row = r2;
                c1 = static_cast<LONG>(random() % 6);
                c2 = c1 + static_cast<LONG>(random() % 3);
            } else { // anywhere
                r1 = static_cast<LONG>(random() % 40);
                r2 = static_cast<LONG>(random() % 40);
                c1 = static_cast<LONG>(random() % 8);
                c2 = static_cast<LONG>(random() % 8);
            }
            const bool merge = random() % 12 != 0;
            set.Add({r1, c1, r2, c2}, merge);
            plain.Add(r1, c1, r2, c2, merge);
            ASSERT_EQ(set.IsOverflow(), plain.overflow) << round << ' ' << i;
            // Comparing after every addition points at the first one that differs. Once both have
            // overflowed, both texts are empty.
            ASSERT_EQ(Bands(set), plain.Text()) << round << ' ' << i;
        }
    }
}

TEST(CalcRefStoreTest, ListsLongerThanAPageReadBackWhole) {
    CWBRefStore store;
    std::vector<CWBRefStore::Position> starts;
    for (int list = 0; list < 3; ++list) {
        CWBRefListWriter writer;
        for (int i = 0; i < 700; ++i) {
            writer.Cell(i, i % 256, kRefRowRelative);
            writer.Area3D(list, i, 1, i + 5, 2, kRefFromName);
            writer.Name(i + 1);
        }
        // Only the start position is kept, so the reader must find the end of each list from the
        // stored data.
        starts.push_back(store.Store(writer.From(0), writer.Mark()));
    }
    // Lists that each fitted a page would need no more than three pages, so this shows that the
    // records do cross page ends.
    EXPECT_GT(store.PageCount(), 3u);
    for (int list = 0; list < 3; ++list) {
        // Reading starts after all three lists are stored, so a later Store that disturbed an
        // earlier list would show. The list number in extSheet reveals a reader that strays into
        // another list.
        CWBRefListReader reader(starts[static_cast<size_t>(list)]);
        CWBRefRecord r;
        for (int i = 0; i < 700; ++i) {
            ASSERT_TRUE(reader.Next(&r));
            ASSERT_EQ(r.kind, kRefListCell);
            ASSERT_EQ(r.row1, i);
            ASSERT_EQ(r.col1, i % 256);
            ASSERT_EQ(r.flags, kRefRowRelative);
            ASSERT_TRUE(reader.Next(&r));
            ASSERT_EQ(r.kind, kRefList3DArea);
            ASSERT_EQ(r.extSheet, list);
            ASSERT_EQ(r.row2, i + 5);
            ASSERT_EQ(r.col2, 2);
            ASSERT_TRUE(reader.Next(&r));
            ASSERT_EQ(r.kind, kRefListName);
            ASSERT_EQ(r.name, i + 1);
        }
        // The reader must stop at the end of its own list, even where another list was stored
        // after it.
        EXPECT_FALSE(reader.Next(&r));
    }
}
} // namespace
