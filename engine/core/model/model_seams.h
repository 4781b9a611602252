// What the cell model needs from parts of the engine built on top of it
// (sheets and books, number formats, cell formats, drawing objects, links
// between books). Those parts install their
// functions here when the engine starts; until then the defaults below
// answer as an engine without them would. Tests install stand-ins.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/core/model/ranges.h"
#include "platform/types.h"

class CWBBook;
class CWBSheet;
class CWBValue;
class CWBDrawObj;
class CWBCellRule;
class CWBTable;
class CWBFmlaCell;

// The first section of a cell's number format, as far as rounding to the
// displayed precision reads it.
struct CWBNumFmtDigits {
    int kind = 0;            // the section's kind code; 0 or below: General
    int decimals = 0;        // count of decimal places
    int exponentDigits = 0;  // exponent-digit counter
};

struct CWBModelSeams {
    // Sheets and books.
    // The value of the cell at (row, col); null when the sheet holds no cell
    // there.
    const CWBValue* (*cellValue)(const CWBSheet* sheet, LONG row, LONG col);
    int (*mergedAreaCount)(const CWBSheet* sheet);
    CWBRange (*mergedArea)(const CWBSheet* sheet, int index);
    bool (*isProtected)(const CWBSheet* sheet);
    // The sheet's protection check of one range: 0 or an engine error.
    WBError (*checkProtected)(const CWBSheet* sheet, const CWBRange& range);
    CWBBook* (*bookOfSheet)(const CWBSheet* sheet);
    // Raises flags in the book's state word (0x0E: a formula cell gave way
    // to a value cell; 0x08 is the pending-recalculation flag).
    void (*markBookState)(CWBBook* book, WORD flags);
    // The rows first..last now wait for automatic heights.
    void (*markRowsChanged)(CWBSheet* sheet, LONG first, LONG last);

    // Number and cell formats.
    // The first section of the number format that cell format `format` of
    // the book uses; false when there is none.
    bool (*numFmtDigits)(const CWBBook* book, WORD format, CWBNumFmtDigits* digits);
    // The cell rule that cell format `format` refers to; null when none.
    const CWBCellRule* (*cellRule)(const CWBSheet* sheet, WORD format);
    bool (*ruleHasFormula)(const CWBCellRule* rule);

    // Drawing objects: the object's flag word (0x20: protected).
    WORD (*objectFlags)(const CWBDrawObj* object);

    // Links between books: the name and external-sheet indexes of a formula
    // copied from the copy context's source book into its target book,
    // translated in place.
    void (*translateCopiedFormula)(BYTE* tokens, int length);
};

// The seams in force.
const CWBModelSeams& ModelSeams();
// Installs seams; a null member keeps the one in force, so each part
// installs only its own. Answers the previous set, for restoring.
CWBModelSeams SetModelSeams(const CWBModelSeams& seams);
// The defaults: no cells, no merged areas, nothing protected, no book
// state, no number formats (General), no rules, objects without flags, no
// index translation.
CWBModelSeams DefaultModelSeams();
