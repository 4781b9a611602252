// Keys and mouse presses of the details view before they are dispatched:
// Enter, Tab and the arrows commit and move to the next input cell,
// calculated and linked cells refuse typing, "??" rows pick by one key, a
// press elsewhere commits. The moves themselves are MoveToInputCell.
#include "Ledgerly/forms/CellDirectives.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/EditCommitRules.h"
#include "Ledgerly/forms/GifiInputRules.h"
#include "Ledgerly/shell/ProgramSettings.h"
#include "Sundry/FormKinds.h"
#include "Sundry/NumberHelpers.h"
#include "T2Data/ContractCells.h"
#include "platform/responder.h"
#include "platform/window.h"
#include "platform/window/input.h"

#include <algorithm>

namespace {

namespace vk = edit_rules::vk;

constexpr UINT kLinkedKeyString = 168;
constexpr UINT kCalculatedLineString = 178;
constexpr const char* kS8ClassText =
    "Please click the Class Number on line 200 and select it again. A screen will prompt up for "
    "rates selection if applicable; otherwise only one rate is for the Class Number.";
// Backward moves end at the first input cell a form can have.
constexpr long kFirstInputRow = 2;
constexpr long kFirstInputCol = 4;

// Keeps the low 16 bits, so that every copy of a form compares equal to its first: 0x20005 gives
// 5.
int FormNumberOfKey(FORM_TYPE form) {
    return static_cast<int>(form & 0xFFFF);
}

// GetKeyState sets the high bit of its short result while the key is down, which makes it
// negative; the toggle bit does not matter here.
bool IsDown(int key) {
    return GetKeyState(key) < 0;
}

} // namespace

// TRUE swallows the message; FALSE lets it go on to its window, even after the view has acted on
// it.
BOOL DetailsViewCore::PreTranslateMessage(MSG* msg) {
    switch (msg->message) {
    case WM_KEYDOWN: {
        const UINT key = static_cast<UINT>(msg->wParam);
        if (key == vk::Tab || key == vk::Return || key == vk::Up || key == vk::Down) {
            if (IsEditorVisible()) {
                // Several lines of text need these keys for themselves, so nothing is committed
                // and the editor gets the key.
                if (IsMultiLineEditor())
                    return FALSE;
                // The text must be committed before the move, because MoveToInputCell hides the
                // editor.
                CommitEditor(FALSE, FALSE);
                const FORM_TYPE form = GetSelectedFormId();
                // S100, S101 and S7WS are compared with the copy number included, S125 by its form
                // number alone, so any copy of S125 moves vertically.
                const bool vertical = form == forms::S100 || form == forms::S101 ||
                                      form == forms::S7WS || FormNumberOfKey(form) == forms::S125;
                const edit_rules::MoveDecision move =
                    edit_rules::DecideMove(key, IsDown(VK_SHIFT), vertical);
                MoveToInputCell(move.forward, move.vertical);
            } else if (key == vk::Up) {
                const long top = m_sheet.GetTpRow();
                if (top > 1)
                    m_sheet.SetTpRow(top - 1);
            } else {
                // With no editor open, Tab, Enter and Down scroll by one row until the last row
                // shows in the selected column. Up, above, stops at row 1.
                const Selection sel = CurrentSelection();
                const long last = m_sheet.GetMxRow();
                if (m_sheet.GetCellsVisible(last, sel.col1, last, sel.col1) != 1)
                    m_sheet.SetTpRow(m_sheet.GetTpRow() + 1);
            }
            return FALSE;
        }
        if (key == vk::Prior || key == vk::Next) {
            // A page key takes the cell out of view, so the entry is committed first, except in an
            // editor of several lines, which keeps it.
            if (!(IsEditorVisible() && IsMultiLineEditor()))
                CommitEditor(FALSE, FALSE);
            return FALSE;
        }
        if (key == vk::Left || key == vk::Right) {
            // Inside an editor these keys move the caret; without one they scroll the sheet by a
            // column, up to the last column on the right or column 1 on the left.
            if (IsEditorVisible())
                return FALSE;
            const Selection sel = CurrentSelection();
            if (key == vk::Right) {
                const long last = m_sheet.GetMxCol();
                if (m_sheet.GetCellsVisible(sel.row1, last, sel.row1, last) != 1)
                    m_sheet.SetLfCol(m_sheet.GetLfCol() + 1);
            } else {
                const long left = m_sheet.GetLfCol();
                if (left > 1)
                    m_sheet.SetLfCol(left - 1);
            }
            return FALSE;
        }
        if (IsEditorVisible() && IsEditorFocused())
            return HandleEditorKey(msg);
        return FALSE;
    }
    case WM_MOUSEMOVE: {
        // Setting a timer again under the same window and id restarts it, so it fires only once
        // the pointer has rested for kTabHoverMs.
        if (msg->hwnd == m_hWndView)
            SetTimer(m_hWndView, kTabHoverTimer, kTabHoverMs, nullptr);
        // The comment timer compares the cell it finds with this one.
        int row = 0, col = 0;
        GetCellUnderCursor(&row, &col);
        OnWorksheetMouseMove(row, col);
        return FALSE;
    }
    case WM_LBUTTONDOWN:
        // The result is ignored: committed or not, the press still goes on to the window it was
        // meant for.
        CommitOnClickOutside(msg);
        return FALSE;
    case WM_LBUTTONDBLCLK: {
        if (!IsEditorVisible() || !IsEditorWindow(msg->hwnd))
            return FALSE;
        m_bGifiList = 0;
        const FORM_TYPE form = GetSelectedFormId();
        CString category;
        // On other forms the category stays empty, so no code list opens, but the double-click is
        // still swallowed.
        if (form == forms::S100 || form == forms::S101 || FormNumberOfKey(form) == forms::S125) {
            int total = 0;
            category = GetGifiCategory(static_cast<int>(m_sheet.GetIndex()), m_editCell.row,
                                       m_editCell.col, &total, form);
        }
        // Without a code list the cell's own action runs; it comes with
        // showing forms and pages.
        if (!category.IsEmpty()) {
            // The flag is up only while OnSelChange runs, which tells that call from an ordinary
            // change of selection. The editor is hidden, not committed, before it.
            m_bGifiList = 1;
            HideCellEditor();
            m_bHandleEvents = 1;
            OnSelChange(FALSE);
            m_bGifiList = 0;
        }
        return TRUE;
    }
    case WM_RBUTTONDOWN:
        CommitOnClickOutside(msg);
        // The press is the menu's: the worksheet never sees it.
        OpenContextMenu(msg->pt);
        return TRUE;
    default:
        return FALSE;
    }
}

// The checks run from the narrowest refusal to the general case: linked or calculated cells,
// Escape, the associated cells, time cells, key picks, and last plain typing. TRUE means the key
// was dealt with here and must not reach the editor.
BOOL DetailsViewCore::HandleEditorKey(MSG* msg) {
    const UINT key = static_cast<UINT>(msg->wParam);
    int page = 1;
    const FORM_TYPE form = GetSelectedFormId(&page);
    const int index = m_editCell.sheet;
    const int row = m_editCell.row;
    const int col = m_editCell.col;
    // The current cell's font colour is one of the inputs, so recolouring a cell on a form can
    // change which keys it accepts.
    switch (edit_rules::JudgeEditorKey(key, m_sheet.GetFtColor(), IsDown(VK_CONTROL),
                                       IsDown(VK_SHIFT))) {
    case edit_rules::KeyVerdict::RefuseLinked:
        AfxMessageBox(kLinkedKeyString, MB_OK);
        HideCellEditor();
        return TRUE;
    case edit_rules::KeyVerdict::RefuseCalculated:
        // The GIFI statements' totals are computed from detail codes: the
        // notice says which to claim and where the guide lists them.
        if (const auto notice =
                gifi_input::CalculatedLineNotice(gifi_input::GifiFormOf(form), GifiGuideAddress()))
            AfxMessageBox(*notice, MB_OK);
        else if (IsAtPlace(cells::S4LossKeyNotice, form, page, row, col))
            ShowApplyLossNotice();
        else if (FormNumberOfKey(form) == forms::S8 && col == cells::S8CcaRateTexts2.firstCol)
            AfxMessageBox(kS8ClassText, MB_OK);
        else
            AfxMessageBox(kCalculatedLineString, MB_OK);
        HideCellEditor();
        return TRUE;
    case edit_rules::KeyVerdict::Pass:
        break;
    }
    // Leaves before the modified mark is set, as nothing was committed.
    if (key == vk::Escape) {
        HideCellEditor();
        return FALSE;
    }
    const bool numbers = IsAtPlace(cells::AssociatedNumbers, form, page, row, col);
    if (numbers || IsAtPlace(cells::AssociatedCodes, form, page, row, col)) {
        // These cells take two keys: N fills in "NR" or "NA" and Delete empties the cell. Other
        // keys go on without marking the return modified.
        if (key != vk::Delete && key != vk::N)
            return FALSE;
        const CString text = key == vk::Delete ? CString() : CString(numbers ? "NR" : "NA");
        EnterCellValue(index, row, col, text, kEntryText, TRUE, FALSE, FALSE, FALSE);
        SetInfoReturnChanged(TRUE);
        HideCellEditor();
        m_host->SetModifiedFlag(TRUE);
        return TRUE;
    }
    // Delete empties the whole time at once, not a single character of it.
    if (key == vk::Delete && m_editCell.format.CompareNoCase("HH:MM") == 0) {
        EnterCellValue(index, row, col, CString(), kEntryText, TRUE, FALSE, FALSE, FALSE);
        HideCellEditor();
        m_host->SetModifiedFlag(TRUE);
        return TRUE;
    }
    // The row's directives stand in the column headed "R". Without that column the text is empty
    // and the key falls through to plain typing.
    const int lineCol = FindHeaderColumn(index, "R");
    const CString directives = lineCol > 0 ? m_sheet.GetCellText(index, row, lineCol) : CString();
    for (const CString& segment : cell_directives::SplitSegments(directives)) {
        const auto picks = cell_directives::ReadKeyPicks(segment);
        // A segment counts only if it holds key picks and its column letters name the column being
        // edited.
        if (!picks || sundry::ConvertLettersToLong(picks->columns) != col)
            continue;
        if (key == vk::Delete || key == vk::Back) {
            EnterCellValue(index, row, col, CString(), kEntryText, TRUE, FALSE, FALSE, FALSE);
            HideCellEditor();
            SetInfoReturnChanged(TRUE);
            return TRUE;
        }
        char typed = static_cast<char>(key);
        // Digits and letters have virtual-key codes equal to their characters, but the numeric pad
        // does not: its 7 is 103, and 103 - 96 added to '0' gives '7'.
        if (key >= vk::Numpad0 && key <= vk::Numpad9)
            typed = static_cast<char>('0' + (key - vk::Numpad0));
        if (const auto item = cell_directives::PickByKey(*picks, typed)) {
            m_sheet.SetCellText(index, row, col, *item);
            EnterCellValue(index, row, col, *item, kEntryText, FALSE, FALSE, FALSE, FALSE);
            SetInfoReturnChanged(TRUE);
            HideCellEditor();
            m_host->SetModifiedFlag(TRUE);
        }
        // A key that picks nothing is swallowed too, with the editor left open, so free text
        // cannot get into a pick cell.
        return TRUE;
    }
    // The mark is set as the key passes to the editor, before anything is committed.
    m_host->SetModifiedFlag(TRUE);
    return FALSE;
}

// The test itself moves the selection: a cell qualifies if selecting it brings up the editor and
// it is not hidden-protected. When it does, the move is already complete.
bool DetailsViewCore::IsMoveCandidate(long row, long col) {
    SelectCell(static_cast<int>(row), static_cast<int>(col));
    int locked = 0, hidden = 0;
    m_sheet.GetProt(&locked, &hidden);
    return !hidden && IsEditorVisible();
}

// TRUE means no move was tried; FALSE means the scan ran, whether or not it found a cell.
BOOL DetailsViewCore::MoveToInputCell(BOOL forward, BOOL vertical) {
    // The flag works once: it cancels this move and is cleared for the next.
    if (m_bSkipMove) {
        m_bSkipMove = 0;
        return TRUE;
    }
    // Before the post-load step no cell takes an editor: no move can end.
    if (!m_bLoadDone)
        return TRUE;
    const Selection sel = CurrentSelection();
    const long lastRow = m_sheet.GetMxRow();
    const long lastCol = m_sheet.GetMxCol();
    if (forward && sel.row1 >= lastRow && sel.col1 >= lastCol)
        return TRUE;
    if (!forward && sel.row1 == kFirstInputRow && sel.col1 == kFirstInputCol)
        return TRUE;
    m_bNavigating = 1;
    // An editor left open on the old cell would make the first cell tried look like an input cell.
    HideCellEditor();
    // The cells tried on the way are selected one by one: the view is
    // painted once, at the cell the move ends on.
    m_sheet.SetRept(0);
    const bool slip = sundry::IsSlipForm(GetSelectedFormId()) != FALSE;
    // On a slip form the row's scan ends at its first cell that is not
    // hidden-protected.
    auto stopsRow = [&]() {
        // GetProt takes no cell and answers for the selection, so this must follow
        // IsMoveCandidate, which has just selected the cell.
        int locked = 0, hidden = 0;
        m_sheet.GetProt(&locked, &hidden);
        return slip && !hidden;
    };
    bool done = false;
    if (vertical) {
        if (forward) {
            for (long r = sel.row2 + 1; r <= lastRow && !done; ++r)
                if (!m_sheet.GetRowHid(r))
                    done = IsMoveCandidate(r, sel.col1);
        } else {
            for (long r = sel.row1 - 1; r >= 1 && !done; --r)
                if (!m_sheet.GetRowHid(r))
                    done = IsMoveCandidate(r, sel.col1);
        }
    } else if (forward) {
        // The rest of the row comes first, starting past the selection's last column, then the
        // rows below.
        for (long c = sel.col2 + 1; c <= lastCol && !done; ++c) {
            done = IsMoveCandidate(sel.row1, c);
            if (!done && stopsRow())
                done = true;
        }
        for (long r = sel.row1 + 1; r <= lastRow && !done; ++r) {
            if (m_sheet.GetRowHid(r))
                continue;
            // A slip form starts each new row two columns left of the selection, not at column 1:
            // from column 7 it starts at 5, from column 2 at 1.
            for (long c = slip ? std::max(1L, sel.col1 - 2) : 1; c <= lastCol && !done; ++c)
                done = IsMoveCandidate(r, c);
        }
    } else {
        for (long c = sel.col1 - 1; c >= 1 && !done; --c) {
            done = IsMoveCandidate(sel.row1, c);
            if (!done && stopsRow())
                done = true;
        }
        for (long r = sel.row1 - 1; r >= 1 && !done; --r) {
            if (m_sheet.GetRowHid(r))
                continue;
            // Going back, a slip form starts one column right of the selection, at most at the
            // last; other forms start at the column before the last.
            for (long c = slip ? std::min(lastCol, sel.col2 + 1) : lastCol - 1; c >= 1 && !done;
                 --c)
                done = IsMoveCandidate(r, c);
        }
    }
    // Painting must come back on however the scan ended, so no path between the two SetRept calls
    // may return.
    m_sheet.SetRept(1);
    m_bNavigating = 0;
    return FALSE;
}

BOOL DetailsViewCore::CommitOnClickOutside(const MSG* msg) {
    // The form note window comes with the form notes.
    if (!IsEditorVisible() || !IsEditorFocused() || msg->hwnd != m_sheet.GetSafeHwnd())
        return FALSE;
    const POINT at{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    const RECT editor = GetEditorRect();
    // Right and bottom edges lie outside: with an editor from 100 to 180, a press at x 179 is
    // inside and one at 180 commits.
    if (at.x >= editor.left && at.x < editor.right && at.y >= editor.top && at.y < editor.bottom)
        return FALSE;
    CommitEditor(FALSE, FALSE);
    return TRUE;
}
