#include "Ledgerly/shell/FormColorsDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Dialog units of the layout.
constexpr int kColorsMargin = 7;
constexpr int kColorEditWidth = 60;

wxColour WxColourOf(COLORREF color) {
    return wxColour(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF ColorRefOf(const wxColour& colour) {
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

} // namespace

CFormColorsDlg::CFormColorsDlg(AppOptions& options, CWnd* parent)
    : CDialog(IDD_FORM_COLORS, parent), m_options(options), m_colors(options) {}

BOOL CFormColorsDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("Change Background Color of Forms");
    const int margin = ConvertDialogToPixels(wxSize(kColorsMargin, 0)).x;
    const int editWidth = ConvertDialogToPixels(wxSize(kColorEditWidth, 0)).x;
    const struct {
        const char* label;
        UINT edit;
        UINT button;
    } rows[] = {
        {"Federal Forms:", IDC_FEDERAL_COLOR, IDC_CHOOSE_FEDERAL_COLOR},
        {"Provinical Forms:", IDC_PROVINCIAL_COLOR, IDC_CHOOSE_PROVINCIAL_COLOR},
        {"GIFI and Worksheets:", IDC_WORKSHEET_COLOR, IDC_CHOOSE_WORKSHEET_COLOR},
    };
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Background Color");
    auto* grid = new wxFlexGridSizer(3, margin / 2, margin);
    for (size_t i = 0; i < std::size(rows); ++i) {
        grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, rows[i].label), 0,
                  wxALIGN_CENTER_VERTICAL);
        m_edits[i] =
            new wxTextCtrl(group->GetStaticBox(), static_cast<int>(rows[i].edit), wxString(),
                           wxDefaultPosition, wxSize(editWidth, -1), wxTE_READONLY);
        grid->Add(m_edits[i], 0, wxALIGN_CENTER_VERTICAL);
        auto* choose = new wxButton(group->GetStaticBox(), static_cast<int>(rows[i].button), "...",
                                    wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        const auto row = static_cast<FormColors::Row>(i);
        choose->Bind(wxEVT_BUTTON, [this, row](wxCommandEvent&) { ChooseColor(row); });
        grid->Add(choose, 0, wxALIGN_CENTER_VERTICAL);
    }
    group->Add(grid, 0, wxALL, margin);

    auto* reset = new wxButton(this, IDC_RESET_COLORS, "&Reset");
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        m_colors.Reset();
        PaintEdits();
    });
    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(reset);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxLEFT, margin);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(group, 0, wxALL | wxEXPAND, margin);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    SetSizerAndFit(column);
    CentreOnParent();
    PaintEdits();
    return TRUE;
}

void CFormColorsDlg::PaintEdits() {
    for (size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i]->SetBackgroundColour(
            WxColourOf(m_colors.Color(static_cast<FormColors::Row>(i))));
        m_edits[i]->Refresh();
    }
}

void CFormColorsDlg::ChooseColor(FormColors::Row row) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(WxColourOf(m_colors.Color(row)));
    wxColourDialog chooser(this, &data);
    if (chooser.ShowModal() != wxID_OK)
        return;
    if (m_colors.Choose(row, ColorRefOf(chooser.GetColourData().GetColour())))
        PaintEdits();
}

void CFormColorsDlg::OnOK() {
    m_colors.Store(m_options);
    CDialog::OnOK();
}
