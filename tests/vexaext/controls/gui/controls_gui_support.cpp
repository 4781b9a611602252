#include "controls_gui_support.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>

namespace vexaext_gui {
namespace {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { StartWxTestApp("vexaext_controls_gui_tests", OutputFolder()); }
    void TearDown() override {
        PumpWxFor(50);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

template <typename Visit> void ForEachMappedPopup(Visit visit) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP &&
            gtk_widget_get_mapped(GTK_WIDGET(window)))
            visit(window);
    }
    g_list_free(windows);
}

} // namespace

std::string OutputFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= "vexaext_controls_gui";
    std::filesystem::create_directories(folder);
    return folder.string();
}

int VisibleTooltips() {
    int count = 0;
    ForEachMappedPopup([&](GtkWindow* window) {
        if (gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_TOOLTIP)
            ++count;
    });
    return count;
}

int VisiblePopups() {
    int count = 0;
    ForEachMappedPopup([&](GtkWindow*) { ++count; });
    return count;
}

int WidestPopup() {
    int widest = 0;
    ForEachMappedPopup([&](GtkWindow* window) {
        widest = std::max(widest, gtk_widget_get_allocated_width(GTK_WIDGET(window)));
    });
    return widest;
}

bool SaveScreenshot(wxWindow& window, const std::string& name) {
    const wxRect area = window.GetScreenRect();
    wxBitmap shot(area.width, area.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    return shot.SaveFile(wxString::FromUTF8(OutputFolder() + "/" + name), wxBITMAP_TYPE_PNG);
}

void ControlsGuiTest::SetUp() {
    frame = new wxFrame(nullptr, wxID_ANY, "VexaExt controls", wxPoint(40, 40), wxSize(640, 480));
    panel = new wxPanel(frame);
    frame->Show();
    ASSERT_TRUE(PumpWxUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Raise();
    PumpWxFor(100);
}

void ControlsGuiTest::TearDown() {
    frame->Destroy();
    PumpWxFor(50);
}

void ControlsGuiTest::MoveMouseTo(const wxPoint& screen) {
    RunPeerCommand("xdotool mousemove " + std::to_string(screen.x - 3) + " " +
                   std::to_string(screen.y - 3) + " sleep 0.05 mousemove " +
                   std::to_string(screen.x) + " " + std::to_string(screen.y));
}

void ControlsGuiTest::Click(int button) {
    RunPeerCommand("xdotool click " + std::to_string(button));
}

} // namespace vexaext_gui
