// The comment and override fills as a user sees them under Xvfb: a return
// whose stored block holds a comment on S50's B5 and an override of D25
// (its entry cell E25 filled) shows the page, which puts the marks back;
// cell_marks_pixels.py reads a screenshot of the worksheet with PIL and
// finds B5 light green and D25 cyan, then both white once the marks are
// taken off (the wheel scrolls the page down to D25). Screenshots:
// build/.../screenshots/cell_marks_{shown,hidden}_{comment,override}.png.
#include "Ledgerly/forms/DetailsBlock.h"
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/shell/AppOptions.h"
#include "lines_test_support.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/wx_backend.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"
#include "tests/program/forms/gui_details_frame.h"
#include "tests/program/forms/gui_fixture_install.h"
#include "tests/program/forms/quiet_return_host.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

constexpr const char* kTitle = "Cell marks";

std::string Folder() {
    return TestAreaFolder("program_cell_marks_gui");
}

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(
    new WxTestEnvironment("program_cell_marks_gui_tests", Folder));

class MarksHost : public QuietReturnHost {
public:
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return forms::S50;
    }
    // The related corporations are filled: S50's notice stays quiet.
    BOOL HasForm(FORM_TYPE form) const override {
        return form == forms::S50 || form == forms::ASSOCIATED;
    }
};

class CellMarksGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFixtureForGui(Folder(), EDITING_FIXTURE_TPL);
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        responderScope = std::make_unique<ResponderScope>(responder);
        frame = new wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(20, 10), wxSize(900, 990));
        view = ShowDetailsViewInFrame(frame, &host, options);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(AddFormPages(*view, forms::ASSOCIATED));
        ASSERT_TRUE(AddFormPages(*view, forms::S50));
        view->m_bLoadDone = 1;
    }
    void TearDown() override {
        frame->Destroy();
        PumpWxFor(100);
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            ADD_FAILURE() << "message: " << box.text.GetString();
        responderScope.reset();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    // The worksheet window's client area on the screen, saved as a PNG.
    std::string Screenshot(const std::string& name) {
        const std::filesystem::path shots =
            std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        wxWindow* sheet = WxWindowOf(Sheet().GetSafeHwnd());
        sheet->Refresh();
        PumpWxFor(300);
        const wxPoint origin = sheet->ClientToScreen(wxPoint(0, 0));
        const wxSize size = sheet->GetClientSize();
        const std::string path = (shots / name).string();
        std::filesystem::remove(path);
        RunPeerCommand("import -window root -crop " + std::to_string(size.x) + "x" +
                       std::to_string(size.y) + "+" + std::to_string(origin.x) + "+" +
                       std::to_string(origin.y) + " " + path);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        return path;
    }
    // A cell's rectangle in the worksheet's client area, "left,top,right,bottom".
    std::string Rect(long row, long col) {
        const RECT cell = Sheet().CellsToRct(row, col, row, col);
        return std::to_string(cell.left) + "," + std::to_string(cell.top) + "," +
               std::to_string(cell.right) + "," + std::to_string(cell.bottom);
    }
    // The colour PIL reads for a cell of the screenshot.
    std::string Pixels(const std::string& png, const char* kind, const char* state, long row,
                       long col) {
        return RunPeerCommand("/usr/bin/python3 " CELL_MARKS_PIXELS " '" + png + "' " + kind + " " +
                              state + " " + Rect(row, col) + " 2>&1");
    }
    // The wheel turned over the worksheet, as a user scrolls the page.
    void Wheel(int button, int clicks) {
        wxWindow* sheet = WxWindowOf(Sheet().GetSafeHwnd());
        const wxPoint at = sheet->ClientToScreen(wxPoint(300, 300));
        RunPeerCommand("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                       " click --repeat " + std::to_string(clicks) + " --delay 30 " +
                       std::to_string(button));
        PumpWxFor(300);
    }
    // B5 at the top of the page, then D25 with the wheel turned down until
    // its row is in the window.
    void ExpectMarks(const char* state) {
        Wheel(4, 40);
        std::string png = Screenshot(std::string("cell_marks_") + state + "_comment.png");
        std::string result = Pixels(png, "comment", state, 5, 2);
        EXPECT_NE(result.find("0 failures"), std::string::npos) << result;
        wxWindow* sheet = WxWindowOf(Sheet().GetSafeHwnd());
        for (int turns = 0; turns < 40; ++turns) {
            const RECT cell = Sheet().CellsToRct(25, 4, 25, 4);
            if (cell.top >= 0 && cell.bottom < sheet->GetClientSize().y - 20)
                break;
            Wheel(5, 1);
        }
        png = Screenshot(std::string("cell_marks_") + state + "_override.png");
        result = Pixels(png, "override", state, 25, 4);
        EXPECT_NE(result.find("0 failures"), std::string::npos) << result;
    }

    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
    MarksHost host;
    AppOptions options;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(CellMarksGuiTest, ShowingThePagePaintsTheStoredMarksAndHidingTakesThemOff) {
    // The return's stored block, as a saved return brings it back.
    const CString sheet = "S50_1";
    std::map<CString, CString> entries{{"S=" + sheet + ",R=24,C=2", "10"},
                                       {"S=" + sheet + ",R=25,C=5", "35"}};
    std::map<CString, CString> comments{{sheet + ",5-5,2-2", "why"}};
    std::map<CString, CString> overrides{{sheet + ",25-25,4-4", "1"}};
    CArchive out;
    WriteDetailsBlock(out, entries, comments, overrides);
    CArchive in(out.GetBuffer());
    view->SerializeData(in, TRUE);
    ASSERT_EQ(view->Comments().size(), 1u);
    ASSERT_EQ(view->Overrides().size(), 1u);

    // The page shown as the forms pane shows it: laid out on its first
    // showing, its marks put back.
    FORM_TYPE form = forms::S50;
    ASSERT_GE(view->ActivateFormPage(&form, 1), 1);
    ASSERT_EQ(view->GetCurrentSheetName(), sheet);
    ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
    view->LayOut();
    RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" + std::string(kTitle) +
                   "$' windowraise windowfocus --sync 2>/dev/null");
    PumpWxFor(200);
    ASSERT_EQ(Sheet().GetCellValue(static_cast<int>(Sheet().GetIndex()), 25, 4), 35);

    ExpectMarks("shown");
    view->RestoreCellMarks(CString(), FALSE);
    ExpectMarks("hidden");
}

} // namespace
