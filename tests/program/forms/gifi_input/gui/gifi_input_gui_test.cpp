// The GIFI input forms in a wx frame under Xvfb, as a new user fills the
// balance sheet: page 1 of S100 shows only the rows in use and the one
// offered next; xdotool types a code into the offered row and presses
// Enter, the description appears beside it, the next row appears below and
// the selection waits in the amount column. Screenshots before and after
// (build/.../screenshots/gifi_input_before.png, gifi_input_code.png and
// gifi_input_after.png).
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/shell/AppOptions.h"
#include "lines_test_support.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/wx_backend.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"
#include "tests/program/forms/gui_fixture_install.h"
#include "tests/program/forms/quiet_return_host.h"
#include "tests/program/forms/gui_details_frame.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr const char* kTitle = "GIFI forms";

std::string Folder() {
    return TestAreaFolder("program_gifi_input_gui");
}

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(
    new WxTestEnvironment("program_gifi_input_gui_tests", Folder));

class GifiPageHost : public QuietReturnHost {
public:
    CSheet_main* templates = nullptr;
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return forms::S100;
    }
    BOOL HasForm(FORM_TYPE form) const override { return form == forms::S100; }
    CSheet_main* GetTemplateWorksheet() override { return templates; }
};

class GifiInputGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path install = InstallFixtureForGui(Folder(), GIFI_FIXTURE_TPL);
        std::ofstream(install / "T2Data" / "Vexa.dat", std::ios::binary)
            << "[TITLES]\r\nS100=S100,Balance sheet\r\n"
               "[ASSETS]\r\n0=1001:Cash and deposits\r\n1=1060:Accounts receivable\r\n";
        // A message box would wait for a click that never comes: every one
        // is recorded and fails the test instead.
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        responderScope = std::make_unique<ResponderScope>(responder);
        frame = new wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(40, 40), wxSize(900, 600));
        view = ShowDetailsViewInFrame(frame, &host, options);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(
            templates.Create(CSheet_main::kClassName, "GRX", 0, RECT{}, view->GetViewWindow(), 1071));
        host.templates = &templates;
        ASSERT_TRUE(view->AddFormSheets(forms::S100));
        view->GetTitleStatic()->SetWindowText("S100");
        FORM_TYPE form = forms::S100;
        ASSERT_GE(view->ActivateFormPage(&form, 1), 1);
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->LayOut();
        view->m_bLoadDone = 1;
        PumpWxFor(150);
        RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" + std::string(kTitle) +
                       "$' windowraise windowfocus --sync 2>/dev/null");
        PumpWxFor(150);
    }
    void TearDown() override {
        frame->Destroy();
        PumpWxFor(100);
        templates.Release();
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            ADD_FAILURE() << "message: " << box.text.GetString();
        responderScope.reset();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    std::pair<long, long> Where() {
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        Sheet().GetSel(0, &r1, &c1, &r2, &c2);
        return {r1, c1};
    }
    bool Hidden(long row) { return Sheet().GetRowHid(row) != 0; }
    CString Text(long row, const char* col) {
        return Sheet().GetCellText(static_cast<int>(Sheet().GetIndex()), row, Col(col));
    }
    // The cell selected as the move of a key would, the editor given the
    // keyboard, the code typed and Enter pressed.
    void TypeCode(long row, const std::string& code) {
        ASSERT_FALSE(Hidden(row)) << "row " << row << " is not offered";
        ASSERT_TRUE(view->SelectCell(static_cast<int>(row), Col("C")));
        PumpWxFor(200);
        ASSERT_TRUE(view->GetEditor()->IsEditorVisible());
        ASSERT_TRUE(PumpWxUntil(
            [&] {
                wxWindow* focus = wxWindow::FindFocus();
                return focus && focus == view->GetEditor()->GetVisibleEditor();
            },
            3000));
        RunPeerCommand("xdotool type --delay 40 \"" + code + "\"");
        PumpWxFor(250);
        RunPeerCommand("xdotool key --delay 40 Return");
        PumpWxFor(300);
    }
    void Screenshot(const std::string& name) {
        const std::filesystem::path shots =
            std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        PumpWxFor(100);
        const wxPoint origin = frame->ClientToScreen(wxPoint(0, 0));
        const wxSize size = frame->GetClientSize();
        const std::string path = (shots / name).string();
        std::filesystem::remove(path);
        RunPeerCommand("import -window root -crop " + std::to_string(size.x) + "x" +
                       std::to_string(size.y) + "+" + std::to_string(origin.x) + "+" +
                       std::to_string(origin.y) + " " + path);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }

    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
    GifiPageHost host;
    AppOptions options;
    CSheet_main templates;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(GifiInputGuiTest, ACodeTypedBringsItsDescriptionAndTheNextRow) {
    // A new balance sheet: the bounds row and the offered row, nothing below.
    EXPECT_FALSE(Hidden(14));
    EXPECT_FALSE(Hidden(15));
    EXPECT_TRUE(Hidden(16));
    Screenshot("gifi_input_before.png");

    TypeCode(15, "1001");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(15, "B") == "Cash and deposits"; }, 3000))
        << Text(15, "B").GetString();
    EXPECT_EQ(Text(15, "C"), "1001");
    // Enter stays in the amount column the commit moved to.
    EXPECT_TRUE(PumpWxUntil([&] { return Where() == std::make_pair(15L, Col("D")); }, 3000))
        << Where().first << "," << Where().second;
    EXPECT_FALSE(Hidden(16));
    EXPECT_TRUE(Hidden(17));
    Screenshot("gifi_input_code.png");

    // The last row shown is filled: the next one appears.
    TypeCode(16, "1060");
    EXPECT_TRUE(PumpWxUntil([&] { return Text(16, "B") == "Accounts receivable"; }, 3000));
    EXPECT_FALSE(Hidden(17));
    EXPECT_TRUE(Hidden(18));
    Screenshot("gifi_input_after.png");
}

} // namespace
