// What the cell model asks of the sheets and books that hold its cells, and
// what it tells them. The model lies below sheets and books and cannot
// include them, so it declares the questions and the events here and the
// book part defines them, once (engine/core/book/model_host.cpp).
//
// A null sheet or book holds nothing: no cells, no merged areas, nothing
// protected, General number formats; what the model tells it goes nowhere.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/core/model/ranges.h"
#include "platform/types.h"

class CWBBook;
class CWBDrawObj;
class CWBSheet;
class CWBValue;

// The first section of a cell's number format, as far as rounding to the
// displayed precision reads it.
struct CWBNumFmtDigits {
    int kind = 0;           // the section's kind code; 0 or below: General
    int decimals = 0;       // count of decimal places
    int exponentDigits = 0; // exponent-digit counter
};

class CWBModelHost {
public:
    CWBModelHost() = delete;

    // Questions.
    // The value of the cell at (row, col); null when the sheet holds no
    // cell there.
    static const CWBValue* CellValue(const CWBSheet* sheet, LONG row, LONG col);
    static int MergedAreaCount(const CWBSheet* sheet);
    static CWBRange MergedArea(const CWBSheet* sheet, int index);
    static bool IsProtected(const CWBSheet* sheet);
    // 0, or the engine error the sheet's protection gives for the range.
    static WBError CheckProtected(const CWBSheet* sheet, const CWBRange& range);
    // Whether a protected sheet keeps the drawing object from changing.
    static bool IsObjectLocked(const CWBDrawObj* object);
    // The first section of the number format that cell format `format` of
    // the book uses; false when there is none.
    static bool NumFmtDigits(const CWBBook* book, WORD format, CWBNumFmtDigits* digits);

    // Events.
    // A formula cell of the sheet gave way to a value: the recalculation
    // chain is out of date.
    static void FormulaGaveWayToValue(CWBSheet* sheet);
    // Rows first..last of the sheet wait for their automatic heights.
    static void RowsAwaitHeights(CWBSheet* sheet, LONG first, LONG last);
    // A formula came over from the copy context's source book into its
    // target book: its name and external-sheet indexes are made the
    // target's, in place.
    static void FormulaCameFromAnotherBook(BYTE* tokens, int length);
};
