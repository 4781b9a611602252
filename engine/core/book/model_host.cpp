// The book part's answers to the cell model (model/model_host.h).
#include "engine/core/model/model_host.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/ext_copy.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/model/cell.h"

const CWBValue* CWBModelHost::CellValue(const CWBSheet* sheet, LONG row, LONG col) {
    const CWBCell* cell = sheet != nullptr ? sheet->GetCell(row, col) : nullptr;
    return cell != nullptr ? &cell->Value() : nullptr;
}

int CWBModelHost::MergedAreaCount(const CWBSheet* sheet) {
    return sheet != nullptr ? sheet->GetMergedAreaCount() : 0;
}

CWBRange CWBModelHost::MergedArea(const CWBSheet* sheet, int index) {
    return sheet->GetMergedArea(index);
}

bool CWBModelHost::IsProtected(const CWBSheet* sheet) {
    return sheet != nullptr && sheet->IsProtected();
}

WBError CWBModelHost::CheckProtected(const CWBSheet* sheet, const CWBRange& range) {
    if (sheet == nullptr)
        return WBERR_NONE;
    // The check walks the axes' run cursors, which move as they look.
    return const_cast<CWBSheet*>(sheet)->CheckProtected(range.row1, range.col1, range.row2,
                                                        range.col2);
}

bool CWBModelHost::IsObjectLocked(const CWBDrawObj* object) {
    return object != nullptr && object->HasFlag(CWBDrawObj::kFlagLocked);
}

bool CWBModelHost::NumFmtDigits(const CWBBook* constBook, WORD format, CWBNumFmtDigits* digits) {
    // Reading the tables changes nothing; their getters are not const.
    auto* book = const_cast<CWBBook*>(constBook);
    if (book == nullptr || format >= book->GetCellFormatCount())
        return false;
    const auto* cellFormat =
        static_cast<const CWBCellFormat*>(book->GetCellFormatTable().Get(format));
    if (cellFormat == nullptr || cellFormat->GetNumFmt() >= book->GetNumFmtCount())
        return false;
    const auto* entry =
        static_cast<const CWBNumFmtElement*>(book->GetNumFmtTable().Get(cellFormat->GetNumFmt()));
    if (entry == nullptr)
        return false;
    const CWBNumFmtSection& section = entry->m_entry.format.m_sections[0];
    digits->kind = section.kind;
    digits->decimals = section.groups[1].count;
    digits->exponentDigits = section.groups[2].count;
    return true;
}

void CWBModelHost::FormulaGaveWayToValue(CWBSheet* sheet) {
    if (CWBBook* book = sheet != nullptr ? sheet->GetBook() : nullptr)
        book->SetFlags(CWBBook::kStructureChanged);
}

void CWBModelHost::RowsAwaitHeights(CWBSheet* sheet, LONG first, LONG last) {
    if (sheet != nullptr)
        sheet->MarkRowsChanged(first, last);
}

void CWBModelHost::FormulaCameFromAnotherBook(BYTE* tokens, int length) {
    TranslateCopiedFormula(tokens, length);
}
