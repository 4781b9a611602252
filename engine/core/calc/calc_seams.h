// What the evaluator's helpers and the built-in functions need from the
// sheets, the books and the formula compiler, which are built on top of
// them: walking the stored cells of a range, a book's sheet by index, the
// sheet being evaluated, and compiling reference text (INDIRECT). Those
// parts install their members with SetCalcSeams; until then the defaults
// read cells through the cell model's seam (model_seams.h).
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

class CWBBook;
class CWBSheet;
class CWBValue;

// Answers false to stop the walk.
using CWBCellVisit = bool (*)(void* context, LONG row, LONG col, const CWBValue& value);

struct CWBCalcSeams {
    // Visits the stored cells of range on sheet, rows in order and columns
    // in order within a row; false when a visit stopped the walk.
    bool (*forEachCell)(const CWBSheet* sheet, const CWBRange& range, CWBCellVisit visit,
                        void* context);
    // The last row that holds cells (-1 for none).
    LONG (*lastStoredRow)(const CWBSheet* sheet);
    // The book's sheet with that index; null when there is none.
    CWBSheet* (*sheetAt)(CWBBook* book, int index);
    // The sheet of the formula being evaluated; null outside an evaluation.
    CWBSheet* (*currentSheet)();
    // Compiles text as a formula on the current sheet at the current cell
    // and evaluates it into out; false when it does not compile.
    bool (*evalFormulaText)(const char* text, CWBValue& out);
};

const CWBCalcSeams& CalcSeams();
// A null member keeps the one in force. Answers the previous set.
CWBCalcSeams SetCalcSeams(const CWBCalcSeams& seams);
// Every position through the cell model's cellValue, every row up to the
// sheet's last; no books, no current sheet; reference text in A1 form on
// the current sheet only.
CWBCalcSeams DefaultCalcSeams();

// Calls fn(row, col, value) for each stored cell; fn answers false to stop.
template <class Fn> bool ForEachStoredCell(const CWBSheet* sheet, const CWBRange& range, Fn&& fn) {
    return CalcSeams().forEachCell(
        sheet, range,
        [](void* context, LONG row, LONG col, const CWBValue& value) {
            return (*static_cast<Fn*>(context))(row, col, value);
        },
        &fn);
}
