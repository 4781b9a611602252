#include "Ledgerly/shell/BeginningDlgCore.h"

#include "Ledgerly/Product.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Sundry/Files.h"
#include "Sundry/TraceLog.h"
#include "Sundry/WindowHelpers.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window.h"

#include <algorithm>

namespace {

constexpr const char* kLoadListSource = "CBeginningDlg::LoadList";
constexpr int kSetFormSetNumber = 8;

bool ContainsPoint(const RECT& r, LONG x, LONG y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

RECT MovedTo(const RECT& r, LONG x, LONG y) {
    return RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

LONG Share(int cx, double fraction) {
    return static_cast<LONG>(cx * fraction);
}

} // namespace

BeginningDlgCore::BeginningDlgCore(BeginningHost& host, AppState& app) : m_host(host), m_app(app) {
    sundry::SaveLog("CBeginningDlg::CBeginningDlg", "construct");
}

BeginningDlgCore::~BeginningDlgCore() {
    if (m_window && IsWindow(m_window)) {
        KillTimer(m_window, kSearchTimer);
        SetWindowLongPtr(m_window, GWLP_USERDATA, 0);
    }
}

void BeginningDlgCore::Attach(HWND window) {
    m_window = window;
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK BeginningDlgCore::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    auto* core = reinterpret_cast<BeginningDlgCore*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (core && core->m_window == hwnd)
        return core->HandleMessage(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT BeginningDlgCore::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        OnTimer(wParam);
        return 0;
    }
    if (message == kShowMessage) {
        if (wParam == 1) {
            if (lParam == 1)
                PlaceAndShow();
            else
                m_host.HideWindow();
        }
        return 0;
    }
    return DefWindowProc(m_window, message, wParam, lParam);
}

CString BeginningDlgCore::Caption() {
    return GetShortAppTitle() + " (" + product::kBuildNumber + ")";
}

void BeginningDlgCore::FinishInit() {
    m_collapsed = false;
    LoadList(CString());
    PostMessage(m_window, kShowMessage, 1, 1);
    m_initialised = true;
}

// --- the list ---

void BeginningDlgCore::LoadList(const CString& filter) {
    m_listCopy = m_app.options.recentReturns;
    sundry::SaveLog(kLoadListSource, "recent returns count", static_cast<int>(m_listCopy.size()));
    CString wanted = filter;
    wanted.MakeLower();
    m_rows.clear();
    for (size_t i = 0; i < m_listCopy.size(); ++i) {
        const RecentReturn& entry = m_listCopy[i];
        CString haystack = entry.name + " " + entry.path;
        haystack.MakeLower();
        if (wanted.IsEmpty() || haystack.Find(wanted) >= 0)
            m_rows.push_back({static_cast<int>(i), entry.name, entry.path, entry.mark});
    }
    const int column = m_app.options.returnSortItem;
    const bool ascending = m_app.options.returnSortAscend != 0;
    sundry::SaveLog(kLoadListSource, "Set Tool Tips");
    if (column != 0 || !ascending)
        Sort(column, ascending);
    else // ascending by name is the list's own order: most recent first
        SetArrowAndShow(0, true);
}

void BeginningDlgCore::Sort(int column, bool ascending) {
    if (column == 0 || column == 1) {
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [column, ascending](const BeginningRow& a, const BeginningRow& b) {
                             const int order = column == 0 ? a.name.CompareNoCase(b.name)
                                                           : a.path.CompareNoCase(b.path);
                             return ascending ? order < 0 : order > 0;
                         });
    }
    SetArrowAndShow(column, ascending);
}

void BeginningDlgCore::SetArrowAndShow(int column, bool ascending) {
    m_host.ShowRows(m_rows);
    m_host.SetSortArrow(column, ascending ? kAscendingArrow : kDescendingArrow);
}

void BeginningDlgCore::OnHeaderClick(int column) {
    m_app.options.returnSortItem = column;
    m_app.options.returnSortAscend = m_app.options.returnSortAscend ? 0 : 1;
    Sort(column, m_app.options.returnSortAscend != 0);
}

// --- search ---

void BeginningDlgCore::OnSearchChanged() {
    if (m_searchPending)
        return;
    SetTimer(m_window, kSearchTimer, kSearchMs, nullptr);
    m_searchPending = true;
}

void BeginningDlgCore::OnTimer(UINT_PTR id) {
    if (id != kSearchTimer)
        return;
    const CString previous = m_searchText;
    m_searchText = m_host.ReadSearchText();
    // The list follows once the text has held still for one tick.
    if (m_searchText != previous)
        return;
    LoadList(m_searchText);
    KillTimer(m_window, kSearchTimer);
    m_searchPending = false;
}

void BeginningDlgCore::OnClear() {
    m_searchText.Empty();
    m_host.SetSearchText(CString());
    KillTimer(m_window, kSearchTimer);
    m_searchPending = false;
    LoadList(CString());
}

// --- mouse ---

void BeginningDlgCore::OnMarkClick(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const int entry = m_rows[static_cast<size_t>(row)].entry;
    RecentReturnList& list = m_app.options.recentReturns;
    if (entry < 0 || entry >= static_cast<int>(list.size()))
        return;
    const int mark = recent_returns::NextMark(list[static_cast<size_t>(entry)].mark);
    list[static_cast<size_t>(entry)].mark = mark;
    if (entry < static_cast<int>(m_listCopy.size()))
        m_listCopy[static_cast<size_t>(entry)].mark = mark;
    m_rows[static_cast<size_t>(row)].mark = mark;
    m_host.SetRowMark(row, mark);
}

void BeginningDlgCore::OnDoubleClick(int row, int x) {
    if (x < kMarkColumnPixels)
        return;
    // The reader reports its own failures.
    OpenRow(row);
}

void BeginningDlgCore::OnRightClick(int row, int column) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const BeginningRow& cell = m_rows[static_cast<size_t>(row)];
    const CString text = column == 0 ? cell.name : column == 1 ? cell.path : CString();
    sundry::SetClipData(text);
    if (column == 1)
        OpenDocument(sundry::GetFileDirectory(cell.path));
}

BOOL BeginningDlgCore::OpenRow(int row) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return FALSE;
    const BOOL opened = m_host.OpenDocumentFile(m_rows[static_cast<size_t>(row)].path, 0);
    if (opened)
        HideIfOverOwner();
    return opened;
}

// --- buttons and links ---

void BeginningDlgCore::OnOpen(int selectedRow) {
    if (selectedRow < 0 || selectedRow >= static_cast<int>(m_rows.size())) {
        AfxMessageBox(IDS_SELECT_AN_ITEM);
        return;
    }
    if (!OpenRow(selectedRow))
        AfxMessageBox(FormatMessageText(IDS_FILE_OPEN_FAILED,
                                        {m_rows[static_cast<size_t>(selectedRow)].path}));
}

void BeginningDlgCore::OnSearchHelp() {
    m_host.EnableWindow(false);
    m_host.SendOwnerCommand(ID_HELP_SEARCH);
    m_host.EnableWindow(true);
}

void BeginningDlgCore::OnCancel() {
    m_host.HideWindow();
}

void BeginningDlgCore::OnNewReturn() {
    m_app.formSetNumber = kSetFormSetNumber;
    m_host.NewReturn();
    HideIfOverOwner();
}

void BeginningDlgCore::OnOpenExisting() {
    CString name;
    LoadString(IDS_RETURN_FILES, name);
    CString path;
    CString folder = m_app.options.savedFolder;
    if (sundry::ShowFileDialogEx(1, path, folder, CString(), name, "t252", CString(), 0) != IDOK)
        return;
    if (m_host.OpenDocumentFile(path, 0))
        HideIfOverOwner();
}

void BeginningDlgCore::OnImport() {
    if (m_host.OpenDocumentFile(CString(), 1))
        HideIfOverOwner();
}

void BeginningDlgCore::OnEfileOptions() {
    m_host.EnableWindow(false);
    m_host.ShowOptions(1);
    m_host.EnableWindow(true);
}

void BeginningDlgCore::OnSubmissionSummary() {
    m_host.EnableWindow(false);
    m_host.SendOwnerCommand(ID_SUBMISSION_HISTORY);
    m_host.EnableWindow(true);
}

void BeginningDlgCore::OnHelp() {
    // The frame owns the help book's viewer.
    m_host.SendOwnerCommand(ID_HELP_BOOK);
}

void BeginningDlgCore::OnAbout() {
    m_host.SendOwnerCommand(ID_APP_ABOUT);
}

// --- the window ---

bool BeginningDlgCore::LiesOver(const RECT& window, const RECT& owner) {
    return ContainsPoint(owner, window.left, window.top) ||
           ContainsPoint(owner, window.right, window.bottom);
}

void BeginningDlgCore::HideIfOverOwner() {
    if (LiesOver(m_host.WindowRect(), m_host.OwnerWindowRect()))
        m_host.HideWindow();
}

void BeginningDlgCore::PlaceAndShow() {
    m_restoring = true;
    AppOptions& options = m_app.options;
    int width = options.beginWindowWidth;
    if (width < kSmallestWidth)
        width = kDefaultWidth;
    int height = options.beginWindowHeight;
    if (height < kSmallestHeight)
        height = kDefaultHeight;
    int desktopWidth = 0, desktopHeight = 0;
    sundry::GetDesktopResolution(desktopWidth, desktopHeight);
    if (options.beginWindowX >= desktopWidth || options.beginWindowY >= desktopHeight) {
        options.beginWindowX = -1;
        options.beginWindowY = -1;
    }
    if (options.beginWindowX < 0 || options.beginWindowY < 0)
        m_host.CenterWindow(width, height);
    else
        m_host.PlaceWindow(options.beginWindowX, options.beginWindowY, width, height);

    const int client = m_host.ClientSize().cx;
    int first = options.beginningColumn1;
    if (first <= 0 || first >= client)
        first = client * 3 / 7;
    m_host.SetColumnWidths(first, client - first);
    m_host.ShowInFront();
    m_restoring = false;
}

void BeginningDlgCore::RecordPlace() {
    AppOptions& options = m_app.options;
    const RECT r = m_host.WindowRect();
    options.beginningColumn1 = m_host.FirstColumnWidth();
    options.beginWindowX = r.left;
    options.beginWindowY = r.top;
    options.beginWindowWidth = r.right - r.left;
    options.beginWindowHeight = r.bottom - r.top;
}

void BeginningDlgCore::Collapse() {
    if (m_collapsed)
        return;
    RecordPlace();
    m_collapsed = true;
    AppOptions& options = m_app.options;
    if (options.beginMinWindowLeft == -1 || options.beginMinWindowTop == -1) {
        const RECT client = m_host.OwnerClientScreenRect();
        options.beginMinWindowLeft = client.right - kStripFromRight;
        options.beginMinWindowTop = client.bottom - kStripFromBottom;
    }
    m_host.PlaceWindow(options.beginMinWindowLeft, options.beginMinWindowTop, kStripWidth,
                       kStripHeight);
}

void BeginningDlgCore::Restore() {
    if (!m_collapsed)
        return;
    m_collapsed = false;
    LoadList(CString());
    PostMessage(m_window, kShowMessage, 1, 1);
}

void BeginningDlgCore::OnMoved(int x, int y) {
    if (!m_initialised)
        return;
    if (m_collapsed) {
        m_app.options.beginMinWindowLeft = x;
        m_app.options.beginMinWindowTop = y;
        return;
    }
    if (m_restoring)
        return;
    m_app.options.beginWindowX = x;
    m_app.options.beginWindowY = y;
}

void BeginningDlgCore::OnSized() {
    if (!ShouldLayOut() || m_restoring)
        return;
    const RECT r = m_host.WindowRect();
    m_app.options.beginWindowWidth = r.right - r.left;
    m_app.options.beginWindowHeight = r.bottom - r.top;
}

void BeginningDlgCore::OnDestroy() {
    if (!m_collapsed)
        RecordPlace();
    if (m_window && IsWindow(m_window))
        KillTimer(m_window, kSearchTimer);
    m_searchPending = false;
}

BeginningControls BeginningDlgCore::LayOut(const BeginningControls& now, int cx, int cy) {
    BeginningControls c = now;
    c.newReturnLink = MovedTo(now.newReturnLink, Share(cx, 0.15), now.newReturnLink.top);
    c.openReturnLink = MovedTo(now.openReturnLink, Share(cx, 0.54), now.newReturnLink.top);

    c.list.left = 15;
    c.list.right = cx - 15;
    c.list.bottom = cy - 146;

    c.clearButton =
        MovedTo(now.clearButton, c.list.right - (now.clearButton.right - now.clearButton.left),
                now.clearButton.top);
    c.searchEdit = MovedTo(now.searchEdit,
                           c.clearButton.left - 2 - (now.searchEdit.right - now.searchEdit.left),
                           now.searchEdit.top);
    c.searchLabel = MovedTo(now.searchLabel,
                            c.searchEdit.left - 4 - (now.searchLabel.right - now.searchLabel.left),
                            now.searchLabel.top);

    c.note = MovedTo(now.note, now.note.left, c.list.bottom + 5);
    c.listGroup.left = c.list.left - 7;
    c.listGroup.right = c.list.right + 7;
    c.listGroup.bottom = c.note.bottom + 10;
    c.linkGroup = MovedTo(now.linkGroup, c.listGroup.left, c.listGroup.bottom + 3);
    c.linkGroup.right = c.listGroup.right;

    const LONG rowOne = c.linkGroup.top + 15;
    const LONG rowTwo = rowOne + (now.importLink.bottom - now.importLink.top) + 30;
    c.importLink = MovedTo(now.importLink, Share(cx, 0.06), rowOne);
    c.efileLink = MovedTo(now.efileLink, Share(cx, 0.4), rowOne);
    c.helpLink = MovedTo(now.helpLink, Share(cx, 0.71), rowOne);
    c.summaryLink = MovedTo(now.summaryLink, Share(cx, 0.4), rowTwo);
    c.aboutLink = MovedTo(now.aboutLink, Share(cx, 0.71), rowTwo);

    const LONG buttons = cy - 10 - (now.openButton.bottom - now.openButton.top);
    c.openButton = MovedTo(now.openButton, Share(cx, 0.18), buttons);
    c.searchButton = MovedTo(now.searchButton, Share(cx, 0.45), buttons);
    c.cancelButton = MovedTo(now.cancelButton, Share(cx, 0.71), buttons);
    return c;
}
