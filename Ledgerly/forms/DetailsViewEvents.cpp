// What brings the details view to life: the post-load step that registers
// the engine's callback, the engine's events, the view's own user message
// and its timers. Everything here acts only on a view that still lives: a
// table of live views, keyed by the view's window, stands between the
// engine's window and the view object.
#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/shell/FormsPane.h"
#include "T2Data/ContractCells.h"
#include "engine/GRX.h"
#include "platform/responder.h"
#include "platform/window.h"

#include <map>
#include <memory>

namespace {

// The live views by their window. Only the user-interface thread touches it.
std::map<HWND, DetailsViewCore*>& LiveViews() {
    static std::map<HWND, DetailsViewCore*> views;
    return views;
}

// The version of return files from which S53's amount is carried.
constexpr int kS53CarryVersion = 230;

} // namespace

void DetailsViewCore::JoinLiveViews() {
    if (m_hWndView)
        LiveViews()[m_hWndView] = this;
}

void DetailsViewCore::LeaveLiveViews() {
    auto& views = LiveViews();
    for (auto it = views.begin(); it != views.end();)
        it = it->second == this ? views.erase(it) : std::next(it);
}

DetailsViewCore* DetailsViewCore::FindLiveView(HWND view) {
    if (!view)
        return nullptr;
    const auto& views = LiveViews();
    const auto found = views.find(view);
    return found == views.end() ? nullptr : found->second;
}

bool DetailsViewCore::DispatchViewMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT* result) {
    DetailsViewCore* view = FindLiveView(hwnd);
    if (message == kPostLoadMessage) {
        if (!view) {
            // A message string whose view is gone is still freed.
            if (wParam == kMessageCode)
                delete reinterpret_cast<CString*>(lParam);
            return false;
        }
        *result = view->OnUserCommand(wParam, lParam);
        return true;
    }
    if (message == WM_TIMER && view && view->OnTimer(static_cast<UINT_PTR>(wParam))) {
        *result = 0;
        return true;
    }
    return false;
}

LRESULT CALLBACK DetailsViewCore::EngineEventProc(HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    DetailsViewCore* view = FindLiveView(GetParent(hwnd));
    if (!view)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
        // The editor controls are toolkit controls: they get their own
        // notices and colour themselves, so nothing is forwarded.
        return 0;
    case kEventSelChange:
        view->EditingEngineSelChange();
        return 0;
    case kEventRecalcDone:
        view->OnRecalcDone();
        return 0;
    case kEventDoubleClick: {
        const LONG* cell = reinterpret_cast<const LONG*>(lParam);
        if (cell)
            view->OnCellAction(static_cast<int>(cell[0]), static_cast<int>(cell[1]));
        return 0;
    }
    case kEventLayoutChange:
        view->OnEngineLayoutChange();
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT DetailsViewCore::OnUserCommand(WPARAM code, LPARAM param) {
    switch (code) {
    case kPostLoadCode:
        RunPostLoadStep();
        break;
    case kShowTabsCode:
        ShowPageTabControl();
        break;
    case kMessageCode:
        if (param) {
            const std::unique_ptr<CString> text(reinterpret_cast<CString*>(param));
            ShowMessage(*text, MB_OK | MB_ICONINFORMATION);
        }
        break;
    case kCheckBoxCode:
        OnCheckBoxSet(LOWORD(param), HIWORD(param));
        break;
    case kApplyLossCode:
        ShowApplyLossNotice();
        break;
    case kCommitCode:
        EditingCommit();
        break;
    default:
        break;
    }
    return 0;
}

bool DetailsViewCore::OnTimer(UINT_PTR id) {
    switch (id) {
    case kSelChangeTimer:
        KillTimer(m_hWndView, id);
        if (!m_bDoubleClick)
            EditingSelChange(FALSE);
        m_bDoubleClick = 0;
        return true;
    case kRecalcFollowUpTimer:
        KillTimer(m_hWndView, id);
        RecalcAndRefresh();
        return true;
    case kAddPendingFormsTimer:
        AddPendingForms();
        return true;
    case kTabHoverTimer: {
        KillTimer(m_hWndView, id);
        const int tab = GetTabUnderPointer();
        if (tab >= 0 && tab != GetCurrentTab()) {
            SelectTab(tab);
            OnPageTabChange(tab);
        }
        return true;
    }
    case kRecalAfterAddTimer:
        KillTimer(m_hWndView, id);
        m_sheet.Recal();
        return true;
    case kCommentTipTimer:
        HideCellComment();
        return true;
    case kFormNoteTimer:
        HideFormNote();
        return true;
    case kCommentHoverTimer: {
        KillTimer(m_hWndView, id);
        int row = 0, col = 0;
        GetCellUnderCursor(&row, &col);
        if (row == m_nMouseRow && col == m_nMouseCol)
            ShowCellComment(row, col);
        else
            HideCellComment();
        return true;
    }
    default:
        return false;
    }
}

void DetailsViewCore::OnWorksheetMouseMove(int row, int col) {
    m_nMouseRow = row;
    m_nMouseCol = col;
    SetTimer(m_hWndView, kCommentHoverTimer, kCommentHoverMs, nullptr);
}

void DetailsViewCore::SelectCellForMenu(POINT screenPoint) {
    POINT at = screenPoint;
    ScreenToClient(m_sheet.GetSafeHwnd(), &at);
    int row = 0, col = 0;
    PixelToCell(at.x, at.y, &row, &col);
    if (row >= 1 && col >= 1)
        m_sheet.SetSel(row, col, row, col);
    EditingSelChange(TRUE);
}

void DetailsViewCore::AddPendingForms() {
    // Forms join only between edits: the timer keeps running until then.
    if (!m_bHandleEvents || IsEditorVisible())
        return;
    KillTimer(m_hWndView, kAddPendingFormsTimer);
    CTempValue noFollowUp(m_bRecalcFollowUp, 0);
    CTempValue quiet(m_bHandleEvents, 0);
    const int active = static_cast<int>(m_sheet.GetIndex());
    constexpr const cells::Address& list = cells::RefFormsList;
    const int ref = SheetIndexOf(list.sheet);
    bool added = false;
    const std::vector<DWORD> pending = std::move(m_arrPendingForms);
    m_arrPendingForms.clear();
    for (const DWORD queued : pending) {
        const FORM_TYPE form = static_cast<FORM_TYPE>(queued);
        // A form the user removed is marked in "Ref" and stays out.
        bool removed = false;
        for (int row = list.firstRow; ref != -1 && row <= list.lastRow; ++row) {
            const CString name = GetCellText(ref, row, list.firstCol);
            if (name.IsEmpty())
                break;
            if (GetFormTypeFromName(name) == form && GetCellValue(ref, row, list.lastCol) > 0) {
                removed = true;
                break;
            }
        }
        if (removed)
            continue;
        if (FormsPane* pane = GetFormsPane())
            added = pane->AddForm(form, TRUE, FALSE, FALSE) || added;
    }
    SelectSheet(active);
    if (added)
        SetTimer(m_hWndView, kRecalAfterAddTimer, kRecalAfterAddMs, nullptr);
    if (!m_bLoadSettled) {
        if (m_host && !m_host->GetPathName().IsEmpty())
            m_host->SetModifiedFlag(FALSE);
        m_bLoadSettled = 1;
    }
}

BOOL DetailsViewCore::OnEngineLayoutChange() {
    if (!m_sheet.GetSafeHwnd())
        return FALSE;
    const bool editorShown = IsEditorVisible();
    EditingCommit();
    if (editorShown)
        RepaintMergedCells(-1);
    if (m_host)
        m_host->ShowArrow();
    HideCellComment();
    return TRUE;
}

void DetailsViewCore::AddFlaggedFormSheets() {
    for (const FORM_TYPE form : {forms::S7, forms::S5, forms::S53})
        AddFormSheets(form);
}

void DetailsViewCore::RunPostLoadStep() {
    RelayOut();
    WriteEfileInfoToRefSheet();
    SetCarryForwardChecks();
    constexpr const cells::Address& start = cells::T2TaxYearStart;
    constexpr const cells::Address& days = cells::RefDaysInTaxYear;
    const int ref = SheetIndexOf(days.sheet);
    if (ref != -1)
        EnterCellInt(ref, days.firstRow, days.firstCol,
                     GetDaysInTaxYear(GetFormValue(start.form, start.page, start.a1)), TRUE);
    if (m_host)
        m_host->CloseOpeningDialog();
    m_sheet.Recal();
    if (m_host)
        m_host->RememberBarVisibility();
    ShowWindow(m_sheet.GetSafeHwnd(), SW_SHOW);
    FocusWorksheet();
    BuildClientLetter(ClientLetterOption());
    if (m_host) {
        m_host->UpdateTitles();
        m_host->AddReturnToWindowMenu();
        m_host->UpdateStatusBar();
    }
    SetEventProcess(m_sheet.GetSafeHwnd(), &DetailsViewCore::EngineEventProc);
    m_bLoadDone = 1;
    if (m_host)
        m_host->InitResultList();
    OnRecalcDone();
    if (!m_host)
        return;
    const CString name = m_host->GetBusinessName();
    if (!name.IsEmpty())
        m_host->SetBusinessNameText(name);
    if (m_host->IsImportedOrOld()) {
        const int active = static_cast<int>(m_sheet.GetIndex());
        // The reports of a return from elsewhere are rebuilt from its GIFI
        // forms once; the user's sheet stays in front.
        for (FORM_TYPE report : {forms::BALANCE, forms::INCOME})
            if (m_host->HasForm(report))
                BuildFinancialStatements(report);
        if (FormsPane* pane = GetFormsPane())
            pane->AddForm(forms::CARRYFORWARD, TRUE, TRUE, FALSE);
        constexpr const cells::Address& s53 = cells::S53CarryForwardSource;
        constexpr const cells::Address& toS8 = cells::CarryForwardFromS53;
        if (m_host->HasForm(forms::S53) && m_host->GetFileVersion() > kS53CarryVersion)
            EnterFormAmount(toS8.form, toS8.page, toS8.a1, GetFormValue(s53.form, s53.page, s53.a1),
                            TRUE);
        constexpr const cells::Address& s7 = cells::S7CarryForwardSource;
        constexpr const cells::Address& toS6 = cells::CarryForwardFromS7;
        if (m_host->HasForm(forms::S7))
            EnterFormAmount(toS6.form, toS6.page, toS6.a1, GetFormValue(s7.form, s7.page, s7.a1),
                            TRUE);
        SelectSheet(active);
    } else if (!m_host->GetPathName().IsEmpty()) {
        m_host->SetModifiedFlag(FALSE);
    }
    m_bLoadSettled = 0;
}

void DetailsViewCore::FocusWorksheet() {
    if (m_hWndView)
        SetFocus(m_hWndView);
    if (HWND worksheet = m_sheet.GetSafeHwnd())
        SetFocus(worksheet);
}

int DetailsViewCore::ShowMessage(const CString& text, UINT type) {
    return AfxMessageBox(text, type);
}
