// The editing controller in a wx frame under Xvfb, as a new user fills a
// page: the first input cell is selected, then xdotool types each value
// and presses Tab (Enter at the end); the worksheet and the entered values
// must hold what was typed, and each key must have moved to the next input
// cell in reading order. A screenshot is kept
// (build/.../screenshots/editing_keyboard.png).
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/shell/AppOptions.h"
#include "engine/GRX.h"
#include "lines_test_support.h"
#include "platform/oledatetime.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"
#include "tests/program/forms/quiet_return_host.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr const char* kTitle = "Editing";

std::string Folder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "program_editing_gui";
    std::filesystem::create_directories(folder);
    return folder.string();
}

[[maybe_unused]] auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment("program_editing_gui_tests", Folder));

class PageHost : public QuietReturnHost {
public:
    FORM_TYPE selected = forms::T2;
    int modified = 0;
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return selected;
    }
    BOOL HasForm(FORM_TYPE form) const override { return form == selected; }
    void SetModifiedFlag(BOOL) override { ++modified; }
};

std::string Number(long value) {
    return std::to_string(value);
}

long Col(const char* letters) {
    long n = 0;
    for (const char* p = letters; *p; ++p)
        n = n * 26 + (*p - 'A' + 1);
    return n;
}

class EditingGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path install = std::filesystem::path(Folder()) / "install";
        std::filesystem::remove_all(install);
        std::filesystem::create_directories(install / "T2Data" / "tpl");
        for (const auto& entry : std::filesystem::directory_iterator(EDITING_FIXTURE_TPL))
            std::filesystem::copy_file(entry.path(),
                                       install / "T2Data" / "tpl" / entry.path().filename());
        std::ofstream(install / "registry-machine.txt")
            << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
            << install.string() << "\"\n";
        ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
        // A message box would wait for a click that never comes: every one
        // is recorded and fails the test instead.
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        responderScope = std::make_unique<ResponderScope>(responder);
        // The pointer rests in a corner while the frame maps.
        RunPeerCommand("xdotool mousemove 1 1");
        frame = new wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(40, 40), wxSize(900, 600));
        view = new CDetailsView(&host, options);
        ASSERT_TRUE(view->Create(frame, nullptr));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        view->OnInitialUpdate();
        PumpWxFor(100);
        ASSERT_TRUE(AddFormPages(*view, forms::T2));
        view->GetTitleStatic()->SetWindowText("T2");
        ASSERT_GE(view->ShowFormPage(forms::T2, 1), 1);
        view->SetupSheetView(forms::T2);
        // The page's extent, as showing a page limits it: the moves scan up
        // to the last used row and column.
        ::SetMxRow(Sheet().GetSafeHwnd(), 32);
        ::SetMxCol(Sheet().GetSafeHwnd(), 26);
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->LayOut();
        // The engine's events come with the next step; the post-load flag is
        // what they would set.
        view->m_bLoadDone = 1;
        PumpWxFor(150);
        RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" + std::string(kTitle) +
                       "$' windowraise windowfocus --sync 2>/dev/null");
        PumpWxFor(150);
    }
    void TearDown() override {
        frame->Destroy();
        PumpWxFor(100);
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
    void Keys(const std::string& keys) {
        RunPeerCommand("xdotool key --delay 40 " + keys);
        PumpWxFor(250);
    }
    void Type(const std::string& text) {
        RunPeerCommand("xdotool type --delay 40 \"" + text + "\"");
        PumpWxFor(250);
    }
    CString Entry(long row, const char* col) {
        int kind = -1;
        return view->GetCellEntry(static_cast<int>(Sheet().GetIndex()), row, Col(col), &kind);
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
        RunPeerCommand("import -window root -crop " + Number(size.x) + "x" + Number(size.y) + "+" +
                       Number(origin.x) + "+" + Number(origin.y) + " " + path);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }

    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
    PageHost host;
    AppOptions options;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(EditingGuiTest, TheJacketIsFilledWithTheKeyboardAlone) {
    ASSERT_TRUE(view->SelectCell(18, Col("G")));
    PumpWxFor(200);
    ASSERT_TRUE(view->GetEditor()->IsEditorVisible());
    // The keys must reach the editor: it has the keyboard.
    ASSERT_TRUE(PumpWxUntil(
        [&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && focus == view->GetEditor()->GetVisibleEditor();
        },
        3000));
    const struct {
        const char* keysBefore; // pressed before typing, if any
        const char* typed;
        const char* then;
        long nextRow;
        const char* nextCol;
    } steps[] = {
        {nullptr, "123456789", "Tab", 18, "J"},
        {nullptr, "0001", "Tab", 21, "C"},
        // The two lines of the corporation's name, left empty.
        {nullptr, nullptr, "Tab", 22, "C"},
        {nullptr, nullptr, "Tab", 22, "R"},
        {"Home", "20230301", "Tab", 22, "X"},
        {nullptr, nullptr, "Tab", 30, "B"},
        // The last input cell: Enter commits; no input cell follows.
        {nullptr, "Filed by the keyboard", "Return", 0, nullptr},
    };
    for (const auto& step : steps) {
        if (step.keysBefore)
            Keys(step.keysBefore);
        if (step.typed)
            Type(step.typed);
        if (!step.nextCol)
            Screenshot("editing_keyboard.png");
        Keys(step.then);
        if (!step.nextCol)
            continue;
        EXPECT_TRUE(PumpWxUntil(
            [&] { return Where() == std::make_pair(step.nextRow, Col(step.nextCol)); }, 3000))
            << "after " << (step.typed ? step.typed : "") << " " << step.then << " at "
            << Where().first << "," << Where().second;
    }
    const int sheet = static_cast<int>(Sheet().GetIndex());
    EXPECT_EQ(Sheet().GetCellText(sheet, 18, Col("G")), "123456789");
    EXPECT_EQ(Entry(18, "G"), "123456789");
    EXPECT_EQ(Entry(18, "J"), "0001");
    COleDateTime start, end;
    start.SetDate(2023, 3, 1);
    end.SetDate(2024, 2, 29);
    EXPECT_DOUBLE_EQ(Sheet().GetCellValue(sheet, 22, Col("R")), start.m_dt);
    EXPECT_DOUBLE_EQ(Sheet().GetCellValue(sheet, 22, Col("X")), end.m_dt);
    EXPECT_EQ(Sheet().GetCellText(sheet, 30, Col("B")), "Filed by the keyboard");
    EXPECT_EQ(Entry(30, "B"), "Filed by the keyboard");
    EXPECT_GT(host.modified, 0);
    EXPECT_TRUE(view->IsInfoReturnChanged());
}

} // namespace
