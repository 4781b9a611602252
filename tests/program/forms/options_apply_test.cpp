// What OK in the Options sheet does to the open return, on the lines
// fixture's return held by the headless frame core: the EFILE information
// into "Ref" (never the password), the zoom of the forms and the GIFI
// report note in the statements the return holds; with no return open,
// nothing of a return changes.
#include "lines_test_fixture.h"

#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/MainFrameCore.h"
#include "T2Data/ContractCells.h"
#include "engine/GRX.h"

namespace {

class OptionsApplyTest : public LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        frameWindow = MakeFrameWindow();
        core = std::make_unique<MainFrameCore>(frameHost, app, [](bool, bool*) { return false; });
        core->Attach(frameWindow);
        openReturn = std::make_unique<FakeReturn>(core.get());
        openReturn->detailsView = view.get();
        // The statements' sheets come with "main"; the return holds both.
        host.held.insert(forms::BALANCE);
        host.held.insert(forms::INCOME);
    }
    void TearDown() override {
        core.reset();
        DestroyWindow(frameWindow);
        LinesTest::TearDown();
    }
    // The options as the sheet leaves them; the view reads the same record
    // in the program, here the fixture's.
    void SetOptions(int fontSize) {
        options.efileInfo.efileNumber = "E4321";
        options.efileInfo.efilePassword = "hunter2";
        options.efileInfo.firstName = "Pat";
        options.efileInfo.businessName = "Ledger Help Inc";
        options.gifiReportNote = "Prepared from the records";
        options.formFontSize = fontSize;
        app.options = options;
    }
    CString Text(const cells::Address& cell) {
        return cell.sheet ? view->GetCellText(cell.sheet, cell.a1)
                          : view->GetFormText(cell.form, cell.page, cell.a1);
    }
    // The last row of column A wholly shown in the worksheet window.
    long LastWholeRow() {
        long last = 0;
        for (long row = 1; row < 200; ++row)
            if (GetCellsVisible(Worksheet(), row, 1, row, 1) == 1)
                last = row;
        return last;
    }

    AppState app;
    FakeFrameHost frameHost;
    HWND frameWindow = nullptr;
    std::unique_ptr<MainFrameCore> core;
    std::unique_ptr<FakeReturn> openReturn;
};

TEST_F(OptionsApplyTest, TheActiveReturnTakesTheNewSettingsAtOnce) {
    const long rowsAt100 = LastWholeRow();
    ASSERT_GT(rowsAt100, 3);
    SetOptions(150);
    core->AddReturn(openReturn.get());
    core->ApplyOptionsToActiveReturn();

    EXPECT_EQ(Text(cells::RefEfileNumber), "E4321");
    EXPECT_EQ(Text(cells::RefEfileFirstName), "Pat");
    EXPECT_EQ(Text(cells::RefEfileBusinessName), "Ledger Help Inc");
    // The password reaches no cell of "Ref".
    const int ref = Index("Ref");
    for (long row = 1; row <= 300; ++row)
        for (long col = 1; col <= 26; ++col)
            ASSERT_EQ(Sheet().GetCellText(ref, row, col).Find("hunter2"), -1) << row << " " << col;
    EXPECT_EQ(Text(cells::IncomeReportNote), "Prepared from the records");
    EXPECT_EQ(Text(cells::BalanceReportNote), "Prepared from the records");
    // At 150 percent fewer rows fit the same window.
    EXPECT_LT(LastWholeRow(), rowsAt100);
}

TEST_F(OptionsApplyTest, TheNoteGoesOnlyToTheStatementsTheReturnHolds) {
    host.held.erase(forms::INCOME);
    SetOptions(100);
    core->AddReturn(openReturn.get());
    core->ApplyOptionsToActiveReturn();
    EXPECT_EQ(Text(cells::IncomeReportNote), "");
    EXPECT_EQ(Text(cells::BalanceReportNote), "Prepared from the records");
}

TEST_F(OptionsApplyTest, WithoutAnOpenReturnNoReturnChanges) {
    const long rowsAt100 = LastWholeRow();
    SetOptions(150);
    core->ApplyOptionsToActiveReturn();
    EXPECT_EQ(Text(cells::RefEfileNumber), "");
    EXPECT_EQ(Text(cells::IncomeReportNote), "");
    EXPECT_EQ(LastWholeRow(), rowsAt100);
    // A return without its worksheet pane is left alone too.
    openReturn->detailsView = nullptr;
    core->AddReturn(openReturn.get());
    core->ApplyOptionsToActiveReturn();
    EXPECT_EQ(Text(cells::RefEfileNumber), "");
}

} // namespace
