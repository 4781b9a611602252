// The chain builder's index of formula cells against a plain search: on
// random sheets of formula cells, some passed over before the index is made
// and some after, the next cell of an area from any place in row order is
// the one a cell-by-cell walk over the area finds.
#include "engine/core/calc/chain.h"
#include "engine/core/calc/chain_scan.h"
#include "engine/core/framework/allocators.h"
#include "engine/core/model/fmla_cell.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace calc_chain_scan_test {
constexpr int kSheets = 3;
constexpr LONG kRows = 40;
constexpr LONG kCols = 8;

struct Grid {
    // 0 no formula, 1 a formula that matters, 2 one passed over.
    int state[kSheets][kRows][kCols] = {};
};

// The first cell that matters in the area at (row, col) or after, row by row.
bool PlainNext(const Grid& grid, int sheet, const CWBRange& area, LONG* row, LONG* col) {
    for (LONG r = std::max(area.row1, *row); r <= std::min(area.row2, kRows - 1); ++r)
        for (LONG c = std::max<LONG>(area.col1, 0); c <= std::min(area.col2, kCols - 1); ++c) {
            if (r == *row && c < *col)
                continue;
            if (grid.state[sheet][r][c] == 1) {
                *row = r;
                *col = c;
                return true;
            }
        }
    return false;
}

TEST(CalcChainScanTest, TheNextCellIsTheOneAWalkOverTheAreaFinds) {
    std::mt19937 random(4);
    for (int round = 0; round < 200; ++round) {
        Grid grid;
        std::vector<std::unique_ptr<CWBFmlaCell>> cells;
        std::vector<CWBChainScanIndex::Place> places;
        for (int s = 0; s < kSheets; ++s)
            for (LONG r = 0; r < kRows; ++r)
                for (LONG c = 0; c < kCols; ++c) {
                    if (random() % 3 != 0)
                        continue;
                    cells.emplace_back(CWBFmlaCell::New(0));
                    // Some are placed before the index exists; a volatile
                    // one still matters.
                    const int kind = static_cast<int>(random() % 6);
                    WORD flags = 0;
                    if (kind == 0)
                        flags = kChainCellPlaced;
                    if (kind == 1)
                        flags = static_cast<WORD>(kChainCellPlaced | WORD{CWBFmlaCell::kVolatile});
                    cells.back()->SetCalcFlags(flags);
                    grid.state[s][r][c] = kind == 0 ? 2 : 1;
                    places.push_back({s, {r, c}, cells.back().get()});
                }
        CWBChainScanIndex index;
        index.PassOver(0, 0, 0); // before the index is made: no effect
        index.Build(kSheets, places);
        for (int step = 0; step < 200; ++step) {
            if (random() % 3 == 0) {
                const auto& place = places[random() % places.size()];
                if (grid.state[place.sheet][place.at.row][place.at.col] == 1) {
                    index.PassOver(place.sheet, place.at.row, place.at.col);
                    grid.state[place.sheet][place.at.row][place.at.col] = 2;
                }
            }
            index.PassOver(0, kRows + 5, 3);                              // no formula there
            const int sheet = static_cast<int>(random() % (kSheets + 1)); // one past the last
            LONG r1 = static_cast<LONG>(random() % kRows),
                 r2 = static_cast<LONG>(random() % (kRows + 5));
            LONG c1 = static_cast<LONG>(random() % kCols),
                 c2 = static_cast<LONG>(random() % (kCols + 2));
            if (r1 > r2)
                std::swap(r1, r2);
            if (c1 > c2)
                std::swap(c1, c2);
            const CWBRange area{r1, c1, r2, c2};
            LONG row = r1 + static_cast<LONG>(random() % 3),
                 col = c1 + static_cast<LONG>(random() % 4);
            // Walk the whole area as a scan does, one found cell after another.
            for (int found = 0; found < kRows * kCols; ++found) {
                LONG plainRow = row, plainCol = col;
                const bool plain =
                    sheet < kSheets && PlainNext(grid, sheet, area, &plainRow, &plainCol);
                const bool indexed = index.Next(sheet, area, &row, &col);
                ASSERT_EQ(indexed, plain) << round << ' ' << step;
                if (!plain)
                    break;
                ASSERT_EQ(row, plainRow) << round << ' ' << step;
                ASSERT_EQ(col, plainCol) << round << ' ' << step;
                ++col;
            }
        }
    }
    // The cells are gone; their chunks go back as at the engine's unload.
    // A second chunk is linked from the first one's poisoned header, where
    // the leak check does not look, so it would be reported as lost.
    CompactHeaps();
}
} // namespace calc_chain_scan_test
