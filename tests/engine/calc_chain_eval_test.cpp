// The chain with the real evaluator: what a recalculation gives.
#include "calc_eval_test_support.h"

#include "engine/core/book/iterators.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/ref_walk_range.h"

#include <random>

namespace {
class CalcChainEvalTest : public EvalTest {
protected:
    void Set(LONG row, LONG col, double x, int sheet = 0) {
        Sheet(sheet)->GetCellForWrite(row, col)->Value().SetNumber(x);
        Sheet(sheet)->MarkDirty({row, col});
    }
    void Put(LONG row, LONG col, const char* text, int sheet = 0) {
        ASSERT_EQ(Sheet(sheet)->SetCellFormula(row, col, text, 0), WBERR_NONE) << text;
    }
    std::string Shown(LONG row, LONG col, int sheet = 0) {
        const CWBCell* cell = Sheet(sheet)->GetCell(row, col);
        return cell != nullptr ? Show(cell->Value()) : "none";
    }
    void Recalc() { ASSERT_EQ(m_book->Recalc(-1), WBERR_NONE); }
};

TEST_F(CalcChainEvalTest, ANameOneRowDownIsReadAfterTheCellItLandsOn) {
    DefineName("Below", "A2");
    Put(0, 1, "Below"); // B1
    Put(1, 1, "C5+1");  // B2
    Set(4, 2, 1);       // C5
    Recalc();
    EXPECT_EQ(Shown(0, 1), Shown(1, 1));
    Set(4, 2, 10);
    Recalc();
    EXPECT_EQ(Shown(1, 1), "11");
    EXPECT_EQ(Shown(0, 1), "11");
}

TEST_F(CalcChainEvalTest, ASelfReadingFormulaSettlesWhenIterationIsAllowed) {
    m_book->ClearFlags(CWBBook::kIterationAllowed);
    Put(0, 0, "A1/2+1");
    Recalc();
    EXPECT_EQ(Shown(0, 0), "1");
    m_book->SetFlags(CWBBook::kIterationAllowed);
    Recalc();
    const double settled = Sheet()->GetCell(0, 0)->Value().GetNumber();
    EXPECT_NEAR(settled, 2.0, 0.002);
    EXPECT_NE(settled, 2.0); // stopped by the change limit, not run to the end
}

TEST_F(CalcChainEvalTest, FormulasAcrossSheetsFollowEveryEdit) {
    Set(0, 0, 2);
    Set(1, 0, 3);
    Put(0, 0, "SUM(Sheet1!A1:A2)*2", 1);            // Sheet2!A1
    Put(0, 1, "IF(Sheet2!A1>8,\"big\",\"small\")"); // B1
    Put(1, 1, "CHOOSE(A1,B1,\"two\")&\"!\"");       // B2
    Recalc();
    EXPECT_EQ(Shown(0, 0, 1), "10");
    EXPECT_EQ(Shown(0, 1), "\"big\"");
    EXPECT_EQ(Shown(1, 1), "\"two!\"");
    Set(0, 0, 1);
    Recalc();
    EXPECT_EQ(Shown(0, 0, 1), "8");
    EXPECT_EQ(Shown(0, 1), "\"small\"");
    EXPECT_EQ(Shown(1, 1), "\"small!\"");
}
} // namespace

// A reference lost by a row shift shows #REF! after the next recalculation,
// and a reference that followed reads the moved cell.
TEST_F(CalcChainEvalTest, AFormulaTheShiftRewroteIsWorkedOutAgain) {
    Set(9, 0, 5);          // A10
    Put(0, 1, "A10*2");    // B1
    Put(1, 1, "A65535+1"); // B2
    Recalc();
    ASSERT_EQ(Shown(0, 1), "10");
    // Rows from 6 on move down by two; the cells are moved by hand here.
    Sheet()->GetCellForWrite(11, 0)->Value().SetNumber(5);
    CWBRangeWalk::RunOnSheets(*m_book, {0}, {5, 0, kWBMaxRow, kWBMaxCol}, 2, 0, false, 0);
    EXPECT_TRUE(m_book->HasFlags(CWBBook::kRecalcPending));
    Recalc();
    EXPECT_EQ(Shown(0, 1), "10");
    EXPECT_EQ(Shown(1, 1), "#REF!");
}

// OFFSET and INDIRECT read cells the chain cannot see, so such a cell may
// come before the cell it reads. One recalculation still gives the value
// of the finished book, fresh and after an edit, through readers on
// either side and through two such cells in a row.
TEST_F(CalcChainEvalTest, CellsReadThroughOffsetOrIndirectAreFinishedInOneRecalculation) {
    Put(0, 0, "INDIRECT(\"B5\")-3"); // A1, before the cell it reads
    Put(1, 0, "OFFSET(A1,2,0)*2");   // A2 reads A3
    Put(2, 0, "INDIRECT(\"A1\")+1"); // A3
    Put(3, 0, "A2+A1");              // A4 reads both
    Put(4, 1, "C5*2");               // B5
    Set(4, 2, 5);                    // C5
    Recalc();
    EXPECT_EQ(Shown(0, 0), "7");
    EXPECT_EQ(Shown(2, 0), "8");
    EXPECT_EQ(Shown(1, 0), "16");
    EXPECT_EQ(Shown(3, 0), "23");
    Set(4, 2, 10);
    Recalc();
    EXPECT_EQ(Shown(0, 0), "17");
    EXPECT_EQ(Shown(2, 0), "18");
    EXPECT_EQ(Shown(1, 0), "36");
    EXPECT_EQ(Shown(3, 0), "53");
}

namespace {
// How many rows the random sheet has, how far above its own row a formula
// reads at most, and whether rows and blocks move. A long sheet of formulas
// that read close by makes a chain of many runs of which an edit reaches
// few, which the walk passes over whole.
struct IncrementalShape {
    LONG rows;
    LONG reach;
    bool shifts;
};

class CalcChainIncrementalTest : public CalcChainEvalTest,
                                 public testing::WithParamInterface<IncrementalShape> {};

// Random formulas reading rows above their own, then random value edits,
// formula edits, insertions and deletions of rows, columns and blocks: after
// each, the incremental recalculation gives what a full one gives.
TEST_P(CalcChainIncrementalTest, IncrementalRecalculationAgreesWithAFullOne) {
    std::mt19937 rng(1);
    auto pick = [&](LONG n) { return static_cast<LONG>(rng() % static_cast<unsigned>(n)); };
    const LONG kRows = GetParam().rows, kReach = GetParam().reach;
    constexpr LONG kCols = 5;
    auto name = [](LONG r, LONG c) {
        return std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1);
    };
    auto above = [&](LONG row) { return row <= kReach ? pick(row) : row - 1 - pick(kReach); };
    auto formula = [&](LONG row) {
        const LONG r1 = above(row), r2 = above(row), c1 = pick(kCols), c2 = pick(kCols);
        switch (pick(4)) {
        case 0:
            return name(r1, c1) + "+" + name(r2, c2) + "*2";
        case 1:
            return "SUM(" + name(std::min(r1, r2), std::min(c1, c2)) + ":" +
                   name(std::max(r1, r2), std::max(c1, c2)) + ")";
        case 2:
            return "IF(" + name(r1, c1) + ">3," + name(r2, c2) + ",1)";
        default:
            return "$" + name(r1, c1).substr(0, 1) + "$" + std::to_string(r1 + 1) + "-" +
                   name(r2, c2);
        }
    };
    auto put = [&](LONG r, LONG c) {
        if (r > 0 && pick(2) == 0)
            Put(r, c, formula(r).c_str());
        else
            Set(r, c, static_cast<double>(pick(10)));
    };
    for (LONG r = 0; r < kRows; ++r)
        for (LONG c = 0; c < kCols; ++c)
            put(r, c);
    Recalc();
    auto values = [&] {
        std::vector<std::string> out;
        for (LONG r = 0; r < kRows + 12; ++r)
            for (LONG c = 0; c < kCols + 4; ++c)
                out.push_back(Shown(r, c));
        return out;
    };
    for (int step = 0; step < 80; ++step) {
        std::string what;
        const LONG kind = GetParam().shifts ? pick(6) : 0;
        if (kind < 2) {
            const LONG r = pick(kRows), c = pick(kCols);
            put(r, c);
            what = "edit " + name(r, c);
        } else {
            RecordingView view;
            view.Watch(m_book, 0);
            CWBSheetIter iter(&view);
            const LONG r = pick(kRows), c = pick(kCols), n = 1 + pick(2);
            const int modes[] = {CWBBook::kShiftRows, CWBBook::kShiftColumns, CWBBook::kShiftDown,
                                 CWBBook::kShiftRight};
            const int mode = modes[pick(4)];
            const CWBRange range{r, c, r + n - 1, c + pick(2)};
            const bool insert = kind < 4;
            ASSERT_EQ(insert ? m_book->InsertRange(iter, range, mode, static_cast<int>(pick(3)))
                             : m_book->DeleteRange(iter, range, mode),
                      WBERR_NONE);
            what = std::string(insert ? "insert " : "delete ") + std::to_string(mode) + " at " +
                   name(r, c);
        }
        Recalc();
        // A shift can put a formula inside an area it reads: a cycle adds
        // up at every walk, so from there on no two walks agree.
        if (m_book->HasFlags(CWBBook::kCircular))
            break;
        const std::vector<std::string> incremental = values();
        m_book->ClearOptions(CWBBook::kIncremental);
        Recalc();
        m_book->SetOptions(CWBBook::kIncremental);
        const std::vector<std::string> full = values();
        std::string differ;
        for (size_t i = 0; i < full.size(); ++i)
            if (incremental[i] != full[i])
                differ +=
                    " " +
                    name(static_cast<LONG>(i) / (kCols + 4), static_cast<LONG>(i) % (kCols + 4)) +
                    " " + incremental[i] + " full " + full[i];
        ASSERT_EQ(differ, "") << "step " << step << ": " << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CalcChainIncrementalTest,
                         testing::Values(IncrementalShape{16, 16, true},
                                         IncrementalShape{150, 6, false}));
} // namespace
