#include "edits_gui_support.h"
#include "tests/platform_wx/wx_test_app.h"

#include "platform/wx/controls/wx_text.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

namespace vexaext_gui {
namespace {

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
    void TearDown() override {
        PumpFor(50);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

bool PumpUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void PumpFor(int ms) {
    PumpUntil([] { return false; }, ms);
}

std::string RunPeer(const std::string& command) {
    auto output = std::async(std::launch::async, [command] {
        std::string text;
        if (FILE* pipe = ::popen(("timeout 10 sh -c '" + command + "'").c_str(), "r")) {
            char buffer[256];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                text.append(buffer, n);
            ::pclose(pipe);
        }
        return text;
    });
    EXPECT_TRUE(PumpUntil(
        [&] { return output.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000))
        << command;
    return output.get();
}

int VisiblePopups() {
    int count = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
            gtk_widget_get_mapped(GTK_WIDGET(window)))
            ++count;
    }
    g_list_free(windows);
    return count;
}

void EditsGuiTest::SetUp() {
    frame = new wxFrame(nullptr, wxID_ANY, "VexaExt edits", wxPoint(60, 60), wxSize(420, 160));
    panel = new wxPanel(frame);
    panel->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ++textEvents; });
    panel->Bind(VXEVT_DATETIME_EDIT, [this](CRegisteredMessageEvent& event) {
        dateTimeMessages.push_back(event.GetMessageNumber());
        dateTimeWParams.push_back(event.GetWParam());
    });
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Raise();
    PumpFor(100);
}

void EditsGuiTest::TearDown() {
    frame->Destroy();
    PumpFor(50);
}

void EditsGuiTest::Place(wxTextCtrl* edit, const wxString& text) {
    ASSERT_TRUE(edit->Create(panel, wxID_ANY, wxString(), wxPoint(20, 20), wxSize(240, -1)));
    PumpFor(50);
    wxUIActionSimulator sim;
    const wxPoint centre = edit->GetScreenRect().GetPosition() + wxPoint(10, 10);
    sim.MouseMove(centre);
    ASSERT_TRUE(PumpUntil([&] { return wxFindWindowAtPoint(centre) == edit; }))
        << "another window covers the edit";
    sim.MouseClick();
    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == edit; }));
    PumpFor(100);
    edit->ChangeValue(text);
    edit->SetInsertionPoint(0);
    edit->DiscardEdits();
    textEvents = 0;
    dateTimeMessages.clear();
    dateTimeWParams.clear();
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
