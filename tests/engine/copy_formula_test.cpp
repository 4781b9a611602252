// Copying a formula to another sheet, whether the whole sheet, a range or
// one cell is copied: relative parts count from the new place, absolute
// parts stay, and a 3-D reference keeps the sheet it names; copied into
// another book, it names that sheet of the book it came from.
#include "name_test_support.h"

#include "engine/core/book/book_formula_env.h"
#include "engine/core/formula/formula_text.h"

#include <memory>
#include <string>

namespace {
class CopyFormulaTest : public NameBookTest {
protected:
    void SetUp() override {
        NameBookTest::SetUp();
        other = NewBook();
        other->AddRef();
        ASSERT_EQ(other->SetBookName("Other.xls", 0), WBERR_NONE);
        ASSERT_EQ(other->SetSheetCount(3), WBERR_NONE);
    }
    void TearDown() override {
        other->Release(0);
        NameBookTest::TearDown();
    }

    // The formula at (row, col) of the book's sheet, written in English.
    static std::string Text(CWBBook& owner, int sheet, LONG row, LONG col) {
        const CWBCell* cell = owner.GetSheet(sheet)->GetCell(row, col);
        if (cell == nullptr || !cell->IsFormula())
            return "no formula";
        const CWBFormula& formula = static_cast<const CWBFmlaCell*>(cell)->Formula();
        CWBBookFormulaEnv env(owner, owner.GetSheet(sheet));
        const CWBFormulaTextContext context{&env, 0, 0, true};
        return ::FormulaText(context, formula.Tokens(), formula.length);
    }

    CWBBook* other = nullptr;
};

struct CopyCase {
    const char* formula;  // in B2 of the first sheet
    const char* range;    // at D5 after a range or cell copy
    const char* sheet;    // at B2 of a copied sheet
    const char* rangeOut; // at D5 after a cell copy into another book
    const char* sheetOut; // at B2 of the sheet copied into another book
};

// The source book has no name, so a reference back to it reads "[]".
// clang-format off
const CopyCase kCases[] = {
    {"A1*2", "C4*2", "A1*2", "C4*2", "A1*2"},                          // relative
    {"$A$1*2", "$A$1*2", "$A$1*2", "$A$1*2", "$A$1*2"},                // absolute
    {"A$1+$A1", "C$1+$A4", "A$1+$A1", "C$1+$A4", "A$1+$A1"},           // mixed
    {"SUM(A1:B2)", "SUM(C4:D5)", "SUM(A1:B2)", "SUM(C4:D5)", "SUM(A1:B2)"},
    {"Sheet3!A1", "Sheet3!C4", "Sheet3!A1", "[]Sheet3!C4", "[]Sheet3!A1"}, // 3-D, relative
    {"Sheet3!$A$1", "Sheet3!$A$1", "Sheet3!$A$1", "[]Sheet3!$A$1", "[]Sheet3!$A$1"},
    {"SUM(Sheet1:Sheet3!A1)", "SUM(Sheet1:Sheet3!C4)", "SUM(Sheet1:Sheet3!A1)",
     "SUM([]Sheet1:Sheet3!C4)", "SUM([]Sheet1:Sheet3!A1)"},
};
// clang-format on

TEST_F(CopyFormulaTest, ARangeCopiedToAnotherSheetAdjustsItsFormulas) {
    for (const CopyCase& c : kCases) {
        Formula(1, 1, c.formula);
        ASSERT_EQ(book->GetSheet(1)->CopyRange({4, 3, 5, 4}, book->GetSheet(0), {1, 1, 2, 2}, false,
                                               CWBSheet::kCopyAll),
                  WBERR_NONE);
        EXPECT_EQ(Text(*book, 1, 4, 3), c.range) << c.formula;
    }
}

TEST_F(CopyFormulaTest, OneCellCopiedToAnotherSheetAdjustsItsFormula) {
    for (const CopyCase& c : kCases) {
        Formula(1, 1, c.formula);
        for (int mode : {CWBSheet::kCopyAll, CWBSheet::kCopyContents}) {
            ASSERT_EQ(book->GetSheet(1)->CopyRange({4, 3, 4, 3}, book->GetSheet(0), {1, 1, 1, 1},
                                                   false, mode),
                      WBERR_NONE);
            EXPECT_EQ(Text(*book, 1, 4, 3), c.range) << c.formula << " mode " << mode;
        }
    }
}

TEST_F(CopyFormulaTest, ACopiedSheetKeepsItsFormulasWhereTheyWere) {
    for (const CopyCase& c : kCases) {
        Formula(1, 1, c.formula);
        ASSERT_EQ(book->InsertSheets(3, 1), WBERR_NONE);
        book->GetSheet(3)->Assign(*book->GetSheet(0));
        EXPECT_EQ(Text(*book, 3, 1, 1), c.sheet) << c.formula;
        ASSERT_EQ(book->DeleteSheets(3, 1), WBERR_NONE);
    }
}

TEST_F(CopyFormulaTest, ASheetCopiedIntoAnotherBookKeepsItsFormulasWhereTheyWere) {
    for (const CopyCase& c : kCases) {
        Formula(1, 1, c.formula);
        // The first sheet: a copy takes the source's name, Sheet1.
        CWBSheet* copy = other->GetSheet(0);
        other->BeginBookCopy(book->GetSheet(0), copy);
        copy->Assign(*book->GetSheet(0));
        other->EndBookCopy();
        EXPECT_EQ(Text(*other, 0, 1, 1), c.sheetOut) << c.formula;
    }
}

TEST_F(CopyFormulaTest, TheCopiedSheetsFormulasReadTheCopy) {
    Number(0, 0, 5);
    Formula(1, 1, "A1*2");
    ASSERT_EQ(book->InsertSheets(3, 1), WBERR_NONE);
    book->GetSheet(3)->Assign(*book->GetSheet(0));
    book->GetSheet(3)->GetCell(0, 0)->Value().SetNumber(7);
    ASSERT_EQ(book->Recalc(-1), WBERR_NONE);
    EXPECT_EQ(ValueText(1, 1, 3), "14");
    EXPECT_EQ(ValueText(1, 1, 0), "10");
}

// Into another book the same, but a 3-D reference into the source book's
// own sheets goes on naming the source book, which a copied template's
// formulas are re-targeted from.
TEST_F(CopyFormulaTest, ACellCopiedIntoAnotherBookAdjustsItsFormula) {
    for (const CopyCase& c : kCases) {
        Formula(1, 1, c.formula);
        ASSERT_EQ(other->GetSheet(1)->CopyRange({4, 3, 4, 3}, book->GetSheet(0), {1, 1, 1, 1},
                                                false, CWBSheet::kCopyAll),
                  WBERR_NONE);
        EXPECT_EQ(Text(*other, 1, 4, 3), c.rangeOut) << c.formula;
    }
}
} // namespace
