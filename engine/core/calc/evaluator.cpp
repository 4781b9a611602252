/*
 * Runs a formula's tokens on the shared value stack. A calculation frame supplies the book, sheets
 * and position; its Eval starts a token run whose base is the current stack top, and each step
 * pushes a value, combines the top ones, calls a function or moves the token position forward. A
 * run that succeeds leaves one value just above its base, and one that fails puts the formula
 * error there. Frames form a chain through a global pointer and also publish the evaluated cell's
 * position, so they have to end in the reverse order of their creation.
 */
#include "engine/core/calc/evaluator.h"

#include "engine/core/book/book.h"
#include "engine/core/calc/evaluator_ops.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/functions/func_catalogue.h"
#include "engine/core/model/value_stack.h"

#include <cstring>

namespace {
CWBCalcFrame* g_innermost = nullptr;
// Counts the runs now active in Eval, over all frames.
int g_nesting = 0;

// Evaluations nest through names and INDIRECT; the names' own cap comes
// first, this one only keeps the machine stack bounded.
constexpr int kMaxNesting = 2 * kWBMaxNameDepth + 8;

// One value shared by all callers. The error is set again on each call because a caller may have
// moved the value out or cleared it.
CWBValue& NoRoomResult() {
    static CWBValue value;
    value.SetError(WBVAL_FORMULA);
    return value;
}

// One run over one token stream, above the stack's top at its start.
class CWBTokenRun {
public:
    CWBTokenRun(CWBCalcFrame& frame, const BYTE* tokens, int length)
        : m_frame(frame), m_stack(ValueStack()), m_base(m_stack.Top()), m_start(tokens),
          m_end(tokens + length) {}

    CWBValue* Run();
    // After an exception: the run's slots released, the top at its base.
    void Unwind() {
        m_stack.Release(m_base + 1, m_stack.Top());
        m_stack.SetTop(m_base);
        m_stack.TakeJumpCall();
    }

private:
    // False ends the run with the formula error.
    bool Step(const BYTE* pos, int size, const BYTE** next);
    bool Attribute(const BYTE* pos, const BYTE** next);
    bool Call(const BYTE* pos, const CWBFunc* func, int count);
    // Counts only slots above the run's base, so an operator cannot consume values of the
    // evaluation that called this one.
    bool Operands(int n) const { return m_stack.Top() - m_base >= n; }
    CWBValue* Push() { return m_stack.Push(); }
    bool Jump(const BYTE* from, int offset, const BYTE** next) const;
    bool PushReference(BYTE base, const BYTE* operand);
    bool Push3D(BYTE base, const BYTE* operand);
    bool PushExternalName(const BYTE* operand);
    CWBValue* FormulaError();

    CWBCalcFrame& m_frame;
    CWBValueStack& m_stack;
    const int m_base;
    const BYTE* m_start;
    const BYTE* m_end;
    // Where the last IF or CHOOSE jump went when it skipped the branches:
    // a function token there is reached through the jump.
    const BYTE* m_jumpTarget = nullptr;
};

// Leaves the same picture as a successful Run: the result sits one slot above the base while the
// top is already back at the base.
CWBValue* CWBTokenRun::FormulaError() {
    m_stack.Release(m_base + 1, m_stack.Top());
    m_stack.SetTop(m_base);
    m_stack.TakeJumpCall();
    CWBValue* result = m_stack.Slot(m_base + 1);
    if (result == nullptr)
        return &NoRoomResult();
    result->SetError(WBVAL_FORMULA);
    return result;
}

CWBValue* CWBTokenRun::Run() {
    const BYTE* pos = m_start;
    while (pos < m_end) {
        const int size = TokenSize(pos, m_end);
        // Points at the following token by default; only an attribute token that jumps replaces
        // it.
        const BYTE* next = pos + size;
        if (size <= 0 || !Step(pos, size, &next))
            return FormulaError();
        pos = next;
    }
    // Exactly one value must remain. An empty token stream fails here, as do operands that no
    // operator or function used up.
    if (m_stack.Top() != m_base + 1)
        return FormulaError();
    m_stack.SetTop(m_base);
    return m_stack.Slot(m_base + 1);
}

// Jumps only go forward, so every run ends.
bool CWBTokenRun::Jump(const BYTE* from, int offset, const BYTE** next) const {
    // Compares distances, so no pointer past the end is formed. An offset equal to the distance is
    // allowed and simply finishes the run.
    if (offset < 0 || m_end - from < offset)
        return false;
    *next = from + offset;
    return true;
}

// The flags are tested in a fixed order, choose, if, skip, sum, and the first match decides.
// Offsets count from after, the byte behind the four-byte attribute head.
bool CWBTokenRun::Attribute(const BYTE* pos, const BYTE** next) {
    const BYTE bits = pos[1];
    const int value = ReadWord(pos + 2);
    const BYTE* after = pos + 4;
    if (bits & kAttrChoose) {
        if (!Operands(1))
            return false;
        CWBValue& index = *m_stack.TopSlot();
        int chosen = 0;
        const bool ok = index.ToNonNegative16(&chosen);
        // value is the number of choices, and a table of value + 1 offset words starts at after.
        // With three choices, index 2 reads the word at after + 2, and an unusable index reads the
        // last word, at after + 6.
        if (ok && chosen >= 1 && chosen <= value) {
            index.SetType(WBV_EMPTY);
            m_stack.SetTop(m_stack.Top() - 1);
            return Jump(after, ReadWord(after + 2 * (chosen - 1)), next);
        }
        // The number converted but names no choice. The error stays on the stack in place of the
        // index, ready for the function token the jump leads to.
        if (ok)
            index.SetError(WBVAL_VALUE);
        if (!Jump(after, ReadWord(after + 2 * value), next))
            return false;
        m_jumpTarget = *next;
        return true;
    }
    if (bits & kAttrIf) {
        if (!Operands(1))
            return false;
        CWBValue& condition = *m_stack.TopSlot();
        bool truth = false;
        // The condition has no truth value and stays on the stack as the result. The jump stops
        // four bytes before the false branch, the size of a skip attribute closing the true
        // branch, whose own jump then leads on: with value 10, a false condition moves 10 bytes
        // and this case 6.
        if (!condition.ToBool(false, &truth))
            return Jump(after, value - 4, next);
        condition.SetType(WBV_EMPTY);
        m_stack.SetTop(m_stack.Top() - 1);
        if (truth)
            return true;
        if (!Jump(after, value, next))
            return false;
        // With a false branch this is merely the branch's first token. Call checks the function
        // number as well, so another function standing there is still called in the ordinary way.
        m_jumpTarget = *next;
        return true;
    }
    // The stored word is one less than the distance to jump.
    if ((bits & kAttrSkip) || bits == 0)
        return Jump(after, value + 1, next);
    // A SUM of one argument is folded into the attribute, with no function token of its own.
    if (bits & kAttrSum) {
        if (!Operands(1))
            return false;
        return Call(pos, FuncByNumber(kFuncSum), 1);
    }
    return true; // volatile, space and other marks
}

bool CWBTokenRun::Call(const BYTE* pos, const CWBFunc* func, int count) {
    const bool jumped = pos == m_jumpTarget;
    // Cleared on every call, so a jump target serves only the first function reached after it.
    m_jumpTarget = nullptr;
    if (func == nullptr || count < func->GetMinArgs() || count > func->GetMaxArgs())
        return false;
    const WORD number = func->GetNumber();
    // IF without a false branch and CHOOSE whose index failed are reached
    // through their attribute's jump; their records settle the stack.
    const bool throughJump = jumped && ((number == kFuncIf && count == 2) || number == kFuncChoose);
    // The slot of the first argument, which also takes the result. With the top at 7, three
    // arguments give slot 5; no arguments give slot 8, a new one, hence the test against the end
    // of the stack.
    const int first = m_stack.Top() - (count - 1);
    if (!throughJump && (first <= m_base || first >= kWBValueStackSlots))
        return false;
    // The skipped arguments were never pushed, so first may lie at or below the base. The mark
    // tells the function so, and the top is checked only after it returns.
    if (throughJump)
        m_stack.MarkJumpCall();
    m_stack.SetTop(first);
    func->EvalVar(m_stack.Slot(first), count);
    // Takes the mark back even if the function left it, or a later call would believe it was
    // reached by a jump.
    m_stack.TakeJumpCall();
    const int top = m_stack.Top();
    return top > m_base && top < kWBValueStackSlots;
}

bool CWBTokenRun::PushReference(BYTE base, const BYTE* operand) {
    CWBSheet* sheet = m_frame.GetCurrentSheet();
    CWBValue* slot = Push();
    if (slot == nullptr)
        return false;
    const LONG baseRow = m_frame.GetBaseRow();
    const LONG baseCol = m_frame.GetBaseCol();
    if (base == ptgRef || base == ptgRefN) {
        const WORD colWord = ReadWord(operand + 2);
        LONG row = ReadWord(operand);
        // The low byte holds the column. The N forms pass the whole word on, together with the
        // base position, to work out relative rows and columns.
        LONG col = colWord & 0xFF;
        if (base == ptgRefN) {
            row = RelativeRow(static_cast<WORD>(row), colWord, baseRow);
            col = RelativeCol(colWord, baseCol);
        }
        slot->SetCellRef(sheet, row, col);
        return true;
    }
    const WORD col1Word = ReadWord(operand + 4);
    const WORD col2Word = ReadWord(operand + 6);
    LONG row1 = ReadWord(operand);
    LONG row2 = ReadWord(operand + 2);
    LONG col1 = col1Word & 0xFF;
    LONG col2 = col2Word & 0xFF;
    if (base == ptgAreaN) {
        row1 = RelativeRow(static_cast<WORD>(row1), col1Word, baseRow);
        row2 = RelativeRow(static_cast<WORD>(row2), col2Word, baseRow);
        col1 = RelativeCol(col1Word, baseCol);
        col2 = RelativeCol(col2Word, baseCol);
    }
    slot->SetAreaRef(sheet, row1, row2, col1, col2);
    return true;
}

bool CWBTokenRun::Push3D(BYTE base, const BYTE* operand) {
    // The slot is pushed first because each outcome below fills it. A sheet that cannot be found
    // is a #REF! value that the formula can go on with, not a formula error ending the run.
    CWBValue* slot = Push();
    if (slot == nullptr)
        return false;
    CWBExtSheetRef entry;
    if (!m_frame.ExtSheet(ReadWord(operand), &entry) || entry.book == nullptr ||
        entry.firstSheet < 0 || entry.lastSheet < 0) {
        slot->SetError(WBVAL_REF);
        return true;
    }
    const LONG baseRow = m_frame.GetBaseRow();
    const LONG baseCol = m_frame.GetBaseCol();
    const BYTE* rect = operand + 2;
    CWBRange area;
    if (base == ptgRef3d) {
        const WORD colWord = ReadWord(rect + 2);
        // The 3-D forms have no separate N variant here, so they go through the relative
        // conversion every time.
        area.row1 = area.row2 = RelativeRow(ReadWord(rect), colWord, baseRow);
        area.col1 = area.col2 = RelativeCol(colWord, baseCol);
    } else {
        const WORD col1Word = ReadWord(rect + 4);
        const WORD col2Word = ReadWord(rect + 6);
        area.row1 = RelativeRow(ReadWord(rect), col1Word, baseRow);
        area.row2 = RelativeRow(ReadWord(rect + 2), col2Word, baseRow);
        area.col1 = RelativeCol(col1Word, baseCol);
        area.col2 = RelativeCol(col2Word, baseCol);
    }
    // A span of several sheets becomes a 3-D area even when it covers a single cell on each.
    if (entry.firstSheet != entry.lastSheet) {
        slot->SetArea3D(entry.book, entry.firstSheet, entry.lastSheet, area.row1, area.row2,
                        area.col1, area.col2);
        return true;
    }
    CWBSheet* sheet = (entry.book != nullptr ? entry.book->GetSheet(entry.firstSheet) : nullptr);
    if (sheet == nullptr)
        slot->SetError(WBVAL_REF);
    else if (base == ptgRef3d)
        slot->SetCellRef(sheet, area.row1, area.col1);
    else
        slot->SetAreaRef(sheet, area);
    return true;
}

bool CWBTokenRun::PushExternalName(const BYTE* operand) {
    const int extSheet = ReadWord(operand);
    const int index = ReadWord(operand + 2);
    CWBExtSheetRef entry;
    if (!m_frame.ExtSheet(extSheet, &entry)) {
        CWBValue* slot = Push();
        if (slot != nullptr)
            slot->SetError(WBVAL_REF);
        return slot != nullptr;
    }
    // Names of the same book resolve as ordinary names, seen from the home sheet.
    if (entry.ownBook)
        return PushNameValue(m_frame, m_frame.GetBook(), m_frame.GetHomeSheet(), index);
    if (entry.addIn) {
        // The add-in call leaves this slot as its result: a function the
        // engine does not know reads #NAME?.
        CWBValue* slot = Push();
        if (slot != nullptr)
            slot->SetError(WBVAL_NAME);
        return slot != nullptr;
    }
    return PushExtNameValue(m_frame, entry, extSheet, index);
}

bool CWBTokenRun::Step(const BYTE* pos, int size, const BYTE** next) {
    const BYTE base = BaseCode(*pos);
    const BYTE* operand = pos + 1;
    if (base >= ptgAdd && base <= ptgRange) {
        if (!Operands(2))
            return false;
        // The left operand's slot receives the result; the right one is on the top and is dropped
        // afterwards.
        ApplyBinaryOperator(base, m_stack.Slot(m_stack.Top() - 1));
        m_stack.SetTop(m_stack.Top() - 1);
        return true;
    }
    switch (base) {
    case ptgUplus:
    case ptgUminus:
    case ptgPercent:
        if (!Operands(1))
            return false;
        ApplyUnaryOperator(base, *m_stack.TopSlot());
        return true;
    case ptgParen:
        return true;
    // A missing argument still takes a slot, so that the stack agrees with the function's argument
    // count.
    case ptgMissArg:
        return Push() != nullptr;
    case ptgStr: {
        CWBValue* slot = Push();
        if (slot == nullptr)
            return false;
        // The length is one byte, so at most 255 characters and the terminator fit.
        char text[256];
        const int n = operand[0];
        std::memcpy(text, operand + 1, static_cast<std::size_t>(n));
        text[n] = '\0';
        slot->SetTextOrError(text);
        return true;
    }
    case ptgErr:
    case ptgBool:
    case ptgInt:
    case ptgNum: {
        CWBValue* slot = Push();
        if (slot == nullptr)
            return false;
        if (base == ptgErr)
            slot->SetErrorFromFile(operand[0]);
        else if (base == ptgBool)
            slot->SetBool(operand[0] != 0);
        else if (base == ptgInt)
            slot->SetNumber(static_cast<double>(ReadWord(operand)));
        else {
            double number = 0;
            // The token stream gives no alignment, so the double is copied out rather than read
            // through a pointer.
            std::memcpy(&number, operand, sizeof number);
            slot->SetNumber(number);
        }
        return true;
    }
    case ptgAttr:
        return Attribute(pos, next);
    case ptgFunc: {
        const CWBFunc* func = FuncByNumber(ReadWord(operand));
        // This token carries no argument count, so only functions with a fixed number of arguments
        // are accepted.
        return func != nullptr && !func->IsVarArgs() && Call(pos, func, func->GetMinArgs());
    }
    case ptgFuncVar:
        return Call(pos, FuncByNumber(ReadWord(operand + 1)), operand[0]);
    case ptgName:
        return PushNameValue(m_frame, m_frame.GetBook(), m_frame.GetHomeSheet(), ReadWord(operand));
    case ptgRef:
    case ptgArea:
    case ptgRefN:
    case ptgAreaN:
        return PushReference(base, operand);
    case ptgMemArea:
    case ptgMemErr:
    case ptgMemNoMem:
    case ptgMemFunc:
    case ptgMemAreaN:
    case ptgMemNoMemN:
        return true; // the sub-expression behind runs as ordinary tokens
    case ptgRefErr:
    case ptgAreaErr:
    case ptgRefErr3d:
    case ptgAreaErr3d: {
        CWBValue* slot = Push();
        if (slot != nullptr)
            slot->SetError(WBVAL_REF);
        return slot != nullptr;
    }
    case ptgNameX:
        return PushExternalName(operand);
    case ptgRef3d:
    case ptgArea3d:
        return Push3D(base, operand);
    default:
        (void)size;
        return false;
    }
}
} // namespace

CWBCalcFrame::CWBCalcFrame(CWBBook* book, CWBSheet* sheet, CWBFmlaCell* cell, LONG baseRow,
                           LONG baseCol)
    : m_previous(g_innermost), m_book(book), m_homeSheet(sheet), m_currentSheet(sheet),
      m_cell(cell), m_baseRow(baseRow), m_baseCol(baseCol), m_savedPosition(EvaluatedCell()) {
    // Must follow the initialisers: m_previous and m_savedPosition hold the outer frame's state,
    // which the destructor puts back.
    g_innermost = this;
    EvaluatedCell() = GetPosition();
}

CWBCalcFrame::CWBCalcFrame(CWBBook* book) : CWBCalcFrame(book, nullptr, nullptr, 0, 0) {}

CWBCalcFrame::~CWBCalcFrame() {
    EvaluatedCell() = m_savedPosition;
    g_innermost = m_previous;
}

void CWBCalcFrame::SetCell(CWBFmlaCell* cell) {
    m_cell = cell;
    // A null cell keeps the sheets as they are, and the position falls back to the base.
    if (cell != nullptr)
        m_homeSheet = m_currentSheet = cell->GetSheet();
    // An outer frame must not overwrite the position that a nested evaluation is using.
    if (g_innermost == this)
        EvaluatedCell() = GetPosition();
}

CWBCellPos CWBCalcFrame::GetPosition() const {
    if (m_cell != nullptr)
        return m_cell->GetPos();
    return {m_baseRow, m_baseCol};
}

bool CWBCalcFrame::ExtSheet(int index, CWBExtSheetRef* out) const {
    // A source replaces the book completely: an index it does not know is not looked up in the
    // book.
    if (m_extSheets != nullptr)
        return m_extSheets->ExtSheet(index, out);
    return m_book != nullptr && m_book->GetExtSheetRef(index, out);
}

CWBCalcFrame* CWBCalcFrame::Innermost() {
    return g_innermost;
}

CWBValue* CWBCalcFrame::Eval(const CWBFormula& formula) {
    return Eval(formula.Tokens(), formula.length);
}

CWBValue* CWBCalcFrame::Eval(const BYTE* tokens, int length) {
    if (g_nesting >= kMaxNesting) {
        // The error goes into the slot above the top without a push, just as a finished run hands
        // over its result.
        CWBValue* slot = ValueStack().Slot(ValueStack().Top() + 1);
        if (slot == nullptr)
            return &NoRoomResult();
        slot->SetError(WBVAL_FORMULA);
        return slot;
    }
    // A guard object, so the count also drops when an exception leaves the function.
    struct Nesting {
        Nesting() { ++g_nesting; }
        ~Nesting() { --g_nesting; }
    } nesting;
    CWBTokenRun run(*this, tokens, length);
    try {
        return run.Run();
    } catch (...) {
        run.Unwind();
        throw;
    }
}

// Call this while the evaluating frame still exists, because the implicit intersection uses the
// position that the frame's destructor replaces.
void TakeCellResult(CWBValue& slot, CWBValue& result) {
    result.Move(slot);
    result.Resolve();
}
