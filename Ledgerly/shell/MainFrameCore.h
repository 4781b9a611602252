// The main frame's rules without its toolkit: the hidden template worksheet,
// the start screen's handle, the timers, the background update check, the
// busy and update flags, the status panes' texts, the open returns with
// their Window-menu numbers, and what the frame records of its own place.
// The toolkit frame (CMainFrame) owns one and hosts it; the tests host it on
// a headless window.
//
// Timers and posted messages reach it through the frame's window handle,
// whose procedure is FrameWindowProc.
#pragma once

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/Sheet_main.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/FrameCommands.h"
#include "Ledgerly/shell/LineCellLookup.h"
#include "Ledgerly/shell/StatusPanes.h"
#include "Ledgerly/shell/UpdateCheckThread.h"
#include "Ledgerly/shell/WindowNumbers.h"
#include "platform/oledatetime.h"
#include "platform/types.h"
#include "platform/window/window_types.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OpenReturn;

// What the core asks of the window that hosts it.
struct PrintSetupValues;

class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Whether the frame window is visible.
    virtual bool IsFrameVisible() const = 0;
    // Creates the modeless start screen owned by the frame (hidden); its
    // handle, or null when it cannot be made.
    virtual HWND CreateStartScreen() = 0;
    // The status panes changed: show them again.
    virtual void StatusPanesChanged() = 0;
    // Items of the Window menu, by command.
    virtual void AddWindowMenuItem(UINT command, const CString& text) = 0;
    virtual void RemoveWindowMenuItem(UINT command) = 0;
    // Closes the frame as the user's close would (WM_CLOSE).
    virtual void CloseFrame() = 0;
    // The Options sheet opened on a page (0 general, 1 the EFILE page); the
    // sheet's result (IDOK or IDCANCEL).
    virtual int ShowOptions(int page) = 0;
    // The colours of the forms, modal; true when closed with OK.
    virtual bool RunFormColorsDialog() = 0;
    // The current document control number, modal.
    virtual void RunCurrentDcnDialog() {}
    // The page setup on the values, modal; true when closed with OK.
    virtual bool RunPrintSetupDialog(PrintSetupValues& /*values*/) { return false; }
    // Brings a wizard hidden behind its restore window back (F7); nothing
    // without one.
    virtual void ShowHiddenWizard() = 0;
    // A return was opened, activated or closed: the menu bar follows (the
    // return's menu while one is active, the frame's without).
    virtual void ActiveReturnChanged() {}
    // A return has loaded: the frame records which bars show (once a run).
    virtual void RememberBarVisibility() {}
};

// Sundry's update check as the frame runs it: silent from the worker, not
// silent from the menu. TRUE means the program must end for an update.
using FrameUpdateCheck = std::function<bool(bool silent, bool* needUpdate)>;

class MainFrameCore {
public:
    static constexpr UINT_PTR kUpdateCheckTimer = 2; // hourly
    static constexpr UINT_PTR kFirstCheckTimer = 3;  // every second until the frame shows
    static constexpr UINT_PTR kBusyTimer = 4;        // clears the busy flag
    static constexpr UINT kUpdateCheckMs = 3600000;
    static constexpr UINT kFirstCheckMs = 1000;
    static constexpr UINT kBusyMs = 500;
    // WM_USER+1: the frame's update message, and the start screen's show
    // request (wParam 1; lParam 1 shows, 0 hides).
    static constexpr UINT kUpdateMessage = 0x0400 + 1;

    MainFrameCore(FrameHost& host, AppState& app, FrameUpdateCheck check);
    ~MainFrameCore();
    MainFrameCore(const MainFrameCore&) = delete;
    MainFrameCore& operator=(const MainFrameCore&) = delete;

    // Binds the frame's window handle (made with FrameWindowProc).
    void Attach(HWND frame);
    HWND FrameWindow() const { return m_frame; }
    static LRESULT CALLBACK FrameWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The end of the frame's creation: the hidden worksheet, the start
    // screen and the timers. A worksheet that cannot be made is reported and
    // leaves the frame without start screen and timers.
    void FinishCreate();
    // The frame is being destroyed: the wizard and the arrow go, the hidden
    // worksheet is released, the start screen forgotten, the worker joined.
    void Destroy();

    void OnTimer(UINT_PTR id);
    LRESULT OnUpdateAvailable(WPARAM wParam, LPARAM lParam);

    bool IsBusy() const { return m_busy; }
    // Setting the flag also starts the timer that clears it.
    void SetBusy(bool busy);
    int GetVerifyKind() const { return m_lastVerifyKind; }
    void SetVerifyKind(int kind) { m_lastVerifyKind = kind; }
    int EditDependants(int, int, int, int, int) { return 0; }
    COleDateTime LastT2Submission() const { return m_lastT2Submission; }
    void SetLastT2Submission(const COleDateTime& when) { m_lastT2Submission = when; }

    // Refreshes the update pane (749), the submitted pane (737), or with -1
    // both.
    void UpdateStatusBar(int paneId);
    const StatusPanes& Panes() const { return m_panes; }
    BOOL IsUpdateAvailable() const { return m_updateAvailable; }
    BOOL IsClosingForUpdate() const { return m_closingForUpdate; }

    // Open returns: in the order they were opened; the active one first in
    // window order.
    void AddReturn(OpenReturn* openReturn);
    void RemoveReturn(OpenReturn* openReturn);
    void ReturnActivated(OpenReturn* openReturn);
    const std::vector<OpenReturn*>& Returns() const { return m_returns; }
    OpenReturn* GetActiveReturn() const;
    // Activates the other of the first two returns and answers it; with one
    // return, answers it.
    OpenReturn* SwitchToOtherReturn();
    // Gives a loaded return its Window-menu item; a closed one gives it back.
    void AddReturnToWindowMenu(OpenReturn* openReturn);
    // A return has loaded: the window records its bars' visibility.
    void RememberBarVisibility() { m_host.RememberBarVisibility(); }
    void RemoveReturnFromWindowMenu(OpenReturn* openReturn);
    // A Window-menu command: activates its return; false when none has it.
    bool ActivateWindowItem(UINT command);
    // No netfile wizard exists before the e-filing code; hides the arrow.
    void DestroyNetfileWizard();

    // Which cell of which page of a form shows a line (LineCellLookup),
    // in the given details view or, for null, the active return's.
    CString FindLineCell(int line, sundry::FORM_TYPE form, DetailsViewCore* view, int* page,
                         int* row, int* col, int* lineRow, int* lineCol);
    const LineCellLookup& LineLookup() const { return m_lineLookup; }

    // What the frame records of its place, once the program has started and
    // unless it closes for an update. type: SIZE_RESTORED, SIZE_MINIMIZED,
    // SIZE_MAXIMIZED; the rectangle is the window's.
    void RecordSize(UINT type, const RECT& windowRect);
    // restored: the frame's restored place, or null when it has none now.
    void RecordMove(const RECT* restored);
    // Asks every return, the active one first, whether it may close; TRUE
    // (and every return marked closing) when all agree.
    BOOL QueryClose();

    // Help > Check for Updates.
    void CheckForUpdatesCommand();

    // The dialogs of later parts the commands reach (FrameCommands.h); the
    // frame starts with none. Not owned; null gives the frame none again.
    void SetDialogs(FrameDialogs* dialogs);
    // Whether a command runs now; a greyed one is ignored however chosen.
    bool IsCommandEnabled(UINT command) const;
    // The check mark of a command that has one here (AutoComplete: checked
    // while "Disable Auto Complete" is 0); nullopt for the others.
    std::optional<bool> IsCommandChecked(UINT command) const;
    // Runs one of the frame's commands of options, lists, tools, help,
    // the wizard and the submission history (an enabled one); false for a
    // command that is not one of them.
    bool RunCommand(UINT command);
    // Override (33014) for the cell under the pointer in the active
    // return's worksheet, as its update handler records it; disabled
    // without a return.
    DetailsViewCore::CommandState OverrideCommandState() const;
    // Flips "Disable Auto Complete"; says what auto-completion does when it
    // comes on.
    void ToggleAutoComplete();
    // The submission history, modal: the first call remembers its kind; every
    // call shows the remembered kind, which becomes the kind the dialog was
    // closed with.
    void ShowSubmissionHistory(int kind, int eDocuments);
    // TRUE when the EFILE information is complete; otherwise asks string 375
    // and on Yes opens the Options sheet on its EFILE page. FALSE either way.
    BOOL CheckEfilerInfo();
    // After OK in the Options sheet, on the active return (when there is one
    // with its worksheet pane): the EFILE information into "Ref", the zoom
    // of the forms, the GIFI report note into BALANCE and INCOME.
    void ApplyOptionsToActiveReturn();

    HWND StartScreen() const { return m_startScreen; }
    // Asks the start screen to show itself or to hide.
    void ShowStartScreen(bool show);
    const CSheet_main* HiddenWorksheet() const { return m_hiddenWorksheet.get(); }
    CSheet_main* HiddenWorksheet() { return m_hiddenWorksheet.get(); }
    bool UpdateCheckRunning() const { return m_worker.Running(); }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void StartUpdateCheck();

    FrameHost& m_host;
    AppState& m_app;
    FrameUpdateCheck m_check;
    HWND m_frame = nullptr;
    StatusPanes m_panes;
    std::unique_ptr<CSheet_main> m_hiddenWorksheet;
    HWND m_startScreen = nullptr;
    bool m_busy = false;
    BOOL m_updateAvailable = FALSE;
    BOOL m_closingForUpdate = FALSE;
    int m_lastVerifyKind = 0;
    COleDateTime m_lastT2Submission{2000, 1, 1, 1, 1, 1};
    std::vector<OpenReturn*> m_returns;     // opening order
    std::vector<OpenReturn*> m_windowOrder; // the active one first
    WindowNumbers m_windowNumbers;
    UpdateCheckWorker m_worker;
    // Shared by every open return; never cleared (LineCellLookup.h says why).
    LineCellLookup m_lineLookup;
    FrameDialogs m_noDialogs;
    FrameDialogs* m_dialogs = &m_noDialogs;
    // The submission history's kind filter, from its first opening on.
    std::optional<int> m_historyKind;
};
