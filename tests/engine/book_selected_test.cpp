/*
 * Checks that book operations given a sheet iterator touch the sheets selected in a view and leave
 * the others alone. The fixture opens a four-sheet book in a view selecting sheets 0 and 2; each
 * test builds an iterator from that view, calls the book, then looks at individual sheets. The
 * view owns the book's reference, so it has to be dropped before the base fixture is torn down.
 */
#include "book_test_support.h"

#include "engine/core/book/iterators.h"

#include <memory>

namespace {
// A book of four sheets shown by a view that selects sheets 0 and 2.
class BookSelectedTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book = NewBook();
        // A new book has one sheet, so three more after it make sheets 0 to 3.
        ASSERT_EQ(m_book->InsertSheets(1, 3), WBERR_NONE);
        m_view = std::make_unique<CWBView>();
        m_view->SetBookSheet(m_book, 0, true, 0, true);
        m_view->BookWindow().SetSheetSelected(2, true);
    }
    void TearDown() override {
        m_view.reset(); // lets go of the book's last reference
        BookTest::TearDown();
    }

    CWBBook* m_book = nullptr;
    std::unique_ptr<CWBView> m_view;
};

TEST_F(BookSelectedTest, OperationsReachEachSelectedSheetOnly) {
    // One iterator serves five calls, so each call has to walk the selection from its start.
    CWBSheetIter iter(m_view.get());
    EXPECT_EQ(m_book->SetColWidth(iter, 1, 2, 4'000, false), WBERR_NONE);
    EXPECT_EQ(m_book->SetRowHidden(iter, 5, 6, true), WBERR_NONE);
    EXPECT_EQ(m_book->SetRowHeadingSel(iter, 3, "Line 3"), WBERR_NONE);
    EXPECT_EQ(m_book->SetSheetText(iter, "Draft"), WBERR_NONE);
    EXPECT_EQ(m_book->ProtectSheets(iter, true), WBERR_NONE);
    for (int i = 0; i < 4; ++i) {
        CWBSheet* sheet = m_book->GetSheet(i);
        bool selected = i == 0 || i == 2;
        // Comparing with selected tests both directions: sheets 0 and 2 must have changed, and
        // sheets 1 and 3 must not.
        EXPECT_EQ(sheet->GetColInfo().GetSize(1) == 4'000, selected) << i;
        EXPECT_EQ(sheet->GetRowInfo().IsHidden(6), selected) << i;
        EXPECT_EQ(sheet->GetRowHeading(3) == "Line 3", selected) << i;
        EXPECT_EQ(sheet->GetSheetText() == "Draft", selected) << i;
        EXPECT_EQ(sheet->IsProtected(), selected) << i;
    }
}

TEST_F(BookSelectedTest, EmptinessLooksAtSelectedSheetsOnly) {
    CWBSheetIter iter(m_view.get());
    const CWBRange range{10, 0, 20, 255};
    m_book->GetSheet(1)->CreateCell(15, 3); // not selected
    EXPECT_EQ(m_book->IsRangeEmpty(iter, range), 1);
    // The cell gets no value; its existence alone makes the range non-empty.
    m_book->GetSheet(2)->CreateCell(15, 3);
    EXPECT_EQ(m_book->IsRangeEmpty(iter, range), 0);
    // The range starts one row below the cell at row 15, so it counts as empty again.
    EXPECT_EQ(m_book->IsRangeEmpty(iter, CWBRange{16, 0, 20, 255}), 1);
}

TEST_F(BookSelectedTest, ARefusalOnAnySelectedSheetIsTheAnswer) {
    CWBSheetIter iter(m_view.get());
    // Sheet 2's cells are locked by default: protecting it refuses edits.
    m_book->GetSheet(1)->SetProtected(true); // not selected
    EXPECT_EQ(m_book->CheckRange(iter, CWBRange{0, 0, 0, 0}), WBERR_NONE);
    m_book->GetSheet(2)->SetProtected(true);
    EXPECT_EQ(m_book->CheckRange(iter, CWBRange{0, 0, 0, 0}), WBERR_PROTECTED_OBJECTS);
    m_book->GetSheet(2)->SetProtected(false);
    // The answer follows the current protection, so lifting it on sheet 2 lifts the refusal,
    // though unselected sheet 1 is still protected.
    EXPECT_EQ(m_book->CheckRange(iter, CWBRange{0, 0, 0, 0}), WBERR_NONE);
}
} // namespace
