// The Options sheet with its "General" page, the frame's scaling after a new
// form font size, the colours of the forms and the wizard base with its
// restore window, in the program started for real in this process under
// Xvfb. xdotool clicks, types and measures as a user would; imagemagick
// keeps a screenshot of each window and reads its pixels; wx's modal hook
// answers the colour dialog; the message boxes and the folder choice are
// answered by a scripted responder.
#include "program_harness.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/BeginningDlg.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/FormColorsDlg.h"
#include "Ledgerly/shell/OpenReturn.h"
#include "Ledgerly/shell/OptionsSheet.h"
#include "Ledgerly/shell/ToRestoreDlg.h"
#include "Ledgerly/shell/WizParentDlg.h"
#include "platform/responder.h"
#include "platform/wx/controls/dialog_layouts.h"
#include "platform/wx/controls/wx_text.h"
#include "tests/program/gui_shell.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/modalhook.h>
#include <wx/simplebook.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <regex>

namespace {

std::string TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(HARBINLOW_BINARY_DIR) + "/testtmp/program_options_gui/" + info->name();
}

using gui_test::Shell;

// xdotool's measure of the visible window with that title.
wxRect XGeometry(const std::string& title) {
    const std::string out =
        Shell("xdotool search --onlyvisible --name '" + title + "' getwindowgeometry 2>/dev/null");
    std::smatch position, size;
    static const std::regex positionText(R"(Position: (-?\d+),(-?\d+))");
    static const std::regex sizeText(R"(Geometry: (\d+)x(\d+))");
    if (!std::regex_search(out, position, positionText) || !std::regex_search(out, size, sizeText))
        return wxRect();
    return wxRect(std::stoi(position[1]), std::stoi(position[2]), std::stoi(size[1]),
                  std::stoi(size[2]));
}

int VisibleWindowsNamed(const std::string& title) {
    const std::string out =
        Shell("xdotool search --onlyvisible --name '" + title + "' 2>/dev/null");
    return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

// GTK hands a press to the widget it last saw the pointer enter: the moves
// are handled before the click, as a user's hand gives them time to be.
void ClickAt(const wxPoint& screen) {
    Shell("xdotool mousemove " + std::to_string(screen.x + 3) + " " + std::to_string(screen.y));
    PumpFor(50);
    Shell("xdotool mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y));
    PumpFor(50);
    Shell("xdotool click 1");
}

// A desktop's window manager gives the keyboard to the window clicked; the
// bare X server the tests run on does not, and when a window that had the
// keyboard goes away the focus falls back to the root. The click therefore
// hands the focus to the window's top-level window first, as a user's
// desktop would.
void FocusTopLevelOf(wxWindow* window) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    const std::string title = wxGetTopLevelParent(window)->GetLabel().utf8_string();
    Shell("timeout 5 xdotool search --onlyvisible --name '^" +
          std::regex_replace(title, special, R"(\$&)") +
          "$' windowraise windowfocus --sync 2>/dev/null");
}

void Click(wxWindow* window) {
    ASSERT_NE(window, nullptr);
    FocusTopLevelOf(window);
    const wxRect r = window->GetScreenRect();
    ClickAt(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    PumpFor(150);
}

// Replaces the text of an edit as a user would: focus, select all, type.
void TypeInto(wxTextCtrl* edit, const std::string& text) {
    Click(edit);
    ASSERT_EQ(wxWindow::FindFocus(), edit) << "the click did not reach the edit";
    Shell("xdotool key ctrl+a BackSpace");
    if (!text.empty())
        Shell("xdotool type --delay 30 '" + text + "'");
    EXPECT_TRUE(PumpUntil([&] { return edit->GetValue() == wxString::FromUTF8(text); }, 3000))
        << "typed '" << text << "', the edit holds '" << edit->GetValue() << "'";
}

std::string Screenshot(const std::string& title, const std::string& name) {
    const std::string folder = std::string(HARBINLOW_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    const std::string shot = folder + "/" + name;
    Shell("import -window \"$(xdotool search --onlyvisible --name '" + title + "' | head -1)\" " +
          shot + " 2>/dev/null");
    EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0) << shot;
    return shot;
}

// The colour of one screen pixel, as imagemagick reads it: "r,g,b".
std::string ScreenPixel(const wxPoint& at) {
    const std::string out = Shell("import -window root -crop 1x1+" + std::to_string(at.x) + "+" +
                                  std::to_string(at.y) + " -depth 8 txt:- 2>/dev/null | tail -1");
    std::smatch rgb;
    static const std::regex text(R"(\((\d+),(\d+),(\d+))");
    return std::regex_search(out, rgb, text)
               ? rgb[1].str() + "," + rgb[2].str() + "," + rgb[3].str()
               : std::string("none");
}

wxPoint CentreOf(wxWindow* window) {
    const wxRect r = window->GetScreenRect();
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

COptionsSheet* ShownSheet() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<COptionsSheet*>(window); sheet && sheet->IsShown())
            return sheet;
    return nullptr;
}

// An open return as the frame sees it, without its windows.
class StandInReturn : public OpenReturn {
public:
    CString GetBusinessName() const override { return "Maple Ltd"; }
    bool HasDetailsView() const override { return false; }
    DetailsViewCore* GetDetailsView() const override { return nullptr; }
    CString GetRefCellText(long, long) const override { return CString(); }
    double GetRefCellValue(long, long) const override { return 0; }
    bool IsChanged() const override { return false; }
    BOOL SaveModifiedPrompt() override { return TRUE; }
    void SetClosing() override {}
    void Activate() override {}
    void HideArrow() override {}
    void PlaceArrowAgain() override {}
    int GetWindowNumber() const override { return -1; }
    void SetWindowNumber(int) override {}
};

class OptionsGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<ProgramHarness>(TestFolder());
        program->PresetOption("About Update Dialog Showing Once", 1);
        ASSERT_TRUE(program->Start());
        frame = program->Frame();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
        PumpFor(300);
        scope = std::make_unique<ResponderScope>(responder);
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    }
    void TearDown() override {
        if (frame)
            frame->Core().RemoveReturn(&openReturn);
        scope.reset();
        program->CloseAndExit();
    }
    void HideStartScreen() {
        frame->GetStartScreen()->Hide();
        PumpFor(200);
    }
    // Runs the sheet from the frame; steps run while it is shown. Steps that
    // fail before closing the sheet leave it to be closed here, so the test
    // reports them instead of waiting for its time limit.
    int RunSheet(int page, const std::function<void(COptionsSheet&)>& steps) {
        bool ran = false;
        // A window mapped under a resting pointer gets no pointer events
        // from it until GTK sees it leave: the pointer waits in a corner.
        Shell("xdotool mousemove 1 1");
        PumpFor(50);
        frame->CallAfter([&] {
            ASSERT_TRUE(PumpUntil([] { return ShownSheet() && ShownSheet()->IsShownOnScreen(); }));
            PumpFor(300);
            steps(*ShownSheet());
            ran = true;
            if (!PumpUntil([] { return !ShownSheet(); }, 5000)) {
                ADD_FAILURE() << "the steps left the Options sheet open";
                ShownSheet()->EndModal(wxID_CANCEL);
            }
        });
        const int result = frame->ShowOptions(page);
        EXPECT_TRUE(ran);
        return result;
    }
    std::vector<CString> Boxes() const {
        std::vector<CString> texts;
        for (const MessageBoxRequest& box : responder.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    std::unique_ptr<ProgramHarness> program;
    CMainFrame* frame = nullptr;
    ScriptedResponder responder;
    std::unique_ptr<ResponderScope> scope;
    StandInReturn openReturn;
};

wxTextCtrl* Edit(wxWindow& parent, UINT id) {
    return dynamic_cast<wxTextCtrl*>(parent.FindWindow(static_cast<int>(id)));
}

// The "General" page: the font size's limits with the message and focus,
// an empty "Saved Folder" taken and a missing one refused, the copies box
// enabling its edit and "...", the three "..." through the platform's
// folder choice, and OK storing the values.
TEST_F(OptionsGuiTest, TheGeneralPageChecksItsValuesBeforeTheyAreStored) {
    HideStartScreen();
    AppOptions& options = program->App().State().options;
    const std::string missing = TestFolder() + "/no such folder";
    const std::string chosen = TestFolder() + "/returns";
    std::filesystem::create_directories(chosen);
    responder.Answer(IDOK).Answer(IDOK);
    responder.ChooseFolderAnswer(chosen.c_str())
        .ChooseFolderAnswer((TestFolder() + "/netfile").c_str())
        .ChooseFolderAnswer((TestFolder() + "/copies").c_str());
    const int result = RunSheet(0, [&](COptionsSheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Options");
        EXPECT_EQ(sheet.GetBookCtrl()->GetPageText(0), "General");
        Screenshot("^Options$", "options_general.png");
        wxWindow& page = *sheet.GetBookCtrl()->GetPage(0);
        wxTextCtrl* fontSize = Edit(page, IDC_FORM_FONT_SIZE);
        wxTextCtrl* folder = Edit(page, IDC_SAVED_FOLDER);
        EXPECT_EQ(fontSize->GetValue(), "100");

        TypeInto(fontSize, "301");
        Click(sheet.FindWindow(wxID_OK));
        EXPECT_TRUE(sheet.IsShown());
        EXPECT_EQ(Boxes(), std::vector<CString>{"Font size should be 25 - 300."});
        EXPECT_EQ(wxWindow::FindFocus(), fontSize);

        TypeInto(fontSize, "300");
        TypeInto(folder, missing);
        Click(sheet.FindWindow(wxID_OK));
        EXPECT_TRUE(sheet.IsShown());
        ASSERT_EQ(Boxes().size(), 2u);
        EXPECT_EQ(Boxes()[1], CString(("'" + missing + "' does not exist.").c_str()));
        EXPECT_EQ(wxWindow::FindFocus(), folder);
        EXPECT_EQ(options.formFontSize, 100); // nothing stored yet

        // The copies box enables its edit and its "..." while ticked.
        auto* copy = dynamic_cast<wxCheckBox*>(page.FindWindow(IDC_SAVE_COPY));
        EXPECT_FALSE(copy->GetValue());
        EXPECT_FALSE(Edit(page, IDC_COPIES_FOLDER)->IsEnabled());
        Click(copy);
        EXPECT_TRUE(PumpUntil([&] { return Edit(page, IDC_COPIES_FOLDER)->IsEnabled(); }, 2000));
        EXPECT_TRUE(page.FindWindow(IDC_COPIES_FOLDER_BROWSE)->IsEnabled());

        // The three "..." through the folder choice, each starting at its
        // folder.
        Click(page.FindWindow(IDC_SAVED_FOLDER_BROWSE));
        Click(page.FindWindow(IDC_NETFILE_FOLDER_BROWSE));
        Click(page.FindWindow(IDC_COPIES_FOLDER_BROWSE));
        EXPECT_EQ(folder->GetValue(), wxString::FromUTF8(chosen));
        EXPECT_EQ(Edit(page, IDC_COPIES_FOLDER)->GetValue(),
                  wxString::FromUTF8(TestFolder() + "/copies"));

        Click(copy);
        EXPECT_TRUE(PumpUntil([&] { return !Edit(page, IDC_COPIES_FOLDER)->IsEnabled(); }, 2000));
        EXPECT_FALSE(page.FindWindow(IDC_COPIES_FOLDER_BROWSE)->IsEnabled());
        TypeInto(Edit(page, IDC_GIFI_REPORT_NOTE), "Prepared from the records");
        Click(sheet.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(options.formFontSize, 300);
    EXPECT_EQ(options.savedFolder, CString(chosen.c_str()));
    EXPECT_EQ(options.netfileSavedFolder, CString((TestFolder() + "/netfile").c_str()));
    EXPECT_EQ(options.copiesFileFolder, CString((TestFolder() + "/copies").c_str()));
    EXPECT_EQ(options.saveCopy, 0);
    EXPECT_EQ(options.gifiReportNote, "Prepared from the records");
    EXPECT_EQ(responder.PendingAnswers(), 0u);
    // An empty "Saved Folder" is taken.
    RunSheet(0, [&](COptionsSheet& sheet) {
        TypeInto(Edit(*sheet.GetBookCtrl()->GetPage(0), IDC_SAVED_FOLDER), "");
        Click(sheet.FindWindow(wxID_OK));
    });
    EXPECT_EQ(options.savedFolder, "");
}

// The start screen's "Web Access Code/EFiler" link opens the sheet through
// the frame; until the EFILE page exists it opens on "General". Cancel
// leaves the options as they were.
TEST_F(OptionsGuiTest, TheStartScreensLinkOpensTheSheet) {
    CBeginningDlg* startScreen = frame->GetStartScreen();
    ASSERT_TRUE(PumpUntil([&] { return startScreen->IsShownOnScreen(); }));
    AppOptions& options = program->App().State().options;
    bool seen = false;
    // The sheet runs modal inside the click's handling: a timer, which that
    // loop runs too, acts once it shows.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        COptionsSheet* sheet = ShownSheet();
        if (!sheet || !sheet->IsShownOnScreen())
            return;
        poll.Stop();
        seen = true;
        PumpFor(300);
        EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 0);
        TypeInto(Edit(*sheet->GetBookCtrl()->GetPage(0), IDC_FORM_FONT_SIZE), "150");
        Click(sheet->FindWindow(wxID_CANCEL));
    });
    poll.Start(50);
    Click(startScreen->FindWindow(IDC_BEGIN_EFILE));
    EXPECT_TRUE(PumpUntil([&] { return seen && !ShownSheet(); }, 10000));
    EXPECT_EQ(options.formFontSize, 100);
}

// A new form font size scales the frame by new / old and centres it, with
// a return open: 100 to 150 makes 800 x 600 into 1200 x 900; 100 to 50
// would make it 400 x 300, below the smallest frame, so it stays.
TEST_F(OptionsGuiTest, ANewFontSizeScalesTheFrameWithAReturnOpen) {
    HideStartScreen();
    frame->Core().AddReturn(&openReturn);
    const char* const title = "^Harbinlow T2 2025\\.2$";
    const struct {
        const char* size;
        wxSize expected;
    } steps[] = {{"150", wxSize(1200, 900)}, {"50", wxSize(800, 600)}};
    for (const auto& step : steps) {
        program->App().State().options.formFontSize = 100;
        frame->SetSize(wxRect(240, 212, 800, 600));
        ASSERT_TRUE(PumpUntil([&] { return XGeometry(title).GetSize() == wxSize(800, 600); }));
        EXPECT_EQ(RunSheet(0,
                           [&](COptionsSheet& sheet) {
                               TypeInto(Edit(*sheet.GetBookCtrl()->GetPage(0), IDC_FORM_FONT_SIZE),
                                        step.size);
                               Click(sheet.FindWindow(wxID_OK));
                           }),
                  IDOK);
        EXPECT_TRUE(PumpUntil([&] { return XGeometry(title).GetSize() == step.expected; }, 3000))
            << step.size << ": " << XGeometry(title).GetSize().x << " x "
            << XGeometry(title).GetSize().y;
    }
    // The 1200 x 900 frame sat in the middle of the 1280 x 1024 screen.
    frame->Core().RemoveReturn(&openReturn);
    program->App().State().options.formFontSize = 100;
    EXPECT_EQ(RunSheet(0,
                       [&](COptionsSheet& sheet) {
                           TypeInto(Edit(*sheet.GetBookCtrl()->GetPage(0), IDC_FORM_FONT_SIZE),
                                    "150");
                           Click(sheet.FindWindow(wxID_OK));
                       }),
              IDOK);
    PumpFor(300);
    EXPECT_EQ(XGeometry(title).GetSize(), wxSize(800, 600)) << "no return: no window changes";
    EXPECT_EQ(program->App().State().options.formFontSize, 150);
}

// The colour dialog answered by the modal hook.
class ColourAnswer : public wxExpectModalBase<wxColourDialog, ColourAnswer> {
public:
    explicit ColourAnswer(const wxColour& colour) : m_colour(colour) {}

protected:
    int OnInvoked(wxColourDialog* dialog) const override {
        EXPECT_TRUE(dialog->GetColourData().GetChooseFull());
        dialog->GetColourData().SetColour(m_colour);
        // GTK's dialog reads its colour back from its colour selection once
        // the hook has answered OK, so the selection is set too (its two
        // functions found at run time: the test does not link GTK itself).
        struct Rgba {
            double red, green, blue, alpha;
        } rgba{m_colour.Red() / 255.0, m_colour.Green() / 255.0, m_colour.Blue() / 255.0, 1.0};
        using GetSelection = void* (*)(void*);
        using SetRgba = void (*)(void*, const Rgba*);
        auto selection = reinterpret_cast<GetSelection>(
            ::dlsym(RTLD_DEFAULT, "gtk_color_selection_dialog_get_color_selection"));
        auto set = reinterpret_cast<SetRgba>(
            ::dlsym(RTLD_DEFAULT, "gtk_color_selection_set_current_rgba"));
        EXPECT_TRUE(selection && set);
        if (selection && set)
            set(selection(dialog->GetHandle()), &rgba);
        return wxID_OK;
    }

private:
    wxColour m_colour;
};

// White is refused and the previous colour kept; another colour paints its
// edit; OK stores the three colours; Reset then Cancel changes nothing.
TEST_F(OptionsGuiTest, TheColourDialogRefusesWhiteAndStoresOnOk) {
    HideStartScreen();
    AppOptions& options = program->App().State().options;
    auto* colors = new CFormColorsDlg(options, frame);
    ASSERT_TRUE(colors->Create(IDD_FORM_COLORS, frame));
    colors->Show();
    ASSERT_TRUE(PumpUntil([&] { return colors->IsShownOnScreen(); }));
    PumpFor(300);
    wxWindow* federal = colors->FindWindow(IDC_FEDERAL_COLOR);
    EXPECT_EQ(ScreenPixel(CentreOf(federal)), "209,226,255");

    responder.Answer(IDOK);
    wxTEST_DIALOG(Click(colors->FindWindow(IDC_CHOOSE_FEDERAL_COLOR)), ColourAnswer(*wxWHITE));
    EXPECT_EQ(Boxes(),
              std::vector<CString>{"White is a reserved color, please choose a different color."});
    EXPECT_EQ(colors->Colors().Color(FormColors::kFederal), RGB(209, 226, 255));
    wxTEST_DIALOG(Click(colors->FindWindow(IDC_CHOOSE_FEDERAL_COLOR)),
                  ColourAnswer(wxColour(250, 200, 40)));
    PumpFor(300);
    EXPECT_EQ(ScreenPixel(CentreOf(federal)), "250,200,40");
    Screenshot("^Change Background Color of Forms$", "form_colors.png");
    EXPECT_EQ(options.federalFormColor, 16769745); // not before OK
    Click(colors->FindWindow(IDOK));
    EXPECT_EQ(options.federalFormColor, static_cast<int>(RGB(250, 200, 40)));
    EXPECT_EQ(options.provincialFormColor, 15004132);
    EXPECT_EQ(options.worksheetColor, 16708583);
    colors->Destroy();

    // Reset, then Cancel: the options stay.
    auto* again = new CFormColorsDlg(options, frame);
    ASSERT_TRUE(again->Create(IDD_FORM_COLORS, frame));
    again->Show();
    ASSERT_TRUE(PumpUntil([&] { return again->IsShownOnScreen(); }));
    PumpFor(200);
    EXPECT_EQ(ScreenPixel(CentreOf(again->FindWindow(IDC_FEDERAL_COLOR))), "250,200,40");
    Click(again->FindWindow(IDC_RESET_COLORS));
    PumpFor(200);
    EXPECT_EQ(ScreenPixel(CentreOf(again->FindWindow(IDC_FEDERAL_COLOR))), "209,226,255");
    EXPECT_EQ(again->Colors().Color(FormColors::kFederal), RGB(209, 226, 255));
    Click(again->FindWindow(IDCANCEL));
    EXPECT_EQ(options.federalFormColor, static_cast<int>(RGB(250, 200, 40)));
    again->Destroy();
    PumpFor(100);
}

// A wizard of two pages on the wizard base.
constexpr UINT kTestWizardTemplate = 23060;
constexpr UINT kPlaceholder = 1173, kTitle = 1001, kSecond = 1307, kBand = 1175;

class TestWizard : public CWizParentDlg {
public:
    TestWizard(const AppOptions& options, CWnd* parent)
        : CWizParentDlg(kPlaceholder, kTestWizardTemplate, kTitle, kSecond, kBand, options,
                        parent) {}

protected:
    TStackedPage* CreatePage(UINT pageId) override {
        auto* page = new TStackedPage();
        page->Create(Book(), static_cast<int>(pageId));
        new wxStaticText(page, wxID_ANY, wxString::Format("Page %u", pageId), wxPoint(10, 10));
        return page;
    }
};

void RegisterTestWizardLayout() {
    DialogTemplate layout;
    layout.title = "Test Wizard";
    layout.rect = RECT{0, 0, 520, 360};
    auto item = [](const char* className, const char* text, int id, RECT rect) {
        DialogItemTemplate i;
        i.className = className;
        i.text = text;
        i.id = id;
        i.rect = rect;
        return i;
    };
    layout.items = {item("STATIC", "Review and File", kTitle, RECT{16, 10, 400, 32}),
                    item("STATIC", "Step 1 of 2", kSecond, RECT{16, 36, 400, 54}),
                    item("STATIC", "", kBand, RECT{0, 62, 520, 64}),
                    item("STATIC", "", kPlaceholder, RECT{16, 72, 504, 310}),
                    item("BUTTON", "Cancel", IDCANCEL, RECT{420, 320, 504, 348})};
    RegisterDialogLayout("HarbinlowTests", kTestWizardTemplate, layout);
}

// The wizard base: "Hide Wizard" gives IsAutoHide, the title font and the
// white band, one restore window however often the wizard hides, a click
// on it or F7 bringing the wizard back, and the restore window gone with
// the wizard.
TEST_F(OptionsGuiTest, TheWizardHidesBehindOneRestoreWindow) {
    HideStartScreen();
    RegisterTestWizardLayout();
    AppOptions& options = program->App().State().options;
    options.hideWizard = 1;
    EXPECT_TRUE(TestWizard(options, frame).IsAutoHide());
    options.hideWizard = 0;
    auto* wizard = new TestWizard(options, frame);
    EXPECT_FALSE(wizard->IsAutoHide());
    ASSERT_TRUE(wizard->Create(kTestWizardTemplate, frame));
    ASSERT_TRUE(wizard->SetPage(2));
    ASSERT_TRUE(wizard->SetPage(1));
    EXPECT_EQ(wizard->GetActivePageId(), 1u);
    EXPECT_NE(wizard->GetPage(2), nullptr);
    wizard->Show();
    ASSERT_TRUE(PumpUntil([&] { return wizard->IsShownOnScreen(); }));
    PumpFor(300);
    Screenshot("^Test Wizard$", "wizard_base.png");
    const wxFont title = wizard->FindWindow(kTitle)->GetFont();
    EXPECT_EQ(title.GetFaceName(), "Liberation Sans");
    EXPECT_EQ(title.GetWeight(), wxFONTWEIGHT_BOLD);
    // The band is white above the band control, the rest of the dialog not.
    const wxPoint origin = wizard->ClientToScreen(wxPoint(0, 0));
    EXPECT_EQ(ScreenPixel(origin + wxPoint(510, 58)), "255,255,255");
    EXPECT_NE(ScreenPixel(origin + wxPoint(510, 316)), "255,255,255");

    // F7 without a hidden wizard does nothing.
    EXPECT_FALSE(CToRestoreDlg::RestoreHiddenWizard());

    wizard->HideToRestoreWindow();
    CToRestoreDlg* restore = wizard->RestoreWindow();
    ASSERT_NE(restore, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return restore->IsShownOnScreen(); }));
    EXPECT_FALSE(wizard->IsShown());
    EXPECT_EQ(restore->GetTitle(), "To Display");
    PumpFor(300);
    Screenshot("^To Display$", "restore_window.png");

    // A click on the restore window brings the wizard back.
    Click(restore->FindWindow(IDC_TO_RESTORE_TEXT));
    EXPECT_TRUE(PumpUntil([&] { return wizard->IsShownOnScreen() && !restore->IsShown(); }));

    // Hiding again reuses the one window.
    wizard->HideToRestoreWindow();
    EXPECT_EQ(wizard->RestoreWindow(), restore);
    ASSERT_TRUE(PumpUntil([&] { return restore->IsShownOnScreen(); }));
    PumpFor(200);
    EXPECT_EQ(VisibleWindowsNamed("^To Display$"), 1);

    // F7 in the main window (its accelerator's command) brings it back.
    wxCommandEvent f7(wxEVT_MENU, WxIdFromCommand(ID_SHOW_WIZARD));
    frame->GetEventHandler()->ProcessEvent(f7);
    EXPECT_TRUE(PumpUntil([&] { return wizard->IsShownOnScreen() && !restore->IsShown(); }));

    // F7 pressed in the restore window does the same.
    wizard->HideToRestoreWindow();
    ASSERT_TRUE(PumpUntil([&] { return restore->IsShownOnScreen(); }));
    PumpFor(200);
    Shell("xdotool search --onlyvisible --name '^To Display$' windowfocus --sync key F7");
    EXPECT_TRUE(PumpUntil([&] { return wizard->IsShownOnScreen() && !restore->IsShown(); }));

    // Destroying the hidden wizard takes the restore window with it.
    wizard->HideToRestoreWindow();
    ASSERT_TRUE(PumpUntil([&] { return restore->IsShownOnScreen(); }));
    wizard->Destroy();
    EXPECT_TRUE(PumpUntil([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<CToRestoreDlg*>(window))
                return false;
        return true;
    }));
    EXPECT_EQ(VisibleWindowsNamed("^To Display$"), 0);
    EXPECT_FALSE(CToRestoreDlg::RestoreHiddenWizard());
    UnregisterDialogLayouts("HarbinlowTests");
}

} // namespace
