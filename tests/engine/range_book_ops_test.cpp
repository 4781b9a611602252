// The book's range operations over selected sheets: insert, delete, move
// and copy, with the formulas that follow the cells.
#include "calc_chain_test_support.h"

#include "engine/core/book/iterators.h"
#include "engine/core/formula/formula_text.h"

#include <string>

namespace {
// Three sheets let a test select the first and last and see that the one between them is left
// alone.
class RangeBookOpsTest : public ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        ASSERT_EQ(Book().SetSheetCount(3), WBERR_NONE);
    }
    // Rebuilds the formula's text from the cell's tokens, so a test sees the references as the
    // engine now holds them, not as they were typed. The result is "none" when there is no formula
    // cell at that place.
    std::string Text(const char* a1, int sheetIndex = 0) {
        CWBFmlaCell* cell = Cell(a1, sheetIndex);
        if (cell == nullptr)
            return "none";
        CWBFormulaTextContext context{Env(), 0, 0, true};
        std::string text = FormulaText(context, cell->Formula().Tokens(), cell->Formula().length);
        // A lost reference, however the writer spells it.
        for (size_t at = text.find("!REF"); at != std::string::npos; at = text.find("!REF"))
            text.replace(at, 4, "#REF!");
        return text;
    }
    double Value(const char* a1, int sheetIndex = 0) {
        const CWBCellPos at = At(a1);
        return Book().GetSheet(sheetIndex)->GetCellNumber(at.row, at.col);
    }
    // A view that selects the given sheets.
    struct Selection {
        // The iterators in the tests keep a pointer to this view, so a Selection has to outlive
        // its iterator. The list of sheets must not be empty, since its first entry becomes the
        // watched sheet.
        RecordingView view;
        Selection(CWBBook& book, std::initializer_list<int> sheets) {
            view.Watch(&book, *sheets.begin());
            for (int i : sheets)
                view.BookWindow().SetSheetSelected(i, true);
        }
    };
};

TEST_F(RangeBookOpsTest, InsertingAndDeletingRowsMovesCellsAndReferences) {
    // Ranges are zero-based and run row1, col1, row2, col2: {5, 0, 6, 0} is A6:A7.
    struct Case {
        int mode;
        bool insert;
        CWBRange range;
        const char* b1; // B1's formula afterwards
        const char* at; // where the 10 in A10 went
    };
    // Two rows go in or out at row 6. A3 lies above and stays, while A10 becomes A12 or A8. An
    // area around the spot stretches or shrinks with its lower corner, and the whole column stays
    // whole. A6:A7 moves to A8:A9 on insertion, but on deletion it loses all its cells and becomes
    // a lost reference. In the last case two columns go in before A, so every A turns into C.
    const Case cases[] = {
        {CWBBook::kShiftRows,
         true,
         {5, 0, 6, 0},
         "A12+A3+SUM(A3:A12)+SUM(A$1:A$65536)+SUM(A8:A9)",
         "A12"},
        {CWBBook::kShiftRows,
         false,
         {5, 0, 6, 0},
         "A8+A3+SUM(A3:A8)+SUM(A$1:A$65536)+SUM(#REF!)",
         "A8"},
        {CWBBook::kShiftDown,
         true,
         {5, 0, 6, 0},
         "A12+A3+SUM(A3:A12)+SUM(A$1:A$65536)+SUM(A8:A9)",
         "A12"},
        {CWBBook::kShiftColumns,
         true,
         {0, 0, 0, 1},
         "C10+C3+SUM(C3:C10)+SUM(C$1:C$65536)+SUM(C6:C7)",
         "C10"},
    };
    for (const Case& c : cases) {
        Book().GetSheet(0)->Clear();
        Book().GetSheet(0)->InitDefaults(true);
        Number("A10", 10);
        Number("A3", 3);
        // The engine writes a whole column as A$1:A$65536 ("A:A" would be two names).
        Formula("B1", "A10+A3+SUM(A3:A10)+SUM(A$1:A$65536)+SUM(A6:A7)");
        Selection selection(Book(), {0});
        CWBSheetIter iter(&selection.view);
        const WBError error = c.insert ? Book().InsertRange(iter, c.range, c.mode, 0)
                                       : Book().DeleteRange(iter, c.range, c.mode);
        ASSERT_EQ(error, WBERR_NONE);
        // Two new columns at A carry the formula itself from B1 to D1; the row and cell shifts
        // leave it in place.
        const char* formulaAt = c.mode == CWBBook::kShiftColumns ? "D1" : "B1";
        EXPECT_EQ(Text(formulaAt), c.b1) << c.mode << c.insert;
        EXPECT_EQ(Value(c.at), 10) << c.at;
    }
}

TEST_F(RangeBookOpsTest, InsertingWhatWouldPushCellsOffChangesNoSheet) {
    Number("A3", 3, 0);
    Number("A3", 3, 2);
    // Next to last row: one inserted row would still fit, but two push this cell past the end.
    Book().GetSheet(2)->CreateCell(kWBMaxRow - 1, 4)->Value().SetNumber(1);
    Selection selection(Book(), {0, 2});
    CWBSheetIter iter(&selection.view);
    // The first sheet could shift by itself. Its A3 staying in place shows that the selected
    // sheets are checked before one of them is changed.
    EXPECT_EQ(Book().InsertRange(iter, {1, 0, 2, 0}, CWBBook::kShiftRows, 0),
              WBERR_SHIFT_OFF_TABLE);
    for (int sheet : {0, 2})
        EXPECT_EQ(Value("A3", sheet), 3) << sheet;
    // Cells of an unselected sheet do not count.
    Selection first(Book(), {0});
    CWBSheetIter only(&first.view);
    EXPECT_EQ(Book().InsertRange(only, {1, 0, 2, 0}, CWBBook::kShiftRows, 0), WBERR_NONE);
    EXPECT_EQ(Value("A5", 0), 3);
}

TEST_F(RangeBookOpsTest, DeletingClearsBeforeShiftingOnEachSelectedSheet) {
    for (int sheet : {0, 1, 2}) {
        Number("A2", 2, sheet);
        Number("A5", 5, sheet);
    }
    Selection selection(Book(), {0, 2});
    CWBSheetIter iter(&selection.view);
    // Taking out A2:A3 brings A5 up two rows to A3, and the empty A4 lands on A2.
    ASSERT_EQ(Book().DeleteRange(iter, {1, 0, 2, 0}, CWBBook::kShiftDown), WBERR_NONE);
    for (int sheet : {0, 2}) {
        EXPECT_EQ(Value("A2", sheet), 0) << sheet; // the deleted cell went, nothing moved onto it
        EXPECT_EQ(Value("A3", sheet), 5) << sheet;
        EXPECT_EQ(Book().GetSheet(sheet)->GetCell(4, 0), nullptr);
    }
    EXPECT_EQ(Value("A2", 1), 2); // not selected
    EXPECT_EQ(Value("A5", 1), 5);
}

// A block that stops short of the sheet's end moved down past areas it
// straddles: those areas keep their corners in order.
TEST_F(RangeBookOpsTest, MovingABlockPastAnAreaItStraddlesLeavesTheAreaInOrder) {
    Number("A3", 3);
    Number("A10", 10);
    // A3 is the last row of the moved block A1:C3. The single reference follows it 20 rows down,
    // but the area reaches on to A10, outside the block. If its first corner moved alone, the area
    // would read A23:A10, with its corners reversed.
    Formula("E2", "SUM(A3:A10)+A3");
    Formula("E3", "SUM(B3:C4)");
    Selection selection(Book(), {0});
    CWBSheetIter iter(&selection.view);
    ASSERT_EQ(Book().MoveRange(iter, {0, 0, 2, 2}, 20, 0, false, false, 0), WBERR_NONE);
    EXPECT_EQ(Text("E2"), "SUM(A3:A10)+A23");
    EXPECT_EQ(Text("E3"), "SUM(B3:C4)");
    EXPECT_EQ(Value("A23"), 3);
}

TEST_F(RangeBookOpsTest, ShiftsWaitWhileTheBookCalculates) {
    Number("A3", 3);
    Selection selection(Book(), {0});
    CWBSheetIter iter(&selection.view);
    // The flag is set by hand and no calculation runs, so the refusals come from the flag alone.
    Book().SetFlags(CWBBook::kCalculating);
    EXPECT_EQ(Book().InsertRange(iter, {0, 0, 0, 0}, CWBBook::kShiftRows, 0), WBERR_WRONG_REQUEST);
    EXPECT_EQ(Book().DeleteRange(iter, {0, 0, 0, 0}, CWBBook::kShiftRows), WBERR_WRONG_REQUEST);
    EXPECT_EQ(Book().MoveRange(iter, {0, 0, 5, 5}, 1, 0, false, false, 0), WBERR_WRONG_REQUEST);
    Book().ClearFlags(CWBBook::kCalculating);
    EXPECT_EQ(Value("A3"), 3);
}

TEST_F(RangeBookOpsTest, PastedFormulasMoveTheirRelativeReferencesPerTile) {
    Number("A1", 1);
    Number("A2", 2);
    Number("A3", 3);
    Formula("B1", "A1*2+$A$1");
    Selection selection(Book(), {0});
    CWBSheetIter iter(&selection.view);
    // The target B1:B3 holds three one-cell tiles, the first being the source itself. A tile's
    // distance from the source is added to the relative A1 and not to $A$1.
    ASSERT_EQ(Book().CopyRange(iter, Book().GetSheet(0), {0, 1, 0, 1}, {0, 1, 2, 1}, false,
                               CWBSheet::kCopyAll),
              WBERR_NONE);
    EXPECT_EQ(Text("B2"), "A2*2+$A$1");
    EXPECT_EQ(Text("B3"), "A3*2+$A$1");
    ASSERT_EQ(Book().Recalc(-1), WBERR_NONE);
    // A3 * 2 + A1 is 3 * 2 + 1.
    EXPECT_EQ(Value("B3"), 7);
}

TEST_F(RangeBookOpsTest, ClearingChecksProtectionFirstWhenAsked) {
    Number("A1", 1, 0);
    Number("A1", 1, 2);
    Book().GetSheet(2)->SetProtected(true); // its cells are locked by default
    Selection selection(Book(), {0, 2});
    CWBSheetIter iter(&selection.view);
    // The last argument asks for the protection check. The first sheet is unprotected and comes
    // first, so its value would be lost if sheets were checked one at a time while clearing.
    EXPECT_NE(Book().ClearRange(iter, {0, 0, 0, 0}, CWBSheet::kClearContents, false, false, true),
              WBERR_NONE);
    EXPECT_EQ(Value("A1", 0), 1); // refused before any sheet changed
    // Without the check the same call clears the protected sheet too. The cells vanish altogether
    // because they carry no format of their own to keep.
    EXPECT_EQ(Book().ClearRange(iter, {0, 0, 0, 0}, CWBSheet::kClearContents, false, false, false),
              WBERR_NONE);
    EXPECT_EQ(Book().GetSheet(0)->GetCell(0, 0), nullptr);
    EXPECT_EQ(Book().GetSheet(2)->GetCell(0, 0), nullptr);
}
} // namespace
