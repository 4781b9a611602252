// The stored cells of a range and the sheets of a book, as the argument
// walkers and the functions that read ranges reach them.
#pragma once

#include "engine/core/book/iterators.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/ranges.h"

class CWBBook;
class CWBSheet;
class CWBValue;

// The book's sheet with that index; null when there is none (or no book).
CWBSheet* BookSheetAt(CWBBook* book, int index);
// The value of the stored cell at (row, col); null when there is none.
const CWBValue* StoredValue(const CWBSheet* sheet, LONG row, LONG col);

// Calls fn(row, col, value) for each stored cell of range on sheet, rows in
// order and columns in order within a row; fn answers false to stop the
// walk. False when fn stopped it.
template <class Fn> bool ForEachStoredCell(const CWBSheet* sheet, const CWBRange& range, Fn&& fn) {
    // The walk only reads; the iterator takes the sheet it walks.
    CWBCellIter cells(const_cast<CWBSheet*>(sheet), range);
    for (CWBCell* cell = cells.First(); cell != nullptr; cell = cells.Next())
        if (!fn(cells.GetRow(), cells.GetCol(), cell->Value()))
            return false;
    return true;
}
