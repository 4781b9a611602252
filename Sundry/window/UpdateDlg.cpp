#include "Sundry/window/UpdateDlg.h"
#include "Sundry/internal/VersionText.h"
#include "platform/responder.h"

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace sundry::internal {
namespace {

constexpr int kWidthUnits = 269, kHeightUnits = 198;

wxString ToWx(const CString& text) {
    return wxString::FromUTF8(text.ToUtf8());
}

} // namespace

CUpdateDlg::CUpdateDlg(wxWindow* parent, const CString& installedVersion, NotesSource notes)
    : wxDialog(parent, wxID_ANY, "Harbinlow Update", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU),
      m_installedVersion(installedVersion), m_notes(std::move(notes)) {
    Build();
    SetAffirmativeId(IDOK);
    SetEscapeId(IDCANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDOK); }, IDOK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(IDCANCEL); }, IDCANCEL);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetails(); }, IDC_DETAILS);
    m_expander.Setup(this, false, IDC_DETAILS, IDC_MARKER, IDC_EXPANDED_CAPTION);
    CentreOnParent();
}

wxRect CUpdateDlg::Units(int x, int y, int width, int height) {
    return wxRect(ConvertDialogToPixels(wxPoint(x, y)),
                  ConvertDialogToPixels(wxSize(width, height)));
}

void CUpdateDlg::Build() {
    SetClientSize(ConvertDialogToPixels(wxSize(kWidthUnits, kHeightUnits)));
    auto place = [](wxWindow* control, const wxRect& at) { control->SetSize(at); };
    place(new wxStaticText(
              this, wxID_ANY,
              "An update is available.\n\nWould you like to update Harbinlow now?\n\n*** If "
              "getting any "
              "errors, just DOWNLOAD the software from our website and reinstall it. ***",
              wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE),
          Units(7, 7, 255, 58));
    place(new wxButton(this, IDC_DETAILS, "&Details >>"), Units(7, 70, 60, 14));
    auto* ok = new wxButton(this, IDOK, "OK");
    place(ok, Units(148, 70, 55, 14));
    place(new wxButton(this, IDCANCEL, "Cancel"), Units(207, 70, 55, 14));
    place(new wxStaticText(this, IDC_MARKER, wxEmptyString), Units(7, 88, 255, 2));
    place(new wxStaticText(this, IDC_EXPANDED_CAPTION, "<< &Details"), Units(80, 72, 50, 8));
    place(new wxStaticBox(this, wxID_ANY, "Update Details:"), Units(7, 92, 255, 99));
    m_notesEdit = new wxTextCtrl(this, IDC_NOTES, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
    m_notesEdit->SetBackgroundColour(*wxWHITE);
    place(m_notesEdit, Units(14, 104, 241, 80));
    ok->SetDefault();
}

void CUpdateDlg::OnDetails() {
    if (m_expander.Toggle())
        LoadNotes();
}

void CUpdateDlg::LoadNotes() {
    CString notes, error;
    if (!m_notes || !m_notes(notes, error)) {
        AfxMessageBox(error);
        return;
    }
    m_notesEdit->SetValue(ToWx(CutReleaseNotes(notes, m_installedVersion)));
    m_notesEdit->SetInsertionPoint(0);
    m_notesEdit->ShowPosition(0);
}

} // namespace sundry::internal
