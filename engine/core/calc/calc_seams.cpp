#include "engine/core/calc/calc_seams.h"

#include "engine/core/book/book.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/ref_text.h"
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

// A1 text of one cell or range on the current sheet: the stand-in until
// the formula compiler arrives.
bool EvalA1Text(const char* text, CWBValue& out) {
    CWBSheet* sheet = CalcSeams().currentSheet();
    if (sheet == nullptr)
        return false;
    const char* pos = text;
    bool isRange = false;
    BYTE flags1 = 0;
    BYTE flags2 = 0;
    CWBCellPos corner1;
    CWBCellPos corner2;
    if (!ParseRangeRef(pos, &isRange, &flags1, &corner1, &flags2, &corner2) || *pos != '\0')
        return false;
    if (isRange)
        out.SetAreaRef(sheet, corner1.row, corner2.row, corner1.col, corner2.col);
    else
        out.SetCellRef(sheet, corner1.row, corner1.col);
    return true;
}

CWBCalcSeams& CurrentCalcSeams() {
    static CWBCalcSeams seams = DefaultCalcSeams();
    return seams;
}
} // namespace

CWBCalcSeams DefaultCalcSeams() {
    return {&SheetForEachCell, &SheetLastRow, &BookSheetAt, &NoCurrentSheet, &EvalA1Text};
}

const CWBCalcSeams& CalcSeams() {
    return CurrentCalcSeams();
}

CWBCalcSeams SetCalcSeams(const CWBCalcSeams& seams) {
    CWBCalcSeams previous = CurrentCalcSeams();
    CWBCalcSeams& now = CurrentCalcSeams();
    if (seams.forEachCell != nullptr)
        now.forEachCell = seams.forEachCell;
    if (seams.lastStoredRow != nullptr)
        now.lastStoredRow = seams.lastStoredRow;
    if (seams.sheetAt != nullptr)
        now.sheetAt = seams.sheetAt;
    if (seams.currentSheet != nullptr)
        now.currentSheet = seams.currentSheet;
    if (seams.evalFormulaText != nullptr)
        now.evalFormulaText = seams.evalFormulaText;
    return previous;
}
