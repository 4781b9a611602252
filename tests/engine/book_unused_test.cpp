// Dropping the table entries nothing uses, and the indexes rewritten.
#include "book_test_support.h"

#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"

#include <memory>
#include <string>

class BookUnusedTest : public BookTest {
protected:
    // Formats told apart by a number-format tag, fonts by their face.
    static WORD AddFormat(CWBBook& book, WORD tag, WORD font, WORD parent) {
        CWBCellFormat format;
        format.SetNumFmt(tag);
        format.SetFont(font);
        format.SetParent(parent);
        return static_cast<WORD>(book.AddCellFormat(format));
    }
    static WORD AddFont(CWBBook& book, const char* face) {
        CWBFont font;
        font.SetName(face);
        return static_cast<WORD>(book.GetFontTable().AddUnique(font));
    }
    static const CWBCellFormat& FormatOf(CWBBook& book, WORD index) {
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

    const WORD droppedFont = AddFont(*book, "Dropped Face");
    const WORD keptFont = AddFont(*book, "Kept Face");
    AddFormat(*book, 201, 0, CWBCellFormat::kNoParent);           // nothing uses it
    const WORD parent = AddFormat(*book, 202, 0, CWBCellFormat::kNoParent);
    const WORD cellFormat = AddFormat(*book, 203, keptFont, parent);
    const WORD runFormat = AddFormat(*book, 204, 0, CWBCellFormat::kNoParent);
    AddFormat(*book, 205, droppedFont, CWBCellFormat::kNoParent);  // nor this
    const WORD rowFormat = AddFormat(*book, 206, 1, CWBCellFormat::kNoParent);
    sheet.GetCellForWrite(2, 2)->SetFormat(cellFormat);
    sheet.GetColInfo().SetFormatIndex(3, 5, runFormat);
    sheet.GetRowInfo().SetFormatIndex(7, 7, rowFormat);

    book->DropUnusedEntries();

    EXPECT_EQ(book->GetCellFormatCount(), formats + 4);
    EXPECT_EQ(book->GetFontCount(), fonts + 1);
    const CWBCellFormat& cell = FormatOf(*book, sheet.GetCell(2, 2)->GetFormat());
    EXPECT_EQ(cell.GetNumFmt(), 203);
    EXPECT_STREQ(book->GetFont(cell.GetFont())->GetName(), "Kept Face");
    EXPECT_EQ(FormatOf(*book, cell.GetParent()).GetNumFmt(), 202);
    for (LONG col : {3, 4, 5}) EXPECT_EQ(FormatOf(*book, sheet.GetColInfo().FindRun(col)->format).GetNumFmt(), 204);
    EXPECT_EQ(FormatOf(*book, sheet.GetRowInfo().FindRun(7)->format).GetNumFmt(), 206);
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
    book->DropUnusedEntries();
    EXPECT_EQ(book->GetCellFormatCount(), formats);
    EXPECT_EQ(book->GetFontCount(), fonts);
}

TEST_F(BookUnusedTest, RecoveryAfterAnErrorDropsTheEntriesAHalfDoneEditLeft) {
    std::unique_ptr<CWBBook> book(NewBook());
    const int formats = book->GetCellFormatCount();
    AddFormat(*book, 210, 0, CWBCellFormat::kNoParent);
    ASSERT_EQ(book->InsertSheets(1, 1), WBERR_NONE);
    book->GetSheet(1)->GetCellForWrite(0, 0)->Value().SetNumber(1);
    book->RecoverAfterError();
    EXPECT_EQ(book->GetCellFormatCount(), formats);
    // Compacting leaves empty sheets in their places.
    ASSERT_EQ(book->GetSheetCount(), 2);
    EXPECT_NE(book->GetSheet(0), nullptr);
    EXPECT_EQ(book->GetSheet(1)->GetCellNumber(0, 0), 1);
}
