// The evaluation of a defined name and of an external name, and how
// evaluation sees an external-sheet entry (CWBBook::GetExtSheetRef).
#pragma once

#include "engine/core/model/fmla_cell.h"
#include "platform/types.h"

#include <string>

class CWBBook;
class CWBSheet;
class CWBValue;
class CWBCalcFrame;

// Names nest at most this deep; a deeper use reads #NAME?.
constexpr int kWBMaxNameDepth = 64;

// One external-sheet entry as evaluation sees it.
struct CWBExtSheetRef {
    CWBBook* book = nullptr; // null: the book is not open
    int firstSheet = -1;     // negative: the sheet is gone
    int lastSheet = -1;
    bool ownBook = false; // the entry is the book's own
    bool addIn = false;   // the add-in functions' entry
};

// Evaluates name `index` of book in a frame below `caller` (home sheet,
// cell and base as the caller gives them) and pushes its value. A name
// without a formula, one already being evaluated, or one nested deeper
// than kWBMaxNameDepth gives #NAME?. False when the stack has no slot for
// the value.
bool PushNameValue(const CWBCalcFrame& caller, CWBBook* book, CWBSheet* homeSheet, int index);
// External name nameIndex of entry extSheet: the resolved name of the open
// book, evaluated in a frame of that book (its first sheet, the caller's
// position as base); otherwise #NAME? when the book is open, #REF! when
// not.
bool PushExtNameValue(const CWBCalcFrame& caller, const CWBExtSheetRef& entry, int extSheet,
                      int nameIndex);
// How deep names are being evaluated now.
int NameDepth();
