// The worksheet wrapper on a headless engine window, through the engine's
// exported interface.
#include "shell_test_support.h"

#include "Ledgerly/forms/Sheet_main.h"
#include "engine/GRX.h"

namespace {

class SheetMainTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        parent = MakeFrameWindow();
        ASSERT_TRUE(sheet.Create(CSheet_main::kClassName, nullptr, 0, RECT{}, parent, 1875));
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

// The engine stores a text handed to it as a text constant, even one that
// looks like a formula.
TEST_F(SheetMainTest, TextGoesToTheEngineAsATextConstant) {
    sheet.SetCellText(1, 4, 1, "=1+1");
    EXPECT_EQ(sheet.GetCellFormula(1, 4, 1), "");
    EXPECT_EQ(sheet.GetCellText(1, 4, 1), "=1+1");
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
    none.SetCellValue(1, 1, 1, 5);
    none.Release();
    EXPECT_EQ(none.GetSafeHwnd(), nullptr);
}

} // namespace
