/*
 * Runs one wx application around all the tests and gives each test a fresh frame and panel. Popups
 * are counted by asking GTK for its toplevel windows, while pixels are read by a separate Python
 * process that writes a PNG, which is loaded back here. Pointer moves and clicks also come from an
 * outside program, so tests must pump events before they look at the result.
 */
#include "controls_gui_support.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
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
        // Events still waiting are handled while the application exists; only then does it exit,
        // and the library is cleaned up last.
        PumpWxFor(50);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// environment and deletes it.
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// Popups that exist but are hidden are skipped, as GTK may keep them for later use. The list
// belongs to the caller and is freed here, but the windows in it do not, so the visitor must not
// destroy any.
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

namespace {

// What the display shows in a rectangle of the screen, read back by PIL
// into a PNG file (wx's own reads of the screen can be stale).
bool GrabScreen(const wxRect& area, const std::string& path) {
    // PIL takes the box as left, top, right, bottom, so width and height are added to the corner.
    RunPeerCommand("/usr/bin/python3 -c \"import sys; from PIL import ImageGrab; "
                   "x, y, w, h = map(int, sys.argv[1:5]); "
                   "ImageGrab.grab(bbox=(x, y, x + w, y + h)).save(sys.argv[5])\" " +
                   std::to_string(area.x) + " " + std::to_string(area.y) + " " +
                   std::to_string(area.width) + " " + std::to_string(area.height) + " " + path);
    // Success is judged only by the file being there, so callers remove an earlier one first;
    // otherwise an old picture would pass for a new one.
    return std::filesystem::exists(path);
}

} // namespace

wxImage ScreenImage(const wxRect& area) {
    const std::string path = OutputFolder() + "/screen-grab.png";
    std::filesystem::remove(path);
    wxImage image;
    if (GrabScreen(area, path))
        image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    return image;
}

wxColour ScreenPixelAt(const wxPoint& screen) {
    const wxImage image = ScreenImage(wxRect(screen, wxSize(1, 1)));
    // After a failed grab the colour is an invalid wxColour, which differs from any real colour a
    // test expects.
    if (!image.IsOk())
        return wxColour();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

bool SaveScreenshot(wxWindow& window, const std::string& name) {
    window.Refresh();
    // Paints at once what Refresh only marked; pumping then gives the display time to show it
    // before the grab.
    window.Update();
    PumpWxFor(100);
    const std::string path = OutputFolder() + "/" + name;
    std::filesystem::remove(path);
    return GrabScreen(window.GetScreenRect(), path);
}

void ControlsGuiTest::SetUp() {
    frame = new wxFrame(nullptr, wxID_ANY, "VexaExt controls", wxPoint(40, 40), wxSize(640, 480));
    panel = new wxPanel(frame);
    frame->Show();
    // The tests work with screen positions, so the frame must really be on the screen before any
    // of them starts.
    ASSERT_TRUE(PumpWxUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Raise();
    frame->Refresh();
    frame->Update();
    PumpWxFor(100);
}

void ControlsGuiTest::TearDown() {
    frame->Destroy();
    // Windows destroyed go at idle time, which pumping alone never reaches:
    // none may cover the next test's frame.
    wxTheApp->ProcessIdle();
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
