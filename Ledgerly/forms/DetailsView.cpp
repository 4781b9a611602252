#include "Ledgerly/forms/DetailsView.h"

#include "Ledgerly/forms/ClientLetterFields.h"
#include "Ledgerly/res/DialogLayouts.h"
#include "Ledgerly/res/MenuTables.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/ClientLetterDlgs.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/MenuBuilder.h"
#include "T2Data/ContractCells.h"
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
    HideCellComment();
    m_editor->DestroyWithView();
    m_editor = nullptr;
    ReleaseWorksheet();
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
