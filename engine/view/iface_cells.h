// What a cell holds, through the control interface layer: its number, its
// value as text, its displayed text, its text as edited, its formula, its
// truth value and its kind. Each operation comes in up to three forms:
// "RC" takes a row and column of the view's current sheet and writes to
// every sheet selected in the view; "SRC" takes a sheet as well and reads
// or writes that sheet alone; the plain form works on the active cell and
// writes like "RC". Positions are 1-based; every operation answers an
// engine error (0 success) and a text result goes into buffer (size bytes),
// which holds the empty text after any failure.
#pragma once

#include "engine/core/framework/errors.h"

class CWBWindowView;

// Value kinds of the type queries, negated for a formula cell.
enum WBValueKind : int {
    kValueKindNone = 0,
    kValueKindNumber = 1,
    kValueKindText = 2,
    kValueKindBool = 3,
    kValueKindError = 4,
};

// The cell's number (0 for no cell).
WBError GetNumRC(CWBWindowView* view, LONG row, LONG col, double* value);
WBError GetNumSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, double* value);
WBError GetNumber(CWBWindowView* view, double* value);
WBError SetNumRC(CWBWindowView* view, LONG row, LONG col, double value);
WBError SetNumSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, double value);
WBError SetNumber(CWBWindowView* view, double value);

// The value as text, unformatted (numbers with up to 15 significant digits).
WBError GetTxtRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size);
WBError GetTxtSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer, int size);
WBError GetTxt(CWBWindowView* view, char* buffer, int size);
// Stores a text constant, unparsed ("=1+1" stays text); 25 beyond 16,383
// characters.
WBError SetTxtRC(CWBWindowView* view, LONG row, LONG col, const char* text);
WBError SetTxtSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, const char* text);
WBError SetTxt(CWBWindowView* view, const char* text);

// The value as displayed with the cell's number format.
WBError GetFormattedTextRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size);
WBError GetFormattedTextSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer,
                            int size);
WBError GetFormattedText(CWBWindowView* view, char* buffer, int size);

// The text a user edits ("=" and the formula for a formula cell), and
// text entered as if typed ("=" starts a formula; numbers and dates are
// recognised).
WBError GetEditTextRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size);
WBError GetEditTextSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer, int size);
WBError GetEditText(CWBWindowView* view, char* buffer, int size);
WBError SetEditTextRC(CWBWindowView* view, LONG row, LONG col, const char* text);
WBError SetEditTextSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, const char* text);
WBError SetEditText(CWBWindowView* view, const char* text);

// Formulas in the standard form (English names, ",") and the local form
// (the language's names, the locale's list separator); the empty text for
// a cell without a formula. The setters answer the parser's errors (4, 26)
// and leave the cell as it was.
WBError GetFormulaRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size);
WBError GetFormulaSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer, int size);
WBError GetFormula(CWBWindowView* view, char* buffer, int size);
WBError GetFormulaLocalRC(CWBWindowView* view, LONG row, LONG col, char* buffer, int size);
WBError GetFormulaLocalSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, char* buffer,
                           int size);
WBError GetFormulaLocal(CWBWindowView* view, char* buffer, int size);
WBError SetFormulaRC(CWBWindowView* view, LONG row, LONG col, const char* text);
WBError SetFormulaSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, const char* text);
WBError SetFormula(CWBWindowView* view, const char* text);
WBError SetFormulaLocalRC(CWBWindowView* view, LONG row, LONG col, const char* text);
WBError SetFormulaLocalSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, const char* text);
WBError SetFormulaLocal(CWBWindowView* view, const char* text);

// The cell as a truth value (0 for no cell).
WBError GetBoolRC(CWBWindowView* view, LONG row, LONG col, int* value);
WBError GetBoolSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, int* value);
WBError GetBool(CWBWindowView* view, int* value);
WBError SetBoolRC(CWBWindowView* view, LONG row, LONG col, int value);
WBError SetBoolSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, int value);
WBError SetBool(CWBWindowView* view, int value);

// The value kind (WBValueKind, negated for a formula); 0 for no cell.
WBError GetValueTypeRC(CWBWindowView* view, LONG row, LONG col, int* kind);
WBError GetValueTypeSRC(CWBWindowView* view, LONG sheet, LONG row, LONG col, int* kind);
WBError GetValueType(CWBWindowView* view, int* kind);

// The A1 text of a cell, with "$" where absolute holds kRefAbsCol and
// kRefAbsRow (engine/core/book/ref_text.h).
WBError FormatCellRef(CWBWindowView* view, LONG row, LONG col, int absolute, char* buffer,
                      int size);
