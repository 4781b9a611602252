#include "Ledgerly/forms/DetailsViewCore.h"

#include "Ledgerly/efile/TempValue.h"
#include "Ledgerly/forms/FormTemplates.h"
#include "Ledgerly/res/ResourceIds.h"
#include "Ledgerly/shell/AppOptions.h"
#include "Sundry/FormKinds.h"
#include "Sundry/TextHelpers.h"
#include "T2Data/ContractCells.h"
#include "platform/collections.h"
#include "platform/gdi.h"
#include "platform/responder.h"
#include "platform/syserr.h"
#include "platform/window.h"

#include <cmath>

namespace {

// The engine's last row: the required-forms list never runs past it.
constexpr int kLastEngineRow = 65536;
// Twips per inch.
constexpr int kTwipsPerInch = 1440;

// The font colours of cells whose text may be cut and pasted.
constexpr COLORREF kPlainFont = 0x000000;
constexpr COLORREF kDarkGreyFont = 0x424242;
constexpr COLORREF kActionFont = 0x800080;

} // namespace

DetailsViewLayout LayOutDetailsView(int cx, int cy, int titleHeight, int tabHeight,
                                    bool severalPages) {
    DetailsViewLayout layout;
    layout.title = RECT{0, 0, cx, titleHeight};
    int top = titleHeight + 2;
    if (severalPages) {
        layout.tabsShown = true;
        layout.tabs = RECT{0, top, cx, top + tabHeight};
        top += tabHeight;
    }
    layout.worksheet = RECT{0, top, cx, cy};
    return layout;
}

DetailsViewCore::DetailsViewCore(DetailsViewHost* host, const AppOptions& options)
    : m_host(host), m_options(options) {}

DetailsViewCore::~DetailsViewCore() {
    ReleaseWorksheet();
}

BOOL DetailsViewCore::CreateWorksheet(HWND view) {
    m_hWndView = view;
    if (m_sheet.Create(CSheet_main::kClassName, "GRX", WS_VISIBLE | WS_BORDER, RECT{}, view,
                       IDC_DETAILS_WORKSHEET)) {
        JoinLiveViews();
        return TRUE;
    }
    CString text;
    text.Format("Failed to load Form Control. Error %lu.",
                static_cast<unsigned long>(GetLastError()));
    AfxMessageBox(text, MB_OK);
    return FALSE;
}

BOOL DetailsViewCore::LoadMainWorkbook() {
    ShowWindow(m_sheet.GetSafeHwnd(), SW_HIDE);
    m_sheet.SetShowLines(0);
    if (!LoadFormTemplate("main", &m_sheet)) {
        if (m_host)
            m_host->CloseReturnWindow();
        return FALSE;
    }
    const long count = m_sheet.GetCount();
    for (long index = 1; index <= count; ++index)
        MapSheet(m_sheet.GetWSName(static_cast<int>(index)), static_cast<int>(index));
    PostMessage(m_hWndView, kPostLoadMessage, kPostLoadCode, 0);
    return TRUE;
}

void DetailsViewCore::ReleaseWorksheet() {
    LeaveLiveViews();
    if (HWND worksheet = m_sheet.GetSafeHwnd())
        ShowWindow(worksheet, SW_HIDE);
    m_sheet.Release();
    // The engine kept the placed pictures' handles only; they go after it.
    ReleasePictures();
}

int DetailsViewCore::SheetIndexOf(const CString& name) const {
    CString upper = name;
    upper.MakeUpper();
    const auto found = m_mapSheetIndex.find(upper.str());
    return found == m_mapSheetIndex.end() ? -1 : found->second;
}

int DetailsViewCore::SheetIndexOf(FORM_TYPE form, int page) const {
    return SheetIndexOf(SheetNameOf(form, page));
}

void DetailsViewCore::MapSheet(const CString& name, int index) {
    CString upper = name;
    upper.MakeUpper();
    m_mapSheetIndex[upper.str()] = index;
}

CString DetailsViewCore::SheetNameOf(FORM_TYPE form, int page) const {
    CString name = GetFormCodeName(form);
    if (page != -1 && GetPageCount(form) > 1) {
        CString suffix;
        suffix.Format("_%d", page);
        name += suffix;
    }
    return name;
}

int DetailsViewCore::GetPageCount(FORM_TYPE form) const {
    const CString code = GetFormCodeName(form);
    int pages = 0;
    for (;;) {
        CString name;
        name.Format("%s_%d", code.GetString(), pages + 1);
        if (SheetIndexOf(name) == -1)
            break;
        ++pages;
    }
    return pages == 0 ? 1 : pages;
}

CString DetailsViewCore::GetCurrentSheetName() const {
    CString name = m_sheet.GetWSName(static_cast<int>(m_sheet.GetIndex()));
    name.MakeUpper();
    return name;
}

void DetailsViewCore::SelectSheet(int index) {
    CTempValue quiet(m_bHandleEvents, 0);
    m_sheet.SetIndex(index);
}

int DetailsViewCore::ShowFormPage(FORM_TYPE form, int page) {
    CTempValue quiet(m_bHandleEvents, 0);
    if (page < 1)
        page = 1;
    const int index = SheetIndexOf(SheetNameOf(form, page));
    if (index == -1 || index > m_sheet.GetCount())
        return -1;
    m_sheet.SetIndex(index);
    const bool busy = m_host && m_host->IsBusy();
    if (!busy && GetTabCount() >= page)
        SelectTab(page - 1);
    return index;
}

COLORREF DetailsViewCore::FormColour(FORM_TYPE form) const {
    if (sundry::IsFederalForm(form))
        return m_options.federalFormColor;
    if (sundry::IsProvincialForm(form) || sundry::IsAlbertaAT1(form))
        return m_options.provincialFormColor;
    return m_options.worksheetColor;
}

void DetailsViewCore::SetupSheetView(FORM_TYPE form) {
    m_sheet.SetSel(1, 1, 1, 1);
    m_sheet.SetTpRow(1);
    m_sheet.SetLfCol(1);
    m_sheet.SetShowLines(0);
    m_sheet.SetBkColor(FormColour(form));
    m_sheet.SetShowSwitch(0);
    m_sheet.SetShowScrlHori(2);
    m_sheet.SetShowScrlVert(1);
    m_sheet.SetScrlToEnd(1);
    m_sheet.SetRept(1);
}

void DetailsViewCore::RecalcAndRefresh() {
    CTempValue noFollowUp(m_bRecalcFollowUp, 0);
    m_sheet.Recal();
    if (m_host)
        m_host->UpdateResults();
}

void DetailsViewCore::OnRecalcDone() {
    if (!m_host || m_host->IsOpening() || !m_bLoadDone)
        return;
    if (!m_host->IsTreeUpdating()) {
        constexpr const cells::Address& list = cells::RefRequiredForms;
        const long nameCol = list.firstCol;
        const long amountCol = list.lastCol;
        for (long row = list.firstRow; row <= kLastEngineRow; ++row) {
            const CString names = m_sheet.GetCellText(1, row, nameCol);
            if (names.IsEmpty())
                break;
            CStringArray items;
            sundry::GetArrayFromString(names, items, ",");
            for (int i = 0; i < items.GetSize(); ++i) {
                const CString& item = items[i];
                // Empty items name nothing; "]" names a form of the other
                // open return.
                if (item.IsEmpty() || item[0] == ']')
                    continue;
                const FORM_TYPE form = GetFormTypeFromName(item, nullptr);
                if (!IsSelectableForm(form) || m_host->HasForm(form))
                    continue;
                const double amount = std::trunc(m_sheet.GetCellValue(1, row, amountCol));
                if (amount > 0 && form != -1)
                    m_arrPendingForms.push_back(static_cast<DWORD>(form));
            }
        }
        if (!m_arrPendingForms.empty())
            SetTimer(m_hWndView, kAddPendingFormsTimer, kAddPendingFormsMs, nullptr);
        else
            m_bLoadSettled = 1;
    }
    if (m_bRecalcFollowUp)
        SetTimer(m_hWndView, kRecalcFollowUpTimer, kRecalcFollowUpMs, nullptr);
    m_host->UpdateResults();
}

bool DetailsViewCore::SelectedFormHasPages() const {
    return m_host && GetPageCount(m_host->GetSelectedFormId(nullptr)) > 1;
}

void DetailsViewCore::KeyRange(long* row1, long* col1, long* row2, long* col2) const {
    if (IsEditorVisible()) {
        *row1 = m_editCell.row;
        *col1 = m_editCell.col;
        *row2 = m_editCell.lastRow;
        *col2 = m_editCell.lastCol;
        return;
    }
    m_sheet.GetSel(0, row1, col1, row2, col2);
}

CString DetailsViewCore::GetRangeKey() const {
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    KeyRange(&row1, &col1, &row2, &col2);
    return MakeRangeKey(GetCurrentSheetName(), row1, row2, col1, col2);
}

void DetailsViewCore::FillRange(long row1, long col1, long row2, long col2, COLORREF colour) {
    m_sheet.SetSel(row1, col1, row2, col2);
    m_sheet.SetPatStyle(1, colour, colour);
}

void DetailsViewCore::MarkOverride(BOOL set) {
    long saved[4] = {};
    m_sheet.GetSel(0, &saved[0], &saved[1], &saved[2], &saved[3]);
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    KeyRange(&row1, &col1, &row2, &col2);
    const CString key = GetRangeKey();
    m_sheet.SetSel(row1, col1, row2, col2);
    if (!set) {
        m_mapOverrides.erase(key);
        FillRange(row1, col1, row2, col2, m_mapComments.count(key) ? kCommentFill : kPlainFill);
    } else {
        // The jacket's first and last pages take no override mark.
        const CString sheet = GetCurrentSheetName();
        const CString jacket = GetFormCodeName(forms::T2);
        if (sheet.Find(jacket + "_1") < 0 && sheet.Find(jacket + "_9") < 0) {
            m_mapOverrides[key] = "1";
            FillRange(row1, col1, row2, col2, kOverrideFill);
        }
    }
    m_sheet.SetSel(saved[0], saved[1], saved[2], saved[3]);
}

void DetailsViewCore::OnComments() {
    if (!m_host)
        return;
    long saved[4] = {};
    m_sheet.GetSel(0, &saved[0], &saved[1], &saved[2], &saved[3]);
    long row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    KeyRange(&row1, &col1, &row2, &col2);
    const CString key = GetRangeKey();
    CString text;
    if (const auto found = m_mapComments.find(key); found != m_mapComments.end())
        text = found->second;
    const INT_PTR answer = m_host->EditComment(text);
    m_sheet.SetSel(row1, col1, row2, col2);
    if (answer == IDOK) {
        m_mapComments[key] = text;
        FillRange(row1, col1, row2, col2, kCommentFill);
        m_host->SetModifiedFlag(TRUE);
    } else if (answer == -1) {
        m_mapComments.erase(key);
        FillRange(row1, col1, row2, col2, kPlainFill);
        m_host->SetModifiedFlag(TRUE);
    }
    m_sheet.SetSel(saved[0], saved[1], saved[2], saved[3]);
}

BOOL DetailsViewCore::IsInputCellFill() const {
    if (m_sheet.GetStatRows() > 0 || m_sheet.GetStatCols() > 0)
        return TRUE;
    int pattern = 0;
    DWORD fg = 0, bg = 0;
    m_sheet.GetPatStyle(&pattern, &fg, &bg);
    return fg == kPlainFill || fg == kCommentFill || fg == kOverrideFill;
}

BOOL DetailsViewCore::OnUpdateComments() const {
    return IsEditorVisible() || IsInputCellFill();
}

BOOL DetailsViewCore::OnUpdateEditCutPaste() const {
    const DWORD colour = m_sheet.GetFtColor();
    return colour == kPlainFont || colour == kDarkGreyFont || colour == kActionFont;
}

BOOL DetailsViewCore::ShowCellComment(int row, int col) {
    const CString prefix = GetCurrentSheetName() + ",";
    for (const auto& [key, text] : m_mapComments) {
        if (key.Find(prefix) < 0)
            continue;
        CString sheet;
        int row1 = -1, row2 = -1, col1 = -1, col2 = -1;
        ParseRangeKey(key, &sheet, &row1, &row2, &col1, &col2);
        if (row < row1 || row > row2 || col < col1 || col > col2)
            continue;
        if (m_bTipShown && m_strLastTip == text)
            return TRUE;
        HideCellComment();
        const RECT range = m_sheet.CellsToRct(row1, col1, row2, col2);
        POINT at{range.right + 5, range.top};
        ClientToScreen(m_sheet.GetSafeHwnd(), &at);
        ShowTip(text, at);
        m_strLastTip = text;
        m_bTipShown = 1;
        SetTimer(m_hWndView, kCommentTipTimer, kCommentTipMs, nullptr);
        return TRUE;
    }
    return FALSE;
}

void DetailsViewCore::HideCellComment() {
    HideTip();
    if (m_bTipShown) {
        KillTimer(m_hWndView, kCommentTipTimer);
        m_bTipShown = 0;
    }
}

void DetailsViewCore::RepaintMergedCells(int sheet) {
    HWND worksheet = m_sheet.GetSafeHwnd();
    if (!worksheet || !IsWindowVisible(worksheet))
        return;
    if (m_host && sundry::IsSlipForm(m_host->GetSelectedFormId(nullptr)))
        return;
    const long shown = m_sheet.GetIndex();
    if (sheet != -1 && sheet != shown)
        return;
    const long lastRow = m_sheet.GetEndRow();
    const long lastCol = m_sheet.GetEndCol();
    if (lastRow < 1 || lastCol < 1)
        return;
    m_sheet.NewSearch("=", shown, 1, 1, lastRow, lastCol, 0);
    long firstRow = -1, firstCol = -1;
    // A search never finds more cells than the used range holds, even if it
    // does not come back to its first match.
    for (long long steps = static_cast<long long>(lastRow) * lastCol; steps >= 0; --steps) {
        long row = 0, col = 0;
        if (!m_sheet.SearchNext(&row, &col))
            break;
        if (row == firstRow && col == firstCol)
            break;
        if (firstRow == -1) {
            firstRow = row;
            firstCol = col;
        }
        if (row > lastRow || col > lastCol || m_sheet.GetCellText(0, row, col) == " =>")
            continue;
        long row1 = row, col1 = col, row2 = row, col2 = col;
        m_sheet.GetJointRange(row, col, &row1, &col1, &row2, &col2);
        if (row1 == row2 && col1 == col2)
            continue;
        const RECT area = m_sheet.CellsToRct(row1, col1, row2, col2);
        InvalidateRect(worksheet, &area, TRUE);
    }
    m_sheet.ReleaseSrch();
}

BOOL DetailsViewCore::IsValidAmount(const CString&) const {
    return TRUE;
}

void DetailsViewCore::PixelToCell(int x, int y, int* row, int* col) const {
    HDC dc = GetDC(m_hWndView);
    const int dpiX = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    const int dpiY = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc)
        ReleaseDC(m_hWndView, dc);
    long r = 0, c = 0;
    m_sheet.TpToCell(static_cast<long>(x) * kTwipsPerInch / (dpiX > 0 ? dpiX : 96),
                     static_cast<long>(y) * kTwipsPerInch / (dpiY > 0 ? dpiY : 96), &r, &c);
    *row = static_cast<int>(r);
    *col = static_cast<int>(c);
}

void DetailsViewCore::GetVisibleRange(int* row1, int* col1, int* row2, int* col2) const {
    RECT client{};
    GetClientRect(m_sheet.GetSafeHwnd(), &client);
    PixelToCell(0, 0, row1, col1);
    PixelToCell(client.right, client.bottom, row2, col2);
}

void DetailsViewCore::GetCellUnderCursor(int* row, int* col) const {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(m_sheet.GetSafeHwnd(), &at);
    PixelToCell(at.x, at.y, row, col);
}
