/*
 * Runs whole books through recalculation and checks the chain it leaves: the order of the formula
 * cells, their flags and their values. A test enters formulas and numbers, calls Recalc and reads
 * the results back from the fixture's book, so later steps in a test build on earlier ones. To
 * tell whether the walk computed a cell, a test first recalculates, then writes a stale mark over
 * the result, makes its edit and recalculates again. A mark that survives means the cell was
 * passed over, so marks have to go in after the first Recalc.
 */
#include "calc_chain_test_support.h"

#include "engine/core/calc/chain_refs.h"
#include "engine/core/framework/errors.h"

#include <memory>
#include <set>

namespace {
class CalcChainTest : public ChainTest {};

TEST_F(CalcChainTest, CellsFollowWhatTheyReadWhateverTheOrderOfEntry) {
    Formula("A1", "B1+1");
    Formula("B1", "C1*2");
    Formula("C1", "3");
    Recalc();
    EXPECT_EQ(Order(), "C1 B1 A1");
    EXPECT_EQ(Value("A1"), 7);
    EXPECT_EQ(Value("B1"), 6);
    // A finished recalculation leaves nothing flagged: no changed chain, no rebuild and no pending
    // walk.
    EXPECT_EQ(Book().GetFlags() &
                  (CWBBook::kChainChanged | CWBBook::kChainRebuild | CWBBook::kRecalcPending),
              0);
}

TEST_F(CalcChainTest, ReadsThroughAreasAndOtherSheetsComeFirst) {
    AddSheets(2);
    // C2 on the third sheet is 4, so B2 is 40. The sum over B1:B3 is 40 + 1 with B1 empty, and
    // adding C2 once more gives 45.
    Formula("A1", "SUM(B1:B3)+Sheet3!C2");
    Formula("B2", "Sheet3!C2*10");
    Formula("C2", "4", 2);
    Number("B3", 1);
    Recalc();
    EXPECT_EQ(Order(), "2!C2 B2 A1");
    EXPECT_EQ(Value("A1"), 45);
}

TEST_F(CalcChainTest, ALongChainOfCellsBuildsWithoutDeepCalls) {
    // From row 2 on, each B cell reads the one above it, so a builder that made a nested call per
    // reference would go about 20,000 calls deep here.
    const int rows = 20'000;
    for (int r = 1; r <= rows; ++r)
        Number(("A" + std::to_string(r)).c_str(), 1);
    // Entered last first, so every build descends the whole chain at once.
    for (int r = rows; r >= 2; --r)
        Formula(("B" + std::to_string(r)).c_str(),
                ("B" + std::to_string(r - 1) + "+A" + std::to_string(r)).c_str());
    Formula("B1", "A1");
    Recalc();
    std::vector<CWBFmlaCell*> cells = CalcChainCells(Book());
    ASSERT_EQ(cells.size(), static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        ASSERT_EQ(cells[static_cast<size_t>(r)]->GetPos().row, r);
    EXPECT_EQ(Value(("B" + std::to_string(rows)).c_str()), rows);
}

TEST_F(CalcChainTest, ACycleIsFoundAndEveryCellOnItsPathTurnsVolatile) {
    Formula("C1", "A1+1");
    Formula("A1", "B1");
    Formula("B1", "A1");
    Formula("D1", "5");
    Recalc();
    EXPECT_TRUE(Book().HasFlags(CWBBook::kCircular));
    EXPECT_TRUE(IsVolatile("A1"));
    EXPECT_TRUE(IsVolatile("B1"));
    EXPECT_TRUE(IsVolatile("C1")); // it led into the cycle
    EXPECT_FALSE(IsVolatile("D1"));
    EXPECT_EQ(CalcChainCells(Book()).size(), 4u);
    // The mark goes with the cycle.
    Formula("B1", "7");
    // Giving B1 a constant breaks the loop, and this recalculation has to take back both the
    // book's flag and the cells' marks.
    Recalc();
    EXPECT_FALSE(Book().HasFlags(CWBBook::kCircular));
    EXPECT_FALSE(IsVolatile("A1"));
}

struct VolatileCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> formulas;
    // Positions on the first sheet, without a sheet prefix. As a set it ignores chain order.
    std::set<std::string> volatileCells;
};

class CalcChainVolatileTest : public CalcChainTest,
                              public ::testing::WithParamInterface<VolatileCase> {};

TEST_P(CalcChainVolatileTest, VolatileMarksReachEveryCellThatReadsThem) {
    AddSheets(2);
    std::unique_ptr<CWBBook> other(NewBook()); // what [Other.xls]Data reads
    ASSERT_EQ(other->SetBookName("Other.xls", 0), WBERR_NONE);
    ASSERT_EQ(other->GetSheet(0)->SetName("Data", false, false), WBERR_NONE);
    for (const auto& [at, text] : GetParam().formulas)
        Formula(at, text);
    Recalc();
    std::set<std::string> marked;
    for (CWBFmlaCell* cell : CalcChainCells(Book()))
        if (cell->GetCalcFlags() & CWBFmlaCell::kVolatile)
            marked.insert(A1(cell->GetPos()));
    // Whole sets are compared, so a cell marked without cause fails too, such as C1 reading A6
    // just below the area A1:A5.
    EXPECT_EQ(marked, GetParam().volatileCells) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcChainVolatileTest,
    ::testing::Values(
        VolatileCase{"RAND and its readers, directly and through others",
                     {{"A1", "RAND()"}, {"B1", "A1+1"}, {"C1", "B1*2"}, {"D1", "5"}},
                     {"A1", "B1", "C1"}},
        VolatileCase{"readers entered before the volatile cell",
                     {{"C1", "B1*2"}, {"B1", "A1+1"}, {"A1", "NOW()"}, {"D1", "C1-C1"}},
                     {"A1", "B1", "C1", "D1"}},
        VolatileCase{"through an area",
                     {{"A3", "RAND()"}, {"B1", "SUM(A1:A5)"}, {"C1", "A6"}},
                     {"A3", "B1"}},
        VolatileCase{"INDIRECT", {{"A1", "INDIRECT(\"B1\")"}, {"B1", "2"}}, {"A1"}},
        VolatileCase{"a reference into another book",
                     {{"A1", "[Other.xls]Data!B2"}, {"B1", "A1"}, {"C1", "1"}},
                     {"A1", "B1"}},
        // Compiled without the volatile attribute, yet the chain cannot
        // know what the add-in reads.
        VolatileCase{
            "an add-in call", {{"A1", "MYADDIN(1)"}, {"B1", "A1+1"}, {"C1", "2"}}, {"A1", "B1"}}),
    [](const ::testing::TestParamInfo<VolatileCase>& info) { return std::to_string(info.index); });

TEST_F(CalcChainTest, ReferenceListsRecordWhatAFormulaReads) {
    AddSheets(2);
    DefineName("Total", "$D$4");
    Formula("A1", "B2+SUM(C1:C3)+Sheet3!E5+Total");
    Recalc();
    CWBFmlaCell* cell = Cell("A1");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetCalcFlags() & CWBFmlaCell::kAnalyse, 0);
    EXPECT_TRUE(cell->GetCalcFlags() & CWBFmlaCell::kHas3D);
    EXPECT_TRUE(cell->GetCalcFlags() & CWBFmlaCell::kUsesNames);
    CWBRefListReader reader(
        {static_cast<CWBRefStore::Page*>(cell->m_refListPage), cell->m_refListOffset});
    std::vector<std::string> seen;
    CWBRefRecord r;
    while (reader.Next(&r))
        seen.push_back(std::to_string(r.kind) + ":" + std::to_string(r.row1) + "," +
                       std::to_string(r.col1) + "," + std::to_string(r.row2) + "," +
                       std::to_string(r.col2) + "/" + std::to_string(r.flags & kRefFromName) +
                       (r.kind == kRefListName ? "#" + std::to_string(r.name) : ""));
    // Each entry is kind:row1,col1,row2,col2/from-name, zero-based, in the order the formula
    // reads: B2, C1:C3, Sheet3!E5, then name 1 itself, followed by the $D$4 that its formula
    // reads, with the from-name bit set.
    EXPECT_EQ(seen, (std::vector<std::string>{"1:1,1,1,1/0", "2:0,2,2,2/0", "4:4,4,4,4/0",
                                              "5:0,0,0,0/0#1", "1:3,3,3,3/1"}));
    // Rows read absolutely and relatively land in their spans.
    EXPECT_TRUE(cell->GetCalcFlags() & CWBFmlaCell::kSecondSpanValid);
    // The second span gathers the relative rows on the cell's own sheet: row 1 from B2 and rows 0
    // to 2 from C1:C3. Row 4 of Sheet3!E5 stays out of it.
    EXPECT_EQ(cell->m_secondSpan[0], 0);
    EXPECT_EQ(cell->m_secondSpan[1], 2);
    EXPECT_TRUE(cell->GetCalcFlags() & CWBFmlaCell::kFirstSpanValid);
    // The first span takes the absolute row 3, which comes in only through the name's $D$4.
    EXPECT_EQ(cell->m_firstSpan[0], 3);
    EXPECT_EQ(cell->m_firstSpan[1], 3);
}

TEST_F(CalcChainTest, AnAbsoluteNameIsFollowedOncePerBuildARelativeOneAtEveryUse) {
    DefineName("Fixed", "$C$1");
    DefineName("Here", "A2");
    DefineName("Nested", "Fixed+1");
    Formula("A1", "Fixed+Here+Nested");
    Formula("C1", "2");
    Recalc();
    const BYTE follow = CWBFormula::kNameToFollow;
    // Masking with both bits checks one as clear and the other as set. Fixed reads $C$1 wherever
    // it is used, so it need not be followed again, while Here and Nested keep the follow bit.
    EXPECT_EQ(NameFormula(1).flags & (follow | CWBFormula::kNameAbsoluteOnly),
              CWBFormula::kNameAbsoluteOnly);
    EXPECT_EQ(NameFormula(2).flags & (follow | CWBFormula::kNameRelative),
              follow | CWBFormula::kNameRelative);
    EXPECT_EQ(NameFormula(3).flags & (follow | CWBFormula::kNameUsesNames),
              follow | CWBFormula::kNameUsesNames);
    EXPECT_EQ(Order(), "C1 A1");
}

TEST_F(CalcChainTest, ARelativeNameIsFollowedFromTheCellThatUsesIt) {
    DefineName("Below", "A2"); // one row down
    Formula("B1", "Below");
    Formula("B2", "C5+1");
    Number("C5", 1);
    Recalc();
    // Used in B1, the name means B2, so B2 has to come first although no reference to it stands in
    // B1's text.
    EXPECT_EQ(Order(), "B2 B1");
    EXPECT_EQ(Value("B1"), 2);
    Number("C5", 10);
    Recalc();
    EXPECT_EQ(Value("B2"), 11);
    EXPECT_EQ(Value("B1"), 11);
}

// Each pass of A1/2+1 from 0 halves the distance to 2: after n passes A1
// is 2 - 2^(1-n).
TEST_F(CalcChainTest, ACircularFormulaSettlesWithIterationAndIsWalkedOnceWithout) {
    Formula("A1", "A1/2+1");
    Book().ClearFlags(CWBBook::kIterationAllowed);
    Recalc();
    EXPECT_EQ(Value("A1"), 1);
    EXPECT_TRUE(Book().HasFlags(CWBBook::kCircular));

    Book().SetFlags(CWBBook::kIterationAllowed | CWBBook::kRecalcPending);
    Recalc();
    // Solves the formula above for n: 1.75 would give 1 - log2(0.25) = 3. Should A1 round to
    // exactly 2, log2(0) makes the count infinite and the upper bound fails, so the walk has to
    // stop before that.
    const double passes = 1 - std::log2(2 - Value("A1"));
    EXPECT_GT(passes, 5);
    EXPECT_LT(passes, 100);
    EXPECT_NEAR(Value("A1"), 2.0, 0.002);

    Book().SetMaxIterations(3);
    // Writing 0 restarts the series, which would otherwise go on from near 2. Three passes then
    // give 1, 1.5 and 1.75.
    Number("A1", 0); // back to a value, then the formula again
    Formula("A1", "A1/2+1");
    Recalc();
    EXPECT_EQ(Value("A1"), 1.75);
}

TEST_F(CalcChainTest, AnUnchangedResultLeavesItsReadersAlone) {
    Number("A1", 5);
    Formula("B1", "A1*0");
    Formula("C1", "B1+1");
    Number("D1", 7);
    Formula("E1", "D1+1");
    Formula("F1", "SUM(A1:A3)");
    Recalc();
    for (const char* cell : {"C1", "E1", "F1"})
        MarkStale(cell);
    // A1 feeds B1 and, through the area, F1. B1 stays 0, so C1 is passed over, and E1 depends on
    // D1 alone.
    Number("A1", 6);
    Recalc();
    EXPECT_EQ(Value("F1"), 6);
    EXPECT_TRUE(IsStale("C1")); // B1 gave 0 again
    EXPECT_TRUE(IsStale("E1"));
    Number("D1", 8);
    Recalc();
    EXPECT_EQ(Value("E1"), 9);
    MarkStale("E1");
    Recalc();
    EXPECT_TRUE(IsStale("E1"));
    EXPECT_TRUE(IsStale("C1"));
}

TEST_F(CalcChainTest, ANameWhoseDefinitionChangedRecalculatesItsUsers) {
    DefineName("Rate", "3");
    Formula("A1", "Rate*2");
    Formula("B1", "4");
    Recalc();
    MarkStale("A1");
    MarkStale("B1");
    Book().MarkNameChanged(1);
    Book().SetFlags(CWBBook::kRecalcPending);
    Recalc();
    EXPECT_EQ(Value("A1"), 6);
    EXPECT_TRUE(IsStale("B1"));
    EXPECT_FALSE(Book().IsNameChanged(1));
}

TEST_F(CalcChainTest, WithoutIncrementalCalculationEveryFormulaIsWalked) {
    Number("A1", 5);
    Formula("B1", "A1*0");
    Formula("C1", "B1+1");
    // The same three cells as in AnUnchangedResultLeavesItsReadersAlone: B1 stays 0, yet C1 is now
    // computed again and 0 + 1 replaces the mark.
    Book().ClearOptions(CWBBook::kIncremental);
    Recalc();
    MarkStale("C1");
    Number("A1", 6);
    Recalc();
    EXPECT_EQ(Value("C1"), 1);
}

TEST_F(CalcChainTest, AValueEditFromTheHostDuringTheEndEventIsKeptForTheNextRecalculation) {
    Number("A1", 1);
    Formula("B1", "A1+1");
    Recalc();
    RecordingView view;
    view.Watch(&Book());
    bool edited = false;
    WBError formulaEdit = WBERR_NONE;
    view.onEvent = [&](UINT code) {
        if (code == CWBBook::kEventCalcStart)
            formulaEdit = sheet->SetCellFormula(3, 3, "=1", 0);
        // The flag limits the edit to the first end event. Otherwise the second Recalc would edit
        // again.
        if (code != CWBBook::kEventCalcDone || edited)
            return;
        edited = true;
        Number("A1", 5);
    };
    Book().SetFlags(CWBBook::kRecalcPending);
    Recalc();
    EXPECT_EQ(formulaEdit, WBERR_WRONG_REQUEST);
    EXPECT_TRUE(Book().HasFlags(CWBBook::kRecalcPending));
    // B1 is still 1 + 1: the edit came after the walk and waits for the next one, which gives 5 +
    // 1.
    EXPECT_EQ(Value("B1"), 2);
    Recalc();
    EXPECT_EQ(Value("B1"), 6);
    // The callback refers to locals that are destroyed before view, so it is taken off first.
    view.onEvent = nullptr;
}

TEST_F(CalcChainTest, ACellThatGaveWayToAValueIsNotWalked) {
    Formula("A1", "2");
    Formula("B1", "A1+1");
    Recalc();
    // The number takes the place of the formula. Were the old formula still walked, A1 would fall
    // back to 2 and B1 to 3.
    Number("A1", 10);
    Recalc();
    EXPECT_EQ(Value("A1"), 10);
    EXPECT_EQ(Value("B1"), 11);
    EXPECT_EQ(Order(), "B1");
}
} // namespace
