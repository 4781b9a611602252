// The Xvfb tier of the controls library: one wx application for the test
// program (a private home, the pinned fonts, the wx backend), and a frame
// whose panel hosts the control under test and counts what reaches it.
#pragma once

#include "VexaExt/VexaExt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class wxFrame;
class wxPanel;

namespace vexaext_gui {

// Runs the toolkit until done() holds or ms pass; answers done().
bool PumpUntil(const std::function<bool()>& done, int ms = 5000);
void PumpFor(int ms);
// Runs a shell command (ten seconds at most), pumping the toolkit meanwhile;
// answers its output.
std::string RunPeer(const std::string& command);
// The popup windows GTK shows (menus among them).
int VisiblePopups();

class EditsGuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the edit on the panel and gives it the keyboard: the pointer
    // goes over it, a click and the focus follow.
    void Place(wxTextCtrl* edit, const wxString& text = wxString());
    // The edit's text and selection.
    static std::string Text(wxTextCtrl* edit);
    static std::pair<long, long> Selection(wxTextCtrl* edit);

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    // What reached the panel from its edit.
    int textEvents = 0;
    std::vector<UINT> dateTimeMessages;
    std::vector<WPARAM> dateTimeWParams;
};

} // namespace vexaext_gui
