/*
 * Checks formulas end to end through a sheet. Formula text goes in with SetCellFormula, the
 * compiled bytes are read from the stored cell as hex, and the text is read back from the same
 * cell. Rejected input and the book's name list are checked along the way.
 */
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/model/fmla_cell.h"
#include "formula_stand_ins.h"
#include "formula_test_support.h"
#include "sheet_test_support.h"

#include <gtest/gtest.h>

namespace {
class FormulaSheetTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        InitFormulaKeywords();
    }
    std::string Tokens(LONG row, LONG col) {
        const CWBCell* cell = sheet->GetCell(row, col);
        // The cast below is valid only for a formula cell, so an absent or plain cell has to end
        // here.
        if (cell == nullptr || !cell->IsFormula())
            return "none";
        const CWBFormula& f = static_cast<const CWBFmlaCell*>(cell)->Formula();
        return Hex(Bytes(f.Tokens(), f.Tokens() + f.length));
    }
};

TEST_F(FormulaSheetTest, CellFormulasCompileAndReadBack) {
    ASSERT_EQ(sheet->SetCellFormula(2, 3, "SUM(A1:B2)*2", 0), WBERR_NONE);
    EXPECT_EQ(Tokens(2, 3), "25 00 00 01 00 00 c0 01 c0 19 10 00 00 1e 02 00 05");
    EXPECT_EQ(sheet->GetCellFormulaText(2, 3, false), "SUM(A1:B2)*2");
    EXPECT_EQ(sheet->SetCellFormula(0, 0, "SUM(", 0), WBERR_FORMULA_SYNTAX);
    // A syntax error must not leave a cell behind.
    EXPECT_EQ(sheet->GetCell(0, 0), nullptr);
}

TEST_F(FormulaSheetTest, TheLengthLimitIsOneThousandTwentyFourCharacters) {
    std::string text = "1";
    while (text.size() + 2 <= 1024)
        text += "+1";
    // The loop adds two characters at a time to a length of 1, so it stops at 1023. This digit
    // makes exactly 1024, and one more must be refused.
    text += "1";
    ASSERT_EQ(text.size(), 1024u);
    EXPECT_EQ(sheet->SetCellFormula(0, 0, text.c_str(), 0), WBERR_NONE);
    EXPECT_EQ(sheet->SetCellFormula(0, 1, (text + "1").c_str(), 0), WBERR_LONG_FORMULA);
}

// A name the book does not know yet is added undefined and written back.
TEST_F(FormulaSheetTest, CellFormulasUseTheBooksNames) {
    ASSERT_EQ(sheet->SetCellFormula(0, 0, "Rate*2", 0), WBERR_NONE);
    EXPECT_EQ(Tokens(0, 0), "43 01 00 00 00 1e 02 00 05");
    EXPECT_EQ(sheet->GetCellFormulaText(0, 0, false), "Rate*2");
    EXPECT_EQ(sheet->GetBook()->GetNameCount(), 1);
}
} // namespace
