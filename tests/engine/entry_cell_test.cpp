// Typed entry into a cell: the formula path, forced text, the length limit,
// wrap for line feeds, implied formats, the cell's rule, the entry event
// and the guard while the book calculates; the book's wrappers over the
// selected sheets.
#include "calc_eval_test_support.h"
#include "headless_view.h"

#include "engine/core/book/book_formula_env.h"
#include "engine/core/book/iterators.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "platform/responder.h"

#include <string>

namespace {
// Runs typed text through the sheet's entry path with a view attached, since entry takes an option
// from the view and reports back to it. The helpers prepare a cell's format or rule first and read
// the stored result afterwards.
class EntryCellTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        m_view.SetBookSheet(m_book, 0, false, 0, false);
    }
    void TearDown() override {
        m_view.SetBookSheet(nullptr, 0, false, 0, false);
        EvalTest::TearDown();
    }

    // A cell format like 15 with another number format, or a rule.
    WORD FormatWith(WORD numFmt, WORD rule = 0) {
        CWBCellFormat format;
        // Starting from format 15 keeps everything but the number format and the rule the same, so
        // a test's result can be put down to those two.
        format.Assign(*m_book->GetCellFormatTable().Get(15));
        format.SetNumFmt(numFmt);
        format.SetRule(rule);
        return static_cast<WORD>(m_book->AddCellFormat(format));
    }
    // A rule whose formula is written for the cell at (row, col).
    WORD Rule(const char* formula, const char* message, LONG row, LONG col) {
        // The formula is compiled relative to the cell that will carry the rule. "A1>10" compiled
        // at row 0, column 0 therefore refers to the cell being entered, and so does "B1>10" at
        // row 0, column 1.
        CWBBookFormulaEnv env(*m_book, Sheet());
        CWBFmlaParser parser(&env, row, col, row, col, false, true);
        std::vector<BYTE> tokens;
        BYTE flags = 0;
        EXPECT_EQ(parser.Compile(formula, &tokens, &flags, true), WBERR_NONE) << formula;
        auto* rule = new CWBCellRule;
        rule->SetText(message);
        rule->SetFormula(tokens.data(), static_cast<int>(tokens.size()));
        // The slot is appended first because its index is the result: FormatWith stores that
        // number in a format, and a cell reaches its rule through its format.
        const int index = m_book->GetCellRuleTable().AppendSlot();
        m_book->GetCellRuleTable().Put(index, rule);
        return static_cast<WORD>(index);
    }
    CWBCell* Formatted(LONG row, LONG col, WORD format) {
        // Asking for the cell for writing gives one even where nothing has been entered yet, so a
        // format can be in place before the first entry.
        CWBCell* cell = Sheet()->GetCellForWrite(row, col);
        cell->SetFormat(format);
        return cell;
    }
    WBError Enter(LONG row, LONG col, const std::string& text) {
        return Sheet()->EnterCellText(&m_view, row, col, text.c_str());
    }
    WORD NumFmtAt(LONG row, LONG col) {
        // A cell holds just an index into the book's format table, so the number format is found
        // in two steps. The cell must exist, as there is no null check.
        return static_cast<CWBCellFormat*>(
                   m_book->GetCellFormatTable().Get(Sheet()->GetCell(row, col)->GetFormat()))
            ->GetNumFmt();
    }
    std::string TextAt(LONG row, LONG col) {
        const CWBCell* cell = Sheet()->GetCell(row, col);
        // The marker makes a missing cell or a number fail the comparison with a readable message
        // instead of a crash.
        return cell != nullptr && cell->Value().IsText() ? cell->Value().GetText() : "<not text>";
    }

    HeadlessView m_view;
};

TEST_F(EntryCellTest, AnEqualsSignCompilesUnlessTheCellHasATextFormat) {
    ASSERT_EQ(Enter(0, 0, "=1+2"), WBERR_NONE);
    ASSERT_NE(FormulaCell(0, 0), nullptr);
    // Number format 49 is the text format here: the equals sign is then stored as an ordinary
    // character and no formula is made.
    Formatted(1, 0, FormatWith(49));
    ASSERT_EQ(Enter(1, 0, "=1+2"), WBERR_NONE);
    EXPECT_EQ(FormulaCell(1, 0), nullptr);
    EXPECT_EQ(TextAt(1, 0), "=1+2");
    Formatted(2, 0, FormatWith(49));
    ASSERT_EQ(Enter(2, 0, "12"), WBERR_NONE);
    EXPECT_EQ(TextAt(2, 0), "12") << "a text format keeps numbers as typed";
}

TEST_F(EntryCellTest, AnApostropheForcesTextAndCarriageReturnsGo) {
    ASSERT_EQ(Enter(0, 0, "'123"), WBERR_NONE);
    EXPECT_EQ(TextAt(0, 0), "123");
    ASSERT_EQ(Enter(0, 1, "'=A1"), WBERR_NONE);
    EXPECT_EQ(TextAt(0, 1), "=A1");
    // The carriage return is dropped before the text is read as a number; left in place, it could
    // turn 12 into text.
    ASSERT_EQ(Enter(0, 2, "12\r"), WBERR_NONE);
    EXPECT_EQ(Sheet()->GetCell(0, 2)->Value().GetNumber(), 12);
}

TEST_F(EntryCellTest, TextsUpTo16383CharactersAreTakenAndLongerOnesGive25) {
    ASSERT_EQ(Enter(0, 0, "keep"), WBERR_NONE);
    // One character over the limit. The refusal must come before the cell is touched, so the
    // earlier "keep" is still there afterwards.
    EXPECT_EQ(Enter(0, 0, std::string(16'384, 'x')), WBERR_LONG_STRING);
    EXPECT_EQ(TextAt(0, 0), "keep");
    // With the apostrophe this is 16,384 characters long, the same length that was just refused.
    // It passes because the mark is removed before the length is measured.
    EXPECT_EQ(Enter(0, 0, "'" + std::string(16'383, 'y')), WBERR_NONE)
        << "the apostrophe does not count";
    EXPECT_EQ(TextAt(0, 0), std::string(16'383, 'y'));
    EXPECT_EQ(Enter(0, 1, std::string(16'383, 'z')), WBERR_NONE);
}

TEST_F(EntryCellTest, ALineFeedSwitchesWrapOn) {
    ASSERT_EQ(Enter(0, 0, "two\r\nlines"), WBERR_NONE);
    EXPECT_EQ(TextAt(0, 0), "two\nlines");
    EXPECT_TRUE(static_cast<CWBCellFormat*>(
                    m_book->GetCellFormatTable().Get(Sheet()->GetCell(0, 0)->GetFormat()))
                    ->IsWrap());
    ASSERT_EQ(Enter(1, 0, "one line"), WBERR_NONE);
    EXPECT_FALSE(static_cast<CWBCellFormat*>(
                     m_book->GetCellFormatTable().Get(Sheet()->GetCell(1, 0)->GetFormat()))
                     ->IsWrap());
}

TEST_F(EntryCellTest, TheImpliedFormatComesWithTheViewOptionAndNeverBetweenDateAndTime) {
    struct Case {
        WORD numFmt;
        const char* text;
        bool option;
        WORD after;
    };
    // Each case gives the number format before entry, the text, the view's option and the format
    // afterwards. With the option off, "12%" leaves format 0 alone. A time typed into date format
    // 14 and a date typed into time format 20 change nothing, yet a percentage does replace 14.
    // "12.5%" by itself would imply 10, but a cell already in percent format 9 keeps it.
    const Case cases[] = {
        {0, "12%", true, 9},       {0, "12%", false, 0},   {0, "($1,234.50)", true, 7},
        {0, "2024/1/5", true, 14}, {14, "6:30", true, 14}, {20, "2024/1/5", true, 20},
        {9, "12.5%", true, 9},     {2, "1.5E3", true, 11}, {0, "42", true, 0},
        {0, "1 1/2", true, 13},    {14, "12%", true, 9},
    };
    LONG row = 0;
    for (const Case& c : cases) {
        Formatted(row, 0, FormatWith(c.numFmt));
        m_view.SetAllowDrop(c.option);
        ASSERT_EQ(Enter(row, 0, c.text), WBERR_NONE) << c.text;
        EXPECT_EQ(NumFmtAt(row, 0), c.after) << c.text << " in format " << c.numFmt;
        ++row;
    }
}

TEST_F(EntryCellTest, ARuleThatRefusesKeepsThePreviousCellAndShowsItsMessage) {
    ScriptedResponder responder;
    ResponderScope scope(responder);
    // Two answers are queued because two of the three entries below are refused, and each refusal
    // shows one message box.
    responder.Answer(IDOK).Answer(IDOK);
    const WORD withMessage = FormatWith(0, Rule("A1>10", "Too small", 0, 0));
    const WORD withoutMessage = FormatWith(0, Rule("B1>10", "", 0, 1));
    // The 50 is written straight into the cell, not typed, to give the refused entry a previous
    // value to keep.
    Formatted(0, 0, withMessage)->SetNumber(50, m_book);
    Formatted(0, 1, withoutMessage);

    // The rule judges the new value, not the stored one: 3 > 10 is false although the 50 in the
    // cell would pass.
    EXPECT_EQ(Enter(0, 0, "3"), WBERR_RULE_REFUSED);
    EXPECT_EQ(Sheet()->GetCell(0, 0)->Value().GetNumber(), 50);
    EXPECT_EQ(Enter(0, 1, "5"), WBERR_RULE_REFUSED);
    EXPECT_TRUE(Sheet()->GetCell(0, 1)->Value().IsEmpty());
    EXPECT_EQ(Enter(0, 0, "20"), WBERR_NONE);
    EXPECT_EQ(Sheet()->GetCell(0, 0)->Value().GetNumber(), 20);

    const std::vector<MessageBoxRequest> boxes = responder.MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_STREQ(boxes[0].text, "Too small");
    // This rule has an empty message, so a standard sentence is shown with the formula written out
    // from its compiled form.
    EXPECT_STREQ(boxes[1].text, "The value you entered is not valid. Rule: B1>10");
    EXPECT_TRUE(responder.Failures().empty());
}

TEST_F(EntryCellTest, EntryTellsTheViewsTheCellOneBased) {
    m_view.ListenTo({WBEVENT_CELL_ENTRY});
    ASSERT_EQ(Enter(4, 2, "x"), WBERR_NONE);
    ASSERT_EQ(m_view.Count(WBEVENT_CELL_ENTRY), 1);
    // Row 4 and column 2, counted from zero, reach the listeners as 5 and 3, row first.
    EXPECT_EQ(m_view.Events().back().cell[0], 5);
    EXPECT_EQ(m_view.Events().back().cell[1], 3);
}

TEST_F(EntryCellTest, WhileTheBookCalculatesOnlyValueCellsTakeValues) {
    ASSERT_EQ(Sheet()->SetCellFormula(0, 0, "1", 0), WBERR_NONE);
    Number(0, 1, 1);
    m_book->SetFlags(CWBBook::kCalculating);
    // Cleared so that finding the flag set at the end proves that the entry of 7 set it.
    m_book->ClearFlags(CWBBook::kRecalcPending);
    EXPECT_EQ(Enter(0, 0, "5"), WBERR_WRONG_REQUEST);
    // The sheet has to be selected before the iterator is built from the view, because the book's
    // wrappers work on the selected sheets.
    m_view.BookWindow().SetSheetSelected(0, true);
    CWBSheetIter iter(&m_view);
    EXPECT_EQ(m_book->SetCellNum(iter, 0, 0, 5), WBERR_WRONG_REQUEST);
    EXPECT_EQ(m_book->SetCellString(iter, 0, 0, "t"), WBERR_WRONG_REQUEST);
    EXPECT_NE(FormulaCell(0, 0), nullptr);
    // A plain value cell may change while the book calculates, but the result may then be out of
    // date, so another recalculation is marked as pending.
    EXPECT_EQ(Enter(0, 1, "7"), WBERR_NONE);
    EXPECT_EQ(Sheet()->GetCell(0, 1)->Value().GetNumber(), 7);
    EXPECT_TRUE(m_book->HasFlags(CWBBook::kRecalcPending));
    // The flag was set by hand, so it is taken off by hand before TearDown deals with the book.
    m_book->ClearFlags(CWBBook::kCalculating);
}

TEST_F(EntryCellTest, TheBookEntersOnEverySelectedSheetAndStopsAtTheFirstError) {
    CWBView& view = m_view;
    view.BookWindow().SetSheetSelected(0, true);
    view.BookWindow().SetSheetSelected(2, true);
    // One iterator serves all the calls below, and the later ones still reach both sheets, so a
    // call must start it from the beginning.
    CWBSheetIter iter(&view);
    ASSERT_EQ(m_book->EnterText(iter, &view, 1, 1, "12%"), WBERR_NONE);
    ASSERT_EQ(m_book->SetCellNum(iter, 2, 1, 4.5), WBERR_NONE);
    ASSERT_EQ(m_book->SetCellBool(iter, 3, 1, true), WBERR_NONE);
    // EnterText reads "12%" as the number 0.12, whereas SetCellString stores the same characters
    // as text without reading them.
    ASSERT_EQ(m_book->SetCellString(iter, 4, 1, "12%"), WBERR_NONE);
    for (int sheet : {0, 2}) {
        EXPECT_EQ(Sheet(sheet)->GetCell(1, 1)->Value().GetNumber(), 0.12);
        EXPECT_EQ(Sheet(sheet)->GetCell(2, 1)->Value().GetNumber(), 4.5);
        EXPECT_TRUE(Sheet(sheet)->GetCell(3, 1)->Value().GetBool());
        EXPECT_STREQ(Sheet(sheet)->GetCell(4, 1)->Value().GetText(), "12%");
    }
    // Sheet 1 lies between the two selected sheets and must not even get an empty cell.
    EXPECT_EQ(Sheet(1)->GetCell(1, 1), nullptr);
    EXPECT_EQ(m_book->SetCellString(iter, 5, 1, std::string(16'384, 'x').c_str()),
              WBERR_LONG_STRING);
}
} // namespace
