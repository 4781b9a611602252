#include "Ledgerly/shell/ChildFrameCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/Sheet_main.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Ledgerly/forms/items/CellAddress.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppState.h"
#include "Ledgerly/shell/ArrowPlacement.h"
#include "Ledgerly/shell/FormsPane.h"
#include "Ledgerly/shell/MainFrameCore.h"
#include "Ledgerly/shell/VexaDocCore.h"
#include "Sundry/Files.h"
#include "Sundry/NumberHelpers.h"
#include "T2Data/FormCodeTable.h"
#include "platform/message_format.h"
#include "platform/responder.h"
#include "platform/string_table.h"
#include "platform/window/geometry.h"
#include "platform/window/message_queue.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The question after No in the close prompt.
constexpr const char* kLoseChangesQuestion =
    "The data entered in your tax return will be lost. Are you sure to quit?\n\nPlease note the "
    ".COR file is for CRA reporting only, it won't be opened by Harbinlow software.";

// The folders of the forms tree and the Add Forms category each offers.
struct FolderCategory {
    int folder;
    int category;
};
constexpr FolderCategory kFolderCategories[] = {
    {2, 1},   // federal forms
    {3, 2},   // provincial forms
    {0, 3},   // GIFI
    {1, 4},   // other worksheets
    {239, 5}, // Alberta AT1
};

// The forms that commands of the frame show at page 1.
struct ShowFormCommand {
    UINT command;
    FORM_TYPE form;
};
constexpr ShowFormCommand kShowFormCommands[] = {
    {ID_SHOW_BALANCE_SHEET, forms::BALANCE},
    {ID_SHOW_INCOME_STATEMENT, forms::INCOME},
    {ID_SHOW_INSTALMENTS, forms::INSTALMENT},
    {ID_SHOW_SUMMARY, forms::SUMMARY},
    {ID_SHOW_GIFI_CODE_LIST, FORM_TYPE(4)},
};

const ShowFormCommand* FindShowFormCommand(UINT command) {
    for (const ShowFormCommand& entry : kShowFormCommands)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

} // namespace

ChildFrameCore::ChildFrameCore(ChildFrameHost& host, VexaDocCore& document)
    : m_host(host), m_doc(document) {
    m_doc.AttachFrame(this);
}

ChildFrameCore::~ChildFrameCore() {
    m_doc.AttachFrame(nullptr);
}

FormsPane* ChildFrameCore::Forms() const {
    return m_doc.GetFormsPane();
}

int ChildFrameCore::FolderColumnWidth() {
    int& width = m_doc.App().options.folderWidth;
    if (width < kMinFolderWidth)
        width = kDefaultFolderWidth;
    return width;
}

CString ChildFrameCore::MakeTitle() const {
    CString title = GetShortAppTitle() + " - ";
    const CString path = m_doc.GetPathName();
    if (path.IsEmpty()) {
        CString untitled;
        LoadString(IDS_UNTITLED, untitled);
        title += untitled;
    } else {
        title += path;
    }
    const CString name = m_doc.GetBusinessName();
    if (!name.IsEmpty())
        title += " [" + name + "]";
    return title;
}

void ChildFrameCore::UpdateTitles(int sizeCode) {
    if (sizeCode != kSizeRestored && sizeCode != kSizeMaximized)
        return;
    if (m_bClosing || m_doc.m_bClosing)
        return;
    const CString title = MakeTitle();
    // A maximised frame shows its title in the main window's caption only.
    m_host.SetFrameCaption(sizeCode == kSizeRestored ? title : CString());
    m_host.SetMainCaption(title);
}

LRESULT ChildFrameCore::OnFrameMessage(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kShowFinding:
    case kShowFindingAlso: {
        // The frame owns the record from here, whatever happens to it.
        std::unique_ptr<VerifyErrorRecord> record(reinterpret_cast<VerifyErrorRecord*>(lParam));
        HideArrow();
        if (!record)
            return 0;
        if (record->completeSentence == 0) {
            // The finding's cell is shown through the details view, then
            // pointed at.
            const FORM_TYPE form = FORM_TYPE(record->form);
            const int page = LOWORD(record->page);
            DetailsViewCore* details = m_doc.GetDetailsView();
            if (details && !record->cell.IsEmpty())
                details->GoToFormCell(form, page, record->cell);
            else if (FormsPane* forms = Forms())
                forms->GoToForm(form, page);
            ShowArrow(record.get());
        } else if (record->page == 0 && record->copyOrKind == -100) {
            m_host.ShowOptions(1);
        }
        return 0;
    }
    case kCommitEditor:
        m_host.FocusWorksheet();
        m_host.CommitCellEditor();
        return 0;
    case kUpdateTitles:
        UpdateTitles(m_host.IsFrameMaximized() ? kSizeMaximized : kSizeRestored);
        return 0;
    default:
        return 0;
    }
}

ChildFrameCore::WheelTarget ChildFrameCore::RouteWheel(bool editorVisible, bool dialogInFront,
                                                       bool inWizard, bool inWorksheet,
                                                       bool inFormsPane) {
    if (editorVisible)
        return WheelTarget::Editor;
    if (dialogInFront)
        return WheelTarget::Base;
    if (inWizard)
        return WheelTarget::Wizard;
    if (inWorksheet)
        return WheelTarget::Worksheet;
    if (inFormsPane)
        return WheelTarget::FormsPane;
    return WheelTarget::Base;
}

BOOL ChildFrameCore::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    DetailsViewCore* details = m_doc.GetDetailsView();
    if (!details)
        return FALSE;
    const POINT point{short(LOWORD(lParam)), short(HIWORD(lParam))};
    FormsPane* forms = Forms();
    // The window gives a visible in-cell editor the wheel before it asks
    // here; the filing wizard comes later.
    const WheelTarget target =
        RouteWheel(false, m_host.IsDialogInFront(), false, m_host.IsInDetailsView(point),
                   forms && forms->ContainsScreenPoint(point));
    switch (target) {
    case WheelTarget::Worksheet: {
        // Scrolling is no cell event.
        CTempValue quiet(*details->GetEventFlag());
        SendMessage(details->GetSheet()->GetSafeHwnd(), WM_MOUSEWHEEL, wParam, lParam);
        return TRUE;
    }
    case WheelTarget::FormsPane:
        forms->ScrollByWheel(wParam, lParam);
        return TRUE;
    default:
        return FALSE;
    }
}

bool ChildFrameCore::HandlesCommand(UINT command) {
    switch (command) {
    case ID_ADD_FORMS:
    case ID_ADD_GIFI_FORMS:
    case ID_FOLDER_ADD_FORMS:
    case ID_GO_BACK:
    case ID_GO_FORWARD:
    case ID_REMOVE_FORM:
    case ID_PREVIOUS_PAGE:
    case ID_NEXT_PAGE:
    case ID_LEFT_SIDE_BAR:
    case ID_SWITCH_RETURN:
    case ID_SWITCH_RETURN_KEY:
    case ID_FORM_OPTIONS:
    case ID_VIEW_MENU_BAR:
    case ID_CLOSE_RETURN:
    case ID_FORMS_PANE_COMMAND:
    case ID_FOLDER_COMMENTS:
    case ID_PRINT_RETURN:
    case ID_ADD_BOOKMARKS:
    case ID_IMPORT_CSV_GFI:
        return true;
    default:
        return FindShowFormCommand(command) != nullptr;
    }
}

bool ChildFrameCore::IsCommandEnabled(UINT command, bool* checked) const {
    if (checked)
        *checked = false;
    FormsPane* forms = Forms();
    const std::vector<FormHistoryEntry>& history = m_doc.History();
    const int position = m_doc.GetHistoryPosition();
    switch (command) {
    case ID_LEFT_SIDE_BAR:
        // The mark shows while the column is hidden.
        if (checked)
            *checked = m_bLeftSideBar == 0;
        return true;
    case ID_VIEW_MENU_BAR:
        if (checked)
            *checked = m_host.IsMainMenuBarShown();
        return true;
    case ID_SWITCH_RETURN:
    case ID_SWITCH_RETURN_KEY:
    case ID_FORM_OPTIONS:
    case ID_CLOSE_RETURN:
        return true;
    default:
        break;
    }
    // The rest act on the forms tree: greyed until the return has one.
    if (!forms || !HandlesCommand(command))
        return false;
    switch (command) {
    case ID_GO_BACK:
        return !history.empty() && position >= 1;
    case ID_GO_FORWARD:
        return !history.empty() && position < int(history.size()) - 1;
    case ID_REMOVE_FORM:
        return IsOptionalForm(forms->GetSelectedFormId(nullptr)) != FALSE;
    case ID_PREVIOUS_PAGE:
    case ID_NEXT_PAGE: {
        DetailsViewCore* details = m_doc.GetDetailsView();
        return details && details->GetPageCount(forms->GetSelectedFormId(nullptr)) > 1;
    }
    case ID_FOLDER_COMMENTS:
        return forms->HasSelection();
    default:
        return true;
    }
}

BOOL ChildFrameCore::OnCommand(UINT command) {
    if (!HandlesCommand(command))
        return FALSE;
    // A greyed command does nothing, however it was chosen.
    if (!IsCommandEnabled(command))
        return TRUE;
    FormsPane* forms = Forms();
    switch (command) {
    case ID_ADD_FORMS:
    case ID_ADD_GIFI_FORMS:
    case ID_FOLDER_ADD_FORMS:
        AddForms(command);
        break;
    case ID_GO_BACK:
        GoBack();
        break;
    case ID_GO_FORWARD:
        GoForward();
        break;
    case ID_REMOVE_FORM:
        RemoveSelectedForm();
        break;
    case ID_PREVIOUS_PAGE:
        PreviousPage();
        break;
    case ID_NEXT_PAGE:
        NextPage();
        break;
    case ID_LEFT_SIDE_BAR:
        ToggleLeftSideBar();
        break;
    case ID_SWITCH_RETURN:
    case ID_SWITCH_RETURN_KEY:
        if (MainFrameCore* frame = m_doc.GetMainFrame())
            frame->SwitchToOtherReturn();
        break;
    case ID_FORM_OPTIONS:
        m_host.SendOptionsCommand();
        break;
    case ID_VIEW_MENU_BAR:
        m_host.ToggleMainMenuBar();
        break;
    case ID_CLOSE_RETURN:
        m_host.PostClose();
        break;
    case ID_FORMS_PANE_COMMAND:
        forms->RunPaneCommand();
        break;
    case ID_FOLDER_COMMENTS:
        forms->EditComments();
        break;
    case ID_PRINT_RETURN:
        OnPrint();
        break;
    case ID_ADD_BOOKMARKS:
        OnAddBookmarks();
        break;
    case ID_IMPORT_CSV_GFI:
        ImportCsvGfi();
        break;
    default:
        if (const ShowFormCommand* show = FindShowFormCommand(command))
            forms->GoToForm(show->form, 1);
        break;
    }
    return TRUE;
}

void ChildFrameCore::GoBack() {
    FormsPane* forms = Forms();
    if (!forms)
        return;
    const std::vector<FormHistoryEntry>& history = m_doc.History();
    CTempValue navigating(m_doc.m_bNavigating, 1);
    for (;;) {
        int position = m_doc.GetHistoryPosition();
        if (position < 1) {
            m_doc.SetHistoryPosition(0);
            break;
        }
        if (position >= int(history.size()))
            break;
        m_doc.SetHistoryPosition(--position);
        const FormHistoryEntry entry = history[size_t(position)];
        if (m_doc.HasForm(entry.form)) {
            forms->GoToForm(entry.form, entry.page);
            break;
        }
    }
}

void ChildFrameCore::GoForward() {
    FormsPane* forms = Forms();
    if (!forms)
        return;
    const std::vector<FormHistoryEntry>& history = m_doc.History();
    CTempValue navigating(m_doc.m_bNavigating, 1);
    while (m_doc.GetHistoryPosition() < int(history.size()) - 1) {
        const int position = m_doc.GetHistoryPosition() + 1;
        m_doc.SetHistoryPosition(position);
        const FormHistoryEntry entry = history[size_t(position)];
        if (m_doc.HasForm(entry.form)) {
            forms->GoToForm(entry.form, entry.page);
            break;
        }
    }
}

void ChildFrameCore::NextPage() {
    FormsPane* forms = Forms();
    DetailsViewCore* details = m_doc.GetDetailsView();
    if (!forms || !details)
        return;
    int page = 1;
    const FORM_TYPE form = forms->GetSelectedFormId(&page);
    const int count = details->GetPageCount(form);
    forms->GoToForm(form, page >= count ? 1 : page + 1);
}

void ChildFrameCore::PreviousPage() {
    FormsPane* forms = Forms();
    DetailsViewCore* details = m_doc.GetDetailsView();
    if (!forms || !details)
        return;
    int page = 1;
    const FORM_TYPE form = forms->GetSelectedFormId(&page);
    const int count = details->GetPageCount(form);
    forms->GoToForm(form, page <= 1 ? count : page - 1);
}

int ChildFrameCore::AddFormsCategory(UINT command) const {
    if (command == ID_ADD_GIFI_FORMS)
        return 3;
    if (command != ID_FOLDER_ADD_FORMS)
        return 0;
    const FormsPane* forms = Forms();
    if (!forms)
        return 0;
    const FORM_TYPE selected = forms->GetSelectedFormId(nullptr);
    for (const FolderCategory& entry : kFolderCategories)
        if (entry.folder == selected)
            return entry.category;
    return 0;
}

INT_PTR ChildFrameCore::AddForms(UINT command) {
    FormsPane* forms = Forms();
    if (!forms)
        return IDCANCEL;
    std::vector<FORM_TYPE> chosen;
    const INT_PTR answer = m_host.RunAddFormsDialog(AddFormsCategory(command),
                                                    m_doc.GetOtherReturn() != nullptr, &chosen);
    if (answer != IDOK)
        return answer;
    bool added = false;
    FORM_TYPE first = FORM_TYPE(-1);
    for (FORM_TYPE form : chosen) {
        // A numbered form the return holds already comes as a new copy.
        if (FindNumberedCopyForm(form) != -1 && m_doc.HasForm(form)) {
            const int copy = m_doc.GetMaxCopyNumber() + 1;
            m_doc.SetMaxCopyNumber(copy);
            form = MakeFormCopy(FORM_TYPE(FormNumberOf(form)), copy);
        }
        if (forms->AddForm(form, TRUE, TRUE, FALSE) && !added) {
            added = true;
            first = form;
        }
    }
    if (added)
        forms->GoToForm(first, 1);
    forms->RepaintTree();
    m_doc.SetModifiedFlag(TRUE);
    return answer;
}

void ChildFrameCore::RemoveSelectedForm() {
    FormsPane* forms = Forms();
    if (!forms)
        return;
    const FORM_TYPE form = forms->GetSelectedFormId(nullptr);
    const CString question =
        FormatMessageText(IDS_REMOVE_FORM, {m_doc.GetFormDisplayTitle(form).GetString()});
    if (AfxMessageBox(question, MB_OKCANCEL) == IDOK)
        forms->RemoveForm(form);
}

void ChildFrameCore::ToggleLeftSideBar() {
    m_bLeftSideBar = m_bLeftSideBar ? 0 : 1;
    m_host.ShowFormsColumn(m_bLeftSideBar != 0);
}

BOOL ChildFrameCore::SaveModifiedPrompt() {
    if (!m_doc.IsModified())
        return TRUE;
    const CString question = FormatMessageText(IDS_SAVE_CHANGED_RETURN,
                                               {m_doc.GetBusinessName().GetString()});
    const int answer = AfxMessageBox(question, MB_YESNOCANCEL);
    if (answer == IDCANCEL)
        return FALSE;
    // What is still being typed belongs to the return that is saved.
    m_host.CommitCellEditor();
    if (answer == IDYES) {
        // The window closes only once the return was written: a cancelled
        // Save As or a failed save keeps it open with its changes.
        const CString path = m_doc.GetPathName();
        if (path.IsEmpty())
            return m_host.SaveReturnAs();
        if (!m_host.SaveReturn(path))
            return FALSE;
        m_doc.SetModifiedFlag(FALSE);
        return TRUE;
    }
    return AfxMessageBox(kLoseChangesQuestion, MB_OKCANCEL | MB_DEFBUTTON2) == IDOK;
}

BOOL ChildFrameCore::OnClose() {
    if (!SaveModifiedPrompt())
        return FALSE;
    m_bookmarks.DeleteListFile();
    return TRUE;
}

void ChildFrameCore::OnDestroy() {
    if (m_bClosing)
        return;
    m_bClosing = 1;
    m_hNoteWindow = nullptr;
    if (MainFrameCore* frame = m_doc.GetMainFrame())
        frame->RemoveReturnFromWindowMenu(&m_doc);
}

double ChildFrameCore::GetLineValue(int line, FORM_TYPE form) {
    DetailsViewCore* details = m_doc.GetDetailsView();
    return details ? details->GetLineValue(line, form, true) : 0.0;
}

CString ChildFrameCore::GetLineText(int line, FORM_TYPE form) {
    DetailsViewCore* details = m_doc.GetDetailsView();
    return details ? details->GetLineText(line, form) : CString();
}

BOOL ChildFrameCore::SetLineValue(int line, FORM_TYPE form, double number) {
    DetailsViewCore* details = m_doc.GetDetailsView();
    return details ? details->SetLineValue(line, form, number, CString(), 0) : FALSE;
}

int ChildFrameCore::GoToFormCell(FORM_TYPE form, int page, const CString& cell, int addFlag) {
    FormsPane* forms = Forms();
    if (!forms)
        return 1;
    if (!m_doc.HasForm(form) && !forms->AddForm(form, TRUE, TRUE, addFlag))
        return 1;
    DetailsViewCore* details = m_doc.GetDetailsView();
    if (details && !cell.IsEmpty())
        return details->GoToFormCell(form, page, cell) ? 0 : 1;
    return forms->GoToForm(form, page);
}

int ChildFrameCore::s_nArrowWidth = 0;

void ChildFrameCore::ShowArrow(const VerifyErrorRecord* given) {
    const bool refresh = given == nullptr;
    if (m_host.HasArrowPopup())
        m_host.HideArrowPopup();
    if (refresh && m_finding.form == -1)
        return;
    DetailsViewCore* details = m_doc.GetDetailsView();
    if (!details)
        return;
    CSheet_main& sheet = *details->GetSheet();
    // A refresh works on the remembered finding itself, so that a cell
    // found from its line is found once; a new finding is remembered only
    // once it got that far.
    VerifyErrorRecord copy;
    if (!refresh)
        copy = *given;
    VerifyErrorRecord& record = refresh ? m_finding : copy;
    if (m_finding.form != -1 &&
        details->SheetIndexOf(FORM_TYPE(m_finding.form), LOWORD(m_finding.page)) !=
            int(sheet.GetIndex()))
        return;

    int row = -1, col = -1;
    if (!record.arrowCell.IsEmpty())
        SplitCellAddress(record.arrowCell, &row, &col);
    else if (!record.cell.IsEmpty())
        SplitCellAddress(record.cell, &row, &col);
    // A hidden cell (";;;") is no place to point at: its line's cell is.
    const bool lineSearch = sheet.GetCellSetting() == ";;;"
                                ? record.arrowCell.IsEmpty()
                                : record.arrowCell.IsEmpty() && record.cell.IsEmpty();
    if (lineSearch) {
        const FORM_TYPE form = FORM_TYPE(record.form);
        const CString line = arrow_place::FindArrowLine(record.message, form);
        int page = 0, lineRow = -1, lineCol = -1;
        if (!line.IsEmpty() &&
            !m_doc.FindLineCell(std::atoi(line), form, &page, &lineRow, &lineCol, nullptr, nullptr)
                 .IsEmpty() &&
            lineRow != -1 && lineCol != -1) {
            row = lineRow;
            col = lineCol;
            record.arrowCell = sundry::ColumnLetter(col) + sundry::GetStringFromNumber(row);
            if (!refresh)
                details->SelectCell(row, col);
        }
    }
    if (row < 1 || col < 1)
        return;

    const RECT cell = sheet.CellsToRct(row, col, row, col);
    if (!m_host.HasArrowPopup()) {
        const int width = m_host.CreateArrowPopup();
        if (s_nArrowWidth == 0)
            s_nArrowWidth = width;
    }
    POINT origin{0, 0};
    ClientToScreen(sheet.GetSafeHwnd(), &origin);
    RECT popup{};
    if (!arrow_place::ArrowPopupRect(cell, origin, s_nArrowWidth, &popup))
        return;
    if (arrow_place::ArrowFitsFrame(popup, m_host.GetFrameWindowRect())) {
        m_host.ShowArrowPopup(popup);
        m_host.FocusVisibleEditor();
        // The filing wizard, which would come to the front again here, does
        // not exist before the e-filing code.
    }
    if (!refresh)
        m_finding = record;
}

void ChildFrameCore::HideArrow() {
    if (m_host.HasArrowPopup())
        m_host.HideArrowPopup();
    m_finding.form = -1;
}

void ChildFrameCore::PlaceArrowAgain() {
    if (m_host.IsArrowPopupShown())
        ShowArrow(nullptr);
}

void ChildFrameCore::Activate() {
    m_host.ActivateFrame();
}

void ChildFrameCore::CloseWindow() {
    m_host.PostClose();
}

CString ChildFrameCore::GetKeysOfValue(const std::map<int, int>& map, int value) {
    CString keys;
    for (const auto& [key, mapped] : map) {
        if (mapped != value)
            continue;
        if (!keys.IsEmpty())
            keys += "/";
        keys.AppendFormat("%d", key);
    }
    return keys;
}
