// A book written in the 1904 date system becomes a 1900 book: constant
// dates move by the days between the two origins, formulas compute again.
#include "engine/core/biff/book_reader.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/model/fmla_cell.h"
#include "engine/core/model/row.h"

namespace {
constexpr double kDays1900To1904 = 1'462;

// Whether the cell format's number format shows day, month or year.
bool ShowsDate(CWBBook& book, WORD format) {
    const auto* record = static_cast<const CWBCellFormat*>(book.GetCellFormatTable().Get(format));
    if (record == nullptr)
        return false;
    const auto* numFmt =
        static_cast<const CWBNumFmtElement*>(book.GetNumFmtTable().Get(record->GetNumFmt()));
    return numFmt != nullptr && (numFmt->m_entry.format.m_sections[0].flags & kSecDatePart) != 0;
}
} // namespace

void CWBBookReader::ConvertDates1904() {
    for (int s = 0; s < m_book.GetSheetCount(); ++s) {
        CWBSheet& sheet = *m_book.GetSheet(s);
        for (LONG row = 0; row <= sheet.GetLastRow(); ++row) {
            CWBRow* r = sheet.GetRow(row);
            if (r == nullptr)
                continue;
            for (int col = 0; col < r->GetSize(); ++col) {
                CWBCell* cell = r->GetCell(col);
                if (cell == nullptr)
                    continue;
                if (cell->IsFormula()) {
                    auto* formula = static_cast<CWBFmlaCell*>(cell);
                    formula->SetCalcFlags(formula->GetCalcFlags() | CWBFmlaCell::kDirty);
                    continue;
                }
                if (cell->Value().IsNumber() && ShowsDate(m_book, cell->GetFormat()))
                    cell->Value().SetNumber(cell->Value().GetNumber() + kDays1900To1904);
            }
        }
    }
}
