// Walks over sheets and cells. All are plain records on the caller's
// stack that read the sheet's arrays directly; only the range walker
// creates anything (the cells it visits).
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

class CWBBook;
class CWBCell;
class CWBFmlaCell;
class CWBRow;
class CWBSheet;
class CWBView;

// The sheets a view selects, in index order.
class CWBSheetIter {
public:
    explicit CWBSheetIter(CWBView* view);
    // Back before the first sheet.
    void Reset() { m_index = -1; }
    // 1 with the next selected sheet as the current one, 0 at the end.
    int Next();
    CWBSheet* GetSheet() const { return m_sheet; }
    int GetIndex() const { return m_index; }
    CWBView* GetView() const { return m_view; }
    CWBBook* GetBook() const { return m_book; }

private:
    CWBView* m_view;
    CWBBook* m_book;
    CWBSheet* m_sheet = nullptr;
    int m_index = -1;
};

// The existing cells of a range of one sheet, row by row.
class CWBCellIter {
public:
    CWBCellIter() = default;
    explicit CWBCellIter(CWBSheet* sheet) { Init(sheet, {0, 0, kWBMaxRow, kWBMaxCol}); }
    CWBCellIter(CWBSheet* sheet, const CWBRange& range) { Init(sheet, range); }
    void Init(CWBSheet* sheet, const CWBRange& range);
    // Each answers the cell it moved to, or null at the end.
    CWBCell* First();
    CWBCell* NextRow();
    CWBCell* Next();
    CWBCell* GetCell() const { return m_cell; }
    LONG GetRow() const { return m_row; }
    LONG GetCol() const { return m_col; }
    CWBSheet* GetSheet() const { return m_sheet; }

private:
    // The first cell of the current row at or right of column `from`.
    CWBCell* FindInRow(LONG from);

    CWBCell* m_cell = nullptr;
    CWBRange m_range;
    CWBSheet* m_sheet = nullptr;
    LONG m_row = -1;
    LONG m_col = -1;
    LONG m_lastCol = -1; // the range's last column clamped to the row
    CWBRow* m_rowCells = nullptr;
};

// The existing cells of whole sheets over a span of a book's sheets.
class CWBMultiSheetCellIter {
public:
    void Init(CWBBook* book, int firstSheet, int lastSheet);
    CWBCell* First();
    CWBCell* Next();
    CWBCell* GetCell() const { return m_cells.GetCell(); }
    LONG GetRow() const { return m_cells.GetRow(); }
    LONG GetCol() const { return m_cells.GetCol(); }
    int GetSheetIndex() const { return m_sheetIndex; }
    CWBSheet* GetSheet() const { return m_cells.GetSheet(); }

private:
    // From sheet m_sheetIndex on: the first sheet that holds a cell.
    CWBCell* FirstFromSheet();

    CWBCellIter m_cells;
    CWBBook* m_book = nullptr;
    int m_sheetIndex = 0;
    int m_lastSheet = -1;
};

// Every formula cell of a book in sheet, row and column order.
class CWBFmlaIter {
public:
    CWBFmlaCell* First(CWBBook* book);
    CWBFmlaCell* Next();
    CWBFmlaCell* GetCell() const { return m_cell; }
    CWBSheet* GetSheet() const { return m_sheet; }
    LONG GetRow() const { return m_row; }
    LONG GetCol() const { return m_col; }

private:
    // From (m_row, m_col) on, across sheets.
    CWBFmlaCell* Seek();

    CWBBook* m_book = nullptr;
    CWBSheet* m_sheet = nullptr;
    int m_sheetIndex = 0;
    LONG m_row = 0;
    LONG m_col = 0;
    CWBFmlaCell* m_cell = nullptr;
};

// Every position of a range, row by row, creating the missing cells with
// the format an empty cell there shows.
class CWBRangeCellWalker {
public:
    CWBCell* First(CWBSheet* sheet, const CWBRange& range);
    CWBCell* Next();
    CWBCell* GetCell() const { return m_cell; }
    LONG GetRow() const { return m_row; }
    LONG GetCol() const { return m_col; }

private:
    CWBCell* Visit();

    CWBSheet* m_sheet = nullptr;
    CWBRange m_range;
    LONG m_row = 0;
    LONG m_col = 0;
    CWBRow* m_rowCells = nullptr;
    CWBCell* m_cell = nullptr;
};
