#include "Ledgerly/shell/AddressDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AddressRecord.h"
#include "Sundry/ReferenceLists.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_combo_box.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kAddressMargin = 7;   // dialog units
constexpr int kAddressEditWidth = 160;

// The first item that begins with the text; -1 when none.
int FirstItemStartingWith(const wxChoice& box, const CString& text) {
    for (unsigned i = 0; i < box.GetCount(); ++i)
        if (CStringFromWx(box.GetString(i)).Left(text.GetLength()) == text)
            return static_cast<int>(i);
    return -1;
}

CString ChosenItemText(const wxChoice& box) {
    const int index = box.GetSelection();
    return index == wxNOT_FOUND ? CString() : CStringFromWx(box.GetString(index));
}

} // namespace

CAddressDlg::CAddressDlg(CWnd* parent) : CDialog(IDD_ADDRESS, parent) {}

BOOL CAddressDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Address");
    const int margin = ConvertDialogToPixels(wxSize(kAddressMargin, 0)).x;
    const wxSize editSize(ConvertDialogToPixels(wxSize(kAddressEditWidth, 0)).x, -1);
    auto* grid = new wxFlexGridSizer(2, margin / 2, margin);
    auto row = [&](const char* label, wxWindow* control) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    };
    m_line1 = new wxTextCtrl(this, IDC_ADDRESS_LINE1, wxString(), wxDefaultPosition, editSize);
    m_line2 = new wxTextCtrl(this, IDC_ADDRESS_LINE2, wxString(), wxDefaultPosition, editSize);
    m_city = new wxTextCtrl(this, IDC_ADDRESS_CITY, wxString(), wxDefaultPosition, editSize);
    m_province = new wxChoice(this, IDC_ADDRESS_PROVINCE);
    m_otherCode = new wxTextCtrl(this, IDC_ADDRESS_OTHER_CODE);
    m_country = new wxChoice(this, IDC_ADDRESS_COUNTRY);
    m_postal = new wxTextCtrl(this, IDC_ADDRESS_POSTAL);
    row("Address:", m_line1);
    row("", m_line2);
    row("City:", m_city);
    auto* province = new wxBoxSizer(wxHORIZONTAL);
    province->Add(m_province, 1, wxEXPAND);
    province->Add(m_otherCode, 0, wxLEFT, margin / 2);
    grid->Add(new wxStaticText(this, wxID_ANY, "Province/State:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(province, 0, wxEXPAND);
    row("Country:", m_country);
    row("Postal/Zip Code:", m_postal);
    m_province->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ShowOtherCode(); });

    auto* remove = new wxButton(this, IDC_ADDRESS_REMOVE, "&Remove");
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_record.Empty();
        CDialog::OnOK();
    });
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(remove);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxLEFT, margin);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL | wxEXPAND, margin);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    return TRUE;
}

BOOL CAddressDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CWxComboBox provinces(*m_province);
    provinces.ResetContent();
    sundry::FillComboBox("CANUSPROVINCES", &provinces);
    m_province->Insert(wxString(), 0);
    m_province->Append("Other");
    CWxComboBox countries(*m_country);
    countries.ResetContent();
    sundry::FillComboBox("COUNTRIES", &countries);
    for (const char* top : {"US: United States of America (the)", "CA: Canada", ""})
        m_country->Insert(WxFromCString(top), 0);

    const AddressFields fields = SplitAddressRecord(m_record);
    m_line1->ChangeValue(WxFromCString(fields.line1));
    m_line2->ChangeValue(WxFromCString(fields.line2));
    m_city->ChangeValue(WxFromCString(fields.city));
    const int province = FirstItemStartingWith(*m_province, fields.province);
    if (province >= 0) {
        m_province->SetSelection(province);
    } else {
        m_otherCode->ChangeValue(WxFromCString(fields.province));
        m_province->SetSelection(static_cast<int>(m_province->GetCount()) - 1);
    }
    m_country->SetSelection(FirstItemStartingWith(*m_country, fields.country));
    m_postal->ChangeValue(WxFromCString(fields.postal));
    ShowOtherCode();
    m_line1->SetFocus();
    return TRUE;
}

void CAddressDlg::ShowOtherCode() {
    const int last = static_cast<int>(m_province->GetCount()) - 1;
    m_otherCode->Show(last >= 0 && m_province->GetSelection() == last);
    Layout();
}

void CAddressDlg::OnOK() {
    AddressEntry entry;
    entry.line1 = CStringFromWx(m_line1->GetValue());
    entry.line2 = CStringFromWx(m_line2->GetValue());
    entry.city = CStringFromWx(m_city->GetValue());
    entry.provinceIndex = m_province->GetSelection();
    entry.provinceCount = static_cast<int>(m_province->GetCount());
    entry.provinceItem = ChosenItemText(*m_province);
    entry.otherCode = CStringFromWx(m_otherCode->GetValue());
    entry.countryIndex = m_country->GetSelection();
    entry.countryItem = ChosenItemText(*m_country);
    entry.postal = CStringFromWx(m_postal->GetValue());
    AddressProblem problem;
    CString record;
    if (!CheckAddressEntry(entry, &record, &problem)) {
        AfxMessageBox(problem.message);
        if (wxWindow* control = FindWindow(problem.control))
            control->SetFocus();
        return;
    }
    m_record = record;
    CDialog::OnOK();
}
