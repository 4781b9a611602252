// What a cell holds through the control interface layer: the three
// addressings, typed entry against unparsed text, value kinds and the two
// forms of formula text.
#include "ctrl_support.h"

#include "engine/core/book/sheet.h"
#include "engine/core/framework/locale.h"
#include "engine/view/iface_cells.h"
#include "engine/view/window_view.h"

#include <cstring>

namespace {

std::string Text(WBError (*get)(CWBWindowView*, LONG, LONG, char*, int), CWBWindowView* view,
                 LONG row, LONG col) {
    TextBuffer buffer;
    EXPECT_EQ(get(view, row, col, buffer.data(), buffer.size()), WBERR_NONE);
    return buffer.text();
}

} // namespace

TEST_F(CtrlTest, TextThatReadsAsAFormulaStaysTextUnlessTyped) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(SetTxtRC(view, 1, 1, "=1+1"), WBERR_NONE);
    EXPECT_EQ(Text(GetTxtRC, view, 1, 1), "=1+1");
    EXPECT_EQ(Text(GetFormulaRC, view, 1, 1), "");

    ASSERT_EQ(SetEditTextRC(view, 2, 1, "=1+1"), WBERR_NONE);
    EXPECT_EQ(Text(GetFormulaRC, view, 2, 1), "1+1");
    double value = 0;
    ASSERT_EQ(GetNumRC(view, 2, 1, &value), WBERR_NONE);
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(Text(GetEditTextRC, view, 2, 1), "=1+1");
}

TEST_F(CtrlTest, ValueKindsAreNegatedForFormulas) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(SetNumRC(view, 1, 1, 3.5), WBERR_NONE);
    ASSERT_EQ(SetTxtRC(view, 1, 2, "word"), WBERR_NONE);
    ASSERT_EQ(SetBoolRC(view, 1, 3, 1), WBERR_NONE);
    ASSERT_EQ(SetFormulaRC(view, 1, 4, "1/0"), WBERR_NONE);
    ASSERT_EQ(SetFormulaRC(view, 1, 5, "A1*2"), WBERR_NONE);
    // clang-format off
    const struct { LONG col; int kind; } cases[] = {
        {1, kValueKindNumber}, {2, kValueKindText}, {3, kValueKindBool},
        {4, -kValueKindError}, {5, -kValueKindNumber}, {6, kValueKindNone},
    };
    // clang-format on
    for (const auto& c : cases) {
        int kind = 99;
        ASSERT_EQ(GetValueTypeRC(view, 1, c.col, &kind), WBERR_NONE) << c.col;
        EXPECT_EQ(kind, c.kind) << c.col;
    }
    int kind = 99;
    EXPECT_EQ(GetValueTypeRC(view, 0, 1, &kind), WBERR_CELL_REFERENCE);
    EXPECT_EQ(kind, 0);
}

TEST_F(CtrlTest, TheLocalFormulaFormUsesTheLocalesListSeparator) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ListSeparator semicolon(";");
    ASSERT_EQ(SetFormulaRC(view, 1, 1, "SUM(1,2,3)"), WBERR_NONE);
    EXPECT_EQ(Text(GetFormulaRC, view, 1, 1), "SUM(1,2,3)");
    EXPECT_EQ(Text(GetFormulaLocalRC, view, 1, 1), "SUM(1;2;3)");
    // And back: the local form is read with the locale's separator.
    ASSERT_EQ(SetFormulaLocalRC(view, 2, 1, "MAX(4;5)"), WBERR_NONE);
    EXPECT_EQ(Text(GetFormulaRC, view, 2, 1), "MAX(4,5)");
    EXPECT_EQ(SetFormulaRC(view, 3, 1, "SUM(1;2)"), WBERR_FORMULA_SYNTAX);
}

// The sheet's one way to a formula's text obeys its form: the local form
// the user edits (and the formulas view shows), or the standard one.
TEST_F(CtrlTest, TheSheetWritesAFormulaInTheFormItIsAskedFor) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ListSeparator semicolon(";");
    ASSERT_EQ(SetFormulaRC(view, 1, 1, "IF(1,2,3)"), WBERR_NONE);
    CWBSheet& sheet = *view->GetSheet();
    EXPECT_EQ(sheet.GetCellFormulaText(0, 0, false), "IF(1,2,3)");
    EXPECT_EQ(sheet.GetCellFormulaText(0, 0, true), "IF(1;2;3)");
    EXPECT_EQ(sheet.GetCellEditText(0, 0), "=IF(1;2;3)");
    EXPECT_EQ(sheet.GetCellFormulaText(1, 0, false), "");
}

TEST_F(CtrlTest, RCWritesReachEverySelectedSheetAndSRCOneSheet) {
    CWBWindowView* view = ViewWithSheets(3);
    view->SetSheetSelected(2, true);
    ASSERT_EQ(SetNumRC(view, 4, 4, 7), WBERR_NONE);
    ASSERT_EQ(SetNumSRC(view, 2, 5, 5, 9), WBERR_NONE);
    double value = -1;
    for (LONG sheet : {1, 3}) {
        ASSERT_EQ(GetNumSRC(view, sheet, 4, 4, &value), WBERR_NONE);
        EXPECT_EQ(value, 7.0) << sheet;
    }
    ASSERT_EQ(GetNumSRC(view, 2, 4, 4, &value), WBERR_NONE);
    EXPECT_EQ(value, 0.0);
    ASSERT_EQ(GetNumSRC(view, 2, 5, 5, &value), WBERR_NONE);
    EXPECT_EQ(value, 9.0);
    EXPECT_EQ(SheetOf(m_worksheets.back(), 0).GetCell(4, 4), nullptr);
    EXPECT_EQ(GetNumSRC(view, 4, 1, 1, &value), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(value, 0.0);
}

TEST_F(CtrlTest, TheActiveCellFormsWorkWhereTheSelectionStands) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    view->SetSelectionRect(CWBRange{2, 3, 2, 3}, CWBCellPos{2, 3});
    ASSERT_EQ(SetNumber(view, 1234.5), WBERR_NONE);
    double value = 0;
    ASSERT_EQ(GetNumRC(view, 3, 4, &value), WBERR_NONE);
    EXPECT_EQ(value, 1234.5);
    TextBuffer buffer;
    ASSERT_EQ(GetTxt(view, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "1234.5");
    int truth = 0;
    ASSERT_EQ(GetBool(view, &truth), WBERR_NONE);
    EXPECT_EQ(truth, 1);
}

TEST_F(CtrlTest, FailuresLeaveTheEmptyTextAndKeepTheCell) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(SetFormulaRC(view, 1, 1, "2*3"), WBERR_NONE);
    EXPECT_EQ(SetFormulaRC(view, 1, 1, "2*"), WBERR_FORMULA_SYNTAX);
    EXPECT_EQ(Text(GetFormulaRC, view, 1, 1), "2*3");

    TextBuffer buffer;
    EXPECT_EQ(GetFormulaRC(view, 1, 257, buffer.data(), buffer.size()), WBERR_CELL_REFERENCE);
    EXPECT_EQ(buffer.text(), "");
    EXPECT_EQ(SetTxtRC(view, 1, 2, std::string(16'384, 'a').c_str()), WBERR_LONG_STRING);
    EXPECT_EQ(SetTxtRC(view, 1, 2, std::string(16'383, 'a').c_str()), WBERR_NONE);
}

TEST_F(CtrlTest, ACellReferenceIsWrittenWithTheAbsoluteMarksAskedFor) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    // clang-format off
    const struct { int absolute; const char* text; } cases[] = {
        {0, "AB12"}, {kRefAbsCol, "$AB12"}, {kRefAbsRow, "AB$12"}, {kRefAbsCol | kRefAbsRow, "$AB$12"},
    };
    // clang-format on
    for (const auto& c : cases) {
        TextBuffer buffer;
        ASSERT_EQ(FormatCellRef(view, 12, 28, c.absolute, buffer.data(), buffer.size()),
                  WBERR_NONE);
        EXPECT_EQ(buffer.text(), c.text);
    }
}
