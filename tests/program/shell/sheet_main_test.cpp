// The worksheet wrapper. Without the engine's worksheet windows it makes no
// window and answers as the engine answers a handle that names no worksheet.
#include "shell_test_support.h"

#include "Ledgerly/forms/Sheet_main.h"

namespace {

class SheetMainTest : public ShellTest {};

TEST_F(SheetMainTest, WithoutTheEnginesWindowsEveryCallGivesItsNoneResult) {
    if (CSheet_main::EngineWindowsAvailable())
        GTEST_SKIP() << "the engine has worksheet windows";
    HWND parent = MakeFrameWindow();
    CSheet_main sheet;
    EXPECT_FALSE(sheet.Create(CSheet_main::kClassName, nullptr, 0, RECT{}, parent, 1071));
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.GetCellValue(1, 1, 1), 0.0);
    EXPECT_EQ(sheet.GetCellText(1, 1), "");
    EXPECT_EQ(sheet.GetCellFormula(1, 1), "");
    EXPECT_EQ(sheet.GetWSName(1), "");
    EXPECT_EQ(sheet.CellsToRct(1, 1, 2, 2), RECT{});
    EXPECT_EQ(sheet.GetCellsVisible(1, 1, 2, 2), -1);
    sheet.SetCellValue(1, 1, 1, 5);
    sheet.Release();
    sheet.Release();
    DestroyWindow(parent);
}

// The wrapper's own rules on a headless engine window.
class EngineSheetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (!CSheet_main::EngineWindowsAvailable())
            GTEST_SKIP() << "the engine has no worksheet windows yet";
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

TEST_F(EngineSheetTest, ValueSettersLeaveAFormulaCellAlone) {
    sheet.SetCellValue(1, 1, 1, 4);
    sheet.SetCellFormula(1, 2, 1, "A1+1");
    sheet.SetCellValue(1, 2, 1, 99);
    sheet.SetCellText(1, 2, 1, "text");
    EXPECT_EQ(sheet.GetCellFormula(1, 2, 1), "A1+1");
    EXPECT_EQ(sheet.GetCellValue(1, 2, 1), 5.0);
    sheet.SetCellValue(1, 3, 1, 5);
    sheet.SetCellValue(1, 3, 1, 7);
    EXPECT_EQ(sheet.GetCellValue(1, 3, 1), 7.0);
}

TEST_F(EngineSheetTest, TextIsEnteredAsTyped) {
    sheet.SetCellText(1, 4, 1, "=1+1");
    EXPECT_FALSE(sheet.GetCellFormula(1, 4, 1).IsEmpty());
    EXPECT_EQ(sheet.GetCellValue(1, 4, 1), 2.0);
}

TEST_F(EngineSheetTest, ALongTextComesBackCutToWhatTheEngineCopies) {
    const CString longText(CString('x', 20000));
    sheet.SetCellText(1, 5, 1, longText);
    EXPECT_LE(sheet.GetCellText(1, 5, 1).GetLength(), CSheet_main::kTextBufferSize - 1);
}

TEST_F(EngineSheetTest, ReleasingTwiceReleasesOnce) {
    HWND hwnd = sheet.GetSafeHwnd();
    sheet.Release();
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    sheet.Release();
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

} // namespace
