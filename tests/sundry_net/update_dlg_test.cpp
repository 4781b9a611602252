// The update dialog on a real display (Xvfb): its controls, the expander's
// sizes and captions, the notes, the modal answer through wx's test hook,
// and screenshots of both states for a person to look at
// (build/screenshots/update_dialog_*.png).
#include "Sundry/window/UpdateDlg.h"
#include "platform/process.h"
#include "platform/responder.h"
#include "tests/platform_wx/wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>

using sundry::internal::CUpdateDlg;

namespace {

const char* const kNotes = ">2.3 (2025-11-02)\nFixed the T2 jacket.\nNew RC59 form.\n"
                           ">2.2 (2025-09-01)\nOlder fix.\n>2.1\nOldest.\n";

// One wx application for the whole program, in a private home.
class WxApplication : public ::testing::Environment {
public:
    void SetUp() override {
        const char* base = std::getenv("HARBINLOW_TEST_TMP");
        const std::filesystem::path folder =
            std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
            "update_dlg";
        StartWxTestApp("update_dlg_test", folder.string());
    }
    void TearDown() override {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};
[[maybe_unused]] const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new WxApplication);

// Runs the toolkit's own loop for a while, so resizes and repaints reach
// the display.
void Pump(int ms = 300) {
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(ms);
    loop.Run();
}

std::string Text(const wxString& text) {
    return text.ToStdString(wxConvUTF8);
}

// The dialog as the display shows it, read back by PIL (the toolkit's own
// screen reads can be stale).
void Screenshot(wxWindow* window, const std::string& name) {
    window->Refresh();
    Pump();
    const wxRect rect = window->GetScreenRect();
    const std::filesystem::path folder =
        std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    const CapturedRun grab = RunAndCapture(
        {"/usr/bin/python3", "-c",
         "import sys; from PIL import ImageGrab; x, y, w, h = map(int, sys.argv[1:5]); "
         "ImageGrab.grab(bbox=(x, y, x + w, y + h)).save(sys.argv[5])",
         std::to_string(rect.x).c_str(), std::to_string(rect.y).c_str(),
         std::to_string(rect.width).c_str(), std::to_string(rect.height).c_str(), path.c_str()},
        30000);
    EXPECT_TRUE(grab.finished && grab.exitCode == 0 && std::filesystem::exists(path)) << name;
}

// The dialog's answer as its buttons give it (1 or 2; wx's own
// expectation would read 2 as wxYES).
class ExpectUpdateDlg : public wxExpectModalBase<CUpdateDlg, ExpectUpdateDlg> {
public:
    explicit ExpectUpdateDlg(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(CUpdateDlg*) const override { return m_answer; }

private:
    int m_answer;
};

class UpdateDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = new CUpdateDlg(nullptr, "2.2", [this](CString& notes, CString& error) {
            ++fetches;
            notes = kNotes;
            error = failure;
            return failure.IsEmpty();
        });
    }
    void TearDown() override { dialog->Destroy(); }

    wxWindow* Control(int id) const { return dialog->FindWindow(id); }

    CUpdateDlg* dialog = nullptr;
    int fetches = 0;
    CString failure;
};

TEST_F(UpdateDlgTest, KeepsTheTemplateControlIds) {
    for (int id : {IDOK, IDCANCEL, 3, 1144, 1145, 1146})
        EXPECT_NE(Control(id), nullptr) << id;
    EXPECT_EQ(Text(dialog->GetTitle()), "Harbinlow Update");
    EXPECT_EQ(Text(Control(1145)->GetLabel()), "<< &Details");
    EXPECT_EQ(dialog->NotesEdit()->GetBackgroundColour(), *wxWHITE);
    EXPECT_FALSE(dialog->NotesEdit()->IsEditable());
}

TEST_F(UpdateDlgTest, CollapsesBelowTheMarkerAndExpandsBack) {
    dialog->Show();
    Pump();
    const wxRect marker = Control(1144)->GetRect();
    EXPECT_FALSE(Control(1144)->IsShown());
    EXPECT_FALSE(Control(1145)->IsShown());
    EXPECT_EQ(dialog->GetClientSize().y, marker.GetBottom() + 1); // just below the marker
    EXPECT_EQ(dialog->GetClientSize().x, dialog->ConvertDialogToPixels(wxSize(269, 0)).x);
    EXPECT_EQ(Text(Control(3)->GetLabel()), "&Details >>");
    EXPECT_EQ(fetches, 0);
    Screenshot(dialog, "update_dialog_collapsed.png");

    const wxPoint position = dialog->GetPosition();
    dialog->OnDetails();
    Pump();
    EXPECT_TRUE(dialog->Expander().IsExpanded());
    EXPECT_EQ(dialog->GetClientSize(), dialog->ConvertDialogToPixels(wxSize(269, 198)));
    EXPECT_EQ(dialog->GetPosition(), position);
    EXPECT_EQ(Text(Control(3)->GetLabel()), "<< &Details");
    EXPECT_EQ(fetches, 1);
    Screenshot(dialog, "update_dialog_expanded.png");

    dialog->OnDetails();
    Pump();
    EXPECT_EQ(dialog->GetClientSize().y, marker.GetBottom() + 1);
    EXPECT_EQ(Text(Control(3)->GetLabel()), "&Details >>");
    dialog->OnDetails();
    EXPECT_EQ(fetches, 2); // each expansion fetches anew
}

TEST_F(UpdateDlgTest, ShowsOnlyTheNewerNotesWithTheCaretAtTheStart) {
    dialog->OnDetails();
    const std::string shown = Text(dialog->NotesEdit()->GetValue());
    EXPECT_NE(shown.find("Fixed the T2 jacket."), std::string::npos) << shown;
    EXPECT_NE(shown.find("New RC59 form."), std::string::npos) << shown;
    EXPECT_EQ(shown.find("2.3"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Older fix."), std::string::npos) << shown;
    EXPECT_EQ(dialog->NotesEdit()->GetInsertionPoint(), 0);
}

TEST_F(UpdateDlgTest, AFailedFetchIsShownInAMessageBox) {
    failure = "Could not resolve host: updates.example";
    ScriptedResponder responder;
    responder.Answer(IDOK);
    ResponderScope scope(responder);
    dialog->OnDetails();
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_STREQ(responder.MessageBoxes()[0].text, "Could not resolve host: updates.example");
    EXPECT_TRUE(Text(dialog->NotesEdit()->GetValue()).empty());
}

TEST_F(UpdateDlgTest, ModalAnswersThroughTheTestHook) {
    int answer = 0;
    wxTEST_DIALOG(answer = dialog->ShowModal(), ExpectUpdateDlg(IDOK));
    EXPECT_EQ(answer, IDOK);
    wxTEST_DIALOG(answer = dialog->ShowModal(), ExpectUpdateDlg(IDCANCEL));
    EXPECT_EQ(answer, IDCANCEL);
}

} // namespace
