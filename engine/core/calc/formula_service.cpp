/*
 * Compiles formula text to tokens, writes tokens back as text and evaluates tokens, all for one
 * site. An ordinary service resolves names and sheets through an environment of the book, made on
 * first use. A service that leaves the book alone has its read-only environment from the start;
 * compiling fills that environment's sheet table and evaluating reads it. Tokens with sheet
 * prefixes from such a service therefore mean something only to that same service.
 */
#include "engine/core/calc/formula_service.h"

#include "engine/core/book/book.h"
#include "engine/core/book/book_formula_env.h"
#include "engine/core/book/book_prefix.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/indirect_text.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/calc/value_stack.h"
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_text.h"

// The book as INDIRECT's text sees it: names are looked up, never added;
// external names and add-in functions are refused; sheet prefixes get
// entries of this table of its own, which the evaluation then reads.
class CWBReadOnlyFormulaEnv : public CWBFormulaEnv, public CWBExtSheetSource {
public:
    CWBReadOnlyFormulaEnv(CWBBook* book, CWBSheet* sheet) : m_book(book), m_sheet(sheet) {}

    // Returns the new entry's index, which compiled tokens carry and ExtSheet later looks up, or
    // -1 when the prefix does not resolve. A prefix used twice gets two entries.
    int ExtSheetForPrefix(const std::string& prefix) override {
        bool explicitBook = false;
        CWBExtSheetRef entry;
        entry.book = ParseBookSheetPrefix(m_book, prefix, &explicitBook, &entry.firstSheet,
                                          &entry.lastSheet);
        if (entry.book == nullptr)
            return -1;
        entry.ownBook = entry.book == m_book;
        m_entries.push_back(entry);
        return static_cast<int>(m_entries.size()) - 1;
    }
    // The second argument is ignored, so no caller can ask for a missing name to be added.
    int FindName(const std::string& text, bool) override {
        return m_book != nullptr ? m_book->FindNameFrom(m_sheet, text) : 0;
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
    // Only ever appended to, so an index handed out earlier keeps its meaning.
    std::vector<CWBExtSheetRef> m_entries;
};

CWBFormulaService::CWBFormulaService(const CWBFormulaSite& site) : m_site(site) {}

CWBFormulaService::CWBFormulaService(const CWBFormulaSite& site, bool leaveBookAlone)
    : m_site(site) {
    if (!leaveBookAlone)
        return;
    auto env = std::make_unique<CWBReadOnlyFormulaEnv>(site.book, site.sheet);
    // Taken before the move below empties env. The object itself stays in place on the heap, so
    // the pointer also holds after the service is moved.
    m_readOnly = env.get();
    m_env = std::move(env);
}

CWBFormulaService CWBFormulaService::LeavingTheBookAlone(const CWBFormulaSite& site) {
    return CWBFormulaService(site, true);
}

// Defined here because destroying m_env needs the complete CWBFormulaEnv type, which the header
// only declares.
CWBFormulaService::~CWBFormulaService() = default;
CWBFormulaService::CWBFormulaService(CWBFormulaService&&) noexcept = default;

// Returns null when the site has no book. A read-only service already has m_env and never gets the
// book's environment.
CWBFormulaEnv* CWBFormulaService::Env() {
    // A sheet without a book has no names and no other sheets.
    if (!m_env && m_site.book != nullptr)
        m_env = std::make_unique<CWBBookFormulaEnv>(*m_site.book, m_site.sheet);
    return m_env.get();
}

// The base serves as both positions the parser takes. The parser's flag that is true for ordinary
// services is false when the book is left alone.
WBError CWBFormulaService::Compile(const char* text, Form form, bool english,
                                   std::vector<BYTE>& tokens, BYTE* flags) {
    CWBFmlaParser parser(Env(), m_site.baseRow, m_site.baseCol, m_site.baseRow, m_site.baseCol,
                         m_readOnly == nullptr, english);
    BYTE formulaFlags = 0;
    const WBError error = parser.Compile(text, &tokens, &formulaFlags, form == kOffsets);
    if (flags != nullptr)
        *flags = formulaFlags;
    return error;
}

std::string CWBFormulaService::Text(const BYTE* tokens, int length, bool english) {
    CWBFormulaTextContext context{Env(), m_site.baseRow, m_site.baseCol, english};
    return FormulaText(context, tokens, length);
}

void CWBFormulaService::Evaluate(const BYTE* tokens, int length, CWBValue& result,
                                 bool keepReference) {
    CWBCalcFrame frame(m_site.book, m_site.sheet, m_site.cell, m_site.baseRow, m_site.baseCol);
    // Null for an ordinary service; otherwise the frame finds the sheet entries that Compile
    // added.
    frame.SetExtSheetSource(m_readOnly);
    CWBValue* slot = frame.Eval(tokens, length);
    // A slot that is not on the value stack means there was no room for the result, so it is not
    // read.
    if (ValueStack().IndexOf(slot) < 0) {
        result.SetError(WBVAL_FORMULA);
        return;
    }
    // Dereferenced while the frame still gives the place it meets.
    if (keepReference)
        result.Move(*slot);
    else
        TakeCellResult(*slot, result);
}

void EvaluateFormulaCell(CWBFmlaCell& cell, CWBValue& result) {
    CWBSheet* sheet = cell.GetSheet();
    CWBFormulaService service({sheet != nullptr ? sheet->GetBook() : nullptr, sheet, 0, 0, &cell});
    service.Evaluate(cell.Formula().Tokens(), cell.Formula().length, result);
}

bool EvaluateTextWhereEvaluating(const char* text, CWBValue& out) {
    // Read before Evaluate opens a frame of its own, which would then be the innermost.
    CWBCalcFrame* caller = CWBCalcFrame::Innermost();
    if (caller == nullptr || caller->GetCurrentSheet() == nullptr)
        return false;
    const CWBFormulaSite site{caller->GetBook(), caller->GetCurrentSheet(), caller->GetBaseRow(),
                              caller->GetBaseCol(), caller->GetCell()};
    // One service does both steps, so the sheet indexes in the tokens match the table used to
    // evaluate them.
    CWBFormulaService service = CWBFormulaService::LeavingTheBookAlone(site);
    // Whole rows and columns ("8:8", "C:C") read as the area they cover.
    const std::optional<std::string> lines = WholeLinesAsArea(text);
    // "8:8" comes back as "$A8:$IV8" and is compiled in place of the text. "0:1" comes back empty
    // and fails here. Any other text gives no value and is compiled as it stands.
    if (lines && lines->empty())
        return false;
    std::vector<BYTE> tokens;
    if (service.Compile(lines ? lines->c_str() : text, CWBFormulaService::kPlaces, false, tokens) !=
        WBERR_NONE)
        return false;
    // The reference is kept, so the caller gets the area and not its value. An evaluation that
    // ends in an error still returns true, with the error in out.
    service.Evaluate(tokens.data(), static_cast<int>(tokens.size()), out, true);
    return true;
}
