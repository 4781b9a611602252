// The wx responder's dialogs, answered through wx's modal-dialog test hook
// (GTK's print dialog through the responder's own).
#include "wx_test_support.h"

#include "platform/globalmem.h"
#include "platform/printing.h"
#include "platform/responder.h"
#include "platform/wx/wx_responder.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <cstring>
#include <fstream>

namespace {

// Checks what a message box shows and presses one of its buttons.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox> {
public:
    ExpectBox(wxString message, wxString caption, long buttons, int press)
        : m_message(std::move(message)), m_caption(std::move(caption)), m_buttons(buttons),
          m_press(press) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override {
        EXPECT_EQ(box->GetMessage(), m_message);
        EXPECT_EQ(box->GetTitle(), m_caption);
        EXPECT_EQ(box->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO), m_buttons);
        return m_press;
    }

private:
    wxString m_message;
    wxString m_caption;
    long m_buttons;
    int m_press;
};

// Checks a save dialog and types a name without an extension.
class ExpectSave : public wxExpectModalBase<wxFileDialog, ExpectSave> {
public:
    ExpectSave(wxString path, int filterIndex) : m_path(std::move(path)), m_filter(filterIndex) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        EXPECT_EQ(dialog->GetWildcard(),
                  "Returns (*.t2)|*.t2|PDF files (*.pdf)|*.pdf|All files|*.*");
        EXPECT_TRUE(dialog->HasFlag(wxFD_SAVE));
        EXPECT_TRUE(dialog->HasFlag(wxFD_OVERWRITE_PROMPT));
        EXPECT_EQ(dialog->GetFilterIndex(), 1);
        dialog->SetPath(m_path);
        dialog->SetFilterIndex(m_filter);
        return wxID_OK;
    }

private:
    wxString m_path;
    int m_filter;
};

// Reads what GTK's print dialog was given and chooses pages, paper and copies.
int AnswerPrint(GtkPrintUnixDialog* dialog) {
    WxWindowTest::PumpFor(100);
    GtkPrintSettings* given = gtk_print_unix_dialog_get_settings(dialog);
    EXPECT_EQ(gtk_print_settings_get_n_copies(given), 2);
    EXPECT_EQ(gtk_page_setup_get_orientation(gtk_print_unix_dialog_get_page_setup(dialog)),
              GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_print_settings_set_print_pages(given, GTK_PRINT_PAGES_RANGES);
    GtkPageRange range{1, 2};
    gtk_print_settings_set_page_ranges(given, &range, 1);
    gtk_print_settings_set_n_copies(given, 3);
    gtk_print_unix_dialog_set_settings(dialog, given);
    g_object_unref(given);
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    gtk_page_setup_set_paper_size(setup, a4);
    gtk_paper_size_free(a4);
    gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_LANDSCAPE);
    gtk_print_unix_dialog_set_page_setup(dialog, setup);
    g_object_unref(setup);
    return GTK_RESPONSE_OK;
}

// The print dialog's widgets of a kind, depth first.
void CollectWidgets(GtkWidget* widget, GType type, std::vector<GtkWidget*>& found) {
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, type))
        found.push_back(widget);
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c != nullptr; c = c->next)
            CollectWidgets(static_cast<GtkWidget*>(c->data), type, found);
        g_list_free(children);
    }
}

class PrintHookScope {
public:
    explicit PrintHookScope(PrintDialogTestHook hook) { SetPrintDialogTestHook(std::move(hook)); }
    ~PrintHookScope() { SetPrintDialogTestHook(nullptr); }
};

FileChoiceRequest SaveRequest() {
    FileChoiceRequest request;
    request.open = false;
    request.filter = "Returns (*.t2)|*.t2|PDF files (*.pdf)|*.pdf|All files|*.*||";
    request.filterIndex = 2;
    request.defaultExtension = "t2";
    return request;
}

} // namespace

TEST_F(WxWindowTest, MessageBoxShowsTheWindowsButtonSetsAndAnswers) {
    struct Case {
        UINT type;
        long buttons;
        int press;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, wxOK, wxID_OK, IDOK},
        {MB_YESNO | MB_ICONQUESTION, wxYES_NO, wxID_NO, IDNO},
        {MB_YESNOCANCEL, wxYES_NO | wxCANCEL, wxID_CANCEL, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, wxOK | wxCANCEL, wxID_OK, IDOK},
        {MB_RETRYCANCEL, wxOK | wxCANCEL, wxID_OK, IDRETRY},
        {MB_ABORTRETRYIGNORE, wxYES_NO | wxCANCEL, wxID_CANCEL, IDIGNORE},
        {MB_ABORTRETRYIGNORE, wxYES_NO | wxCANCEL, wxID_YES, IDABORT},
    };
    for (const Case& c : cases) {
        int answer = 0;
        wxTEST_DIALOG(
            answer = MessageBox(nullptr, "Delete the caf\xE9 return?", "Harbinlow \x80", c.type),
            ExpectBox(wxString::FromUTF8("Delete the caf\xC3\xA9 return?"),
                      wxString::FromUTF8("Harbinlow \xE2\x82\xAC"), c.buttons, c.press));
        EXPECT_EQ(answer, c.answer) << "type " << c.type;
    }
}

TEST_F(WxWindowTest, SaveDialogAddsTheChosenFiltersExtension) {
    std::string folder = OutputFolder();
    FileChoice choice;
    bool chosen = false;
    wxTEST_DIALOG(chosen = ChooseFile(SaveRequest(), choice),
                  ExpectSave(wxString::FromUTF8(folder + "/caf\xC3\xA9 report"), 1));
    ASSERT_TRUE(chosen);
    ASSERT_EQ(choice.paths.size(), 1u);
    EXPECT_EQ(std::string(choice.paths[0].GetString()), folder + "/caf\xE9 report.pdf");
    EXPECT_EQ(choice.filterIndex, 2);

    // "All files" names no extension: the default one is added.
    wxTEST_DIALOG(chosen = ChooseFile(SaveRequest(), choice), ExpectSave(folder + "/plain", 2));
    EXPECT_EQ(std::string(choice.paths[0].GetString()), folder + "/plain.t2");
}

TEST_F(WxWindowTest, SaveDialogAsksBeforeReplacingTheNameItCompleted) {
    std::string folder = OutputFolder();
    std::ofstream(folder + "/existing.pdf") << "old";
    FileChoice choice;
    bool chosen = true;
    // The completed name exists: "No" shows the dialog again, where the
    // user cancels.
    wxTEST_DIALOG(chosen = ChooseFile(SaveRequest(), choice), ExpectSave(folder + "/existing", 1),
                  wxExpectModal<wxMessageDialog>(wxID_NO),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_FALSE(chosen);
}

TEST_F(WxWindowTest, CancelledDialogsChooseNothing) {
    FileChoiceRequest open;
    open.filter = "Text (*.txt)|*.txt||";
    FileChoice choice;
    bool chosen = true;
    wxTEST_DIALOG(chosen = ChooseFile(open, choice),
                  wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(choice.paths.empty());
}

TEST_F(WxWindowTest, PrintDialogChoiceBecomesTheDevMode) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_USEDEVMODECOPIESANDCOLLATE;
    pd.nMinPage = pd.nFromPage = 1;
    pd.nMaxPage = pd.nToPage = 9;
    DEVMODEA start = DefaultDevMode(kFilePrinterName);
    start.dmCopies = 2;
    pd.hDevMode = MakeDevModeBlock(start);
    PrintHookScope hook(&AnswerPrint);
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 3);
    DEVMODEA dm{};
    std::memcpy(&dm, GlobalLock(pd.hDevMode), sizeof dm);
    GlobalUnlock(pd.hDevMode);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(dm.dmCopies, 3);
    CString device;
    ASSERT_TRUE(ReadDevNames(pd.hDevNames, nullptr, &device, nullptr));
    EXPECT_EQ(device, kFilePrinterName) << "no GTK printer chosen: the file printer";
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

// The caller's choices are radio buttons of a tab of their own, with the
// one asked for picked; its buttons end the dialog as OK does.
TEST_F(WxWindowTest, PrintDialogShowsTheCallersChoicesAndButtons) {
    PrinterChoiceRequest request;
    request.printer = kFilePrinterName;
    request.settings = DefaultDevMode(kFilePrinterName);
    request.choices = {"&Current sheet", "&Whole book"};
    request.choice = 1;
    request.buttons = {"Pre&view"};
    struct Case {
        int pick;     // the radio button the user picks
        int response; // how the dialog ends
        bool chosen;
        int button;
    };
    const Case cases[] = {
        {0, 1000, true, 0}, {-1, GTK_RESPONSE_OK, true, -1}, {0, GTK_RESPONSE_CANCEL, false, -1}};
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        std::vector<bool> active;
        PrintHookScope hook([&](GtkPrintUnixDialog* dialog) {
            std::vector<GtkWidget*> radios;
            CollectWidgets(GTK_WIDGET(dialog), GTK_TYPE_RADIO_BUTTON, radios);
            std::vector<GtkWidget*> ours;
            for (GtkWidget* radio : radios) {
                const std::string label = gtk_button_get_label(GTK_BUTTON(radio));
                if (label == "_Current sheet" || label == "_Whole book")
                    ours.push_back(radio);
            }
            for (GtkWidget* radio : ours) {
                labels.push_back(gtk_button_get_label(GTK_BUTTON(radio)));
                active.push_back(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(radio)));
            }
            if (c.pick >= 0 && c.pick < static_cast<int>(ours.size()))
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(ours[static_cast<size_t>(c.pick)]),
                                             TRUE);
            return c.response;
        });
        PrinterChoice choice;
        EXPECT_EQ(ChoosePrinter(request, choice), c.chosen) << c.response;
        EXPECT_EQ(labels, (std::vector<std::string>{"_Current sheet", "_Whole book"}));
        EXPECT_EQ(active, (std::vector<bool>{false, true}));
        if (!c.chosen)
            continue;
        EXPECT_EQ(choice.choice, c.pick >= 0 ? c.pick : 1) << c.response;
        EXPECT_EQ(choice.button, c.button) << c.response;
        EXPECT_EQ(choice.printer, kFilePrinterName);
    }
}
