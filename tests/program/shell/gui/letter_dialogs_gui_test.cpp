// The client letter's dialogs and the worksheet pane's small dialogs, in
// the program started for real in this process under Xvfb: xdotool clicks
// and types as a user would, imagemagick keeps a screenshot of each
// window, wx's modal hook answers the template-name question, and the
// message boxes are answered by a scripted responder.
#include "program_harness.h"

#include "Ledgerly/forms/ClientLetterFields.h"
#include "Ledgerly/forms/ClientLetterTemplates.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AddressDlg.h"
#include "Ledgerly/shell/AddressRecord.h"
#include "Ledgerly/shell/ClientLetterDlgs.h"
#include "Ledgerly/shell/CurrentDCNDlg.h"
#include "Ledgerly/shell/EnterValueDlg.h"
#include "Ledgerly/shell/LossAndRateDlgs.h"
#include "Ledgerly/shell/PaneNoteDlgs.h"
#include "VexaExt/small/window/PictureBox.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

std::string LetterTestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(HARBINLOW_BINARY_DIR) + "/testtmp/program_letter_dialogs_gui/" +
           info->name();
}

std::string RunShell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The bare X server has no window manager: the window is raised and given
// the keyboard first, as a user's desktop would on a click.
void RaiseAndFocus(wxWindow* window) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    const std::string title = wxGetTopLevelParent(window)->GetLabel().utf8_string();
    RunShell("timeout 5 xdotool search --onlyvisible --name '^" +
             std::regex_replace(title, special, R"(\$&)") +
             "$' windowraise windowfocus --sync 2>/dev/null");
}

// GTK hands a press to the widget it last saw the pointer enter: the moves
// come before the click.
void ClickOn(wxWindow* window) {
    ASSERT_NE(window, nullptr);
    RaiseAndFocus(window);
    const wxRect r = window->GetScreenRect();
    const int x = r.x + r.width / 2, y = r.y + r.height / 2;
    RunShell("xdotool mousemove " + std::to_string(x + 3) + " " + std::to_string(y));
    PumpFor(50);
    RunShell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
    PumpFor(50);
    RunShell("xdotool click 1");
    PumpFor(150);
}

void TypeKeys(const std::string& text) {
    RunShell("xdotool type --delay 30 '" + text + "'");
    PumpFor(200);
}

std::string Shot(wxWindow* window, const std::string& name) {
    const std::string folder = std::string(HARBINLOW_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    const std::string shot = folder + "/" + name;
    const std::string title = wxGetTopLevelParent(window)->GetLabel().utf8_string();
    RunShell("import -window \"$(xdotool search --onlyvisible --name '^" + title +
             "$' | head -1)\" " + shot + " 2>/dev/null");
    EXPECT_TRUE(std::filesystem::exists(shot) && std::filesystem::file_size(shot) > 0) << shot;
    return shot;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Answers the template-name question with the next name, OK; Cancel once
// the names run out.
class NameAnswers : public wxModalDialogHook {
public:
    explicit NameAnswers(std::vector<CString> names) : m_names(std::move(names)) { Register(); }
    ~NameAnswers() override { Unregister(); }
    int asked = 0;

protected:
    int Enter(wxDialog* dialog) override {
        auto* prompt = dynamic_cast<CEnterValueDlg*>(dialog);
        if (!prompt)
            return wxID_NONE;
        if (asked >= static_cast<int>(m_names.size()))
            return IDCANCEL;
        prompt->m_value = m_names[asked++];
        return IDOK;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<CString> m_names;
};

class LetterDialogsGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<ProgramHarness>(LetterTestFolder());
        program->PresetOption("About Update Dialog Showing Once", 1);
        ASSERT_TRUE(program->Start());
        frame = program->Frame();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnScreen(); }));
        frame->Core().ShowStartScreen(false);
        PumpFor(300);
        scope = std::make_unique<ResponderScope>(responder);
        responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    }
    void TearDown() override {
        for (wxDialog* dialog : shown)
            dialog->Destroy();
        PumpFor(100);
        scope.reset();
        program->CloseAndExit();
    }
    AppOptions& Options() { return program->App().State().options; }
    // Makes, fills and shows a dialog modeless, so the test can drive it;
    // TearDown destroys it whatever happened.
    template <class Dialog>
    Dialog* Open(Dialog* dialog, UINT id) {
        shown.push_back(dialog);
        RunShell("xdotool mousemove 1 1");
        PumpFor(50);
        EXPECT_TRUE(dialog->Create(id, frame));
        dialog->OnInitDialog();
        dialog->Show();
        EXPECT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
        PumpFor(300);
        RaiseAndFocus(dialog);
        return dialog;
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
    std::vector<wxDialog*> shown;
};

template <class T>
T* Control(wxWindow* dialog, UINT id) {
    return dynamic_cast<T*>(dialog->FindWindow(static_cast<int>(id)));
}

// "ZZ" shows as "Other" with its code and is kept; 31 characters are refused
// with the line focused; the postal code loses its blanks; "&Remove"
// empties the record.
TEST_F(LetterDialogsGuiTest, TheAddressDialogChecksAndBuildsTheRecord) {
    AddressFields fields{"12 Main St", "", "Springfield", "ZZ", "US", "90210"};
    auto* dialog = Open(new CAddressDlg(frame), IDD_ADDRESS);
    dialog->m_record = BuildAddressRecord(fields);
    dialog->OnInitDialog();
    PumpFor(200);
    auto* province = Control<wxChoice>(dialog, IDC_ADDRESS_PROVINCE);
    auto* other = Control<wxTextCtrl>(dialog, IDC_ADDRESS_OTHER_CODE);
    ASSERT_TRUE(province && other);
    EXPECT_EQ(province->GetStringSelection(), "Other");
    EXPECT_TRUE(other->IsShown());
    EXPECT_EQ(other->GetValue(), "ZZ");
    EXPECT_EQ(Control<wxChoice>(dialog, IDC_ADDRESS_COUNTRY)->GetStringSelection(),
              "US: United States of America (the)");
    Shot(dialog, "address_dialog.png");

    auto* line1 = Control<wxTextCtrl>(dialog, IDC_ADDRESS_LINE1);
    line1->ChangeValue(wxString('a', 31));
    responder.Answer(IDOK);
    ClickOn(dialog->FindWindow(IDOK));
    EXPECT_EQ(Boxes(), std::vector<CString>{"Line Address exceeds maximum 30 Characters"});
    EXPECT_EQ(wxWindow::FindFocus(), line1);
    EXPECT_TRUE(dialog->IsShown());

    line1->ChangeValue(wxString('a', 30));
    Control<wxTextCtrl>(dialog, IDC_ADDRESS_POSTAL)->ChangeValue("902 10");
    ClickOn(dialog->FindWindow(IDOK));
    const AddressFields back = SplitAddressRecord(dialog->m_record);
    EXPECT_EQ(back.line1, CString('a', 30));
    EXPECT_EQ(back.province, "ZZ");
    EXPECT_EQ(back.country, "US");
    EXPECT_EQ(back.postal, "90210");

    // Choosing a listed province hides the code's edit.
    province->SetSelection(province->FindString("ON", false) >= 0 ? province->FindString("ON")
                                                                   : 1);
    wxCommandEvent chosen(wxEVT_CHOICE, IDC_ADDRESS_PROVINCE);
    chosen.SetInt(province->GetSelection());
    province->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_FALSE(other->IsShown());

    dialog->Show();
    ClickOn(dialog->FindWindow(IDC_ADDRESS_REMOVE));
    EXPECT_EQ(dialog->m_record, "");
}

// 1234 shows as 00001234; "12ab" typed stores 12; Cancel stores nothing.
TEST_F(LetterDialogsGuiTest, TheDocumentControlNumberIsShownPaddedAndStoredAsTyped) {
    Options().efileInfo.efileNumber = "A1B2C";
    Options().documentControlNumber = 1234;
    auto* dialog = Open(new CCurrentDCNDlg(Options(), frame), IDD_CURRENT_DCN);
    auto* number = Control<wxTextCtrl>(dialog, IDC_DCN_NUMBER);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(Control<wxTextCtrl>(dialog, IDC_DCN_EFILE_NUMBER)->GetValue(), "A1B2C");
    EXPECT_EQ(number->GetValue(), "00001234");
    Shot(dialog, "current_dcn.png");
    ClickOn(number);
    ASSERT_EQ(wxWindow::FindFocus(), number) << "the click did not reach the edit";
    RunShell("xdotool key ctrl+a BackSpace");
    TypeKeys("12ab");
    EXPECT_EQ(number->GetValue(), "12ab");
    ClickOn(dialog->FindWindow(IDCANCEL));
    EXPECT_EQ(Options().documentControlNumber, 1234);
    dialog->Show();
    ClickOn(dialog->FindWindow(IDOK));
    EXPECT_EQ(Options().documentControlNumber, 12);
}

// The rate list of a class, its first prefix match, the default when the
// dialog closes otherwise; the apply-loss picture from the installation.
TEST_F(LetterDialogsGuiTest, TheCcaRateAndTheApplyLossNotice) {
    auto* rate = new CCCARateDlg(frame);
    rate->m_class = 56;
    rate->m_previousRate = "55";
    Open(rate, IDD_CCA_RATE);
    auto* rates = Control<wxChoice>(rate, IDC_CCA_RATES);
    ASSERT_NE(rates, nullptr);
    EXPECT_EQ(rates->GetCount(), 4u);
    EXPECT_EQ(rates->GetStringSelection(), "55");
    Shot(rate, "cca_rate.png");
    rates->SetSelection(3);
    ClickOn(rate->FindWindow(IDOK));
    EXPECT_EQ(rate->m_rate, "100");

    auto* closed = new CCCARateDlg(frame);
    closed->m_class = 47;
    closed->m_previousRate = "30";
    Open(closed, IDD_CCA_RATE);
    EXPECT_EQ(Control<wxChoice>(closed, IDC_CCA_RATES)->GetStringSelection(), "30");
    closed->Close();
    PumpFor(100);
    EXPECT_EQ(closed->m_rate, "8");

    // The installation's picture, as the build made it.
    std::filesystem::copy_file(std::string(HARBINLOW_BINARY_DIR) + "/T2Data/applylosssample.bmp",
                               program->Folder() + "/install/T2Data/applylosssample.bmp",
                               std::filesystem::copy_options::overwrite_existing);
    auto* loss = Open(new CApplyLossMsgDlg(frame), IDD_APPLY_LOSS);
    ASSERT_NE(loss->Picture(), nullptr);
    EXPECT_TRUE(loss->Picture()->Path().Find("T2Data/applylosssample.bmp") >= 0);
    EXPECT_EQ(loss->Picture()->Dimensions().bmWidth, 440);
    EXPECT_EQ(loss->Picture()->Dimensions().bmHeight, 180);
    Shot(loss, "apply_loss.png");
}

// The half rule exchanges 0 and 1; the related forms list their titles and
// give the chosen sheet and cell; the note window hides on its timer.
TEST_F(LetterDialogsGuiTest, TheHalfRuleRelatedFormsAndNoteWindow) {
    auto* half = new CHalfRuleDlg(frame);
    half->m_choice = 1;
    Open(half, IDD_HALF_RULE);
    EXPECT_TRUE(Control<wxRadioButton>(half, IDC_HALF_RULE_NO)->GetValue());
    Shot(half, "half_rule.png");
    ClickOn(half->FindWindow(IDC_HALF_RULE_YES));
    ClickOn(half->FindWindow(IDOK));
    EXPECT_EQ(half->m_choice, 0);

    // The titles come from the installation's Vexa.dat, as the build made it.
    std::filesystem::copy_file(std::string(HARBINLOW_BINARY_DIR) + "/T2Data/Vexa.dat",
                               program->Folder() + "/install/T2Data/Vexa.dat",
                               std::filesystem::copy_options::overwrite_existing);
    auto* related = new CRelatedFormsDlg(frame);
    related->m_list = "S8!A10;T2_1!B5";
    Open(related, IDD_RELATED_FORMS);
    auto* list = Control<wxListBox>(related, IDC_RELATED_LIST);
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_FALSE(list->GetString(0).empty());
    EXPECT_FALSE(list->GetString(1).empty());
    PumpFor(300);
    EXPECT_EQ(CStringFromWx(list->GetString(0)), GetFormTitle(GetFormTypeFromName("S8"), nullptr, -1));
    EXPECT_EQ(CStringFromWx(list->GetString(1)), GetFormTitle(GetFormTypeFromName("T2"), nullptr, -1));
    Shot(related, "related_forms.png");
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    ClickOn(related->FindWindow(IDOK)); // nothing chosen: nothing happens
    EXPECT_TRUE(related->IsShown());
    list->SetSelection(1);
    ClickOn(related->FindWindow(IDOK));
    EXPECT_FALSE(related->IsShown());
    EXPECT_EQ(related->m_sheet, "T2_1");
    EXPECT_EQ(related->m_cell, "B5");

    auto* empty = new CRelatedFormsDlg(frame);
    Open(empty, IDD_RELATED_FORMS);
    EXPECT_EQ(Control<wxListBox>(empty, IDC_RELATED_LIST)->GetCount(), 0u);
    ClickOn(empty->FindWindow(IDOK));
    EXPECT_TRUE(empty->IsShown());

    auto* note = new CFormHelpDlg(frame);
    shown.push_back(note);
    ASSERT_TRUE(note->Create(IDD_FORM_HELP, frame));
    note->SetText("A note on\r\nthis form.");
    note->Show();
    ASSERT_TRUE(PumpUntil([&] { return note->IsShownOnScreen(); }));
    EXPECT_EQ(note->GetText(), "A note on\nthis form.");
    EXPECT_EQ(note->m_form, 26u);
    note->StartHideTimer(200);
    EXPECT_TRUE(PumpUntil([&] { return !note->IsShown(); }, 3000));
}

// The custom letter: the built-in text for an empty letter, a field at the
// caret, the option 0 without typing and 1 after a character; a name that
// exists asks to replace it and Cancel asks for another name.
TEST_F(LetterDialogsGuiTest, TheCustomLetterDialogEditsAndSavesTemplates) {
    WriteFile(program->Folder() + "/install/T2Data/ClientLetterTempl.dat",
              "Built-in line\r\nSecond\r\n");
    auto* dialog = new CCustomClientLetterDlg(Options(), frame);
    dialog->m_fieldNames.Copy(ClientLetterFieldNames());
    Open(dialog, IDD_CUSTOM_CLIENT_LETTER);
    wxTextCtrl* edit = dialog->LetterEdit();
    EXPECT_EQ(edit->GetValue(), "Built-in line\nSecond\n");
    EXPECT_TRUE(Boxes().empty());

    // Insert at the caret, with the fourth field chosen.
    dialog->FieldList()->SetSelection(3);
    edit->SetInsertionPoint(5);
    ClickOn(dialog->FindWindow(IDC_LETTER_INSERT));
    EXPECT_EQ(edit->GetValue(), "Built{Client Sign First Name}-in line\nSecond\n");
    Shot(dialog, "custom_client_letter.png");

    // Saving: "Mine" is free; saving again under it asks, Cancel asks for
    // another name ("Other").
    {
        NameAnswers names({"Mine"});
        ClickOn(dialog->FindWindow(IDC_LETTER_SAVE));
        EXPECT_EQ(names.asked, 1);
    }
    const std::string mine = std::string(ClientLetterTemplateFolder()) + "/Mine.tpl";
    ASSERT_TRUE(std::filesystem::exists(mine));
    {
        std::ifstream in(mine, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                  "Built{Client Sign First Name}-in line\r\nSecond\r\n");
    }
    {
        NameAnswers names({"Mine", "Other"});
        responder.Answer(IDCANCEL);
        ClickOn(dialog->FindWindow(IDC_LETTER_SAVE));
        EXPECT_EQ(names.asked, 2);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_TRUE(Boxes()[0].Find("The template '") == 0);
        EXPECT_TRUE(Boxes()[0].Find("Mine.tpl' already exists.\nDo you want to replace it?") > 0);
    }
    EXPECT_TRUE(std::filesystem::exists(std::string(ClientLetterTemplateFolder()) + "/Other.tpl"));
    {
        // Only removed characters: the file is ".tpl".
        NameAnswers names({"..."});
        ClickOn(dialog->FindWindow(IDC_LETTER_SAVE));
    }
    EXPECT_TRUE(std::filesystem::exists(std::string(ClientLetterTemplateFolder()) + "/.tpl"));

    // OK without typing keeps the option; one typed character makes it 1.
    dialog->m_option = 0;
    ClickOn(dialog->FindWindow(IDOK));
    EXPECT_EQ(dialog->m_option, 0);
    EXPECT_FALSE(dialog->m_modified);
    dialog->Show();
    dialog->OnInitDialog();
    PumpFor(200);
    ClickOn(edit);
    ASSERT_EQ(wxWindow::FindFocus(), edit) << "the click did not reach the edit";
    TypeKeys("x");
    ClickOn(dialog->FindWindow(IDOK));
    EXPECT_EQ(dialog->m_option, 1);
    EXPECT_TRUE(dialog->m_modified);
}

// A template folder that cannot be made says so, with its path.
TEST_F(LetterDialogsGuiTest, ATemplateFolderThatCannotBeMadeIsTold) {
    const std::string folder = std::string(ClientLetterTemplateFolder());
    std::filesystem::remove_all(folder);
    WriteFile(folder, "a file in the way");
    responder.Answer(IDOK);
    auto* dialog = new CCustomClientLetterDlg(Options(), frame);
    dialog->m_letterText = "Own text";
    Open(dialog, IDD_CUSTOM_CLIENT_LETTER);
    EXPECT_EQ(Boxes(), std::vector<CString>{"Failed to create folder '" + CString(folder.c_str()) +
                                            "'."});
    EXPECT_EQ(dialog->LetterEdit()->GetValue(), "Own text");
}

// The load dialog: the folder's templates, the preview and the default
// box; deleting the last selects the first, deleting the only one leaves
// the list empty; Load without one says so; Load Built-in empties the
// default.
TEST_F(LetterDialogsGuiTest, TheLoadDialogListsPreviewsDeletesAndMarksTheDefault) {
    const std::string folder = std::string(ClientLetterTemplateFolder());
    WriteFile(folder + "/Alpha.tpl", "Alpha text\r\n");
    WriteFile(folder + "/Beta.tpl", "Beta text\r\n");
    WriteFile(folder + "/notes.txt", "not a template");
    WriteFile(program->Folder() + "/install/T2Data/ClientLetterTempl.dat", "Built-in\r\n");
    Options().defaultClientLetterTemplate = "beta";
    auto* dialog = Open(new CLoadClientLetterDlg(Options(), frame), IDD_LOAD_CLIENT_LETTER);
    auto* list = Control<wxListBox>(dialog, IDC_TEMPLATE_LIST);
    auto* preview = Control<wxTextCtrl>(dialog, IDC_TEMPLATE_PREVIEW);
    auto* box = Control<wxCheckBox>(dialog, IDC_TEMPLATE_DEFAULT);
    ASSERT_TRUE(list && preview && box);
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetSelection(), 0);
    const int beta = list->FindString("Beta");
    ASSERT_GE(beta, 0);
    list->SetSelection(beta);
    dialog->OnSelectTemplate();
    EXPECT_EQ(preview->GetValue(), "Beta text\n");
    EXPECT_TRUE(box->GetValue()); // names compared without regard to case
    PumpFor(300);
    Shot(dialog, "load_template.png");
    ClickOn(box);
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(dialog->m_defaultName, "");
    ClickOn(box);
    EXPECT_EQ(dialog->m_defaultName, "Beta");

    // Delete the last entry: the first is selected.
    list->SetSelection(1);
    const wxString last = list->GetString(1);
    responder.Answer(IDOK);
    ClickOn(dialog->FindWindow(IDC_TEMPLATE_DELETE));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Do you want to delete template '" + CStringFromWx(last) + "'?");
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + last.utf8_string() + ".tpl"));
    ASSERT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(preview->GetValue(), "");
    // Delete the only one: an empty list; Load then says so.
    responder.Answer(IDOK);
    ClickOn(dialog->FindWindow(IDC_TEMPLATE_DELETE));
    EXPECT_EQ(list->GetCount(), 0u);
    responder.Answer(IDOK);
    ClickOn(dialog->FindWindow(IDOK));
    EXPECT_EQ(Boxes().back(), "No template to load.");
    EXPECT_TRUE(dialog->IsShown());

    ClickOn(dialog->FindWindow(IDC_TEMPLATE_BUILT_IN));
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialog->m_preview, "Built-in\r\n");
    EXPECT_EQ(Options().defaultClientLetterTemplate, "");
    EXPECT_EQ(dialog->m_option, 0);
}

} // namespace
