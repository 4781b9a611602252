#include "Ledgerly/shell/UT_CreateReturnsDlg.h"

#include "Ledgerly/res/ResourceIds.h"
#include "platform/responder.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

CUT_CreateReturnsDlg::CUT_CreateReturnsDlg(CWnd* parent, DeveloperToolHost& host)
    : CDialog(IDD_UT_CREATE_RETURNS, parent), m_tool(host) {}

CUT_CreateReturnsDlg::~CUT_CreateReturnsDlg() = default;

BOOL CUT_CreateReturnsDlg::Create(UINT templateId, CWnd* parent) {
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    SetTitle("UT_CreateReturns");
    SetClientSize(690, 560);
    auto label = [this](const char* text, int x, int y) {
        new wxStaticText(this, wxID_ANY, text, wxPoint(x, y + 4));
    };
    auto button = [this](UINT id, const char* text, int x, int y, int width) {
        auto* b = new wxButton(this, static_cast<int>(id), text, wxPoint(x, y), wxSize(width, 28));
        if (id != IDOK && id != IDCANCEL)
            b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunCommand(id); });
        return b;
    };
    auto edit = [this](UINT id, int x, int y, int width, int height = -1, long style = 0) {
        return new wxTextCtrl(this, static_cast<int>(id), "", wxPoint(x, y), wxSize(width, height),
                              style);
    };

    button(IDC_UT_GET_CURRENT, "Get Current", 10, 10, 100);
    label("Cell:", 120, 10);
    edit(IDC_UT_CELL, 160, 10, 70);
    button(IDC_UT_GET_FORMULA, "Get Formula", 240, 10, 100);
    label("Form Name:", 350, 10);
    edit(IDC_UT_FORM_NAME, 430, 10, 110);
    button(IDC_UT_OPEN, "Open", 550, 10, 130);

    button(IDC_UT_GET_VALUE, "Get Value", 10, 46, 100);
    button(IDC_UT_GO_FORMULA, "Go Form && Formula", 120, 46, 150);
    label("Value:", 280, 46);
    edit(IDC_UT_VALUE, 330, 46, 140);
    button(IDC_UT_SET, "Set", 480, 46, 50);
    m_setAsText = new wxCheckBox(this, IDC_UT_SET_AS_TEXT, "Set as Text", wxPoint(540, 50));
    m_setAsText->SetSize(wxSize(140, -1));

    label("Formula:", 10, 82);
    edit(IDC_UT_FORMULA, 10, 104, 670, 60, wxTE_MULTILINE);
    edit(IDC_UT_PARTS, 10, 170, 670, 110, wxTE_MULTILINE | wxHSCROLL);
    Edit(IDC_UT_PARTS)->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE)));

    label("Return Files:", 10, 290);
    edit(IDC_UT_RETURNS_FOLDER, 160, 290, 460);
    button(IDC_UT_RETURNS_BROWSE, "...", 626, 290, 54);
    label("Output Tax Files:", 10, 324);
    edit(IDC_UT_OUTPUT_FOLDER, 160, 324, 460);
    button(IDC_UT_OUTPUT_BROWSE, "...", 626, 324, 54);

    m_errors = new wxListBox(this, IDC_UT_ERRORS, wxPoint(10, 358), wxSize(380, 120));
    m_compareResult = new wxStaticText(this, IDC_UT_COMPARE_RESULT, "", wxPoint(10, 486),
                                       wxSize(380, 30));

    new wxStaticBox(this, wxID_ANY, "Show", wxPoint(400, 352), wxSize(280, 150));
    label("Row:", 410, 376);
    edit(IDC_UT_ROW, 460, 376, 50);
    label("Col:", 520, 376);
    edit(IDC_UT_COL, 560, 376, 60);
    label("Col W:", 410, 410);
    edit(IDC_UT_COL_WIDTH, 460, 410, 50);
    label("Row H:", 520, 410);
    edit(IDC_UT_ROW_HEIGHT, 570, 410, 50);
    button(IDC_UT_SHOW_COL, "Show Col", 410, 450, 100);
    button(IDC_UT_SHOW_ROW, "Show Row", 520, 450, 100);

    wxButton* create = button(IDOK, "Create", 400, 522, 90);
    create->SetDefault();
    // Create verifies each return and writes its e-file data, which this
    // program cannot do yet.
    create->Disable();
    button(IDC_UT_SAVE, "Save", 495, 522, 90);
    button(IDCANCEL, "Cancel", 590, 522, 90);

    // Clicking into the column's edit selects its whole text.
    Edit(IDC_UT_COL)->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter([this] {
            if (wxTextCtrl* col = Edit(IDC_UT_COL))
                col->SelectAll();
        });
    });
    return TRUE;
}

BOOL CUT_CreateReturnsDlg::OnInitDialog() {
    DeveloperToolFields fields;
    fields.returnsFolder = TestReturnsFolderSetting();
    fields.outputFolder = OutputFolderSetting();
    ShowFields(fields);
    return TRUE;
}

wxTextCtrl* CUT_CreateReturnsDlg::Edit(UINT id) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(static_cast<int>(id)));
}

DeveloperToolFields CUT_CreateReturnsDlg::ReadFields() const {
    auto text = [this](UINT id) { return CStringFromWx(Edit(id)->GetValue()); };
    DeveloperToolFields fields;
    fields.cell = text(IDC_UT_CELL);
    fields.formName = text(IDC_UT_FORM_NAME);
    fields.value = text(IDC_UT_VALUE);
    fields.setAsText = m_setAsText->GetValue();
    fields.formula = text(IDC_UT_FORMULA);
    // An empty formula edit has no selection at all; otherwise the caret
    // or the marked text is the selection.
    if (!fields.formula.IsEmpty()) {
        long from = 0, to = 0;
        Edit(IDC_UT_FORMULA)->GetSelection(&from, &to);
        fields.formulaSelStart = static_cast<int>(from);
        fields.formulaSelEnd = static_cast<int>(to);
    }
    fields.parts = text(IDC_UT_PARTS);
    fields.returnsFolder = text(IDC_UT_RETURNS_FOLDER);
    fields.outputFolder = text(IDC_UT_OUTPUT_FOLDER);
    for (unsigned i = 0; i < m_errors->GetCount(); ++i)
        fields.errors.push_back(CStringFromWx(m_errors->GetString(i)));
    fields.row = std::atoi(text(IDC_UT_ROW));
    fields.col = text(IDC_UT_COL);
    fields.colWidth = std::atof(text(IDC_UT_COL_WIDTH));
    fields.rowHeight = std::atof(text(IDC_UT_ROW_HEIGHT));
    return fields;
}

void CUT_CreateReturnsDlg::ShowFields(const DeveloperToolFields& fields) {
    auto show = [this](UINT id, const CString& value) {
        wxTextCtrl* edit = Edit(id);
        // Only a changed text is set, so that a selection survives.
        if (CStringFromWx(edit->GetValue()) != value)
            edit->ChangeValue(WxFromCString(value));
    };
    show(IDC_UT_CELL, fields.cell);
    show(IDC_UT_FORM_NAME, fields.formName);
    show(IDC_UT_VALUE, fields.value);
    show(IDC_UT_FORMULA, fields.formula);
    show(IDC_UT_PARTS, fields.parts);
    show(IDC_UT_RETURNS_FOLDER, fields.returnsFolder);
    show(IDC_UT_OUTPUT_FOLDER, fields.outputFolder);
    CString number;
    number.Format("%d", fields.row);
    show(IDC_UT_ROW, number);
    show(IDC_UT_COL, fields.col);
    number.Format("%g", fields.colWidth);
    show(IDC_UT_COL_WIDTH, number);
    number.Format("%g", fields.rowHeight);
    show(IDC_UT_ROW_HEIGHT, number);
    m_errors->Clear();
    for (const CString& line : fields.errors)
        m_errors->Append(WxFromCString(line));
}

void CUT_CreateReturnsDlg::RunCommand(UINT id) {
    DeveloperToolFields fields = ReadFields();
    switch (id) {
    case IDC_UT_GET_CURRENT:
        m_tool.GetCurrent(fields);
        break;
    case IDC_UT_GET_FORMULA:
        m_tool.GetFormula(fields);
        break;
    case IDC_UT_GO_FORMULA:
        m_tool.GoFormAndFormula(fields);
        break;
    case IDC_UT_OPEN:
        m_tool.OpenSheet(fields);
        break;
    case IDC_UT_GET_VALUE:
        m_tool.GetValue(fields);
        break;
    case IDC_UT_SET:
        m_tool.Set(fields);
        break;
    case IDC_UT_SHOW_COL:
        m_tool.ShowCol(fields);
        ShowFields(fields);
        if (wxTextCtrl* col = Edit(IDC_UT_COL)) {
            col->SetFocus();
            col->SelectAll();
        }
        return;
    case IDC_UT_SHOW_ROW:
        m_tool.ShowRow(fields);
        break;
    case IDC_UT_SAVE:
        m_tool.RunBatch(DeveloperBatch::Save, fields);
        ShowFields(fields);
        Raise();
        return;
    case IDC_UT_RETURNS_BROWSE:
        ChooseFolder(IDC_UT_RETURNS_FOLDER, "Return Files");
        return;
    case IDC_UT_OUTPUT_BROWSE:
        ChooseFolder(IDC_UT_OUTPUT_FOLDER, "Output Tax Files");
        return;
    default:
        return;
    }
    ShowFields(fields);
}

void CUT_CreateReturnsDlg::ChooseFolder(UINT editId, const char* title) {
    FolderChoiceRequest request;
    request.title = title;
    request.initialFolder = CStringFromWx(Edit(editId)->GetValue());
    CString folder;
    if (::ChooseFolder(request, folder))
        Edit(editId)->ChangeValue(WxFromCString(folder));
}

void CUT_CreateReturnsDlg::OnOK() {
    // Create stays greyed; Enter does not run it either.
}

void CUT_CreateReturnsDlg::OnCancel() {
    Hide();
}
