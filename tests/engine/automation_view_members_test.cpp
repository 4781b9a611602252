// The workbook control's members on the view, the selection, cell formats,
// rows and columns, ranges and books: each reaches the interface operation
// it names, seen in the view's state; the selection as text; and the fill
// and line of the selected drawing objects.
#include "dispatch_test_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/book/selection.h"
#include "engine/view/automation/handle_numbers.h"
#include "engine/view/iface_cells.h"
#include "engine/view/iface_formats.h"
#include "engine/view/iface_load.h"
#include "engine/view/iface_rows_cols.h"
#include "engine/view/iface_view.h"
#include "platform/globalmem.h"

#include <tuple>

namespace {
constexpr SCODE kScodeInvalidParameter = static_cast<SCODE>(0x800A4E22u); // 2
constexpr SCODE kScodeNoObjectFill = static_cast<SCODE>(0x800A4E43u);     // 35

std::u16string AsWide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The text ExportRangeText writes for a range.
std::string ExportedText(CWBWindowView* view, LONG row1, LONG col1, LONG row2, LONG col2,
                         int options) {
    HGLOBAL block = nullptr;
    EXPECT_EQ(ExportRangeText(view, row1, col1, row2, col2, options, &block), WBERR_NONE);
    std::string text = static_cast<const char*>(GlobalLock(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
}

std::tuple<LONG, LONG, LONG, LONG> Selected(CWBWindowView* view) {
    LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    EXPECT_EQ(GetSelection(view, 0, &r1, &c1, &r2, &c2), WBERR_NONE);
    return {r1, c1, r2, c2};
}
} // namespace

TEST_F(DispatchTest, SelectionBoundsStayOrderedWhenOneIsSet) {
    // B2:D4 selected; each put changes one bound and keeps the range
    // ordered.
    const struct {
        DISPID member;
        LONG value;
        std::tuple<LONG, LONG, LONG, LONG> range; // row1, col1, row2, col2
    } cases[] = {
        {28, 10, {2, 10, 4, 10}}, // first column 10: J2:J4
        {31, 1, {1, 2, 1, 4}},    // last row 1: B1:D1
        {29, 3, {3, 2, 4, 4}},    // first row 3: B3:D4
        {30, 3, {2, 2, 4, 3}},    // last column 3: B2:C4
    };
    for (const auto& c : cases) {
        ASSERT_EQ(SetSelection(View(), 2, 2, 4, 4), WBERR_NONE);
        ASSERT_EQ(Put(c.member, {Long(c.value)}), S_OK) << c.member;
        EXPECT_EQ(Selected(View()), c.range) << c.member;
        ASSERT_EQ(Get(c.member), S_OK);
        EXPECT_EQ(m_result.lVal, c.value) << c.member;
    }
}

TEST_F(DispatchTest, TheSelectionReadsAsTheExportedTextOfItsRange) {
    Sheet().SetCellNumber(0, 0, 0.25);
    ASSERT_EQ(SetSelection(View(), 1, 1, 1, 1), WBERR_NONE);
    ASSERT_EQ(FormatPercent(View()), WBERR_NONE);
    Sheet().SetCellText(0, 1, "word");
    ASSERT_EQ(SetFormulaRC(View(), 2, 1, "1+2"), WBERR_NONE);
    ASSERT_EQ(SetSelection(View(), 1, 1, 2, 2), WBERR_NONE);
    for (auto [member, options] : {std::pair{78, 0}, std::pair{79, 1}}) {
        std::string expected = ExportedText(View(), 1, 1, 2, 2, options);
        ASSERT_EQ(Get(member), S_OK) << member;
        EXPECT_EQ(TextOf(m_result), AsWide(expected)) << member;
    }
    // The two forms differ: the displayed percent against the raw value.
    EXPECT_NE(ExportedText(View(), 1, 1, 1, 1, 0), ExportedText(View(), 1, 1, 1, 1, 1));
}

TEST_F(DispatchTest, PastedSelectionTextFillsAndSelectsItsBlock) {
    ASSERT_EQ(SetSelection(View(), 5, 3, 5, 3), WBERR_NONE); // C5 active
    ASSERT_EQ(Put(78, {Text(u"a\tb\tc\r\n1\t2\t3")}), S_OK);
    EXPECT_EQ(Selected(View()), std::make_tuple(5, 3, 6, 5)); // C5:E6
    EXPECT_EQ(Sheet().GetCellValueText(4, 2), "a");
    EXPECT_EQ(Sheet().GetCellValueText(4, 4), "c");
    EXPECT_EQ(Sheet().GetCellNumber(5, 3), 2);
    EXPECT_EQ(Sheet().GetCellNumber(5, 4), 3);
    // An empty text fills nothing and keeps the selection.
    ASSERT_EQ(Put(78, {Text(u"")}), S_OK);
    EXPECT_EQ(Selected(View()), std::make_tuple(5, 3, 6, 5));
}

class DispatchObjectsTest : public DispatchTest {
protected:
    CWBDrawObj* NewObject(int type) {
        CWBDrawObj* object = nullptr;
        EXPECT_EQ(View()->GetSheet()->CreateDrawObject(type, &object), WBERR_NONE);
        return object;
    }
};

TEST_F(DispatchObjectsTest, AFillPatternReachesOnlyTheSelectedObjectsWithAFill) {
    CWBDrawObj* rectangle = NewObject(CWBDrawObj::kRectangle);
    CWBDrawObj* picture = NewObject(CWBDrawObj::kPicture);
    ASSERT_NE(picture, nullptr);
    View()->Selection().SelectObject(rectangle);
    View()->Selection().AddObject(picture);
    CWBObjFill before;
    ASSERT_TRUE(rectangle->GetFill(&before));
    ASSERT_EQ(before.automatic, 1);

    EXPECT_EQ(Put(1354, {Long(19)}), DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, kScodeInvalidParameter);
    CWBObjFill fill;
    ASSERT_TRUE(rectangle->GetFill(&fill));
    EXPECT_EQ(fill, before);

    ASSERT_EQ(Put(1354, {Long(5)}), S_OK);
    ASSERT_TRUE(rectangle->GetFill(&fill));
    EXPECT_EQ(fill.pattern, 5);
    EXPECT_EQ(fill.automatic, 0);
    EXPECT_EQ(fill.colour, before.colour);
    ASSERT_TRUE(picture->GetFill(&fill));
    EXPECT_EQ(fill.pattern, before.pattern);
    EXPECT_EQ(fill.automatic, 1);
    ASSERT_EQ(Get(1354), S_OK);
    EXPECT_EQ(m_result.lVal, 5);

    // A colour becomes the nearest palette entry; the get answers its RGB.
    ASSERT_EQ(Put(1355, {Long(static_cast<LONG>(RGB(255, 0, 0)))}), S_OK);
    ASSERT_EQ(Get(1355), S_OK);
    EXPECT_EQ(static_cast<COLORREF>(m_result.lVal), RGB(255, 0, 0));
    ASSERT_TRUE(rectangle->GetFill(&fill));
    EXPECT_EQ(fill.pattern, 5);

    // Only a picture selected: nothing takes the fill.
    View()->Selection().SelectObject(picture);
    EXPECT_EQ(Put(1356, {Long(0)}), DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, kScodeNoObjectFill);
}

TEST_F(DispatchObjectsTest, AFillIsNotReadFromCellsWithoutASelectedObject) {
    ASSERT_EQ(SetPattern(View(), 3, RGB(255, 0, 0), RGB(0, 0, 255)), WBERR_NONE);
    for (DISPID member : {1354, 1355, 1356}) {
        EXPECT_EQ(Get(member), DISP_E_EXCEPTION) << member;
        EXPECT_EQ(m_exception.scode, kScodeNoObjectFill) << member;
    }
}

TEST_F(DispatchObjectsTest, LineFieldsChangeOneAtATime) {
    CWBDrawObj* rectangle = NewObject(CWBDrawObj::kRectangle);
    View()->Selection().SelectObject(rectangle);
    ASSERT_EQ(Put(1395, {Long(2)}), S_OK);
    ASSERT_EQ(Put(1397, {Long(3)}), S_OK);
    ASSERT_EQ(Put(1396, {Long(static_cast<LONG>(RGB(0, 0, 255)))}), S_OK);
    const std::pair<DISPID, LONG> expected[] = {
        {1395, 2}, {1396, static_cast<LONG>(RGB(0, 0, 255))}, {1397, 3}};
    for (auto [member, value] : expected) {
        ASSERT_EQ(Get(member), S_OK) << member;
        EXPECT_EQ(m_result.lVal, value) << member;
    }
    CWBObjLine line;
    ASSERT_TRUE(rectangle->GetLine(&line));
    EXPECT_EQ(line.automatic, 0);
}

TEST_F(DispatchTest, ViewMembersReachTheirOperations) {
    // A boolean option, a mode, a long value and a colour.
    ASSERT_EQ(Put(14, {Bool(false)}), S_OK);
    int on = 1;
    ASSERT_EQ(GetViewFlag(View(), ViewFlag::kShowGridLines, &on), WBERR_NONE);
    EXPECT_EQ(on, 0);
    ASSERT_EQ(Put(109, {Long(0)}), S_OK);
    int mode = -1;
    ASSERT_EQ(GetViewMode(View(), ViewMode::kTabs, &mode), WBERR_NONE);
    EXPECT_EQ(mode, 0);
    // An engine error names the caption as its source.
    ASSERT_EQ(Put(81, {Text(u"Return")}), S_OK);
    EXPECT_EQ(Put(92, {Long(401)}), DISP_E_EXCEPTION);
    EXPECT_EQ(std::u16string(m_exception.bstrSource), u"Return");
    ASSERT_EQ(Put(92, {Long(150)}), S_OK);
    ASSERT_EQ(Get(92), S_OK);
    EXPECT_EQ(m_result.lVal, 150);
    ASSERT_EQ(Put(3, {Long(static_cast<LONG>(RGB(1, 2, 3)))}), S_OK);
    COLORREF back = 0;
    ASSERT_EQ(GetBackColor(View(), &back), WBERR_NONE);
    EXPECT_EQ(back, RGB(1, 2, 3));
    // Methods with inputs and with outputs by reference.
    ASSERT_EQ(Method(228, {Long(3), Long(2), Long(6), Long(4)}), S_OK);
    ASSERT_EQ(Method(211, {Long(5), Long(3)}), S_OK);
    LONG row = 0, col = 0;
    ASSERT_EQ(Method(169, {Ref(VT_I4, &row), Ref(VT_I4, &col)}), S_OK);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(5, 3));
    // One value of two: the active row changes, the column stays.
    ASSERT_EQ(Put(5, {Long(4)}), S_OK);
    ASSERT_EQ(Get(4), S_OK);
    EXPECT_EQ(m_result.lVal, 3);
    ASSERT_EQ(GetActiveCell(View(), &row, &col), WBERR_NONE);
    EXPECT_EQ(row, 4);
    // A text property and a method with an answer.
    ASSERT_EQ(Put(49, {Text(u"B2:C3")}), S_OK);
    EXPECT_EQ(Selected(View()), std::make_tuple(2, 2, 3, 3));
    ASSERT_EQ(Get(49), S_OK);
    EXPECT_EQ(TextOf(m_result), u"Sheet1!B2:C3");
    ASSERT_EQ(Method(239), S_OK);
    EXPECT_EQ(m_result.lVal, 257);
    // Marks of any non-zero value, a double among them.
    ASSERT_EQ(Method(218, {Bool(false), Long(0), Double(1e300)}), S_OK);
    int sheet = -1, rows = -1, columns = -1;
    ASSERT_EQ(GetSelectionFlags(View(), &sheet, &rows, &columns), WBERR_NONE);
    EXPECT_EQ(std::make_tuple(sheet, rows, columns), std::make_tuple(0, 0, 1));
    // The selection stub refuses without a range selected.
    ASSERT_EQ(SetSelectionFlags(View(), 0, 0, 0), WBERR_NONE);
    EXPECT_EQ(Method(134), DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, kScodeNoObjectFill);
}

TEST_F(DispatchTest, FormatMembersReachTheirOperations) {
    ASSERT_EQ(SetSelection(View(), 1, 1, 2, 2), WBERR_NONE);
    // Inputs, then outputs by reference of three types.
    ASSERT_EQ(Method(212, {Long(3), Bool(true), Long(2), Long(0)}), S_OK);
    SHORT horizontal = 0, vertical = 0, orientation = 7;
    VARIANT_BOOL wrap = 0;
    ASSERT_EQ(Method(114, {Ref(VT_I2, &horizontal), Ref(VT_BOOL, &wrap), Ref(VT_I2, &vertical),
                           Ref(VT_I2, &orientation)}),
              S_OK);
    EXPECT_EQ(std::make_tuple(horizontal, wrap, vertical, orientation),
              std::make_tuple(SHORT{3}, VARIANT_TRUE, SHORT{2}, SHORT{0}));
    // A masked value changes alone.
    ASSERT_EQ(Put(1307, {Long(5)}), S_OK);
    int h = 0, w = 0, v = 0, o = 0;
    ASSERT_EQ(GetAlignment(View(), &h, &w, &v, &o), WBERR_NONE);
    EXPECT_EQ(std::make_tuple(h, w, v), std::make_tuple(5, 1, 2));
    // Font fields: bold alone, then the face.
    ASSERT_EQ(Put(1302, {Bool(true)}), S_OK);
    ASSERT_EQ(Put(1300, {Text(u"Courier New")}), S_OK);
    ASSERT_EQ(Get(1302), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_TRUE);
    BSTR face = nullptr;
    LONG charset = -1;
    SHORT size = 0;
    VARIANT_BOOL flags[6] = {};
    LONG colour = -1;
    ASSERT_EQ(Method(1431, {Ref(VT_BSTR, &face), Ref(VT_I4, &charset), Ref(VT_I2, &size),
                            Ref(VT_BOOL, &flags[0]), Ref(VT_BOOL, &flags[1]),
                            Ref(VT_BOOL, &flags[2]), Ref(VT_BOOL, &flags[3]), Ref(VT_I4, &colour),
                            Ref(VT_BOOL, &flags[4]), Ref(VT_BOOL, &flags[5])}),
              S_OK);
    EXPECT_EQ(std::u16string(face, SysStringLen(face)), u"Courier New");
    EXPECT_EQ(flags[0], VARIANT_TRUE);
    EXPECT_EQ(flags[1], VARIANT_FALSE);
    SysFreeString(face);
    // A text property and a preset.
    ASSERT_EQ(Put(84, {Text(u"0.000")}), S_OK);
    ASSERT_EQ(Get(84), S_OK);
    EXPECT_EQ(TextOf(m_result), u"0.000");
    ASSERT_EQ(Method(167), S_OK);
    ASSERT_EQ(Get(84), S_OK);
    EXPECT_EQ(TextOf(m_result), u"0%");
    // The book's default font: the size replaced, the face kept.
    ASSERT_EQ(Get(1361), S_OK);
    std::u16string bookFace = TextOf(m_result);
    ASSERT_EQ(Put(1362, {Long(14)}), S_OK);
    char name[64] = {};
    int bookCharset = 0, bookSize = 0;
    ASSERT_EQ(GetBookFont(View(), name, sizeof name, &bookCharset, &bookSize), WBERR_NONE);
    EXPECT_EQ(bookSize, 14);
    EXPECT_EQ(AsWide(name), bookFace);
}

TEST_F(DispatchTest, RowAndColumnMembersReachTheirOperations) {
    // Indexed properties change that one row or column.
    ASSERT_EQ(Put(284, {Long(3), Long(600)}), S_OK);
    int height = 0;
    ASSERT_EQ(GetRowHeight(View(), 3, &height), WBERR_NONE);
    EXPECT_EQ(height, 600);
    ASSERT_EQ(GetRowHeight(View(), 4, &height), WBERR_NONE);
    EXPECT_NE(height, 600);
    ASSERT_EQ(Put(296, {Long(2), Bool(true)}), S_OK);
    ASSERT_EQ(Get(296, {Long(2)}), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_TRUE);
    ASSERT_EQ(Get(296, {Long(3)}), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_FALSE);
    ASSERT_EQ(Put(280, {Long(2), Text(u"Total")}), S_OK);
    ASSERT_EQ(Get(280, {Long(2)}), S_OK);
    EXPECT_EQ(TextOf(m_result), u"Total");
    // One value of two: frozen columns from 2, then their count.
    ASSERT_EQ(Put(10, {Long(2)}), S_OK);
    ASSERT_EQ(Put(11, {Long(3)}), S_OK);
    LONG first = 0, count = 0;
    ASSERT_EQ(GetFixedCols(View(), &first, &count), WBERR_NONE);
    EXPECT_EQ(std::make_pair(first, count), std::make_pair(2, 3));
    // A method and a get-only property.
    ASSERT_EQ(Method(242, {Long(5), Long(6), Bool(true)}), S_OK);
    int hidden = 0;
    ASSERT_EQ(GetRowHidden(View(), 6, &hidden), WBERR_NONE);
    EXPECT_EQ(hidden, 1);
    ASSERT_EQ(SetNumRC(View(), 9, 1, 1), WBERR_NONE);
    ASSERT_EQ(Get(88), S_OK);
    EXPECT_EQ(m_result.lVal, 9);
    EXPECT_EQ(Put(88, {Long(3)}), DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchTest, RangeAndBookMembersReachTheirOperations) {
    // A paste answers its size through outputs by reference.
    LONG rows = 0, cols = 0;
    ASSERT_EQ(Method(121, {Long(1), Long(1), Ref(VT_I4, &rows), Ref(VT_I4, &cols), Bool(false),
                           Text(u"1\t2\r\n3\t4")}),
              S_OK);
    EXPECT_EQ(std::make_pair(rows, cols), std::make_pair(2, 2));
    EXPECT_EQ(Sheet().GetCellNumber(1, 1), 4);
    // A count of matches.
    LONG matches = -1;
    ASSERT_EQ(Method(1337, {Text(u"4"), Long(1), Long(1), Long(1), Long(2), Long(2), Short(0),
                            Ref(VT_I4, &matches)}),
              S_OK);
    EXPECT_EQ(matches, 1);
    // The export's block travels as its number and is the caller's.
    LONG number = 0;
    ASSERT_EQ(Method(120, {Long(1), Long(1), Long(2), Long(2), Bool(false), Ref(VT_I4, &number)}),
              S_OK);
    HGLOBAL block = BlockFromNumber(number);
    ASSERT_NE(block, nullptr);
    GlobalFree(block);
    // Snapshots: one dropped, another taken, the range cleared, then the
    // book back as it was.
    ASSERT_EQ(Method(236), S_OK);
    ASSERT_EQ(Method(234), S_OK);
    EXPECT_EQ(Method(234), DISP_E_EXCEPTION);
    EXPECT_EQ(m_exception.scode, static_cast<SCODE>(0x800A4E34u)); // 20
    ASSERT_EQ(Method(236), S_OK);
    ASSERT_EQ(Method(132, {Long(1), Long(1), Long(2), Long(2), Long(1)}), S_OK);
    EXPECT_EQ(Sheet().GetCellValueText(1, 1), "");
    ASSERT_EQ(Method(235), S_OK);
    EXPECT_EQ(Sheet().GetCellNumber(1, 1), 4);
    // The pending cut: a boolean property.
    ASSERT_EQ(SetSelection(View(), 1, 1, 2, 2), WBERR_NONE);
    ASSERT_EQ(Put(1420, {Bool(true)}), S_OK);
    ASSERT_EQ(Get(1420), S_OK);
    EXPECT_EQ(m_result.boolVal, VARIANT_TRUE);
}
