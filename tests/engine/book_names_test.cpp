#include "book_test_support.h"

#include "engine/core/book/book_prefix.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"

#include <memory>
#include <string>

namespace {
using BookNamesTest = BookTest;

TEST_F(BookNamesTest, MatchesNameComparesWholePathsOnlyWhenBothHaveFolders) {
    struct Case {
        const char* bookName;
        const char* path;
        bool matches;
    };
    const Case cases[] = {
        {"C:\\Returns\\Acme.vwb", "c:\\returns\\ACME.VWB", true},
        {"C:\\Returns\\Acme.vwb", "C:\\Other\\Acme.vwb", false}, // two folders, one file name
        {"/home/a/Acme.vwb", "/home/b/Acme.vwb", false},
        {"/home/a/Acme.vwb", "/home/a/./x/../Acme.vwb", true},
        {"C:\\Returns\\Acme.vwb", "C:/Returns/Acme.vwb", true},
        {"C:\\Returns\\Acme.vwb", "Acme.vwb", true},
        {"Acme.vwb", "D:\\Anywhere\\acme.vwb", true},
        {"Acme.vwb", "Acme2.vwb", false},
        {"", "", false},
        {"", "Acme.vwb", false},
        {"Acme.vwb", "", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CWBBook> book(NewBook());
        book->SetBookName(c.bookName, 0);
        EXPECT_EQ(book->MatchesName(c.path), c.matches) << c.bookName << " / " << c.path;
    }
}

TEST_F(BookNamesTest, NamesCopyOutAndFindTheirBook) {
    std::unique_ptr<CWBBook> a(NewBook()), b(NewBook());
    a->SetBookName("/tmp/one/Acme.vwb", 1);
    b->SetBookName("/tmp/two/Acme.vwb", 1);
    EXPECT_EQ(a->GetBookName(), "/tmp/one/Acme.vwb");
    char buffer[18];
    EXPECT_EQ(a->CopyBookName(buffer, sizeof buffer), WBERR_NONE);
    EXPECT_STREQ(buffer, "/tmp/one/Acme.vwb");
    EXPECT_EQ(a->CopyBookName(buffer, 17), WBERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(FindBookByName("/tmp/one/Acme.vwb"), a.get());
    EXPECT_EQ(FindBookByName("/tmp/two/acme.vwb"), b.get());
    EXPECT_EQ(FindBookByName("/tmp/three/Acme.vwb"), nullptr);
    // A bare name finds the newest open book of that file name.
    EXPECT_EQ(FindBookByName("Acme.vwb"), b.get());
}

TEST_F(BookNamesTest, PrefixesResolveBooksAndSheetSpans) {
    std::unique_ptr<CWBBook> here(NewBook()), other(NewBook());
    ASSERT_EQ(here->InsertSheets(1, 2), WBERR_NONE);
    ASSERT_EQ(other->InsertSheets(1, 1), WBERR_NONE);
    here->SetBookName("/data/Here.vwb", 0);
    other->SetBookName("/data/Other.vwb", 0);
    struct Case {
        const char* text;
        CWBBook* book;
        bool explicitBook;
        int first, last;
    };
    const Case cases[] = {
        {"Sheet2", here.get(), false, 1, 1},
        {"sheet1:SHEET3", here.get(), false, 0, 2},
        {"[Other.vwb]Sheet2", other.get(), true, 1, 1},
        {"[/data/Other.vwb]Sheet1:Sheet2", other.get(), true, 0, 1},
        {"Other.vwb", other.get(), true, 0, 0},
        {"[Other.vwb]Sheet3", nullptr, false, 0, 0},
        {"[Other.vwb Sheet1", nullptr, false, 0, 0},
        {"[Closed.vwb]Sheet1", nullptr, false, 0, 0},
        {"Closed.vwb", nullptr, false, 0, 0},
        {"Sheet1:Sheet9", nullptr, false, 0, 0},
        {"", nullptr, false, 0, 0},
    };
    for (const Case& c : cases) {
        bool explicitBook = !c.explicitBook;
        int first = -1, last = -1;
        CWBBook* found = ParseBookSheetPrefix(here.get(), c.text, &explicitBook, &first, &last);
        EXPECT_EQ(found, c.book) << c.text;
        if (found == nullptr)
            continue;
        EXPECT_EQ(explicitBook, c.explicitBook) << c.text;
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(last, c.last) << c.text;
    }
}

// A source book with a font and a cell format of its own beyond the
// defaults.
int AddOwnFormat(CWBBook& book, const char* face) {
    CWBFont font;
    font.Set(280, true, false, false, false, false, false, 0, face, 0);
    int fontIndex = book.GetFontTable().AddUnique(font);
    CWBCellFormat format;
    format.SetFont(static_cast<WORD>(fontIndex));
    format.SetNumFmt(4);
    return book.GetCellFormatTable().AddUnique(format);
}

const CWBFont& FontOf(CWBBook& book, int formatIndex) {
    auto* format = static_cast<CWBCellFormat*>(book.GetCellFormatTable().Get(formatIndex));
    return *static_cast<CWBFont*>(book.GetFontTable().Get(format->GetFont()));
}

TEST_F(BookNamesTest, OneSourceCopiedIntoTwoBooksMapsInBoth) {
    std::unique_ptr<CWBBook> source(NewBook()), first(NewBook()), second(NewBook());
    int sourceFormat = AddOwnFormat(*source, "Courier New");
    // The second target already has other formats of its own, so its
    // indexes differ from the first's.
    AddOwnFormat(*second, "Times New Roman");
    AddOwnFormat(*second, "Verdana");
    const int firstCount = first->GetCellFormatCount();
    const int secondCount = second->GetCellFormatCount();

    for (CWBBook* target : {first.get(), second.get(), first.get()}) {
        target->BeginBookCopy(source->GetSheet(0), target->GetSheet(0));
        int mapped =
            target->GetCellFormatTable().MapIndexFrom(source->GetCellFormatTable(), sourceFormat);
        target->EndBookCopy();
        ASSERT_GE(mapped, 0);
        EXPECT_STREQ(FontOf(*target, mapped).GetName(), "Courier New");
        auto* format = static_cast<CWBCellFormat*>(target->GetCellFormatTable().Get(mapped));
        EXPECT_EQ(format->GetNumFmt(), 4);
    }
    // Each target interned the format once.
    EXPECT_EQ(first->GetCellFormatCount(), firstCount + 1);
    EXPECT_EQ(second->GetCellFormatCount(), secondCount + 1);
    EXPECT_FALSE(CopyContext().SourceBook() != nullptr);
}

TEST_F(BookNamesTest, CharUnitsConvertColumnsThereAndBack) {
    std::unique_ptr<CWBBook> book(NewBook());
    CWBRowColInfo& cols = book->GetSheet(0)->GetColInfo();
    WORD standard = cols.GetDefaultSize();
    cols.SetSizeRaw(3, 4, 4'096, false); // 16 characters
    WORD rowHeight = book->GetSheet(0)->GetRowInfo().GetDefaultSize();

    book->SetCharUnits(nullptr, 1);
    EXPECT_NE(book->GetFlags() & CWBBook::kCharUnits, 0);
    // 16 characters of 7 pixels at 96 pixels per inch.
    EXPECT_EQ(cols.GetSize(3), 16 * 7 * 15);
    EXPECT_EQ(cols.GetSize(0), cols.GetDefaultSize());
    EXPECT_EQ(book->GetSheet(0)->GetRowInfo().GetDefaultSize(), rowHeight);

    book->SetCharUnits(nullptr, 1); // no change: no second conversion
    EXPECT_EQ(cols.GetSize(3), 16 * 7 * 15);

    book->SetCharUnits(nullptr, 0);
    EXPECT_EQ(book->GetFlags() & CWBBook::kCharUnits, 0);
    EXPECT_EQ(cols.GetSize(3), 4'096);
    EXPECT_NEAR(cols.GetDefaultSize(), standard, 1);
}
} // namespace
