// The worksheet wrapper on a headless engine window, through the engine's
// exported interface.
#include "shell_test_support.h"

#include "Ledgerly/forms/Sheet_main.h"
#include "engine/GRX.h"
#include "platform/storage.h"

#include <array>
#include <cstring>

namespace {

class SheetMainTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        parent = MakeFrameWindow();
        // Placed and shown as the details view places its worksheet, so
        // that the view has cells to show.
        ASSERT_TRUE(sheet.Create(CSheet_main::kClassName, "GRX", WS_VISIBLE | WS_BORDER,
                                 RECT{0, 0, 400, 300}, parent, 1875));
    }
    void TearDown() override {
        sheet.Release();
        if (parent)
            DestroyWindow(parent);
        ShellTest::TearDown();
    }
    HWND parent = nullptr;
    CSheet_main sheet;
};

std::array<long, 4> SelectionOf(const CSheet_main& sheet, int index) {
    std::array<long, 4> range{-9, -9, -9, -9};
    sheet.GetSel(index, &range[0], &range[1], &range[2], &range[3]);
    return range;
}

std::array<long, 4> Corners(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

TEST_F(SheetMainTest, TheWindowIsTheEnginesChildUnderItsId) {
    HWND hwnd = sheet.GetSafeHwnd();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetParent(hwnd), parent);
    EXPECT_EQ(GetDlgCtrlID(hwnd), 1875);
    EXPECT_EQ(GetCount(hwnd), 1);
}

TEST_F(SheetMainTest, ValueSettersLeaveAFormulaCellAlone) {
    sheet.SetCellValue(1, 1, 1, 4);
    sheet.SetCellFormula(1, 2, 1, "A1+1");
    sheet.SetCellValue(1, 2, 1, 99);
    sheet.SetCellText(1, 2, 1, "text");
    EXPECT_EQ(sheet.GetCellFormula(1, 2, 1), "A1+1");
    EXPECT_EQ(sheet.GetCellValue(1, 2, 1), 5.0);
    sheet.SetCellValue(1, 3, 1, 5);
    sheet.SetCellValue(1, 3, 1, 7);
    EXPECT_EQ(sheet.GetCellValue(1, 3, 1), 7.0);
    sheet.SetCellText(1, 3, 1, "seven");
    EXPECT_EQ(sheet.GetCellText(1, 3, 1), "seven");
}

// The text setter enters its text as typed: on an empty cell "=1+1" becomes
// a formula worth 2, a number text a number; a formula cell stays as it is.
TEST_F(SheetMainTest, TextIsEnteredAsTyped) {
    sheet.SetCellText(1, 4, 1, "=1+1");
    EXPECT_EQ(sheet.GetCellFormula(1, 4, 1), "1+1");
    EXPECT_EQ(sheet.GetCellValue(1, 4, 1), 2.0);
    sheet.SetCellText(1, 4, 2, "1234.5");
    EXPECT_EQ(sheet.GetCellValue(1, 4, 2), 1234.5);
    sheet.SetCellText(1, 4, 1, "=5");
    EXPECT_EQ(sheet.GetCellFormula(1, 4, 1), "1+1");
}

TEST_F(SheetMainTest, SheetZeroIsTheSheetTheWindowShows) {
    InsertWS(sheet.GetSafeHwnd(), 2, 1);
    sheet.SetIndex(2);
    sheet.SetCellValue(0, 1, 1, 12);
    EXPECT_EQ(sheet.GetCellValue(2, 1, 1), 12.0);
    EXPECT_EQ(sheet.GetCellValue(1, 1, 1), 0.0);
    EXPECT_EQ(sheet.GetCellValue(1, 1), 12.0);
    sheet.SetCellText(2, 1, "two");
    EXPECT_EQ(sheet.GetCellText(2, 2, 1), "two");
    EXPECT_FALSE(sheet.GetWSName(2).IsEmpty());
    EXPECT_NE(sheet.GetWSName(1), sheet.GetWSName(2));
}

TEST_F(SheetMainTest, TextsLongerThanTheEnginesBufferComeBackAsTheEngineCopiesThem) {
    const CString longText(CString('x', 20000));
    sheet.SetCellText(1, 5, 1, longText);
    const CString back = sheet.GetCellText(1, 5, 1);
    EXPECT_LE(back.GetLength(), CSheet_main::kTextBufferSize - 1);
    char direct[GRX_TEXT_BUFFER_SIZE];
    GetCellValue(sheet.GetSafeHwnd(), 1, 5, 1, direct);
    EXPECT_EQ(back, CString(direct));
}

TEST_F(SheetMainTest, ReleasingTwiceReleasesOnce) {
    HWND hwnd = sheet.GetSafeHwnd();
    sheet.Release();
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetCount(hwnd), -1);
    sheet.Release();
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

// Without a window every wrapper gets the engine's none-result.
TEST_F(SheetMainTest, AWrapperWithoutAWindowGetsTheEnginesNoneResults) {
    CSheet_main none;
    EXPECT_EQ(none.GetCellValue(1, 1, 1), 0.0);
    EXPECT_EQ(none.GetCellText(1, 1), "");
    EXPECT_EQ(none.GetCellFormula(1, 1), "");
    EXPECT_EQ(none.GetWSName(1), "");
    EXPECT_EQ(none.GetTName(), "");
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.GetCellSetting(), "");
    EXPECT_EQ(Corners(none.CellsToRct(1, 1, 1, 1)), (std::array<long, 4>{0, 0, 0, 0}));
    EXPECT_EQ(none.GetCellsVisible(1, 1, 1, 1), -1);
    EXPECT_EQ(SelectionOf(none, 0), (std::array<long, 4>{-9, -9, -9, -9}));
    none.SetCellValue(1, 1, 1, 5);
    none.Release();
    EXPECT_EQ(none.GetSafeHwnd(), nullptr);
}

// The selection the wrapper sets is the one it reads; past the last range
// the engine answers zeros.
TEST_F(SheetMainTest, TheSelectionSetIsTheSelectionRead) {
    sheet.SetSel(2, 3, 4, 5);
    EXPECT_EQ(SelectionOf(sheet, 0), (std::array<long, 4>{2, 3, 4, 5}));
    EXPECT_EQ(SelectionOf(sheet, 1), (std::array<long, 4>{0, 0, 0, 0}));
    sheet.SetSel(7, -1, 7, 0);
    EXPECT_EQ(SelectionOf(sheet, 0), (std::array<long, 4>{7, 1, 7, 256}));
}

// A setting applies to the whole selection and is read back from the active
// cell, the caller's text untouched; the active cell's value shows through
// it.
TEST_F(SheetMainTest, ACellSettingAppliesToTheSelectionAndShowsTheValue) {
    struct Case {
        const char* setting;
        double value;
        const char* shown;
    };
    const Case cases[] = {{"0.00", 1.5, "1.50"}, {";;;", 5, ""}, {"0%", 0.25, "25%"}};
    long row = 1;
    for (const Case& c : cases) {
        ++row;
        sheet.SetCellValue(1, row, 2, c.value);
        sheet.SetSel(row, 2, row, 3);
        const CString setting(c.setting);
        sheet.SetCellSetting(setting);
        EXPECT_EQ(setting, c.setting);
        EXPECT_EQ(sheet.GetText(), c.shown) << c.setting;
        sheet.SetSel(row, 3, row, 3);
        EXPECT_EQ(sheet.GetCellSetting(), c.setting);
    }
    sheet.SetSel(row, 4, row, 4);
    EXPECT_EQ(sheet.GetCellSetting(), "General");
}

// Clearing reaches the shown sheet only: everything, or the values with the
// settings kept.
TEST_F(SheetMainTest, ClearingARangeOfTheShownSheet) {
    struct Case {
        long clearType;
        const char* settingAfter;
    };
    const Case cases[] = {{1, "General"}, {3, "0.00"}};
    InsertWS(sheet.GetSafeHwnd(), 2, 1);
    for (const Case& c : cases) {
        for (long sheetIndex : {1, 2}) {
            sheet.SetIndex(sheetIndex);
            sheet.SetCellValue(sheetIndex, 2, 2, 4);
            sheet.SetCellText(sheetIndex, 3, 3, "kept?");
            sheet.SetSel(2, 2, 3, 3);
            sheet.SetCellSetting("0.00");
        }
        sheet.ClrRge(2, 2, 3, 3, c.clearType);
        EXPECT_EQ(sheet.GetCellValue(2, 2, 2), 0.0) << c.clearType;
        EXPECT_EQ(sheet.GetCellText(2, 3, 3), "") << c.clearType;
        sheet.SetSel(2, 2, 2, 2);
        EXPECT_EQ(sheet.GetCellSetting(), c.settingAfter) << c.clearType;
        EXPECT_EQ(sheet.GetCellValue(1, 2, 2), 4.0) << c.clearType;
        EXPECT_EQ(sheet.GetCellText(1, 3, 3), "kept?") << c.clearType;
    }
}

// Scrolling to a first row or column brings that cell to where A1 was, and
// the cells scrolled past are out of sight.
TEST_F(SheetMainTest, ScrollingMovesTheCellsRectanglesAndTheirVisibility) {
    const RECT a1 = sheet.CellsToRct(1, 1, 1, 1);
    ASSERT_GT(a1.right, a1.left);
    ASSERT_GT(a1.bottom, a1.top);
    const RECT a1b2 = sheet.CellsToRct(1, 1, 2, 2);
    EXPECT_EQ(a1b2.left, a1.left);
    EXPECT_EQ(a1b2.top, a1.top);
    EXPECT_GT(a1b2.right, a1.right);
    EXPECT_GT(a1b2.bottom, a1.bottom);
    EXPECT_EQ(sheet.GetCellsVisible(1, 1, 1, 1), 1);

    sheet.SetTpRow(20);
    sheet.SetLfCol(4);
    EXPECT_EQ(Corners(sheet.CellsToRct(20, 4, 20, 4)), Corners(a1));
    EXPECT_EQ(sheet.GetCellsVisible(1, 1, 1, 1), 0);
    EXPECT_EQ(sheet.GetCellsVisible(20, 4, 20, 4), 1);
    EXPECT_EQ(sheet.GetCellsVisible(19, 4, 20, 4), 2);
    EXPECT_EQ(sheet.GetCellsVisible(0, 1, 1, 1), -1);
}

// The page setup of the first sheet as an Excel 97 file of the workbook
// holds it: the four margin records, and the header and footer margins and
// the portrait flag of the setup record.
struct SavedPageSetup {
    // left, top, right, bottom, header, footer
    std::array<double, 6> margins{-1, -1, -1, -1, -1, -1};
    bool portrait = false;
};

double DoubleAt(const std::vector<BYTE>& bytes, size_t at) {
    double value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

SavedPageSetup ReadSavedPageSetup(const std::string& path) {
    SavedPageSetup setup;
    std::unique_ptr<CompoundFile> file;
    std::unique_ptr<StorageStream> stream;
    std::vector<BYTE> book;
    if (StgOpenStorage(path.c_str(), STGM_READ | STGM_SHARE_DENY_WRITE, file) != S_OK ||
        file->OpenStream("Workbook", STGM_READ | STGM_SHARE_EXCLUSIVE, stream) != S_OK ||
        stream->ReadAll(book) != S_OK) {
        ADD_FAILURE() << "no workbook stream in " << path;
        return setup;
    }
    int substream = 0;
    for (size_t at = 0; at + 4 <= book.size();) {
        const int id = book[at] | book[at + 1] << 8;
        const size_t length = size_t(book[at + 2] | book[at + 3] << 8);
        const size_t body = at + 4;
        at = body + length;
        if (at > book.size())
            break;
        if (id == 0x0809 && ++substream > 2)
            break;
        if (substream != 2)
            continue;
        if (id >= 0x0026 && id <= 0x0029 && length >= 8) {
            // Left, right, top and bottom, in record order.
            constexpr int kSlot[] = {0, 2, 1, 3};
            setup.margins[kSlot[id - 0x0026]] = DoubleAt(book, body);
        } else if (id == 0x00A1 && length >= 34) {
            setup.portrait = (book[body + 10] & 0x02) != 0;
            setup.margins[4] = DoubleAt(book, body + 16);
            setup.margins[5] = DoubleAt(book, body + 24);
        }
    }
    return setup;
}

class SheetMainPageSetupTest : public SheetMainTest {
protected:
    SavedPageSetup Saved() {
        const std::string path = box->Path("page-setup.xls");
        EXPECT_EQ(SaveDataFile(sheet.GetSafeHwnd(), path.c_str(), 0), 0);
        return ReadSavedPageSetup(path);
    }
};

// Each margin setter changes its own margin and leaves the other five.
TEST_F(SheetMainPageSetupTest, EachMarginSetterChangesOnlyItsMargin) {
    struct Case {
        const char* name;
        void (CSheet_main::*setter)(double);
        size_t slot;
        double inches;
    };
    const Case cases[] = {{"left", &CSheet_main::SetPrnLeftMargin, 0, 0.25},
                          {"top", &CSheet_main::SetPrnTopMargin, 1, 1.5},
                          {"right", &CSheet_main::SetPrnRightMargin, 2, 0.3},
                          {"bottom", &CSheet_main::SetPrnBottomMargin, 3, 0.75},
                          {"header", &CSheet_main::SetPrnHdrMargin, 4, 0.2},
                          {"footer", &CSheet_main::SetPrnFtMargin, 5, 0.35}};
    for (const Case& c : cases) {
        const SavedPageSetup before = Saved();
        ASSERT_NE(before.margins[c.slot], c.inches) << c.name;
        (sheet.*c.setter)(c.inches);
        std::array<double, 6> expected = before.margins;
        expected[c.slot] = c.inches;
        EXPECT_EQ(Saved().margins, expected) << c.name;
    }
}

TEST_F(SheetMainPageSetupTest, TheStyleTurnsThePageToLandscapeAndBack) {
    EXPECT_TRUE(Saved().portrait);
    sheet.SetPrnStyle(1);
    EXPECT_FALSE(Saved().portrait);
    sheet.SetPrnStyle(0);
    EXPECT_TRUE(Saved().portrait);
}

} // namespace
