// The help book on F1, the help search narrowing as a user types and its
// details window, and the Tip of the Day, in the program started for real
// in this process under Xvfb with the build's help data. xdotool types,
// clicks and presses keys as a user would; imagemagick keeps screenshots
// (help_book.png, search_for_help.png, tip_of_the_day.png).
#include "program_harness.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/BeginningDlg.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/HelpBookViewer.h"
#include "Ledgerly/shell/HelpDetailsDlg.h"
#include "Ledgerly/shell/SearchForHelpDlg.h"
#include "Ledgerly/shell/TipOfTheDayDlg.h"
#include "platform/app_profile.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"
#include "tests/program/gui_shell.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <filesystem>
#include <regex>

namespace {

std::string TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(HARBINLOW_BINARY_DIR) + "/testtmp/program_help_gui/" + info->name();
}

using gui_test::Shell;

void FocusWindowNamed(const std::string& title) {
    Shell("timeout 5 xdotool search --onlyvisible --name '^" + title +
          "$' windowraise windowfocus --sync 2>/dev/null");
    PumpFor(100);
}

void ClickAt(const wxPoint& at, int clicks = 1) {
    Shell("xdotool mousemove " + std::to_string(at.x + 3) + " " + std::to_string(at.y));
    PumpFor(50);
    Shell("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y));
    PumpFor(50);
    Shell("xdotool click --repeat " + std::to_string(clicks) + " --delay 80 1");
    PumpFor(200);
}

// Clicks the middle of a control after its top-level window is raised and
// given the keyboard, as a desktop would.
void Click(wxWindow* window) {
    ASSERT_NE(window, nullptr);
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    FocusWindowNamed(std::regex_replace(wxGetTopLevelParent(window)->GetLabel().utf8_string(),
                                        special, R"(\$&)"));
    const wxRect r = window->GetScreenRect();
    ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
}

void Press(wxWindow* button) {
    ASSERT_NE(button, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
    PumpFor(100);
}

std::string Screenshot(const std::string& title, const std::string& name) {
    const std::string folder = std::string(HARBINLOW_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    const std::string shot = folder + "/" + name;
    Shell("import -window \"$(xdotool search --onlyvisible --name '" + title + "' | head -1)\" " +
          shot + " 2>/dev/null");
    EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0) << shot;
    return shot;
}

template <class T> T* ShownWindow() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<T*>(window); found && found->IsShown())
            return found;
    return nullptr;
}

class HelpGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<ProgramHarness>(TestFolder());
        program->PresetOption("About Update Dialog Showing Once", 1);
        // Windows map away from the pointer, which an earlier test left
        // where it clicked.
        Shell("xdotool mousemove 1 1");
        const std::filesystem::path data = TestFolder() + "/install/T2Data";
        for (const char* name : {"SearchForHelp.csv", "Tips.txt", "harbinlow.htb"})
            std::filesystem::copy_file(std::string(HARBINLOW_BINARY_DIR) + "/T2Data/" + name,
                                       data / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void StartProgram() {
        ASSERT_TRUE(program->Start());
        frame = program->Frame();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
        PumpFor(300);
        frame->GetStartScreen()->Hide();
        PumpFor(200);
        scope = std::make_unique<ResponderScope>(responder);
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    }
    void TearDown() override {
        scope.reset();
        if (program->Frame())
            program->CloseAndExit();
    }
    std::unique_ptr<ProgramHarness> program;
    CMainFrame* frame = nullptr;
    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> scope;
};

TEST_F(HelpGuiTest, F1OpensTheHelpBookAndAHelpEntryShowsItsPage) {
    StartProgram();
    Shell("xdotool mousemove 1 1");
    FocusWindowNamed("Harbinlow T2 2025\\.2");
    Shell("xdotool key F1");
    ASSERT_TRUE(PumpUntil([&] {
        wxWindow* book = frame->HelpBook().Window();
        return book && book->IsShownOnScreen();
    }, 8000)) << "F1 opened no help book";
    PumpFor(500);
    wxWindow* book = frame->HelpBook().Window();
    const std::string title = book->GetLabel().utf8_string();
    EXPECT_EQ(title.rfind("Harbinlow Help", 0), 0u) << title;
    Screenshot(std::regex_replace(title, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)"),
               "help_book.png");
    // A "Help" entry's page, as the details' Find shows it.
    frame->ShowHelpBook("pages/keys.html");
    auto* window = dynamic_cast<wxHtmlHelpFrame*>(book);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(PumpUntil([&] {
        return window->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().Contains("keys.html");
    }));
    // Shown as HTML, not as text: the page's title was read.
    EXPECT_EQ(window->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle(), "Keys and commands");
    book->Close(true);
    PumpFor(200);
}

TEST_F(HelpGuiTest, TheSearchNarrowsAsTheUserTypesAndShowsTheRowClicked) {
    StartProgram();
    wxCommandEvent search(wxEVT_MENU, WxIdFromCommand(ID_HELP_SEARCH));
    frame->ProcessWindowEvent(search);
    CSearchForHelpDlg* dialog = frame->GetSearchForHelp();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    PumpFor(300);
    const auto all = dialog->Entries().size();
    EXPECT_GE(all, 5u);
    EXPECT_EQ(static_cast<size_t>(dialog->List()->GetItemCount()), all);
    FocusWindowNamed("Search for Help");
    Click(dialog->SearchText());
    ASSERT_EQ(wxWindow::FindFocus(), dialog->SearchText()) << "the click did not reach the edit";
    Shell("xdotool type --delay 40 gifi");
    const auto shown = FilterHelpEntries(dialog->Entries(), "gifi");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_TRUE(PumpUntil([&] {
        return static_cast<size_t>(dialog->List()->GetItemCount()) == shown.size();
    }, 3000)) << dialog->List()->GetItemCount();
    PumpFor(300);
    Screenshot("^Search for Help$", "search_for_help.png");
    // A double click on the second row shows the second matching entry.
    wxRect row;
    ASSERT_TRUE(dialog->List()->GetItemRect(1, row));
    const wxPoint at = dialog->List()->ClientToScreen(wxPoint(row.x + 20, row.y + row.height / 2));
    ClickAt(at, 2);
    ASSERT_TRUE(PumpUntil([&] { return dialog->Details() && dialog->Details()->IsShown(); }))
        << "the double click opened no details";
    CHelpDetailsDlg* details = dialog->Details();
    EXPECT_EQ(details->Entry().question, dialog->Entries()[shown[1]].question);
    EXPECT_EQ(details->GetSize().GetWidth(), 459);
    Screenshot("^Details$", "help_details.png");
    // Closing the search window takes the details window with it.
    dialog->Close();
    EXPECT_TRUE(PumpUntil([&] { return frame->GetSearchForHelp() == nullptr; }));
    EXPECT_TRUE(PumpUntil([&] { return !ShownWindow<CHelpDetailsDlg>(); }));
}

// A process of its own: its start-up runs a modal dialog, which the
// toolkit takes no clicks in after an earlier start in the same process.
class TipGuiTest : public HelpGuiTest {};

TEST_F(TipGuiTest, TheTipsShowTheirPictureGoOnAndCloseStoresTheChoice) {
    program->ShowTipsAtStartUp();
    bool shownAtStart = false;
    ASSERT_TRUE(program->Start({"harbinlow"}, [&](const std::function<bool()>& init) {
        wxTheApp->CallAfter([&] {
            if (!PumpUntil([] { return ShownWindow<CTipOfTheDayDlg>() != nullptr; }, 8000))
                return;
            shownAtStart = true;
            PumpFor(300);
            ShownWindow<CTipOfTheDayDlg>()->EndModal(IDCANCEL);
        });
        return init();
    }));
    frame = program->Frame();
    EXPECT_TRUE(shownAtStart) << "StartUp 0 showed no tips at start-up";
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->GetStartScreen()->Hide();
    PumpFor(200);
    bool ran = false;
    Shell("xdotool mousemove 1 1");
    frame->CallAfter([&] {
        CTipOfTheDayDlg* tips = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            tips = ShownWindow<CTipOfTheDayDlg>();
            return tips && tips->IsShownOnScreen();
        }));
        PumpFor(400);
        ran = true;
        Screenshot("^Tip of the Day$", "tip_of_the_day.png");
        FocusWindowNamed("Tip of the Day");
        const wxString first =
            dynamic_cast<wxStaticText*>(tips->FindWindow(IDC_TIP_TEXT))->GetLabel();
        // X input does not reach this modal dialog in the test process
        // (its start-up showing ran a modal loop first): the buttons are
        // pressed through the toolkit.
        Press(tips->FindWindow(IDC_TIP_NEXT));
        EXPECT_TRUE(PumpUntil([&] {
            return dynamic_cast<wxStaticText*>(tips->FindWindow(IDC_TIP_TEXT))->GetLabel() !=
                   first;
        })) << "Next Tip showed no other tip";
        auto* box = dynamic_cast<wxCheckBox*>(tips->FindWindow(IDC_TIP_STARTUP));
        EXPECT_TRUE(box->GetValue());
        box->SetValue(false);
        Press(tips->FindWindow(IDOK));
        if (!PumpUntil([] { return ShownWindow<CTipOfTheDayDlg>() == nullptr; })) {
            ADD_FAILURE() << "Close left the tips open";
            tips->EndModal(IDCANCEL);
        }
    });
    wxCommandEvent command(wxEVT_MENU, WxIdFromCommand(ID_TIP_OF_THE_DAY));
    frame->ProcessWindowEvent(command);
    EXPECT_TRUE(ran);
    EXPECT_EQ(GetAppProfile().GetProfileInt("Tip", "StartUp", 0), 1u);
    EXPECT_GT(GetAppProfile().GetProfileInt("Tip", "FilePos", 0), 0u);
}

} // namespace
