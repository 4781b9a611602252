// CVexaApp: the program's one application object, a wx application. Its
// start-up runs the start-up sequence (StartupSequence.h) with the windows
// it needs; its first idle time marks the program as started; its exit
// writes the options back when the start-up read them.
#pragma once

#include "Ledgerly/shell/StartupSequence.h"

#include <wx/app.h>
#include <wx/filehistory.h>

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CMultiDocTemplate;

class CVexaApp : public wxApp, private StartupHost {
public:
    CVexaApp();
    ~CVexaApp() override;

    // The command line as the program received it (UTF-8), before wx starts.
    void SetCommandLine(std::vector<std::string> args) { m_args = std::move(args); }

    bool OnInit() override;
    int OnExit() override;
    BOOL InitInstance();
    int ExitInstance();

    AppState& State() { return m_state; }
    CMainFrame* MainFrame() const { return m_frame; }
    // The class library's four-entry recent-file list.
    wxFileHistory& GetRecentFileList() { return m_recentFiles; }
    CMultiDocTemplate* DocTemplate() const { return m_docTemplate.get(); }

    // Puts the path at the head of the recent returns with the active
    // return's business name (called after Save, Save As and Open).
    void AddRecentReturn(const CString& path);
    // Command 57664: the About box, modal.
    void OnAppAbout();

private:
    void OnIdleTime(wxIdleEvent& event);
    void SaveRecentFileList();

    // StartupHost
    void ShowAboutUpdateBox(AppOptions& options) override;
    bool CheckForUpdatesAtStart() override;
    void LoadRecentFileList() override;
    bool RegisterDocumentTemplate() override;
    bool CreateMainFrame() override;
    BOOL OpenDocumentFile(const CString& path) override;
    void ShowStartScreen(bool show) override;
    void ShowMainWindow(int showCommand) override;
    void ShowTipOfTheDay(BOOL force) override;

    AppState m_state;
    std::vector<std::string> m_args;
    CMainFrame* m_frame = nullptr;
    std::unique_ptr<CMultiDocTemplate> m_docTemplate;
    wxFileHistory m_recentFiles;
    bool m_recentFilesLoaded = false;
};

wxDECLARE_APP(CVexaApp);
