#include "Ledgerly/shell/BeginningDlg.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/MainFrame.h"
#include "Sundry/TraceLog.h"
#include "Sundry/WindowHelpers.h"
#include "VexaExt/lists/window/ToolTipListCtrl.h"
#include "VexaExt/small/window/HyperLink.h"
#include "platform/bitmap_table.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

constexpr const char* kInitSource = "CBeginningDlg::OnInitDialog";
constexpr COLORREF kStartLinkColour = RGB(0, 53, 238);
constexpr COLORREF kStartHoverColour = RGB(21, 130, 219);

struct LinkText {
    UINT id;
    const char* text;
    int height;
};
// The links in the order of their controls: the first two larger.
constexpr LinkText kLinks[] = {
    {IDC_BEGIN_NEW_RETURN, "Create a New Return ", 17},
    {IDC_BEGIN_OPEN_RETURN, "Open an Existing Return ", 17},
    {IDC_BEGIN_IMPORT, "Import/Carry Forward", 14},
    {IDC_BEGIN_EFILE, "*Web Access Code*\\/EFiler", 14},
    {IDC_BEGIN_SUMMARY, "Submission Summary", 14},
    {IDC_BEGIN_HELP, "Help", 14},
    {IDC_BEGIN_ABOUT, "Software ID/About", 14},
};
enum { kNewLink, kOpenLink, kImportLink, kEfileLink, kSummaryLink, kHelpLink, kAboutLink };

RECT RectOf(const wxWindow* window) {
    const wxRect r = window->GetRect();
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

void MoveTo(wxWindow* window, const RECT& r) {
    window->SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

wxBitmap ResourceBitmap(UINT id) {
    const auto bytes = FindBitmapResource(id);
    wxImage image;
    if (!bytes.empty()) {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxLogNull quiet;
        image.LoadFile(stream, wxBITMAP_TYPE_BMP);
    }
    if (!image.IsOk())
        image = wxImage(16, 16);
    return wxBitmap(image);
}

} // namespace

CBeginningDlg::CBeginningDlg(AppState& app, CMainFrame* owner)
    : m_owner(owner),
      m_core(std::make_unique<BeginningDlgCore>(static_cast<BeginningHost&>(*this), app)) {}

CBeginningDlg::~CBeginningDlg() {
    // The window still stands here (the toolkit's part goes after): its
    // place and first column are recorded before the core goes.
    if (m_core && m_list)
        m_core->OnDestroy();
    m_core.reset();
}

BOOL CBeginningDlg::Create(UINT templateId, CWnd* parent) {
    SetCreateStyle(wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX |
                   wxRESIZE_BORDER | wxFRAME_NO_TASKBAR);
    if (!CDialog::Create(templateId, parent))
        return FALSE;
    sundry::SaveLog(kInitSource, "starts");
    SetClientSize(BeginningDlgCore::kDefaultWidth, BeginningDlgCore::kDefaultHeight);
    SetSizeHints(BeginningDlgCore::kStripWidth, BeginningDlgCore::kStripHeight);
    CreateControls();
    m_handle = HandleForWxWindow(this, &BeginningDlgCore::WindowProc);
    if (!m_handle)
        return FALSE;
    m_core->Attach(m_handle);

    sundry::SaveLog(kInitSource, "set link values");
    for (size_t i = 0; i < m_links.size(); ++i) {
        CHyperLink* link = m_links[i];
        link->SetUnderlineFont(1, kLinks[i].height);
        link->SetURL(CString());
        link->SetUnderline(vexaext::kUnderlineAlways);
        link->SetColours(kStartLinkColour, kStartLinkColour, kStartHoverColour);
    }
    m_links[kAboutLink]->SetLabel(WxFromCString("Software ID: " + GetSoftwareId()));
    m_links[kAboutLink]->SetSize(m_links[kAboutLink]->GetBestSize());
    sundry::SaveLog(kInitSource, "Set Title");
    SetTitle(WxFromCString(BeginningDlgCore::Caption()));

    Bind(wxEVT_SIZE, &CBeginningDlg::OnSizeEvent, this);
    Bind(wxEVT_MOVE, &CBeginningDlg::OnMoveEvent, this);
    Bind(wxEVT_ICONIZE, &CBeginningDlg::OnIconize, this);
    Bind(wxEVT_MAXIMIZE, &CBeginningDlg::OnMaximize, this);
    m_core->FinishInit();
    sundry::SaveLog(kInitSource, "end");
    return TRUE;
}

void CBeginningDlg::CreateControls() {
    for (size_t i = 0; i < m_links.size(); ++i) {
        m_links[i] = new CHyperLink;
        m_links[i]->Create(this, kLinks[i].id, kLinks[i].text);
    }
    m_links[kNewLink]->Move(120, 14);
    m_links[kOpenLink]->Move(432, 14);

    m_listGroup = new wxStaticBox(this, IDC_BEGIN_LIST_GROUP, "Recent Tax Returns", wxPoint(8, 44),
                                  wxSize(784, 420));
    m_searchLabel = new wxStaticText(this, wxID_ANY, "Search:", wxPoint(420, 70));
    m_search = new wxTextCtrl(this, IDC_BEGIN_SEARCH_TEXT, "", wxPoint(476, 64), wxSize(240, -1));
    m_clear = new wxButton(this, IDC_BEGIN_CLEAR, "C&lear", wxPoint(720, 64), wxSize(65, -1));
    const int listTop = m_search->GetRect().GetBottom() + 8;
    m_list = new CToolTipListCtrl;
    m_list->Create(this, IDC_BEGIN_LIST, wxPoint(15, listTop), wxSize(770, 454 - listTop),
                   wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME);
    m_note = new wxStaticText(this, IDC_BEGIN_NOTE,
                              "Double click a return to open it. Click the picture in front of a "
                              "name to mark the return.",
                              wxPoint(15, 459));
    // A small face, as the layout below the list has little room.
    wxFont small = m_note->GetFont();
    small.SetPixelSize(wxSize(0, 10));
    m_note->SetFont(small);
    m_note->SetSize(m_note->GetBestSize());
    m_linkGroup =
        new wxStaticBox(this, IDC_BEGIN_LINK_GROUP, "More", wxPoint(8, 486), wxSize(784, 72));

    m_open = new wxButton(this, IDC_BEGIN_OPEN, "&Open", wxPoint(144, 564));
    m_searchHelp = new wxButton(this, IDC_BEGIN_SEARCH_HELP, "&Search", wxPoint(360, 564));
    m_cancel = new wxButton(this, IDCANCEL, "Cancel", wxPoint(568, 564));

    // The list: the marks as images 0 and 1, two columns, a tip per cell.
    auto* images = new wxImageList(16, 16, false, 2);
    images->Add(ResourceBitmap(IDB_FIRST_MARK));
    images->Add(ResourceBitmap(IDB_SECOND_MARK));
    m_list->AssignImageList(images, wxIMAGE_LIST_SMALL);
    CString name, file;
    LoadString(IDS_NAME_COLUMN, name);
    LoadString(IDS_RETURN_FILE_COLUMN, file);
    m_list->InsertColumn(0, WxFromCString(name), wxLIST_FORMAT_LEFT);
    m_list->InsertColumn(1, WxFromCString(file), wxLIST_FORMAT_LEFT);
    m_list->EnableToolTips(TRUE);
    PlaceControls(BeginningDlgCore::LayOut(ControlPlaces(), BeginningDlgCore::kDefaultWidth,
                                           BeginningDlgCore::kDefaultHeight));

    // The mouse of the rows; the header; the edit; buttons and links.
    wxWindow* rows = m_list->GetRowWindow();
    rows->Bind(wxEVT_LEFT_DOWN, &CBeginningDlg::OnRowsLeftDown, this);
    rows->Bind(wxEVT_LEFT_DCLICK, &CBeginningDlg::OnRowsDoubleClick, this);
    rows->Bind(wxEVT_RIGHT_DOWN, &CBeginningDlg::OnRowsRightDown, this);
    m_list->Bind(wxEVT_LIST_COL_CLICK,
                 [this](wxListEvent& event) { m_core->OnHeaderClick(event.GetColumn()); });
    m_search->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_core->OnSearchChanged(); });
    auto on = [this](UINT id, void (BeginningDlgCore::*action)()) {
        Bind(
            wxEVT_BUTTON, [this, action](wxCommandEvent&) { (m_core.get()->*action)(); },
            static_cast<int>(id));
    };
    on(IDC_BEGIN_CLEAR, &BeginningDlgCore::OnClear);
    on(IDC_BEGIN_SEARCH_HELP, &BeginningDlgCore::OnSearchHelp);
    on(IDC_BEGIN_NEW_RETURN, &BeginningDlgCore::OnNewReturn);
    on(IDC_BEGIN_OPEN_RETURN, &BeginningDlgCore::OnOpenExisting);
    on(IDC_BEGIN_IMPORT, &BeginningDlgCore::OnImport);
    on(IDC_BEGIN_EFILE, &BeginningDlgCore::OnEfileOptions);
    on(IDC_BEGIN_SUMMARY, &BeginningDlgCore::OnSubmissionSummary);
    on(IDC_BEGIN_HELP, &BeginningDlgCore::OnHelp);
    on(IDC_BEGIN_ABOUT, &BeginningDlgCore::OnAbout);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_core->OnOpen(SelectedRow()); }, IDC_BEGIN_OPEN);
}

BeginningControls CBeginningDlg::ControlPlaces() const {
    BeginningControls c;
    c.newReturnLink = RectOf(m_links[kNewLink]);
    c.openReturnLink = RectOf(m_links[kOpenLink]);
    c.list = RectOf(m_list);
    c.clearButton = RectOf(m_clear);
    c.searchEdit = RectOf(m_search);
    c.searchLabel = RectOf(m_searchLabel);
    c.listGroup = RectOf(m_listGroup);
    c.note = RectOf(m_note);
    c.linkGroup = RectOf(m_linkGroup);
    c.importLink = RectOf(m_links[kImportLink]);
    c.efileLink = RectOf(m_links[kEfileLink]);
    c.helpLink = RectOf(m_links[kHelpLink]);
    c.summaryLink = RectOf(m_links[kSummaryLink]);
    c.aboutLink = RectOf(m_links[kAboutLink]);
    c.openButton = RectOf(m_open);
    c.searchButton = RectOf(m_searchHelp);
    c.cancelButton = RectOf(m_cancel);
    return c;
}

void CBeginningDlg::PlaceControls(const BeginningControls& c) {
    MoveTo(m_links[kNewLink], c.newReturnLink);
    MoveTo(m_links[kOpenLink], c.openReturnLink);
    MoveTo(m_list, c.list);
    MoveTo(m_clear, c.clearButton);
    MoveTo(m_search, c.searchEdit);
    MoveTo(m_searchLabel, c.searchLabel);
    MoveTo(m_listGroup, c.listGroup);
    MoveTo(m_note, c.note);
    MoveTo(m_linkGroup, c.linkGroup);
    MoveTo(m_links[kImportLink], c.importLink);
    MoveTo(m_links[kEfileLink], c.efileLink);
    MoveTo(m_links[kHelpLink], c.helpLink);
    MoveTo(m_links[kSummaryLink], c.summaryLink);
    MoveTo(m_links[kAboutLink], c.aboutLink);
    MoveTo(m_open, c.openButton);
    MoveTo(m_searchHelp, c.searchButton);
    MoveTo(m_cancel, c.cancelButton);
}

void CBeginningDlg::OnSizeEvent(wxSizeEvent& event) {
    event.Skip();
    if (!m_core || !m_core->ShouldLayOut())
        return;
    const wxSize client = GetClientSize();
    PlaceControls(BeginningDlgCore::LayOut(ControlPlaces(), client.x, client.y));
    m_core->OnSized();
    Refresh();
}

void CBeginningDlg::OnMoveEvent(wxMoveEvent& event) {
    event.Skip();
    if (!m_core)
        return;
    const wxPoint at = GetPosition();
    m_core->OnMoved(at.x, at.y);
}

void CBeginningDlg::OnIconize(wxIconizeEvent& event) {
    if (!m_core || !event.IsIconized())
        return;
    // The strip stands in for the minimised window.
    CallAfter([this] {
        Iconize(false);
        m_core->Collapse();
    });
}

void CBeginningDlg::OnMaximize(wxMaximizeEvent& event) {
    if (!m_core || !m_core->IsCollapsed()) {
        event.Skip();
        return;
    }
    CallAfter([this] {
        Maximize(false);
        m_core->Restore();
    });
}

int CBeginningDlg::RowAt(const wxPoint& rowPoint, int* column, UINT* flags) const {
    return m_list->SubItemHitTest(m_list->ListPointFromRowWindow(rowPoint), column, flags);
}

void CBeginningDlg::OnRowsLeftDown(wxMouseEvent& event) {
    event.Skip();
    int column = -1;
    UINT flags = 0;
    const int row = RowAt(event.GetPosition(), &column, &flags);
    if (row >= 0 && column == 0 && (flags & 0x0002 /* LVHT_ONITEMICON */))
        m_core->OnMarkClick(row);
}

void CBeginningDlg::OnRowsDoubleClick(wxMouseEvent& event) {
    event.Skip();
    const int row = RowAt(event.GetPosition(), nullptr, nullptr);
    const POINT list = m_list->ListPointFromRowWindow(event.GetPosition());
    if (row < 0)
        return;
    wxBusyCursor wait;
    m_core->OnDoubleClick(row, list.x);
}

void CBeginningDlg::OnRowsRightDown(wxMouseEvent& event) {
    event.Skip();
    int column = -1;
    const int row = RowAt(event.GetPosition(), &column, nullptr);
    if (row >= 0)
        m_core->OnRightClick(row, column);
}

int CBeginningDlg::SelectedRow() const {
    return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// --- BeginningHost ---

void CBeginningDlg::ShowRows(const std::vector<BeginningRow>& rows) {
    // The selected return stays selected when it is listed again.
    const int selected = SelectedRow();
    const long selectedEntry =
        selected >= 0 ? static_cast<long>(m_list->GetItemData(selected)) : -1;
    m_list->Freeze();
    m_list->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const BeginningRow& row = rows[i];
        const long item =
            m_list->InsertItem(static_cast<long>(i), WxFromCString(row.name), row.mark);
        m_list->SetItem(item, 1, WxFromCString(row.path));
        m_list->SetItemData(item, row.entry);
        m_list->SetItemToolTipText(static_cast<int>(item), 0, row.name);
        m_list->SetItemToolTipText(static_cast<int>(item), 1, row.path);
        m_list->SetItemToolTipText(static_cast<int>(item), 2, "");
        if (row.entry == selectedEntry)
            m_list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    m_list->Thaw();
}

void CBeginningDlg::SetRowMark(int row, int mark) {
    m_list->SetItemImage(row, mark);
    m_list->RefreshItem(row);
}

void CBeginningDlg::SetSortArrow(int column, UINT bitmapId) {
    sundry::SetSortArrow(*m_list, column, bitmapId);
}

int CBeginningDlg::FirstColumnWidth() const {
    return m_list->GetColumnWidth(0);
}

void CBeginningDlg::SetColumnWidths(int first, int second) {
    m_list->SetColumnWidth(0, first);
    m_list->SetColumnWidth(1, second);
}

CString CBeginningDlg::ReadSearchText() const {
    return CStringFromWx(m_search->GetValue());
}

void CBeginningDlg::SetSearchText(const CString& text) {
    m_search->ChangeValue(WxFromCString(text));
}

RECT CBeginningDlg::WindowRect() const {
    const wxRect r = GetScreenRect();
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

SIZE CBeginningDlg::ClientSize() const {
    // The list's own client: the width its columns share.
    const wxSize client = m_list->GetClientSize();
    return SIZE{client.x, client.y};
}

void CBeginningDlg::PlaceWindow(int x, int y, int width, int height) {
    SetSize(x, y, width, height);
}

void CBeginningDlg::CenterWindow(int width, int height) {
    sundry::MoveToCenter(this, width, height);
}

void CBeginningDlg::ShowInFront() {
    Show();
    Raise();
}

void CBeginningDlg::HideWindow() {
    Hide();
}

void CBeginningDlg::EnableWindow(bool enable) {
    Enable(enable);
}

RECT CBeginningDlg::OwnerWindowRect() const {
    const wxRect r = m_owner->GetScreenRect();
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

RECT CBeginningDlg::OwnerClientScreenRect() const {
    const wxPoint origin = m_owner->ClientToScreen(wxPoint(0, 0));
    const wxSize size = m_owner->GetClientSize();
    return RECT{origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

BOOL CBeginningDlg::OpenDocumentFile(const CString& path, int import) {
    wxBusyCursor wait;
    return m_owner->OpenDocumentFile(path, import);
}

void CBeginningDlg::NewReturn() {
    m_owner->NewReturn();
}

int CBeginningDlg::ShowOptions(int page) {
    return m_owner->ShowOptions(page);
}

void CBeginningDlg::SendOwnerCommand(UINT command) {
    wxCommandEvent choice(wxEVT_MENU, WxIdFromCommand(command));
    choice.SetEventObject(m_owner);
    m_owner->ProcessWindowEvent(choice);
}
