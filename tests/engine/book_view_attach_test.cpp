#include "headless_view.h"

#include "book_test_support.h"

#include "engine/core/book/obj_list.h"
#include "engine/core/book/print_info.h"

#include <gtest/gtest.h>

namespace {
class BookViewAttachTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        HeadlessView::HostState() = {};
    }
    // A book with `sheets` sheets, set up, that nobody holds yet.
    static CWBBook* NewBook(int sheets = 1) {
        CWBBook* book = BookTest::NewBook();
        if (sheets > 1) {
            EXPECT_EQ(book->InsertSheets(1, sheets - 1), WBERR_NONE);
        }
        return book;
    }
};
} // namespace

TEST_F(BookViewAttachTest, ViewsCountTheirReferencesAndTheLastOneDeletesTheBook) {
    CWBBook* book = NewBook();
    HeadlessView first;
    HeadlessView second;
    EXPECT_TRUE(first.SetBookSheet(book, 0, true, 0, false));
    second.SetBookSheet(book, 0, true, 0, false);
    EXPECT_EQ(book->GetRefCount(), 2);
    EXPECT_EQ(book->GetViewCount(), 2);
    EXPECT_EQ(first.GetBook(), book);
    EXPECT_EQ(first.GetSheet(), book->GetSheet(0));

    // Detaching one view with notice: the other hears 1037 and stays.
    first.ListenTo({WBEVENT_BOOK_RELEASED});
    second.SetBookSheet(nullptr, 1, true, 0, false);
    EXPECT_EQ(book->GetRefCount(), 1);
    EXPECT_FALSE(book->HasView(&second));
    EXPECT_TRUE(book->HasView(&first));
    EXPECT_EQ(second.GetBook(), nullptr);
    EXPECT_EQ(second.GetSheet(), nullptr);
    EXPECT_EQ(first.Count(WBEVENT_BOOK_RELEASED), 1);

    // The last view moves to another book: the first one goes, silently.
    CWBBook* other = NewBook();
    first.SetBookSheet(other, 1, true, 0, false);
    EXPECT_FALSE(CWBBook::IsOpen(book));
    EXPECT_EQ(first.Count(WBEVENT_BOOK_RELEASED), 1);
    EXPECT_EQ(other->GetRefCount(), 1);
}

TEST_F(BookViewAttachTest, ShowingTheSameSheetChangesOnlyTheIndexAndAMissingSheetShowsSheet0) {
    CWBBook* book = NewBook(3);
    HeadlessView view;
    view.SetBookSheet(book, 0, true, 2, false);
    EXPECT_EQ(view.GetSheet(), book->GetSheet(2));
    EXPECT_EQ(view.GetSheetIndex(), 2);
    int loads = view.SheetWindowLoads();
    view.SetBookSheet(book, 0, true, 2, false);
    EXPECT_EQ(view.SheetWindowLoads(), loads) << "the sheet shown is not loaded again";
    EXPECT_EQ(book->GetRefCount(), 1);

    view.SetBookSheet(book, 0, true, 7, false);
    EXPECT_EQ(view.GetSheet(), book->GetSheet(0));
    EXPECT_EQ(view.GetSheetIndex(), 0);
    EXPECT_EQ(book->GetRefCount(), 1) << "a sheet of the same book takes no reference";
}

TEST_F(BookViewAttachTest, SelectSheetMarksTheSheetAndShowsIt) {
    CWBBook* book = NewBook(3);
    HeadlessView view;
    view.SetBookSheet(book, 0, true, 0, false);
    view.SelectSheet(2);
    EXPECT_EQ(view.GetSheet(), book->GetSheet(2));
    EXPECT_EQ(view.GetSheetIndex(), 2);
    EXPECT_EQ(view.BookWindow().GetSelectedStored(), 3);
    EXPECT_TRUE(view.BookWindow().IsSheetSelected(0));
    EXPECT_TRUE(view.BookWindow().IsSheetSelected(2));
    EXPECT_FALSE(view.BookWindow().IsSheetSelected(1));
}

TEST_F(BookViewAttachTest, InitBMakesABookThatIsSetUp) {
    HeadlessView view;
    view.ListenTo({WBEVENT_MODIFIED});
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    CWBBook* book = view.GetBook();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->HasFlags(CWBBook::kSetUp));
    EXPECT_EQ(book->GetSheetCount(), 1);
    EXPECT_EQ(book->GetRefCount(), 1);
    EXPECT_EQ(book->GetFontCount(), 6);
    EXPECT_EQ(view.GetSheet(), book->GetSheet(0));
    EXPECT_TRUE(view.IsLayoutPrepared());
    EXPECT_TRUE(view.BookWindow().IsSheetSelected(0));
    EXPECT_EQ(view.GetSheetIndex(), 0);
    PrintInfo& page = book->GetSheet(0)->GetPrintInfo();
    EXPECT_EQ(page.flags & 0x07FF, 0x0480);
    for (double margin : page.margins)
        EXPECT_EQ(margin, 0.5);
    EXPECT_EQ(page.GetDevMode(), nullptr);
    EXPECT_EQ(view.Count(WBEVENT_MODIFIED), 0) << "setting up is no change";

    // Again with a book: the same book, emptied and reset.
    book->InsertSheets(1, 2);
    ASSERT_EQ(view.InitB(false), WBERR_NONE);
    EXPECT_EQ(view.GetBook(), book);
    EXPECT_EQ(book->GetSheetCount(), 1);
    EXPECT_EQ(book->GetRefCount(), 1);
}

TEST_F(BookViewAttachTest, WithoutALayoutInitBStillMakesTheBook) {
    HeadlessView view;
    view.SetCanLayout(false);
    ASSERT_EQ(view.InitB(true), WBERR_NONE);
    EXPECT_NE(view.GetBook(), nullptr);
    EXPECT_FALSE(view.IsLayoutPrepared());
    // A book without fonts is never laid out.
    HeadlessView bare;
    ASSERT_EQ(bare.InitB(false), WBERR_NONE);
    EXPECT_FALSE(bare.EnsureLayout());
    EXPECT_EQ(bare.SetupCount(), 0);
}

TEST_F(BookViewAttachTest, LoadingTheSheetWindowTakesItsRecordAndSelectedObjects) {
    CWBBook* book = NewBook(2);
    CWBSheet* sheet = book->GetSheet(1);
    sheet->GetSheetWindow().zoom = 150;
    sheet->GetSheetWindow().Selection().SetRange({4, 2, 6, 3}, {5, 2});
    CWBDrawObj* marked = nullptr;
    CWBDrawObj* unmarked = nullptr;
    ASSERT_EQ(sheet->CreateDrawObject(CWBDrawObj::kRectangle, &marked), WBERR_NONE);
    ASSERT_EQ(sheet->CreateDrawObject(CWBDrawObj::kPicture, &unmarked), WBERR_NONE);
    marked->SetFlag(CWBDrawObj::kFlagSelectedMark, true);

    HeadlessView view;
    view.ListenTo({WBEVENT_MODIFIED});
    view.SetModified();
    view.SheetWindow().optionsB |= 0x0200;
    view.SetBookSheet(book, 0, true, 1, false);
    EXPECT_EQ(view.SheetWindow().zoom, 150);
    EXPECT_TRUE(view.SheetWindow().optionsB & 0x0200) << "the view keeps its own bit 9";
    EXPECT_EQ(view.GetActiveCell(), (CWBCellPos{5, 2}));
    EXPECT_TRUE(view.Selection().IsObjectSelected(marked));
    EXPECT_FALSE(view.Selection().IsObjectSelected(unmarked));
    EXPECT_TRUE(view.GetStateFlags() & CWBView::kStateModified) << "loading keeps the changed mark";
    view.SetModified();
    EXPECT_EQ(view.Count(WBEVENT_MODIFIED), 0)
        << "the change was counted before the view was attached";

    // Detaching drops the object selection.
    view.SetBookSheet(nullptr, 0, true, 0, false);
    EXPECT_EQ(view.Selection().ObjectCount(), 0);
}

TEST_F(BookViewAttachTest, DestroyingTheLastViewDeletesTheBook) {
    CWBBook* book = NewBook();
    {
        HeadlessView view;
        view.SetBookSheet(book, 0, true, 0, false);
        view.ListenTo({WBEVENT_SEL_CHANGE});
    }
    EXPECT_FALSE(CWBBook::IsOpen(book));
}

TEST_F(BookViewAttachTest, ObjectChangesReachTheViewsOfTheirSheet) {
    CWBBook* book = NewBook(2);
    HeadlessView onSheet;
    HeadlessView elsewhere;
    onSheet.SetBookSheet(book, 0, true, 0, false);
    elsewhere.SetBookSheet(book, 0, true, 1, false);
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(book->GetSheet(0)->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    ASSERT_NE(object, nullptr);

    object->SetFill({2, 3, 4, 0});
    object->SetLine({1, 1, 1, 0});
    object->SetVisible(false);
    EXPECT_FALSE(object->IsVisible());
    ASSERT_EQ(onSheet.ObjectUpdates().size(), 4u) << "fill, line, and twice for visibility";
    for (const auto& update : onSheet.ObjectUpdates()) {
        EXPECT_EQ(update.object, object);
        EXPECT_FALSE(update.added);
        EXPECT_FALSE(update.removed);
    }
    EXPECT_TRUE(elsewhere.ObjectUpdates().empty());
}
