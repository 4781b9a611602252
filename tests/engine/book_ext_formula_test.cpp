// Formulas that reach other sheets and books: 3-D references, references
// into other books, external names and add-in calls compile, write back and
// calculate; formulas copied into other books keep pointing at the same
// names and sheets.
#include "func_test_support.h"
#include "name_test_support.h"

#include "engine/core/book/ext_book.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/copy_context.h"
#include "engine/core/model/row.h"

#include <memory>

namespace {
class ExtFormulaTest : public NameBookTest {
protected:
    void SetUp() override {
        NameBookTest::SetUp();
        book->SetBookName("/f/Main.xls", 0);
        const char* names[] = {"Sheet 1", "Sheet 2", "Sheet 3"};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(book->GetSheet(i)->SetName(names[i], false, false), WBERR_NONE);
            book->GetSheet(i)->CreateCell(0, 0)->Value().SetNumber(i + 1);
        }
        other = NewBook();
        other->AddRef();
        other->SetBookName("/f/Other.xls", 0);
        ASSERT_EQ(other->GetSheet(0)->SetName("Data", false, false), WBERR_NONE);
        other->GetSheet(0)->CreateCell(0, 0)->Value().SetNumber(10);
        CWBNameContext context{other->GetSheet(0), 0, 0};
        ASSERT_EQ(other->DefineName(context, 0, NameTextFromEngine("Rate"), "0.5", 0, true),
                  WBERR_NONE);
        ResolveBookLinks();
    }
    void TearDown() override {
        if (other != nullptr)
            other->Release(0);
        NameBookTest::TearDown();
    }

    // The value of a formula cell after a recalculation, as text.
    static std::string ValueAt(CWBBook* in, int sheet, LONG row, LONG col) {
        in->SetFlags(CWBBook::kAutoRecalc | CWBBook::kCalcEnabled | CWBBook::kChainRebuild);
        EXPECT_EQ(in->Recalc(-1), WBERR_NONE);
        CWBValue value;
        in->GetSheet(sheet)->CopyCellValue(value, row, col);
        return Show(value);
    }

    CWBBook* other = nullptr;
};
} // namespace

TEST_F(ExtFormulaTest, ReferencesToOtherSheetsAndBooksCompileWriteAndCalculate) {
    struct Case {
        const char* text;
        const char* written;
        const char* value;
    };
    const Case cases[] = {
        {"SUM('Sheet 1:Sheet 3'!A1)", "SUM('Sheet 1:Sheet 3'!A1)", "6"},
        {"'Sheet 2'!A1*5", "'Sheet 2'!A1*5", "10"},
        {"'[/f/Other.xls]Data'!A1*2", "'[/f/Other.xls]Data'!A1*2", "20"},
        {"[Other.xls]Data!A1+1", "'[/f/Other.xls]Data'!A1+1", "11"},
        {"'/f/Other.xls'!Rate*4", "'/f/Other.xls'!Rate*4", "2"},
        {"'/f/Other.xls'!Missing", "'/f/Other.xls'!Missing", "#NAME?"},
        {"MYFUNC(1)", "MYFUNC(1)", "#NAME?"},
    };
    CWBSheet* sheet = book->GetSheet(0);
    LONG row = 10;
    for (const Case& c : cases) {
        ASSERT_EQ(sheet->SetCellFormula(row, 0, c.text, 0), WBERR_NONE) << c.text;
        EXPECT_EQ(sheet->GetCellFormulaText(row, 0, false), std::string(c.written)) << c.text;
        EXPECT_EQ(ValueAt(book, 0, row, 0), c.value) << c.text;
        ++row;
    }
    // Written text compiles back to the same tokens.
    for (LONG r = 10; r < row; ++r) {
        std::string text = sheet->GetCellFormulaText(r, 0, false);
        auto* cell = static_cast<CWBFmlaCell*>(sheet->GetCell(r, 0));
        std::vector<BYTE> before(cell->Formula().Tokens(),
                                 cell->Formula().Tokens() + cell->Formula().length);
        ASSERT_EQ(sheet->SetCellFormula(r, 1, text.c_str(), 0), WBERR_NONE) << text;
        auto* again = static_cast<CWBFmlaCell*>(sheet->GetCell(r, 1));
        EXPECT_EQ(std::vector<BYTE>(again->Formula().Tokens(),
                                    again->Formula().Tokens() + again->Formula().length),
                  before)
            << text;
    }
    // Closing the other book: its references read #REF!.
    other->Release(0);
    other = nullptr;
    EXPECT_EQ(ValueAt(book, 0, 12, 0), "#REF!");
    EXPECT_EQ(ValueAt(book, 0, 14, 0), "#REF!");
}

namespace {
// Copies every formula cell of source's sheets into the sheets of target
// through the copy context, as a copy between books does.
void CopyFormulaCells(CWBBook& source, CWBBook& target) {
    for (int s = 0; s < source.GetSheetCount(); ++s) {
        CWBSheet* from = source.GetSheet(s);
        CWBSheet* to = target.GetSheet(s);
        target.BeginBookCopy(from, to);
        for (LONG row = 0; row <= from->GetLastRow(); ++row)
            for (LONG col = 0; col < 4; ++col) {
                CWBCell* cell = from->GetCell(row, col);
                if (cell == nullptr || !cell->IsFormula())
                    continue;
                std::unique_ptr<CWBFmlaCell> copy(static_cast<CWBFmlaCell*>(cell->Clone()));
                copy->Assign(*cell);
                copy->SetPlace(to, row, col);
                to->GetRowCreate(row)->SetCell(static_cast<int>(col), copy.release());
            }
        target.EndBookCopy();
    }
}
} // namespace

TEST_F(ExtFormulaTest, CopiesIntoTwoBooksInTurnGetTheirOwnNamesAndSheets) {
    ASSERT_EQ(Define("Rate", "2"), WBERR_NONE);
    ASSERT_EQ(Define("Twice", "Rate*2"), WBERR_NONE);
    ASSERT_EQ(Define("Local", "'Sheet 3'!$A$1", 1), WBERR_NONE);
    struct Case {
        const char* text;
        const char* copied;
        const char* value;
    };
    // A reference to the source's own sheets keeps reading the source.
    const Case cases[] = {
        {"Rate*10", "Rate*10", "20"},
        {"Twice+1", "Twice+1", "5"},
        {"Local*100", "Local*100", "300"},
        {"SUM('Sheet 2:Sheet 3'!A1)", "SUM('[/f/Main.xls]Sheet 2:Sheet 3'!A1)", "5"},
        {"'[/f/Other.xls]Data'!A1+'/f/Other.xls'!Rate",
         "'[/f/Other.xls]Data'!A1+'/f/Other.xls'!Rate", "10.5"},
    };
    CWBSheet* sheet = book->GetSheet(0);
    for (LONG row = 0; row < static_cast<LONG>(std::size(cases)); ++row)
        ASSERT_EQ(sheet->SetCellFormula(row + 1, 1, cases[row].text, 0), WBERR_NONE);

    // The second target already has names and external entries of its
    // own, so indexes remembered from the first copy would be wrong there.
    auto newBook = [&](const char* name, bool crowded) {
        CWBBook* target = NewBook();
        target->AddRef();
        target->SetBookName(name, 0);
        target->SetSheetCount(3);
        for (int i = 0; i < 3; ++i) {
            target->GetSheet(i)->SetName(book->GetSheet(i)->GetName().c_str(), false, false);
            target->GetSheet(i)->CreateCell(0, 0)->Value().SetNumber(i + 1);
        }
        if (crowded) {
            CWBNameContext context{target->GetSheet(0), 0, 0};
            for (const char* text : {"Alpha", "Beta", "Gamma"})
                target->DefineName(context, 0, NameTextFromEngine(text), "1", 0, true);
            target->AddExtSheet(target, 2, 2);
            target->AddExtSheet(other, 0, 0);
            target->FindOrAddExtBook("/f/Elsewhere.xls");
        }
        return target;
    };
    CWBBook* first = newBook("/f/First.xls", false);
    CWBBook* second = newBook("/f/Second.xls", true);
    CopyFormulaCells(*book, *first);
    CopyFormulaCells(*book, *second);
    ResolveBookLinks();
    for (CWBBook* target : {first, second}) {
        for (LONG row = 0; row < static_cast<LONG>(std::size(cases)); ++row) {
            EXPECT_EQ(target->GetSheet(0)->GetCellFormulaText(row + 1, 1, false),
                      std::string(cases[row].copied))
                << target->GetBookName().GetString() << " " << cases[row].text;
            EXPECT_EQ(ValueAt(target, 0, row + 1, 1), cases[row].value)
                << target->GetBookName().GetString() << " " << cases[row].text;
        }
        // Names came along once each, with their own formulas.
        int index = 0;
        ASSERT_NE(target->FindName("Twice", 0, &index), nullptr);
        EXPECT_EQ(target->GetName(index)->GetFormulaText(*target, target->GetSheet(0), 0, 0, true),
                  "Rate*2");
        ASSERT_NE(target->FindName("Local", 1, &index), nullptr);
        EXPECT_EQ(target->GetName(index)->GetScope(), 1);
    }
    EXPECT_EQ(second->GetNameCount(), 6);
    // The source's tables are untouched.
    EXPECT_EQ(book->GetNameCount(), 3);
    first->Release(0);
    second->Release(0);
}

// A template loaded from memory has no name: a reference to one of its own
// pages, copied into a return whose sheets stand elsewhere, shows "[]" and
// names the template's page, never the return's sheet at the same index (a
// book without a name is not found by name, so it reads #REF!). Set again
// without "[]", it reads the return's page of that name.
TEST_F(ExtFormulaTest, RangeCopiedFromAnUnnamedBookNamesThatBook) {
    CWBBook* tpl = NewBook();
    tpl->AddRef();
    ASSERT_EQ(tpl->SetSheetCount(2), WBERR_NONE);
    ASSERT_EQ(tpl->GetSheet(0)->SetName("S100_1", false, false), WBERR_NONE);
    ASSERT_EQ(tpl->GetSheet(1)->SetName("S100_2", false, false), WBERR_NONE);
    ASSERT_EQ(tpl->GetSheet(0)->SetCellNumber(0, 0, 7), WBERR_NONE);
    ASSERT_EQ(tpl->GetSheet(1)->SetCellNumber(0, 0, 5), WBERR_NONE);
    ASSERT_EQ(tpl->GetSheet(1)->SetCellFormula(1, 0, "S100_1!A1+A1", 0), WBERR_NONE);

    CWBBook* ret = NewBook();
    ret->AddRef();
    ASSERT_EQ(ret->SetSheetCount(3), WBERR_NONE);
    const char* names[] = {"Ref", "S100_1", "S100_2"};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(ret->GetSheet(i)->SetName(names[i], false, false), WBERR_NONE);
    ASSERT_EQ(ret->GetSheet(0)->SetCellNumber(0, 0, 1000), WBERR_NONE);
    ASSERT_EQ(ret->GetSheet(1)->SetCellNumber(0, 0, 40), WBERR_NONE);
    const CWBRange block{0, 0, 1, 0};
    ASSERT_EQ(
        ret->GetSheet(2)->CopyRange(block, tpl->GetSheet(1), block, false, CWBSheet::kCopyAll),
        WBERR_NONE);

    CWBSheet* page2 = ret->GetSheet(2);
    EXPECT_EQ(page2->GetCellFormulaText(1, 0, false), "[]S100_1!A1+A1");
    EXPECT_EQ(ValueAt(ret, 2, 1, 0), "#REF!");
    tpl->Release(0);
    EXPECT_EQ(page2->GetCellFormulaText(1, 0, false), "[]S100_1!A1+A1");
    ASSERT_EQ(page2->SetCellFormula(1, 0, "S100_1!A1+A1", 0), WBERR_NONE);
    EXPECT_EQ(ValueAt(ret, 2, 1, 0), "45");
    ret->Release(0);
}
