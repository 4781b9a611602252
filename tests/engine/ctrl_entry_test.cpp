// The entry checks of the control interface layer: 1-based arguments in,
// 0-based positions out, and the codes for everything outside.
#include "ctrl_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/view/window_view.h"

#include <climits>

namespace {

struct RangeCase {
    const char* what;
    LONG row1, col1, row2, col2;
    WBError error;
    LONG out1 = 0, outC1 = 0, out2 = 0, outC2 = 0;
};

// clang-format off
const RangeCase kRangeCases[] = {
    {"one cell",                    1, 1, 1, 1,              WBERR_NONE, 0, 0, 0, 0},
    {"the last cell",               65536, 256, 65536, 256,  WBERR_NONE, 65535, 255, 65535, 255},
    {"whole columns ignore row2",   -1, 2, -77, 3,           WBERR_NONE, 0, 1, 65535, 2},
    {"whole rows ignore col2",      4, -1, 9, 9999,          WBERR_NONE, 3, 0, 8, 255},
    {"the whole sheet",             -1, -1, 0, 0,            WBERR_NONE, 0, 0, 65535, 255},
    {"row2 before row1",            5, 1, 4, 1,              WBERR_CELL_REFERENCE},
    {"col2 before col1",            1, 5, 1, 4,              WBERR_CELL_REFERENCE},
    {"row 0",                       0, 1, 1, 1,              WBERR_CELL_REFERENCE},
    {"row past the sheet",          1, 1, 65537, 1,          WBERR_CELL_REFERENCE},
    {"column past the sheet",       1, 1, 1, 257,            WBERR_CELL_REFERENCE},
    {"-2 is no whole axis",         -2, 1, 1, 1,             WBERR_CELL_REFERENCE},
    {"the smallest long",           INT32_MIN, 1, INT32_MIN, 1, WBERR_CELL_REFERENCE},
    {"the largest long",            1, 1, INT32_MAX, INT32_MAX, WBERR_CELL_REFERENCE},
};
// clang-format on

} // namespace

TEST(CtrlEntryTest, CellsCountFromOneUpToTheSheetsEdge) {
    // clang-format off
    const struct { LONG row, col; WBError error; } cases[] = {
        {1, 1, WBERR_NONE}, {65536, 256, WBERR_NONE}, {0, 1, WBERR_CELL_REFERENCE},
        {65537, 1, WBERR_CELL_REFERENCE}, {1, 0, WBERR_CELL_REFERENCE}, {1, 257, WBERR_CELL_REFERENCE},
        {-1, 1, WBERR_CELL_REFERENCE}, {INT32_MIN, INT32_MAX, WBERR_CELL_REFERENCE},
    };
    // clang-format on
    for (const auto& c : cases) {
        LONG row = c.row, col = c.col;
        EXPECT_EQ(CheckCell(row, col), c.error) << c.row << "," << c.col;
        if (c.error == WBERR_NONE) {
            EXPECT_EQ(row, c.row - 1);
            EXPECT_EQ(col, c.col - 1);
        }
    }
}

TEST(CtrlEntryTest, RangesTakeMinusOneForWholeRowsAndColumns) {
    for (const RangeCase& c : kRangeCases) {
        LONG r1 = c.row1, c1 = c.col1, r2 = c.row2, c2 = c.col2;
        ASSERT_EQ(CheckRange(r1, c1, r2, c2), c.error) << c.what;
        if (c.error != WBERR_NONE)
            continue;
        EXPECT_EQ(r1, c.out1) << c.what;
        EXPECT_EQ(c1, c.outC1) << c.what;
        EXPECT_EQ(r2, c.out2) << c.what;
        EXPECT_EQ(c2, c.outC2) << c.what;
    }
}

TEST(CtrlEntryTest, SpansTakeMinusOneForTheWholeAxis) {
    LONG first = -1, last = 3;
    ASSERT_EQ(CheckRowSpan(first, last), WBERR_NONE);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 65535);
    first = -1;
    ASSERT_EQ(CheckColSpan(first, last), WBERR_NONE);
    EXPECT_EQ(last, 255);
    first = 2;
    last = 256;
    ASSERT_EQ(CheckColSpan(first, last), WBERR_NONE);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 255);
    first = 3;
    last = 2;
    EXPECT_EQ(CheckRowSpan(first, last), WBERR_CELL_REFERENCE);
    first = 1;
    last = 257;
    EXPECT_EQ(CheckColSpan(first, last), WBERR_CELL_REFERENCE);
    first = 0;
    last = 1;
    EXPECT_EQ(CheckRowSpan(first, last), WBERR_CELL_REFERENCE);
}

TEST(CtrlEntryTest, ATextFillsTheBufferToItsLastByteAndNoFurther) {
    TextBuffer buffer;
    const std::string longest(GRX_TEXT_BUFFER_SIZE - 1, 'x');
    ASSERT_EQ(CopyToBuffer(longest, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), longest);

    TextBuffer tooLong;
    EXPECT_EQ(CopyToBuffer(longest + "x", tooLong.data(), tooLong.size()), WBERR_BUFFER_TOO_SMALL);
    EXPECT_EQ(tooLong.text(), "");

    TextBuffer none;
    EXPECT_EQ(CopyToBuffer(nullptr, none.data(), none.size()), WBERR_NONE);
    EXPECT_EQ(none.text(), "");
    EXPECT_EQ(CopyToBuffer("a", nullptr, 10), WBERR_INVALID_PARAMETER);
}

TEST_F(CtrlTest, SheetsCountFromOneUpToTheBooksCount) {
    CWBWindowView* view = ViewWithSheets(3);
    for (LONG bad : {0L, -1L, 4L, static_cast<long>(INT32_MIN)}) {
        LONG sheet = bad;
        EXPECT_EQ(CheckSheet(view, sheet), WBERR_INVALID_PARAMETER) << bad;
    }
    LONG sheet = 3;
    ASSERT_EQ(CheckSheet(view, sheet), WBERR_NONE);
    EXPECT_EQ(sheet, 2);
}

TEST_F(CtrlTest, AViewWithoutABookGetsAnEmptyOneOrIsNotLaidOut) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    view->SetBookSheet(nullptr, 0, true, 0, false);
    EXPECT_EQ(ToLaidOutView(view), WBERR_NO_TABLE);
    ASSERT_EQ(ToView(view), WBERR_NONE);
    ASSERT_NE(view->GetBook(), nullptr);
    EXPECT_EQ(view->GetBook()->GetSheetCount(), 1);
}

TEST_F(CtrlTest, ADrawingObjectIsFoundByItsId) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    CWBDrawObj* object = nullptr;
    EXPECT_EQ(ToViewObject(view, 1, &object), WBERR_OBJECT_NOT_EXIST);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(view->GetSheet()->CreateDrawObject(2, &object), WBERR_NONE);
    CWBDrawObj* found = nullptr;
    ASSERT_EQ(ToViewObject(view, object->GetId(), &found), WBERR_NONE);
    EXPECT_EQ(found, object);
    EXPECT_EQ(ToViewObject(view, 70'000, &found), WBERR_OBJECT_NOT_EXIST);
}
