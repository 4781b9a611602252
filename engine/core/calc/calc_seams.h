// What the argument walkers and the built-in functions read from sheets,
// books and the evaluation under way: the stored cells of a range, a
// book's sheet by index, the sheet being evaluated, and reference text
// compiled and evaluated (INDIRECT). The defaults read the engine's sheets
// and books; the evaluator and the formula compiler install their members
// when they arrive; tests install stand-ins.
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
// The sheets' and books' own answers; no current sheet; reference text in
// A1 form (one cell or range) on the current sheet only.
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
