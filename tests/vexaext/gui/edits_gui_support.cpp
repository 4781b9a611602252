/*
 * Runs the GUI tests inside one wx application and gives each test its own frame and panel. A
 * global GoogleTest environment starts wx before the first test and shuts it down after the last.
 * Within a test, SetUp shows the frame and binds the panel's counters, and Place then creates the
 * edit, focuses it and clears those counters, so a test counts only what its own input causes.
 * Waiting is done by pumping wx events, since input and window changes arrive through the event
 * loop.
 */
#include "edits_gui_support.h"

#include "platform/wx/controls/wx_text.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>

namespace vexaext_gui {
namespace {

// The folder may already exist from an earlier run, which create_directories accepts; a real
// failure throws.
std::string OutputFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "vexaext_gui";
    std::filesystem::create_directories(folder);
    return folder.string();
}

// One wx application for the whole program, in a private home.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartWxTestApp("vexaext_gui_tests", OutputFolder()); }
    // Pending events run first, while the application still exists; wxEntryCleanup comes last
    // because it takes the application down.
    void TearDown() override {
        PumpWxFor(50);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// Registration happens during static initialisation, before the tests run. GoogleTest owns the
// environment and deletes it, so the pointer must not be deleted here.
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

int VisiblePopups() {
    int count = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
            gtk_widget_get_mapped(GTK_WIDGET(window)))
            ++count;
    }
    // Frees the list only; the windows in it belong to GTK.
    g_list_free(windows);
    return count;
}

void EditsGuiTest::SetUp() {
    frame = new wxFrame(nullptr, wxID_ANY, "VexaExt edits", wxPoint(60, 60), wxSize(420, 160));
    panel = new wxPanel(frame);
    // Command events travel from a child up to its parent, so the panel sees the edit's text
    // events without a handler on the edit.
    panel->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ++textEvents; });
    panel->Bind(VXEVT_DATETIME_EDIT, [this](CRegisteredMessageEvent& event) {
        dateTimeMessages.push_back(event.GetMessageNumber());
        dateTimeWParams.push_back(event.GetWParam());
    });
    frame->Show();
    ASSERT_TRUE(PumpWxUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Raise();
    PumpWxFor(100);
}

void EditsGuiTest::TearDown() {
    // wx delays the destruction of a top-level window until the event loop runs, hence the
    // pumping; the panel and the edit go with their frame.
    frame->Destroy();
    PumpWxFor(50);
}

void EditsGuiTest::Place(wxTextCtrl* edit, const wxString& text) {
    ASSERT_TRUE(edit->Create(panel, wxID_ANY, wxString(), wxPoint(20, 20), wxSize(240, -1)));
    PumpWxFor(50);
    wxUIActionSimulator sim;
    const wxPoint centre = edit->GetScreenRect().GetPosition() + wxPoint(10, 10);
    // The pointer stays over the edit afterwards, so a test can click again without moving it.
    sim.MouseMove(centre);
    ASSERT_TRUE(PumpWxUntil([&] { return wxFindWindowAtPoint(centre) == edit; }))
        << "another window covers the edit";
    sim.MouseClick();
    edit->SetFocus();
    ASSERT_TRUE(PumpWxUntil([&] { return wxWindow::FindFocus() == edit; }));
    PumpWxFor(100);
    // ChangeValue sends no text event. The caret, the modified flag and the counters are reset
    // after it, so they start clean whatever the click and the focus did.
    edit->ChangeValue(text);
    edit->SetInsertionPoint(0);
    edit->DiscardEdits();
    textEvents = 0;
    dateTimeMessages.clear();
    dateTimeWParams.clear();
}

VDateTimeEdit* EditsGuiTest::PlaceEmptyDate() {
    auto* edit = new VDateTimeEdit;
    Place(edit);
    edit->SetMask("YYYY/MM/DD");
    edit->ChangeValue("0000/00/00");
    edit->SetInsertionPoint(0);
    PumpWxFor(50);
    // Cleared a second time, so that nothing reported while the mask and the empty date were set
    // is counted.
    dateTimeMessages.clear();
    dateTimeWParams.clear();
    return edit;
}

std::string EditsGuiTest::Text(wxTextCtrl* edit) {
    return CStringFromWx(edit->GetValue()).str();
}

std::pair<long, long> EditsGuiTest::Selection(wxTextCtrl* edit) {
    long from = 0, to = 0;
    edit->GetSelection(&from, &to);
    return {from, to};
}

} // namespace vexaext_gui
