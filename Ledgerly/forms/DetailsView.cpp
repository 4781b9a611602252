#include "Ledgerly/forms/DetailsView.h"

#include "Ledgerly/forms/ClientLetterFields.h"
#include "Ledgerly/forms/ComboBoxField.h"
#include "Ledgerly/forms/EditCommitRules.h"
#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/MenuTables.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ClientLetterDlgs.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/MenuBuilder.h"
#include "Ledgerly/shell/PaneNoteDlgs.h"
#include "T2Data/ContractCells.h"
#include "VexaExt/window/DateTimeEdit.h"
#include "platform/wx/key_codes.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/wx/wx_backend.h"

#include <wx/menu.h>

#include <memory>

namespace {

// The title banner's colours.
constexpr COLORREF kTitleGradient[] = {0xCD7C4D, 0xB05A28, 0x993F0B};
constexpr COLORREF kTitleShade = 0xC86E3C;
constexpr COLORREF kTitleText = 0xFFFFFF;
// The title's font: Arial, 18 pixels, bold. Arial is Liberation Sans here,
// asked for by name so that no font configuration decides otherwise.
constexpr int kTitleFontHeight = 18;
constexpr const char* kTitleFace = "Liberation Sans";
// The width at which a comment tip wraps.
constexpr int kTipWidth = 300;
// The tooltip's tool.
constexpr UINT kCommentTipTool = 400;

} // namespace

CDetailsView::CDetailsView(DetailsViewHost* host, const AppOptions& options)
    : CFormView(IDD_DETAILS_VIEW), DetailsViewCore(host, options),
      m_editor(new CInplaceEditing) {
    RegisterProgramDialogLayouts();
    m_editor->SetOptions(&options);
}

CDetailsView::~CDetailsView() {
    if (m_filter)
        wxEvtHandler::RemoveFilter(m_filter.get());
    HideCellComment();
    if (m_pNoteWnd)
        m_pNoteWnd->Destroy();
    m_editor->DestroyWithView();
    m_editor = nullptr;
    ReleaseWorksheet();
}

void CDetailsView::PresentFormNote(const CString& text, POINT screenPoint) {
    if (!m_pNoteWnd) {
        m_pNoteWnd = new CFormHelpDlg(this);
        if (!m_pNoteWnd->Create(IDD_FORM_HELP, this)) {
            delete m_pNoteWnd;
            m_pNoteWnd = nullptr;
            return;
        }
    }
    m_pNoteWnd->m_form = static_cast<DWORD>(FormNote().form);
    m_pNoteWnd->SetText(text);
    m_pNoteWnd->Move(screenPoint.x, screenPoint.y);
    m_pNoteWnd->Show();
    m_pNoteWnd->Refresh();
}

void CDetailsView::ConcealFormNote() {
    if (m_pNoteWnd)
        m_pNoteWnd->Hide();
}

bool CDetailsView::IsEditorVisible() const {
    return m_editor && m_editor->IsEditorVisible();
}

BOOL CDetailsView::Create(wxWindow* parent, CDocument* document) {
    if (!CFormView::Create(parent, document))
        return FALSE;
    m_tabPages = dynamic_cast<CTabCtrl*>(FindWindow(IDC_PAGE_TABS));
    if (m_tabPages) {
        m_tabPages->Hide();
        m_tabPages->Bind(wxEVT_MOTION, &CDetailsView::OnTabsMouseMove, this);
    }
    // The layout's static makes room for the shaded title banner.
    if (wxWindow* placeholder = FindWindow(IDC_TITLE_STATIC)) {
        const wxRect rect = placeholder->GetRect();
        placeholder->Destroy();
        m_stTitle = new CStaticST;
        m_stTitle->Create(this, IDC_TITLE_STATIC, "", rect.GetPosition(), rect.GetSize());
    }
    HWND view = HandleForWxWindow(this, &CDetailsView::WindowProc);
    if (!view)
        return FALSE;
    SetWindowLongPtr(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (!CreateWorksheet(view))
        return FALSE;
    m_filter = std::make_unique<KeyMouseFilter>(this);
    wxEvtHandler::AddFilter(m_filter.get());
    Bind(wxEVT_SIZE, &CDetailsView::OnSize, this);
    Bind(wxEVT_MENU, &CDetailsView::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &CDetailsView::OnUpdateCommand, this);
    Bind(wxEVT_CONTEXT_MENU, &CDetailsView::OnContextMenuEvent, this);
    return TRUE;
}

void CDetailsView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    if (!LoadMainWorkbook())
        return;
    if (!m_fontTitle.IsOk()) {
        m_fontTitle = wxFont(wxFontInfo(wxSize(0, kTitleFontHeight)).FaceName(kTitleFace).Bold());
        if (m_stTitle) {
            m_stTitle->SetFont(&m_fontTitle);
            m_stTitle->SetTextColor(kTitleText);
        }
    }
    LayOut();
}

LRESULT CALLBACK CDetailsView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (DispatchViewMessage(hwnd, message, wParam, lParam, &result))
        return result;
    if (message == WM_NOTIFY && lParam) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        auto* view = static_cast<CDetailsView*>(FindLiveView(hwnd));
        if (view && header->idFrom == IDC_PAGE_TABS && header->code == TCN_SELCHANGE &&
            view->m_tabPages) {
            view->OnPageTabChange(view->m_tabPages->GetCurSel());
            return 0;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void CDetailsView::SetPageTabs(const std::vector<CString>& texts) {
    if (!m_tabPages)
        return;
    m_tabPages->DeleteAllItems();
    for (size_t i = 0; i < texts.size(); ++i)
        m_tabPages->InsertItem(static_cast<int>(i), texts[i]);
    m_tabPages->Show(texts.size() > 1);
}

void CDetailsView::SetTitleText(const CString& title) {
    if (!m_stTitle)
        return;
    // The banner draws its text as it is: the doubled "&" that keeps a
    // static from taking it as a mnemonic goes back to one here.
    CString shown = title;
    shown.Replace("&&", "&");
    m_stTitle->SetWindowText(shown);
    m_stTitle->Refresh();
}

void CDetailsView::ShowPageTabControl() {
    if (m_tabPages)
        m_tabPages->Show();
}

int CDetailsView::GetTabUnderPointer() const {
    if (!m_tabPages || !m_tabPages->IsShown())
        return -1;
    const wxPoint at = m_tabPages->ScreenToClient(wxGetMousePosition());
    TCHITTESTINFO hit{{at.x, at.y}, 0};
    return m_tabPages->HitTest(&hit);
}

int CDetailsView::GetCurrentTab() const {
    return m_tabPages ? m_tabPages->GetCurSel() : -1;
}

void CDetailsView::RelayOut() {
    // The size event the toolkit would send for the current size.
    wxSizeEvent event(GetSize(), GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void CDetailsView::ClearRowHighlight() {
    if (m_editor)
        m_editor->GetRowHighlight().Clear();
}

void CDetailsView::OnContextMenuEvent(wxContextMenuEvent& event) {
    wxPoint at = event.GetPosition();
    // From the keyboard the toolkit gives no point: the pointer's place.
    if (at == wxDefaultPosition)
        at = wxGetMousePosition();
    OnContextMenu(this, POINT{at.x, at.y});
}

void CDetailsView::OnContextMenu(wxWindow* /*window*/, POINT screenPoint) {
    SelectCellForMenu(screenPoint);
    const MenuResource& menus = ContextMenus();
    constexpr size_t kFormPopup = 1;
    if (menus.popups.size() <= kFormPopup)
        return;
    std::unique_ptr<wxMenu> menu(BuildPictureMenu(menus.popups[kFormPopup], &MainToolBar()));
    wxWindow* frame = wxGetTopLevelParent(this);
    if (!frame)
        frame = this;
    // The frame owns the menu, so its commands reach the frame's handlers.
    frame->PopupMenu(menu.get(), frame->ScreenToClient(wxPoint(screenPoint.x, screenPoint.y)));
}

void CDetailsView::OnTabsMouseMove(wxMouseEvent& event) {
    event.Skip();
    // The tab under the pointer is shown once the pointer rests on it.
    SetTimer(GetViewWindow(), kTabHoverTimer, kTabHoverMs, nullptr);
}

void CDetailsView::OnSize(wxSizeEvent& event) {
    event.Skip();
    LayOut();
}

void CDetailsView::LayOut() {
    HWND worksheet = GetSheet()->GetSafeHwnd();
    if (!worksheet || !m_tabPages || !m_stTitle)
        return;
    const wxSize client = GetClientSize();
    const DetailsViewLayout layout =
        LayOutDetailsView(client.x, client.y, m_stTitle->GetSize().y,
                          m_tabPages->GetSize().y, SelectedFormHasPages());
    m_stTitle->SetSize(layout.title.left, layout.title.top,
                       layout.title.right - layout.title.left,
                       layout.title.bottom - layout.title.top);
    if (layout.tabsShown)
        m_tabPages->SetSize(layout.tabs.left, layout.tabs.top,
                            layout.tabs.right - layout.tabs.left,
                            layout.tabs.bottom - layout.tabs.top);
    const RECT& w = layout.worksheet;
    MoveWindow(worksheet, w.left, w.top, w.right - w.left, w.bottom - w.top, TRUE);
    m_stTitle->SetGradientColor(kTitleGradient[0], kTitleGradient[1], kTitleGradient[2]);
    m_stTitle->SetShade(2, 8, 20, 5, kTitleShade);
}

int CDetailsView::GetTabCount() const {
    return m_tabPages ? m_tabPages->GetItemCount() : 0;
}

void CDetailsView::SelectTab(int index) {
    if (m_tabPages)
        m_tabPages->SetCurSel(index);
}

void CDetailsView::ShowTip(const CString& text, POINT screenPoint) {
    // A tip window needs an owner here: the view.
    m_tip.AddTip(this, nullptr, text, screenPoint, kTipWidth, kCommentTipTool, 1);
}

void CDetailsView::HideTip() {
    m_tip.Hide();
}

void CDetailsView::OnClientLetterAction(AppOptions& options) {
    CCustomClientLetterDlg dialog(options, this);
    dialog.m_fieldNames.Copy(ClientLetterFieldNames());
    dialog.m_option = ClientLetterOption();
    const cells::Address& own = cells::LetterOwnText;
    dialog.m_letterText = GetFormText(own.form, own.page, own.a1);
    if (dialog.DoModal() == IDOK)
        ApplyClientLetterText(dialog.m_letterText, dialog.m_option);
}

void CDetailsView::OnCommand(wxCommandEvent& event) {
    switch (CommandFromWxId(event.GetId())) {
    case ID_FORM_COMMENTS:
        if (OnUpdateComments())
            OnComments();
        break;
    case ID_CELL_ACTION:
        OnCellActionKey();
        break;
    default:
        event.Skip();
    }
}

void CDetailsView::OnUpdateCommand(wxUpdateUIEvent& event) {
    switch (CommandFromWxId(event.GetId())) {
    case ID_FORM_COMMENTS:
        event.Enable(OnUpdateComments());
        break;
    case ID_EDIT_CUT:
    case ID_EDIT_PASTE:
        event.Enable(OnUpdateEditCutPaste());
        break;
    default:
        event.Skip();
    }
}

int CDetailsView::ShowCellEditor(const CString& format, const RECT& cell, int alignment,
                                 const CString& value, BOOL wordWrap, const CString& customList) {
    if (!m_editor)
        return -1;
    const int shown = m_editor->ShowEditor(format, GetSheet(), cell.left, cell.top, cell.right,
                                           cell.bottom, alignment, value, wordWrap, customList);
    // The cell's own text, written through a mask, is no change of the
    // user's: only typing marks the editor changed.
    if (CEdit* edit = m_editor->GetVisibleEdit())
        edit->DiscardEdits();
    return shown;
}

void CDetailsView::HideCellEditor() {
    if (m_editor)
        m_editor->HideEditor();
}

CString CDetailsView::GetEditorValue(CString* display) {
    return m_editor ? m_editor->GetEditorText(display, nullptr) : CString();
}

int CDetailsView::GetEditorChosenCode() {
    // A GIFI description list's items carry their codes as item data.
    int code = 0;
    if (m_editor)
        m_editor->GetEditorText(nullptr, &code);
    return code;
}

bool CDetailsView::IsEditorChanged() const {
    return m_editor && m_editor->IsModified();
}

EditorKind CDetailsView::GetEditorKind() const {
    return m_editor ? m_editor->GetVisibleKind() : EditorKind::AutoComplete;
}

bool CDetailsView::IsMultiLineEditor() const {
    return IsEditorVisible() && GetEditorKind() == EditorKind::MultiLine;
}

bool CDetailsView::GetEditorDate(double* oleDate) const {
    auto* date = m_editor ? dynamic_cast<VDateTimeEdit*>(m_editor->GetControl(EditorKind::Date))
                          : nullptr;
    if (!date || !date->IsDateValid())
        return false;
    const COleDateTime when = date->GetDateTime();
    if (when.GetStatus() != COleDateTime::valid)
        return false;
    *oleDate = when.m_dt;
    return true;
}

bool CDetailsView::IsEditorFocused() const {
    CWnd* control = m_editor ? m_editor->GetVisibleEditor() : nullptr;
    wxWindow* focus = wxWindow::FindFocus();
    return control && focus && (focus == control || control->IsDescendant(focus));
}

RECT CDetailsView::GetEditorRect() const {
    CWnd* control = m_editor ? m_editor->GetVisibleEditor() : nullptr;
    if (!control)
        return RECT{};
    const wxRect r = control->GetRect();
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

bool CDetailsView::IsEditorWindow(HWND /*window*/) const {
    // The editor's controls have no handle of their own: the event's
    // window tells.
    CWnd* control = m_editor ? m_editor->GetVisibleEditor() : nullptr;
    return control && m_eventWindow &&
           (m_eventWindow == control || control->IsDescendant(m_eventWindow));
}

void CDetailsView::RememberTypedText(const CString& text) {
    if (m_editor)
        m_editor->AddACEntry(text);
}

void CDetailsView::RemovePickListEntries(const CString& prefix) {
    CComboBoxField* list = m_editor ? m_editor->GetPickList() : nullptr;
    if (!list)
        return;
    const int found = list->Items().FindStringPrefix(0, prefix);
    if (found != CB_ERR) {
        list->Items().DeleteString(found);
        list->ShowItems();
    }
}

int CDetailsView::KeyMouseFilter::FilterEvent(wxEvent& event) {
    return m_view->FilterKeyOrMouse(event);
}

int CDetailsView::FilterKeyOrMouse(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_KEY_DOWN && type != wxEVT_MOTION && type != wxEVT_LEFT_DOWN &&
        type != wxEVT_LEFT_DCLICK && type != wxEVT_RIGHT_DOWN)
        return wxEventFilter::Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || (window != this && !IsDescendant(window)))
        return wxEventFilter::Event_Skip;
    MSG msg{};
    msg.hwnd = HandleOfWxWindow(window);
    if (type == wxEVT_KEY_DOWN) {
        msg.message = WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(
            VirtualKeyFromWx(static_cast<wxKeyEvent&>(event).GetKeyCode()));
        // A control that hands its key on (the masked edits) brings the
        // same press here again: it was answered once.
        const KeySeen seen{event.GetTimestamp(), static_cast<UINT>(msg.wParam)};
        if (seen.time != 0 && seen.time == m_lastKey.time && seen.key == m_lastKey.key)
            return m_lastKeyVerdict;
        m_lastKey = seen;
        m_lastKeyVerdict = FilterKeyDown(msg);
        return m_lastKeyVerdict;
    } else {
        const wxPoint at = static_cast<wxMouseEvent&>(event).GetPosition();
        msg.lParam = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
        const wxPoint screen = window->ClientToScreen(at);
        msg.pt = POINT{screen.x, screen.y};
        msg.message = type == wxEVT_MOTION      ? WM_MOUSEMOVE
                      : type == wxEVT_LEFT_DOWN ? WM_LBUTTONDOWN
                      : type == wxEVT_LEFT_DCLICK ? WM_LBUTTONDBLCLK
                                                  : WM_RBUTTONDOWN;
    }
    m_eventWindow = window;
    const BOOL consumed = PreTranslateMessage(&msg);
    m_eventWindow = nullptr;
    return consumed ? wxEventFilter::Event_Processed : wxEventFilter::Event_Skip;
}

int CDetailsView::FilterKeyDown(MSG& msg) {
    // The pick list keeps its own Up and Down.
    const bool editorBefore = IsEditorVisible() && !IsMultiLineEditor() &&
                              GetEditorKind() != EditorKind::PickList;
    if (PreTranslateMessage(&msg))
        return wxEventFilter::Event_Processed;
    // The toolkit would take Tab and Enter to the next control of the
    // window: a move the controller made is the key's whole effect.
    namespace vk = edit_rules::vk;
    if (editorBefore && (msg.wParam == vk::Tab || msg.wParam == vk::Return ||
                         msg.wParam == vk::Up || msg.wParam == vk::Down))
        return wxEventFilter::Event_Processed;
    return wxEventFilter::Event_Skip;
}
