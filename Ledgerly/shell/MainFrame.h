// CMainFrame: the program's one top-level window, an MDI frame that holds
// one child frame per open return. It shows the menu bar (the frame's menu
// while no return is open, the return's menu while one is active), the
// "Main" and "Tax Return" tool bars in a bar manager, and the six-pane status
// bar; its rules (hidden template worksheet, start screen, timers, update
// check, open returns) are MainFrameCore's, which it hosts.
#pragma once

#include "Ledgerly/shell/DeveloperTool.h"
#include "Ledgerly/shell/MainFrameCore.h"
#include "Ledgerly/shell/ReturnFileOpener.h"
#include "platform/wx/controls/doc_view.h"

#include <wx/aui/framemanager.h>

#include <array>

class CBeginningDlg;
class CHelpBookViewer;
class CSearchForHelpDlg;
class CUT_CreateReturnsDlg;
class CVexaDoc;
class wxAuiToolBar;
class wxFileHistory;
class wxMenuBar;

class CMainFrame : public CMDIFrameWnd,
                   public FrameHost,
                   private ReturnOpenerHost,
                   private DeveloperToolHost {
public:
    CMainFrame(AppState& app, wxFileHistory& recentFiles);
    ~CMainFrame() override;

    // Creates the frame from resource 128 at the place the options keep:
    // window, menus, keys, bars, status bar, then the template worksheet,
    // the start screen and the timers. FALSE when it cannot be made.
    BOOL LoadFrame(UINT resourceId);

    MainFrameCore& Core() { return *m_core; }
    OpenReturn* GetActiveReturn() const { return m_core->GetActiveReturn(); }
    bool IsBusy() const { return m_core->IsBusy(); }
    void SetBusy(bool busy) { m_core->SetBusy(busy); }
    int GetVerifyKind() const { return m_core->GetVerifyKind(); }
    void UpdateStatusBar(int paneId) { m_core->UpdateStatusBar(paneId); }
    OpenReturn* SwitchToOtherReturn() { return m_core->SwitchToOtherReturn(); }
    CString FindLineCell(int line, sundry::FORM_TYPE form, DetailsViewCore* view, int* page,
                         int* row, int* col, int* lineRow, int* lineCol) {
        return m_core->FindLineCell(line, form, view, page, row, col, lineRow, lineCol);
    }
    void DestroyNetfileWizard() { m_core->DestroyNetfileWizard(); }
    int EditDependants(int a, int b, int c, int d, int e) {
        return m_core->EditDependants(a, b, c, d, e);
    }
    // Sets the three bars' visibility flags from the bars, once a run.
    void RememberBarVisibility() override;

    // The return-file reader (ReturnFileOpener.h): an empty path asks for
    // the file; import takes another year's return as a new one. TRUE when
    // a return was opened or activated.
    BOOL OpenDocumentFile(const CString& path, int import);
    // Save (32793), Save As (32794) and Set/Remove Password (32867) on a
    // return (MainFrameFiles.cpp); TRUE when the return was written.
    BOOL SaveReturn(CVexaDoc& doc);
    BOOL SaveReturnAs(CVexaDoc& doc);
    void SetReturnPassword(CVexaDoc& doc);
    CVexaDoc* GetActiveDocument() const;
    // The "New T2 Tax Return" dialog, then a new untitled return with the
    // starting forms and the answers entered (NewReturnFill.h), its frame
    // maximised; null when the dialog was cancelled.
    OpenReturn* NewReturn();
    // The Options sheet opened on a page (1: the EFILE page, which comes
    // with the e-filing code; until then the "General" page). After OK the
    // active return takes the new settings at once, and a changed form
    // font size scales the frame. The sheet's result, IDOK or IDCANCEL.
    int ShowOptions(int page) override;
    // TRUE when the EFILE information is complete (MainFrameCore).
    BOOL CheckEfilerInfo() { return m_core->CheckEfilerInfo(); }
    void ShowSubmissionHistory(int kind, int eDocuments) {
        m_core->ShowSubmissionHistory(kind, eDocuments);
    }
    CBeginningDlg* GetStartScreen() const { return m_startScreen; }

    // The help book at its default page (page empty) or at a page of it;
    // nothing when the book cannot be loaded (F1, and a help entry's Find).
    void ShowHelpBook(const CString& page = CString());
    CHelpBookViewer& HelpBook() { return *m_helpBook; }
    // The "Search for Help" window: made on first use, shown and focused.
    void ShowSearchForHelp();
    CSearchForHelpDlg* GetSearchForHelp() const { return m_searchHelp; }
    // The Tip of the Day, modal: forced by its command, else only while
    // "StartUp" asks for it.
    void ShowTipOfTheDay(bool force);
    // The developer tool (Alt+Right): made on first use in a developer
    // build on a developer's machine, else nothing; then shown.
    void ShowDeveloperTool();
    CUT_CreateReturnsDlg* GetDeveloperTool() const { return m_developerTool; }

    // For the frame's own tests: the bar manager and bars, whether the menu
    // bar is shown, and whether a command is enabled.
    wxAuiManager& BarManager() { return m_bars; }
    wxAuiToolBar* MainBar() const { return m_mainBar; }
    wxAuiToolBar* TaxReturnBar() const { return m_taxReturnBar; }
    bool IsMenuBarShown() const { return m_barShown[kMenuBarFlag]; }
    // Shows or hides the menu bar with its flag (F12, and a return's
    // "Show Menu Bar").
    void ToggleMenuBar();
    bool IsCommandEnabled(UINT command) const;

private:
    enum { kMainBarFlag, kTaxReturnBarFlag, kMenuBarFlag };

    bool OnCreate();
    void CreateBars();
    void CreateStatusPanes();
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnSizeEvent(wxSizeEvent& event);
    void OnMoveEvent(wxMoveEvent& event);
    void ToggleBar(int flag);
    void SaveBarLayout();
    wxMenuBar* CurrentMenu() const;

    // ReturnOpenerHost
    void PrepareToOpen() override;
    VexaDocCore* FindOpenReturn(const CString& canonicalPath) override;
    void ActivateReturn(VexaDocCore* doc) override;
    bool AskPassword(const CString& storedPassword) override;
    VexaDocCore* CreateReturn(const CString& path) override;
    void CloseReturn(VexaDocCore* doc) override;
    std::vector<CString> RecentFiles() const override;
    void SetRecentFiles(const std::vector<CString>& files) override;
    void AddRecentReturn(const CString& path) override;
    void HideStartScreen() override;
    // Runs the frame's file commands; false for any other command.
    bool RunFileCommand(UINT command);

    // DeveloperToolHost (MainFrameDeveloper.cpp)
    DetailsViewCore* GetActiveDetails() override;
    bool OpenTestReturn(const CString& path) override;
    bool IsActiveReturnLoaded() override;
    void SaveActiveReturn() override;
    void Wait(unsigned milliseconds) override;

    // FrameHost
    bool IsFrameVisible() const override;
    void ActiveReturnChanged() override;
    HWND CreateStartScreen() override;
    void StatusPanesChanged() override;
    void AddWindowMenuItem(UINT command, const CString& text) override;
    void RemoveWindowMenuItem(UINT command) override;
    void CloseFrame() override;
    bool RunFormColorsDialog() override;
    void RunCurrentDcnDialog() override;
    bool RunPrintSetupDialog(PrintSetupValues& values) override;
    void ShowHiddenWizard() override;

    AppState& m_app;
    wxFileHistory& m_recentFiles;
    // The dialogs the core's commands open; it outlives the core.
    std::unique_ptr<FrameDialogs> m_frameDialogs;
    std::unique_ptr<MainFrameCore> m_core;
    wxAuiManager m_bars;
    wxAuiToolBar* m_mainBar = nullptr;
    wxAuiToolBar* m_taxReturnBar = nullptr;
    wxMenuBar* m_frameMenu = nullptr;  // menu 128
    wxMenuBar* m_returnMenu = nullptr; // menu 129
    std::array<bool, 3> m_barShown{true, true, true};
    bool m_barVisibilityRemembered = false;
    CBeginningDlg* m_startScreen = nullptr;
    std::unique_ptr<CHelpBookViewer> m_helpBook;
    CSearchForHelpDlg* m_searchHelp = nullptr;
    CUT_CreateReturnsDlg* m_developerTool = nullptr; // a child window of the frame
    bool m_destroyed = false;
};
