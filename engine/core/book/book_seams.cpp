/*
 * Supplies the cell model with function pointers for its questions about books, formats and rules.
 * InstallBookSeams fills the table and hands it over; the lookups behind it go from a sheet or
 * book and a format index to the shared tables. A missing book or an index outside its table
 * yields null or false.
 */
#include "engine/core/book/book_seams.h"

#include "engine/core/book/book.h"
#include "engine/core/book/ext_copy.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/cell_rule.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/model/model_seams.h"

namespace {
CWBBook* BookOfSheet(const CWBSheet* sheet) { return sheet != nullptr ? sheet->GetBook() : nullptr; }

void MarkBookState(CWBBook* book, WORD flags) {
    if (book != nullptr) book->SetFlags(flags);
}

// The index is checked against the table size before the lookup, so callers may pass an unchecked
// format but must handle null.
const CWBCellFormat* FormatOf(CWBBook* book, WORD format) {
    if (book == nullptr || format >= book->GetCellFormatCount()) return nullptr;
    return static_cast<const CWBCellFormat*>(book->GetCellFormatTable().Get(format));
}

bool NumFmtDigits(const CWBBook* constBook, WORD format, CWBNumFmtDigits* digits) {
    auto* book = const_cast<CWBBook*>(constBook);
    const CWBCellFormat* cellFormat = FormatOf(book, format);
    if (cellFormat == nullptr || cellFormat->GetNumFmt() >= book->GetNumFmtCount()) return false;
    auto* entry = static_cast<const CWBNumFmtElement*>(book->GetNumFmtTable().Get(cellFormat->GetNumFmt()));
    if (entry == nullptr) return false;
    // Only the format's first section is read. The digits output is written after all checks, so
    // it stays as it was when false is returned.
    const CWBNumFmtSection& section = entry->m_entry.format.m_sections[0];
    digits->kind = section.kind;
    digits->decimals = section.groups[1].count;
    digits->exponentDigits = section.groups[2].count;
    return true;
}

const CWBCellRule* CellRule(const CWBSheet* sheet, WORD format) {
    CWBBook* book = BookOfSheet(sheet);
    const CWBCellFormat* cellFormat = FormatOf(book, format);
    // book cannot be null here: FormatOf returns null for a null book, and that is tested first.
    if (cellFormat == nullptr || cellFormat->GetRule() >= book->GetRuleCount()) return nullptr;
    return static_cast<const CWBCellRule*>(book->GetCellRuleTable().Get(cellFormat->GetRule()));
}

bool RuleHasFormula(const CWBCellRule* rule) { return rule != nullptr && rule->HasFormula(); }

} // namespace

void InstallBookSeams() {
    // Value initialization leaves any seam not assigned below null.
    CWBModelSeams seams{};
    seams.bookOfSheet = &BookOfSheet;
    seams.markBookState = &MarkBookState;
    seams.numFmtDigits = &NumFmtDigits;
    seams.cellRule = &CellRule;
    seams.ruleHasFormula = &RuleHasFormula;
    seams.translateCopiedFormula = &TranslateCopiedFormula;
    SetModelSeams(seams);
}
