#include "engine/core/calc/stored_cells.h"

#include "engine/core/book/book.h"

CWBSheet* BookSheetAt(CWBBook* book, int index) { return book != nullptr ? book->GetSheet(index) : nullptr; }
