// The related-corporations import in a wx frame under Xvfb, as a new user
// tries it: the ASSOCIATED page is shown, the pointer clicks "Import .csv"
// in J6, the note is accepted and a .csv file chosen (the responder's
// questions, answered as the user would), and the table's rows fill. A
// screenshot is kept (build/.../screenshots/related_corps_import.png).
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/FormsPane.h"
#include "engine/GRX.h"
#include "lines_test_support.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window.h"
#include "platform/wx/wx_backend.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"
#include "tests/program/forms/gui_fixture_install.h"
#include "tests/program/forms/quiet_return_host.h"
#include "tests/program/forms/gui_details_frame.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace related_corps_gui {
namespace {

// The frame gets this title and SetUp has xdotool look the window up by it, with the pattern
// anchored at both ends. It goes unescaped into a single-quoted shell word and a regular
// expression, so a quote or a pattern character here would break the search.
constexpr const char* kTitle = "Related corporations";

std::string Folder() {
    return TestAreaFolder("program_related_corps_gui");
}

// The initializer runs before main, so the environment is registered before the tests start.
// GoogleTest owns the object; the pointer exists only to give the call a place at namespace scope
// and must not be deleted.
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(
    new WxTestEnvironment("program_related_corps_gui_tests", Folder));

// Stands in for the program around the view: it reports page 1 of ASSOCIATED as the selected form
// and the only one present, and records that the view announced a change.
class AssociatedHost : public QuietReturnHost {
public:
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return forms::ASSOCIATED;
    }
    BOOL HasForm(FORM_TYPE form) const override { return form == forms::ASSOCIATED; }
    // Counts calls whatever flag they carry, so a call that clears the flag counts as well.
    void SetModifiedFlag(BOOL) override { ++modified; }
    int modified = 0;
};

// SetUp builds a live view in a frame, Click sends a real pointer event through the X server, and
// the scripted responder takes the place of the user at the dialogs. Events are handled only while
// the test pumps them, so each outside action is followed by a pump.
class RelatedCorpsGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFixtureForGui(Folder(), EDITING_FIXTURE_TPL);
        // Every question is answered from the script; one without an answer
        // fails the test instead of waiting for a click.
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        responderScope = std::make_unique<ResponderScope>(responder);
        frame = new wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(40, 40), wxSize(1000, 600));
        view = ShowDetailsViewInFrame(frame, &host, options);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(AddFormPages(*view, forms::ASSOCIATED));
        view->GetTitleStatic()->SetWindowText("Associated Corporations");
        ASSERT_GE(view->ShowFormPage(forms::ASSOCIATED, 1), 1);
        view->SetupSheetView(forms::ASSOCIATED);
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->LayOut();
        view->m_bLoadDone = 1;
        PumpWxFor(150);
        // The pointer click lands on whatever window is on top, so the frame is raised and focused
        // first. The timeout keeps a window that is never found from hanging the test.
        RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" + std::string(kTitle) +
                       "$' windowraise windowfocus --sync 2>/dev/null");
        PumpWxFor(150);
    }
    void TearDown() override {
        // Destroy may put off the deletion of a top-level window until events are handled, so the
        // pump comes next, and the responder stays in place until it is over.
        frame->Destroy();
        PumpWxFor(100);
        responderScope.reset();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    int Index() { return static_cast<int>(Sheet().GetIndex()); }
    CString Text(long row, const char* col) { return Sheet().GetCellText(Index(), row, Col(col)); }
    std::pair<long, long> Where() {
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        Sheet().GetSel(0, &r1, &c1, &r2, &c2);
        return {r1, c1};
    }
    void Click(long row, const char* col) {
        const RECT cell = Sheet().CellsToRct(row, Col(col), row, Col(col));
        // xdotool takes screen coordinates while the cell's rectangle is relative to the sheet
        // window. The middle is used: a cell from 200 to 280 is clicked at 240.
        const wxPoint at = WxWindowOf(Sheet().GetSafeHwnd())
                               ->ClientToScreen(wxPoint((cell.left + cell.right) / 2,
                                                        (cell.top + cell.bottom) / 2));
        RunPeerCommand("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                       " click 1");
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
        // A picture left by an earlier run would satisfy the check below even if the capture
        // failed.
        std::filesystem::remove(path);
        RunPeerCommand("import -window root -crop " + std::to_string(size.x) + "x" +
                       std::to_string(size.y) + "+" + std::to_string(origin.x) + "+" +
                       std::to_string(origin.y) + " " + path);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }

    // Declared before its scope, which refers to it, so it is also destroyed after it. The host
    // and options are likewise handed to the view and must outlive it.
    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
    AssociatedHost host;
    AppOptions options;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(RelatedCorpsGuiTest, ClickingImportFillsTheTableFromTheChosenFile) {
    const std::filesystem::path csv = std::filesystem::path(Folder()) / "related.csv";
    // The three lines cover a full entry, a person with a SIN and no business number, and a number
    // one digit short. The temporary stream closes at the end of the statement, so the file is
    // complete before the click.
    std::ofstream(csv, std::ios::binary) << "Northern Holdings Ltd,123456782RC0001,,45292,45657\r\n"
                                            "Jane Doe,,046 454 286\r\n"
                                            "Harbour Supply Inc,12345678RC0001,,45474\r\n";
    // Queued before the click, in the order the import asks: the note, then the file.
    responder.Answer(IDOK).ChooseFileAnswer(csv.c_str());

    Click(6, "J");
    // The click reached J6: the import asked its two questions.
    ASSERT_TRUE(PumpWxUntil([&] { return responder.PendingAnswers() == 0; }, 5000))
        << "the click at J6 started no import; selection " << Where().first << ","
        << Where().second;
    // Used-up answers only show that the questions were asked. Row 13 takes the file's last line,
    // so its name is what to wait for.
    ASSERT_TRUE(PumpWxUntil([&] { return !Text(13, "C").IsEmpty(); }, 5000));
    CString note;
    LoadString(IDS_RELATED_CORPS_CSV_NOTE, note);
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].text, note);
    ASSERT_EQ(responder.FileRequests().size(), 1u);
    EXPECT_EQ(responder.FileRequests()[0].filter, "CSV (*.csv)|*.csv||");

    EXPECT_EQ(Text(11, "C"), "Northern Holdings Ltd");
    EXPECT_EQ(Text(11, "F"), "123456782 RC0001");
    EXPECT_DOUBLE_EQ(Sheet().GetCellValue(Index(), 11, Col("J")), 45292);
    EXPECT_DOUBLE_EQ(Sheet().GetCellValue(Index(), 11, Col("K")), 45657);
    EXPECT_EQ(Text(12, "C"), "Jane Doe");
    EXPECT_EQ(Text(12, "I"), "046-454-286");
    // A short business number is left out; the rest of its line comes in.
    EXPECT_EQ(Text(13, "C"), "Harbour Supply Inc");
    EXPECT_EQ(Text(13, "F"), "");
    EXPECT_DOUBLE_EQ(Sheet().GetCellValue(Index(), 13, Col("J")), 45474);
    // Three lines fill rows 11 to 13, so a name here would mean a line was imported twice or
    // split.
    EXPECT_EQ(Text(14, "C"), "");
    EXPECT_FALSE(view->GetEditor()->IsEditorVisible());
    EXPECT_GT(host.modified, 0);
    Screenshot("related_corps_import.png");
    EXPECT_TRUE(responder.Failures().empty());
}

} // namespace
} // namespace related_corps_gui
