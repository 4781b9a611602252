#include "Ledgerly/shell/NewReturnDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/ReferenceLists.h"
#include "Sundry/WindowHelpers.h"
#include "VexaExt/window/DateTimeEdit.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_combo_box.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kNewReturnMargin = 7; // dialog units
constexpr int kNewReturnDateWidth = 60;
constexpr int kNewReturnNoteWidth = 260;
constexpr int kBoldWeight = 700;

constexpr const char* kNewReturnNote =
    "Note: Web Access Code (WAC) or registered EFile number is mandatory for submitting.\nWAC can "
    "be retrieved from CRA by clicking the \"WAC Code/Efile\" button at the top tool bar, then "
    "click \"Get WAC\" button.";

} // namespace

// Ahead of the date field's own handlers: Ctrl+C and Ctrl+V become the
// dialog's Copy and Paste, other Ctrl keys and Ctrl clicks go nowhere, a
// right click shows the Copy/Paste popup.
class CNewReturnDlg::DateFieldKeys : public wxEvtHandler {
public:
    DateFieldKeys(CNewReturnDlg& dialog, VDateTimeEdit& field) : m_dialog(dialog), m_field(field) {
        Bind(wxEVT_KEY_DOWN, &DateFieldKeys::OnKeyDown, this);
        Bind(wxEVT_CHAR, &DateFieldKeys::OnChar, this);
        Bind(wxEVT_LEFT_DOWN, &DateFieldKeys::OnLeftDown, this);
        Bind(wxEVT_RIGHT_DOWN, &DateFieldKeys::OnRightDown, this);
        field.PushEventHandler(this);
    }
    ~DateFieldKeys() override { m_field.RemoveEventHandler(this); }

private:
    void OnKeyDown(wxKeyEvent& event) {
        if (!event.ControlDown()) {
            event.Skip();
            return;
        }
        const int key = event.GetKeyCode();
        if (key == 'C' || key == 'V') {
            const UINT command = key == 'C' ? ID_EDIT_COPY : ID_EDIT_PASTE;
            m_dialog.CallAfter([dialog = &m_dialog, command] { dialog->OnDateCommand(command); });
        }
    }
    void OnChar(wxKeyEvent& event) {
        if (!event.ControlDown())
            event.Skip();
    }
    void OnLeftDown(wxMouseEvent& event) {
        if (!event.ControlDown())
            event.Skip();
    }
    void OnRightDown(wxMouseEvent&) {
        m_field.SetFocus();
        m_dialog.ShowDatePopup(&m_field);
    }

    CNewReturnDlg& m_dialog;
    VDateTimeEdit& m_field;
};

CNewReturnDlg::CNewReturnDlg(CWnd* parent) : CDialog(IDD_NEW_RETURN, parent) {}

CNewReturnDlg::~CNewReturnDlg() {
    // The fields' handlers go before the fields do.
    m_startKeys.reset();
    m_endKeys.reset();
}

BOOL CNewReturnDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("New T2 Tax Return");
    const int margin = ConvertDialogToPixels(wxSize(kNewReturnMargin, 0)).x;
    const wxSize dateSize = ConvertDialogToPixels(wxSize(kNewReturnDateWidth, -1));

    auto* group = new wxStaticBoxSizer(
        wxVERTICAL, this, "Please provide the taxation year period for the new T2 tax return:");
    wxWindow* box = group->GetStaticBox();
    auto* period = new wxStaticText(box, IDC_NEW_RETURN_PERIOD, wxString());
    m_start = new VDateTimeEdit;
    m_start->Create(box, IDC_NEW_RETURN_START, wxString(), wxDefaultPosition, dateSize);
    m_end = new VDateTimeEdit;
    m_end->Create(box, IDC_NEW_RETURN_END, wxString(), wxDefaultPosition, dateSize);
    auto* startLabel = new wxStaticText(box, IDC_NEW_RETURN_START_LABEL, "Tax Year Start (Line 060):");
    auto* endLabel = new wxStaticText(box, IDC_NEW_RETURN_END_LABEL, "Tax Year End (Line 061):");
    m_jurisdiction = new wxChoice(box, IDC_NEW_RETURN_JURISDICTION);
    auto* grid = new wxFlexGridSizer(2, margin / 2, margin);
    grid->Add(startLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_start);
    grid->Add(endLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_end);
    grid->Add(new wxStaticText(box, IDC_NEW_RETURN_JURISDICTION_LABEL,
                               "Provincial/territorial Jurisdiction (Line 750):"),
              0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_jurisdiction, 0, wxEXPAND);
    group->Add(period, 0, wxALL, margin / 2);
    group->Add(grid, 0, wxALL, margin / 2);

    // A bold copy of the dialog's font on the date fields and their labels.
    wxFont bold = GetFont();
    bold.SetNumericWeight(kBoldWeight);
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_start, m_end, startLabel, endLabel})
        window->SetFont(bold);

    auto* naicsLabel = new wxStaticText(
        this, wxID_ANY,
        "Main revenue-generating business activity(NAICS Code) (line 299 on Corp Info worksheet):");
    m_naics = new wxTextCtrl(this, IDC_NEW_RETURN_NAICS, wxString(), wxDefaultPosition, dateSize,
                             wxTE_READONLY);
    m_naicsButton = new wxButton(this, IDC_NEW_RETURN_NAICS_BUTTON, "...", wxDefaultPosition,
                                 wxSize(dateSize.y + margin, dateSize.y));
    auto* naicsRow = new wxBoxSizer(wxHORIZONTAL);
    naicsRow->Add(m_naics);
    naicsRow->Add(m_naicsButton, 0, wxLEFT, margin / 2);
    auto* note = new wxStaticText(this, wxID_ANY, kNewReturnNote);
    note->Wrap(ConvertDialogToPixels(wxSize(kNewReturnNoteWidth, 0)).x);

    auto* ok = new wxButton(this, IDOK, "OK");
    ok->SetDefault();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok);
    buttons->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxLEFT, margin);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(group, 0, wxALL | wxEXPAND, margin);
    column->Add(naicsLabel, 0, wxLEFT | wxRIGHT, margin);
    column->Add(naicsRow, 0, wxALL, margin);
    column->Add(note, 0, wxLEFT | wxRIGHT | wxBOTTOM, margin);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, margin);
    SetSizer(column);

    m_startKeys = std::make_unique<DateFieldKeys>(*this, *m_start);
    m_endKeys = std::make_unique<DateFieldKeys>(*this, *m_end);
    m_end->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        OnEndFocus();
    });
    m_naicsButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseNaicsCode(); });
    // The code comes from the code list only: keys and clicks open it.
    m_naics->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_TAB || key == WXK_SHIFT)
            event.Skip();
        else
            ChooseNaicsCode();
    });
    m_naics->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_TAB)
            event.Skip();
    });
    m_naics->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { ChooseNaicsCode(); });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnDateCommand(event.GetId()); });
    period->SetLabel(WxFromCString(NewReturnPeriodText()));
    Fit();
    CentreOnParent();
    return TRUE;
}

BOOL CNewReturnDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (VDateTimeEdit* field : {m_start, m_end}) {
        field->SetMask(kDateFieldMask);
        field->ChangeValue(kEmptyDateText);
    }
    CWxComboBox list(*m_jurisdiction);
    list.ResetContent();
    sundry::FillComboBox("TAXJURISDICTION", &list);
    m_naicsButton->Enable(static_cast<bool>(m_chooseNaics));
    m_start->SetFocus();
    m_start->SetInsertionPoint(0);
    Raise();
    return TRUE;
}

void CNewReturnDlg::OnEndFocus() {
    const CString proposed = ProposedTaxYearEnd(CStringFromWx(m_start->GetValue()),
                                                CStringFromWx(m_end->GetValue()));
    if (!proposed.IsEmpty())
        m_end->ChangeValue(WxFromCString(proposed));
}

void CNewReturnDlg::ChooseNaicsCode() {
    if (!m_chooseNaics)
        return;
    CString code = m_naicsCode;
    if (!m_chooseNaics(code))
        return;
    m_naicsCode = code;
    m_naics->ChangeValue(WxFromCString(code));
}

VDateTimeEdit* CNewReturnDlg::FocusedDateField() const {
    wxWindow* focus = FindFocus();
    return focus == m_start ? m_start : focus == m_end ? m_end : nullptr;
}

void CNewReturnDlg::OnDateCommand(UINT command) {
    VDateTimeEdit* field = FocusedDateField();
    if (!field)
        return;
    if (command == ID_EDIT_PASTE)
        sundry::PasteFormatText(field, 0);
    else if (command == ID_EDIT_COPY)
        field->Copy();
}

void CNewReturnDlg::ShowDatePopup(VDateTimeEdit* field) {
    wxMenu popup;
    popup.Append(ID_EDIT_COPY, "&Copy\tCtrl+C");
    popup.Append(ID_EDIT_PASTE, "&Paste\tCtrl+V");
    field->PopupMenu(&popup);
}

void CNewReturnDlg::OnOK() {
    NewReturnEntry entry;
    entry.startText = CStringFromWx(m_start->GetValue());
    entry.endText = CStringFromWx(m_end->GetValue());
    entry.jurisdictionIndex = m_jurisdiction->GetSelection();
    if (entry.jurisdictionIndex >= 0)
        entry.jurisdictionItem = CStringFromWx(m_jurisdiction->GetString(entry.jurisdictionIndex));
    const NewReturnCheck check = CheckNewReturnEntry(entry, m_naicsCode);
    using Field = NewReturnCheck::Field;
    switch (check.outcome) {
    case NewReturnCheck::Outcome::Refused: {
        wxWindow* focus = check.focus == Field::Start  ? static_cast<wxWindow*>(m_start)
                          : check.focus == Field::End ? static_cast<wxWindow*>(m_end)
                                                      : static_cast<wxWindow*>(m_jurisdiction);
        focus->SetFocus();
        if (!check.message.IsEmpty())
            AfxMessageBox(check.message, MB_OK | check.icon);
        return;
    }
    case NewReturnCheck::Outcome::Ask:
        if (AfxMessageBox(check.message, MB_YESNO | check.icon) != IDYES)
            return;
        break;
    case NewReturnCheck::Outcome::Accept:
        break;
    }
    m_answers = check.answers;
    CDialog::OnOK();
}
