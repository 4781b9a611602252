// The formula evaluator: runs a compiled formula's tokens once, from the
// first to the last, on the process-wide value stack, calling the built-in
// functions and following names and 3-D references.
//
// An evaluation never leaves its part of the stack: operands missing below
// its base, a push past the last slot, a function whose arguments would lie
// below the base, an unknown function or a token it does not run end it
// with the formula error (error value 8) in its result slot.
#pragma once

#include "engine/core/model/fmla_cell.h"
#include "engine/core/model/value.h"
#include "platform/types.h"

class CWBBook;
class CWBSheet;
struct CWBExtSheetRef;

// Resolves external-sheet indexes for the tokens of one evaluation; a
// frame without one asks the book (name_eval.h).
class CWBExtSheetSource {
public:
    virtual ~CWBExtSheetSource() = default;
    virtual bool ExtSheet(int index, CWBExtSheetRef* out) = 0;
};

// One evaluation context. Frames nest (a name evaluated from a formula
// gets its own); the innermost frame gives the current sheet and the
// position implicit intersection uses. The destructor restores the
// previous frame, also when an exception leaves the scope.
class CWBCalcFrame {
public:
    CWBCalcFrame(CWBBook* book, CWBSheet* sheet, CWBFmlaCell* cell, LONG baseRow, LONG baseCol);
    // The recalculation's frame: the book alone, base 0, 0.
    explicit CWBCalcFrame(CWBBook* book);
    ~CWBCalcFrame();
    CWBCalcFrame(const CWBCalcFrame&) = delete;
    CWBCalcFrame& operator=(const CWBCalcFrame&) = delete;

    // Makes cell the one evaluated: its sheet becomes the home and current
    // sheet, its position the intersection position.
    void SetCell(CWBFmlaCell* cell);
    // Tokens of this evaluation resolve their external sheets here.
    void SetExtSheetSource(CWBExtSheetSource* source) { m_extSheets = source; }

    // Evaluates the tokens above the current top. Answers the result slot:
    // popped (the top is one slot below it) but readable until the next
    // push. The caller takes the value and clears the slot. When the stack
    // has no slot left for a result, a process-wide formula-error value is
    // answered instead.
    CWBValue* Eval(const CWBFormula& formula);
    CWBValue* Eval(const BYTE* tokens, int length);

    CWBBook* GetBook() const { return m_book; }
    CWBSheet* GetHomeSheet() const { return m_homeSheet; }
    CWBSheet* GetCurrentSheet() const { return m_currentSheet; }
    CWBFmlaCell* GetCell() const { return m_cell; }
    LONG GetBaseRow() const { return m_baseRow; }
    LONG GetBaseCol() const { return m_baseCol; }
    // The cell's position, or the base when there is no cell.
    CWBCellPos GetPosition() const;
    bool ExtSheet(int index, CWBExtSheetRef* out) const;
    CWBCalcFrame* GetPrevious() const { return m_previous; }

    // The innermost frame; null outside any evaluation.
    static CWBCalcFrame* Innermost();

private:
    CWBCalcFrame* m_previous;
    CWBBook* m_book;
    CWBSheet* m_homeSheet;
    CWBSheet* m_currentSheet;
    CWBFmlaCell* m_cell;
    LONG m_baseRow;
    LONG m_baseCol;
    CWBExtSheetSource* m_extSheets = nullptr;
    CWBCellPos m_savedPosition;
};

// Moves a result slot into the value a cell keeps: a reference result
// dereferenced (a single cell gives its value, an area meets the implicit
// intersection at the evaluated cell), an empty result left empty.
void TakeCellResult(CWBValue& slot, CWBValue& result);
