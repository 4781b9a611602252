#include "book_test_support.h"
#include "headless_view.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/obj_list.h"
#include "engine/core/book/selection.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Objects without a sheet tell no views; the clones' owner is only compared.
CWBSheet* const kSheet = nullptr;
CWBSheet* const kOtherSheet = reinterpret_cast<CWBSheet*>(0x2000);

CWBDrawObj* Add(CWBObjList& list, CWBDrawObj* object) {
    object->SetId(list.NewId());
    list.AddTail(object);
    return object;
}

std::vector<WORD> Order(const CWBObjList& list) {
    std::vector<WORD> ids;
    for (CWBDrawObj* object = list.GetHead(); object != nullptr; object = object->GetNext())
        ids.push_back(object->GetId());
    std::vector<WORD> backwards;
    for (CWBDrawObj* object = list.GetTail(); object != nullptr; object = object->GetPrev())
        backwards.insert(backwards.begin(), object->GetId());
    EXPECT_EQ(ids, backwards) << "the links disagree";
    EXPECT_EQ(static_cast<LONG>(ids.size()), list.GetCount());
    return ids;
}

// A small picture: a rectangle and a line recorded in memory.
HENHMETAFILE MakePicture() {
    HDC recorder = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    Rectangle(recorder, 0, 0, 40, 20);
    MoveToEx(recorder, 0, 0, nullptr);
    LineTo(recorder, 40, 20);
    return CloseEnhMetaFile(recorder);
}

void ExpectAnchor(const CWBObjAnchor& a, const CWBObjAnchor& b) {
    EXPECT_EQ(a.row1, b.row1);
    EXPECT_EQ(a.col1, b.col1);
    EXPECT_EQ(a.row2, b.row2);
    EXPECT_EQ(a.col2, b.col2);
    EXPECT_EQ(a.rowFrac1, b.rowFrac1);
    EXPECT_EQ(a.colFrac1, b.colFrac1);
    EXPECT_EQ(a.rowFrac2, b.rowFrac2);
    EXPECT_EQ(a.colFrac2, b.colFrac2);
}

std::vector<RecordedCall> Played(HENHMETAFILE picture) {
    HDC dc = CreateRecorderDC(200, 100);
    RECT box{10, 10, 110, 60};
    PlayEnhMetaFile(dc, picture, &box);
    std::vector<RecordedCall> calls = GetRecordedCalls(dc);
    DeleteDC(dc);
    return calls;
}
} // namespace

TEST(BookObjListTest, IdsCountUpFromOne) {
    CWBObjList list(kSheet);
    EXPECT_EQ(list.NewId(), 1);
    EXPECT_EQ(list.NewId(), 1) << "the candidate waits until the id is used";
    CWBDrawObj* first = Add(list, new CWBRectObj(kSheet));
    Add(list, new CWBRectObj(kSheet));
    Add(list, new CWBRectObj(kSheet));
    EXPECT_EQ(Order(list), (std::vector<WORD>{1, 2, 3}));
    // A freed id comes back only when the candidate reaches it again.
    list.Delete(first);
    EXPECT_EQ(list.NewId(), 4);
}

TEST(BookObjListTest, IdsSkipThoseInUseAndWrapFrom65535To1) {
    struct Case {
        WORD candidate;
        std::vector<WORD> inUse;
        WORD expected;
    };
    const Case cases[] = {
        {65534, {65534, 65535, 1}, 2}, {65535, {65535}, 1}, {65535, {}, 65535},
        {10, {10, 11, 13}, 12},        {0, {}, 1},
    };
    for (const Case& c : cases) {
        CWBObjList list(kSheet);
        for (WORD id : c.inUse) {
            CWBDrawObj* object = new CWBRectObj(kSheet);
            object->SetId(id);
            list.AddTail(object);
        }
        list.SetIdCandidate(c.candidate);
        EXPECT_EQ(list.NewId(), c.expected) << "from " << c.candidate;
        EXPECT_EQ(list.GetIdCandidate(), c.expected) << "the candidate rests on the answer";
    }
}

TEST(BookObjListTest, DrawingOrderMovesAndDeletes) {
    CWBObjList list(kSheet);
    CWBDrawObj* a = Add(list, new CWBRectObj(kSheet));
    CWBDrawObj* b = Add(list, new CWBPictureObj(kSheet));
    CWBDrawObj* c = Add(list, new CWBRectObj(kSheet));
    EXPECT_EQ(Order(list), (std::vector<WORD>{1, 2, 3}));
    list.MoveToTail(a);
    EXPECT_EQ(Order(list), (std::vector<WORD>{2, 3, 1}));
    list.MoveToTail(a);
    EXPECT_EQ(Order(list), (std::vector<WORD>{2, 3, 1}));
    list.MoveToHead(c);
    EXPECT_EQ(Order(list), (std::vector<WORD>{3, 2, 1}));
    list.MoveToHead(c);
    EXPECT_EQ(Order(list), (std::vector<WORD>{3, 2, 1}));
    list.Unlink(b);
    EXPECT_EQ(Order(list), (std::vector<WORD>{3, 1}));
    delete b;
    list.Delete(c);
    EXPECT_EQ(Order(list), (std::vector<WORD>{1}));
    list.MoveToHead(a); // the only object
    EXPECT_EQ(Order(list), (std::vector<WORD>{1}));
    list.DeleteAll();
    EXPECT_EQ(Order(list), (std::vector<WORD>{}));
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
}

TEST(BookObjListTest, FindsByIdAndByTextIgnoringCase) {
    CWBObjList list(kSheet);
    CWBDrawObj* unnamed = Add(list, new CWBRectObj(kSheet));
    CWBDrawObj* flag = Add(list, new CWBPictureObj(kSheet));
    flag->SetText("Flag\xC9");
    EXPECT_EQ(list.FindById(2), flag);
    EXPECT_EQ(list.FindById(9), nullptr);
    EXPECT_EQ(list.FindByText("fLAG\xE9"), flag);
    EXPECT_EQ(list.FindByText(""), nullptr) << "objects without text never match";
    EXPECT_EQ(list.FindByText(nullptr), nullptr);
    EXPECT_FALSE(unnamed->HasText());
}

TEST(BookObjListTest, ExtentCoversEveryAnchorOrIsEmpty) {
    CWBObjList list(kSheet);
    EXPECT_EQ(list.GetExtent(), (CWBRange{-1, -1, -1, -1}));
    CWBDrawObj* one = Add(list, new CWBRectObj(kSheet));
    one->SetAnchor({2, 1, 5, 3, 10, 20, 30, 40});
    EXPECT_EQ(list.GetExtent(), (CWBRange{2, 1, 5, 3}));
    CWBDrawObj* two = Add(list, new CWBPictureObj(kSheet));
    two->SetAnchor({0, 7, 3, 9});
    EXPECT_EQ(list.GetExtent(), (CWBRange{0, 1, 5, 9}));
}

TEST(BookObjListTest, CopyMakesClonesWithIdsAndTheCandidate) {
    CWBObjList source(kSheet);
    CWBDrawObj* rect = Add(source, new CWBRectObj(kSheet));
    rect->SetText("Box");
    rect->SetAnchor({1, 2, 3, 4, 5, 6, 7, 8});
    rect->SetFill({3, 4, 0, 0});
    rect->SetLine({5, 2, 1, 0});
    Add(source, new CWBPictureObj(kSheet));
    source.NewId();

    CWBObjList target(kOtherSheet);
    Add(target, new CWBRectObj(kOtherSheet)); // replaced by the copy
    target.CopyFrom(source);
    ASSERT_EQ(Order(target), (std::vector<WORD>{1, 2}));
    EXPECT_EQ(target.GetIdCandidate(), source.GetIdCandidate());
    CWBDrawObj* copy = target.GetHead();
    EXPECT_NE(copy, rect);
    EXPECT_EQ(copy->GetSheet(), kOtherSheet);
    EXPECT_EQ(copy->GetType(), CWBDrawObj::kRectangle);
    EXPECT_EQ(target.GetTail()->GetType(), CWBDrawObj::kPicture);
    EXPECT_EQ(copy->GetText(), CString("Box"));
    ExpectAnchor(copy->GetAnchor(), rect->GetAnchor());
    CWBObjFill fill;
    CWBObjLine line;
    ASSERT_TRUE(copy->GetFill(&fill));
    ASSERT_TRUE(copy->GetLine(&line));
    EXPECT_EQ(fill, (CWBObjFill{3, 4, 0, 0}));
    EXPECT_EQ(line, (CWBObjLine{5, 2, 1, 0}));
}

TEST(BookDrawObjTest, ConstructionDefaultsAndCopiedFlags) {
    CWBRectObj rect(kSheet);
    EXPECT_EQ(rect.GetFlags(), 0x011A);
    EXPECT_TRUE(rect.IsVisible());
    EXPECT_EQ(rect.Fill(), (CWBObjFill{9, 8, 1, 1}));
    EXPECT_EQ(rect.Line(), (CWBObjLine{0, 0, 0, 1}));
    CWBPictureObj picture(kSheet);
    EXPECT_EQ(picture.GetFormat(), 0u);
    EXPECT_FALSE(picture.ShowsPicture());

    // Flags 0x0001..0x0100 travel with a copy; the z-order mark does not.
    CWBRectObj source(kSheet);
    source.SetFlags(0x0200 | 0x0080 | 0x0020 | 0x0001);
    CWBRectObj target(kSheet);
    target.SetFlags(0x0200 | 0x0002);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetFlags(), 0x0200 | 0x0080 | 0x0020 | 0x0001);
}

TEST(BookDrawObjTest, TextIsCutTo255AndEmptyRemovesIt) {
    CWBRectObj rect(kSheet);
    std::string longText(300, 'x');
    rect.SetText(longText.c_str());
    EXPECT_EQ(rect.GetText().GetLength(), 255);
    rect.SetText("Name\0tail", 9); // the reader's form keeps the bytes it is given
    EXPECT_EQ(rect.GetText().GetLength(), 9);
    rect.SetText("");
    EXPECT_FALSE(rect.HasText());
    rect.SetText("x");
    rect.SetText(nullptr);
    EXPECT_FALSE(rect.HasText());
}

TEST(BookDrawObjTest, CellRectReadsTheAnchorFractions) {
    CWBRectObj rect(kSheet);
    rect.SetAnchor({0, 1, 10, 3, 128, 204, 64, 512});
    float x1, y1, x2, y2;
    rect.GetCellRect(&x1, &y1, &x2, &y2);
    EXPECT_FLOAT_EQ(x1, 1 + 204 / 1024.0f);
    EXPECT_FLOAT_EQ(y1, 0.5f);
    EXPECT_FLOAT_EQ(x2, 3.5f);
    EXPECT_FLOAT_EQ(y2, 10.25f);
}

TEST(BookDrawObjTest, AnchorsMoveWithTheirBlockOnly) {
    struct Case {
        CWBObjAnchor anchor;
        CWBRange block;
        LONG rows, cols;
        bool moved;
        CWBObjAnchor after;
    };
    const Case cases[] = {
        // Inside: both corners move, fractions kept.
        {{2, 2, 4, 3, 10, 20, 30, 40}, {0, 0, 9, 9}, 5, 1, true, {7, 3, 9, 4, 10, 20, 30, 40}},
        // One corner outside: stays.
        {{2, 2, 12, 3}, {0, 0, 9, 9}, 5, 1, false, {2, 2, 12, 3}},
        // Moving up-left out of the grid's order keeps first <= last.
        {{5, 5, 5, 5, 200, 900, 10, 100},
         {5, 5, 5, 5},
         -2,
         -3,
         true,
         {3, 2, 3, 2, 10, 100, 200, 900}},
    };
    for (const Case& c : cases) {
        CWBRectObj rect(kSheet);
        rect.SetAnchor(c.anchor);
        EXPECT_EQ(rect.MoveAnchorWithBlock(c.block, c.rows, c.cols), c.moved);
        ExpectAnchor(rect.GetAnchor(), c.after);
    }

    CWBObjList list(kSheet);
    Add(list, new CWBRectObj(kSheet))->SetAnchor({1, 1, 2, 2});
    Add(list, new CWBRectObj(kSheet))->SetAnchor({20, 1, 22, 2});
    EXPECT_TRUE(list.MoveAnchorsWithBlock({0, 0, 5, 5}, 0, 4));
    EXPECT_EQ(list.GetExtent(), (CWBRange{1, 1, 22, 6}));
    EXPECT_FALSE(list.MoveAnchorsWithBlock({50, 0, 60, 5}, 1, 0));
}

TEST(BookDrawObjTest, ZOrderMarksClearOnEveryObject) {
    CWBObjList list(kSheet);
    for (int i = 0; i < 3; ++i)
        Add(list, new CWBRectObj(kSheet))->SetFlag(CWBDrawObj::kFlagZOrderMark, true);
    list.ClearMarks();
    for (CWBDrawObj* object = list.GetHead(); object != nullptr; object = object->GetNext())
        EXPECT_FALSE(object->HasFlag(CWBDrawObj::kFlagZOrderMark));
}

TEST(BookPictureObjTest, CopiedPictureDrawsTheSameAndOwnsItsBytes) {
    HENHMETAFILE original = MakePicture();
    ASSERT_NE(original, nullptr);
    std::vector<RecordedCall> expected = Played(original);
    ASSERT_FALSE(expected.empty());

    CWBPictureObj* copy = nullptr;
    {
        CWBPictureObj source(kSheet);
        source.SetPicture(original);
        source.SetFormat(CWBPictureObj::kFormatPicture);
        source.SetSource(CWBPictureObj::kSourcePicture);
        source.SetMapMode(8);
        source.SetExtent(1, 1);
        copy = new CWBPictureObj(kOtherSheet);
        copy->CopyFrom(source);
    }
    // The source object is gone and its creator's handle is still valid.
    EXPECT_GT(GetEnhMetaFileHeader(original, 0, nullptr), 0u);
    EXPECT_NE(copy->GetPicture(), original);
    EXPECT_TRUE(copy->ShowsPicture());
    EXPECT_EQ(copy->GetMapMode(), 8);
    EXPECT_EQ(copy->GetExtentX(), 1);

    // The copy draws the same after the creator deleted its own.
    ASSERT_TRUE(DeleteEnhMetaFile(original));
    std::vector<RecordedCall> drawn = Played(copy->GetPicture());
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].call, expected[i].call);
        EXPECT_EQ(drawn[i].bounds.left, expected[i].bounds.left);
        EXPECT_EQ(drawn[i].bounds.top, expected[i].bounds.top);
        EXPECT_EQ(drawn[i].bounds.right, expected[i].bounds.right);
        EXPECT_EQ(drawn[i].bounds.bottom, expected[i].bounds.bottom);
    }
    HENHMETAFILE owned = copy->GetPicture();
    delete copy;
    EXPECT_EQ(GetEnhMetaFileHeader(owned, 0, nullptr), 0u) << "the copy's own picture goes with it";
}

TEST(BookPictureObjTest, AHandleThatIsNoPictureCopiesAsNone) {
    CWBPictureObj source(kSheet);
    source.SetPicture(reinterpret_cast<HENHMETAFILE>(0x77));
    CWBPictureObj copy(kSheet);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetPicture(), nullptr);
}

using BookDrawObjSelectionTest = BookTest;

TEST_F(BookDrawObjSelectionTest, TheSelectionReadsTheFlagsOfRealObjects) {
    std::unique_ptr<CWBBook> book(NewBook());
    CWBSheet* sheet = book->GetSheet(0);
    sheet->SetProtected(true);
    CWBRectObj locked(kSheet);
    locked.SetFlag(CWBDrawObj::kFlagLocked, true);
    CWBRectObj loose(kSheet);
    HeadlessView view;
    view.SetSheet(sheet);
    CWBSelection& selection = view.Selection();
    selection.AddObject(&loose);
    EXPECT_EQ(selection.CheckProtection(), WBERR_NONE);
    selection.AddObject(&locked);
    EXPECT_EQ(selection.CheckProtection(), WBERR_PROTECTED_OBJECTS);
    selection.ClearObjects();
    view.SetSheet(nullptr);
}
