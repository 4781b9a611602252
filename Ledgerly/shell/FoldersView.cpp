#include "Ledgerly/shell/FoldersView.h"

#include "Ledgerly/forms/DetailsBlock.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ChildFrame.h"
#include "Ledgerly/shell/ChildFrameCore.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/FormsPaneLayout.h"
#include "Ledgerly/shell/FormsTreeCtrl.h"
#include "Ledgerly/shell/MenuBuilder.h"
#include "Ledgerly/shell/VexaDoc.h"
#include "T2Data/ContractCells.h"
#include "VexaExt/lists/window/ToolTipTreeCtrl.h"
#include "VexaExt/small/window/ShadeButtonST.h"
#include "platform/folders.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"

#include <algorithm>
#include <memory>

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The shading both buttons get, at every size.
void ShadeFoldersButton(CShadeButtonST* button) {
    button->SetShade(2, 8, 20, 5, RGB(55, 55, 255));
    button->Refresh();
}

// A pane still smaller than its buttons (as it is while its frame is
// created) gives empty places, never negative sizes, which GTK refuses.
wxRect FoldersPaneRect(const RECT& r) {
    return wxRect(r.left, r.top, std::max(0L, long(r.right - r.left)),
                  std::max(0L, long(r.bottom - r.top)));
}

} // namespace

CFoldersView::CFoldersView() : CFormView(IDD_FOLDERS_VIEW) {}

CFoldersView::~CFoldersView() {
    // The tree window outlives the rules (children go with the base
    // window): it must not reach them while its items are deleted.
    if (m_treeWindow) {
        m_treeWindow->Unbind(wxEVT_TREE_SEL_CHANGED, &CFoldersView::OnTreeSelection, this);
        m_treeWindow->Unbind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CFoldersView::OnTreeRightClick, this);
        m_treeWindow->SetItemTextMap(nullptr);
    }
}

BOOL CFoldersView::Create(wxWindow* parent, CDocument* document) {
    if (!CFormView::Create(parent, document))
        return FALSE;
    m_businessButton = new CShadeButtonST;
    m_businessButton->Create(this, kBusinessButtonId, "Your Business Name", wxDefaultPosition,
                             wxSize(100, kButtonHeight));
    m_formsButton = new CShadeButtonST;
    m_formsButton->Create(this, kFormsButtonId, "Forms List", wxDefaultPosition,
                          wxSize(100, kButtonHeight));

    m_treeWindow = new CToolTipTreeCtrl;
    m_treeWindow->Create(this, kTreeId, wxDefaultPosition, wxDefaultSize,
                         wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    m_treeControl = std::make_unique<CFormsTreeCtrl>(m_treeWindow);
    m_tree = std::make_unique<FormsTree>(m_treeControl.get(), this);
    // A commented form shows its comment; any other item its entry in the
    // installation's titles file.
    m_treeWindow->SetToolTipFile(FindInstallFile("T2Data/Vexa.dat"));
    m_treeWindow->SetItemTextMap(&m_tree->Comments());
    m_treeWindow->EnableToolTips(TRUE);

    m_infoList = new wxListCtrl(this, kInfoListId, wxDefaultPosition, wxSize(100, 40),
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    m_infoList->AppendColumn("", wxLIST_FORMAT_LEFT, 70);
    m_infoList->AppendColumn("");
    m_memoLabel =
        new wxStaticText(this, kMemoLabelId, "Memo (for your own, not transmitted to CRA):");
    m_memo = new wxTextCtrl(this, kMemoId, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);

    m_treeWindow->Bind(wxEVT_TREE_SEL_CHANGED, &CFoldersView::OnTreeSelection, this);
    m_treeWindow->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CFoldersView::OnTreeRightClick, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SetMode(0); }, kBusinessButtonId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SetMode(1); }, kFormsButtonId);
    // Typing in the memo changes the return; filling it (ChangeValue) does not.
    m_memo->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SetModifiedFlag(TRUE); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        LayOut();
        event.Skip();
    });
    LayOut();
    return TRUE;
}

void CFoldersView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    if (m_tree->FindFormItem(FORM_TYPE(FormsTree::kFederalFolder)) == kNoTreeItem)
        m_tree->MakeFolders();
    m_tree->ExpandFolders();
}

void CFoldersView::ExpandFolders() {
    m_tree->ExpandFolders();
}

CVexaDoc* CFoldersView::Document() const {
    return dynamic_cast<CVexaDoc*>(GetDocument());
}

void CFoldersView::SetMode(int mode) {
    m_mode = mode;
    if (mode == 0 && !m_infoFilled) {
        FillInformation();
        m_infoFilled = true;
    }
    LayOut();
}

void CFoldersView::SetBusinessNameText(const CString& text) {
    m_businessButton->SetWindowText(text);
}

void CFoldersView::FillInformation() {
    CVexaDoc* doc = Document();
    m_infoList->DeleteAllItems();
    const long row = m_infoList->InsertItem(0, "Modified");
    m_infoList->SetItem(row, 1, WxFromCString(ModifiedText(doc ? doc->GetPathName() : CString())));
    if (DetailsViewCore* details = Details()) {
        constexpr const cells::Address& memo = cells::RefMemo;
        m_memo->ChangeValue(WxFromCString(details->GetCellText(memo.sheet, memo.a1)));
    }
}

void CFoldersView::SerializeTree(CArchive& ar, BOOL createSheets) {
    DetailsViewCore* details = Details();
    // The memo travels in the details block. Only a memo the panel showed
    // is written back: before that the edit is empty and would wipe it.
    if (ar.IsStoring() && details && m_infoFilled) {
        constexpr const cells::Address& memo = cells::RefMemo;
        details->EnterCellText(details->SheetIndexOf(CString(memo.sheet)), memo.firstRow,
                               memo.firstCol, CStringFromWx(m_memo->GetValue()), FALSE);
    }
    CVexaDoc* doc = Document();
    m_tree->SerializeTree(ar, createSheets, doc ? doc->m_nFileVersion : kReturnFileVersion);
}

void CFoldersView::LayOut() {
    if (!m_treeWindow)
        return;
    const wxSize size = GetClientSize();
    const FormsPaneLayout layout =
        LayOutFormsPane(m_mode, size.x, size.y, kButtonHeight, m_infoList->GetSize().y,
                        m_memoLabel->GetBestSize().y);
    m_businessButton->SetSize(FoldersPaneRect(layout.businessButton));
    m_formsButton->SetSize(FoldersPaneRect(layout.formsButton));
    m_treeWindow->SetSize(FoldersPaneRect(layout.tree));
    m_infoList->SetSize(FoldersPaneRect(layout.infoList));
    m_memoLabel->SetSize(FoldersPaneRect(layout.memoLabel));
    m_memo->SetSize(FoldersPaneRect(layout.memo));
    // The list's second column takes the width the first leaves.
    m_infoList->SetColumnWidth(1, std::max(0, size.x - m_infoList->GetColumnWidth(0)));
    m_treeWindow->Show(layout.treeShown);
    m_infoList->Show(!layout.treeShown);
    m_memoLabel->Show(!layout.treeShown);
    m_memo->Show(!layout.treeShown);
    if (size.x > 0) {
        ShadeFoldersButton(m_businessButton);
        ShadeFoldersButton(m_formsButton);
    }
}

void CFoldersView::OnTreeSelection(wxTreeEvent& event) {
    m_tree->OnSelectionChanged(CFormsTreeCtrl::ItemOf(event.GetItem()));
}

void CFoldersView::OnTreeRightClick(wxTreeEvent& event) {
    const TreeItem item = CFormsTreeCtrl::ItemOf(event.GetItem());
    if (item != kNoTreeItem && m_treeControl->GetSelection() != item)
        m_treeControl->SelectItem(item);
    // Menu 234's first popup, its items under their toolkit ids: the
    // commands go up to the return's window, which handles all three.
    const std::unique_ptr<wxMenu> menu(BuildPopupMenu(ContextMenus().popups[0]));
    menu->SetLabel(WxIdFromCommand(ID_FOLDER_ADD_FORMS),
                   WxFromCString(FormsTree::AddFormsMenuText(m_tree->GetSelectedFormId(nullptr))));
    PopupMenu(menu.get());
}

// FormsPane.

BOOL CFoldersView::AddForm(sundry::FORM_TYPE form, BOOL createSheets, BOOL showNotices,
                           BOOL confirm) {
    return m_tree->AddForm(form, createSheets, showNotices, confirm) != kNoTreeItem;
}

void CFoldersView::RemoveForm(sundry::FORM_TYPE form) {
    m_tree->RemoveForm(form);
}

int CFoldersView::GoToForm(sundry::FORM_TYPE form, int page) {
    return m_tree->GoToForm(form, page);
}

void CFoldersView::SetFormItemPage(sundry::FORM_TYPE form, int page) {
    m_tree->SetFormItemPage(form, page);
}

int CFoldersView::GoToSheet(const CString& sheetName) {
    return m_tree->GoToSheet(sheetName);
}

sundry::FORM_TYPE CFoldersView::GetSelectedFormId(int* page) const {
    return m_tree->GetSelectedFormId(page);
}

bool CFoldersView::HasSelection() const {
    return m_treeControl->GetSelection() != kNoTreeItem;
}

BOOL CFoldersView::HasForm(sundry::FORM_TYPE form) const {
    return m_tree->HasForm(form);
}

std::vector<sundry::FORM_TYPE> CFoldersView::GetFormMap() const {
    return m_tree->FormMap();
}

int CFoldersView::GetCopyPosition(sundry::FORM_TYPE form) const {
    return m_tree->GetCopyPosition(form);
}

BOOL CFoldersView::IsUpdating() const {
    return m_tree->IsUpdating();
}

void CFoldersView::EditComments() {
    m_tree->EditComments();
}

void CFoldersView::RunPaneCommand() {
    // The pane has no command 1021 of its own to run.
}

void CFoldersView::RepaintTree() {
    m_treeWindow->Refresh();
}

void CFoldersView::ScrollByWheel(WPARAM wParam, LPARAM /*lParam*/) {
    // Three lines a notch, up for a turn away from the user.
    const int delta = static_cast<short>(HIWORD(wParam));
    m_treeWindow->ScrollLines(-3 * delta / 120);
}

bool CFoldersView::ContainsScreenPoint(POINT point) const {
    return IsShownOnScreen() && GetScreenRect().Contains(point.x, point.y);
}

// FormsTreeHost.

DetailsViewCore* CFoldersView::Details() {
    CVexaDoc* doc = Document();
    return doc ? doc->GetDetailsView() : nullptr;
}

void CFoldersView::SetModifiedFlag(BOOL modified) {
    if (CVexaDoc* doc = Document())
        doc->SetModifiedFlag(modified);
}

int CFoldersView::GetMaxCopyNumber() const {
    CVexaDoc* doc = Document();
    return doc ? doc->GetMaxCopyNumber() : 0;
}

void CFoldersView::SetMaxCopyNumber(int n) {
    if (CVexaDoc* doc = Document())
        doc->SetMaxCopyNumber(n);
}

void CFoldersView::SetT1134HeaderValue(int value) {
    if (CVexaDoc* doc = Document())
        doc->m_nFirstReturnInt = value;
}

void CFoldersView::AddHistoryEntry(FORM_TYPE form, int page) {
    if (CVexaDoc* doc = Document())
        doc->AddHistoryEntry(form, page);
}

void CFoldersView::PostFormShown() {
    for (wxWindow* window = GetParent(); window; window = window->GetParent()) {
        if (auto* frame = dynamic_cast<CChildFrame*>(window)) {
            PostMessage(frame->GetSafeHwnd(), ChildFrameCore::kFrameMessage,
                        ChildFrameCore::kCommitEditor, 0);
            return;
        }
    }
}

void CFoldersView::NumberFormCopies() {
    if (DetailsViewCore* details = Details())
        ::NumberFormCopies(m_tree->Forms(), *details);
}

INT_PTR CFoldersView::EditComment(CString& text) {
    CVexaDoc* doc = Document();
    return doc ? doc->EditComment(text) : IDCANCEL;
}
