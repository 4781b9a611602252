// Dropping the table entries nothing uses, and the indexes rewritten.
#include "sheet_test_support.h"

#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/font.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/model/fmla_cell.h"
#include "formula_stand_ins.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Adds formats and fonts to the shared tables and finds them again by tag or face, because
// dropping entries renumbers the tables and an index taken beforehand may then mean another entry.
class BookUnusedTest : public BookTest {
protected:
    // Formats told apart by a number-format tag, fonts by their face.
    static WORD AddFormat(CWBBook& book, WORD tag, WORD font, WORD parent) {
        CWBCellFormat format;
        format.SetNumFmt(tag);
        format.SetFont(font);
        format.SetParent(parent);
        // Equal formats share one index, so a test needs a different tag for each entry it wants
        // to count separately.
        return static_cast<WORD>(book.AddCellFormat(format));
    }
    static WORD AddFont(CWBBook& book, const char* face) {
        CWBFont font;
        font.SetName(face);
        return static_cast<WORD>(book.GetFontTable().AddUnique(font));
    }
    static const CWBCellFormat& FormatOf(CWBBook& book, WORD index) {
        // The entry is dereferenced unchecked, so the index must belong to a filled slot.
        return *static_cast<const CWBCellFormat*>(book.GetCellFormatTable().Get(index));
    }
};

TEST_F(BookUnusedTest, UnusedFormatsAndFontsGoAndEveryIndexFollows) {
    std::unique_ptr<CWBBook> book(NewBook());
    const int formats = book->GetCellFormatCount();
    const int fonts = book->GetFontCount();
    ASSERT_GE(formats, 21);
    ASSERT_GE(fonts, 6);
    CWBSheet& sheet = *book->GetSheet(0);
    const WORD defaultSlot = sheet.GetDefaultFormat(0);

    // Only format 205 refers to this font, and nothing uses that format. The font can go only if
    // its use is judged from the formats that stay.
    const WORD droppedFont = AddFont(*book, "Dropped Face");
    const WORD keptFont = AddFont(*book, "Kept Face");
    AddFormat(*book, 201, 0, CWBCellFormat::kNoParent); // nothing uses it
    const WORD parent = AddFormat(*book, 202, 0, CWBCellFormat::kNoParent);
    // Nothing but this format refers to the parent and to the kept font, so both survive only
    // because the cell below uses it.
    const WORD cellFormat = AddFormat(*book, 203, keptFont, parent);
    const WORD runFormat = AddFormat(*book, 204, 0, CWBCellFormat::kNoParent);
    AddFormat(*book, 205, droppedFont, CWBCellFormat::kNoParent); // nor this
    const WORD rowFormat = AddFormat(*book, 206, 1, CWBCellFormat::kNoParent);
    // Three kinds of holder are covered: a cell, a run of columns 3 to 5 and a single row. Each
    // stores a format index that must be rewritten.
    sheet.GetCellForWrite(2, 2)->SetFormat(cellFormat);
    sheet.GetColInfo().SetFormatIndex(3, 5, runFormat);
    sheet.GetRowInfo().SetFormatIndex(7, 7, rowFormat);

    book->DropUnusedEntries();

    // Six formats were added; 201 and 205 go, while 202, 203, 204 and 206 stay. Of the two added
    // fonts one stays.
    EXPECT_EQ(book->GetCellFormatCount(), formats + 4);
    EXPECT_EQ(book->GetFontCount(), fonts + 1);
    // The index is read from the cell again, as `cellFormat` is out of date once 201 has gone from
    // below it.
    const CWBCellFormat& cell = FormatOf(*book, sheet.GetCell(2, 2)->GetFormat());
    EXPECT_EQ(cell.GetNumFmt(), 203);
    EXPECT_STREQ(book->GetFont(cell.GetFont())->GetName(), "Kept Face");
    EXPECT_EQ(FormatOf(*book, cell.GetParent()).GetNumFmt(), 202);
    for (LONG col : {3, 4, 5})
        EXPECT_EQ(FormatOf(*book, sheet.GetColInfo().FindRun(col)->format).GetNumFmt(), 204);
    EXPECT_EQ(FormatOf(*book, sheet.GetRowInfo().FindRun(7)->format).GetNumFmt(), 206);
    // This slot lies below the added formats, so their removal must not move it.
    EXPECT_EQ(sheet.GetDefaultFormat(0), defaultSlot);
    for (int i = 0; i < book->GetCellFormatCount(); ++i) {
        EXPECT_NE(FormatOf(*book, static_cast<WORD>(i)).GetNumFmt(), 201);
        EXPECT_NE(FormatOf(*book, static_cast<WORD>(i)).GetNumFmt(), 205);
    }
}

TEST_F(BookUnusedTest, TheBuiltInEntriesStayEvenWhenNothingUsesThem) {
    std::unique_ptr<CWBBook> book(NewBook());
    const int formats = book->GetCellFormatCount();
    const int fonts = book->GetFontCount();
    // No cell, row or column names a format in this new book, so a sweep that went by such use
    // alone would empty much of the tables.
    book->DropUnusedEntries();
    EXPECT_EQ(book->GetCellFormatCount(), formats);
    EXPECT_EQ(book->GetFontCount(), fonts);
}

TEST_F(BookUnusedTest, RecoveryAfterAnErrorDropsTheEntriesAHalfDoneEditLeft) {
    std::unique_ptr<CWBBook> book(NewBook());
    const int formats = book->GetCellFormatCount();
    AddFormat(*book, 210, 0, CWBCellFormat::kNoParent);
    ASSERT_EQ(book->InsertSheets(1, 1), WBERR_NONE);
    // Only the second sheet gets content, so the first is the empty one whose place must be kept.
    // If it were removed, this value would turn up on sheet 0.
    book->GetSheet(1)->GetCellForWrite(0, 0)->Value().SetNumber(1);
    book->RecoverAfterError();
    EXPECT_EQ(book->GetCellFormatCount(), formats);
    // Compacting leaves empty sheets in their places.
    ASSERT_EQ(book->GetSheetCount(), 2);
    EXPECT_NE(book->GetSheet(0), nullptr);
    EXPECT_EQ(book->GetSheet(1)->GetCellNumber(0, 0), 1);
}

// Names and external entries: formulas compiled by the parser, 3-D
// references written as tokens.
class BookUnusedFormulaTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        // Formulas such as SUM below are compiled by keyword, so the keywords must be in place
        // before a test body runs.
        InitFormulaKeywords();
    }
    // A null formula adds the name undefined. The text is widened one char at a time, so names
    // must be plain ASCII.
    void Name(const char* text, const char* formula) {
        ASSERT_EQ(Book().DefineName({sheet, 0, 0}, 0,
                                    std::u16string(text, text + std::strlen(text)), formula, 0,
                                    true),
                  WBERR_NONE)
            << text;
    }
    // A cell holding one 3-D reference to A1 through external sheet `entry`.
    void Ref3d(LONG row, LONG col, int entry) {
        // One token byte is followed by its operand. The zero fill makes the row and column those
        // of A1, and the entry index goes into the operand's first two bytes.
        std::vector<BYTE> tokens(1 + static_cast<size_t>(FixedOperandSize(ptgRef3d)), 0);
        tokens[0] = ptgRef3d;
        WriteWord(&tokens[1], static_cast<WORD>(entry));
        CWBFmlaCell* cell =
            CWBFmlaCell::New(tokens.data(), static_cast<int>(tokens.size()), sheet, row, col);
        sheet->GetRowCreate(row)->SetCell(static_cast<int>(col), cell);
    }
    // The sheets a cell's 3-D reference spans, through its entry.
    std::pair<int, int> SpanOf(LONG row, LONG col) {
        // The cell must hold a formula that begins with a 3-D reference, since neither is checked;
        // the +1 steps over the token byte to the entry index.
        const auto* cell = static_cast<const CWBFmlaCell*>(sheet->GetCell(row, col));
        const CWBExtSheet* entry = Book().GetExtSheet(ReadWord(cell->Formula().Tokens() + 1));
        return entry != nullptr ? std::pair{entry->GetFirst(), entry->GetLast()}
                                : std::pair{-9, -9};
    }
    std::string NameFormulaText(const char* text) {
        int index = 0;
        CWBName* name = Book().FindName(text, 0, &index);
        return name != nullptr ? name->GetFormulaText(Book(), sheet, 0, 0, true) : "missing";
    }
};

TEST_F(BookUnusedFormulaTest, UnusedNamesAndExternalEntriesGoAndEveryFormulaReadsTheSame) {
    ASSERT_EQ(Book().InsertSheets(1, 2), WBERR_NONE);
    Name("Gone", nullptr);            // undefined and unused: dropped
    Name("Defined", "1+2");           // defined: kept though unused
    Name("Summed", "Helper+Defined"); // uses Helper, added undefined
    ASSERT_EQ(sheet->SetCellFormula(0, 0, "Used*2", 0), WBERR_NONE);
    ASSERT_EQ(sheet->SetCellFormula(1, 0, "Summed+Used+Defined", 0), WBERR_NONE);
    Name("AlsoGone", nullptr);
    // The unused entry is added first, so dropping it moves the used one to a lower index and the
    // token in the cell has to be rewritten.
    const int unusedEntry = Book().AddExtSheet(&Book(), 1, 1);
    const int usedEntry = Book().AddExtSheet(&Book(), 2, 2);
    ASSERT_LT(unusedEntry, usedEntry);
    Ref3d(2, 0, usedEntry);
    // No formula refers to this book, so its entry is the one that the last check expects to be
    // gone.
    Book().FindOrAddExtBook("c:\\elsewhere\\other.xls");
    const int extBooks = Book().GetExtBookTable().GetSize();
    // The six are Gone, Defined, Summed, AlsoGone and the two that compiling added, Helper and
    // Used.
    ASSERT_EQ(Book().GetNameCount(), 6);

    // Compiled after the entries above: its own entry follows theirs.
    ASSERT_EQ(sheet->SetCellFormula(3, 0, "SUM(Sheet2:Sheet3!B2)+Used", 0), WBERR_NONE);
    // Formula texts are compared, not tokens, because the indexes inside the tokens are expected
    // to change while what they name must not.
    const std::string a1 = sheet->GetCellFormulaText(0, 0, false);
    const std::string a2 = sheet->GetCellFormulaText(1, 0, false);
    const std::string a4 = sheet->GetCellFormulaText(3, 0, false);
    ASSERT_EQ(a4, "SUM(Sheet2:Sheet3!B2)+Used");
    const std::string summed = NameFormulaText("Summed");
    const std::pair<int, int> span = SpanOf(2, 0);

    Book().DropUnusedEntries();

    // Gone and AlsoGone are dropped. Helper and Used are undefined as well, but formulas still
    // refer to them.
    EXPECT_EQ(Book().GetNameCount(), 4);
    EXPECT_EQ(Book().FindName("Gone", 0, nullptr), nullptr);
    EXPECT_EQ(Book().FindName("AlsoGone", 0, nullptr), nullptr);
    EXPECT_EQ(sheet->GetCellFormulaText(0, 0, false), a1);
    EXPECT_EQ(sheet->GetCellFormulaText(1, 0, false), a2);
    EXPECT_EQ(sheet->GetCellFormulaText(3, 0, false), a4);
    EXPECT_EQ(NameFormulaText("Summed"), summed);
    // The two left are the entry for sheet 2 alone and the one that SUM made for sheets 1 to 2.
    EXPECT_EQ(Book().GetExtSheetTable().GetSize(), 2);
    EXPECT_EQ(SpanOf(2, 0), span);
    // Only the book's own entry is still referred to.
    EXPECT_EQ(Book().GetExtBookTable().GetSize(), extBooks - 1);
}

TEST_F(BookUnusedFormulaTest, NamesUsedOnlyByARuleOrAnotherNameStay) {
    Name("ForRule", nullptr);
    // The cell serves only to compile the name into tokens that the rule can take.
    ASSERT_EQ(sheet->SetCellFormula(0, 0, "ForRule", 0), WBERR_NONE);
    const CWBFormula& compiled = static_cast<const CWBFmlaCell*>(sheet->GetCell(0, 0))->Formula();
    CWBCellRule rule;
    rule.SetFormula(compiled.Tokens(), compiled.length);
    // The rule is a local variable, so the table has to keep its own copy.
    Book().GetCellRuleTable().AddUnique(rule);
    // From here the rule is the only user of ForRule. The cell may go only now, because `compiled`
    // refers to the formula inside it.
    sheet->GetRow(0)->SetCell(0, nullptr);
    Name("Gone", nullptr);
    // Compiling this adds Inner undefined. Outer stays because it is defined, and Inner because
    // Outer uses it.
    Name("Outer", "Inner*2");

    Book().DropUnusedEntries();

    EXPECT_NE(Book().FindName("ForRule", 0, nullptr), nullptr);
    EXPECT_NE(Book().FindName("Inner", 0, nullptr), nullptr);
    EXPECT_EQ(Book().FindName("Gone", 0, nullptr), nullptr);
    // Gone was added before Inner, so its removal shifts Inner's index; the unchanged text shows
    // that Outer's formula followed.
    EXPECT_EQ(NameFormulaText("Outer"), "Inner*2");
}
