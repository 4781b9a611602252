// Copying a whole sheet (duplicates and copies of books).
#include "engine/core/book/sheet.h"
#include "engine/core/model/fmla_cell.h"

#include <algorithm>

void CWBSheet::Assign(const CWBTableElement& other) {
    const auto& source = static_cast<const CWBSheet&>(other);
    if (&source == this)
        return;
    // Checked before anything changes.
    for (int i = 0; i < source.GetMergedAreaCount(); ++i)
        if (source.GetMergedArea(i).IsWholeSheet())
            ThrowNotSupportedException();

    m_flags = source.m_flags;
    m_sheetState = source.m_sheetState;
    std::copy(std::begin(source.m_defaultFormats), std::end(source.m_defaultFormats),
              std::begin(m_defaultFormats));
    m_name = source.m_name;
    m_window = source.m_window;
    m_printInfo.CopyFrom(source.m_printInfo);
    m_rows.CopyFrom(source.m_rows);
    m_cols.CopyFrom(source.m_cols);
    m_merged.CopyFrom(source.m_merged);
    CWBTable::CopyFrom(source);
    for (LONG row = 0; row < GetSize(); ++row) {
        const CWBRow* r = GetRow(row);
        if (r == nullptr)
            continue;
        for (int col = 0; col < r->GetSize(); ++col)
            if (CWBCell* cell = r->GetCell(col); cell != nullptr && cell->IsFormula())
                static_cast<CWBFmlaCell*>(cell)->SetPlace(this, row, col);
    }
    m_objects.CopyFrom(source.m_objects);
    m_sheetText = source.m_sheetText;
    m_rowHeadings.CopyFrom(source.m_rowHeadings);
    m_colHeadings.CopyFrom(source.m_colHeadings);
    for (int i = 0; i < GetMergedAreaCount(); ++i)
        StampMergeIndex(GetMergedArea(i), i);
    MarkRangeDirty({0, 0, kWBMaxRow, kWBMaxCol});
}
