// The comments dialog and the Add Forms dialog under Xvfb, answered through
// wx's modal-dialog hook: a stored total line comes off with the box
// ticked, typing recomputes the total, Save keeps the total line and
// refuses an empty comment, Delete ends with -1; the catalogue opens
// preselected with its caption, a keyword narrows it once the timer ticks,
// and Add takes the only row.
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/CommentsDlg.h"
#include "Ledgerly/shell/FoldersView.h"
#include "Ledgerly/shell/FormsDlg.h"
#include "Ledgerly/shell/FormsTreeCtrl.h"
#include "VexaExt/lists/window/ToolTipTreeCtrl.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"
#include "tests/platform_wx/wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

template <class Dialog> class Answer : public wxExpectModalBase<Dialog, Answer<Dialog>> {
public:
    explicit Answer(std::function<int(Dialog*)> act) : m_act(std::move(act)) {}

protected:
    int OnInvoked(Dialog* dialog) const override { return m_act(dialog); }

private:
    std::function<int(Dialog*)> m_act;
};

template <class T> T* Control(wxWindow* dialog, int id) {
    return dynamic_cast<T*>(dialog->FindWindow(id));
}

TEST(CommentsDlgGuiTest, TheTotalLineComesOffAndBackAndDeleteRemoves) {
    ScriptedResponder responder;
    responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    ResponderScope scope(responder);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
    frame->Show();

    auto* dialog = new CCommentsDlg(frame);
    dialog->m_text = "$100\r\n$ -30\r\n*Total= $70";
    CString shown, totalShown, retyped;
    bool ticked = false, deleteEnabled = false;
    responder.Answer(IDOK);
    INT_PTR result = 0;
    wxTEST_DIALOG(result = dialog->DoModal(), Answer<CCommentsDlg>([&](CCommentsDlg* d) {
                      auto* edit = Control<wxTextCtrl>(d, IDC_COMMENT_TEXT);
                      auto* total = Control<wxTextCtrl>(d, IDC_COMMENT_TOTAL);
                      auto* box = Control<wxCheckBox>(d, IDC_COMMENT_ADD_UP);
                      auto* remove = Control<wxButton>(d, IDC_COMMENT_DELETE);
                      if (!edit || !total || !box || !remove)
                          return static_cast<int>(IDCANCEL);
                      shown = CStringFromWx(edit->GetValue());
                      totalShown = CStringFromWx(total->GetValue());
                      ticked = box->GetValue();
                      deleteEnabled = remove->IsEnabled();
                      edit->SetValue("");
                      d->OnOK(); // refused: "Please enter Comments."
                      edit->SetValue("-$1,000.99\n$1 000\n$25");
                      retyped = CStringFromWx(total->GetValue());
                      d->OnOK();
                      return static_cast<int>(IDOK);
                  }));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, "$100\r\n$ -30");
    EXPECT_EQ(totalShown, "$70");
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(deleteEnabled);
    EXPECT_EQ(retyped, "$25");
    // The edit's line breaks are kept as CR LF, the stored form.
    EXPECT_EQ(dialog->m_text, "-$1,000.99\r\n$1 000\r\n$25\r\n*Total= $25");
    ASSERT_EQ(responder.MessageBoxes().size(), 1u);
    EXPECT_EQ(responder.MessageBoxes()[0].text, "Please enter Comments.");

    auto* removing = new CCommentsDlg(frame);
    removing->m_text = "note";
    wxTEST_DIALOG(result = removing->DoModal(), Answer<CCommentsDlg>([&](CCommentsDlg* d) {
                      if (auto* remove = Control<wxButton>(d, IDC_COMMENT_DELETE)) {
                          wxCommandEvent click(wxEVT_BUTTON, IDC_COMMENT_DELETE);
                          click.SetEventObject(remove);
                          remove->ProcessWindowEvent(click);
                      }
                      return d->GetReturnCode();
                  }));
    EXPECT_EQ(result, -1);
    frame->Destroy();
    PumpWxFor(50);
}

// An installation whose Vexa.dat titles a few forms.
void InstallTitles() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    const std::filesystem::path install =
        std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
        "forms_dlg_install";
    std::filesystem::create_directories(install / "T2Data");
    std::ofstream(install / "T2Data" / "Vexa.dat")
        << "[TITLES]\r\nT2=T2,Jacket\r\nS100=S100,Balance sheet information\r\n"
           "S125=S125,Income statement information\r\nS101=S101,Opening balance sheet\r\n"
           "S24=S24,First-time filer, after incorporation\r\n";
    std::ofstream(install / "registry-machine.txt")
        << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
        << install.string() << "\"\n";
    ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
}

TEST(FormsDlgGuiTest, TheCatalogueOpensPreselectedAndAKeywordNarrowsIt) {
    InstallTitles();
    ScriptedResponder responder;
    responder.SetFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    ResponderScope scope(responder);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
    frame->Show();
    auto* dialog = new CFormsDlg(frame);
    dialog->m_catalogue = 3;
    CString caption;
    long gifiRows = 0;
    std::size_t narrowed = 0;
    INT_PTR result = 0;
    wxTEST_DIALOG(result = dialog->DoModal(), Answer<CFormsDlg>([&](CFormsDlg* d) {
                      caption = CStringFromWx(d->GetTitle());
                      auto* list = Control<wxListCtrl>(d, IDC_FORMS_LIST);
                      auto* keyword = Control<wxTextCtrl>(d, IDC_FORMS_KEYWORD);
                      if (!list || !keyword)
                          return static_cast<int>(IDCANCEL);
                      gifiRows = list->GetItemCount();
                      keyword->SetValue("schedule100");
                      // Two ticks of the rest timer: the keyword rests.
                      PumpWxUntil([&] { return d->Rows().size() == 1; }, 2000);
                      narrowed = d->Rows().size();
                      d->OnOK();
                      return static_cast<int>(d->m_chosen.empty() ? IDCANCEL : IDOK);
                  }));
    EXPECT_EQ(caption, "Forms - Harbinlow T2 2025.2");
    EXPECT_GT(gifiRows, 0);
    EXPECT_EQ(narrowed, 1u);
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(dialog->m_chosen.size(), 1u);
    EXPECT_EQ(dialog->m_chosen[0], 78u);
    frame->Destroy();
    PumpWxFor(50);
}

// What Python's configparser reads for a key of the titles file after its
// first comma.
std::string TitleAfterComma(const std::string& vexa, const char* key) {
    const std::string command = std::string("/usr/bin/python3 ") + TREE_TIP_PEER + " '" + vexa +
                                "' " + key;
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// The pane's tree takes its tips from the installation's titles file,
// and a commented form's from its comment with the line breaks as blanks;
// the pointer resting on the item's label shows the tip.
TEST(FoldersViewGuiTest, TreeTipsComeFromTheTitlesFileOrTheComment) {
    InstallTitles();
    const std::string vexa = std::string(std::getenv("HARBINLOW_INSTALL_DIR")) + "/T2Data/Vexa.dat";
    const std::string expected = TitleAfterComma(vexa, "S24");
    ASSERT_FALSE(expected.empty()) << "the titles file's peer did not answer";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tips", wxPoint(40, 40), wxSize(300, 400));
    auto* pane = new CFoldersView;
    ASSERT_TRUE(pane->Create(frame, nullptr));
    pane->SetSize(0, 0, 300, 400);
    frame->Show();
    pane->OnInitialUpdate();
    CFormsTreeCtrl tree(pane->TreeWindow());
    const TreeItem federal = pane->Tree().FindFormItem(FORM_TYPE(FormsTree::kFederalFolder));
    const TreeItem s24 = tree.InsertItem(federal, kNoTreeItem, "S24", FormsTree::kFormImage,
                                         FormsTree::kFormImage, FormsTreeItemData{forms::S24, 1});
    const TreeItem s125 = tree.InsertItem(federal, s24, "S125", FormsTree::kFormImage,
                                          FormsTree::kFormImage, FormsTreeItemData{forms::S125, 1});
    tree.Expand(federal);
    CToolTipTreeCtrl* window = pane->TreeWindow();
    EXPECT_EQ(window->OnToolTipText(CFormsTreeCtrl::IdOf(s24)), CString(expected));
    pane->Tree().Comments()[static_cast<DWORD>(forms::S125)] = "Rent\r\nsplit $100";
    EXPECT_EQ(window->OnToolTipText(CFormsTreeCtrl::IdOf(s125)), "Rent split $100");

    // The pointer on the label of S24.
    PumpWxFor(100);
    wxRect label;
    ASSERT_TRUE(window->GetBoundingRect(CFormsTreeCtrl::IdOf(s24), label, true));
    const wxPoint at = window->ClientToScreen(label.GetPosition() + wxSize(label.width / 2, label.height / 2));
    const std::string move = "xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y);
    ASSERT_EQ(std::system(move.c_str()), 0);
    EXPECT_TRUE(PumpWxUntil(
        [&] { return window->GetToolTipText() == WxFromCString(CString(expected)); }, 3000))
        << window->GetToolTipText().ToStdString();
    frame->Destroy();
    PumpWxFor(50);
}

// A comment typed as a user would, keys sent by xdotool to the shown
// dialog: Return breaks the line and leaves the dialog open, Tab reaches
// Save and Return presses it, which keeps the text with CR LF breaks and
// its total line.
TEST(CommentsDlgGuiTest, ATypedCommentIsSavedByTheKeyboard) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(60, 60), wxSize(300, 200));
    frame->Show();
    auto* dialog = new CCommentsDlg(frame);
    ASSERT_TRUE(dialog->Create(IDD_COMMENTS, frame));
    dialog->OnInitDialog();
    dialog->Move(80, 80);
    dialog->Show();
    PumpWxFor(300);
    const int result = std::system(
        "timeout 5 xdotool search --sync --onlyvisible --name '^Comments$' windowraise windowfocus "
        "--sync >/dev/null && xdotool type --delay 40 '$100' && xdotool key Return && "
        "xdotool type --delay 40 'rent $-30'");
    ASSERT_EQ(result, 0);
    PumpWxFor(500);
    EXPECT_TRUE(dialog->IsShown()) << "Return closed the dialog";
    if (auto* box = Control<wxCheckBox>(dialog, IDC_COMMENT_ADD_UP)) {
        box->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, IDC_COMMENT_ADD_UP);
        click.SetEventObject(box);
        click.SetInt(1);
        box->GetEventHandler()->ProcessEvent(click);
    }
    if (auto* edit = Control<wxTextCtrl>(dialog, IDC_COMMENT_TEXT))
        edit->SetFocus();
    PumpWxFor(200);
    std::system("xdotool key Tab Tab Return");
    PumpWxUntil([&] { return !dialog->IsShown(); }, 3000);
    EXPECT_FALSE(dialog->IsShown());
    // Only Save appends the total line.
    EXPECT_EQ(dialog->m_text, "$100\r\nrent $-30\r\n*Total= $70");
    dialog->Destroy();
    frame->Destroy();
    PumpWxFor(50);
}

} // namespace
