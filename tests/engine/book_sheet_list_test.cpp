/*
 * Checks the book's sheet list: inserting, deleting, counting, naming and finding sheets. Valid
 * edits must keep each sheet's stored index equal to its position and leave open views on a sheet
 * that still exists. Bad spans are refused without changing the count, yet still mark the
 * structure as changed. While the book is calculating, inserts and deletes are refused altogether.
 */
#include "book_test_support.h"

#include "platform/responder.h"

#include <memory>
#include <string>

namespace {
using BookSheetListTest = BookTest;

std::string Names(const CWBBook& book) {
    std::string names;
    for (int i = 0; i < book.GetSheetCount(); ++i) {
        if (i > 0)
            names += ',';
        names += book.GetSheet(i)->GetName();
        // Each use of Names thus also verifies that the sheets were renumbered after the edit.
        EXPECT_EQ(book.GetSheet(i)->GetIndex(), i);
    }
    return names;
}

TEST_F(BookSheetListTest, InsertAtTheCountAppendsAndInsideShifts) {
    std::unique_ptr<CWBBook> book(NewBook());
    ASSERT_EQ(book->InsertSheets(1, 2), WBERR_NONE);
    EXPECT_EQ(Names(*book), "Sheet1,Sheet2,Sheet3");
    ASSERT_EQ(book->InsertSheets(0, 1), WBERR_NONE);
    // The new name comes from the sheet count and not from the position: three sheets exist, so
    // the one put in front becomes Sheet4.
    EXPECT_EQ(Names(*book), "Sheet4,Sheet1,Sheet2,Sheet3");
}

TEST_F(BookSheetListTest, InsertRefusesBadSpans) {
    struct Case {
        int start, count;
    };
    // The book has one sheet, so start 2 lies past the append position 1. 1 + 1024 sheets would
    // exceed the limit of 1024, wherever they are inserted.
    const Case cases[] = {{-1, 1}, {2, 1}, {0, 0}, {0, -3}, {1, 1'024}, {0, 1'024}};
    for (const Case& c : cases) {
        std::unique_ptr<CWBBook> book(NewBook());
        // Cleared first so that the check below shows the refusal itself setting it.
        book->ClearFlags(CWBBook::kStructureChanged);
        EXPECT_EQ(book->InsertSheets(c.start, c.count), WBERR_INVALID_PARAMETER)
            << c.start << "+" << c.count;
        EXPECT_EQ(book->GetSheetCount(), 1);
        // A refusal still asks for a full recalculation.
        EXPECT_EQ(book->GetFlags() & CWBBook::kStructureChanged, CWBBook::kStructureChanged);
    }
    std::unique_ptr<CWBBook> book(NewBook());
    // 1 + 1023 reaches the limit exactly and is allowed; one sheet more is refused, although its
    // start is the valid append position.
    EXPECT_EQ(book->InsertSheets(1, 1'023), WBERR_NONE);
    EXPECT_EQ(book->GetSheetCount(), 1'024);
    EXPECT_EQ(book->InsertSheets(1'024, 1), WBERR_INVALID_PARAMETER);
}

TEST_F(BookSheetListTest, DeleteRefusesEverySheetAndSpansPastTheEnd) {
    struct Case {
        int start, count;
    };
    // With three sheets, {0, 3} would leave none, and {2, 2} would end at 4, past the last sheet.
    const Case cases[] = {{0, 3}, {2, 2}, {3, 1}, {-1, 1}, {0, 0}};
    for (const Case& c : cases) {
        CWBBook* book = NewBook();
        ASSERT_EQ(book->InsertSheets(1, 2), WBERR_NONE);
        RecordingView view; // holds the book's only reference
        // Opened after the insert, so the view's count covers only what the refused delete sends.
        view.Open(book, 0);
        book->ClearModified();
        book->ClearFlags(CWBBook::kStructureChanged);
        EXPECT_EQ(book->DeleteSheets(c.start, c.count), WBERR_INVALID_PARAMETER)
            << c.start << "+" << c.count;
        EXPECT_EQ(book->GetSheetCount(), 3);
        // Still dirty and repainted.
        EXPECT_EQ(book->GetFlags() & CWBBook::kStructureChanged, CWBBook::kStructureChanged);
        EXPECT_EQ(view.Count(CWBBook::kEventModified), 1);
    }
}

TEST_F(BookSheetListTest, DeleteRenumbersAndKeepsViewsOnValidSheets) {
    CWBBook* book = NewBook();
    ASSERT_EQ(book->InsertSheets(1, 3), WBERR_NONE);
    RecordingView onLast, onFirst;
    onLast.Open(book, 3);
    onFirst.Open(book, 0);
    // Removes the sheet shown by onLast. That view must move to the new last sheet, index 1, while
    // the view on sheet 0 stays put.
    ASSERT_EQ(book->DeleteSheets(2, 2), WBERR_NONE);
    EXPECT_EQ(Names(*book), "Sheet1,Sheet2");
    for (const RecordingView* view : {&onLast, &onFirst}) {
        ASSERT_NE(view->GetSheet(), nullptr);
        EXPECT_GE(book->IndexOfSheet(view->GetSheet()), 0);
    }
    EXPECT_EQ(onFirst.GetSheet(), book->GetSheet(0));
    EXPECT_EQ(onLast.GetSheet(), book->GetSheet(1));
    EXPECT_EQ(onLast.GetSheetIndex(), 1);
}

TEST_F(BookSheetListTest, SetSheetCountGrowsAndShrinksAtTheEnd) {
    std::unique_ptr<CWBBook> book(NewBook());
    EXPECT_EQ(book->SetSheetCount(3), WBERR_NONE);
    EXPECT_EQ(Names(*book), "Sheet1,Sheet2,Sheet3");
    // Asking for the present count succeeds and changes nothing.
    EXPECT_EQ(book->SetSheetCount(3), WBERR_NONE);
    EXPECT_EQ(book->SetSheetCount(1), WBERR_NONE);
    EXPECT_EQ(Names(*book), "Sheet1");
    EXPECT_EQ(book->SetSheetCount(0), WBERR_INVALID_PARAMETER);
}

TEST_F(BookSheetListTest, NewSheetsTakeTheNextFreeNumber) {
    std::unique_ptr<CWBBook> book(NewBook());
    ASSERT_EQ(book->GetSheet(0)->SetName("sheet2", false, false), WBERR_NONE);
    // One sheet exists, so Sheet2 is tried first. The existing "sheet2" blocks it, because case is
    // ignored, and Sheet3 is taken.
    ASSERT_EQ(book->InsertSheets(1, 1), WBERR_NONE);
    EXPECT_EQ(book->GetSheet(1)->GetName(), "Sheet3");
    // Numbers wrap from 1,024 back to 1.
    EXPECT_EQ(book->MakeSheetName(1'023, nullptr), "Sheet1024");
    ASSERT_EQ(book->GetSheet(0)->SetName("Sheet1024", false, false), WBERR_NONE);
    // The number tried first is the argument plus one, here 1024. That is now taken, so the search
    // goes on at 1, which is free since sheet 0 was renamed.
    EXPECT_EQ(book->MakeSheetName(1'023, nullptr), "Sheet1");
}

TEST_F(BookSheetListTest, FindSheetByNameIgnoresCase) {
    std::unique_ptr<CWBBook> book(NewBook());
    ASSERT_EQ(book->InsertSheets(1, 1), WBERR_NONE);
    EXPECT_EQ(book->FindSheetByName("SHEET2"), book->GetSheet(1));
    EXPECT_EQ(book->FindSheetByName("Sheet9"), nullptr);
    // The second argument is the sheet left out of the search, so a sheet does not collide with
    // its own name.
    EXPECT_TRUE(book->IsSheetNameTaken("sheet1", book->GetSheet(1)));
    EXPECT_FALSE(book->IsSheetNameTaken("sheet1", book->GetSheet(0)));
}

TEST_F(BookSheetListTest, ADuplicateNameIsRefusedWithTheBox) {
    std::unique_ptr<CWBBook> book(NewBook());
    ASSERT_EQ(book->InsertSheets(1, 1), WBERR_NONE);
    ScriptedResponder responder;
    responder.Answer(IDOK);
    // Declared after the responder, so the scope ends before the responder it refers to is
    // destroyed.
    ResponderScope scope(responder);
    EXPECT_EQ(book->GetSheet(1)->SetName("SHEET1", true, false), WBERR_WRONG_NAME);
    EXPECT_EQ(book->GetSheet(1)->GetName(), "Sheet2");
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].text, "A sheet with this name already exists.");
    // Its own name, in another case too, is no duplicate.
    EXPECT_EQ(book->GetSheet(1)->SetName("sheet2", true, false), WBERR_NONE);
    EXPECT_EQ(responder.MessageBoxes().size(), 1u);
}

TEST_F(BookSheetListTest, StructuralEditsAreRefusedWhileCalculating) {
    std::unique_ptr<CWBBook> book(NewBook());
    book->SetFlags(CWBBook::kCalculating);
    EXPECT_EQ(book->InsertSheets(1, 1), WBERR_WRONG_REQUEST);
    // Deleting the only sheet is a bad parameter otherwise; getting the other error here shows
    // that the calculating check comes first.
    EXPECT_EQ(book->DeleteSheets(0, 1), WBERR_WRONG_REQUEST);
    EXPECT_EQ(book->GetSheetCount(), 1);
    book->ClearFlags(CWBBook::kCalculating);
}
} // namespace
