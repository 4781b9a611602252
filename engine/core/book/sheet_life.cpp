// The sheet's lifetime: clearing, cloning and compacting.
#include "engine/core/book/sheet.h"

void CWBSheet::Clear() {
    m_sheetText.clear();
    SetSize(0, kExact);
    m_rows.RemoveAll();
    m_cols.RemoveAll();
    m_rowHeadings.Clear();
    m_colHeadings.Clear();
    m_name.clear();
    m_merged.Clear();
    m_dirty.Reset();
}

CWBTableElement* CWBSheet::Clone() const { return new CWBSheet(m_book, m_index); }

void CWBSheet::Compact() {
    CWBTable::Compact();
    m_rowHeadings.Compact();
    m_colHeadings.Compact();
}
