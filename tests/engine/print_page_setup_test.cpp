// The current sheet's page setup through the control interface and its
// exports: margins, scale and fit, flags, header and footer, page breaks
// and the printer's settings.
#include "ctrl_support.h"

#include "engine/core/book/print_info.h"
#include "engine/view/iface_print.h"
#include "engine/view/iface_sheets.h"
#include "engine/view/window_view.h"
#include "platform/globalmem.h"
#include "platform/printing.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

class PrintSetupTest : public CtrlTest {
protected:
    void SetUp() override {
        CtrlTest::SetUp();
        m_worksheet = MakeWorksheet();
        m_view = ViewOf(m_worksheet);
    }
    PrintInfo& Print() { return m_view->GetSheet()->GetPrintInfo(); }
    bool Modified() {
        int on = -1;
        EXPECT_EQ(GetModifiedFlag(m_view, &on), WBERR_NONE);
        return on == 1;
    }

    HWND m_worksheet = nullptr;
    CWBWindowView* m_view = nullptr;
};

TEST_F(PrintSetupTest, SetPrnMarginSetsOnlyTheValuesNotBelowZero) {
    SetPrnMargin(m_worksheet, -1, -1, -1, 0.2);
    EXPECT_EQ(Print().margins[PrintInfo::kBottom], 0.2);
    for (int margin : {PrintInfo::kLeft, PrintInfo::kTop, PrintInfo::kRight, PrintInfo::kHeader,
                       PrintInfo::kFooter})
        EXPECT_EQ(Print().margins[margin], 0.5) << margin;
    SetPrnMargin(m_worksheet, 0, -1, -1, -1);
    EXPECT_EQ(Print().margins[PrintInfo::kLeft], 0);
    EXPECT_EQ(Print().margins[PrintInfo::kBottom], 0.2);
    SetPrnHdrMargin(m_worksheet, 1.25);
    SetPrnFtMargin(m_worksheet, 0.75);
    EXPECT_EQ(Print().margins[PrintInfo::kHeader], 1.25);
    EXPECT_EQ(Print().margins[PrintInfo::kFooter], 0.75);
}

TEST_F(PrintSetupTest, MarginsFromZeroTo48InchesAreTaken) {
    struct Case {
        double inches;
        WBError result;
    };
    const Case cases[] = {{48, WBERR_NONE},
                          {0, WBERR_NONE},
                          {48.01, WBERR_INVALID_PARAMETER},
                          {-0.01, WBERR_INVALID_PARAMETER},
                          {std::nan(""), WBERR_INVALID_PARAMETER}};
    for (const Case& c : cases) {
        Print().margins[PrintInfo::kTop] = 3;
        EXPECT_EQ(SetPrintMargin(m_view, PrintMargin::kTop, c.inches), c.result) << c.inches;
        double now = -1;
        ASSERT_EQ(GetPrintMargin(m_view, PrintMargin::kTop, &now), WBERR_NONE);
        EXPECT_EQ(now, c.result == WBERR_NONE ? c.inches : 3) << c.inches;
    }
}

TEST_F(PrintSetupTest, ScaleAndFitToPages) {
    Print().scale = 80;
    EXPECT_EQ(SetPrintScale(m_view, 100, true, 0, 1), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(Print().scale, 80);
    EXPECT_EQ(SetPrintScale(m_view, 100, false, 0, 0), WBERR_NONE);
    EXPECT_EQ(Print().pagesTall, 0);
    EXPECT_EQ(Print().pagesWide, 0);
    EXPECT_EQ(SetPrintScale(m_view, 9, false, 1, 1), WBERR_INVALID_PARAMETER);
    EXPECT_EQ(SetPrintScale(m_view, 401, false, 1, 1), WBERR_INVALID_PARAMETER);

    ASSERT_EQ(SetPrintScale(m_view, 75, false, 3, 2), WBERR_NONE);
    SetPrnFit(m_worksheet, 1);
    int scale = 0, fit = 0, tall = 0, wide = 0;
    ASSERT_EQ(GetPrintScale(m_view, &scale, &fit, &tall, &wide), WBERR_NONE);
    EXPECT_EQ(scale, 75);
    EXPECT_EQ(fit, 1);
    EXPECT_EQ(tall, 3);
    EXPECT_EQ(wide, 2);
    SetPrnScal(m_worksheet, 5);
    EXPECT_EQ(Print().scale, 75);
    SetPrnScal(m_worksheet, 400);
    EXPECT_EQ(Print().scale, 400);
    EXPECT_NE(Print().flags & PrintInfo::kFitToPages, 0);
}

TEST_F(PrintSetupTest, OnlyPageOrderBlackAndWhiteScaleAndAChangedOrientationCountAsChanges) {
    struct Case {
        const char* what;
        std::function<void()> set;
        bool changes;
    };
    const Case cases[] = {
        {"grid lines", [&] { SetPrintFlag(m_view, PrintFlag::kGridLines, 1); }, false},
        {"row headings", [&] { SetPrintFlag(m_view, PrintFlag::kRowHeadings, 1); }, false},
        {"column headings", [&] { SetPrintFlag(m_view, PrintFlag::kColHeadings, 1); }, false},
        {"centre across", [&] { SetPrintFlag(m_view, PrintFlag::kCenterHoriz, 1); }, false},
        {"centre down", [&] { SetPrintFlag(m_view, PrintFlag::kCenterVert, 1); }, false},
        {"margin", [&] { SetPrnMargin(m_worksheet, 1, 1, 1, 1); }, false},
        {"black and white", [&] { SetPrnNoColor(m_worksheet, 1); }, true},
        {"page order", [&] { SetPrintFlag(m_view, PrintFlag::kLeftToRight, 1); }, true},
        {"scale", [&] { SetPrnScal(m_worksheet, 90); }, true},
        {"header", [&] { SetPrnHder(m_worksheet, "&CTitle"); }, true},
        // The setup has taken its settings now: the same orientation is no
        // change, another one is.
        {"same orientation", [&] { SetPrnStyle(m_worksheet, 0); }, false},
        {"landscape", [&] { SetPrnStyle(m_worksheet, 1); }, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SetModifiedFlag(m_view, 0), WBERR_NONE);
        c.set();
        EXPECT_EQ(Modified(), c.changes) << c.what;
    }
    EXPECT_EQ(Print().flags & 0x03FF, 0x017F);
}

TEST_F(PrintSetupTest, HeaderAndFooterTexts) {
    EXPECT_EQ(SetPrintHeader(m_view, std::string(256, 'h').c_str()), WBERR_INVALID_PARAMETER);
    EXPECT_TRUE(Print().header.IsEmpty());
    ASSERT_EQ(SetPrintHeader(m_view, std::string(255, 'h').c_str()), WBERR_NONE);
    SetPrnFter(m_worksheet, "&LPage &P");
    TextBuffer buffer;
    ASSERT_EQ(GetPrintFooter(m_view, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "&LPage &P");
    char small[10];
    EXPECT_EQ(GetPrintHeader(m_view, small, sizeof small), WBERR_BUFFER_TOO_SMALL);
}

TEST_F(PrintSetupTest, NextPageBreaksAreOneBased) {
    LONG next = -1;
    EXPECT_EQ(GetNextRowPageBreak(m_view, 1, &next), WBERR_NONE);
    EXPECT_EQ(next, 0); // no breaks
    ASSERT_EQ(InsertRowPageBreak(m_view, 10), WBERR_NONE);
    EXPECT_EQ(Print().rowBreaks.GetCount(), 1);
    EXPECT_EQ(Print().rowBreaks[0], 9); // row 10 starts a page
    EXPECT_EQ(GetNextRowPageBreak(m_view, 1, &next), WBERR_NONE);
    EXPECT_EQ(next, 10);
    EXPECT_EQ(GetNextRowPageBreak(m_view, 10, &next), WBERR_NONE);
    EXPECT_EQ(next, 10);
    EXPECT_EQ(GetNextRowPageBreak(m_view, 11, &next), WBERR_NONE);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(GetNextRowPageBreak(m_view, 0, &next), WBERR_CELL_REFERENCE);
    EXPECT_EQ(GetNextColPageBreak(m_view, 257, &next), WBERR_CELL_REFERENCE);

    ASSERT_EQ(InsertColPageBreak(m_view, 3), WBERR_NONE);
    EXPECT_EQ(GetNextColPageBreak(m_view, 2, &next), WBERR_NONE);
    EXPECT_EQ(next, 3);
    EXPECT_EQ(RemoveColPageBreak(m_view, 4), WBERR_NONE); // none there
    EXPECT_EQ(RemoveColPageBreak(m_view, 3), WBERR_NONE);
    EXPECT_EQ(GetNextColPageBreak(m_view, 1, &next), WBERR_NONE);
    EXPECT_EQ(next, 0);
}

TEST_F(PrintSetupTest, BreaksAtTheActiveCellSkipTheFirstRowAndColumn) {
    ASSERT_EQ(m_view->SelectRangeAt(0, 4, 0, 4, true), WBERR_NONE);
    ASSERT_EQ(InsertPageBreak(m_view), WBERR_NONE);
    EXPECT_EQ(Print().rowBreaks.GetCount(), 0);
    ASSERT_EQ(Print().colBreaks.GetCount(), 1);
    EXPECT_EQ(Print().colBreaks[0], 4);
    ASSERT_EQ(m_view->SelectRangeAt(6, 4, 6, 4, true), WBERR_NONE);
    ASSERT_EQ(InsertPageBreak(m_view), WBERR_NONE);
    EXPECT_EQ(Print().rowBreaks.GetCount(), 1);
    EXPECT_EQ(Print().colBreaks.GetCount(), 1);
    ASSERT_EQ(RemovePageBreak(m_view), WBERR_NONE);
    EXPECT_EQ(Print().rowBreaks.GetCount(), 0);
    EXPECT_EQ(Print().colBreaks.GetCount(), 0);
}

TEST_F(PrintSetupTest, PrinterSettingsInAndOut) {
    HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 20);
    EXPECT_EQ(SetPrinterDevMode(m_view, tiny), WBERR_INVALID_PARAMETER);
    GlobalFree(tiny);
    EXPECT_EQ(SetPrinterDevMode(m_view, nullptr), WBERR_NONE);

    // The first query finds the platform's default printer.
    int on = 0;
    ASSERT_EQ(GetPrintFlag(m_view, PrintFlag::kLandscape, &on), WBERR_NONE);
    HGLOBAL devNames = nullptr;
    ASSERT_EQ(GetDefaultDevNames(m_view, &devNames), WBERR_NONE);
    CString driver, device, port;
    ASSERT_TRUE(ReadDevNames(devNames, &driver, &device, &port));
    EXPECT_EQ(device, GetDefaultPrinterName());
    HGLOBAL mode = nullptr;
    ASSERT_EQ(GetPrinterDevMode(m_view, &mode), WBERR_NONE);
    ASSERT_NE(mode, nullptr);
    const auto* settings = static_cast<const DEVMODEA*>(GlobalLock(mode));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(settings->dmDeviceName)),
              std::string(device.GetString()));
    GlobalUnlock(mode);

    // A handed-over DEVNAMES becomes the engine's; the same one again
    // changes nothing.
    HGLOBAL other = MakeDevNamesBlock("drv", "Office Laser", "LPT1:", false);
    ASSERT_EQ(SetDefaultDevNames(m_view, other), WBERR_NONE);
    ASSERT_EQ(SetDefaultDevNames(m_view, other), WBERR_NONE);
    ASSERT_EQ(GetDefaultDevNames(m_view, &devNames), WBERR_NONE);
    EXPECT_EQ(devNames, other);
    EXPECT_GT(GlobalSize(other), 0u);
}

TEST_F(PrintSetupTest, WatermarkAndPrintAreaExports) {
    SetWatermk(m_worksheet, "DRAFT\nCOPY");
    EXPECT_EQ(std::string(m_view->GetBook()->GetWatermark().GetString()), "DRAFT\nCOPY");
    SetPrnCells(m_worksheet, "$A$1:$C$3");
    TextBuffer buffer;
    ASSERT_EQ(GetNameFormula(m_view, "Print_Area", buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "$A$1:$C$3");
}

} // namespace

namespace {

TEST_F(PrintSetupTest, PrintAreaAndTitlesFromTheSelection) {
    TextBuffer buffer;
    ASSERT_EQ(m_view->SelectRangeAt(2, 2, 2, 2, true), WBERR_NONE);
    ASSERT_EQ(SetPrintAreaFromSelection(m_view), WBERR_NONE);
    ASSERT_EQ(GetNameFormula(m_view, "Print_Area", buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "$C$3:$C$3");

    // Whole rows and a block: only the rows become titles.
    const CWBRange ranges[] = {{0, 0, 1, 255}, {4, 1, 6, 3}};
    ASSERT_EQ(m_view->Selection().SetRanges(2, ranges), WBERR_NONE);
    ASSERT_EQ(SetPrintTitlesFromSelection(m_view), WBERR_NONE);
    ASSERT_EQ(GetNameFormula(m_view, "Print_Titles", buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "$A$1:$IV$2");
}

TEST_F(PrintSetupTest, ASelectionTextPast200CharactersGives18AndDefinesNothing) {
    // 20 cells "$A$1:$A$1" ... "$T$1:$T$1" joined by commas: 199 characters.
    std::vector<CWBRange> ranges;
    for (LONG i = 0; i < 20; ++i)
        ranges.push_back({0, i, 0, i});
    ASSERT_EQ(m_view->Selection().SetRanges(20, ranges.data()), WBERR_NONE);
    EXPECT_EQ(SetPrintAreaFromSelection(m_view), WBERR_NONE);
    ranges.push_back({0, 20, 0, 20});
    ASSERT_EQ(m_view->Selection().SetRanges(21, ranges.data()), WBERR_NONE);
    TextBuffer buffer;
    ASSERT_EQ(GetNameFormula(m_view, "Print_Area", buffer.data(), buffer.size()), WBERR_NONE);
    const std::string before = buffer.text();
    EXPECT_EQ(SetPrintAreaFromSelection(m_view), WBERR_PRINT_TITLES_TOO_LONG);
    ASSERT_EQ(GetNameFormula(m_view, "Print_Area", buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), before);
}

} // namespace

namespace {

// Each sheet has its own print area and titles; a text that is no
// reference is refused and the name kept.
TEST_F(PrintSetupTest, PrintAreaAndTitlesAreReadBackAsSet) {
    using Get = WBError (*)(CWBWindowView*, char*, int);
    using Set = WBError (*)(CWBWindowView*, const char*);
    struct Case {
        Get get;
        Set set;
        const char* text;
        WBError setResult;
        const char* readBack; // null: 6, nothing defined
    };
    const Case cases[] = {
        {GetPrintArea, SetPrintArea, "$A$1:$C$3", WBERR_NONE, "$A$1:$C$3"},
        {GetPrintArea, SetPrintArea, "$A$1:$B$2,$D$4:$E$5", WBERR_NONE, "$A$1:$B$2,$D$4:$E$5"},
        {GetPrintTitles, SetPrintTitles, "$A$1:$IV$2", WBERR_NONE, "$A$1:$IV$2"},
        {GetPrintTitles, SetPrintTitles, "$A$1:$B$65536", WBERR_NONE, "$A$1:$B$65536"},
        {GetPrintArea, SetPrintArea, "no reference(", WBERR_FORMULA_SYNTAX, nullptr},
    };
    // Each case on a sheet of its own, the next one still without names.
    ASSERT_EQ(SetNumSheets(m_view, static_cast<LONG>(std::size(cases)) + 1), WBERR_NONE);
    LONG sheet = 0;
    for (const Case& c : cases) {
        ++sheet;
        ASSERT_EQ(SetSheet(m_view, sheet), WBERR_NONE);
        TextBuffer buffer;
        EXPECT_EQ(c.get(m_view, buffer.data(), buffer.size()), WBERR_NOT_EXIST) << c.text;
        EXPECT_EQ(c.set(m_view, c.text), c.setResult) << c.text;
        if (c.readBack == nullptr) {
            EXPECT_EQ(c.get(m_view, buffer.data(), buffer.size()), WBERR_NOT_EXIST) << c.text;
            continue;
        }
        ASSERT_EQ(c.get(m_view, buffer.data(), buffer.size()), WBERR_NONE) << c.text;
        EXPECT_EQ(buffer.text(), c.readBack);
        // A buffer one byte short.
        std::string small(std::strlen(c.readBack), 'x');
        EXPECT_EQ(c.get(m_view, small.data(), static_cast<int>(small.size())),
                  WBERR_BUFFER_TOO_SMALL)
            << c.text;
        // The other sheet has none.
        ASSERT_EQ(SetSheet(m_view, sheet + 1), WBERR_NONE);
        EXPECT_EQ(c.get(m_view, buffer.data(), buffer.size()), WBERR_NOT_EXIST) << c.text;
    }
    // The export sets the print area through the same operation.
    SetPrnCells(m_worksheet, "$B$2:$B$9");
    TextBuffer buffer;
    ASSERT_EQ(GetPrintArea(m_view, buffer.data(), buffer.size()), WBERR_NONE);
    EXPECT_EQ(buffer.text(), "$B$2:$B$9");
}

} // namespace
