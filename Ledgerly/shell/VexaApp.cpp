#include "Ledgerly/shell/VexaApp.h"

#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AboutBoxText.h"
#include "Ledgerly/shell/AboutDlg.h"
#include "Ledgerly/shell/AboutUpdateDlg.h"
#include "Ledgerly/shell/ChildFrame.h"
#include "Ledgerly/shell/CommandIds.h"
#include "Ledgerly/shell/MainFrame.h"
#include "Ledgerly/shell/OpenReturn.h"
#include "Ledgerly/shell/RecentFiles.h"
#include "Ledgerly/shell/VexaDoc.h"
#include "Ledgerly/shell/VexaView.h"
#include "platform/app_profile.h"
#include "platform/window/styles.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/wx_backend.h"

#include <wx/image.h>

wxIMPLEMENT_APP_NO_MAIN(CVexaApp);

CVexaApp::CVexaApp() : m_recentFiles(kRecentFileCount, WxIdFromCommand(ID_FILE_MRU_FIRST)) {}

CVexaApp::~CVexaApp() = default;

bool CVexaApp::OnInit() {
    // The windows of the platform layer live in wx from here on.
    InstallWxBackend();
    Bind(wxEVT_IDLE, &CVexaApp::OnIdleTime, this);
    // The About command reaches the application from the frame, as the
    // class library routes it.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnAppAbout(); }, WxIdFromCommand(ID_APP_ABOUT));
    if (InitInstance())
        return true;
    ExitInstance();
    return false;
}

int CVexaApp::OnExit() {
    ExitInstance();
    return wxApp::OnExit();
}

BOOL CVexaApp::InitInstance() {
    return RunStartup(*this, m_state, m_args);
}

int CVexaApp::ExitInstance() {
    SaveOptionsAtExit(m_state);
    SaveRecentFileList();
    return 0;
}

void CVexaApp::OnIdleTime(wxIdleEvent& event) {
    event.Skip();
    m_state.started = 1;
    Unbind(wxEVT_IDLE, &CVexaApp::OnIdleTime, this);
}

void CVexaApp::AddRecentReturn(const CString& path) {
    const OpenReturn* active = m_frame ? m_frame->GetActiveReturn() : nullptr;
    recent_returns::Add(m_state.options.recentReturns, path,
                        active ? active->GetBusinessName() : CString());
}

void CVexaApp::OnAppAbout() {
    CAboutDlg about(m_state.options, m_frame);
    about.versionText = about_box::VersionText();
    about.periodText = about_box::PeriodText();
    about.DoModal();
}

void CVexaApp::ShowAboutUpdateBox(AppOptions& options) {
    auto* box = new CAboutUpdateDlg(options);
    box->DoModal();
    box->Destroy();
}

bool CVexaApp::CheckForUpdatesAtStart() {
    return CheckForUpdates(nullptr, true, true, nullptr);
}

void CVexaApp::LoadRecentFileList() {
    ::LoadRecentFileList(m_recentFiles, GetAppProfile());
    m_recentFilesLoaded = true;
}

void CVexaApp::SaveRecentFileList() {
    // Only a list that was read is written back.
    if (m_recentFilesLoaded)
        ::SaveRecentFileList(m_recentFiles, GetAppProfile());
}

bool CVexaApp::RegisterDocumentTemplate() {
    m_docTemplate = std::make_unique<CMultiDocTemplate>(
        IDR_RETURNTYPE,
        [this] { return new CVexaDoc(m_state, m_frame ? &m_frame->Core() : nullptr); },
        [this] { return new CChildFrame(m_state, m_frame); }, [] { return new CVexaView; });
    return true;
}

bool CVexaApp::CreateMainFrame() {
    auto* frame = new CMainFrame(m_state, m_recentFiles);
    if (!frame->LoadFrame(IDR_MAINFRAME)) {
        frame->Destroy();
        return false;
    }
    m_frame = frame;
    frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == frame)
            m_frame = nullptr;
    });
    SetTopWindow(frame);
    return true;
}

BOOL CVexaApp::OpenDocumentFile(const CString& path) {
    return m_frame->OpenDocumentFile(path, 0);
}

void CVexaApp::ShowStartScreen(bool show) {
    m_frame->Core().ShowStartScreen(show);
}

void CVexaApp::ShowMainWindow(int showCommand) {
    if (showCommand == SW_SHOWMAXIMIZED)
        m_frame->Maximize();
    m_frame->Show();
    m_frame->Update();
}

void CVexaApp::ShowTipOfTheDay(BOOL force) {
    m_frame->ShowTipOfTheDay(force != FALSE);
}
