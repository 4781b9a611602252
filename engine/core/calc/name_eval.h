// What evaluation needs of a book's defined names and external sheets, and
// the evaluation of a name. The book's name and link tables install the
// lookups with SetEvalLinks; until then a book has no names and no
// external sheets. Tests install stand-ins.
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
    CWBBook* book = nullptr;  // null: the book is not open
    int firstSheet = -1;      // negative: the sheet is gone
    int lastSheet = -1;
    bool ownBook = false;     // the entry is the book's own
    bool addIn = false;       // the add-in functions' entry
};

struct CWBEvalLinks {
    // The formula of the book's name with that 1-based index; null when
    // there is no such name or it has no formula.
    const CWBFormula* (*nameFormula)(CWBBook* book, int index);
    // The book's external-sheet entry with that 0-based index.
    bool (*extSheet)(CWBBook* book, int index, CWBExtSheetRef* out);
    // The name of the open external book that external name nameIndex of
    // entry extSheet resolves to (1-based); 0 when it is not resolved.
    int (*extNameTarget)(CWBBook* book, int extSheet, int nameIndex);
    // The 1-based index of the name text seen from sheet (its own names
    // first, then the book's); 0 when there is none. Never adds one.
    int (*findName)(CWBBook* book, CWBSheet* sheet, const std::string& text);
};

const CWBEvalLinks& EvalLinks();
// A null member keeps the one in force. Answers the previous set.
CWBEvalLinks SetEvalLinks(const CWBEvalLinks& links);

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
