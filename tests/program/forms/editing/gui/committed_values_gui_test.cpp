// Values typed through the real in-cell editor under Xvfb, read back by
// independent spreadsheet programs: xdotool types each value and presses
// Return, the book is saved as Excel 97, and committed_values_peer.py has
// LibreOffice and Gnumeric recalculate it and python3-xlrd read it. Tab
// and Enter are checked against the input cells python3-xlrd judges from
// the saved book's formatting (navigation_peer.py).
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/shell/AppOptions.h"
#include "engine/GRX.h"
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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr const char* kPeerTitle = "Committed values";

std::string PeerFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "program_editing_peer_gui";
    std::filesystem::create_directories(folder);
    return folder.string();
}

[[maybe_unused]] auto* const g_peerEnvironment = ::testing::AddGlobalTestEnvironment(
    new WxTestEnvironment("program_editing_peer_gui_tests", PeerFolder));

class ShownPageHost : public QuietReturnHost {
public:
    FORM_TYPE selected = forms::T2;
    int page = 1;
    FORM_TYPE GetSelectedFormId(int* p) const override {
        if (p)
            *p = page;
        return selected;
    }
    BOOL HasForm(FORM_TYPE form) const override {
        return form == forms::T2 || form == forms::S50 || form == forms::S100;
    }
};

long ColumnOf(const char* letters) {
    long n = 0;
    for (const char* p = letters; *p; ++p)
        n = n * 26 + (*p - 'A' + 1);
    return n;
}

// The output and exit status of a command that may run longer than a
// peer's usual ten seconds (two spreadsheet programs start).
std::pair<int, std::string> RunLong(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {-1, "popen failed"};
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    return {::pclose(pipe), out};
}

class CommittedValuesGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFixtureForGui(PeerFolder(), EDITING_FIXTURE_TPL);
        // A message box would wait for a click that never comes.
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        responderScope = std::make_unique<ResponderScope>(responder);
        frame = new wxFrame(nullptr, wxID_ANY, kPeerTitle, wxPoint(40, 40), wxSize(900, 600));
        view = ShowDetailsViewInFrame(frame, &host, options);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(AddFormPages(*view, forms::T2));
        ASSERT_TRUE(AddFormPages(*view, forms::S50));
        view->GetTitleStatic()->SetWindowText("T2");
        view->m_bLoadDone = 1;
        Show(forms::T2, 1);
        RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" +
                       std::string(kPeerTitle) + "$' windowraise windowfocus --sync 2>/dev/null");
        PumpWxFor(150);
    }
    void TearDown() override {
        frame->Destroy();
        PumpWxFor(100);
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            ADD_FAILURE() << "message: " << box.text.GetString();
        responderScope.reset();
    }
    void Show(FORM_TYPE form, int page) {
        host.selected = form;
        host.page = page;
        ASSERT_GE(view->ShowFormPage(form, page), 1);
        view->SetupSheetView(form);
        // The page's extent, as showing a page limits it.
        ::SetMxRow(Sheet().GetSafeHwnd(), 32);
        ::SetMxCol(Sheet().GetSafeHwnd(), 26);
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->LayOut();
        PumpWxFor(150);
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    std::pair<long, long> Where() {
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        Sheet().GetSel(0, &r1, &c1, &r2, &c2);
        return {r1, c1};
    }
    // Opens the cell's editor, types as a user would and presses Return.
    void TypeInto(long row, const char* col, const char* keysBefore, const std::string& text) {
        const std::pair<long, long> cell{row, ColumnOf(col)};
        ASSERT_TRUE(view->SelectCell(row, cell.second));
        ASSERT_TRUE(PumpWxUntil(
            [&] {
                wxWindow* focus = wxWindow::FindFocus();
                return Where() == cell && view->GetEditor()->IsEditorVisible() && focus &&
                       focus == view->GetEditor()->GetVisibleEditor();
            },
            3000))
            << col << row << " has no editor with the keyboard";
        PumpWxFor(300);
        if (keysBefore)
            RunPeerCommand(std::string("xdotool key --delay 40 ") + keysBefore);
        RunPeerCommand("xdotool type --delay 40 -- \"" + text + "\"");
        PumpWxFor(150);
        // Every key reached the editor (a date's mask adds its slashes).
        ASSERT_TRUE(PumpWxUntil(
            [&] {
                CString shown = view->GetEditor()->GetEditorText(nullptr, nullptr);
                shown.Remove('/');
                return shown == text.c_str();
            },
            3000))
            << col << row << " holds "
            << view->GetEditor()->GetEditorText(nullptr, nullptr).GetString() << ", typed " << text;
        RunPeerCommand("xdotool key Return");
        // Return commits and moves on, or hides the editor at the last cell.
        EXPECT_TRUE(PumpWxUntil(
            [&] { return Where() != cell || !view->GetEditor()->IsEditorVisible(); }, 3000))
            << "Return did not commit " << col << row;
        PumpWxFor(100);
    }

    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
    ShownPageHost host;
    AppOptions options;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(CommittedValuesGuiTest, TypedValuesAreWhatTheSpreadsheetPeersRead) {
    // The tax year's start; its end follows the row.
    TypeInto(22, "R", "Home", "20230301");
    ASSERT_FALSE(HasFatalFailure());
    Show(forms::S50, 2);
    const struct {
        long row;
        const char* col;
        const char* keysBefore;
        const char* typed;
    } cases[] = {
        {5, "B", nullptr, "12.345"},   // cents: cut to 12.34
        {5, "C", nullptr, "50"},       // a percent: 0.5
        {5, "D", nullptr, "150"},      // a percent over 100: 1
        {5, "E", nullptr, "-5"},       // a minus the format cannot show: 0
        {6, "B", "Home", "20240229"},  // a leap day
        {6, "C", "Home", "19000301"},  // serial 61
        {6, "D", "Home", "19000115"},  // serial 15, the day typed
        {7, "B", nullptr, "900"},      // over D7, which C5 feeds: 750
    };
    for (const auto& c : cases) {
        TypeInto(c.row, c.col, c.keysBefore, c.typed);
        ASSERT_FALSE(HasFatalFailure());
    }
    const std::filesystem::path work = std::filesystem::path(PeerFolder()) / "peer";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const std::string book = (work / "typed.xls").string();
    ASSERT_EQ(Sheet().SaveDataFile(book.c_str(), 0), 0);
    const auto [status, output] =
        RunLong("/usr/bin/python3 " COMMITTED_VALUES_PEER " '" + book + "' '" + work.string() + "'");
    EXPECT_EQ(status, 0) << output;
    std::filesystem::remove_all(work);
}

// Tab on two row-ordered pages and Enter down a column of a vertical form
// visit the cells an Excel 97 reader judges to take typing, in order: each
// selection is logged, and navigation_peer.py compares the log with its
// own reading of the saved book (python3-xlrd with formatting).
TEST_F(CommittedValuesGuiTest, TabAndEnterVisitTheCellsTheReaderJudgesInputs) {
    ASSERT_TRUE(AddFormPages(*view, forms::S100));
    const struct {
        FORM_TYPE form;
        int page;
        long row;
        const char* col;
        const char* key;
        const char* order;
    } pages[] = {
        {forms::T2, 1, 18, "G", "Tab", "rows"},
        {forms::S50, 2, 5, "B", "Tab", "rows"},
        {forms::S100, 1, 10, "C", "Return", "column"},
    };
    std::string log;
    for (const auto& page : pages) {
        Show(page.form, page.page);
        ASSERT_TRUE(view->SelectCell(page.row, ColumnOf(page.col)));
        ASSERT_TRUE(PumpWxUntil([&] { return view->GetEditor()->IsEditorVisible(); }, 3000));
        RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" +
                       std::string(kPeerTitle) + "$' windowraise windowfocus --sync 2>/dev/null");
        PumpWxFor(300);
        const std::string sheet = Sheet().GetWSName(static_cast<int>(Sheet().GetIndex())).GetString();
        // The key is pressed until no input cell follows: the move then
        // rests where its scan ended, with no editor.
        std::pair<long, long> at = Where();
        for (int presses = 0; presses < 40; ++presses) {
            log += sheet + "\t" + page.order + "\t" + std::to_string(at.first) + "\t" +
                   std::to_string(at.second) + "\n";
            RunPeerCommand(std::string("xdotool key ") + page.key);
            const std::pair<long, long> before = at;
            PumpWxUntil([&] { return Where() != before; }, 1500);
            PumpWxFor(150);
            at = Where();
            if (at == before || !view->GetEditor()->IsEditorVisible())
                break;
        }
    }
    const std::filesystem::path work = std::filesystem::path(PeerFolder()) / "navigation";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const std::string book = (work / "pages.xls").string();
    ASSERT_EQ(Sheet().SaveDataFile(book.c_str(), 0), 0);
    std::ofstream(work / "selections.tsv") << log;
    const auto [status, output] = RunLong("/usr/bin/python3 " NAVIGATION_PEER " '" + book + "' '" +
                                          (work / "selections.tsv").string() + "'");
    EXPECT_EQ(status, 0) << output << "\nselections:\n" << log;
    std::filesystem::remove_all(work);
}

} // namespace
