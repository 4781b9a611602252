// Where the evaluator plugs into the sheet and the built-in functions, and
// INDIRECT's compile step.
#include "engine/core/book/book.h"
#include "engine/core/book/book_prefix.h"
#include "engine/core/book/iterators.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/sheet_formula_seams.h"
#include "engine/core/calc/calc_seams.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/indirect_text.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/calc/value_stack.h"
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_env.h"

#include <vector>

namespace {
// Null outside any evaluation, and also inside a frame that was made from the book alone and has
// no cell yet.
CWBSheet* CurrentSheet() {
    CWBCalcFrame* frame = CWBCalcFrame::Innermost();
    return frame != nullptr ? frame->GetCurrentSheet() : nullptr;
}

// The compile environment of INDIRECT's text: names are looked up, never
// added; external names and add-in functions are refused; sheet prefixes
// get entries of this compile's own table, so the book is left as it was.
class CWBIndirectEnv : public CWBFormulaEnv, public CWBExtSheetSource {
public:
    CWBIndirectEnv(CWBBook* book, CWBSheet* sheet) : m_book(book), m_sheet(sheet) {}

    // The number returned is a position in m_entries, and ExtSheet reads the same table when the
    // tokens run. A prefix used twice gets two entries. A prefix that leads to no book gives -1.
    int ExtSheetForPrefix(const std::string& prefix) override {
        bool explicitBook = false;
        CWBExtSheetRef entry;
        entry.book =
            ParseBookSheetPrefix(m_book, prefix, &explicitBook, &entry.firstSheet, &entry.lastSheet);
        if (entry.book == nullptr)
            return -1;
        entry.ownBook = entry.book == m_book;
        m_entries.push_back(entry);
        return static_cast<int>(m_entries.size()) - 1;
    }
    // The ignored flag keeps the lookup free of side effects: an unknown name is not created.
    int FindName(const std::string& text, bool) override {
        return EvalLinks().findName(m_book, m_sheet, text);
    }
    int FindExtName(int, const std::string&) override { return 0; }
    bool AddInName(const std::string&, int*, int*) override { return false; }
    std::string NameText(int) override { return {}; }
    bool ExtSheetText(int, CWBExtSheetText*) override { return false; }
    std::string ExtNameText(int, int) override { return {}; }

    bool ExtSheet(int index, CWBExtSheetRef* out) override {
        if (index < 0 || index >= static_cast<int>(m_entries.size()))
            return false;
        *out = m_entries[static_cast<std::size_t>(index)];
        return true;
    }

private:
    CWBBook* m_book;
    CWBSheet* m_sheet;
    std::vector<CWBExtSheetRef> m_entries;
};

// False means that the text could not be compiled or that no sheet is current, and out is left
// alone. A text that compiles gives true even if its evaluation ends in an error, which out then
// holds.
bool EvalIndirectText(const char* text, CWBValue& out) {
    CWBCalcFrame* caller = CWBCalcFrame::Innermost();
    if (caller == nullptr || caller->GetCurrentSheet() == nullptr)
        return false;
    CWBBook* book = caller->GetBook();
    CWBSheet* sheet = caller->GetCurrentSheet();
    const CWBCellPos at = caller->GetPosition();
    CWBIndirectEnv env(book, sheet);
    CWBFmlaParser parser(&env, at.row, at.col, at.row, at.col, false, false);
    std::vector<BYTE> tokens;
    BYTE flags = 0;
    // No value means the text is compiled as it stands, an empty string refuses it, and any other
    // string is compiled in its place.
    const std::optional<std::string> lines = WholeLinesAsArea(text);
    if (lines && lines->empty())
        return false;
    if (parser.Compile(lines ? lines->c_str() : text, &tokens, &flags, false) != WBERR_NONE)
        return false;
    // Takes over the caller's cell and base, so relative references and implicit intersection work
    // from the same position as in the calling formula. The frame keeps a pointer to env, which is
    // declared earlier and therefore outlives it.
    CWBCalcFrame frame(book, sheet, caller->GetCell(), caller->GetBaseRow(), caller->GetBaseCol());
    frame.SetExtSheetSource(&env);
    CWBValue* result = frame.Eval(tokens.data(), static_cast<int>(tokens.size()));
    // A result that is not a stack slot is the shared error value Eval answers when the stack is
    // full. It is not moved from; out gets an error of its own.
    if (ValueStack().IndexOf(result) < 0)
        out.SetError(WBVAL_FORMULA);
    else
        out.Move(*result);
    return true;
}
} // namespace

// Fills in only the hooks that the evaluator provides and hands each set over as a whole.
void InstallEvaluator() {
    // The cell walk, last row and sheets by index stay the defaults.
    CWBCalcSeams calc{};
    calc.currentSheet = &CurrentSheet;
    calc.evalFormulaText = &EvalIndirectText;
    SetCalcSeams(calc);
    CWBSheetFormulaSeams sheet{};
    sheet.evaluate = &EvaluateFormulaCell;
    SetSheetFormulaSeams(sheet);
}
