/*
 * Checks a sheet from the side of its callers: which views and selected tabs reach it, how it is
 * named, its defaults, its drawing objects, its print area and what clearing leaves. Each test
 * starts from the fixture's book, and those that need more sheets insert them at index 1, so
 * `sheet` stays the first. Tests of views show the book in recording views and read marks and
 * flags back from them. The rest change the sheet directly and compare its state or the error
 * returned.
 */
#include "sheet_test_support.h"

#include "engine/core/book/iterators.h"
#include "engine/core/model/fmla_cell.h"
#include "platform/responder.h"

#include <vector>

namespace {
using SheetViewsTest = SheetTest;

TEST_F(SheetViewsTest, SelectedSheetsAreVisitedInOrder) {
    ASSERT_EQ(Book().InsertSheets(1, 3), WBERR_NONE);
    RecordingView view;
    view.Show(&Book(), 0);
    // The shown sheet 0 counts as selected along with sheet 2, so sheets 1 and 3 are passed over.
    view.BookWindow().SetSheetSelected(2, true);
    CWBSheetIter iter(&view);
    std::vector<int> visited;
    while (iter.Next() != 0) {
        EXPECT_EQ(iter.GetSheet(), Book().GetSheet(iter.GetIndex()));
        visited.push_back(iter.GetIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 2}));
    // A finished iterator goes on giving 0 until Reset, which puts it back before the first
    // selected sheet.
    EXPECT_EQ(iter.Next(), 0);
    iter.Reset();
    EXPECT_EQ(iter.Next(), 1);
    EXPECT_EQ(iter.GetIndex(), 0);
}

TEST_F(SheetViewsTest, OnlyTheViewsShowingTheSheetHearOfIt) {
    ASSERT_EQ(Book().InsertSheets(1, 1), WBERR_NONE);
    RecordingView first, other, second;
    first.Show(&Book(), 0);
    other.Show(&Book(), 1);
    second.Show(&Book(), 0);
    EXPECT_EQ(sheet->GetFirstView(), &first);
    EXPECT_EQ(sheet->GetNextView(&first), &second);
    EXPECT_EQ(sheet->GetNextView(&second), nullptr);
    sheet->MarkViewsObjectsDirty();
    EXPECT_NE(first.GetObjectMarks() & CWBView::kObjectsChanged, 0);
    EXPECT_NE(second.GetObjectMarks() & CWBView::kObjectsChanged, 0);
    EXPECT_EQ(other.GetObjectMarks() & CWBView::kObjectsChanged, 0);
    // A new name changes every view's tabs.
    first.ClearStateFlags(CWBView::kStateTabsChanged);
    // Both flags are down before the rename, so finding them up again shows that the rename raised
    // them, in `other` too, which shows a different sheet.
    other.ClearStateFlags(CWBView::kStateTabsChanged);
    ASSERT_EQ(sheet->SetName("Income", true, false), WBERR_NONE);
    EXPECT_NE(first.GetStateFlags() & CWBView::kStateTabsChanged, 0);
    EXPECT_NE(other.GetStateFlags() & CWBView::kStateTabsChanged, 0);
}

TEST_F(SheetViewsTest, NamesAreUniqueWithinTheBook) {
    ASSERT_EQ(Book().InsertSheets(1, 1), WBERR_NONE);
    CWBSheet* second = Book().GetSheet(1);
    EXPECT_EQ(second->GetName(), "Sheet2");
    // The responder takes the one request that the refused name raises. The count stays at 1 when
    // the sheet is given the name it already has, as that is no clash with itself.
    ScriptedResponder responder;
    ResponderScope scope(responder);
    // This clashes with the first sheet's name although only the case differs.
    EXPECT_EQ(second->SetName("SHEET1", true, false), WBERR_WRONG_NAME);
    EXPECT_EQ(second->GetName(), "Sheet2");
    EXPECT_EQ(responder.Requests().size(), 1u);
    EXPECT_EQ(second->SetName("Sheet2", true, false), WBERR_NONE);
    EXPECT_EQ(responder.Requests().size(), 1u);
}

TEST_F(SheetViewsTest, ANewSheetSkipsANumberInUse) {
    // With Sheet2 taken by the first sheet, the new second sheet gets the next number, 3.
    ASSERT_EQ(sheet->SetName("Sheet2", false, false), WBERR_NONE);
    ASSERT_EQ(Book().InsertSheets(1, 1), WBERR_NONE);
    EXPECT_EQ(Book().GetSheet(1)->GetName(), "Sheet3");
}

TEST_F(SheetViewsTest, DefaultsSelectA1AndSetUpThePage) {
    EXPECT_EQ(sheet->GetSheetWindow().Selection().GetActiveCell(), (CWBCellPos{0, 0}));
    EXPECT_EQ(sheet->GetPrintInfo().flags & 0x03FF, PrintInfo::kNoPrinterData);
    EXPECT_EQ(sheet->GetRowInfo().GetDefaultSize(), 255);
    EXPECT_EQ(sheet->GetColInfo().GetDefaultSize(), 2342);
    EXPECT_EQ(sheet->GetColInfo().GetAuxValue(), 1600);
    sheet->SetLandscape(false); // the page has no printer data yet: taken
    // One mask checks two results: the page is upright and kNoPrinterData is gone, even though the
    // call asked for portrait.
    EXPECT_EQ(sheet->GetPrintInfo().flags & (PrintInfo::kLandscape | PrintInfo::kNoPrinterData), 0);
    sheet->SetLandscape(true);
    EXPECT_NE(sheet->GetPrintInfo().flags & PrintInfo::kLandscape, 0);
}

TEST_F(SheetViewsTest, CreateDrawObjectByType) {
    struct Case {
        int type;
        WBError error;
        bool made;
    };
    const Case cases[] = {
        {CWBDrawObj::kRectangle, WBERR_NONE, true},
        {CWBDrawObj::kPicture, WBERR_NONE, true},
        {3, WBERR_NONE, false},
        {102, WBERR_NONE, false},
        {5, WBERR_WRONG_OBJECT_TYPE, false},
        {0, WBERR_WRONG_OBJECT_TYPE, false},
    };
    for (const Case& c : cases) {
        // Starts non-null so that a null afterwards shows that the call itself wrote it, on
        // failure as well.
        CWBDrawObj* object = reinterpret_cast<CWBDrawObj*>(1);
        const LONG before = sheet->GetObjList().GetCount();
        EXPECT_EQ(sheet->CreateDrawObject(c.type, &object), c.error) << c.type;
        EXPECT_EQ(object != nullptr, c.made) << c.type;
        EXPECT_EQ(sheet->GetObjList().GetCount(), before + (c.made ? 1 : 0)) << c.type;
        if (object != nullptr) {
            EXPECT_EQ(object->GetType(), c.type);
            EXPECT_EQ(sheet->GetObjList().GetTail(), object);
        }
    }
    EXPECT_NE(sheet->GetObjList().GetHead()->GetId(), sheet->GetObjList().GetTail()->GetId());
}

TEST_F(SheetViewsTest, AFullObjectListRefusesAnotherObject) {
    CWBObjList& list = sheet->GetObjList();
    for (LONG i = 0; i < CWBObjList::kMaxObjects; ++i) {
        auto* object = new CWBRectObj(sheet);
        // Filling the list by hand passes by CreateDrawObject, so each object is given its id
        // here, from 1 up.
        object->SetId(static_cast<WORD>(i + 1));
        list.AddTail(object);
    }
    CWBDrawObj* object = nullptr;
    EXPECT_EQ(sheet->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_TOO_MANY_OBJECTS);
    EXPECT_EQ(object, nullptr);
}

TEST_F(SheetViewsTest, PrintAreaIsTheUsedRangeAndObjectsFromA1) {
    std::vector<CWBRange> area;
    sheet->GetPrintArea(area);
    EXPECT_TRUE(area.empty());
    Number(4, 2, 1);
    Number(6, 3, 1);
    sheet->GetPrintArea(area);
    EXPECT_EQ(area, (std::vector<CWBRange>{{0, 0, 6, 3}}));
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(sheet->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    CWBObjAnchor anchor;
    anchor.row1 = 2;
    anchor.col1 = 5;
    anchor.row2 = 3;
    anchor.col2 = 8;
    object->SetAnchor(anchor);
    sheet->GetPrintArea(area);
    // The cells reach row 6 and column 3, the object row 3 and column 8, so the larger of each, 6
    // and 8, ends the area.
    EXPECT_EQ(area, (std::vector<CWBRange>{{0, 0, 6, 8}}));
    std::vector<CWBRange> titles{{1, 1, 1, 1}};
    sheet->GetPrintTitles(titles);
    EXPECT_TRUE(titles.empty());
}

TEST_F(SheetViewsTest, ClearEmptiesEverythingTheSheetHolds) {
    Number(3, 3, 1);
    ASSERT_EQ(sheet->SetSheetText("note"), WBERR_NONE);
    ASSERT_EQ(sheet->SetRowHeading(2, "Total"), WBERR_NONE);
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(sheet->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    sheet->Clear();
    // -1 in all four places means that no cell is in use.
    EXPECT_EQ(sheet->GetUsedRange(), (CWBRange{-1, -1, -1, -1}));
    EXPECT_EQ(sheet->GetSheetText(), "");
    EXPECT_EQ(sheet->GetRowHeading(2), "");
    EXPECT_EQ(sheet->GetObjList().GetCount(), 0);
    EXPECT_EQ(sheet->GetName(), "");
}
} // namespace
