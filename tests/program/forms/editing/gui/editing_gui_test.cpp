// The editing controller in a wx frame under Xvfb, as a new user fills a
// page: the first input cell is selected, then xdotool types each value
// and presses Tab (Enter at the end); the worksheet and the entered values
// must hold what was typed, and each key must have moved to the next input
// cell in reading order. A screenshot is kept
// (build/.../screenshots/editing_keyboard.png).
#include "Ledgerly/forms/DetailsView.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AddressDlg.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/LossAndRateDlgs.h"
#include "Ledgerly/shell/PaneNoteDlgs.h"
#include "engine/GRX.h"
#include "lines_test_support.h"
#include "platform/oledatetime.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/wx_backend.h"
#include "tests/platform_wx/wx_test_app.h"
#include "tests/platform_wx/wx_test_environment.h"
#include "tests/program/forms/gui_fixture_install.h"
#include "tests/program/forms/quiet_return_host.h"
#include "tests/program/forms/gui_details_frame.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr const char* kTitle = "Editing";

std::string Folder() {
    return TestAreaFolder("program_editing_gui");
}

[[maybe_unused]] auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment("program_editing_gui_tests", Folder));

// A forms pane that shows the sheet asked for, as the return's tree does.
class SheetPane : public FormsPane {
public:
    DetailsViewCore* view = nullptr;
    std::vector<CString> sheets;
    void SerializeTree(CArchive&, BOOL) override {}
    BOOL AddForm(FORM_TYPE, BOOL, BOOL, BOOL) override { return TRUE; }
    void RemoveForm(FORM_TYPE) override {}
    int GoToForm(FORM_TYPE, int) override { return 0; }
    int GoToSheet(const CString& sheet) override {
        sheets.push_back(sheet);
        const int index = view->SheetIndexOf(sheet);
        if (index < 1)
            return -1;
        view->SelectSheet(index);
        return 0;
    }
    FORM_TYPE GetSelectedFormId(int* page) const override {
        if (page)
            *page = 1;
        return forms::T2;
    }
    bool HasSelection() const override { return true; }
    BOOL HasForm(FORM_TYPE) const override { return TRUE; }
    std::vector<FORM_TYPE> GetFormMap() const override { return {}; }
    int GetCopyPosition(FORM_TYPE) const override { return 0; }
    BOOL IsUpdating() const override { return FALSE; }
    void EditComments() override {}
    void RunPaneCommand() override {}
    void RepaintTree() override {}
    void ScrollByWheel(WPARAM, LPARAM) override {}
    bool ContainsScreenPoint(POINT) const override { return false; }
};

class PageHost : public QuietReturnHost {
public:
    FormsPane* pane = nullptr;
    FormsPane* GetFormsPane() const override { return pane; }
    FORM_TYPE selected = forms::T2;
    int page = 1;
    int modified = 0;
    FORM_TYPE GetSelectedFormId(int* p) const override {
        if (p)
            *p = page;
        return selected;
    }
    BOOL HasForm(FORM_TYPE form) const override { return form == selected; }
    void SetModifiedFlag(BOOL) override { ++modified; }
};

std::string Number(long value) {
    return std::to_string(value);
}

class EditingGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallFixtureForGui(Folder(), EDITING_FIXTURE_TPL);
        // A message box would wait for a click that never comes: every one
        // is recorded and fails the test instead.
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
        responderScope = std::make_unique<ResponderScope>(responder);
        frame = new wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(40, 40), wxSize(900, 600));
        view = ShowDetailsViewInFrame(frame, &host, options);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(AddFormPages(*view, forms::T2));
        view->GetTitleStatic()->SetWindowText("T2");
        ASSERT_GE(view->ShowFormPage(forms::T2, 1), 1);
        view->SetupSheetView(forms::T2);
        // The page's extent, as showing a page limits it: the moves scan up
        // to the last used row and column.
        ::SetMxRow(Sheet().GetSafeHwnd(), 32);
        ::SetMxCol(Sheet().GetSafeHwnd(), 26);
        ShowWindow(Sheet().GetSafeHwnd(), SW_SHOW);
        view->LayOut();
        // The engine's events come with the next step; the post-load flag is
        // what they would set.
        view->m_bLoadDone = 1;
        PumpWxFor(150);
        RunPeerCommand("timeout 5 xdotool search --onlyvisible --name '^" + std::string(kTitle) +
                       "$' windowraise windowfocus --sync 2>/dev/null");
        PumpWxFor(150);
    }
    void TearDown() override {
        frame->Destroy();
        PumpWxFor(100);
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            ADD_FAILURE() << "message: " << box.text.GetString();
        responderScope.reset();
    }
    CSheet_main& Sheet() { return *view->GetSheet(); }
    std::pair<long, long> Where() {
        long r1 = 0, c1 = 0, r2 = 0, c2 = 0;
        Sheet().GetSel(0, &r1, &c1, &r2, &c2);
        return {r1, c1};
    }
    void Keys(const std::string& keys) {
        RunPeerCommand("xdotool key --delay 40 " + keys);
        PumpWxFor(250);
    }
    void Type(const std::string& text) {
        RunPeerCommand("xdotool type --delay 40 \"" + text + "\"");
        PumpWxFor(250);
    }
    // Clicks the middle of the cell with the pointer, as a user would.
    void Click(long row, const char* col) {
        const RECT cell = Sheet().CellsToRct(row, Col(col), row, Col(col));
        const wxPoint at = WxWindowOf(Sheet().GetSafeHwnd())
                               ->ClientToScreen(wxPoint((cell.left + cell.right) / 2,
                                                        (cell.top + cell.bottom) / 2));
        RunPeerCommand("xdotool mousemove " + Number(at.x) + " " + Number(at.y) + " click 1");
        PumpWxFor(300);
    }
    void DoubleClick(long row, const char* col) {
        const RECT cell = Sheet().CellsToRct(row, Col(col), row, Col(col));
        const wxPoint at = WxWindowOf(Sheet().GetSafeHwnd())
                               ->ClientToScreen(wxPoint((cell.left + cell.right) / 2,
                                                        (cell.top + cell.bottom) / 2));
        RunPeerCommand("xdotool mousemove " + Number(at.x) + " " + Number(at.y) +
                       " click --repeat 2 --delay 80 1");
        PumpWxFor(300);
    }
    CString Entry(long row, const char* col) {
        int kind = -1;
        return view->GetCellEntry(static_cast<int>(Sheet().GetIndex()), row, Col(col), &kind);
    }
    void Screenshot(const std::string& name) {
        const std::filesystem::path shots =
            std::filesystem::path(HARBINLOW_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        PumpWxFor(100);
        const wxPoint origin = frame->ClientToScreen(wxPoint(0, 0));
        const wxSize size = frame->GetClientSize();
        const std::string path = (shots / name).string();
        std::filesystem::remove(path);
        RunPeerCommand("import -window root -crop " + Number(size.x) + "x" + Number(size.y) + "+" +
                       Number(origin.x) + "+" + Number(origin.y) + " " + path);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }

    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> responderScope;
    PageHost host;
    AppOptions options;
    wxFrame* frame = nullptr;
    CDetailsView* view = nullptr;
};

TEST_F(EditingGuiTest, TheJacketIsFilledWithTheKeyboardAlone) {
    ASSERT_TRUE(view->SelectCell(18, Col("G")));
    PumpWxFor(200);
    ASSERT_TRUE(view->GetEditor()->IsEditorVisible());
    // The keys must reach the editor: it has the keyboard.
    ASSERT_TRUE(PumpWxUntil(
        [&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && focus == view->GetEditor()->GetVisibleEditor();
        },
        3000));
    const struct {
        const char* keysBefore; // pressed before typing, if any
        const char* typed;
        const char* then;
        long nextRow;
        const char* nextCol;
    } steps[] = {
        {nullptr, "123456789", "Tab", 18, "J"},
        {nullptr, "0001", "Tab", 21, "C"},
        // The two lines of the corporation's name, left empty.
        {nullptr, nullptr, "Tab", 22, "C"},
        {nullptr, nullptr, "Tab", 22, "R"},
        {"Home", "20230301", "Tab", 22, "X"},
        {nullptr, nullptr, "Tab", 30, "B"},
        // The last input cell: Enter commits; no input cell follows.
        {nullptr, "Filed by the keyboard", "Return", 0, nullptr},
    };
    for (const auto& step : steps) {
        if (step.keysBefore)
            Keys(step.keysBefore);
        if (step.typed)
            Type(step.typed);
        if (!step.nextCol)
            Screenshot("editing_keyboard.png");
        Keys(step.then);
        if (!step.nextCol)
            continue;
        EXPECT_TRUE(PumpWxUntil(
            [&] { return Where() == std::make_pair(step.nextRow, Col(step.nextCol)); }, 3000))
            << "after " << (step.typed ? step.typed : "") << " " << step.then << " at "
            << Where().first << "," << Where().second;
    }
    const int sheet = static_cast<int>(Sheet().GetIndex());
    EXPECT_EQ(Sheet().GetCellText(sheet, 18, Col("G")), "123456789");
    EXPECT_EQ(Entry(18, "G"), "123456789");
    EXPECT_EQ(Entry(18, "J"), "0001");
    COleDateTime start, end;
    start.SetDate(2023, 3, 1);
    end.SetDate(2024, 2, 29);
    EXPECT_DOUBLE_EQ(Sheet().GetCellValue(sheet, 22, Col("R")), start.m_dt);
    EXPECT_DOUBLE_EQ(Sheet().GetCellValue(sheet, 22, Col("X")), end.m_dt);
    EXPECT_EQ(Sheet().GetCellText(sheet, 30, Col("B")), "Filed by the keyboard");
    EXPECT_EQ(Entry(30, "B"), "Filed by the keyboard");
    EXPECT_GT(host.modified, 0);
    EXPECT_TRUE(view->IsInfoReturnChanged());
}

// Answers the worksheet pane's small dialogs as a user would, recording
// what each was opened with.
class PaneDialogAnswers : public wxModalDialogHook {
public:
    PaneDialogAnswers() { Register(); }
    ~PaneDialogAnswers() override { Unregister(); }
    std::vector<std::string> opened;
    CString addressIn, relatedIn, previousRate;
    double ccaClass = 0;
    int halfYearIn = -1;

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* address = dynamic_cast<CAddressDlg*>(dialog)) {
            opened.push_back("address");
            addressIn = address->m_record;
            address->m_record = "99 Harbour Rd";
            return IDOK;
        }
        if (auto* related = dynamic_cast<CRelatedFormsDlg*>(dialog)) {
            opened.push_back("related");
            relatedIn = related->m_list;
            related->m_sheet = "T2_1";
            related->m_cell = "J18";
            return IDOK;
        }
        if (dynamic_cast<CApplyLossMsgDlg*>(dialog)) {
            opened.push_back("apply loss");
            return IDOK;
        }
        if (auto* rate = dynamic_cast<CCCARateDlg*>(dialog)) {
            opened.push_back("rate");
            ccaClass = rate->m_class;
            previousRate = rate->m_previousRate;
            rate->m_rate = "10";
            return IDCANCEL;
        }
        if (auto* half = dynamic_cast<CHalfRuleDlg*>(dialog)) {
            opened.push_back("half-year");
            halfYearIn = half->m_choice;
            half->m_choice = 0;
            return IDOK;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// The pane's dialogs open where the user works: a double click on a green
// address cell opens the address and keeps what OK gives; one on a line
// brought from several places offers them; the apply-loss notice; a class
// chosen on S8 asks for its rate (read even after Cancel) or for the
// half-year rule; a double click on the client letter runs the frame's
// custom letter command.
TEST_F(EditingGuiTest, ThePanesDialogsOpenFromTheirCellsAndTheirAnswersAreKept) {
    PaneDialogAnswers answers;
    ASSERT_TRUE(AddFormPages(*view, forms::S50));
    host.selected = forms::S50;
    ASSERT_GE(view->ShowFormPage(forms::S50, 1), 1);
    view->LayOut();
    PumpWxFor(150);
    const int s50 = static_cast<int>(Sheet().GetIndex());
    DoubleClick(21, "B");
    EXPECT_TRUE(PumpWxUntil([&] { return !answers.opened.empty(); }, 3000));
    EXPECT_EQ(answers.addressIn, "12 Main St");
    EXPECT_EQ(Sheet().GetCellText(s50, 21, Col("F")), "99 Harbour Rd");
    SheetPane pane;
    pane.view = view;
    host.pane = &pane;
    EXPECT_EQ(view->OnCellAction(22, Col("C")), TRUE);
    EXPECT_EQ(answers.relatedIn, "T2_1!G18;T2_1!J18");
    ASSERT_EQ(pane.sheets, std::vector<CString>{"T2_1"});
    EXPECT_EQ(Sheet().GetIndex(), view->SheetIndexOf("T2_1"));
    EXPECT_EQ(Where(), std::make_pair(18L, Col("J")));
    host.pane = nullptr;
    view->OnUserCommand(DetailsViewCore::kApplyLossCode, 0);

    ASSERT_TRUE(AddFormPages(*view, forms::S8));
    host.selected = forms::S8;
    host.page = 2;
    ASSERT_GE(view->ShowFormPage(forms::S8, 2), 1);
    view->LayOut();
    PumpWxFor(150);
    const int s8 = static_cast<int>(Sheet().GetIndex());
    const auto pick = [&](long row, const char* text) {
        ASSERT_TRUE(view->SelectCell(row, Col("C")));
        PumpWxFor(100);
        ASSERT_TRUE(view->GetEditor()->IsEditorVisible())
            << Where().first << "," << Where().second;
        Type(text);
        view->CommitEditor(TRUE, FALSE);
        PumpWxFor(100);
    };
    pick(24, "1");
    EXPECT_DOUBLE_EQ(answers.ccaClass, 1);
    EXPECT_EQ(answers.previousRate, "6");
    EXPECT_DOUBLE_EQ(Sheet().GetCellValue(s8, 96, Col("U")), 10);
    pick(26, "12");
    EXPECT_EQ(answers.halfYearIn, 1);
    EXPECT_EQ(Sheet().GetCellText(s8, 26, Col("AL")), "X");
    const std::vector<std::string> expected = {"address", "related", "apply loss", "rate",
                                               "half-year"};
    EXPECT_EQ(answers.opened, expected);

    int letterCommands = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++letterCommands; },
                WxIdFromCommand(ID_CUSTOM_CLIENT_LETTER));
    ASSERT_TRUE(AddFormPages(*view, forms::CLIENTLETTER));
    host.selected = forms::CLIENTLETTER;
    host.page = 1;
    ASSERT_GE(view->ShowFormPage(forms::CLIENTLETTER, 1), 1);
    view->OnCellAction(5, 2);
    EXPECT_EQ(letterCommands, 1);
}

// The mouse alone: a click on an input cell opens its editor over the cell
// with the keyboard in it; what is typed there is committed by a click on
// another cell, whose editor opens in turn.
TEST_F(EditingGuiTest, AClickOpensTheCellsEditorAndAClickElsewhereCommits) {
    Click(21, "C");
    ASSERT_TRUE(PumpWxUntil([&] { return view->GetEditor()->IsEditorVisible(); }, 3000));
    EXPECT_EQ(Where(), std::make_pair(21L, Col("C")));
    ASSERT_TRUE(PumpWxUntil(
        [&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && focus == view->GetEditor()->GetVisibleEditor();
        },
        3000));
    Type("Filed by the mouse");
    Click(18, "G");
    const int sheet = static_cast<int>(Sheet().GetIndex());
    EXPECT_TRUE(PumpWxUntil([&] { return Entry(21, "C") == "Filed by the mouse"; }, 3000));
    EXPECT_EQ(Sheet().GetCellText(sheet, 21, Col("C")), "Filed by the mouse");
    EXPECT_TRUE(PumpWxUntil(
        [&] {
            return Where() == std::make_pair(18L, Col("G")) &&
                   view->GetEditor()->IsEditorVisible();
        },
        3000));
    Screenshot("editing_click.png");
}

} // namespace
