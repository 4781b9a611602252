// How cells look, through the control interface layer and the view's
// operations on the selection.
#include "ctrl_support.h"

#include "engine/core/book/draw_objects.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/formats/palette.h"
#include "engine/core/framework/locale.h"
#include "engine/view/iface_formats.h"
#include "engine/view/window_view.h"

#include <map>
#include <tuple>

namespace {
constexpr COLORREF kFormatRed = RGB(255, 0, 0);
constexpr COLORREF kFormatYellow = RGB(255, 255, 0);
constexpr COLORREF kFormatBlue = RGB(0, 0, 255);

const CWBCellFormat& ViewFormatAt(CWBWindowView* view, LONG row, LONG col) {
    return *view->GetSheet()->GetCellFormatAt(row, col);
}
} // namespace

TEST_F(CtrlTest, AlignmentValuesOutsideTheirKindsAreRefused) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    const std::tuple<int, int, int> refused[] = {
        {0, 1, 0}, {8, 1, 0}, {1, 0, 0}, {1, 4, 0}, {1, 1, 90}};
    for (auto [horizontal, vertical, orientation] : refused)
        EXPECT_EQ(SetAlignment(view, horizontal, 0, vertical, orientation), WBERR_INVALID_PARAMETER)
            << horizontal << " " << vertical << " " << orientation;
    EXPECT_EQ(SetAlignmentMasked(view, 8, 1, 0, 1), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(SetAlignmentMasked(view, 1, 8, 0, 0), WBERR_INVALID_PARAMETER);
    const int before = view->GetBook()->GetCellFormatCount();
    EXPECT_EQ(SetAlignmentMasked(view, 0, 99, 1, 99), WBERR_NONE);
    EXPECT_EQ(view->GetBook()->GetCellFormatCount(), before);

    ASSERT_EQ(SetAlignment(view, 7, 1, 2, 0), WBERR_NONE);
    int horizontal = 0, wrap = 0, vertical = 0, orientation = -1;
    ASSERT_EQ(GetAlignment(view, &horizontal, &wrap, &vertical, &orientation), WBERR_NONE);
    EXPECT_EQ(std::make_tuple(horizontal, wrap, vertical, orientation),
              std::make_tuple(7, 1, 2, 0));
    // The mask changes only what it names.
    ASSERT_EQ(SetAlignmentMasked(view, 2, 99, 0, 99), WBERR_NONE);
    ASSERT_EQ(GetAlignment(view, &horizontal, &wrap, &vertical, &orientation), WBERR_NONE);
    EXPECT_EQ(std::make_tuple(horizontal, wrap, vertical), std::make_tuple(7, 0, 2));
}

TEST_F(CtrlTest, SetFontChangesTheMaskedFieldsAndRefusesTheReservedBits) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    WBFontFields fields;
    fields.colour = kFormatRed;
    ASSERT_EQ(SetFont(view, kFontMaskFace | kFontMaskColour, "Courier New", fields), WBERR_NONE);
    const int before = view->GetBook()->GetCellFormatCount();
    EXPECT_EQ(SetFont(view, 0, "Arial", fields), WBERR_NONE);
    EXPECT_EQ(SetFont(view, 0x80, "Arial", fields), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(SetFont(view, 0x100 | kFontMaskBold, "Arial", fields), WBERR_INVALID_PARAMETER);
    fields.size = 0;
    EXPECT_EQ(SetFont(view, kFontMaskSize, "Arial", fields), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(view->GetBook()->GetCellFormatCount(), before);

    fields = WBFontFields{};
    fields.bold = 1;
    ASSERT_EQ(SetFont(view, kFontMaskBold, nullptr, fields), WBERR_NONE);
    fields.size = -250; // twentieths of a point
    ASSERT_EQ(SetFont(view, kFontMaskSize, nullptr, fields), WBERR_NONE);
    TextBuffer face;
    WBFontFields read;
    ASSERT_EQ(GetFont(view, face.data(), face.size(), &read), WBERR_NONE);
    EXPECT_EQ(face.text(), "Courier New");
    EXPECT_EQ(read.colour, kFormatRed);
    EXPECT_EQ(read.bold, 1);
    EXPECT_EQ(read.size, 12); // 250 twentieths, in whole points
    EXPECT_EQ(read.italic, 0);
}

TEST_F(CtrlTest, PatternsOutsideTheTableAreRefused) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    EXPECT_EQ(SetPattern(view, 19, kFormatRed, kFormatBlue), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(SetPattern(view, -1, kFormatRed, kFormatBlue), WBERR_INVALID_PARAMETER);
    ASSERT_EQ(SetPattern(view, 18, kFormatYellow, kFormatBlue), WBERR_NONE);
    int pattern = 0;
    COLORREF fg = 0, bg = 0;
    ASSERT_EQ(GetPattern(view, &pattern, &fg, &bg), WBERR_NONE);
    EXPECT_EQ(std::make_tuple(pattern, fg, bg), std::make_tuple(18, kFormatYellow, kFormatBlue));
}

TEST_F(CtrlTest, ASelectedDrawingObjectTakesThePatternAndReportsIt) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    CWBDrawObj* object = nullptr;
    ASSERT_EQ(view->GetSheet()->CreateDrawObject(CWBDrawObj::kRectangle, &object), WBERR_NONE);
    view->Selection().SelectObject(object);
    ASSERT_EQ(SetPattern(view, 2, kFormatBlue, kFormatYellow), WBERR_NONE);
    CWBObjFill fill;
    ASSERT_TRUE(object->GetFill(&fill));
    EXPECT_EQ(fill.pattern, 2);
    EXPECT_EQ(fill.automatic, 0);
    int pattern = 0;
    COLORREF fg = 0, bg = 0;
    ASSERT_EQ(GetPattern(view, &pattern, &fg, &bg), WBERR_NONE);
    EXPECT_EQ(std::make_tuple(pattern, fg, bg), std::make_tuple(2, kFormatBlue, kFormatYellow));
    // The cells were not selected, so they keep no pattern.
    EXPECT_EQ(ViewFormatAt(view, 0, 0).GetPattern(), 0);
}

TEST_F(CtrlTest, EveryListedNumberFormatTextSelectsItsBuiltInFormat) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    const std::pair<int, const char*> listed[] = {
        {5, "$#,##0_);($#,##0)"},
        {6, "$#,##0_);[Red]($#,##0)"},
        {7, "$#,##0.00_);($#,##0.00)"},
        {8, "$#,##0.00_);[Red]($#,##0.00)"},
        {14, "m/d/yy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ws AM/PM"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0_);(#,##0)"},
        {38, "#,##0_);[Red](#,##0)"},
        {39, "#,##0.00_);(#,##0.00)"},
        {40, "#,##0.00_);[Red](#,##0.00)"},
        {41, "_(* #,##0_);(* #,##0);_(* \"-\"_);_(@_)"},
        {42, "_(\\$* #,##0_);(\\$* #,##0);_(\\$* \"-\"_);_(@_)"},
        {43, "_(* #,##0.00_);(* #,##0.00);_(* \"-\"??_);_(@_)"},
        {44, "_(\\$* #,##0.00_);(\\$* #,##0.00);_(\\$* \"-\"??_);_(@_)"},
    };
    // The currency and signed ones show the regional negative style (a minus
    // sign before the amount here): they read back the code they show.
    const std::map<int, const char*> shown = {
        {5, "\"$\"#,##0;\\-\"$\"#,##0"},
        {6, "\"$\"#,##0;[Red]\\-\"$\"#,##0"},
        {7, "\"$\"#,##0.00;\\-\"$\"#,##0.00"},
        {8, "\"$\"#,##0.00;[Red]\\-\"$\"#,##0.00"},
        {37, "#,##0;\\-#,##0"},
        {38, "#,##0;[Red]\\-#,##0"},
        {39, "#,##0.00;\\-#,##0.00"},
        {40, "#,##0.00;[Red]\\-#,##0.00"},
        {41, "* #,##0;* \\-#,##0;* \"-\";@"},
        {42, "* _-\"$\"#,##0;* \\-\"$\"#,##0;* _-\"$\"\"-\";@"},
        {43, "* #,##0.00;* \\-#,##0.00;* \"-\"??;@"},
        {44, "* _-\"$\"#,##0.00;* \\-\"$\"#,##0.00;* _-\"$\"\"-\"??;@"},
    };
    TextBuffer text;
    for (auto [index, code] : listed) {
        ASSERT_EQ(SetNumberFormat(view, code), WBERR_NONE) << code;
        EXPECT_EQ(ViewFormatAt(view, 0, 0).GetNumFmt(), index) << code;
        ASSERT_EQ(GetNumberFormat(view, text.data(), text.size()), WBERR_NONE);
        const auto regional = shown.find(index);
        EXPECT_EQ(text.text(), regional != shown.end() ? regional->second : code) << index;
        // Set again, the code read back means the same built-in.
        ASSERT_EQ(SetNumberFormat(view, text.data()), WBERR_NONE) << text.text();
        EXPECT_EQ(ViewFormatAt(view, 0, 0).GetNumFmt(), index) << text.text();
    }
    // The text forms of the aliases; they are not selected by their text.
    const std::pair<int, const char*> aliases[] = {
        {31, "m/d/yy"}, {58, "m/d/yy"}, {32, "h:mm"}, {33, "h:mm:ws"}};
    for (auto [index, code] : aliases) {
        ASSERT_EQ(view->ApplyNumberFormat(index), WBERR_NONE);
        ASSERT_EQ(GetNumberFormat(view, text.data(), text.size()), WBERR_NONE);
        EXPECT_EQ(text.text(), code) << index;
    }
    EXPECT_EQ(SetNumberFormat(view, "0.0["), WBERR_NUMBER_FORMAT);
    EXPECT_EQ(view->ApplyNumberFormat(64), WBERR_INVALID_PARAMETER);
}

TEST_F(CtrlTest, PresetsApplyTheirBuiltInFormats) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    const std::pair<WBError (*)(CWBWindowView*), int> presets[] = {
        {&FormatThousands, 3}, {&FormatThousandsCents, 4}, {&FormatCurrencyNoCents, 5},
        {&FormatPercent, 9},   {&FormatScientific, 11},    {&FormatFraction, 13},
        {&FormatDate, 14},     {&FormatCurrencyCents, 7},  {&FormatGeneral, 0},
    };
    for (auto [preset, index] : presets) {
        ASSERT_EQ(preset(view), WBERR_NONE) << index;
        EXPECT_EQ(ViewFormatAt(view, 0, 0).GetNumFmt(), index);
    }
    ASSERT_EQ(FormatCurrencyCents(view), WBERR_NONE);
    TextBuffer text;
    ASSERT_EQ(GetNumberFormat(view, text.data(), text.size()), WBERR_NONE);
    EXPECT_EQ(text.text(), "\"$\"#,##0.00;\\-\"$\"#,##0.00");

    Locale& locale = TheLocale();
    const bool clock24 = locale.m_clock24;
    for (bool on : {true, false}) {
        locale.m_clock24 = on;
        ASSERT_EQ(FormatTime(view), WBERR_NONE);
        EXPECT_EQ(ViewFormatAt(view, 0, 0).GetNumFmt(), on ? 20 : 18);
    }
    locale.m_clock24 = clock24;
}

TEST_F(CtrlTest, AValidationFormulaThatDoesNotCompileLeavesNoRule) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(view->SelectRangeAt(1, 1, 2, 2, true), WBERR_NONE);
    const int rules = view->GetBook()->GetRuleCount();
    EXPECT_EQ(SetValidation(view, "=B2>(", "never"), WBERR_FORMULA_SYNTAX);
    EXPECT_EQ(view->GetBook()->GetRuleCount(), rules);
    EXPECT_EQ(ViewFormatAt(view, 1, 1).GetRule(), ViewFormatAt(view, 0, 0).GetRule());

    ASSERT_EQ(SetValidation(view, "=B2>0", "Positive only"), WBERR_NONE);
    TextBuffer formula, message;
    ASSERT_EQ(GetValidation(view, formula.data(), formula.size(), message.data(), message.size()),
              WBERR_NONE);
    EXPECT_EQ(formula.text(), "B2>0");
    EXPECT_EQ(message.text(), "Positive only");
    // Relative to the cell it is read from: C3's rule looks at C3.
    ASSERT_EQ(view->SelectRangeAt(2, 2, 2, 2, true), WBERR_NONE);
    ASSERT_EQ(GetValidation(view, formula.data(), formula.size(), message.data(), message.size()),
              WBERR_NONE);
    EXPECT_EQ(formula.text(), "C3>0");
    // The rule refuses what it must, with its message.
    m_responder.Answer(IDOK);
    EXPECT_EQ(view->GetSheet()->EnterCellText(view, 2, 2, "-1"), WBERR_RULE_REFUSED);
}

TEST_F(CtrlTest, AProtectedSheetStopsTheWalkAndKeepsWhatChangedBefore) {
    CWBWindowView* view = ViewWithSheets(3);
    view->SetSheetSelected(1, true);
    view->SetSheetSelected(2, true);
    view->GetBook()->GetSheet(1)->SetProtected(true);
    EXPECT_EQ(SetPattern(view, 1, kFormatRed, kFormatRed), WBERR_SHEET_PROTECTED);
    auto patternOf = [&](int sheet) {
        return view->GetBook()->GetSheet(sheet)->GetCellFormatAt(0, 0)->GetPattern();
    };
    EXPECT_EQ(patternOf(0), 1);
    EXPECT_EQ(patternOf(1), 0);
    EXPECT_EQ(patternOf(2), 0);
    // A protected shown sheet refuses number formats at once.
    view->GetBook()->GetSheet(0)->SetProtected(true);
    EXPECT_EQ(FormatPercent(view), WBERR_SHEET_PROTECTED);
}

TEST_F(CtrlTest, MergingIsRefusedOverWholeLinesAndOverlappingRanges) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    CWBFormatRequest merge(view->GetBook());
    merge.m_merge = true;
    ASSERT_EQ(view->SelectRangeAt(0, 1, kWBMaxRow, 1, true), WBERR_NONE);
    EXPECT_EQ(view->ApplyFormatChange(merge), 52);
    const CWBRange overlapping[] = {{1, 1, 3, 3}, {3, 3, 4, 4}};
    ASSERT_EQ(view->Selection().SetRanges(2, overlapping), WBERR_NONE);
    EXPECT_EQ(view->ApplyFormatChange(merge), 51);
    EXPECT_EQ(view->GetSheet()->GetMergedAreaCount(), 0);

    ASSERT_EQ(view->SelectRangeAt(1, 1, 3, 3, true), WBERR_NONE);
    ASSERT_EQ(view->ApplyFormatChange(merge), WBERR_NONE);
    CWBRange area;
    ASSERT_TRUE(view->GetSheet()->GetMergeArea(2, 2, &area));
    EXPECT_EQ(area, (CWBRange{1, 1, 3, 3}));
    EXPECT_NE(view->GetStateFlags() & CWBView::kStateRebuildUpdateRegion, 0);
}

TEST_F(CtrlTest, WholeColumnsReportAndKeepTheSheetsDefaultForThem) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    view->GetSheet()->EnsureDefaultFormat();
    ASSERT_EQ(view->SelectRangeAt(0, 2, kWBMaxRow, 3, true), WBERR_NONE);
    ASSERT_EQ(SetAlignment(view, 4, 1, 1, 0), WBERR_NONE);
    int horizontal = 0, wrap = 0, vertical = 0, orientation = 0;
    ASSERT_EQ(GetAlignment(view, &horizontal, &wrap, &vertical, &orientation), WBERR_NONE);
    EXPECT_EQ(std::make_tuple(horizontal, wrap, vertical), std::make_tuple(4, 1, 1));
    // The cells of the columns have it too, the others not.
    EXPECT_EQ(ViewFormatAt(view, 500, 3).GetHAlign(), 3);
    EXPECT_EQ(ViewFormatAt(view, 500, 4).GetHAlign(), 0);
}

TEST_F(CtrlTest, BordersPutTheOutlineOnTheEdgesAndTheSidesOnEveryCell) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(view->SelectRangeAt(1, 1, 2, 3, true), WBERR_NONE);
    ASSERT_EQ(SetBorder(view, 5, -1, -1, 1, -1, 0, kFormatRed, 0, 0, kFormatBlue, 0), WBERR_NONE);
    auto side = [&](LONG row, LONG col, int which) {
        const CWBBorders::Line& line = ViewFormatAt(view, row, col).Borders().GetSide(which);
        return std::make_pair(static_cast<int>(line.style),
                              view->GetBook()->GetPalette().GetColor(line.colour));
    };
    using B = CWBBorders;
    EXPECT_EQ(side(1, 1, B::kLeft), std::make_pair(5, kFormatRed));
    EXPECT_EQ(side(1, 1, B::kTop), std::make_pair(5, kFormatRed));
    EXPECT_EQ(side(2, 3, B::kRight), std::make_pair(5, kFormatRed));
    EXPECT_EQ(side(2, 3, B::kBottom), std::make_pair(5, kFormatRed));
    EXPECT_EQ(side(2, 2, B::kTop), std::make_pair(1, kFormatBlue)); // an inside line
    EXPECT_EQ(side(1, 2, B::kLeft).first, 0);                       // sides left alone
    int styles[4] = {};
    COLORREF colours[4] = {};
    int shade = -1;
    ASSERT_EQ(GetBorder(view, &styles[0], &styles[1], &styles[2], &styles[3], &shade, &colours[0],
                        &colours[1], &colours[2], &colours[3]),
              WBERR_NONE);
    EXPECT_EQ(styles[0], 5); // left of B2, the active cell
    EXPECT_EQ(styles[1], 0);
    EXPECT_EQ(styles[2], 5);
    EXPECT_EQ(shade, 0);
}

TEST_F(CtrlTest, ProtectionAndTheBooksFontReadBack) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    ASSERT_EQ(SetProtection(view, 0, 1), WBERR_NONE);
    int locked = -1, hidden = -1;
    ASSERT_EQ(GetProtection(view, &locked, &hidden), WBERR_NONE);
    EXPECT_EQ(std::make_pair(locked, hidden), std::make_pair(0, 1));

    EXPECT_EQ(SetBookFont(view, "Arial", 0, 0), WBERR_INVALID_PARAMETER);
    ASSERT_EQ(SetBookFont(view, "Arial", 0, -210), WBERR_NONE); // 10.5 points
    EXPECT_EQ(view->GetBook()->GetFont(0)->GetHeight(), 210);
    ASSERT_EQ(SetBookFont(view, "Arial", 0, 11), WBERR_NONE);
    TextBuffer face;
    int charset = -1, size = 0;
    ASSERT_EQ(GetBookFont(view, face.data(), face.size(), &charset, &size), WBERR_NONE);
    EXPECT_EQ(face.text(), "Arial");
    EXPECT_EQ(size, 11);
    EXPECT_EQ(charset, 0);
}

TEST_F(CtrlTest, AFormatObjectReplacesTheCellsFormatsButNotTheirMergedAreas) {
    CWBWindowView* view = ViewOf(MakeWorksheet());
    CWBCellFormat pattern;
    pattern.Assign(ViewFormatAt(view, 0, 0));
    pattern.SetPattern(1, 10, 1);
    pattern.SetHAlign(2);
    const int id = view->GetBook()->AddCellFormat(pattern);
    CWBFormatRequest merge(view->GetBook());
    merge.m_merge = true;
    ASSERT_EQ(view->SelectRangeAt(2, 0, 3, 1, true), WBERR_NONE);
    ASSERT_EQ(view->ApplyFormatChange(merge), WBERR_NONE);

    ASSERT_EQ(view->SelectRangeAt(0, 0, 3, 1, true), WBERR_NONE);
    ASSERT_EQ(view->ApplyFormatObject(id), WBERR_NONE);
    EXPECT_EQ(ViewFormatAt(view, 1, 1).GetPattern(), 1);
    EXPECT_EQ(ViewFormatAt(view, 1, 1).GetHAlign(), 2);
    EXPECT_FALSE(ViewFormatAt(view, 1, 1).IsMerged());
    CWBRange area;
    EXPECT_TRUE(view->GetSheet()->GetMergeArea(3, 1, &area));
    EXPECT_EQ(view->ApplyFormatObject(view->GetBook()->GetCellFormatCount()),
              WBERR_INVALID_PARAMETER);
}
