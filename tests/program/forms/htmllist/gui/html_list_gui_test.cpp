// The HTML list in a test dialog under Xvfb, tried as a user would: items
// clicked, the selection moved with the arrow keys, the wheel turned, a
// link hovered (the hand cursor on the window) and clicked (code 6 reaches
// the dialog), and a screenshot that PIL reads: the selected item's
// background and the links' blue.
#include "Ledgerly/forms/HTMLListCtrl.h"
#include "platform/window/styles.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/init.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Folder() {
    return TestAreaFolder("program_html_list_gui");
}

[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(
    new WxTestEnvironment("program_html_list_gui_tests", Folder));

constexpr UINT kListId = 1241;

// The dialog of a verification page: the list and what it was told.
class FindingsDialog : public wxDialog {
public:
    FindingsDialog() : wxDialog(nullptr, wxID_ANY, "Findings", wxPoint(60, 60), wxSize(460, 300)) {
        // A page's button below the list (a dialog's only child would be
        // stretched over the whole dialog).
        new wxButton(this, wxID_OK, "Next", wxPoint(340, 220), wxSize(90, 30));
        Bind(EVT_HTMLLIST_NOTIFY, [this](CHtmlListNotifyEvent& event) {
            const HtmlListNotify& note = event.GetRecord();
            if (note.id == kListId && event.GetId() == static_cast<int>(kListId))
                notes.push_back(std::to_string(note.code) + ":" + std::to_string(note.item));
        });
    }
    CHTMLListCtrl list;
    std::vector<std::string> notes;
};

std::string Number(int value) {
    return std::to_string(value);
}

class HtmlListGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = new FindingsDialog;
        ASSERT_TRUE(dialog->list.Create(dialog, RECT{10, 10, 430, 210}, kListId,
                                        WS_VISIBLE | WS_BORDER | WS_VSCROLL));
        dialog->list.SetExtendedStyle(kHtmlListGrid | kHtmlListLinks);
        dialog->list.InsertItem(
            "<b>No warning was found.<br><br>Click Next button to continue.</b>", 0,
            kHtmlItemMarkup, 0, "Help");
        for (int i = 1; i < 12; ++i)
            dialog->list.InsertItem(
                CString(("Schedule <font color=#C00000>" + Number(i) + "</font>: line <b>10" +
                         Number(i) + "</b> is <i>required</i>.")
                            .c_str()),
                0, kHtmlItemMarkup, 0, "Go to");
        dialog->Show();
        ASSERT_TRUE(PumpWxUntil([&] { return dialog->IsShownOnScreen(); }));
        dialog->Raise();
        dialog->Update();
        PumpWxFor(200);
    }
    void TearDown() override {
        dialog->Destroy();
        wxTheApp->ProcessIdle();
        PumpWxFor(50);
    }

    CHTMLListCtrl& List() { return dialog->list; }
    RECT ItemRect(int id) { return List().GetItemRect(id); }
    // A point of the list's client area on the screen.
    wxPoint Screen(int x, int y) { return List().ClientToScreen(wxPoint(x, y)); }
    // The pointer moved there as a mouse moves (through a point beside it).
    static void MoveTo(const wxPoint& at) {
        RunPeerCommand("xdotool mousemove " + Number(at.x - 3) + " " + Number(at.y - 3) +
                       " sleep 0.05 mousemove " + Number(at.x) + " " + Number(at.y));
    }
    static void Xdotool(const std::string& args) { RunPeerCommand("xdotool " + args); }
    // What the window shows as its cursor.
    GdkCursorType CursorShown() {
        GdkWindow* window = List().GTKGetDrawingWindow();
        GdkCursor* cursor = window ? gdk_window_get_cursor(window) : nullptr;
        return cursor ? gdk_cursor_get_cursor_type(cursor) : GDK_X_CURSOR;
    }

    FindingsDialog* dialog = nullptr;
};

TEST_F(HtmlListGuiTest, ClicksKeysAndTheWheelMoveTheSelectionAndTheList) {
    // A click on the second item, left of its link area.
    const RECT second = ItemRect(1);
    ASSERT_GT(second.bottom, second.top);
    MoveTo(Screen(second.left + 40, (second.top + second.bottom) / 2));
    Xdotool("click 1");
    ASSERT_TRUE(PumpWxUntil([&] { return List().List().Selected() == 1; }));
    EXPECT_EQ(dialog->notes, (std::vector<std::string>{"2:-1", "1:1"}));
    EXPECT_TRUE(List().List().HasFocus());

    dialog->notes.clear();
    Xdotool("key Down");
    ASSERT_TRUE(PumpWxUntil([&] { return List().List().Selected() == 2; }));
    Xdotool("key Up Up Up");
    ASSERT_TRUE(PumpWxUntil([&] { return dialog->notes.size() == 4; }))
        << ::testing::PrintToString(dialog->notes);
    EXPECT_EQ(List().List().Selected(), 0); // not above the first
    // The arrows stay with the list; they move no focus to the button.
    EXPECT_EQ(wxWindow::FindFocus(), &List());
    EXPECT_EQ(dialog->notes, (std::vector<std::string>{"1:2", "1:1", "1:0", "1:0"}));

    // The wheel: 40 pixels a notch, never above the top.
    ASSERT_GT(List().List().TotalHeight(), List().List().ClientHeight() + 80);
    Xdotool("click 5 click 5");
    ASSERT_TRUE(PumpWxUntil([&] { return List().List().ScrollPosition() == 80; }))
        << List().List().ScrollPosition();
    Xdotool("click 4 click 4 click 4");
    ASSERT_TRUE(PumpWxUntil([&] { return List().List().ScrollPosition() == 0; }))
        << List().List().ScrollPosition();

    // At the end of the list the wheel goes no further: the range 0 to the
    // total holds one position more than the total, as a scroll bar's does.
    const int end = List().List().TotalHeight() - List().List().ClientHeight() + 1;
    Xdotool("click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5 click 5");
    ASSERT_TRUE(PumpWxUntil([&] { return List().List().ScrollPosition() == end; }))
        << List().List().ScrollPosition() << " of " << end;
    Xdotool("click 5");
    PumpWxFor(200);
    EXPECT_EQ(List().List().ScrollPosition(), end);
}

TEST_F(HtmlListGuiTest, ALinkShowsTheHandAndItsClickReachesTheDialog) {
    const RECT third = ItemRect(2);
    const wxPoint link = Screen(third.right - 25, third.top + 8);
    const wxPoint text = Screen(third.left + 40, third.top + 8);
    MoveTo(link);
    EXPECT_TRUE(PumpWxUntil([&] { return CursorShown() == GDK_HAND2; })) << CursorShown();
    EXPECT_TRUE(List().List().OverLink());
    MoveTo(text);
    EXPECT_TRUE(PumpWxUntil([&] { return CursorShown() != GDK_HAND2; }));
    EXPECT_FALSE(List().List().OverLink());

    MoveTo(link);
    Xdotool("click 1");
    ASSERT_TRUE(PumpWxUntil([&] { return dialog->notes.size() == 3; }));
    EXPECT_EQ(dialog->notes, (std::vector<std::string>{"2:-1", "6:2", "1:2"}));
    EXPECT_EQ(List().GetItemText(2), List().List().Item(2)->text);

    // The screenshot: the third item selected in the light blue, the links
    // blue on it and on the white of the first item.
    MoveTo(Screen(List().GetClientSize().x / 2, List().GetClientSize().y + 30));
    List().Refresh();
    List().Update();
    PumpWxFor(300);
    const wxRect area = List().GetScreenRect();
    const wxPoint origin = List().ClientToScreen(wxPoint(0, 0)) - area.GetPosition();
    const RECT first = ItemRect(0);
    auto linkBox = [&](const RECT& r) {
        return Number(origin.x + r.right - kHtmlLinkWidth) + " " + Number(origin.y + r.top + 5) +
               " " + Number(origin.x + r.right) + " " + Number(origin.y + r.top + 20);
    };
    const std::filesystem::path shots = std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    const std::string png = (shots / "html_list.png").string();
    std::filesystem::remove(png);
    const std::string out = RunPeerCommand(
        "/usr/bin/python3 " HARBINLOW_SOURCE_DIR
        "/tests/program/forms/htmllist/gui/list_screenshot.py " +
        png + " " + Number(area.x) + " " + Number(area.y) + " " + Number(area.width) + " " +
        Number(area.height) + " " + Number(origin.x + third.left + 30) + " " +
        Number(origin.y + third.top + 2) + " " + linkBox(third) + " " + linkBox(first));
    EXPECT_TRUE(std::filesystem::exists(png));
    std::istringstream lines(out);
    std::string selection, thirdLink, firstLink;
    std::getline(lines, selection);
    std::getline(lines, thirdLink);
    std::getline(lines, firstLink);
    EXPECT_EQ(selection, "selection 194 213 252") << out;
    for (const std::string& line : {thirdLink, firstLink}) {
        const size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << out;
        EXPECT_GE(std::atoi(line.c_str() + colon + 2), 20) << out; // text and underline
    }
}

} // namespace
