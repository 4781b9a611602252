/*
 * Window messages, menu commands and changes to the open returns come in here; each changes a
 * field or the options, then tells the host what to show or asks it for a dialog. Messages arrive
 * through FrameWindowProc, which finds the object by the pointer Attach stored in the window, so
 * Attach comes before FinishCreate sets timers on that window. The returns stand in two lists, by
 * opening and by window order, and the front of the second is the active return for commands,
 * status panes and the arrow. Destroy takes down what FinishCreate set up and waits for the
 * worker.
 */
#include "Ledgerly/shell/MainFrameCore.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/OpenReturn.h"
#include "Ledgerly/shell/StartupSequence.h"
#include "Ledgerly/shell/TaxPrintChoices.h"
#include "platform/folders.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <algorithm>

namespace {

// The reference sheet's cells of a T2 submission: confirmation number and
// date.
constexpr long kConfirmationRow = 15, kConfirmationCol = 17; // Q15
// Columns count from 1 with A as 1, so Q is 17 and R is 18.
constexpr long kSubmittedOnRow = 15, kSubmittedOnCol = 18;   // R15
// An EFILE number that the document control number can belong to.
constexpr int kDcnEfileNumberLength = 5;

} // namespace

MainFrameCore::MainFrameCore(FrameHost& host, AppState& app, FrameUpdateCheck check)
    : m_host(host), m_app(app), m_check(std::move(check)) {}

MainFrameCore::~MainFrameCore() {
    // Covers a frame that goes without Destroy; after Destroy this is a second join.
    m_worker.Join();
    // The window may already be gone. If it still lives, clearing the pointer sends its later
    // messages to DefWindowProc instead of to a deleted object.
    if (m_frame && IsWindow(m_frame))
        SetWindowLongPtr(m_frame, GWLP_USERDATA, 0);
}

void MainFrameCore::Attach(HWND frame) {
    m_frame = frame;
    SetWindowLongPtr(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK MainFrameCore::FrameWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    // Messages that come while the window is being created, before Attach, find 0 here and get the
    // default handling.
    auto* core = reinterpret_cast<MainFrameCore*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (core && core->m_frame == hwnd)
        return core->HandleMessage(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT MainFrameCore::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        OnTimer(wParam);
        return 0;
    }
    if (message == kUpdateMessage)
        return OnUpdateAvailable(wParam, lParam);
    // Not passed on, because DefWindowProc would destroy the window at once; the host decides
    // whether the frame closes.
    if (message == WM_CLOSE) {
        m_host.CloseFrame();
        return 0;
    }
    return DefWindowProc(m_frame, message, wParam, lParam);
}

void MainFrameCore::FinishCreate() {
    // Held in a local until Create succeeds, so m_hiddenWorksheet is either null or a sheet with
    // its window.
    auto sheet = std::make_unique<CSheet_main>();
    if (!sheet->Create(CSheet_main::kClassName, nullptr, 0, RECT{}, m_frame,
                       IDC_HIDDEN_WORKSHEET)) {
        AfxMessageBox(kMainWindowFailure, MB_OK);
        return;
    }
    m_hiddenWorksheet = std::move(sheet);
    m_startScreen = m_host.CreateStartScreen();
    SetTimer(m_frame, kFirstCheckTimer, kFirstCheckMs, nullptr);
    SetTimer(m_frame, kUpdateCheckTimer, kUpdateCheckMs, nullptr);
}

void MainFrameCore::Destroy() {
    DestroyNetfileWizard();
    if (m_hiddenWorksheet) {
        m_hiddenWorksheet->Release();
        m_hiddenWorksheet.reset();
    }
    // From here ShowStartScreen posts nothing and IsCommandEnabled counts the start screen as
    // absent.
    m_startScreen = nullptr;
    KillTimer(m_frame, kFirstCheckTimer);
    KillTimer(m_frame, kUpdateCheckTimer);
    KillTimer(m_frame, kBusyTimer);
    // The timers that start checks are stopped before this wait for one that is still running.
    m_worker.Join();
}

void MainFrameCore::OnTimer(UINT_PTR id) {
    switch (id) {
    case kUpdateCheckTimer:
        // A tick while the frame is hidden is skipped, and the next chance comes an hour later.
        if (m_host.IsFrameVisible())
            StartUpdateCheck();
        break;
    case kFirstCheckTimer:
        // Ticks go on until one finds the frame visible, then the timer ends itself. A frame first
        // shown 2.4 seconds after creation gets its first check at the 3-second tick.
        if (m_host.IsFrameVisible()) {
            KillTimer(m_frame, kFirstCheckTimer);
            StartUpdateCheck();
        }
        break;
    case kBusyTimer:
        // A window timer repeats until it is killed; this one is meant to fire once for each
        // SetBusy(true).
        KillTimer(m_frame, kBusyTimer);
        m_busy = false;
        break;
    }
}

// The worker gets its own copy of m_check, so it does not read this object's member from another
// thread.
void MainFrameCore::StartUpdateCheck() {
    // A worker still checking is left to finish; no second one starts.
    m_worker.Start(m_frame,
                   [check = m_check](bool* needUpdate) { return check(true, needUpdate); });
}

LRESULT MainFrameCore::OnUpdateAvailable(WPARAM wParam, LPARAM) {
    // Any other value leaves the flag as it was; only CheckForUpdatesCommand can set it back to
    // FALSE.
    if (LOWORD(wParam) == 1) {
        m_updateAvailable = TRUE;
        UpdateStatusBar(StatusPanes::kUpdateStatus);
    }
    return 0;
}

void MainFrameCore::SetBusy(bool busy) {
    m_busy = busy;
    // The same timer id restarts the wait: calls at 0 and 300 ms clear the flag at about 800 ms,
    // not at 500.
    if (busy)
        SetTimer(m_frame, kBusyTimer, kBusyMs, nullptr);
}

void MainFrameCore::UpdateStatusBar(int paneId) {
    StatusPane* update = m_panes.Find(StatusPanes::kUpdateStatus);
    // The width follows the flag on every call, even one for the submitted pane; the texts change
    // only for the pane asked for.
    update->width =
        m_updateAvailable ? StatusPanes::kUpdateWidthShown : StatusPanes::kUpdateWidthEmpty;
    if (paneId == -1 || paneId == static_cast<int>(StatusPanes::kUpdateStatus))
        update->text = UpdatePaneText(m_updateAvailable);
    OpenReturn* active = GetActiveReturn();
    if (active && active->HasDetailsView() &&
        (paneId == -1 || paneId == static_cast<int>(StatusPanes::kSubmittedStatus)))
        m_panes.Find(StatusPanes::kSubmittedStatus)->text =
            SubmittedPaneText(active->GetRefCellText(kConfirmationRow, kConfirmationCol),
                              active->GetRefCellValue(kSubmittedOnRow, kSubmittedOnCol));
    m_host.StatusPanesChanged();
}

void MainFrameCore::AddReturn(OpenReturn* openReturn) {
    m_returns.push_back(openReturn);
    // A new return is active at once. Opening A, B and C gives the window order C, B, A.
    m_windowOrder.insert(m_windowOrder.begin(), openReturn);
    m_host.ActiveReturnChanged();
}

// The lists hold plain pointers, so a return must be removed before it is deleted. If it was the
// active one, the next in window order takes its place.
void MainFrameCore::RemoveReturn(OpenReturn* openReturn) {
    std::erase(m_returns, openReturn);
    std::erase(m_windowOrder, openReturn);
    m_host.ActiveReturnChanged();
}

void MainFrameCore::ReturnActivated(OpenReturn* openReturn) {
    // Only the activated return moves and the rest keep their order: with C, B, A, activating A
    // gives A, C, B.
    auto it = std::find(m_windowOrder.begin(), m_windowOrder.end(), openReturn);
    if (it != m_windowOrder.end())
        std::rotate(m_windowOrder.begin(), it, it + 1);
    m_host.ActiveReturnChanged();
}

OpenReturn* MainFrameCore::GetActiveReturn() const {
    return m_windowOrder.empty() ? nullptr : m_windowOrder.front();
}

OpenReturn* MainFrameCore::SwitchToOtherReturn() {
    if (m_returns.empty())
        return nullptr;
    if (m_returns.size() == 1)
        return m_returns.front();
    // With A, B and C open, A active leads to B, while B or C active leads to A; C is not reached
    // this way.
    OpenReturn* other = GetActiveReturn() == m_returns[0] ? m_returns[1] : m_returns[0];
    other->Activate();
    return other;
}

void MainFrameCore::AddReturnToWindowMenu(OpenReturn* openReturn) {
    const int number = m_windowNumbers.Take();
    // A negative number is stored too. It marks a return without a menu item, which removal and
    // ActivateWindowItem then pass over.
    openReturn->SetWindowNumber(number);
    if (number >= 0)
        m_host.AddWindowMenuItem(ID_WINDOW_RETURN_FIRST + number, openReturn->GetBusinessName());
}

void MainFrameCore::RemoveReturnFromWindowMenu(OpenReturn* openReturn) {
    const int number = openReturn->GetWindowNumber();
    if (number < 0)
        return;
    m_host.RemoveWindowMenuItem(ID_WINDOW_RETURN_FIRST + number);
    m_windowNumbers.Give(number);
    // With -1 stored, a second call returns early and the number is not given back twice.
    openReturn->SetWindowNumber(-1);
}

bool MainFrameCore::ActivateWindowItem(UINT command) {
    // The test for 0 or more comes first, since -1 would otherwise match the command just below
    // ID_WINDOW_RETURN_FIRST.
    for (OpenReturn* openReturn : m_returns)
        if (openReturn->GetWindowNumber() >= 0 &&
            ID_WINDOW_RETURN_FIRST + openReturn->GetWindowNumber() == command) {
            openReturn->Activate();
            return true;
        }
    return false;
}

void MainFrameCore::DestroyNetfileWizard() {
    if (OpenReturn* active = GetActiveReturn())
        active->HideArrow();
}

CString MainFrameCore::FindLineCell(int line, sundry::FORM_TYPE form, DetailsViewCore* view,
                                    int* page, int* row, int* col, int* lineRow, int* lineCol) {
    // A view passed in wins over the active return's; with neither, null goes on to the lookup.
    if (!view)
        if (OpenReturn* active = GetActiveReturn())
            view = active->GetDetailsView();
    return m_lineLookup.FindLineCell(line, form, view, page, row, col, lineRow, lineCol);
}

void MainFrameCore::RecordSize(UINT type, const RECT& windowRect) {
    if (!m_app.started || m_closingForUpdate)
        return;
    AppOptions& options = m_app.options;
    // frameRect is left alone here, so it still holds the place to restore to from the maximised
    // state.
    if (type == SIZE_MAXIMIZED) {
        options.frameMaximized = 1;
    } else if (type == SIZE_RESTORED) {
        options.frameRect = windowRect;
        options.frameMaximized = 0;
    } else if (type == SIZE_MINIMIZED) {
        // The rectangle is not kept, as a minimised window's is not a place to reopen at.
        options.frameMaximized = 0;
    }
}

void MainFrameCore::RecordMove(const RECT* restored) {
    if (m_app.started && !m_closingForUpdate && restored)
        m_app.options.frameRect = *restored;
    // The arrow follows each move, even before the program has started or while it closes for an
    // update.
    if (OpenReturn* active = GetActiveReturn())
        active->PlaceArrowAgain();
}

BOOL MainFrameCore::QueryClose() {
    // A copy, so the loops stay valid if a prompt changes m_windowOrder.
    const std::vector<OpenReturn*> order = m_windowOrder;
    for (OpenReturn* openReturn : order)
        if (!openReturn->SaveModifiedPrompt())
            return FALSE;
    // Marking waits until all have agreed: if the third return refuses, the first two are not left
    // marked as closing.
    for (OpenReturn* openReturn : order)
        openReturn->SetClosing();
    return TRUE;
}

void MainFrameCore::CheckForUpdatesCommand() {
    OpenReturn* active = GetActiveReturn();
    // Asked before the check, because the check may end the program.
    if (active && active->IsChanged()) {
        AfxMessageBox("Please save your tax return first.", MB_ICONINFORMATION);
        return;
    }
    bool needUpdate = false;
    if (m_check(false, &needUpdate)) {
        // Set before the close begins, so RecordSize and RecordMove ignore what the closing frame
        // does. The close is posted, not sent, so this command returns first.
        m_closingForUpdate = TRUE;
        PostMessage(m_frame, WM_CLOSE, 0, 0);
        return;
    }
    // Unlike the worker's message, this can also take the notice away.
    m_updateAvailable = needUpdate ? TRUE : FALSE;
    UpdateStatusBar(StatusPanes::kUpdateStatus);
}

void MainFrameCore::ShowStartScreen(bool show) {
    if (m_startScreen)
        PostMessage(m_startScreen, kUpdateMessage, 1, show ? 1 : 0);
}

void MainFrameCore::SetDialogs(FrameDialogs* dialogs) {
    // m_dialogs is thus never null, and the commands use it without a test.
    m_dialogs = dialogs ? dialogs : &m_noDialogs;
}

bool MainFrameCore::IsCommandEnabled(UINT command) const {
    FrameCommandState state;
    state.activeReturn = GetActiveReturn() != nullptr;
    state.startScreen = m_startScreen != nullptr;
    return IsFrameCommandEnabled(command, state, *m_dialogs);
}

std::optional<bool> MainFrameCore::IsCommandChecked(UINT command) const {
    if (command == ID_AUTO_COMPLETE)
        return m_app.options.disableAutoComplete == 0;
    return std::nullopt;
}

DetailsViewCore::CommandState MainFrameCore::OverrideCommandState() const {
    OpenReturn* active = GetActiveReturn();
    DetailsViewCore* view = active ? active->GetDetailsView() : nullptr;
    return view ? view->OnUpdateOverrideAtPointer() : DetailsViewCore::CommandState{};
}

// True means the command is one of these, even if it had nothing to act on, such as an override
// without an open return. Whether it is enabled is not tested here; the caller asks
// IsCommandEnabled first.
bool MainFrameCore::RunCommand(UINT command) {
    if (const auto history = SubmissionHistoryOf(command)) {
        ShowSubmissionHistory(history->kind, history->eDocuments);
        return true;
    }
    if (const CString address = CraHelpAddress(command); !address.IsEmpty()) {
        OpenDocument(address);
        return true;
    }
    switch (command) {
    case ID_FORM_OVERRIDE:
        // From the cell's context menu: the cell its update handler
        // recorded.
        if (OpenReturn* active = GetActiveReturn())
            if (DetailsViewCore* view = active->GetDetailsView())
                view->OnOverride();
        return true;
    case ID_FORM_NOTE_AGAIN:
        if (OpenReturn* active = GetActiveReturn())
            if (DetailsViewCore* view = active->GetDetailsView()) {
                int page = 1;
                const sundry::FORM_TYPE form = view->GetSelectedFormId(&page);
                view->ShowFormNote(form, page, TRUE);
            }
        return true;
    case ID_OPTIONS:
        m_host.ShowOptions(0);
        return true;
    case ID_EFILE_INFORMATION:
        m_host.ShowOptions(1);
        return true;
    case ID_VERIFY_RETURN:
        m_dialogs->VerifyAllTaxReturns();
        return true;
    case ID_ERROR_CODE_LIST:
        // The list is written with the verification's texts; without it
        // there is nothing to open.
        if (IsFile(ErrorCodeListPath()))
            OpenDocument(ErrorCodeListPath());
        return true;
    case ID_GIFI_CODE_LIST:
        m_dialogs->ShowGifiCodeList();
        return true;
    case ID_NAICS_CODE_LIST:
        m_dialogs->ShowIndustryCodes();
        return true;
    case ID_AUTO_COMPLETE:
        ToggleAutoComplete();
        return true;
    case ID_FORM_COLORS:
        if (m_host.RunFormColorsDialog())
            AfxMessageBox("Please reopen your tax return to take effect.", MB_ICONINFORMATION);
        return true;
    case ID_CALCULATOR:
        StartCalculator();
        return true;
    case ID_CURRENT_DCN:
        // The number belongs to an EFILE number: none, none to show.
        if (m_app.options.efileInfo.efileNumber.GetLength() == kDcnEfileNumberLength)
            m_host.RunCurrentDcnDialog();
        else
            AfxMessageBox(IDS_NO_EFILE_NUMBER);
        return true;
    case ID_SHOW_WIZARD:
        m_host.ShowHiddenWizard();
        return true;
    case ID_PRINT_SETUP: {
        // The options change only when the page setup is closed with OK.
        PrintSetupValues values = PrintSetupValues::FromOptions(m_app.options);
        if (m_host.RunPrintSetupDialog(values))
            values.ToOptions(m_app.options);
        return true;
    }
    default:
        return false;
    }
}

void MainFrameCore::ToggleAutoComplete() {
    // A reference, so the flip goes straight into the options. Any nonzero value becomes 0 and
    // brings the message; 0 becomes 1 silently.
    BYTE& disabled = m_app.options.disableAutoComplete;
    disabled = disabled ? 0 : 1;
    if (!disabled)
        AfxMessageBox("Enable AutoComplete for input. AutoComplete remembers text messages you "
                      "input and will prompt when reentering.",
                      MB_ICONINFORMATION);
}

void MainFrameCore::ShowSubmissionHistory(int kind, int eDocuments) {
    // Later calls ignore their kind: after a first call with 2 closed on 5, a call with 2 opens on
    // 5. Being optional, a remembered 0 still counts as set.
    if (!m_historyKind)
        m_historyKind = kind;
    m_historyKind = m_dialogs->RunSubmissionHistory(*m_historyKind, eDocuments);
}

BOOL MainFrameCore::CheckEfilerInfo() {
    if (IsEfilerInfoComplete(m_app.options.efileInfo))
        return TRUE;
    // The information is not tested again after the sheet closes, so the caller has to ask anew.
    if (AfxMessageBox(IDS_EFILER_INFO_MISSING, MB_YESNO) == IDYES)
        m_host.ShowOptions(1);
    return FALSE;
}

// Only the active return is changed; the other open returns are not touched here.
void MainFrameCore::ApplyOptionsToActiveReturn() {
    OpenReturn* active = GetActiveReturn();
    DetailsViewCore* view = active ? active->GetDetailsView() : nullptr;
    if (!view)
        return;
    view->WriteEfileInfoToRefSheet();
    view->GetSheet()->SetZoom(m_app.options.formFontSize);
    view->SetGifiReportNote(forms::BALANCE);
    view->SetGifiReportNote(forms::INCOME);
}
