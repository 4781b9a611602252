/*
 * Lays out the page setup controls in code with wxWidgets sizers and carries m_values into them
 * and back. Create must run before OnInitDialog, which writes through the control pointers that
 * Create stores. OnOK reads the controls and closes the dialog only when all four margins parse.
 * The three methods share one margin order: top, bottom, left, right.
 */
#include "Ledgerly/shell/PrintSetupDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kSetupMargin = 7; // dialog units
constexpr int kSetupEditWidth = 40;
// What the class library says of an edit that does not hold a number.
constexpr const char* kNotANumber = "Please enter a number.";

} // namespace

CPrintSetupDlg::CPrintSetupDlg(CWnd* parent) : CDialog(IDD_PRINT_SETUP, parent) {}

// When the base class cannot create the window this stops with FALSE; the control pointers are
// then still null and must not be used.
BOOL CPrintSetupDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Harbinlow - Page Setup");
    const int margin = ConvertDialogToPixels(wxSize(kSetupMargin, 0)).x;

    auto* margins = new wxStaticBoxSizer(wxVERTICAL, this, "Margins (inches)");
    auto* grid = new wxFlexGridSizer(2, margin / 2, margin);
    // Row i of this table makes m_margins[i], so its order must match the value arrays in
    // OnInitDialog and OnOK; swapping two rows here alone would exchange two margins.
    const struct {
        UINT id;
        const char* label;
    } edits[] = {{IDC_SETUP_TOP, "&Top:"},
                 {IDC_SETUP_BOTTOM, "&Bottom:"},
                 {IDC_SETUP_LEFT, "L&eft:"},
                 {IDC_SETUP_RIGHT, "&Right:"}};
    for (int i = 0; i < 4; ++i) {
        grid->Add(new wxStaticText(margins->GetStaticBox(), wxID_ANY, edits[i].label), 0,
                  wxALIGN_CENTER_VERTICAL);
        m_margins[i] = new wxTextCtrl(margins->GetStaticBox(), static_cast<int>(edits[i].id),
                                      wxString(), wxDefaultPosition,
                                      ConvertDialogToPixels(wxSize(kSetupEditWidth, -1)));
        grid->Add(m_margins[i]);
    }
    margins->Add(grid, 0, wxALL, margin / 2);

    auto* orientation = new wxStaticBoxSizer(wxVERTICAL, this, "Orientation");
    // wxRB_GROUP opens a group that the following button joins, so choosing one clears the other
    // and OnOK needs to test only one of them.
    m_orientation[0] = new wxRadioButton(orientation->GetStaticBox(), wxID_ANY, "&Portait",
                                         wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_orientation[1] = new wxRadioButton(orientation->GetStaticBox(), wxID_ANY, "&Landscape");
    for (wxRadioButton* radio : m_orientation)
        orientation->Add(radio, 0, wxALL, margin / 2);

    // The colour group stays in the dialog, hidden: its value goes back
    // as it came.
    auto* color = new wxStaticBoxSizer(wxVERTICAL, this, "Color");
    m_color[0] = new wxRadioButton(color->GetStaticBox(), wxID_ANY, "Black && &White",
                                   wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_color[1] = new wxRadioButton(color->GetStaticBox(), wxID_ANY, "&Color");
    for (wxRadioButton* radio : m_color)
        color->Add(radio, 0, wxALL, margin / 2);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(margins, 0, wxEXPAND);
    row->Add(orientation, 0, wxLEFT | wxEXPAND, margin);
    row->Add(color, 0, wxLEFT | wxEXPAND, margin);

    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxALL, margin);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    SetSizer(column);
    // Hidden before Fit, because a hidden sizer item takes no room and the dialog then shrinks
    // around the visible groups. The radio buttons still exist and keep their state.
    row->Hide(color);
    Fit();
    CentreOnParent();
    return TRUE;
}

BOOL CPrintSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const double values[4] = {m_values.top, m_values.bottom, m_values.left, m_values.right};
    for (int i = 0; i < 4; ++i)
        m_margins[i]->ChangeValue(WxFromCString(PrintSetupValues::FormatMargin(values[i])));
    // Only 1 selects landscape; any other orientation shows as portrait, and OnOK stores it as 0.
    m_orientation[m_values.orientation == 1 ? 1 : 0]->SetValue(true);
    m_color[m_values.color == 0 ? 0 : 1]->SetValue(true);
    return TRUE;
}

void CPrintSetupDlg::OnOK() {
    // Parsed into a local array first, so m_values changes only once all four are numbers. If
    // Bottom is refused, the Top already parsed is dropped, and returning before CDialog::OnOK
    // leaves the dialog open with Bottom's text selected.
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!PrintSetupValues::ParseMargin(CStringFromWx(m_margins[i]->GetValue()), &values[i])) {
            AfxMessageBox(kNotANumber, MB_ICONEXCLAMATION);
            m_margins[i]->SetFocus();
            m_margins[i]->SelectAll();
            return;
        }
    }
    m_values.top = values[0];
    m_values.bottom = values[1];
    m_values.left = values[2];
    m_values.right = values[3];
    m_values.orientation = m_orientation[1]->GetValue() ? 1 : 0;
    m_values.color = m_color[0]->GetValue() ? 0 : 1;
    CDialog::OnOK();
}
