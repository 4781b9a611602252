// Workbooks handed between views, snapshots, a range's text in a block,
// the count of a pattern's matches and the delayed clipboard text, through
// the control interface layer.
#include "ctrl_support.h"

#include "engine/view/iface_load.h"
#include "engine/view/iface_search.h"
#include "engine/view/view_ids.h"
#include "engine/view/window_view.h"
#include "platform/clipboard.h"
#include "platform/globalmem.h"

namespace {
class CtrlExchangeTest : public CtrlTest {
protected:
    // A window's view showing `text` in A1 of its first sheet.
    CWBWindowView* ViewHolding(const char* text) {
        CWBWindowView* view = ViewOf(MakeWorksheet());
        EXPECT_EQ(view->GetBook()->GetSheet(0)->SetCellTextChecked(0, 0, text), WBERR_NONE);
        return view;
    }
    static std::string A1(CWBWindowView* view) {
        return view->GetBook()->GetSheet(0)->GetCellValueText(0, 0);
    }
    static long Id(CWBWindowView* view) { return ViewIdOf(view); }
    // The text of a block, which is freed.
    static std::string TakeText(HGLOBAL block) {
        std::string text(static_cast<const char*>(GlobalLock(block)));
        GlobalUnlock(block);
        EXPECT_EQ(GlobalFree(block), nullptr);
        return text;
    }
};

// An id GetWS never gave, and one whose view is gone.
long DeadId(CtrlTest&, HWND worksheet) {
    const long id = ViewIdOf(CWBCtrlWnd::FromHandle(worksheet)->Control().View());
    ReleaseWS(worksheet);
    return id;
}
} // namespace

TEST_F(CtrlExchangeTest, ViewsNamedByDeadNumbersAreRefused) {
    CWBWindowView* view = ViewHolding("mine");
    const long released = DeadId(*this, MakeWorksheet());
    for (long id : {released, 0L, -1L, 1L << 40}) {
        EXPECT_EQ(ShareBook(view, id), WBERR_INVALID_PARAMETER) << id;
        EXPECT_EQ(SwapBooks(view, id), WBERR_INVALID_PARAMETER) << id;
        EXPECT_EQ(CopyBook(view, id), WBERR_INVALID_PARAMETER) << id;
        EXPECT_EQ(AttachBookByName(view, ("/HSS:" + std::to_string(id)).c_str()), WBERR_NOT_EXIST)
            << id;
    }
    EXPECT_EQ(A1(view), "mine");
}

TEST_F(CtrlExchangeTest, HssNamesShareTheBookOfALiveView) {
    CWBWindowView* lender = ViewHolding("lent");
    CWBWindowView* view = ViewHolding("own");
    const std::string name = "/HSS:" + std::to_string(Id(lender));
    for (const std::string& wrong : {std::string("/HSS:"), name + "x", "/hss:" + name.substr(5),
                                     std::string("/HSS:99999999999999999999"), std::string("")}) {
        EXPECT_EQ(AttachBookByName(view, wrong.c_str()), WBERR_NOT_EXIST) << wrong;
        EXPECT_EQ(A1(view), "own");
    }
    ASSERT_EQ(AttachBookByName(view, name.c_str()), WBERR_NONE);
    EXPECT_EQ(view->GetBook(), lender->GetBook());
    EXPECT_EQ(lender->GetBook()->GetRefCount(), 2);

    // A book with a name is found by it, at its first sheet.
    CWBWindowView* named = ViewHolding("named");
    ASSERT_EQ(named->GetBook()->SetBookName("Ledger.xls", 1), WBERR_NONE);
    ASSERT_EQ(AttachBookByName(view, "ledger.XLS"), WBERR_NONE);
    EXPECT_EQ(A1(view), "named");
    EXPECT_EQ(view->GetSheetIndex(), 0);
}

TEST_F(CtrlExchangeTest, ShareBookShowsTheOtherViewsSheetWithItsSelection) {
    CWBWindowView* lender = ViewWithSheets(3);
    CWBWindowView* view = ViewHolding("own");
    lender->SwitchSheet(2);
    ASSERT_EQ(lender->SelectRangeAt(4, 2, 6, 3, true), WBERR_NONE);
    ASSERT_EQ(ShareBook(view, Id(lender)), WBERR_NONE);
    EXPECT_EQ(view->GetBook(), lender->GetBook());
    EXPECT_EQ(view->GetSheetIndex(), 2);
    EXPECT_EQ(view->GetActiveCell().row, 4);
    EXPECT_EQ(view->GetActiveCell().col, 2);
    ASSERT_EQ(DetachBook(view), WBERR_NONE);
    EXPECT_EQ(view->GetBook(), nullptr);
    EXPECT_EQ(lender->GetBook()->GetRefCount(), 1);
}

TEST_F(CtrlExchangeTest, SwapBooksTwiceRestoresBothViews) {
    CWBWindowView* first = ViewHolding("first");
    CWBWindowView* second = ViewWithSheets(2);
    second->SwitchSheet(1);
    CWBBook* firstBook = first->GetBook();
    CWBBook* secondBook = second->GetBook();
    ASSERT_EQ(SwapBooks(first, Id(second)), WBERR_NONE);
    EXPECT_EQ(first->GetBook(), secondBook);
    EXPECT_EQ(first->GetSheetIndex(), 1);
    EXPECT_EQ(second->GetBook(), firstBook);
    EXPECT_EQ(second->GetSheetIndex(), 0);
    ASSERT_EQ(SwapBooks(first, Id(second)), WBERR_NONE);
    EXPECT_EQ(first->GetBook(), firstBook);
    EXPECT_EQ(second->GetBook(), secondBook);
    EXPECT_EQ(second->GetSheetIndex(), 1);
    EXPECT_EQ(firstBook->GetRefCount(), 1);
    EXPECT_EQ(secondBook->GetRefCount(), 1);
    EXPECT_EQ(SwapBooks(first, Id(first)), WBERR_NONE);
    EXPECT_EQ(first->GetBook(), firstBook);
}

TEST_F(CtrlExchangeTest, CopyBookCopiesTheOtherBookAndLeavesItselfAlone) {
    CWBWindowView* view = ViewHolding("old");
    CWBWindowView* source = ViewHolding("source");
    CWBBook* own = view->GetBook();
    EXPECT_EQ(CopyBook(view, Id(view)), WBERR_NONE);
    EXPECT_EQ(view->GetBook(), own);
    EXPECT_EQ(A1(view), "old");

    ASSERT_EQ(CopyBook(view, Id(source)), WBERR_NONE);
    EXPECT_EQ(view->GetBook(), own); // the same book object, copied into
    EXPECT_EQ(A1(view), "source");
    source->GetBook()->GetSheet(0)->SetCellTextChecked(0, 0, "changed");
    EXPECT_EQ(A1(view), "source");

    // Views of one book: this one takes a copy of its own; a view without
    // a book gets one.
    ASSERT_EQ(ShareBook(view, Id(source)), WBERR_NONE);
    ASSERT_EQ(CopyBook(view, Id(source)), WBERR_NONE);
    EXPECT_NE(view->GetBook(), source->GetBook());
    EXPECT_EQ(A1(view), "changed");
    ASSERT_EQ(DetachBook(view), WBERR_NONE);
    ASSERT_EQ(CopyBook(view, Id(source)), WBERR_NONE);
    ASSERT_NE(view->GetBook(), nullptr);
    EXPECT_EQ(A1(view), "changed");
}

TEST_F(CtrlExchangeTest, SnapshotsRevertAndDropOrAnswerTwentyWithoutOne) {
    CWBWindowView* view = ViewHolding("kept");
    EXPECT_EQ(DropSnapshot(view), WBERR_NO_SNAPSHOT);
    EXPECT_EQ(RevertToSnapshot(view), WBERR_NO_SNAPSHOT);
    ASSERT_EQ(SaveSnapshot(view), WBERR_NONE);
    view->GetBook()->GetSheet(0)->SetCellTextChecked(0, 0, "edited");
    ASSERT_EQ(RevertToSnapshot(view), WBERR_NONE);
    EXPECT_EQ(A1(view), "kept");
    EXPECT_EQ(RevertToSnapshot(view), WBERR_NO_SNAPSHOT);
    ASSERT_EQ(SaveSnapshot(view), WBERR_NONE);
    EXPECT_EQ(DropSnapshot(view), WBERR_NONE);
    EXPECT_EQ(DropSnapshot(view), WBERR_NO_SNAPSHOT);
}

TEST_F(CtrlExchangeTest, ExportRangeTextGivesTheHostABlockOfValuesOrDisplayedTexts) {
    CWBWindowView* view = ViewHolding("a");
    CWBSheet& sheet = *view->GetBook()->GetSheet(0);
    ASSERT_EQ(sheet.SetCellNumber(0, 1, 0.25), WBERR_NONE);
    ASSERT_EQ(sheet.SetRangeNumberFormat(0, 1, 0, 1, 9), WBERR_NONE); // 0%
    ASSERT_EQ(sheet.SetCellFormula(1, 0, "B1*8", 0), WBERR_NONE);
    HGLOBAL block = reinterpret_cast<HGLOBAL>(1);
    ASSERT_EQ(ExportRangeText(view, 1, 1, 2, 2, 1, &block), WBERR_NONE);
    EXPECT_EQ(TakeText(block), "a\t0.25\r\n2\t\r\n");
    ASSERT_EQ(ExportRangeText(view, 1, 1, 1, 2, 0, &block), WBERR_NONE);
    EXPECT_EQ(TakeText(block), "a\t25%\r\n");
    // Whole columns shrink to the used rows.
    ASSERT_EQ(ExportRangeText(view, -1, 1, 0, 1, 1, &block), WBERR_NONE);
    EXPECT_EQ(TakeText(block), "a\r\n2\r\n");
    block = reinterpret_cast<HGLOBAL>(1);
    EXPECT_EQ(ExportRangeText(view, 2, 1, 1, 1, 1, &block), WBERR_CELL_REFERENCE);
    EXPECT_EQ(block, nullptr);
}

TEST_F(CtrlExchangeTest, CountMatchesCountsEachMatchingCellOnce) {
    CWBWindowView* view = ViewWithSheets(2);
    CWBSheet& sheet = *view->GetBook()->GetSheet(1);
    for (auto [row, col, text] : {std::tuple{0, 0, "Tax"}, std::tuple{0, 2, "taxes"},
                                  std::tuple{3, 1, "TAX"}, std::tuple{65535, 0, "syntax"}})
        ASSERT_EQ(sheet.SetCellTextChecked(row, col, text), WBERR_NONE);
    // clang-format off
    const struct { const char* text; LONG sheet, row1, col1, row2, col2; SHORT flags; WBError error; LONG count; } cases[] = {
        {"tax", 2, 1, 1, 10, 5, 0, WBERR_NONE, 3},
        {"tax", 2, 1, 1, 10, 5, 0x08, WBERR_NONE, 3},
        {"tax", 2, 1, 1, 10, 5, 0x02, WBERR_NONE, 2},
        {"tax", 2, -1, 1, 0, 5, 0, WBERR_NONE, 4},
        {"tax", 2, 2, 1, 10, 5, 0, WBERR_NONE, 1},
        {"none", 2, 1, 1, 10, 5, 0, WBERR_NONE, 0},
        {"tax", 1, 1, 1, 10, 5, 0, WBERR_NONE, 0},
        {"tax", 3, 1, 1, 10, 5, 0, WBERR_INVALID_PARAMETER, -5},
        {"tax", 0, 1, 1, 10, 5, 0, WBERR_INVALID_PARAMETER, -5},
        {"tax", 2, 0, 1, 10, 5, 0, WBERR_CELL_REFERENCE, -5},
        {"tax", 2, 1, 1, 10, 257, 0, WBERR_CELL_REFERENCE, -5},
    };
    // clang-format on
    for (const auto& c : cases) {
        LONG count = -5;
        EXPECT_EQ(
            CountMatches(view, c.text, c.sheet, c.row1, c.col1, c.row2, c.col2, c.flags, &count),
            c.error)
            << c.text << " " << c.sheet << " " << c.row1 << " " << c.flags;
        EXPECT_EQ(count, c.count) << c.text << " " << c.sheet << " " << c.row1 << " " << c.flags;
    }
}

TEST_F(CtrlExchangeTest, ViewsMadeBoundAndDeletedLetGoOfTheirBook) {
    CWBWindowView* owner = ViewHolding("shared");
    CWBWindowView* made = nullptr;
    ASSERT_EQ(CreateView(nullptr, &made), WBERR_NONE);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetWindow(), nullptr);
    ASSERT_EQ(ShareBook(made, Id(owner)), WBERR_NONE);
    EXPECT_EQ(owner->GetBook()->GetRefCount(), 2);
    ASSERT_EQ(BindView(made, m_frame), WBERR_NONE);
    EXPECT_EQ(made->GetWindow(), m_frame);
    ASSERT_EQ(BindView(made, nullptr), WBERR_NONE);
    const long id = Id(made);
    ASSERT_EQ(DeleteView(made, 0), WBERR_NONE);
    EXPECT_EQ(owner->GetBook()->GetRefCount(), 1);
    EXPECT_EQ(ViewOfId(id), nullptr);
}

TEST_F(CtrlExchangeTest, TheClipboardAsksForTextOnlyOfAPendingSource) {
    HWND worksheet = MakeWorksheet();
    CWBWindowView* view = ViewOf(worksheet);
    view->GetBook()->GetSheet(0)->SetCellTextChecked(1, 1, "copied");
    auto renderAll = [&] {
        EXPECT_TRUE(OpenClipboard(worksheet));
        EmptyClipboard();
        CloseClipboard();
        SendMessage(worksheet, WM_RENDERALLFORMATS, 0, 0);
        return IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    };
    EXPECT_FALSE(renderAll()); // the engine offers nothing of its own
    view->SetClipboardSource(0, {0, 0, 1, 1});
    ASSERT_TRUE(renderAll());
    ASSERT_TRUE(OpenClipboard(worksheet));
    auto text = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(text))), "\t\r\n\tcopied\r\n");
    GlobalUnlock(text);
    CloseClipboard();
    // Another book: the source is forgotten.
    ASSERT_EQ(ResetBook(view), WBERR_NONE);
    ASSERT_EQ(DetachBook(view), WBERR_NONE);
    ASSERT_EQ(ToView(view), WBERR_NONE);
    EXPECT_FALSE(renderAll());
}
