// The Xvfb tier of the lists, tips, chart and small controls: one wx
// application for the test program (a private home, the pinned fonts, the
// wx backend) and a frame whose panel hosts the controls under test.
#pragma once

#include "tests/platform_wx/wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>

class wxFrame;
class wxPanel;
class wxWindow;

namespace vexaext_gui {

// The folder of the program's files (screenshots among them).
std::string OutputFolder();
// The tip windows GTK shows.
int VisibleTooltips();
// The popup windows GTK shows (menus and lists among them).
int VisiblePopups();
// The widest popup window GTK shows; 0 for none.
int WidestPopup();
// What the display shows in a rectangle of the screen.
wxImage ScreenImage(const wxRect& area);
// The colour the screen shows at a point.
wxColour ScreenPixelAt(const wxPoint& screen);
// Saves what the window shows on screen as a PNG in the output folder.
bool SaveScreenshot(wxWindow& window, const std::string& name);

class ControlsGuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Moves the pointer with xdotool, as a user's mouse would, to a point
    // of the screen, going through a point beside it first so that the
    // window sees motion.
    static void MoveMouseTo(const wxPoint& screen);
    // Clicks the button (1 left, 2 middle, 3 right) with xdotool.
    static void Click(int button);

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

} // namespace vexaext_gui
