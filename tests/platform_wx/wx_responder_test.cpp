// The wx responder's dialogs, answered through wx's modal-dialog test hook.
#include "wx_test_support.h"

#include "platform/globalmem.h"
#include "platform/printing.h"
#include "platform/responder.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/testing.h>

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
class ExpectPrint : public wxExpectModalBase<wxPrintDialogBase, ExpectPrint> {
protected:
    int OnInvoked(wxPrintDialogBase* dialog) const override {
        wxPrintDialogData& data = dialog->GetPrintDialogData();
        EXPECT_EQ(data.GetMinPage(), 1);
        EXPECT_EQ(data.GetMaxPage(), 9);
        EXPECT_EQ(data.GetPrintData().GetNoCopies(), 2);
        EXPECT_EQ(data.GetPrintData().GetOrientation(), wxPORTRAIT);
        data.SetAllPages(false);
        data.SetFromPage(2);
        data.SetToPage(3);
        data.GetPrintData().SetOrientation(wxLANDSCAPE);
        data.GetPrintData().SetPaperId(wxPAPER_A4);
        data.GetPrintData().SetNoCopies(3);
        return wxID_OK;
    }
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
    BOOL chosen = FALSE;
    wxTEST_DIALOG(chosen = PrintDlg(&pd), ExpectPrint());
    ASSERT_TRUE(chosen);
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
