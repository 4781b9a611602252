#include "engine/core/calc/calc_seams.h"

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/value.h"

namespace {
bool SheetForEachCell(const CWBSheet* sheet, const CWBRange& range, CWBCellVisit visit,
                      void* context) {
    // The walk only reads; the iterator takes the sheet it walks.
    CWBCellIter cells(const_cast<CWBSheet*>(sheet), range);
    for (CWBCell* cell = cells.First(); cell != nullptr; cell = cells.Next())
        if (!visit(context, cells.GetRow(), cells.GetCol(), cell->Value()))
            return false;
    return true;
}

LONG SheetLastRow(const CWBSheet* sheet) {
    return sheet->GetLastRow();
}

CWBSheet* BookSheetAt(CWBBook* book, int index) {
    return book != nullptr ? book->GetSheet(index) : nullptr;
}

CWBSheet* NoCurrentSheet() {
    return nullptr;
}

CWBCalcSeams& Current() {
    static CWBCalcSeams seams = DefaultCalcSeams();
    return seams;
}
} // namespace

CWBCalcSeams DefaultCalcSeams() {
    return {&SheetForEachCell, &SheetLastRow, &BookSheetAt, &NoCurrentSheet};
}

const CWBCalcSeams& CalcSeams() {
    return Current();
}

CWBCalcSeams SetCalcSeams(const CWBCalcSeams& seams) {
    CWBCalcSeams previous = Current();
    CWBCalcSeams& now = Current();
    if (seams.forEachCell != nullptr)
        now.forEachCell = seams.forEachCell;
    if (seams.lastStoredRow != nullptr)
        now.lastStoredRow = seams.lastStoredRow;
    if (seams.sheetAt != nullptr)
        now.sheetAt = seams.sheetAt;
    if (seams.currentSheet != nullptr)
        now.currentSheet = seams.currentSheet;
    return previous;
}
