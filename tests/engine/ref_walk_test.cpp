// The reference walks: how formulas, names, rules and anchors follow cells
// and sheets that move. Formulas are compiled by the parser and read back as
// text, so each case reads as the user would see it.
#include "calc_chain_test_support.h"

#include "engine/core/book/ext_book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/name.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/calc/chain_refs.h"
#include "engine/core/calc/ref_walk.h"
#include "engine/core/calc/ref_walk_ext.h"
#include "engine/core/calc/ref_walk_move.h"
#include "engine/core/calc/ref_walk_range.h"
#include "engine/core/calc/ref_walk_sheets.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/model/row.h"

namespace {

constexpr LONG kEnd = kWBMaxRow;

class RefWalkTest : public ChainTest {
protected:
    std::string Text(const BYTE* tokens, int length, LONG row = 0, LONG col = 0) {
        CWBFormulaTextContext context{Env(), row, col, true};
        return FormulaText(context, tokens, length);
    }
    std::string Text(const char* a1, int sheetIndex = 0) {
        CWBFmlaCell* cell = Cell(a1, sheetIndex);
        if (cell == nullptr)
            return "none";
        // Cell formulas count their 3-D offsets from A1.
        return Text(cell->Formula().Tokens(), cell->Formula().length);
    }
    std::string NameText(int index) {
        return Text(NameFormula(index).Tokens(), NameFormula(index).length);
    }
    // The sheet span of the book's external-sheet entry `index`.
    std::pair<int, int> Span(int index) {
        const CWBExtSheet* entry = Book().GetExtSheet(index);
        EXPECT_NE(entry, nullptr) << index;
        return entry != nullptr ? std::make_pair(entry->GetFirst(), entry->GetLast())
                                : std::make_pair(-9, -9);
    }
    // Whole rows (or columns) from `first` on move by the shift on sheet 0.
    static CWBRange RowsFrom(LONG row) { return {row, 0, kEnd, kWBMaxCol}; }
    static CWBRange ColsFrom(LONG col) { return {0, col, kEnd, kWBMaxCol}; }
};

struct RangeCase {
    const char* formula;
    CWBRange source;
    LONG dr, dc;
    bool overwrite;
    int edge;
    const char* expected;
};

// Formulas sit in row 1 of column Z, out of every moved block.
TEST_F(RefWalkTest, ShiftedCellsCarryTheirReferences) {
    const CWBRange ins2at6{5, 0, kEnd, kWBMaxCol}; // two rows inserted in front of row 6
    const CWBRange del6to7{7, 0, kEnd, kWBMaxCol}; // rows 6 and 7 deleted
    const CWBRange ins3at5{4, 0, kEnd, kWBMaxCol}; // three rows inserted in front of row 5
    const CWBRange insColC{0, 2, kEnd, kWBMaxCol}; // one column inserted in front of C
    const CWBRange colAFrom5{4, 0, kEnd, 0};       // cells of column A from row 5 down by one
    const CWBRange blockA1C3{0, 0, 2, 2};          // a block that stops short of the sheet's end
    const CWBRange blockA4A10{3, 0, 9, 0};
    const CWBRange blockA8B9{7, 0, 8, 1};
    const RangeCase cases[] = {
        {"A10", ins2at6, 2, 0, false, 0, "A12"},
        {"$A$10", ins2at6, 2, 0, false, 0, "$A$12"},
        {"A3", ins2at6, 2, 0, false, 0, "A3"},
        {"A3:A10", ins2at6, 2, 0, false, 0, "A3:A12"},
        {"A$1:A$65536", ins2at6, 2, 0, false, 0, "A$1:A$65536"}, // column A whole
        {"A65535", ins2at6, 2, 0, false, 0, "!REF"},
        {"A6", del6to7, -2, 0, true, 0, "!REF"},
        {"A3:A6", del6to7, -2, 0, true, 0, "A3:A5"},
        {"A10", del6to7, -2, 0, true, 0, "A8"},
        {"A6:A7", del6to7, -2, 0, true, 0, "!REF"},
        {"A3:A10", del6to7, -2, 0, true, 0, "A3:A8"},
        {"A7:A10", del6to7, -2, 0, true, 0,
         "A6:A8"}, // its first row is gone: it starts where row 8 went
        {"A5", del6to7, -2, 0, true, 0, "A5"},
        {"A5:A10", ins3at5, 3, 0, false, 1, "A5:A13"},
        {"A5:A10", ins3at5, 3, 0, false, 0, "A8:A13"},
        {"A5", ins3at5, 3, 0, false, 1, "A8"},
        {"A1:A4", ins3at5, 3, 0, false, 2, "A1:A7"},
        {"A1:A4", ins3at5, 3, 0, false, 0, "A1:A4"},
        {"A1:A5", ins3at5, 3, 0, false, 1, "A1:A8"},
        {"D1", insColC, 0, 1, false, 0, "E1"},
        {"B1:D1", insColC, 0, 1, false, 0, "B1:E1"},
        {"$A1:$IV1", insColC, 0, 1, false, 0, "$A1:$IV1"}, // row 1 whole
        {"C$1:C$65536", insColC, 0, 1, false, 0, "D$1:D$65536"},
        {"A$1:A$65536", ColsFrom(0), 0, 2, false, 0, "C$1:C$65536"},
        {"C1:D1", insColC, 0, 1, false, 1, "C1:E1"},
        {"A10", colAFrom5, 1, 0, false, 0, "A11"},
        {"B10", colAFrom5, 1, 0, false, 0, "B10"},
        {"A1:B10", colAFrom5, 1, 0, false, 0, "A1:B10"},
        {"A1:A10", colAFrom5, 1, 0, false, 0, "A1:A11"},
        // A corner never passes the other one: such an area stays.
        {"A3:A10", blockA1C3, 20, 0, false, 0, "A3:A10"},
        {"B3:C4", blockA1C3, 20, 0, false, 0, "B3:C4"},
        {"A3", blockA1C3, 20, 0, false, 0, "A23"},
        {"A2:A4", blockA1C3, 1, 0, false, 0, "A3:A4"},
        {"A3:A5", blockA4A10, -3, 0, false, 0, "A3:A5"},
        {"A1:A5", blockA4A10, -3, 0, false, 0, "A1:A2"},
        {"C3:J3", {0, 0, 2, 2}, 0, 20, false, 0, "C3:J3"},
        // A8:B9 moved up onto A3:B4: rows 5-7 stay where they are.
        {"$A$3:$B$12", blockA8B9, -5, 0, true, 0, "$A$3:$B$12"},
        {"A3:A12", blockA8B9, -5, 0, true, 0, "A3:A12"},
        {"A5:A8", blockA8B9, -5, 0, true, 0, "A5:A8"},
        {"A1:A8", blockA8B9, -5, 0, true, 0, "A1:A8"},
        {"A4:A6", blockA8B9, -5, 0, true, 0, "A4:A6"},
        {"A1:A4", blockA8B9, -5, 0, true, 0, "A1:A2"},
        {"A3:A4", blockA8B9, -5, 0, true, 0, "!REF"},
        {"A8:B9", blockA8B9, -5, 0, true, 0, "A3:B4"},
        {"C1:C10", {0, 4, 0, 7}, 0, -2, true, 0, "C1:C10"},
        {"A1:D1", {0, 4, 0, 7}, 0, -2, true, 0, "A1:B1"},
        {"D1:F1", {0, 4, 0, 7}, 0, -2, true, 0, "C1:D1"},
    };
    for (const RangeCase& c : cases) {
        Formula("Z1", c.formula);
        CWBRangeWalk::RunOnSheets(Book(), {0}, c.source, c.dr, c.dc, c.overwrite, c.edge);
        EXPECT_EQ(Text("Z1"), c.expected) << c.formula << " edge " << c.edge;
    }
}

TEST_F(RefWalkTest, ALostReferenceKeepsItsSizeAndTakesTheReferenceClassCode) {
    // =A65535+B1: value-class ptgRef, then the next token stays readable.
    Formula("Z1", "A65535+B1");
    CWBFmlaCell* cell = Cell("Z1");
    const std::vector<BYTE> before(cell->Formula().Tokens(),
                                   cell->Formula().Tokens() + cell->Formula().length);
    ASSERT_EQ(before[0], ptgRef + kPtgClassValue - kPtgClassRef);
    CWBRangeWalk::RunOnSheets(Book(), {0}, RowsFrom(5), 2, 0, false, 0);
    const BYTE* after = cell->Formula().Tokens();
    EXPECT_EQ(after[0], ptgRefErr);
    EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), after + 1));
    EXPECT_EQ(Text("Z1"), "!REF+B1");
}

TEST_F(RefWalkTest, OnlyTheSelectedSheetsMoveAndA3DSpanNeedsBothEnds) {
    AddSheets(2);
    struct Case {
        const char* formula;
        int sheet; // where the formula lives
        std::vector<int> selected;
        const char* expected;
    };
    const Case cases[] = {
        {"A10", 1, {0}, "A10"},
        {"A10", 1, {1}, "A12"},
        {"Sheet3!A10", 0, {0}, "Sheet3!A10"},
        {"Sheet3!A10", 0, {2}, "Sheet3!A12"},
        {"Sheet1:Sheet3!A10", 0, {0, 2}, "Sheet1:Sheet3!A12"},
        {"Sheet1:Sheet3!A10", 0, {0, 1}, "Sheet1:Sheet3!A10"},
        {"Sheet1:Sheet3!A3:A10", 0, {0, 1, 2}, "Sheet1:Sheet3!A3:A12"},
    };
    for (const Case& c : cases) {
        Formula("Z1", c.formula, c.sheet);
        CWBRangeWalk::RunOnSheets(Book(), c.selected, RowsFrom(5), 2, 0, false, 0);
        EXPECT_EQ(Text("Z1", c.sheet), c.expected) << c.formula << " on sheet " << c.sheet;
    }
}

TEST_F(RefWalkTest, RunTakesTheSheetsAViewSelectsAndLeavesItsIterationAlone) {
    AddSheets(2);
    for (int i = 0; i < 3; ++i)
        Formula("Z1", "A10", i);
    Book().AddRef(); // the test's reference outlives the view's
    {
        CWBView view;
        view.SetBookSheet(&Book(), 0, true, 0, true);
        view.BookWindow().SetSheetSelected(2, true);
        CWBSheetIter iter(&view);
        ASSERT_EQ(iter.Next(), 1);
        CWBRangeWalk::Run(iter, 5, 0, kEnd, kWBMaxCol, 2, 0, false, 0);
        EXPECT_EQ(iter.GetIndex(), 0);
    }
    EXPECT_EQ(Text("Z1", 0), "A12");
    EXPECT_EQ(Text("Z1", 1), "A10");
    EXPECT_EQ(Text("Z1", 2), "A12");
}

TEST_F(RefWalkTest, ALost3DReferenceKeepsItsClass) {
    AddSheets(2);
    Formula("Z1", "Sheet3!A65535*2");
    CWBRangeWalk::RunOnSheets(Book(), {2}, RowsFrom(0), 5, 0, false, 0);
    EXPECT_EQ(Cell("Z1")->Formula().Tokens()[0], ptgRefErr3d + kPtgClassValue - kPtgClassRef);
}

TEST_F(RefWalkTest, ARewrittenFormulaIsAnalysedAgainAndTheBookRebuildsItsChain) {
    Formula("Z1", "A10");
    Formula("Z2", "B1");
    Recalc();
    ASSERT_EQ(Cell("Z1")->GetCalcFlags() & (CWBFmlaCell::kDirty | CWBFmlaCell::kAnalyse), 0);
    ASSERT_EQ(Book().GetFlags() & CWBBook::kStructureChanged, 0);
    CWBRangeWalk::RunOnSheets(Book(), {0}, RowsFrom(5), 2, 0, false, 0);
    EXPECT_EQ(Cell("Z1")->GetCalcFlags() & (CWBFmlaCell::kDirty | CWBFmlaCell::kAnalyse),
              CWBFmlaCell::kDirty | CWBFmlaCell::kAnalyse);
    EXPECT_EQ(Cell("Z2")->GetCalcFlags() & CWBFmlaCell::kDirty, 0);
    EXPECT_EQ(Book().GetFlags() & CWBBook::kStructureChanged, CWBBook::kStructureChanged);
}

TEST_F(RefWalkTest, NamesKeepTheirRelativeOffsetsAndMoveTheirAbsoluteParts) {
    DefineName("Fixed", "$A$10");
    DefineName("Rel", "A10");
    DefineName("Mixed", "A$10");
    for (int i = 1; i <= 3; ++i)
        Book().ClearNameChanged(i);
    CWBRangeWalk::RunOnSheets(Book(), {0}, RowsFrom(5), 2, 0, false, 0);
    EXPECT_EQ(NameText(1), "$A$12");
    EXPECT_EQ(NameText(2), "A10");
    EXPECT_EQ(NameText(3), "A$12");
    // A rewritten name counts as changed for the next recalculation.
    EXPECT_TRUE(Book().IsNameChanged(1));
    EXPECT_FALSE(Book().IsNameChanged(2));
    EXPECT_TRUE(Book().IsNameChanged(3));
}

// A relative row in a name is an offset from the using cell, not a place:
// no edit on its sheet can find it overwritten or cut it.
TEST_F(RefWalkTest, ANamesRelativeRowIsNeverTakenForAPlaceTheEditOverwrites) {
    struct Case {
        CWBRange source;
        LONG dr, dc;
        const char* fixed; // Sheet1!$A$6
    };
    const Case cases[] = {
        {RowsFrom(7), -2, 0, "!REF"},                    // rows 6 and 7 deleted
        {RowsFrom(3), -2, 0, "Sheet1!$A$4"},             // rows 2 and 3 deleted
        {{7, 0, kEnd, 2}, -2, 0, "!REF"},                // A6:C7 deleted, cells move up
        {{7, 0, 8, 1}, -5, 0, "Sheet1!$A$6"},            // A8:B9 moved up onto A3:B4
        {{0, 3, kEnd, kWBMaxCol}, 0, -1, "Sheet1!$A$6"}, // column C deleted
        {{5, 1, 9, 2}, -1, -1, "!REF"},                  // B6:C10 moved up and left, over A5
    };
    for (const Case& c : cases) {
        DefineName("Near", "Sheet1!$A5");
        DefineName("Span", "Sheet1!$A5:$B6");
        DefineName("Fixed", "Sheet1!$A$6");
        CWBRangeWalk::RunOnSheets(Book(), {0}, c.source, c.dr, c.dc, true, 0);
        EXPECT_EQ(NameText(1), "Sheet1!$A5") << c.dr << " " << c.dc;
        EXPECT_EQ(NameText(2), "Sheet1!$A5:$B6") << c.dr << " " << c.dc;
        EXPECT_EQ(NameText(3), c.fixed) << c.dr << " " << c.dc;
    }
}

// A cell rule's formula with relative tokens (ptgRefN, ptgAreaN) made by
// hand: absolute parts follow the edit one by one, offsets stay, and the
// tokens after a rewritten one are untouched.
TEST_F(RefWalkTest, RuleFormulasMoveTheirAbsolutePartsInPlace) {
    constexpr BYTE refN = ptgRefN + 0x20; // value class
    constexpr BYTE areaN = ptgAreaN + 0x20;
    struct Case {
        std::vector<BYTE> tokens;
        std::vector<BYTE> expected;
    };
    // One row inserted in front of row 3.
    const Case cases[] = {
        // $A$5 then A1 relative (offsets 0, 0), added.
        {{refN, 4, 0, 0, 0, refN, 0, 0, 0, 0xC0, ptgAdd},
         {refN, 5, 0, 0, 0, refN, 0, 0, 0, 0xC0, ptgAdd}},
        // A$5: the row is absolute, the column an offset.
        {{refN, 4, 0, 0, 0x40}, {refN, 5, 0, 0, 0x40}},
        // $A5: the row is an offset and stays.
        {{refN, 4, 0, 0, 0x80}, {refN, 4, 0, 0, 0x80}},
        // $A$5:$B$9 moves as an area.
        {{areaN, 4, 0, 8, 0, 0, 0, 1, 0}, {areaN, 5, 0, 9, 0, 0, 0, 1, 0}},
        // A1 relative to $B$9: only the last corner follows.
        {{areaN, 0, 0, 8, 0, 0, 0xC0, 1, 0}, {areaN, 0, 0, 9, 0, 0, 0xC0, 1, 0}},
        // A$3:A$9 (rows absolute, columns offsets) grows with the insertion.
        {{areaN, 1, 0, 8, 0, 0, 0x40, 0, 0x40}, {areaN, 1, 0, 9, 0, 0, 0x40, 0, 0x40}},
        // All relative: nothing.
        {{areaN, 4, 0, 8, 0, 0, 0xC0, 1, 0xC0}, {areaN, 4, 0, 8, 0, 0, 0xC0, 1, 0xC0}},
    };
    CWBTable& rules = Book().GetCellRuleTable();
    for (const Case& c : cases) {
        auto* rule = new CWBCellRule;
        rule->SetFormula(c.tokens.data(), static_cast<int>(c.tokens.size()));
        const int index = rules.AddUniqueOwned(rule);
        CWBRangeWalk::RunOnSheets(Book(), {0}, RowsFrom(2), 1, 0, false, 0);
        const auto* walked = static_cast<const CWBCellRule*>(rules.Get(index));
        EXPECT_EQ(walked->GetFormulaTokens(), c.expected) << "case " << (&c - cases);
    }
}

TEST_F(RefWalkTest, DrawingObjectAnchorsFollowTheBlockOnce) {
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(sheet->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    CWBObjAnchor anchor;
    anchor.row1 = 9;
    anchor.col1 = 1;
    anchor.row2 = 12;
    anchor.col2 = 3;
    anchor.rowFrac1 = 100;
    object->SetAnchor(anchor);
    CWBRangeWalk::RunOnSheets(Book(), {0}, RowsFrom(5), 2, 0, false, 0);
    EXPECT_EQ(object->GetAnchor().row1, 11);
    EXPECT_EQ(object->GetAnchor().row2, 14);
    EXPECT_EQ(object->GetAnchor().col2, 3);
    EXPECT_EQ(object->GetAnchor().rowFrac1, 100);
    // Pushed off the sheet: the anchor stays as it was.
    CWBRangeWalk::RunOnSheets(Book(), {0}, RowsFrom(5), kEnd - 12, 0, false, 0);
    EXPECT_EQ(object->GetAnchor().row1, 11);
}

struct MoveCase {
    const char* formula;
    const char* expected;
};

TEST_F(RefWalkTest, AMovedBlockTakesItsReferencesAndLosesThoseItCovers) {
    // A1:B10 moved down by two rows onto A3:B12.
    const MoveCase cases[] = {
        {"A3:B4", "A5:B6"},   {"A11", "!REF"},     {"A1", "A3"},         {"C1", "C1"},
        {"A5:A20", "A7:A20"}, {"A11:B12", "!REF"}, {"A1:C10", "A1:C10"}, {"$B$10", "$B$12"},
    };
    for (const MoveCase& c : cases) {
        Formula("Z1", c.formula);
        CWBMoveWalk::Run(*sheet, {0, 0, 9, 1}, {2, 0, 11, 1});
        EXPECT_EQ(Text("Z1"), c.expected) << c.formula;
    }
}

TEST_F(RefWalkTest, PastedFormulasMoveTheirRelativePartsByTheirTile) {
    // The two-row block B1:B2 pasted three times over B11:B16; each case
    // is the formula of B1 landing on one row of the target.
    struct Case {
        const char* formula;
        const char* at;
        const char* expected;
    };
    const Case cases[] = {
        {"A1", "B11", "A11"},        {"A1", "B13", "A13"},
        {"A1", "B15", "A15"},        {"$A$1", "B15", "$A$1"},
        {"A$1", "B15", "A$1"},       {"$A1", "B15", "$A15"},
        {"A1:A2", "B15", "A15:A16"}, {"A1:A65536", "B15", "A1:A65536"},
        {"A1", "B16", "A15"},
    };
    for (const Case& c : cases) {
        Formula(c.at, c.formula);
        CWBCopyWalk::RunForTarget(*sheet, {10, 1, 15, 1}, 10, 0, {0, 1, 1, 1});
        EXPECT_EQ(Text(c.at), c.expected) << c.formula << " at " << c.at;
    }
}

TEST_F(RefWalkTest, PastingOneFormulaDownAColumnCountsFromEachRow) {
    for (const char* at : {"B1", "B2", "B3"})
        Formula(at, "A1");
    CWBCopyWalk::RunForTarget(*sheet, {0, 1, 2, 1}, 0, 0, {0, 1, 0, 1});
    EXPECT_EQ(Text("B1"), "A1");
    EXPECT_EQ(Text("B2"), "A2");
    EXPECT_EQ(Text("B3"), "A3");
    // A paste that pushes a relative part off the sheet loses it.
    Formula("C2", "C1");
    CWBCopyWalk::RunForTarget(*sheet, {1, 2, 1, 2}, -1, 0, {2, 2, 2, 2});
    EXPECT_EQ(Text("C2"), "!REF");
}

TEST_F(RefWalkTest, SheetSpansFollowInsertedAndDeletedSheets) {
    struct Case {
        int first, last; // the entry's span
        int at, change;  // where sheets go in (+) or out (-)
        int sheets;      // sheets afterwards
        int expectFirst, expectLast;
    };
    const Case cases[] = {
        {1, 3, 1, 1, 6, 2, 4},    {1, 3, 0, 2, 7, 3, 5},    {1, 3, 4, 1, 6, 1, 3},
        {1, 3, 2, -1, 4, 1, 2},   {1, 3, 1, -3, 2, -1, -1}, {1, 3, 0, -2, 3, 0, 1},
        {2, 2, 2, -1, 4, -1, -1}, {0, 4, 3, -2, 3, 0, 2},
    };
    for (const Case& c : cases) {
        int f = c.first, l = c.last;
        const bool kept = CWBSheetIndexWalk::AdjustSpan(&f, &l, c.at, c.change, c.sheets);
        EXPECT_EQ(f, c.expectFirst) << (&c - cases);
        EXPECT_EQ(l, c.expectLast) << (&c - cases);
        EXPECT_EQ(kept, c.expectFirst >= 0);
    }
}

TEST_F(RefWalkTest, InsertingASheetBeforeASpanShiftsItAndDeletingItsSheetsLosesIt) {
    AddSheets(3); // four sheets
    Formula("Z1", "SUM('Sheet2:Sheet3'!A1)+Sheet1!A1");
    ASSERT_EQ(Book().GetExtSheetTable().GetSize(), 2);
    const int span = Span(0).first == 1 ? 0 : 1;
    ASSERT_EQ(Span(span), std::make_pair(1, 2));
    ASSERT_EQ(Book().InsertSheets(1, 1), WBERR_NONE);
    EXPECT_EQ(Span(span), std::make_pair(2, 3));
    EXPECT_EQ(Span(1 - span).first, 0);
    ASSERT_EQ(Book().DeleteSheets(2, 2), WBERR_NONE);
    EXPECT_EQ(Span(span), std::make_pair(-1, -1));
    // The 3-D reference through the lost entry is now its #REF! form.
    CWBTokenCursor t(Cell("Z1")->Formula().Tokens(), Cell("Z1")->Formula().length);
    while (!t.AtEnd() && BaseCode(t.Code()) != ptgRefErr3d && BaseCode(t.Code()) != ptgRef3d)
        t.Next();
    ASSERT_FALSE(t.AtEnd());
    EXPECT_EQ(BaseCode(t.Code()), ptgRefErr3d);
    EXPECT_EQ(Span(1 - span).first, 0);
}

TEST_F(RefWalkTest, ReferenceListsFollowWithoutANewAnalysis) {
    Book().SetIncrementalCalc(1);
    DefineName("Below", "A2"); // read from each using cell
    Formula("B1", "Below");
    Number("B2", 3);
    Recalc();
    CWBFmlaCell* cell = Cell("B1");
    ASSERT_EQ(cell->GetCalcFlags() & CWBFmlaCell::kAnalyse, 0);
    // Cells of column B from row 2 on move down by 3: the list's record of
    // B2 now names B5 and its relative row span follows.
    CWBRangeWalk::RunOnSheets(Book(), {0}, {1, 1, kEnd, 1}, 3, 0, false, 0);
    CWBRefListReader reader(
        {static_cast<CWBRefStore::Page*>(cell->m_refListPage), cell->m_refListOffset});
    CWBRefRecord record;
    bool found = false;
    while (reader.Next(&record))
        if (record.kind == kRefListCell)
            found = record.row1 == 4 && record.col1 == 1;
    EXPECT_TRUE(found);
    EXPECT_EQ(cell->m_secondSpan[0], 4);
    EXPECT_EQ(cell->m_secondSpan[1], 4);
    // A record pushed off the sheet: everything is analysed anew.
    Book().ClearFlags(CWBBook::kStructureChanged);
    CWBRangeWalk::RunOnSheets(Book(), {0}, {1, 1, kEnd, 1}, kEnd, 0, false, 0);
    EXPECT_EQ(Book().GetFlags() & CWBBook::kStructureChanged, CWBBook::kStructureChanged);
}

} // namespace

namespace {

// The book's own external-sheet tables: this book's entries hold sheet
// indexes, another book's hold positions in its list of this book's sheet
// names.
class RefWalkBookTablesTest : public SheetTest {};

TEST_F(RefWalkBookTablesTest,
       EntriesOfEveryOpenBookFollowTheSheetsAndLostOnesTurnTheirTokensIntoRefErrors) {
    ASSERT_EQ(Book().SetSheetCount(5), WBERR_NONE);
    const int own = Book().AddExtSheet(&Book(), 1, 3);
    std::unique_ptr<CWBBook> other(NewBook());
    const int theirs = other->AddExtSheet(&Book(), 1, 3);
    const int gone = other->AddExtSheet(&Book(), 4, 4);
    // Another book's formula =[book]Sheet5!A1 through the entry that goes.
    const BYTE tokens[] = {ptgRef3d + 0x20, static_cast<BYTE>(gone), 0, 0, 0, 0, 0};
    CWBFmlaCell* cell = CWBFmlaCell::New(tokens, sizeof tokens, other->GetSheet(0), 0, 0);
    other->GetSheet(0)->GetRowCreate(0)->SetCell(0, cell);
    auto span = [](CWBBook& owner, int index) {
        CWBBook* target = nullptr;
        int first = 0, last = 0;
        EXPECT_TRUE(BookExtSheet(&owner, index, &target, &first, &last));
        return std::make_pair(first, last);
    };
    ASSERT_EQ(Book().InsertSheets(0, 1), WBERR_NONE);
    EXPECT_EQ(span(Book(), own), std::make_pair(2, 4));
    EXPECT_EQ(span(*other, theirs), std::make_pair(2, 4));
    EXPECT_EQ(span(*other, gone), std::make_pair(5, 5));
    ASSERT_EQ(Book().DeleteSheets(4, 2), WBERR_NONE); // Sheet4 and Sheet5
    EXPECT_EQ(span(Book(), own), std::make_pair(2, 3));
    EXPECT_EQ(span(*other, theirs), std::make_pair(2, 3));
    EXPECT_EQ(span(*other, gone), std::make_pair(-1, -1));
    EXPECT_EQ(cell->Formula().Tokens()[0], ptgRefErr3d + 0x20);
    // The own entry lists the book's sheets as they are now.
    const CWBExtBook* ownEntry = Book().GetExtBookOf(own);
    ASSERT_NE(ownEntry, nullptr);
    ASSERT_EQ(ownEntry->GetSheetNameCount(), Book().GetSheetCount());
    for (int i = 0; i < Book().GetSheetCount(); ++i)
        EXPECT_EQ(NameTextToEngine(ownEntry->GetSheetName(i)->GetName()),
                  Book().GetSheet(i)->GetName());
}

} // namespace
