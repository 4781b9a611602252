// What the argument walkers and the built-in functions read from sheets,
// books and the evaluation under way: the stored cells of a range, a
// book's sheet by index and the sheet being evaluated. The defaults read
// the engine's sheets and books; the evaluator installs its member; tests
// install stand-ins.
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
};

const CWBCalcSeams& CalcSeams();
// A null member keeps the one in force. Answers the previous set.
CWBCalcSeams SetCalcSeams(const CWBCalcSeams& seams);
// The sheets' and books' own answers; no current sheet.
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
