/*
 * Exercises how a selection on a view turns requested cells into stored ranges, an active cell and
 * a list of drawing objects, and when the view reports the change. The fixture merges B2:C3 on the
 * first sheet, gives the view that sheet, a window handle and a recording callback, and enables
 * the selection event. The tests then drive CWBSelection objects on that view and check ranges,
 * protection results and recorded codes. The codes gather in one global vector, which SetUp
 * empties last.
 */
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/selection.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/framework/errors.h"
#include "engine/core/model/rowcol_runs.h"
#include "model_test_support.h"

#include <vector>

namespace {
std::vector<UINT> g_events;

LRESULT RecordEvent(HWND, UINT code, WPARAM, LPARAM) {
    g_events.push_back(code);
    return 0;
}

class ModelSelectionTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        CWBFormatRequest merge(&Book());
        merge.m_merge = true;
        ASSERT_EQ(sheet->ApplyFormatToRange({1, 1, 2, 2}, merge), WBERR_NONE); // B2:C3
        view.SetSheet(sheet);
        // The view's own address serves as a non-null handle, because events need an attached
        // window; RecordEvent ignores it.
        view.Attach(reinterpret_cast<HWND>(&view));
        view.SetEventProcess(&RecordEvent);
        view.EnableEvent(WBEVENT_SEL_CHANGE, true);
        g_events.clear();
    }
    void TearDown() override {
        // The view is a fixture member and outlives the book, which the base TearDown destroys, so
        // it must let go of the sheet first.
        view.SetSheet(nullptr);
        ModelTest::TearDown();
    }
    CWBView view;
};

CWBCellPos P(LONG r, LONG c) {
    return {r, c};
}
} // namespace

TEST_F(ModelSelectionTest, SelectingInsideAMergedAreaWidensToIt) {
    CWBSelection selection(&view);
    // C3 is the lower right cell of the merge, so the range, active cell and anchor all have to
    // move to its top left, B2.
    ASSERT_EQ(selection.Select(P(2, 2), P(2, 2), P(2, 2)), WBERR_NONE);
    ASSERT_EQ(selection.Ranges().GetCount(), 1);
    EXPECT_EQ(selection.Ranges()[0], (CWBRange{1, 1, 2, 2}));
    EXPECT_EQ(selection.GetActiveCell(), P(1, 1));
    EXPECT_EQ(selection.GetAnchorCell(), P(1, 1));
    EXPECT_EQ(g_events, (std::vector<UINT>{WBEVENT_SEL_CHANGE}));
    EXPECT_EQ(view.GetSelectionMarks(), CWBView::kSelectionChanged);

    // A range touching the area grows over all of it.
    CWBSelection touching(&view);
    // A1:B2 meets the merge in B2 only, yet the range must reach C3.
    touching.Select(P(0, 0), P(1, 1), P(0, 0));
    EXPECT_EQ(touching.Ranges()[0], (CWBRange{0, 0, 2, 2}));
}

TEST_F(ModelSelectionTest, WholeRowsCrossingAMergedAreaAddItAsASecondRange) {
    CWBSelection selection(&view);
    // Rows 3 and 4 cut through the merge, which also covers row 2. The whole-row range keeps its
    // shape and the merge is appended.
    selection.Select(P(2, 0), P(3, kWBMaxCol), P(2, 0));
    ASSERT_EQ(selection.Ranges().GetCount(), 2);
    EXPECT_EQ(selection.Ranges()[0], (CWBRange{2, 0, 3, kWBMaxCol}));
    EXPECT_EQ(selection.Ranges()[1], (CWBRange{1, 1, 2, 2}));
}

TEST_F(ModelSelectionTest, RowModeWidensToAllColumns) {
    view.SetRowSelectMode(true);
    CWBSelection selection(&view);
    selection.Select(P(5, 3), P(6, 4), P(5, 3));
    // A further Select adds a range instead of replacing the earlier one.
    selection.Select(P(9, 9), P(9, 9), P(9, 9));
    ASSERT_EQ(selection.Ranges().GetCount(), 2);
    EXPECT_EQ(selection.Ranges()[0], (CWBRange{5, 0, 6, kWBMaxCol}));
    EXPECT_EQ(selection.Ranges()[1], (CWBRange{9, 0, 9, kWBMaxCol}));
}

TEST_F(ModelSelectionTest, ObjectsAndTheActiveCell) {
    CWBRectObj plain(sheet);
    CWBRectObj locked(sheet);
    locked.SetFlag(CWBDrawObj::kFlagLocked, true);
    CWBDrawObj* first = &plain;
    CWBDrawObj* second = &locked;
    // E5, selected below, can change on a protected sheet until it is locked.
    Cell(sheet, 4, 4);
    // Cell creates E5 when it is missing, so the pointer from GetCell can be used unchecked here.
    sheet->GetCell(4, 4)->SetFormat(FormatLike15(0, false));
    CWBSelection selection(&view);
    selection.Select(P(4, 4), P(4, 4), P(4, 4));
    // Ranges() is empty while objects are selected; E5 comes back once the last object is
    // deselected below.
    selection.SelectObject(first);
    EXPECT_EQ(selection.Ranges().GetCount(), 0);
    selection.AddObject(second);
    EXPECT_EQ(selection.ObjectCount(), 2);
    EXPECT_EQ(selection.ObjectAt(1), second);
    EXPECT_TRUE(selection.IsObjectSelected(first));

    EXPECT_EQ(selection.CheckProtection(), WBERR_NONE); // the sheet is not protected
    sheet->SetProtected(true);
    EXPECT_EQ(selection.CheckProtection(), WBERR_PROTECTED_OBJECTS);
    selection.DeselectObject(second);
    EXPECT_EQ(selection.CheckProtection(), WBERR_NONE);

    selection.DeselectObject(first);
    EXPECT_EQ(selection.ObjectCount(), 0);
    ASSERT_EQ(selection.Ranges().GetCount(), 1);
    EXPECT_EQ(selection.Ranges()[0], (CWBRange{4, 4, 4, 4}));

    // Locked again: the sheet's own check refuses the cell, with 29.
    sheet->GetCell(4, 4)->SetFormat(kWBDefaultCellFormat);
    EXPECT_EQ(selection.CheckProtection(), WBERR_PROTECTED_OBJECTS);
}

TEST_F(ModelSelectionTest, AFailedAllocationKeepsTheEarlierRanges) {
    CWBSelection selection(&view);
    selection.Select(P(10, 0), P(10, 0), P(10, 0));
    auto previous =
        CWBRangeList::SetArrayAllocator([](std::size_t) -> void* { ThrowMemoryException(); });
    // EXPECT lets the test go on after a failure, so the next line still restores the allocator.
    // An ASSERT would return with the throwing one installed.
    EXPECT_EQ(selection.Select(P(20, 0), P(20, 0), P(20, 0)), WBERR_MEMORY);
    CWBRangeList::SetArrayAllocator(previous);
    ASSERT_EQ(selection.Ranges().GetCount(), 1);
    EXPECT_EQ(selection.Ranges()[0], (CWBRange{10, 0, 10, 0}));
    EXPECT_EQ(selection.GetCurrentIndex(), 0);
}

TEST_F(ModelSelectionTest, RangesAndTrackingUpdates) {
    CWBSelection selection(&view);
    const CWBRange ranges[2] = {{5, 5, 6, 6}, {8, 8, 9, 9}};
    ASSERT_EQ(selection.SetRanges(2, ranges), WBERR_NONE);
    EXPECT_EQ(selection.Ranges().GetCount(), 2);
    EXPECT_EQ(selection.GetActiveCell(), P(5, 5));

    ASSERT_EQ(selection.SetRange({7, 7, 7, 7}, P(7, 7)), WBERR_NONE);
    ASSERT_EQ(selection.Ranges().GetCount(), 1);
    // The range is stretched from its anchor (7, 7) to the new cell.
    selection.UpdateActiveCell(P(9, 10));
    EXPECT_EQ(selection.Ranges()[0], (CWBRange{7, 7, 9, 10}));

    g_events.clear();
    selection.SetRange({7, 7, 9, 10}, P(7, 7)); // nothing changed
    EXPECT_TRUE(g_events.empty());

    selection.SetRange({0, 3, kWBMaxRow, 3}, P(0, 3)); // column D
    // A whole-column range keeps all its rows, so row 40 has no effect and only the columns grow,
    // from 3 to 5.
    selection.UpdateActiveCell(P(40, 5));
    EXPECT_EQ(selection.Ranges()[0], (CWBRange{0, 3, kWBMaxRow, 5}));

    // (30, 30) lies outside columns D to F, and the single cell replaces the range.
    selection.SetActiveCell(P(30, 30), -1);
    ASSERT_EQ(selection.Ranges().GetCount(), 1);
    EXPECT_EQ(selection.Ranges()[0], (CWBRange{30, 30, 30, 30}));

    CWBSelection copy(&view);
    copy.CopyFrom(selection);
    EXPECT_EQ(copy.Ranges()[0], selection.Ranges()[0]);
    EXPECT_EQ(copy.GetActiveCell(), P(30, 30));
}

TEST_F(ModelSelectionTest, EventsNeedACallbackAWindowAndTheEnabledCode) {
    CWBView quiet;
    quiet.SetEventProcess(&RecordEvent);
    quiet.EnableEvent(WBEVENT_SEL_CHANGE, true);
    // The mark is set even though no event goes out.
    quiet.FireSelChange(); // not attached
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(quiet.GetSelectionMarks(), CWBView::kSelectionChanged);
    view.EnableEvent(WBEVENT_SEL_CHANGE, false);
    view.FireSelChange();
    EXPECT_TRUE(g_events.empty());
}
