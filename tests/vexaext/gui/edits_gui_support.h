// The Xvfb tier of the controls library: one wx application for the test
// program (a private home, the pinned fonts, the wx backend), and a frame
// whose panel hosts the control under test and counts what reaches it.
#pragma once

#include "VexaExt/VexaExt.h"
#include "tests/platform_wx/wx_test_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class wxFrame;
class wxPanel;

namespace vexaext_gui {

// The popup windows GTK shows (menus among them).
int VisiblePopups();

class EditsGuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the edit on the panel and gives it the keyboard: the pointer
    // goes over it, a click and the focus follow.
    void Place(wxTextCtrl* edit, const wxString& text = wxString());
    // A date-time edit placed under "YYYY/MM/DD", showing the empty date as
    // the program does, the caret at the start, nothing reported yet.
    VDateTimeEdit* PlaceEmptyDate();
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
