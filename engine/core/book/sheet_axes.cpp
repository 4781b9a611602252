// Row and column attributes of the sheet and the marks that drive
// automatic row heights.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

void CWBSheet::SetRowAttributes(LONG row1, LONG row2, bool defaultSize, WORD size, bool automatic,
                                WORD format, SHORT merge, bool hidden, int level, bool collapsed) {
    if (m_book != nullptr)
        m_book->SetModified();
    m_rows.SetAttributes(row1, row2, defaultSize, size, automatic, format, merge, hidden, level,
                         collapsed);
    if (automatic)
        MarkRowsChanged(row1, row2);
}

void CWBSheet::SetColAttributes(LONG col1, LONG col2, bool defaultSize, WORD size, WORD format,
                                SHORT merge, bool hidden, int level, bool collapsed) {
    if (m_book != nullptr)
        m_book->SetModified();
    m_cols.SetAttributes(col1, col2, defaultSize, size, false, format, merge, hidden, level,
                         collapsed);
    MarkAllRowsChanged();
}

WBError CWBSheet::SetRowHeight(LONG row1, LONG row2, WORD height, bool automatic, bool useDefault) {
    // Rows marked default take the default height, and follow it.
    if (useDefault) {
        height = m_rows.GetDefaultSize();
        automatic = m_rows.IsAxisAuto();
    }
    WBError error = m_rows.SetSize(this, row1, row2, height, automatic, useDefault);
    if (automatic)
        MarkRowsChanged(row1, row2);
    RefreshViews(false);
    return error;
}

WBError CWBSheet::SetColWidth(LONG col1, LONG col2, WORD width, bool useDefault) {
    if (useDefault)
        width = m_cols.GetDefaultSize();
    WBError error = m_cols.SetSize(nullptr, col1, col2, width, false, useDefault);
    MarkAllRowsChanged();
    RefreshViews(false);
    return error;
}

WBError CWBSheet::SetRowHidden(LONG row1, LONG row2, bool hidden) {
    WBError error = m_rows.SetHidden(row1, row2, hidden);
    RefreshViews(false);
    return error;
}

WBError CWBSheet::SetColHidden(LONG col1, LONG col2, bool hidden) {
    MarkAllRowsChanged();
    WBError error = m_cols.SetHidden(col1, col2, hidden);
    RefreshViews(false);
    return error;
}

void CWBSheet::SetStandardWidth(WORD width) {
    if (m_book != nullptr)
        m_book->SetModified();
    m_cols.SetDefaultSize(nullptr, width, false);
}

void CWBSheet::SetRowAux(WORD value, bool repaint) {
    m_rows.SetAuxValue(value);
    if (repaint)
        RefreshViews(false);
}

void CWBSheet::SetColAux(WORD value, bool repaint) {
    m_cols.SetAuxValue(value);
    if (repaint)
        RefreshViews(false);
}

void CWBSheet::MarkRowsChanged(LONG row1, LONG row2) {
    if (m_book != nullptr && m_book->IsCalculating())
        return;
    // The changed runs carry the mark; the height pass measures every
    // existing row of them, so rows need no bit of their own.
    m_rows.MarkChanged(row1, row2);
}
