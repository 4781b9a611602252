// The stored-cell walk through which the aggregate functions read ranges
// (ForEachStoredCell) against the general cell iterator (CWBCellIter): the
// same cells in the same order, the same stop, and so the same results and
// the same first error for every function that walks a range.
#include "engine/core/book/iterators.h"
#include "engine/core/functions/stored_cells.h"
#include "engine/core/model/fmla_cell.h"
#include "func_test_support.h"

#include <string>
#include <tuple>
#include <vector>

namespace {
using Visit = std::tuple<LONG, LONG, const CWBValue*>;

class StoredCellsWalkTest : public FuncTest {
protected:
    void SetUp() override {
        FuncTest::SetUp();
        // Row 0: a number, a text, a truth value, an error, and a cell far
        // right, past every short row's end.
        Put(0, 0).SetNumber(1.5);
        Put(0, 1).SetText("seven");
        Put(0, 2).SetBool(true);
        Put(0, 3).SetError(WBVAL_DIV0);
        Put(0, kWBMaxCol).SetNumber(4);
        // Row 1 is missing; row 2 is held but has no cell.
        Sheet()->GetRowCreate(2);
        // Row 3: a blank cell (a format alone), a gap, then a number.
        Sheet()->CreateCell(3, 0);
        Put(3, 5).SetNumber(-2);
        // Row 4 ends at column 0.
        Put(4, 0).SetNumber(8);
        // Rows 5 to 9 down column 0: numbers, an error, a formula's result.
        Put(5, 0).SetNumber(1e300);
        Put(6, 0).SetNumber(1e300);
        Put(7, 0).SetError(WBVAL_NA);
        Put(8, 0).SetNumber(0.1);
        auto* formula = CWBFmlaCell::New(0);
        Sheet()->GetRowCreate(9)->SetCell(0, formula);
        formula->Value().SetNumber(0.2);
        Put(9, 1).SetBool(false);
        // The sheet's last row.
        Put(12, 1).SetError(WBVAL_REF);
        Put(12, 2).SetNumber(3);
        // The second sheet, for areas across sheets.
        Put2(0, 0).SetNumber(10);
        Put2(12, 2).SetError(WBVAL_NUM);
    }

    // The cells each walk visits, stopping after `stopAfter` cells (-1: none).
    std::vector<Visit> Walked(const CWBRange& range, int stopAfter, bool* completed) {
        std::vector<Visit> seen;
        *completed = ForEachStoredCell(Sheet(), range, [&](LONG row, LONG col, const CWBValue& v) {
            seen.emplace_back(row, col, &v);
            return static_cast<int>(seen.size()) != stopAfter;
        });
        return seen;
    }
    std::vector<Visit> Iterated(const CWBRange& range) {
        std::vector<Visit> seen;
        CWBCellIter cells(Sheet(), range);
        for (CWBCell* cell = cells.First(); cell != nullptr; cell = cells.Next())
            seen.emplace_back(cells.GetRow(), cells.GetCol(), &cell->Value());
        return seen;
    }
};

std::string Describe(const CWBRange& r) {
    return std::to_string(r.row1) + "," + std::to_string(r.col1) + ":" + std::to_string(r.row2) +
           "," + std::to_string(r.col2);
}

// Blanks, texts, errors, truth values; ranges across row ends, past the
// sheet's last row and column, wholly outside, reversed, one cell, whole.
const std::vector<CWBRange> kRanges = {
    {0, 0, 0, 3},
    {0, 0, 12, 0},
    {0, 0, kWBMaxRow, kWBMaxCol},
    {1, 0, 2, kWBMaxCol},
    {3, 1, 4, 6},
    {4, 0, 4, kWBMaxCol},
    {5, 0, 40, 0},
    {13, 0, 100, 10},
    {0, 4, 12, 4},
    {0, 3, 12, 5},
    {10, 0, 5, 0},
    {0, 3, 12, 1},
    {7, 0, 7, 0},
    {12, 0, kWBMaxRow, 2},
    {0, kWBMaxCol, 0, kWBMaxCol},
    {2, 0, 9, 1},
    {0, 200, 12, kWBMaxCol},
};

TEST_F(StoredCellsWalkTest, VisitsTheCellsTheIteratorVisitsInItsOrder) {
    for (const CWBRange& range : kRanges) {
        bool completed = false;
        const std::vector<Visit> iterated = Iterated(range);
        EXPECT_EQ(Walked(range, -1, &completed), iterated) << Describe(range);
        EXPECT_TRUE(completed) << Describe(range);
        // Stopped at each cell in turn: the cells up to it, and false.
        for (size_t stop = 1; stop <= iterated.size(); ++stop) {
            const std::vector<Visit> walked = Walked(range, static_cast<int>(stop), &completed);
            EXPECT_EQ(walked, std::vector<Visit>(iterated.begin(), iterated.begin() + stop))
                << Describe(range) << " stopped at " << stop;
            EXPECT_FALSE(completed) << Describe(range) << " stopped at " << stop;
        }
    }
}

// Each function over a range gives what it gives over the range's stored
// cells as single-cell references in the iterator's order: the same
// numbers in the same order (the same rounding) and the same first error.
TEST_F(StoredCellsWalkTest, FunctionsOverARangeAgreeWithTheIteratorsCells) {
    const char* functions[] = {"SUM", "PRODUCT", "SUMSQ", "AVERAGE", "COUNT", "COUNTA", "MAX",
                               "MIN", "STDEV",   "VAR",   "AND",     "OR",    "NPV"};
    for (const CWBRange& range : kRanges) {
        std::vector<FuncArg> cells;
        for (const Visit& visit : Iterated(range))
            cells.push_back(Ref(std::get<0>(visit), std::get<1>(visit)));
        if (cells.empty() || cells.size() > 29)
            continue; // no call of single cells, or more than a call takes
        const FuncArg area = Range(range.row1, range.col1, range.row2, range.col2);
        for (const char* name : functions) {
            std::vector<FuncArg> overArea{area};
            std::vector<FuncArg> overCells = cells;
            if (std::string(name) == "NPV") { // the rate comes first
                overArea.insert(overArea.begin(), FuncArg(0.1));
                overCells.insert(overCells.begin(), FuncArg(0.1));
            }
            const std::string expected = Show(CallFunc(name, overCells));
            EXPECT_EQ(Show(CallFunc(name, overArea)), expected) << name << " " << Describe(range);
        }
    }
}

// Areas across sheets walk each sheet's cells in sheet order: the first
// error met is the first sheet's.
TEST_F(StoredCellsWalkTest, AnAreaAcrossSheetsMeetsTheFirstSheetsErrorFirst) {
    const FuncArg lastRows = FuncArg::Area3D(Book(), 0, 1, {12, 0, 12, 2});
    EXPECT_EQ(Show(CallFunc("SUM", {lastRows})), Show(CallFunc("SUM", {Ref(12, 1)})));
    const FuncArg firstCells = FuncArg::Area3D(Book(), 0, 1, {0, 0, 0, 0});
    EXPECT_EQ(CallFunc("SUM", {firstCells}).GetNumber(), 11.5);
}
} // namespace
