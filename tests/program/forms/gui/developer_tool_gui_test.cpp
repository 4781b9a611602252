// The developer tool in the real program under Xvfb, built as a developer
// build (see CMakeLists.txt) on a return of the return fixture: Alt+Right by
// xdotool opens the tool only while the marker exists; a click on
// "Get Current" fills the fields with the active cell's formula and its
// parts; typing a column and clicking "Show Col" shows a hidden column;
// Cancel hides the tool. imagemagick keeps
// build/.../screenshots/developer_tool.png.
#include "tests/program/shell/gui/program_harness.h"

#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/UT_CreateReturnsDlg.h"
#include "Ledgerly/shell/VexaDoc.h"
#include "platform/folders.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/controls/doc_view.h"
#include "platform/wx/controls/wx_text.h"
#include "tests/program/gui_shell.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(HARBINLOW_BINARY_DIR) + "/testtmp/program_developer_tool_gui/" +
           info->name();
}

using gui_test::Shell;

void FocusWindowNamed(const std::string& title) {
    Shell("timeout 5 xdotool search --onlyvisible --name '^" + title +
          "$' windowraise windowfocus --sync 2>/dev/null");
    PumpFor(150);
}

void Click(wxWindow* window) {
    ASSERT_NE(window, nullptr);
    const wxRect r = window->GetScreenRect();
    const int x = r.x + r.width / 2, y = r.y + r.height / 2;
    Shell("xdotool mousemove " + std::to_string(x + 3) + " " + std::to_string(y));
    PumpFor(50);
    Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
    PumpFor(50);
    Shell("xdotool click 1");
    PumpFor(300);
}

class DeveloperToolGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<ProgramHarness>(TestFolder());
        const std::filesystem::path tpl =
            std::filesystem::path(program->Folder()) / "install" / "T2Data" / "tpl";
        std::filesystem::create_directories(tpl);
        for (const auto& entry : std::filesystem::directory_iterator(RETURN_FIXTURE_TPL))
            std::filesystem::copy_file(entry.path(), tpl / entry.path().filename());
        program->PresetOption("About Update Dialog Showing Once", 1);
        Shell("xdotool mousemove 1 1");
    }
    // Starts the program with a new return showing page 1 of T2, a formula
    // in its D7.
    void StartWithReturn() {
        ASSERT_TRUE(program->Start());
        main = program->Frame();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return main->IsShownOnScreen(); }));
        main->Core().ShowStartScreen(false);
        // No message box may wait for an answer nobody gives.
        scope = std::make_unique<ResponderScope>(responder);
        doc = dynamic_cast<CVexaDoc*>(program->App().DocTemplate()->OpenDocumentFile("", main));
        ASSERT_NE(doc, nullptr);
        PumpFor(400);
        details = doc->GetDetailsPane();
        ASSERT_NE(details, nullptr);
        details->ShowFormPage(forms::T2, 1);
        CSheet_main* sheet = details->GetSheet();
        t2 = sheet->GetIndex();
        sheet->SetCellValue(t2, 1, 1, 4);
        sheet->SetCellValue(t2, 2, 2, 5);
        sheet->SetCellFormula(t2, 7, 4, "IF(A1>0,SUM(B1:B3),C1*2)");
        sheet->SetSel(7, 4, 7, 4);
        PumpFor(200);
    }
    void PressAltRight() {
        Shell("xdotool mousemove 1 1");
        FocusWindowNamed("Harbinlow T2 2025\\.2.*");
        Shell("xdotool key alt+Right");
        PumpFor(500);
    }
    void TearDown() override {
        if (CUT_CreateReturnsDlg* tool = main ? main->GetDeveloperTool() : nullptr)
            tool->Hide();
        // The return's window closes first, unchanged, as a user would.
        if (doc && details) {
            doc->SetModifiedFlag(FALSE);
            responder.Answer(IDNO).Answer(IDOK);
            for (wxWindow* window = details; window; window = window->GetParent())
                if (auto* child = dynamic_cast<CMDIChildWnd*>(window)) {
                    child->Close();
                    break;
                }
            PumpUntil([&] { return main->Core().Returns().empty(); });
        }
        if (program->Frame())
            program->CloseAndExit();
        scope.reset();
    }
    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> scope;
    CVexaDoc* doc = nullptr;
    std::unique_ptr<ProgramHarness> program;
    CMainFrame* main = nullptr;
    CDetailsView* details = nullptr;
    long t2 = 0;
};

TEST_F(DeveloperToolGuiTest, WithoutTheMarkerAltRightMakesNoWindow) {
    StartWithReturn();
    PressAltRight();
    EXPECT_TRUE(main->IsCommandEnabled(ID_DEVELOPER_TOOL));
    EXPECT_EQ(main->GetDeveloperTool(), nullptr);
}

TEST_F(DeveloperToolGuiTest, AltRightOpensTheToolWhichReadsAndShowsCells) {
    std::filesystem::create_directories(std::filesystem::path(GetConfigFolder().GetString()) /
                                        "1" / "UT_CreateReturnsDlg");
    StartWithReturn();
    PressAltRight();
    CUT_CreateReturnsDlg* tool = main->GetDeveloperTool();
    ASSERT_NE(tool, nullptr) << "Alt+Right made no tool";
    ASSERT_TRUE(PumpUntil([&] { return tool->IsShownOnScreen(); }));
    EXPECT_EQ(tool->GetTitle(), "UT_CreateReturns");
    EXPECT_FALSE(tool->FindWindow(IDOK)->IsEnabled());

    FocusWindowNamed("UT_CreateReturns");
    Click(tool->FindWindow(IDC_UT_GET_CURRENT));
    ASSERT_EQ(CStringFromWx(tool->Edit(IDC_UT_FORMULA)->GetValue()), "IF(A1>0,SUM(B1:B3),C1*2)")
        << "the click did not reach Get Current";
    EXPECT_EQ(CStringFromWx(tool->Edit(IDC_UT_CELL)->GetValue()), "D7");
    EXPECT_EQ(CStringFromWx(tool->Edit(IDC_UT_VALUE)->GetValue()), "5");
    CString parts = CStringFromWx(tool->Edit(IDC_UT_PARTS)->GetValue());
    parts.Remove('\r'); // the edit may keep the line breaks as given or as its own
    EXPECT_EQ(parts,
              "A1>0        => TRUE\nSUM(B1:B3)  => 5\nC1          => ");

    // Column E hidden; typed into Col and shown again by the button.
    CSheet_main* sheet = details->GetSheet();
    sheet->SetRowColHid(5, 5, 1, 0);
    sheet->SetCellSize(0, 5, 0);
    ASSERT_EQ(sheet->GetColWidthTp(5), 0);
    Click(tool->Edit(IDC_UT_COL));
    ASSERT_EQ(wxWindow::FindFocus(), tool->Edit(IDC_UT_COL)) << "the click did not reach Col";
    Shell("xdotool type --delay 40 E");
    PumpFor(200);
    EXPECT_EQ(CStringFromWx(tool->Edit(IDC_UT_COL)->GetValue()), "E");
    Click(tool->FindWindow(IDC_UT_SHOW_COL));
    EXPECT_GT(sheet->GetColWidthTp(5), 0);
    PumpFor(300);

    const std::string folder = std::string(HARBINLOW_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    const std::string shot = folder + "/developer_tool.png";
    Shell("import -window \"$(xdotool search --onlyvisible --name '^UT_CreateReturns$' | head -1)\" " +
          shot + " 2>/dev/null");
    EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0);

    // Cancel hides the tool; Alt+Right shows the same one again.
    Click(tool->FindWindow(IDCANCEL));
    EXPECT_TRUE(PumpUntil([&] { return !tool->IsShown(); }));
    PressAltRight();
    EXPECT_EQ(main->GetDeveloperTool(), tool);
    EXPECT_TRUE(PumpUntil([&] { return tool->IsShown(); }));
}

} // namespace
