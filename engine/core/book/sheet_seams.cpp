#include "engine/core/book/sheet_seams.h"

#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/model_seams.h"

namespace {
const CWBValue* CellValue(const CWBSheet* sheet, LONG row, LONG col) {
    const CWBCell* cell = sheet != nullptr ? sheet->GetCell(row, col) : nullptr;
    return cell != nullptr ? &cell->Value() : nullptr;
}

int MergedAreaCount(const CWBSheet* sheet) { return sheet != nullptr ? sheet->GetMergedAreaCount() : 0; }

CWBRange MergedArea(const CWBSheet* sheet, int index) { return sheet->GetMergedArea(index); }

bool IsProtected(const CWBSheet* sheet) { return sheet != nullptr && sheet->IsProtected(); }

WBError CheckProtected(const CWBSheet* sheet, const CWBRange& range) {
    if (sheet == nullptr) return WBERR_NONE;
    // The check walks the axes' run cursors, which move as they look.
    return const_cast<CWBSheet*>(sheet)->CheckProtected(range.row1, range.col1, range.row2, range.col2);
}

void MarkRowsChanged(CWBSheet* sheet, LONG first, LONG last) {
    if (sheet != nullptr) sheet->MarkRowsChanged(first, last);
}
} // namespace

void InstallSheetSeams() {
    CWBModelSeams seams{};
    seams.cellValue = &CellValue;
    seams.mergedAreaCount = &MergedAreaCount;
    seams.mergedArea = &MergedArea;
    seams.isProtected = &IsProtected;
    seams.checkProtected = &CheckProtected;
    seams.markRowsChanged = &MarkRowsChanged;
    SetModelSeams(seams);
}
