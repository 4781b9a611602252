// The sheet's lifetime, its texts, headings and protection.
#include "engine/core/book/book.h"
#include "engine/core/book/search.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/framework/errors.h"
#include "engine/core/model/cell.h"

#include <algorithm>

CWBSheet::CWBSheet(CWBBook* book, int index)
    : CWBTable(0xFFFF, kSheetScope), m_book(book), m_index(index) {
    SetRelinkPending();
}

CWBSheet::~CWBSheet() {
    CWBSearch::ForgetSheet(this);
    m_merged.Clear();
    // Drawing objects go with their list, without telling views.
    m_rows.RemoveAll();
    m_cols.RemoveAll();
    m_name.clear();
    SetSize(0, kExact);
}

void CWBSheet::InitDefaults(bool ensureFormat) {
    m_sheetState = 0;
    m_flags &= static_cast<WORD>(~kProtected);
    m_rows.Init(kWBMaxRow, 255, true, 255);
    m_cols.Init(kWBMaxCol, 2342, false, 1600);
    std::fill(std::begin(m_defaultFormats), std::end(m_defaultFormats), kNoDefaultFormat);
    m_window.SetDefaults();
    m_printInfo.SetDefaults();
    if (m_book != nullptr) {
        CString name = m_book->MakeSheetName(m_index, this);
        SetName(name.GetString(), false, false);
    }
    if (m_window.Selection().Ranges().GetCount() == 0)
        m_window.Selection().SetRange({0, 0, 0, 0}, {0, 0});
    if (ensureFormat)
        EnsureDefaultFormat();
}

void CWBSheet::Clear() {
    ForEachView([](CWBView& view) { view.CancelObjectSelection(); });
    m_sheetText.clear();
    SetSize(0, kExact);
    m_rows.RemoveAll();
    m_cols.RemoveAll();
    m_rowHeadings.Clear();
    m_window.ClearSelection();
    m_objects.DeleteAll();
    m_colHeadings.Clear();
    m_printInfo.FreeHeaderFooter();
    m_name.clear();
    m_merged.Clear();
    m_dirty.Reset();
}

CWBTableElement* CWBSheet::Clone() const {
    return new CWBSheet(m_book, m_index);
}

void CWBSheet::Compact() {
    CWBTable::Compact();
    m_rowHeadings.Compact();
    m_colHeadings.Compact();
}

WBError CWBSheet::SetName(const char* text, bool notify, bool relink) {
    if (text == nullptr)
        text = "";
    if (relink && IsRelinkPending())
        ResolveBookLinks();
    if (m_book != nullptr && m_book->IsSheetNameTaken(text, this)) {
        CWBBook::ShowDuplicateSheetNameBox();
        return WBERR_WRONG_NAME;
    }
    m_name = text;
    if (notify) {
        if (m_book != nullptr)
            m_book->SetModified();
        NotifyNameChanged();
        if (relink && m_book != nullptr) {
            // Links of other books that name this sheet follow it.
            m_book->RenameExtSheetName(m_book->IndexOfSheet(this), text);
            m_book->RelinkReferrers();
        }
        if (relink)
            SetRelinkPending();
    }
    return WBERR_NONE;
}

WBError CWBSheet::SetSheetText(const char* text) {
    m_sheetText = text != nullptr ? text : "";
    RefreshObjectViews();
    return WBERR_NONE;
}

WBError CWBSheet::SetRowHeading(LONG row, const char* text) {
    WBError error = static_cast<WBError>(m_rowHeadings.SetText(static_cast<int>(row), text));
    if (error == WBERR_NONE)
        InvalidateRows(row, row, true);
    return error;
}

WBError CWBSheet::SetColHeading(LONG col, const char* text) {
    WBError error = static_cast<WBError>(m_colHeadings.SetText(static_cast<int>(col), text));
    if (error == WBERR_NONE)
        RefreshObjectViews();
    return error;
}

void CWBSheet::ShiftHeadings(CWBTextTable& table, LONG first, LONG last, LONG by, LONG maxIndex) {
    if (by == 0 || first > last)
        return;
    // Only what lands inside the axis moves.
    LONG from = std::max(first, -by);
    LONG to = std::min(last, maxIndex - by);
    if (from <= to)
        table.MoveEntries(static_cast<int>(from), static_cast<int>(to), table,
                          static_cast<int>(from + by));
    for (LONG index = first; index <= last; ++index)
        if (index < from + by || index > to + by || from > to)
            table.SetText(static_cast<int>(index), nullptr);
}

void CWBSheet::SetProtected(bool on) {
    m_flags =
        on ? static_cast<WORD>(m_flags | kProtected) : static_cast<WORD>(m_flags & ~kProtected);
    if (m_book == nullptr)
        return;
    m_book->SetModified();
    m_book->MarkViewsChanged();
}

CWBRange CWBSheet::GetMergedArea(int index) const {
    const auto* area = static_cast<const CWBMergedArea*>(m_merged.Get(index));
    return area != nullptr ? area->GetRange() : CWBRange{-1, -1, -1, -1};
}

bool CWBSheet::GetMergeArea(LONG row, LONG col, CWBRange* area) {
    *area = CWBRange{row, col, row, col};
    // Only a format with the merged bit belongs to an area; stale marks do not.
    const CWBCellFormat* format = GetCellFormatAt(row, col);
    if (format == nullptr || !format->IsMerged())
        return false;
    int index = -1;
    if (const CWBCell* cell = GetCell(row, col)) {
        if (cell->GetMergeIndex() != kWBNoMerge)
            index = cell->GetMergeIndex();
    }
    if (index < 0)
        index = m_rows.GetMergeIndex(row);
    if (index < 0)
        index = m_cols.GetMergeIndex(col);
    // An empty position inside an area of cells carries no mark of its own.
    for (int i = 0; index < 0 && i < GetMergedAreaCount(); ++i)
        if (GetMergedArea(i).Contains(row, col))
            index = i;
    if (index < 0 || index >= GetMergedAreaCount())
        return false;
    const CWBRange found = GetMergedArea(index);
    if (!found.Contains(row, col))
        return false;
    *area = found;
    return true;
}
