#include "Ledgerly/shell/TaxPrintDlg.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/PdfPrintDlgs.h"
#include "Sundry/Folders.h"
#include "VexaExt/small/window/HyperLink.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/settings.h>

namespace {

constexpr int kPrintMargin = 7; // dialog units
constexpr int kPrintListWidth = 150;
constexpr int kPrintListHeight = 110;
constexpr int kPrintEditWidth = 200;
// The list's one column is this much narrower than its client area.
constexpr int kPrintColumnSlack = 20;
constexpr const char* kChoiceLabels[CTaxPrintDlg::kChoices] = {
    "&Tax Return",
    "&Current Page",
    "&Selected Forms (Double click the list to select all)",
    "&Alberta AT1 RSI",
    "Current &Form",
    "CRA &Bar Code Return",
};
constexpr int kSelectedForms = 2;
constexpr int kCurrentForm = 4;

} // namespace

const char* const CTaxPrintDlg::kDisclaimerNotice =
    "The disclaimer will be printed on S100, S101, S125, Balance Sheet, Income Statement, page 9 "
    "of T2 and page 2 of Alberta AT1.";

CTaxPrintDlg::CTaxPrintDlg(TaxPrintDialogData& data, CWnd* parent)
    : CDialog(IDD_TAX_PRINT, parent), m_data(data) {}

BOOL CTaxPrintDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle(WxFromCString("Print - " + GetAppTitle(TRUE)));
    const int margin = ConvertDialogToPixels(wxSize(kPrintMargin, 0)).x;

    auto* choices = new wxBoxSizer(wxVERTICAL);
    choices->Add(new wxStaticText(this, wxID_ANY, "What informatiion would you like to print?"), 0,
                 wxBOTTOM, margin);
    for (int i = 0; i < kChoices; ++i) {
        m_choices[i] = new wxRadioButton(this, IDC_PRINT_KIND_FIRST + i, kChoiceLabels[i],
                                         wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0);
        m_choices[i]->Bind(wxEVT_RADIOBUTTON, &CTaxPrintDlg::OnChoice, this);
        choices->Add(m_choices[i], 0, wxBOTTOM, margin / 2);
    }
    m_list = new wxListCtrl(this, IDC_PRINT_FORMS, wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(kPrintListWidth, kPrintListHeight)),
                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    m_list->EnableCheckBoxes();
    m_list->InsertColumn(0, wxString());
    // The generic list draws its rows in a child window, which sees the
    // presses and keys. The toolkit gives a greyed (insensitive) widget no
    // press at all, so the list stays sensitive and is greyed by its
    // colours while it is not live: a press then chooses "Selected Forms".
    for (wxWindow* child : m_list->GetChildren()) {
        child->Bind(wxEVT_LEFT_DCLICK, &CTaxPrintDlg::OnListDoubleClick, this);
        child->Bind(wxEVT_LEFT_DOWN, &CTaxPrintDlg::OnListLeftDown, this);
        child->Bind(wxEVT_KEY_DOWN, &CTaxPrintDlg::OnListKey, this);
        child->Bind(wxEVT_MOUSEWHEEL, &CTaxPrintDlg::OnListWheel, this);
    }
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(choices, 0);
    top->Add(m_list, 1, wxLEFT | wxEXPAND, margin);

    const int editWidth = ConvertDialogToPixels(wxSize(kPrintEditWidth, 0)).x;
    auto* footers =
        new wxStaticBoxSizer(wxVERTICAL, this, "Do NOT tick the followings if mailing to CRA:");
    wxWindow* box = footers->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, margin / 2, margin);
    m_disclaimerOn = new wxCheckBox(box, IDC_PRINT_DISCLAIMER_ON, "Print disclaimer on footer");
    m_disclaimerOn->Bind(wxEVT_CHECKBOX, &CTaxPrintDlg::OnDisclaimerBox, this);
    m_disclaimer = new wxTextCtrl(box, IDC_PRINT_DISCLAIMER, wxString(), wxDefaultPosition,
                                  wxSize(editWidth, -1));
    m_watermarkOn = new wxCheckBox(box, IDC_PRINT_WATERMARK_ON, "Print Watermark");
    m_watermark = new wxTextCtrl(box, IDC_PRINT_WATERMARK, wxString(), wxDefaultPosition,
                                 wxSize(editWidth, -1));
    grid->Add(m_disclaimerOn, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_disclaimer, 1, wxEXPAND);
    grid->Add(m_watermarkOn, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_watermark, 1, wxEXPAND);
    footers->Add(grid, 0, wxALL, margin / 2);
    m_maskSin = new wxCheckBox(box, IDC_PRINT_MASK_SIN, "Mask SIN Number (S50)");
    footers->Add(m_maskSin, 0, wxALL, margin / 2);

    auto* pdf = new wxStaticBoxSizer(wxHORIZONTAL, this, "PDF File:");
    wxWindow* pdfBox = pdf->GetStaticBox();
    auto* saveLink = new CHyperLink;
    saveLink->Create(pdfBox, IDC_PRINT_PDF_LINK, "Save as PDF File?");
    auto* bookmarksLink = new CHyperLink;
    bookmarksLink->Create(pdfBox, IDC_PRINT_BOOKMARKS_LINK, "Add Bookmarks to PDF file");
    for (CHyperLink* link : {saveLink, bookmarksLink}) {
        link->SetUnderline(vexaext::kUnderlineAlways);
        pdf->Add(link, 0, wxALL, margin / 2);
    }
    auto* pdfButton = new wxButton(pdfBox, IDC_PRINT_PDF_BUTTON, "PDF");
    pdf->Add(pdfButton, 0, wxALL, margin / 2);
    // The links tell the dialog as buttons do.
    Bind(wxEVT_BUTTON, &CTaxPrintDlg::OnPdfInfo, this, IDC_PRINT_PDF_LINK);
    Bind(wxEVT_BUTTON, &CTaxPrintDlg::OnPdfInfo, this, IDC_PRINT_PDF_BUTTON);
    Bind(wxEVT_BUTTON, &CTaxPrintDlg::OnBookmarks, this, IDC_PRINT_BOOKMARKS_LINK);

    auto* print = new wxButton(this, IDOK, "&Print");
    print->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(print);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(top, 1, wxALL | wxEXPAND, margin);
    column->Add(footers, 0, wxLEFT | wxRIGHT | wxEXPAND, margin);
    column->Add(pdf, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, margin);
    column->Add(buttons, 0, wxALL | wxEXPAND, margin);
    SetSizer(column);
    m_choices[kCurrentForm]->Hide();
    pdfButton->Hide();
    Fit();
    // Every wheel turn over the dialog goes to the live list: the toolkit
    // gives it to the control under the pointer, so each of them passes it
    // on.
    std::vector<wxWindow*> pending(GetChildren().begin(), GetChildren().end());
    Bind(wxEVT_MOUSEWHEEL, &CTaxPrintDlg::OnDialogWheel, this);
    while (!pending.empty()) {
        wxWindow* window = pending.back();
        pending.pop_back();
        if (window == m_list)
            continue;
        window->Bind(wxEVT_MOUSEWHEEL, &CTaxPrintDlg::OnDialogWheel, this);
        pending.insert(pending.end(), window->GetChildren().begin(), window->GetChildren().end());
    }
    CentreOnParent();
    return TRUE;
}

BOOL CTaxPrintDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < kChoices; ++i)
        m_choices[i]->Enable(TaxPrintChoices::IsChoiceAvailable(i, m_data.at1Allowed) &&
                             (i != 3 || m_data.at1Allowed));
    m_list->DeleteAllItems();
    for (size_t i = 0; i < m_data.forms.size(); ++i) {
        const CString title = i < m_data.titles.size() ? m_data.titles[i] : CString();
        const long item = m_list->InsertItem(static_cast<long>(i), WxFromCString(title));
        m_list->SetItemData(item, static_cast<long>(m_data.forms[i]));
        for (sundry::FORM_TYPE checked : m_data.checked)
            if (checked == m_data.forms[i])
                m_list->CheckItem(item, true);
    }
    m_data.checked.clear();
    m_list->SetColumnWidth(0, m_list->GetClientSize().x - kPrintColumnSlack);
    m_disclaimerOn->SetValue(m_data.disclaimerOn != 0);
    m_disclaimer->ChangeValue(WxFromCString(m_data.disclaimer));
    m_watermarkOn->SetValue(m_data.watermarkOn != 0);
    m_watermark->ChangeValue(WxFromCString(m_data.watermark));
    m_maskSin->SetValue(m_data.maskSin != 0);
    const int choice = m_data.choice >= 0 && m_data.choice < kChoices &&
                               m_choices[m_data.choice]->IsEnabled() &&
                               m_data.choice != kCurrentForm
                           ? m_data.choice
                           : 0;
    m_choices[choice]->SetValue(true);
    EnableForChoice();
    return TRUE;
}

int CTaxPrintDlg::Choice() const {
    for (int i = 0; i < kChoices; ++i)
        if (m_choices[i]->GetValue())
            return i;
    return 0;
}

void CTaxPrintDlg::EnableForChoice() {
    const int choice = Choice();
    m_listLive = TaxPrintChoices::IsListEnabled(choice);
    m_list->SetForegroundColour(wxSystemSettings::GetColour(
        m_listLive ? wxSYS_COLOUR_LISTBOXTEXT : wxSYS_COLOUR_GRAYTEXT));
    m_list->SetBackgroundColour(wxSystemSettings::GetColour(
        m_listLive ? wxSYS_COLOUR_LISTBOX : wxSYS_COLOUR_BTNFACE));
    m_list->Refresh();
    const bool footers = TaxPrintChoices::AreFooterControlsEnabled(choice);
    for (wxWindow* control : {static_cast<wxWindow*>(m_disclaimerOn),
                              static_cast<wxWindow*>(m_disclaimer),
                              static_cast<wxWindow*>(m_watermarkOn),
                              static_cast<wxWindow*>(m_watermark)})
        control->Enable(footers);
}

void CTaxPrintDlg::SelectChoice(int choice) {
    m_choices[choice]->SetValue(true);
    EnableForChoice();
}

void CTaxPrintDlg::OnChoice(wxCommandEvent&) {
    EnableForChoice();
}

void CTaxPrintDlg::OnListLeftDown(wxMouseEvent& event) {
    if (m_listLive) {
        event.Skip();
        return;
    }
    SelectChoice(kSelectedForms);
    m_list->SetFocus();
}

void CTaxPrintDlg::OnListWheel(wxMouseEvent& event) {
    if (m_listLive)
        event.Skip();
}

void CTaxPrintDlg::OnDialogWheel(wxMouseEvent& event) {
    // The list scrolls by the lines the turn is worth, as it does for a
    // turn over itself.
    wxRect item;
    if (!m_listLive || m_list->GetItemCount() == 0 || !m_list->GetItemRect(0, item))
        return;
    const int turns = event.GetWheelDelta() > 0 ? event.GetWheelRotation() / event.GetWheelDelta() : 0;
    m_list->ScrollList(0, -turns * event.GetLinesPerAction() * item.height);
}

void CTaxPrintDlg::OnListKey(wxKeyEvent& event) {
    // A greyed list takes no ticks from the keyboard either; Tab moves on.
    if (m_listLive || event.GetKeyCode() == WXK_TAB)
        event.Skip();
}

void CTaxPrintDlg::OnListDoubleClick(wxMouseEvent&) {
    if (!m_listLive)
        return;
    std::vector<bool> checks;
    for (long i = 0; i < m_list->GetItemCount(); ++i)
        checks.push_back(m_list->IsItemChecked(i));
    TaxPrintChoices::ToggleAll(checks);
    for (long i = 0; i < m_list->GetItemCount(); ++i)
        m_list->CheckItem(i, checks[static_cast<size_t>(i)]);
}

void CTaxPrintDlg::OnDisclaimerBox(wxCommandEvent& event) {
    if (event.IsChecked())
        AfxMessageBox(kDisclaimerNotice, MB_ICONINFORMATION);
}

void CTaxPrintDlg::OnPdfInfo(wxCommandEvent&) {
    CPDFInfoDlg info(this);
    info.DoModal();
}

void CTaxPrintDlg::OnBookmarks(wxCommandEvent&) {
    CBookmarksDlg bookmarks(this);
    bookmarks.m_bAddOnPrinting = m_data.bookmarks;
    bookmarks.m_strText =
        TaxPrintChoices::BookmarksText(m_data.pdfPath, sundry::GetMyDocumentsFolder());
    if (bookmarks.DoModal() == IDOK)
        m_data.bookmarks = bookmarks.m_bAddOnPrinting;
}

void CTaxPrintDlg::OnOK() {
    const int choice = Choice();
    std::vector<sundry::FORM_TYPE> checked;
    if (choice == kSelectedForms)
        for (long i = 0; i < m_list->GetItemCount(); ++i)
            if (m_list->IsItemChecked(i))
                checked.push_back(static_cast<sundry::FORM_TYPE>(m_list->GetItemData(i)));
    if (const UINT message = TaxPrintChoices::Validate(choice, checked)) {
        AfxMessageBox(message);
        return;
    }
    m_data.choice = choice;
    m_data.checked = checked;
    m_data.disclaimerOn = m_disclaimerOn->GetValue() ? 1 : 0;
    m_data.disclaimer = CStringFromWx(m_disclaimer->GetValue());
    m_data.watermarkOn = m_watermarkOn->GetValue() ? 1 : 0;
    m_data.watermark = CStringFromWx(m_watermark->GetValue());
    m_data.maskSin = m_maskSin->GetValue() ? 1 : 0;
    CDialog::OnOK();
}
