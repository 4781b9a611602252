#include "Ledgerly/shell/MainFrame.h"

#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/BarLayout.h"
#include "Ledgerly/shell/BeginningDlg.h"
#include "Ledgerly/shell/ClientsListDlg.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/DefaultFolderDlg.h"
#include "Ledgerly/shell/CurrentDCNDlg.h"
#include "Ledgerly/shell/FormColorsDlg.h"
#include "Ledgerly/shell/FrameCodeLists.h"
#include "Ledgerly/shell/FramePlacement.h"
#include "Ledgerly/shell/HelpBookViewer.h"
#include "Ledgerly/shell/SearchForHelpDlg.h"
#include "Ledgerly/shell/SelIndustryCodesDlg.h"
#include "Ledgerly/shell/TipOfTheDay.h"
#include "Ledgerly/shell/TipOfTheDayDlg.h"
#include "Ledgerly/shell/MenuBuilder.h"
#include "Ledgerly/shell/NewReturnDlg.h"
#include "Ledgerly/shell/NewReturnFill.h"
#include "Ledgerly/shell/VexaApp.h"
#include "Ledgerly/shell/VexaDoc.h"
#include "Ledgerly/shell/OptionsSheet.h"
#include "Ledgerly/shell/PrintSetupDlg.h"
#include "Ledgerly/shell/ToRestoreDlg.h"
#include "Sundry/WindowHelpers.h"
#include "platform/app_profile.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <algorithm>

namespace {

// The union of the displays' rectangles: the virtual screen.
SIZE VirtualScreenSize() {
    wxRect all;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
        all = i == 0 ? wxDisplay(i).GetGeometry() : all.Union(wxDisplay(i).GetGeometry());
    return SIZE{all.GetRight() + 1, all.GetBottom() + 1};
}

// The panes' widths were made for a narrower font than the toolkit's: a
// fixed pane grows until its text fits, with room for its border.
constexpr int kPaneTextPadding = 12;

int PanePixels(const StatusPane& pane, const wxStatusBar& bar) {
    return std::max(pane.width, bar.GetTextExtent(WxFromCString(pane.text)).x + kPaneTextPadding);
}

SIZE DesktopSize() {
    int width = 0, height = 0;
    sundry::GetDesktopResolution(width, height);
    return SIZE{width, height};
}

} // namespace

CMainFrame::CMainFrame(AppState& app, wxFileHistory& recentFiles)
    : m_app(app), m_recentFiles(recentFiles),
      m_core(std::make_unique<MainFrameCore>(*this, app, [this](bool silent, bool* needUpdate) {
          return CheckForUpdates(this, silent, false, needUpdate);
      })),
      m_helpBook(std::make_unique<CHelpBookViewer>(this)) {}

CMainFrame::~CMainFrame() {
    // The returns' windows go while the frame is whole: each one leaves the
    // core's list and the Window menu as it goes.
    if (wxMDIClientWindowBase* client = GetClientWindow())
        client->DestroyChildren();
    // The search window goes with the frame; it must not reach back.
    if (m_searchHelp) {
        m_searchHelp->ForgetOwner();
        m_searchHelp = nullptr;
    }
    if (!m_destroyed)
        m_core->Destroy();
    m_bars.UnInit();
    // The history outlives the frame: it forgets the frame's menus first.
    while (!m_recentFiles.GetMenus().empty())
        m_recentFiles.RemoveMenu(static_cast<wxMenu*>(m_recentFiles.GetMenus().front()));
    DetachMenuBar();
    delete m_frameMenu;
    delete m_returnMenu;
}

BOOL CMainFrame::LoadFrame(UINT) {
    ChooseFrameRect(m_app.options, VirtualScreenSize(), DesktopSize());
    const RECT& place = m_app.options.frameRect;
    CString title;
    LoadString(IDS_APP_TITLE, title);
    if (!Create(nullptr, wxID_ANY, WxFromCString(title), wxPoint(place.left, place.top),
                wxSize(place.right - place.left, place.bottom - place.top),
                wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU))
        return FALSE;
    return OnCreate() ? TRUE : FALSE;
}

bool CMainFrame::OnCreate() {
    m_frameMenu = BuildMenuBar(FrameMenu(), m_recentFiles);
    m_returnMenu = BuildMenuBar(ReturnMenu(), m_recentFiles);
    SetMenuBar(m_frameMenu);
    SetAcceleratorTable(BuildAccelerators(FrameAccelerators()));
    CreateBars();
    CreateStatusPanes();

    HWND handle = HandleForWxWindow(this, &MainFrameCore::FrameWindowProc);
    if (!handle)
        return false;
    m_core->Attach(handle);
    m_frameDialogs = std::make_unique<FrameCodeLists>(this);
    m_core->SetDialogs(m_frameDialogs.get());

    Bind(wxEVT_MENU, &CMainFrame::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
    Bind(wxEVT_SIZE, &CMainFrame::OnSizeEvent, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnMoveEvent, this);

    m_core->FinishCreate();
    return true;
}

void CMainFrame::CreateBars() {
    m_bars.SetManagedWindow(this);
    m_mainBar = BuildToolBar(this, MainToolBar());
    m_taxReturnBar = BuildToolBar(this, TaxReturnToolBar());
    LayOutBars(m_bars, GetClientWindow(), {m_mainBar, m_taxReturnBar}, m_app.options,
               GetAppProfile());
}

void CMainFrame::CreateStatusPanes() {
    CreateStatusBar(StatusPanes::kCount);
    StatusPanesChanged();
}

void CMainFrame::SaveBarLayout() {
    ::SaveBarLayout(m_bars, m_app.options, GetAppProfile());
}

bool CMainFrame::IsCommandEnabled(UINT command) const {
    return m_core->IsCommandEnabled(command);
}

void CMainFrame::OnCommand(wxCommandEvent& event) {
    const UINT command = CommandFromWxId(event.GetId());
    if (command == 0) {
        event.Skip();
        return;
    }
    // A greyed command does nothing, however it was chosen.
    if (!IsCommandEnabled(command))
        return;
    if (RunFileCommand(command))
        return;
    switch (command) {
    case ID_VIEW_TOOLBAR:
        ToggleBar(kMainBarFlag);
        break;
    case ID_VIEW_TAX_RETURN_BAR:
        ToggleBar(kTaxReturnBarFlag);
        break;
    case ID_VIEW_MENU_BAR:
        ToggleMenuBar();
        break;
    case ID_VIEW_START_SCREEN:
        m_core->ShowStartScreen(true);
        break;
    case ID_HELP_CHECK_UPDATES:
        m_core->CheckForUpdatesCommand();
        break;
    case ID_APP_EXIT:
        Close();
        break;
    case ID_APP_ABOUT:
        // The application shows the About box.
        event.Skip();
        break;
    case ID_CLIENTS_LIST: {
        CClientsListDlg clients(this, m_app.options.savedFolder);
        clients.DoModal();
        break;
    }
    case ID_SWITCH_RETURN:
        m_core->SwitchToOtherReturn();
        break;
    case ID_HELP_BOOK:
        ShowHelpBook();
        break;
    case ID_HELP_SEARCH:
        ShowSearchForHelp();
        break;
    case ID_TIP_OF_THE_DAY:
        ShowTipOfTheDay(true);
        break;
    case ID_DEVELOPER_TOOL:
        ShowDeveloperTool();
        break;
    default:
        if (!m_core->RunCommand(command))
            m_core->ActivateWindowItem(command);
        break;
    }
}

void CMainFrame::ShowHelpBook(const CString& page) {
    m_helpBook->Show(page);
}

void CMainFrame::ShowSearchForHelp() {
    if (!m_searchHelp) {
        m_searchHelp = new CSearchForHelpDlg(this, [this] { m_searchHelp = nullptr; });
        if (!m_searchHelp->Create(IDD_SEARCH_FOR_HELP, this)) {
            m_searchHelp->ForgetOwner();
            delete m_searchHelp;
            m_searchHelp = nullptr;
            AfxMessageBox("Failed to create help dialog.");
            return;
        }
        m_searchHelp->OnInitDialog();
    }
    m_searchHelp->Show();
    m_searchHelp->Raise();
    m_searchHelp->SetFocus();
}

void CMainFrame::ShowTipOfTheDay(bool force) {
    if (!ShouldShowTips(GetAppProfile(), force))
        return;
    CTipOfTheDayDlg tips(this);
    tips.DoModal();
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
    const UINT command = CommandFromWxId(event.GetId());
    if (command == 0) {
        event.Skip();
        return;
    }
    if (command == ID_FORM_OVERRIDE) {
        const DetailsViewCore::CommandState state = m_core->OverrideCommandState();
        event.Enable(state.enabled);
        event.Check(state.checked);
        return;
    }
    event.Enable(IsCommandEnabled(command));
    if (command == ID_VIEW_TOOLBAR)
        event.Check(m_barShown[kMainBarFlag]);
    else if (command == ID_VIEW_TAX_RETURN_BAR)
        event.Check(m_barShown[kTaxReturnBarFlag]);
    else if (command == ID_VIEW_MENU_BAR)
        event.Check(m_barShown[kMenuBarFlag]);
    else if (const auto checked = m_core->IsCommandChecked(command))
        event.Check(*checked);
}

void CMainFrame::ToggleBar(int flag) {
    m_barShown[flag] = !m_barShown[flag];
    wxAuiToolBar* bar = flag == kMainBarFlag ? m_mainBar : m_taxReturnBar;
    m_bars.GetPane(bar).Show(m_barShown[flag]);
    // The layout follows once the command has finished.
    CallAfter([this] { m_bars.Update(); });
}

void CMainFrame::ToggleMenuBar() {
    m_barShown[kMenuBarFlag] = !m_barShown[kMenuBarFlag];
    SetMenuBar(m_barShown[kMenuBarFlag] ? CurrentMenu() : nullptr);
}

void CMainFrame::ActiveReturnChanged() {
    // A hidden menu bar stays hidden; ToggleMenuBar shows the right one.
    if (GetMenuBar() && GetMenuBar() != CurrentMenu())
        SetMenuBar(CurrentMenu());
}

wxMenuBar* CMainFrame::CurrentMenu() const {
    return m_core->GetActiveReturn() ? m_returnMenu : m_frameMenu;
}

void CMainFrame::RememberBarVisibility() {
    if (m_barVisibilityRemembered)
        return;
    m_barVisibilityRemembered = true;
    m_barShown[kMainBarFlag] = m_bars.GetPane(m_mainBar).IsShown();
    m_barShown[kTaxReturnBarFlag] = m_bars.GetPane(m_taxReturnBar).IsShown();
    m_barShown[kMenuBarFlag] = GetMenuBar() != nullptr;
}

OpenReturn* CMainFrame::NewReturn() {
    CNewReturnDlg dialog(this);
    dialog.SetNaicsChooser([this](CString& code) {
        // An empty field gives no code, so the dialog offers no "&Remove".
        CString chosen = code.IsEmpty() ? CString("-1") : code;
        if (!RunIndustryCodeDialog(this, chosen, FALSE))
            return false;
        code = chosen;
        return true;
    });
    if (dialog.DoModal() != IDOK)
        return nullptr;
    CMultiDocTemplate* docTemplate = wxGetApp().DocTemplate();
    auto* doc = docTemplate
                    ? dynamic_cast<CVexaDoc*>(docTemplate->OpenDocumentFile(CString(), this))
                    : nullptr;
    if (!doc)
        return nullptr;
    FillNewReturn(*doc, dialog.Answers());
    if (wxMDIChildFrame* frame = doc->GetChildFrameWindow())
        frame->Maximize();
    return doc;
}

int CMainFrame::ShowOptions(int page) {
    COptionsSheet sheet(IDS_OPTIONS, this, static_cast<UINT>(page));
    if (!sheet.Create())
        return IDCANCEL;
    auto* general = new CDefaultFolderDlg(sheet, m_app.options);
    sheet.AddOptionsPage(general, general, "General");
    // The "WAC/EFILE Information" page comes with the e-filing code.
    const int oldFontSize = m_app.options.formFontSize;
    const INT_PTR result = sheet.DoModal();
    if (result != IDOK)
        return static_cast<int>(result);
    m_core->ApplyOptionsToActiveReturn();
    if (m_core->GetActiveReturn()) {
        const wxSize frame = GetSize();
        if (const auto scaled = ScaledFrameSize(SIZE{frame.x, frame.y}, oldFontSize,
                                                m_app.options.formFontSize, VirtualScreenSize().cx))
            sundry::MoveToCenter(this, scaled->cx, scaled->cy);
    }
    return IDOK;
}

bool CMainFrame::RunFormColorsDialog() {
    CFormColorsDlg colors(m_app.options, this);
    return colors.DoModal() == IDOK;
}

void CMainFrame::RunCurrentDcnDialog() {
    CCurrentDCNDlg dialog(m_app.options, this);
    dialog.DoModal();
}

bool CMainFrame::RunPrintSetupDialog(PrintSetupValues& values) {
    CPrintSetupDlg dialog(this);
    dialog.m_values = values;
    if (dialog.DoModal() != IDOK)
        return false;
    values = dialog.m_values;
    return true;
}

void CMainFrame::ShowHiddenWizard() {
    CToRestoreDlg::RestoreHiddenWizard();
}

void CMainFrame::OnCloseWindow(wxCloseEvent& event) {
    if (event.CanVeto() && !m_core->QueryClose()) {
        event.Veto();
        return;
    }
    SaveBarLayout();
    m_core->Destroy();
    m_destroyed = true;
    Destroy();
}

void CMainFrame::OnSizeEvent(wxSizeEvent& event) {
    event.Skip();
    const UINT type = IsIconized()    ? SIZE_MINIMIZED
                      : IsMaximized() ? SIZE_MAXIMIZED
                                      : SIZE_RESTORED;
    const wxRect r = GetRect();
    m_core->RecordSize(type, RECT{r.x, r.y, r.x + r.width, r.y + r.height});
}

void CMainFrame::OnMoveEvent(wxMoveEvent& event) {
    event.Skip();
    // A maximised or minimised frame has no restored place to read now.
    if (IsIconized() || IsMaximized()) {
        m_core->RecordMove(nullptr);
        return;
    }
    const wxRect r = GetRect();
    const RECT restored{r.x, r.y, r.x + r.width, r.y + r.height};
    m_core->RecordMove(&restored);
}

bool CMainFrame::IsFrameVisible() const {
    return IsShown();
}

HWND CMainFrame::CreateStartScreen() {
    auto* startScreen = new CBeginningDlg(m_app, this);
    if (!startScreen->Create(IDD_BEGINNING, this)) {
        startScreen->Destroy();
        return nullptr;
    }
    m_startScreen = startScreen;
    return startScreen->Handle();
}

void CMainFrame::StatusPanesChanged() {
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    const auto& panes = m_core->Panes().Panes();
    int widths[StatusPanes::kCount];
    for (int i = 0; i < StatusPanes::kCount; ++i)
        widths[i] = panes[i].stretch ? -panes[i].width : PanePixels(panes[i], *bar);
    bar->SetStatusWidths(StatusPanes::kCount, widths);
    // The first pane belongs to the commands' prompts.
    for (int i = 1; i < StatusPanes::kCount; ++i)
        bar->SetStatusText(WxFromCString(panes[i].text), i);
}

void CMainFrame::AddWindowMenuItem(UINT command, const CString& text) {
    m_returnMenu->GetMenu(kWindowMenuIndex)->Append(WxIdFromCommand(command), WxFromCString(text));
}

void CMainFrame::RemoveWindowMenuItem(UINT command) {
    wxMenu* window = m_returnMenu->GetMenu(kWindowMenuIndex);
    if (window->FindItem(WxIdFromCommand(command)))
        window->Destroy(WxIdFromCommand(command));
}

void CMainFrame::CloseFrame() {
    Close();
}
