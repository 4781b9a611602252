#include "Ledgerly/forms/InplaceEditing.h"

#include "Ledgerly/forms/ComboBoxField.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/PickLists.h"
#include "Ledgerly/forms/Sheet_main.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Ledgerly/shell/SelIndustryCodesDlg.h"
#include "Sundry/TraceLog.h"
#include "Sundry/WindowHelpers.h"
#include "VexaExt/window/AMSMaskedEdit.h"
#include "VexaExt/window/DateTimeEdit.h"
#include "VexaExt/window/MaskEdit.h"
#include "platform/oledatetime.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

namespace {

constexpr const char* kEditorTraceSource = "CInplaceEditing::ShowEditor";
// Arial is Liberation Sans here, asked for by name.
constexpr const char* kEditorFace = "Liberation Sans";

wxColour EditorBackground() {
    const COLORREF c = CSheet_main::kEditorBackground;
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

int ControlIndex(EditorKind kind) {
    return static_cast<int>(kind);
}

} // namespace

CInplaceEditing::CInplaceEditing() = default;

CInplaceEditing::~CInplaceEditing() = default;

void CInplaceEditing::DestroyWithView() {
    HideEditor();
    wxWindow* controls[] = {m_numeric,  m_date,       m_socialInsurance, m_pickList,
                            m_telephone, m_postalCode, m_multiLine,       m_businessNumber};
    for (wxWindow* control : controls)
        if (control)
            control->Destroy();
    // The autocomplete edit is this object: with a window it goes as the
    // worksheet's child does, without one it is a plain object.
    if (m_created)
        Destroy();
    else
        delete this;
}

DetailsViewCore* CInplaceEditing::ViewOf(CSheet_main* sheet) const {
    return sheet ? dynamic_cast<DetailsViewCore*>(sheet->GetParentWnd()) : nullptr;
}

wxWindow* CInplaceEditing::SheetWindow() const {
    return m_sheet ? WxWindowOf(m_sheet->GetSafeHwnd()) : nullptr;
}

CWnd* CInplaceEditing::GetControl(EditorKind kind) const {
    switch (kind) {
    case EditorKind::AutoComplete:
        return m_created ? const_cast<CInplaceEditing*>(this) : nullptr;
    case EditorKind::Numeric:
        return m_numeric;
    case EditorKind::Date:
        return m_date;
    case EditorKind::SocialInsurance:
        return m_socialInsurance;
    case EditorKind::PickList:
        return m_pickList;
    case EditorKind::Telephone:
        return m_telephone;
    case EditorKind::PostalCode:
        return m_postalCode;
    case EditorKind::MultiLine:
        return m_multiLine;
    case EditorKind::BusinessNumber:
        return m_businessNumber;
    default:
        return nullptr;
    }
}

void CInplaceEditing::SetUpEdit(CEdit* edit) {
    edit->SetFont(m_editorFont);
    edit->SetBackgroundColour(EditorBackground());
    edit->Hide();
}

bool CInplaceEditing::MakeControl(EditorKind kind) {
    if (GetControl(kind))
        return true;
    wxWindow* parent = SheetWindow();
    if (!parent)
        return false;
    const int id = kControlIds[ControlIndex(kind)];
    const wxPoint at(0, 0);
    const wxSize size(100, 20);
    CEdit* edit = nullptr;
    switch (kind) {
    case EditorKind::AutoComplete:
        if (!wxTextCtrl::Create(parent, id, wxString(), at, size, wxBORDER_NONE))
            return false;
        m_created = true;
        edit = this;
        break;
    case EditorKind::Numeric:
        m_numeric = new CEdit(parent, id, wxString(), at, size, wxTE_RIGHT | wxBORDER_NONE);
        edit = m_numeric;
        break;
    case EditorKind::MultiLine:
        m_multiLine = new CEdit(parent, id, wxString(), at, size, wxTE_MULTILINE | wxBORDER_NONE);
        edit = m_multiLine;
        break;
    case EditorKind::Date: {
        sundry::SaveLog(kEditorTraceSource, "creating date");
        auto* date = new VDateTimeEdit;
        if (!date->Create(parent, id, wxString(), at, size, wxTE_CENTRE | wxBORDER_NONE)) {
            delete date;
            return false;
        }
        date->SetDateTime(COleDateTime::GetCurrentTime());
        sundry::SaveLog(kEditorTraceSource, "created date");
        m_date = date;
        edit = date;
        break;
    }
    case EditorKind::SocialInsurance:
    case EditorKind::Telephone:
    case EditorKind::BusinessNumber: {
        auto* masked = new CAMSMaskedEdit;
        if (!masked->Create(parent, id, wxString(), at, size, wxBORDER_NONE)) {
            delete masked;
            return false;
        }
        masked->SetMask("");
        (kind == EditorKind::SocialInsurance ? m_socialInsurance
         : kind == EditorKind::Telephone     ? m_telephone
                                             : m_businessNumber) = masked;
        edit = masked;
        break;
    }
    case EditorKind::PostalCode: {
        auto* masked = new CMaskEdit;
        if (!masked->Create(parent, id, wxString(), at, size, wxBORDER_NONE)) {
            delete masked;
            return false;
        }
        m_postalCode = masked;
        edit = masked;
        break;
    }
    case EditorKind::PickList: {
        auto* list = new CComboBoxField(this);
        if (!list->CreateField(parent, id)) {
            delete list;
            return false;
        }
        if (!m_pickListFont.IsOk())
            m_pickListFont = wxFont(
                wxFontInfo(wxSize(0, kPickListFontHeight)).FaceName(kEditorFace).Bold());
        list->SetFont(m_pickListFont);
        list->SetBackgroundColour(EditorBackground());
        list->Hide();
        m_pickList = list;
        return true;
    }
    default:
        return false;
    }
    SetUpEdit(edit);
    // Ctrl+V and Shift+Insert paste through the editor, so the masked
    // fields get their formatting.
    edit->Bind(wxEVT_KEY_DOWN, &CInplaceEditing::OnPasteKey, this);
    return true;
}

void CInplaceEditing::OnPasteKey(wxKeyEvent& event) {
    const bool paste = (event.GetModifiers() == wxMOD_CONTROL &&
                        (event.GetKeyCode() == 'V' || event.GetKeyCode() == 'v')) ||
                       (event.GetModifiers() == wxMOD_SHIFT && event.GetKeyCode() == WXK_INSERT);
    const int kind = PasteKindOf(GetVisibleKind());
    if (!paste || kind < 0 || !IsEditorVisible()) {
        event.Skip();
        return;
    }
    Paste();
}

int CInplaceEditing::ShowEditor(CString format, CSheet_main* sheet, int left, int top, int right,
                                int bottom, int /*alignment*/, CString value, BOOL wordWrap,
                                CString customList) {
    sundry::SaveLog(kEditorTraceSource, "Starting");
    m_sheet = sheet;
    m_view = ViewOf(sheet);
    m_currentForm = m_view ? m_view->GetSelectedFormId() : FORM_TYPE(-1);
    value.Trim();
    m_format = format;
    m_bMultiLine = 0;
    if (m_pickList)
        m_pickList->ClearMoreFlags();
    if (!m_editorFont.IsOk())
        m_editorFont =
            wxFont(wxFontInfo(wxSize(0, kEditorFontHeight)).FaceName(kEditorFace).Bold());
    m_cellRect = RECT{left, top, right, bottom};
    HideEditor();

    const EditorChoice choice = ChooseEditor(format, value, wordWrap);
    RECT place = PlaceEditor(format, choice.kind, m_cellRect);
    CEdit* edit = nullptr;
    switch (choice.kind) {
    case EditorKind::Date:
        if (!MakeControl(choice.kind))
            break;
        m_date->SetMask(choice.mask);
        m_date->ChangeValue(WxFromCString(choice.text));
        if (choice.mask == "YYYY/MM/DD")
            sundry::SaveLog(kEditorTraceSource, "set mask");
        m_date->SetSelection(0, 0);
        sundry::SaveLog(kEditorTraceSource, "Date created");
        edit = m_date;
        break;
    case EditorKind::SocialInsurance:
    case EditorKind::Telephone:
    case EditorKind::BusinessNumber: {
        if (!MakeControl(choice.kind))
            break;
        auto* masked = static_cast<CAMSMaskedEdit*>(GetControl(choice.kind));
        masked->SetMask(choice.mask);
        masked->ChangeValue(WxFromCString(choice.text));
        masked->SetSelection(0, 0);
        edit = masked;
        break;
    }
    case EditorKind::PostalCode:
        if (!MakeControl(choice.kind))
            break;
        m_postalCode->SetUseMask(TRUE);
        m_postalCode->SetDateMode(FALSE);
        m_postalCode->SetSending(FALSE);
        m_postalCode->SetMaskText(choice.mask);
        m_postalCode->SetLiteral(choice.literal);
        m_postalCode->SetWorkingText(editor_masks::kPostalCodeEmpty);
        m_postalCode->SetDefaultText(editor_masks::kPostalCodeEmpty);
        m_postalCode->ChangeValue(WxFromCString(choice.text));
        m_postalCode->SetSelection(0, 0);
        edit = m_postalCode;
        break;
    case EditorKind::Numeric:
    case EditorKind::MultiLine:
    case EditorKind::AutoComplete:
        if (!MakeControl(choice.kind))
            break;
        edit = static_cast<CEdit*>(GetControl(choice.kind));
        if (choice.kind == EditorKind::MultiLine)
            m_bMultiLine = 1;
        if (choice.kind == EditorKind::AutoComplete)
            DisableAC(m_options && m_options->disableAutoComplete);
        edit->ChangeValue(WxFromCString(choice.text));
        edit->SetSelection(-1, -1);
        break;
    case EditorKind::PickList:
        if (ShowPickList(choice, place, customList) < 0)
            return -1;
        break;
    case EditorKind::IndustryCode: {
        // No control: the code dialog takes the code of the selection's
        // first cell, which receives the chosen code as text.
        long row = 0, col = 0, lastRow = 0, lastCol = 0;
        sheet->GetSel(0, &row, &col, &lastRow, &lastCol);
        CString code = sheet->GetCellText(row, col);
        const BOOL sic = format.CompareNoCase(kSicCodeList) == 0;
        if (RunIndustryCodeDialog(sheet->GetParentWnd(), code, sic) && m_view)
            m_view->EnterCellValue(static_cast<int>(sheet->GetIndex()), static_cast<int>(row),
                                   static_cast<int>(col), code, DetailsViewCore::kEntryText, TRUE,
                                   FALSE, FALSE, FALSE);
        break;
    }
    }
    wxWindow* shown = edit ? static_cast<wxWindow*>(edit)
                           : (choice.kind == EditorKind::PickList ? m_pickList : nullptr);
    if (shown) {
        shown->SetSize(place.left, place.top, place.right - place.left, place.bottom - place.top);
        shown->Show();
        shown->SetFocus();
    }
    if (edit) {
        // GTK selects an entry's whole text when it takes the focus: the
        // masked edits get their caret back at the start, the others keep
        // their text selected.
        const bool caretAtStart = choice.kind != EditorKind::Numeric &&
                                  choice.kind != EditorKind::MultiLine &&
                                  choice.kind != EditorKind::AutoComplete;
        CallAfter([edit, caretAtStart] {
            if (caretAtStart)
                edit->SetSelection(0, 0);
            else
                edit->SetSelection(-1, -1);
        });
    }
    if (m_pickList && m_pickList->IsShown() && DropsDownByItself(m_currentForm))
        m_pickList->StartDropDownTimer(kDropDownDelayMs);
    m_highlight.Show(m_view);
    sundry::SaveLog(kEditorTraceSource, "finished");
    return 0;
}

int CInplaceEditing::ShowPickList(const EditorChoice& choice, RECT& /*place*/,
                                  const CString& customList) {
    if (!MakeControl(EditorKind::PickList))
        return -1;
    m_pickList->m_nNumberList = 0;
    PickListContext context;
    context.view = m_view;
    context.currentForm = m_currentForm;
    context.value = choice.text;
    context.customList = customList;
    const PickListFlags flags = FillPickList(m_format, context, m_pickList->Items());
    m_pickList->m_bOpenRelatedCorps = static_cast<BYTE>(flags.openRelatedCorps);
    m_pickList->m_bOpenT1134Info = static_cast<BYTE>(flags.openT1134Info);
    m_pickList->m_nNumberList = flags.numberList;
    m_pickList->ShowItems();
    return 0;
}

void CInplaceEditing::HideEditor() {
    for (int i = 0; i < kEditorControlCount; ++i) {
        const EditorKind kind = static_cast<EditorKind>(i);
        CWnd* control = GetControl(kind);
        if (!control)
            continue;
        control->Hide();
        if (kind == EditorKind::PickList) {
            m_pickList->Items().SetCurSel(0);
            if (m_pickList->GetCount() > 0)
                m_pickList->SetSelection(0);
        } else {
            static_cast<CEdit*>(control)->ChangeValue(wxString());
        }
    }
    m_highlight.Clear();
}

EditorKind CInplaceEditing::GetVisibleKind() const {
    for (int i = 0; i < kEditorControlCount; ++i) {
        const CWnd* control = GetControl(static_cast<EditorKind>(i));
        if (control && control->IsShown())
            return static_cast<EditorKind>(i);
    }
    return EditorKind::AutoComplete;
}

CWnd* CInplaceEditing::GetVisibleEditor() const {
    for (int i = 0; i < kEditorControlCount; ++i) {
        CWnd* control = GetControl(static_cast<EditorKind>(i));
        if (control && control->IsShown())
            return control;
    }
    return nullptr;
}

BOOL CInplaceEditing::IsEditorVisible() const {
    return GetVisibleEditor() != nullptr;
}

CEdit* CInplaceEditing::GetVisibleEdit() const {
    if (!IsEditorVisible() || GetVisibleKind() == EditorKind::PickList)
        return nullptr;
    return static_cast<CEdit*>(GetVisibleEditor());
}

CString CInplaceEditing::GetEditorText(CString* fullText, int* itemData) {
    CString result;
    if (CEdit* edit = GetVisibleEdit()) {
        result = CStringFromWx(edit->GetValue());
        if (fullText && fullText->IsEmpty())
            *fullText = result;
        return result;
    }
    if (IsEditorVisible() && GetVisibleKind() == EditorKind::PickList) {
        m_pickList->SyncSelection();
        return m_pickList->Items().CommittedText(fullText, itemData);
    }
    if (fullText && fullText->IsEmpty())
        *fullText = result;
    return result;
}

bool CInplaceEditing::IsModified() const {
    CEdit* edit = GetVisibleEdit();
    const EditorKind kind = GetVisibleKind();
    const CString text = edit ? CStringFromWx(edit->GetValue()) : CString();
    const BOOL flag = edit ? (edit == this ? wxTextCtrl::IsModified() : edit->IsModified()) : FALSE;
    return IsEditorModified(IsEditorVisible() != FALSE, kind, text, flag) != FALSE;
}

BOOL CInplaceEditing::IsDateEditor() const {
    return IsEditorVisible() && GetVisibleKind() == EditorKind::Date;
}

BOOL CInplaceEditing::IsPhoneEditor() const {
    return IsEditorVisible() && GetVisibleKind() == EditorKind::Telephone;
}

void CInplaceEditing::Paste() {
    CEdit* edit = GetVisibleEdit();
    if (!edit)
        return;
    const int kind = PasteKindOf(GetVisibleKind());
    if (kind >= 0) {
        sundry::PasteFormatText(edit, kind);
        return;
    }
    edit->MarkDirty();
    if (edit == this)
        CACEditCtrl::Paste();
    else
        edit->Paste();
}

bool CInplaceEditing::IsEditCommandEnabled(UINT command) const {
    CEdit* edit = GetVisibleEdit();
    if (!edit)
        return false;
    long from = 0, to = 0;
    switch (command) {
    case ID_EDIT_UNDO:
        return edit->CanUndo();
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
        edit->GetSelection(&from, &to);
        return from != to;
    case ID_EDIT_PASTE:
        return !sundry::GetClipBoardString().IsEmpty();
    default:
        return false;
    }
}

bool CInplaceEditing::DoEditCommand(UINT command) {
    CEdit* edit = GetVisibleEdit();
    switch (command) {
    case ID_EDIT_UNDO:
        if (edit)
            edit->Undo();
        return true;
    case ID_EDIT_CUT:
        if (edit)
            edit->Cut();
        return true;
    case ID_EDIT_COPY:
        if (edit)
            edit->Copy();
        return true;
    case ID_EDIT_PASTE:
        Paste();
        return true;
    default:
        return false;
    }
}

bool CInplaceEditing::SendWheel(WPARAM wParam, LPARAM /*lParam*/) {
    wxWindow* control = GetVisibleEditor();
    if (!control)
        return false;
    // A notch away from the user is one line or item up, as the edit and
    // the list take a turn of the wheel.
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    if (notches == 0)
        return true;
    switch (GetVisibleKind()) {
    case EditorKind::PickList: {
        const int count = static_cast<int>(m_pickList->GetCount());
        int selected = m_pickList->GetSelection() - notches;
        selected = selected < 0 ? 0 : (selected >= count ? count - 1 : selected);
        if (count > 0)
            m_pickList->SetSelection(selected);
        m_pickList->SyncSelection();
        break;
    }
    case EditorKind::MultiLine:
        m_multiLine->ScrollLines(-notches);
        break;
    default:
        break; // a single-line edit has nothing to scroll
    }
    return true;
}
