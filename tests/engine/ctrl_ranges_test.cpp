// Range operations through the control interface layer: clearing over the
// selected sheets, copies between windows, moves, insertion and deletion
// with their mode checks, pasted text, the pending cut and the merged area
// the GetJointRange export reports.
#include "ctrl_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/formats/format_request.h"
#include "engine/view/iface_cells.h"
#include "engine/view/iface_ranges.h"
#include "engine/view/window_view.h"

namespace {

// Reads a formula from the current sheet; row and column count from 1. A failed read is reported
// with EXPECT because ASSERT can't be used in a function that returns a value.
std::string FormulaAt(CWBWindowView* view, LONG row, LONG col) {
    TextBuffer buffer;
    EXPECT_EQ(GetFormulaRC(view, row, col, buffer.data(), buffer.size()), WBERR_NONE);
    return buffer.text();
}

// 1-based, as the interface counts.
std::string SheetFormula(CWBWindowView* view, LONG sheet, LONG row, LONG col) {
    TextBuffer buffer;
    EXPECT_EQ(GetFormulaSRC(view, sheet, row, col, buffer.data(), buffer.size()), WBERR_NONE);
    return buffer.text();
}

// Row and column count from 0 here, unlike in the interface calls: the interface's (5, 4) is (4,
// 3) for the sheet. Most checks in this file mix the two.
bool HasCell(CWBSheet& sheet, LONG row, LONG col) {
    return sheet.GetCell(row, col) != nullptr;
}

class CtrlRangesTest : public CtrlTest {
protected:
    // Numbers in the cells of a table, 0-based, on sheet `index`.
    static void Fill(CWBSheet& sheet, std::initializer_list<CWBCellPos> cells) {
        // The cells get 1, 2, 3 and so on in the order listed, so a value found later tells which
        // cell it came from.
        double value = 1;
        for (const CWBCellPos& cell : cells)
            ASSERT_EQ(sheet.SetCellNumber(cell.row, cell.col, value++), WBERR_NONE);
    }
};

} // namespace

TEST_F(CtrlRangesTest, ClearingWholeColumnsReachesEverySelectedSheetAndStopsAtAProtectedOne) {
    CWBWindowView* view = ViewWithSheets(3);
    // The current sheet is selected to begin with; this adds the second. The third stays
    // unselected and serves as the control.
    view->SetSheetSelected(1, true);
    for (int s = 0; s < 3; ++s)
        Fill(*view->GetBook()->GetSheet(s), {{0, 0}, {0, 1}, {999, 1}, {4, 2}, {4, 3}});

    // A first row of -1 stands for whole columns. The cell in row 1,000 is beyond the 99 given as
    // the last row and must go too, while A and D on either side stay.
    ASSERT_EQ(ClearRange(view, -1, 2, 99, 3, 1), WBERR_NONE); // columns B:C, row2 ignored
    for (int s = 0; s < 3; ++s) {
        CWBSheet& sheet = *view->GetBook()->GetSheet(s);
        const bool selected = s < 2;
        EXPECT_TRUE(HasCell(sheet, 0, 0)) << s;
        EXPECT_EQ(HasCell(sheet, 0, 1), !selected) << s;
        EXPECT_EQ(HasCell(sheet, 999, 1), !selected) << s;
        EXPECT_EQ(HasCell(sheet, 4, 2), !selected) << s;
        EXPECT_TRUE(HasCell(sheet, 4, 3)) << s;
    }

    // Sheet 2 protected: sheet 1 is cleared first and keeps the change.
    view->GetBook()->GetSheet(1)->SetProtected(true);
    // The selected sheets are handled in order and nothing is rolled back: the first has lost A1
    // by the time the protected second one stops the call.
    EXPECT_EQ(ClearRange(view, 1, 1, 1, 1, 3), WBERR_SHEET_PROTECTED);
    EXPECT_FALSE(HasCell(*view->GetBook()->GetSheet(0), 0, 0));
    EXPECT_TRUE(HasCell(*view->GetBook()->GetSheet(1), 0, 0));

    // clang-format off
    const struct { LONG row1, col1, row2, col2; int kind; WBError error; } refused[] = {
        {1, 1, 1, 1, 4, WBERR_INVALID_PARAMETER}, {1, 1, 1, 1, -1, WBERR_INVALID_PARAMETER},
        {2, 1, 1, 1, 1, WBERR_CELL_REFERENCE},   {1, 0, 1, 1, 1, WBERR_CELL_REFERENCE},
    };
    // clang-format on
    for (const auto& c : refused)
        EXPECT_EQ(ClearRange(view, c.row1, c.col1, c.row2, c.col2, c.kind), c.error) << c.kind;
}

TEST_F(CtrlRangesTest, TheDeleteQuestionDecidesKindZeroWhenObjectsAreSelected) {
    CWBWindowView* view = ViewWithSheets(1);
    CWBSheet& sheet = *view->GetSheet();
    Fill(sheet, {{0, 0}, {1, 1}});
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(sheet.CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    // With an object selected, kind 0 could mean the objects or the cells, so the call asks first.
    view->Selection().AddObject(object);

    // The answer is lined up before the call, because the message box opens and closes inside it.
    m_responder.Answer(IDNO);
    EXPECT_EQ(ClearRange(view, 1, 1, 2, 2, 0), WBERR_ABORTED);
    EXPECT_TRUE(HasCell(sheet, 0, 0));
    m_responder.Answer(IDNO);
    EXPECT_EQ(RemoveItem(view, 0), WBERR_ABORTED);
    // After No, neither the cells nor the object may have changed.
    EXPECT_EQ(sheet.GetObjList().GetCount(), 1);

    // Yes: the selected objects go, the cells stay.
    m_responder.Answer(IDYES);
    ASSERT_EQ(RemoveItem(view, 0), WBERR_NONE);
    EXPECT_EQ(sheet.GetObjList().GetCount(), 0);
    // The selection must drop the object along with the sheet; otherwise it would keep a pointer
    // to something deleted.
    EXPECT_EQ(view->Selection().ObjectCount(), 0);
    EXPECT_TRUE(HasCell(sheet, 0, 0));
    // One box for each of the three calls: ClearRange once, RemoveItem twice.
    EXPECT_EQ(m_responder.MessageBoxes().size(), 3u);
}

TEST_F(CtrlRangesTest, RemovingItemsClearsTheSelectedRangesOnEverySelectedSheet) {
    CWBWindowView* view = ViewWithSheets(2);
    view->SetSheetSelected(1, true);
    for (int s = 0; s < 2; ++s)
        Fill(*view->GetBook()->GetSheet(s), {{0, 0}, {2, 2}, {5, 5}});
    // Ranges are first row, first column, last row, last column, counted from 0: A1 alone and
    // C3:D4. F6 is in neither and has to survive on both sheets.
    CWBRange ranges[] = {{0, 0, 0, 0}, {2, 2, 3, 3}};
    ASSERT_EQ(view->Selection().SetRanges(2, ranges), WBERR_NONE);
    ASSERT_EQ(RemoveItem(view, 3), WBERR_NONE);
    for (int s = 0; s < 2; ++s) {
        CWBSheet& sheet = *view->GetBook()->GetSheet(s);
        EXPECT_FALSE(HasCell(sheet, 0, 0)) << s;
        EXPECT_FALSE(HasCell(sheet, 2, 2)) << s;
        EXPECT_TRUE(HasCell(sheet, 5, 5)) << s;
    }
    // A locked cell of a protected sheet refuses (the selection's check).
    view->GetSheet()->SetProtected(true);
    // RemoveItem works on the selection and answers with a different error than ClearRange, which
    // reports the protected sheet itself.
    EXPECT_EQ(RemoveItem(view, 1), WBERR_PROTECTED_OBJECTS);
}

TEST_F(CtrlRangesTest, CopiesBetweenWindowsAdjustTheFormulasToTheDestination) {
    CWBWindowView* target = ViewWithSheets(2);
    HWND sourceWindow = MakeWorksheet();
    CWBWindowView* source = ViewOf(sourceWindow);
    ASSERT_EQ(SetNumRC(source, 1, 1, 4), WBERR_NONE);
    ASSERT_EQ(SetFormulaRC(source, 1, 2, "A1*2"), WBERR_NONE);
    ASSERT_EQ(SetFormulaRC(source, 2, 2, "$A$1+A1"), WBERR_NONE);
    // Copies name their source by this number and not by a pointer, which lets a source that has
    // since been released be refused.
    const long id = GetWS(sourceWindow);
    ASSERT_NE(id, 0);

    // A single destination cell grows to the source's size.
    ASSERT_EQ(CopyRangeEx(target, 2, 5, 4, 5, 4, id, 1, 1, 1, 2, 2), WBERR_NONE);
    // A1:B2 lands on D5:E6, 4 rows down and 3 columns right. Relative references move by the same
    // amount, so A1*2 from B1 becomes D5*2 in E5, while $A$1 stays put and only the plain A1 next
    // to it changes.
    EXPECT_EQ(SheetFormula(target, 2, 5, 5), "D5*2");
    EXPECT_EQ(SheetFormula(target, 2, 6, 5), "$A$1+D5");
    // Row 4, column 3 from 0 is D5, where the 4 from A1 arrives.
    EXPECT_EQ(target->GetBook()->GetSheet(1)->GetCellNumber(4, 3), 4.0);
    EXPECT_FALSE(HasCell(*target->GetBook()->GetSheet(0), 4, 3)); // that sheet alone

    // The same view through CopyRange: every selected sheet.
    target->SetSheetSelected(1, true);
    // From A1 to C3 is two rows and two columns, so B1 in the formula turns into D3, on both
    // selected sheets.
    ASSERT_EQ(SetFormulaRC(target, 1, 1, "B1+1"), WBERR_NONE);
    ASSERT_EQ(CopyRange(target, 3, 3, 3, 3, GetWS(m_worksheets[0]), 1, 1, 1, 1), WBERR_NONE);
    EXPECT_EQ(SheetFormula(target, 1, 3, 3), "D3+1");
    EXPECT_EQ(SheetFormula(target, 2, 3, 3), "D3+1");

    // clang-format off
    const struct { long id; LONG dstSheet, srcSheet, srcRow1; WBError error; } refused[] = {
        {0, 1, 1, 1, WBERR_INVALID_PARAMETER},          // names no view
        {id + 1000, 1, 1, 1, WBERR_INVALID_PARAMETER},  // never given
        {id, 3, 1, 1, WBERR_INVALID_PARAMETER},         // no third sheet here
        {id, 1, 2, 1, WBERR_INVALID_PARAMETER},         // nor a second one there
        {id, 0, 1, 1, WBERR_INVALID_PARAMETER},         // no current-sheet form
        {id, 1, 1, 0, WBERR_CELL_REFERENCE},
    };
    // clang-format on
    for (const auto& c : refused)
        EXPECT_EQ(CopyRangeEx(target, c.dstSheet, 9, 9, 9, 9, c.id, c.srcSheet, c.srcRow1, 1, 1, 1),
                  c.error)
            << c.id << " " << c.dstSheet << " " << c.srcSheet;
    // Every refused copy aimed at I9; that cell is still missing, so none of them wrote before it
    // failed.
    EXPECT_FALSE(HasCell(*target->GetSheet(), 8, 8));

    // A released window's number names nothing from then on.
    ReleaseWS(sourceWindow);
    // The number was good for a copy earlier in this test; only the release has changed that.
    EXPECT_EQ(CopyRange(target, 9, 9, 9, 9, id, 1, 1, 1, 1), WBERR_INVALID_PARAMETER);
}

TEST_F(CtrlRangesTest, AMoveReplacesWhatItLandsOnAndMayNotLeaveTheSheet) {
    CWBWindowView* view = ViewWithSheets(1);
    CWBSheet& sheet = *view->GetSheet();
    // The values are A1 = 1, A2 = 2, A7 = 3 and B6 = 4. A7 and B6 lie in the area the block moves
    // to.
    Fill(sheet, {{0, 0}, {1, 0}, {6, 0}, {5, 1}});
    ASSERT_EQ(SetFormulaRC(view, 1, 4, "A1+A2"), WBERR_NONE);
    // A1:B2 to A6:B7: B6 is where the block's empty B1 lands.
    ASSERT_EQ(MoveRange(view, 1, 1, 2, 2, 5, 0), WBERR_NONE);
    EXPECT_FALSE(HasCell(sheet, 0, 0));
    EXPECT_EQ(sheet.GetCellNumber(5, 0), 1.0);
    // The 3 that stood in A7 is replaced by the 2 from A2.
    EXPECT_EQ(sheet.GetCellNumber(6, 0), 2.0);
    // Empty cells of the block count as well: B1 holds nothing, so B6 loses its 4.
    EXPECT_FALSE(HasCell(sheet, 5, 1));
    // D1 lies outside the block and stays, but its references follow the cells they name.
    EXPECT_EQ(FormulaAt(view, 1, 4), "A6+A7");

    // clang-format off
    const struct { LONG row1, row2, rowOffset, colOffset; } offSheet[] = {
        {65535, 65536, 1, 0}, {1, 2, -1, 0}, {-1, 0, 1, 0}, {1, 1, 0, 256}, {1, 1, 0, -1},
        {1, 1, 0x7FFFFFFF, 0},
    };
    // clang-format on
    for (const auto& c : offSheet) {
        // Each block would leave the sheet: past row 65,536, above row 1, past column 256 or
        // before column 1. Whole columns (first row -1) can't shift by rows either. The last
        // offset is the largest 32-bit value; added to row 1 it doesn't fit, so the check mustn't
        // rely on a sum that wraps around.
        EXPECT_EQ(MoveRange(view, c.row1, 1, c.row2, 1, c.rowOffset, c.colOffset),
                  WBERR_INVALID_PARAMETER)
            << c.row1 << " " << c.rowOffset << " " << c.colOffset;
    }
    EXPECT_EQ(sheet.GetCellNumber(5, 0), 1.0);
}

TEST_F(CtrlRangesTest, InsertAndDeleteTakeTheirModes) {
    CWBWindowView* view = ViewWithSheets(1);
    CWBSheet& sheet = *view->GetSheet();
    // A single value in F2. The refused modes must leave it there, and the calls after them are
    // followed by where it goes.
    Fill(sheet, {{1, 5}});
    // clang-format off
    const struct { int mode; WBError error; } modes[] = {
        {0x05, WBERR_INVALID_PARAMETER}, {0x00, WBERR_INVALID_PARAMETER},
        {0x31, WBERR_INVALID_PARAMETER}, {0x101, WBERR_INVALID_PARAMETER},
        {-1, WBERR_INVALID_PARAMETER},
    };
    // clang-format on
    for (const auto& c : modes)
        EXPECT_EQ(InsertRange(view, 1, 1, 1, 1, c.mode), c.error) << c.mode;
    EXPECT_EQ(sheet.GetCellNumber(1, 5), 1.0);

    // 0x13: entire rows (the range's columns do not matter), option 1.
    ASSERT_EQ(InsertRange(view, 1, 1, 2, 1, 0x13), WBERR_NONE);
    // Two rows go in above it, so F2 becomes F4, row 3 from 0. Column F isn't in the range given,
    // which shows that entire rows moved.
    EXPECT_EQ(sheet.GetCellNumber(3, 5), 1.0);
    EXPECT_FALSE(HasCell(sheet, 1, 5));
    // Deleting row 1 brings it up again; mode 2 (up) shifts only columns A:F.
    ASSERT_EQ(DeleteRange(view, 1, 1, 1, 1, 3), WBERR_NONE);
    EXPECT_EQ(sheet.GetCellNumber(2, 5), 1.0);
    // Removing F1:F2 and closing up brings the value from F3 to F1.
    ASSERT_EQ(DeleteRange(view, 1, 6, 2, 6, 2), WBERR_NONE);
    EXPECT_EQ(sheet.GetCellNumber(0, 5), 1.0);
    // The sheet ends at row 65,536, so this range is one row too long.
    EXPECT_EQ(DeleteRange(view, 1, 1, 65537, 1, 2), WBERR_CELL_REFERENCE);
}

TEST_F(CtrlRangesTest, PastedTextFillsFromItsCellAndReportsTheBlock) {
    CWBWindowView* view = ViewWithSheets(1);
    LONG rows = -1, cols = -1;
    // Tabs separate columns and the line break separates rows. The block is as wide as its longest
    // line: two rows, three columns, although the first line has only two entries. It starts at
    // C2, so the 5 ends up in E3.
    ASSERT_EQ(PasteText(view, 2, 3, &rows, &cols, false, "1\tword\r\n=2*3\t4\t5"), WBERR_NONE);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 3);
    CWBSheet& sheet = *view->GetSheet();
    EXPECT_EQ(sheet.GetCellNumber(1, 2), 1.0);
    EXPECT_EQ(sheet.GetCellValueText(1, 3), "word");
    EXPECT_EQ(sheet.GetCellValueText(2, 2), "=2*3"); // values only: no formula
    EXPECT_EQ(sheet.GetCellNumber(2, 4), 5.0);
    EXPECT_EQ(PasteText(view, 0, 1, &rows, &cols, false, "x"), WBERR_CELL_REFERENCE);
    // The outputs held 2 and 3 from the first paste. A refused paste sets the row count to 0
    // instead of leaving the old value to be read as a result.
    EXPECT_EQ(rows, 0);
}

TEST_F(CtrlRangesTest, TheCutMarkNeedsExactlyOneRange) {
    CWBWindowView* view = ViewWithSheets(1);
    int pending = -1;
    ASSERT_EQ(GetCutPending(view, &pending), WBERR_NONE);
    EXPECT_EQ(pending, 0);
    CWBRange two[] = {{0, 0, 1, 1}, {4, 4, 4, 4}};
    ASSERT_EQ(view->Selection().SetRanges(2, two), WBERR_NONE);
    // With two ranges it isn't clear which one is cut, so the mark is refused, and the state read
    // next shows that nothing was set.
    EXPECT_EQ(SetCutPending(view, true), WBERR_INVALID_SELECTION);
    ASSERT_EQ(GetCutPending(view, &pending), WBERR_NONE);
    EXPECT_EQ(pending, 0);

    // Only the first range of the array is selected this time, and the cut takes it over.
    ASSERT_EQ(view->Selection().SetRanges(1, two), WBERR_NONE);
    ASSERT_EQ(SetCutPending(view, true), WBERR_NONE);
    EXPECT_EQ(view->GetCutRange(), two[0]);
    // Set again while set: the range it holds stays.
    ASSERT_EQ(view->Selection().SetRanges(1, two + 1), WBERR_NONE);
    ASSERT_EQ(SetCutPending(view, true), WBERR_NONE);
    EXPECT_EQ(view->GetCutRange(), two[0]);
    ASSERT_EQ(SetCutPending(view, false), WBERR_NONE);
    ASSERT_EQ(GetCutPending(view, &pending), WBERR_NONE);
    EXPECT_EQ(pending, 0);

    // Any change through the view drops a pending cut.
    ASSERT_EQ(SetCutPending(view, true), WBERR_NONE);
    ASSERT_EQ(SetNumRC(view, 9, 9, 1), WBERR_NONE);
    // The number was written to I9, outside the cut range, and the cut is dropped all the same.
    EXPECT_FALSE(view->IsCutPending());
}

TEST_F(CtrlRangesTest, ACompletedCutMovesOnEverySelectedSheetAndFormulasFollow) {
    CWBWindowView* view = ViewWithSheets(3);
    view->SetSheetSelected(1, true);
    for (int s = 0; s < 3; ++s)
        Fill(*view->GetBook()->GetSheet(s), {{0, 0}, {1, 0}});
    // The two references differ: A1 is on Sheet1, while A2 has no sheet name and means the third
    // sheet, where the formula stands.
    ASSERT_EQ(SetFormulaSRC(view, 3, 1, 3, "Sheet1!A1+A2"), WBERR_NONE);
    ASSERT_EQ(view->Selection().SetRange({0, 0, 1, 0}, {0, 0}), WBERR_NONE);
    ASSERT_EQ(SetCutPending(view, true), WBERR_NONE);
    ASSERT_EQ(view->Selection().SetRange({9, 2, 9, 2}, {9, 2}), WBERR_NONE); // C10
    // The cut range A1:A2 goes to the currently selected cell, C10, on both selected sheets.
    ASSERT_EQ(view->CompletePendingCut(), WBERR_NONE);
    for (int s = 0; s < 3; ++s) {
        CWBSheet& sheet = *view->GetBook()->GetSheet(s);
        const bool moved = s < 2;
        EXPECT_EQ(HasCell(sheet, 0, 0), !moved) << s;
        // C11 receives the 2 from A2. On the third sheet nothing moved, and an empty cell reads as
        // 0.
        EXPECT_EQ(sheet.GetCellNumber(10, 2), moved ? 2.0 : 0.0) << s;
    }
    // Only the reference to Sheet1 follows. A2 belongs to the unselected third sheet, whose cells
    // stayed where they were.
    EXPECT_EQ(SheetFormula(view, 3, 1, 3), "Sheet1!C10+A2");
    // One cell was selected as the destination; afterwards the selection covers the whole block
    // that arrived, C10:C11.
    EXPECT_EQ(view->Selection().Ranges()[0], (CWBRange{9, 2, 10, 2}));
}

TEST_F(CtrlRangesTest, TheJointRangeIsTheMergedAreaOrTheCellAndNothingOffTheSheet) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    CWBFormatRequest merge(view->GetBook());
    merge.m_merge = true;
    ASSERT_EQ(view->GetSheet()->ApplyFormatToRange({1, 1, 3, 3}, merge), WBERR_NONE); // B2:D4
    // clang-format off
    const struct { long row, col, row1, col1, row2, col2; } cases[] = {
        {3, 3, 2, 2, 4, 4}, {2, 2, 2, 2, 4, 4}, {4, 4, 2, 2, 4, 4}, {5, 4, 5, 4, 5, 4},
        {1, 1, 1, 1, 1, 1}, {65536, 256, 65536, 256, 65536, 256},
        // Off the sheet: the outputs stay as they were.
        {0, 3, -9, -9, -9, -9}, {3, 257, -9, -9, -9, -9}, {65537, 1, -9, -9, -9, -9},
        {-1, -1, -9, -9, -9, -9},
    };
    // clang-format on
    for (const auto& c : cases) {
        // GetJointRange returns nothing, so unchanged outputs are the only sign that a cell was
        // refused; -9 can't be a row or column.
        long r1 = -9, c1 = -9, r2 = -9, c2 = -9;
        // A cell anywhere in B2:D4, corner or middle, gives 2, 2, 4, 4. Row 5, column 4 is just
        // below the area and gives only itself, as does the very last cell of the sheet.
        GetJointRange(worksheet, c.row, c.col, r1, c1, r2, c2);
        EXPECT_EQ((std::vector<long>{r1, c1, r2, c2}),
                  (std::vector<long>{c.row1, c.col1, c.row2, c.col2}))
            << c.row << " " << c.col;
    }
}
