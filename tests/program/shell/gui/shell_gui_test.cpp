// The program started for real in this process, under Xvfb: the frame, its
// bars and panes, the about-update box, the start screen, F12, greyed
// commands, and the bars' layout across a restart.
#include "program_harness.h"

#include "Ledgerly/res/MenuTables.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AboutUpdateDlg.h"
#include "Ledgerly/shell/BeginningDlg.h"
#include "Ledgerly/shell/CommandIds.h"
#include "engine/GRX.h"
#include "platform/window.h"
#include "platform/wx/wx_backend.h"

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

namespace {

std::string TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(HARBINLOW_BINARY_DIR) + "/testtmp/program_shell_gui/" + info->name();
}

// Starts with the about-update box preset away.
bool StartPlainly(ProgramHarness& program) {
    program.PresetOption("About Update Dialog Showing Once", 1);
    return program.Start();
}

std::vector<UINT> ToolCommands(wxAuiToolBar* bar) {
    std::vector<UINT> commands;
    for (size_t i = 0; i < bar->GetToolCount(); ++i) {
        wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
        commands.push_back(tool->GetKind() == wxITEM_SEPARATOR ? 0
                                                               : CommandFromWxId(tool->GetId()));
    }
    return commands;
}

std::vector<UINT> TableCommands(const ToolBarResource& bar) {
    std::vector<UINT> commands;
    for (const ToolBarButton& button : bar.buttons)
        commands.push_back(button.command);
    return commands;
}

TEST(ProgramGuiTest, StartsOnTheStartScreenWithItsBarsAndPanes) {
    ProgramHarness program(TestFolder());
    ASSERT_TRUE(StartPlainly(program));
    CMainFrame* frame = program.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle(), "Harbinlow T2 2025.2");
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    // A first start: 1200 x 800 in the middle of the 1280 x 1024 screen.
    EXPECT_EQ(frame->GetRect(), wxRect(40, 112, 1200, 800));

    CBeginningDlg* startScreen = frame->GetStartScreen();
    ASSERT_NE(startScreen, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return startScreen->IsShown(); }));
    EXPECT_EQ(startScreen->GetTitle(), "Harbinlow T2 2025.2 (30.1.0.1128)");
    EXPECT_EQ(startScreen->GetParent(), frame);

    // The hidden template worksheet is an engine window under the wx frame.
    ASSERT_NE(frame->Core().HiddenWorksheet(), nullptr);
    HWND templateSheet = frame->Core().HiddenWorksheet()->GetSafeHwnd();
    EXPECT_EQ(WxWindowOf(GetParent(templateSheet)), frame);
    EXPECT_FALSE(IsWindowVisible(templateSheet));
    EXPECT_EQ(GetCount(templateSheet), 1);

    EXPECT_EQ(ToolCommands(frame->MainBar()), TableCommands(MainToolBar()));
    EXPECT_EQ(ToolCommands(frame->TaxReturnBar()), TableCommands(TaxReturnToolBar()));
    EXPECT_TRUE(frame->BarManager().GetPane("Main").IsToolbar());
    EXPECT_TRUE(frame->BarManager().GetPane("Tax Return").IsShown());

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->GetFieldsCount(), 6);
    EXPECT_EQ(status->GetStatusText(1), "Software ID: HL25");
    EXPECT_EQ(status->GetStatusText(4), "Version: 30.1.0.1128");
    // Each fixed pane is wide enough for its text.
    wxRect field;
    ASSERT_TRUE(status->GetFieldRect(1, field));
    EXPECT_GE(field.width, status->GetTextExtent("Software ID: HL25").x);
    program.CloseAndExit();
}

// wx's modal-dialog hook answers the about-update box, ticking or unticking
// its box first; the option written at exit is the inverse of the box.
class AboutUpdateAnswer : public wxExpectModalBase<CAboutUpdateDlg, AboutUpdateAnswer> {
public:
    AboutUpdateAnswer(bool untick, wxString* caption, bool* wasTicked)
        : m_untick(untick), m_caption(caption), m_wasTicked(wasTicked) {}

protected:
    int OnInvoked(CAboutUpdateDlg* box) const override {
        *m_caption = box->GetTitle();
        auto* check = dynamic_cast<wxCheckBox*>(box->FindWindow(IDC_SHOW_ON_STARTUP));
        if (!check)
            return wxID_CANCEL;
        *m_wasTicked = check->GetValue();
        if (m_untick)
            check->SetValue(false);
        return wxID_OK;
    }

private:
    bool m_untick;
    wxString* m_caption;
    bool* m_wasTicked;
};

// Starts with the box answered: unticked or left ticked. Answers what the
// registry holds for the option after the exit.
std::string AnswerTheAboutUpdateBox(bool untick) {
    ProgramHarness program(TestFolder());
    wxString caption;
    bool wasTicked = false;
    bool started = false;
    program.Start({"harbinlow"}, [&](const std::function<bool()>& init) {
        wxTEST_DIALOG(started = init(), AboutUpdateAnswer(untick, &caption, &wasTicked));
        return started;
    });
    EXPECT_TRUE(started);
    EXPECT_EQ(caption, "About This Update - Harbinlow T2 2025.2 (30.1.0.1128)");
    EXPECT_TRUE(wasTicked) << "the box starts as the inverse of the option (0)";
    program.CloseAndExit();
    const std::string registry = program.UserRegistry();
    const std::string name = "value \"About Update Dialog Showing Once\" dword ";
    const size_t at = registry.find(name);
    return at == std::string::npos ? "<missing>" : registry.substr(at + name.size(), 1);
}

TEST(ProgramGuiTest, AnUntickedAboutUpdateBoxIsNotShownAgain) {
    EXPECT_EQ(AnswerTheAboutUpdateBox(true), "1");
}

TEST(ProgramGuiTest, ATickedAboutUpdateBoxShowsAgain) {
    EXPECT_EQ(AnswerTheAboutUpdateBox(false), "0");
}

TEST(ProgramGuiTest, F12TogglesTheMenuBar) {
    ProgramHarness program(TestFolder());
    ASSERT_TRUE(StartPlainly(program));
    CMainFrame* frame = program.Frame();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->Raise();
    wxUIActionSimulator sim;
    sim.MouseMove(frame->GetScreenRect().GetPosition() + wxPoint(600, 500));
    PumpFor(100);
    frame->SetFocus();
    PumpFor(100);
    sim.Char(WXK_F12);
    EXPECT_TRUE(PumpUntil([&] { return frame->GetMenuBar() == nullptr; }))
        << "F12 did not hide the menu bar";
    EXPECT_FALSE(frame->IsMenuBarShown());
    sim.Char(WXK_F12);
    EXPECT_TRUE(PumpUntil([&] { return frame->GetMenuBar() != nullptr; }))
        << "F12 did not show it again";
    EXPECT_TRUE(frame->IsMenuBarShown());
    program.CloseAndExit();
}

// Commands whose work comes later are greyed in menus and bars and do
// nothing when chosen.
TEST(ProgramGuiTest, GreyedCommandsCannotBeChosen) {
    ProgramHarness program(TestFolder());
    ASSERT_TRUE(StartPlainly(program));
    CMainFrame* frame = program.Frame();
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
    frame->GetMenuBar()->UpdateMenus();
    PumpFor(200);
    wxMenuBar* menu = frame->GetMenuBar();
    for (UINT command : {33015u})
        EXPECT_FALSE(menu->FindItem(WxIdFromCommand(command))->IsEnabled()) << command;
    // New, Open, Import/Carry Forward and, without a return, Import .COR File
    // (which then says to create a return first) work; so do Help and the
    // GIFI Code List.
    for (UINT command : {57600u, 59392u, 32851u, 32850u, 32938u, 57665u, 57664u, 32977u, 32846u, 32976u,
                         57601u, 32844u, 33096u, 32832u, 32984u, 33013u})
        EXPECT_TRUE(menu->FindItem(WxIdFromCommand(command))->IsEnabled()) << command;
    EXPECT_TRUE(menu->FindItem(WxIdFromCommand(59392))->IsChecked());
    // AutoComplete is off ("Disable Auto Complete" 1): its item unchecked.
    EXPECT_FALSE(menu->FindItem(WxIdFromCommand(32976))->IsChecked());

    wxAuiToolBar* bar = frame->MainBar();
    EXPECT_FALSE(bar->GetToolEnabled(WxIdFromCommand(32793)));
    EXPECT_TRUE(bar->GetToolEnabled(WxIdFromCommand(32984)));
    EXPECT_TRUE(bar->GetToolEnabled(WxIdFromCommand(32850)));

    // A click on the greyed Save button (no return is open) sends nothing;
    // one on Start Screen brings the start screen back.
    int chosen = 0;
    bar->Bind(wxEVT_TOOL, [&](wxCommandEvent& event) {
        ++chosen;
        event.Skip();
    });
    CBeginningDlg* startScreen = frame->GetStartScreen();
    ASSERT_TRUE(PumpUntil([&] { return startScreen->IsShown(); }));
    frame->Core().ShowStartScreen(false);
    ASSERT_TRUE(PumpUntil([&] { return !startScreen->IsShown(); }));
    frame->Raise();
    wxUIActionSimulator sim;
    auto click = [&](UINT command) {
        const wxRect tool = bar->GetToolRect(WxIdFromCommand(command));
        sim.MouseMove(
            bar->ClientToScreen(tool.GetPosition() + wxPoint(tool.width / 2, tool.height / 2)));
        PumpFor(100);
        sim.MouseClick();
        PumpFor(300);
    };
    click(32793);
    EXPECT_EQ(chosen, 0);
    click(32850);
    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(PumpUntil([&] { return startScreen->IsShown(); }));
    program.CloseAndExit();
}

// A bar moved in one run stands there in the next only while "Save Toolbar
// Position" is on.
TEST(ProgramGuiTest, AMovedBarComesBackOnlyWithSaveToolbarPosition) {
    ProgramHarness program(TestFolder());
    program.PresetOption("Save Toolbar Position", 1);
    ASSERT_TRUE(StartPlainly(program));
    CMainFrame* frame = program.Frame();
    frame->BarManager().GetPane("Main").Left().Row(0).Position(0);
    frame->BarManager().Update();
    program.CloseAndExit();

    ASSERT_TRUE(program.Restart());
    EXPECT_EQ(program.Frame()->BarManager().GetPane("Main").dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(program.Frame()->BarManager().GetPane("Tax Return").dock_direction, wxAUI_DOCK_TOP);
    // Switched off, the next start docks the bars at their places again.
    program.App().State().options.saveToolbarPosition = 0;
    program.CloseAndExit();
    ASSERT_TRUE(program.Restart());
    EXPECT_EQ(program.Frame()->BarManager().GetPane("Main").dock_direction, wxAUI_DOCK_TOP);
    program.CloseAndExit();
}

} // namespace
