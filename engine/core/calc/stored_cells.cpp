/*
 * Lookups that take null and give null: a missing book, sheet or cell comes back as null, so calls
 * can be chained.
 */
#include "engine/core/calc/stored_cells.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

CWBSheet* BookSheetAt(CWBBook* book, int index) {
    return book != nullptr ? book->GetSheet(index) : nullptr;
}

const CWBValue* StoredValue(const CWBSheet* sheet, LONG row, LONG col) {
    const CWBCell* cell = sheet != nullptr ? sheet->GetCell(row, col) : nullptr;
    return cell != nullptr ? &cell->Value() : nullptr;
}
