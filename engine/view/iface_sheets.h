// The workbook behind a view and its sheets, through the control interface
// layer: the sheet count and the sheet shown, names, inserting and deleting
// sheets, protection and sheet texts, the book's name, calculation
// settings, the modified state, custom lists, defined names and the
// palette. Sheet numbers are 1-based; every operation starts with ToView
// and answers an engine error (0 success); a text result goes into buffer
// (size bytes).
#pragma once

#include "engine/core/framework/errors.h"

#include <string>

class CWBWindowView;

WBError GetNumSheets(CWBWindowView* view, LONG* count);
// Deletes sheets from the end or appends empty ones.
WBError SetNumSheets(CWBWindowView* view, LONG count);
// The sheet shown.
WBError GetSheet(CWBWindowView* view, LONG* sheet);
WBError SetSheet(CWBWindowView* view, LONG sheet);
WBError GetSheetName(CWBWindowView* view, LONG sheet, char* buffer, int size);
// A name another sheet has: 31, after the engine's message box.
WBError SetSheetName(CWBWindowView* view, LONG sheet, const char* name);
// count new sheets before sheet; the book refuses bad arguments with 2.
WBError InsertSheets(CWBWindowView* view, LONG sheet, LONG count);
// At least one sheet stays (2 otherwise).
WBError DeleteSheets(CWBWindowView* view, LONG sheet, LONG count);
WBError InsertSheetsAtSelection(CWBWindowView* view);
WBError DeleteSelectedSheets(CWBWindowView* view);

// The current sheet's protection; the setter protects every selected
// sheet.
WBError GetProtected(CWBWindowView* view, int* on);
WBError SetProtected(CWBWindowView* view, int on);
// The current sheet's own text (at most 255 characters; 25 beyond); the
// setter writes every selected sheet.
WBError GetSheetText(CWBWindowView* view, char* buffer, int size);
WBError SetSheetText(CWBWindowView* view, const char* text);
// The book's name (empty without one); setting it relinks the references
// of every open book to it.
WBError GetBookName(CWBWindowView* view, char* buffer, int size);
WBError SetBookName(CWBWindowView* view, const char* name);

// Calculation: a full recalculation, one only when pending, automatic
// recalculation, recalculation enabled, iteration.
WBError Recalc(CWBWindowView* view);
WBError RecalcIfNeeded(CWBWindowView* view);
WBError GetAutoCalc(CWBWindowView* view, int* on);
WBError SetAutoCalc(CWBWindowView* view, int on);
WBError SetStartCalc(CWBWindowView* view, int on);
WBError GetIteration(CWBWindowView* view, int* on, int* maximum, double* change);
WBError SetIteration(CWBWindowView* view, int on, int maximum, double change);
// Sizes in character units (value 0 or 1, else 2): every stored size is
// converted.
WBError GetCharUnits(CWBWindowView* view, int* on);
WBError SetCharUnits(CWBWindowView* view, int on);
// The book flag 0x2000 of the file formats.
WBError GetBookFlag2000(CWBWindowView* view, int* on);
WBError SetBookFlag2000(CWBWindowView* view, int on);
// Whether every cell is marked for recalculation when the book asks: the
// inverse of the book flag 0x4000.
WBError GetDirtyAllSheets(CWBWindowView* view, int* on);
WBError SetDirtyAllSheets(CWBWindowView* view, int on);
// A change since the last clean state; 0 makes the state clean again.
WBError GetModifiedFlag(CWBWindowView* view, int* on);
WBError SetModifiedFlag(CWBWindowView* view, int on);

// Custom lists (1-based; entries joined by ";").
WBError GetCustomListCount(CWBWindowView* view, int* count);
WBError GetCustomList(CWBWindowView* view, int n, char* buffer, int size);
WBError SetCustomList(CWBWindowView* view, int n, const char* text);
WBError RemoveCustomList(CWBWindowView* view, int n);

// Defined names, relative to the active cell: a print name belongs to the
// current sheet, any other to the book. The formula is in the standard or
// (Local) the local form; 31 for a name the book refuses.
WBError DefineName(CWBWindowView* view, const char* name, const char* formula);
WBError DefineNameLocal(CWBWindowView* view, const char* name, const char* formula);
// The name as the current sheet sees it (its own, then the book's); 6 when
// there is none.
WBError GetNameFormula(CWBWindowView* view, const char* name, char* buffer, int size);
WBError GetNameFormulaLocal(CWBWindowView* view, const char* name, char* buffer, int size);
WBError GetNameCount(CWBWindowView* view, int* count);
// The text of the index-th name (1-based; 2 outside).
WBError GetNameAt(CWBWindowView* view, int index, char* buffer, int size);

// count entries of the book's 64-entry palette from entry first - 1
// (first 1-based); 2 for a range that leaves the palette. The setter
// repaints every view of the book.
WBError GetPaletteEntries(CWBWindowView* view, int first, int count, COLORREF* colours);
WBError SetPaletteEntries(CWBWindowView* view, int first, int count, const COLORREF* colours);

// "Print_Area" or "Print_Titles", in any case.
bool IsPrintName(const std::u16string& name);
