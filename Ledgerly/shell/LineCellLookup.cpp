#include "Ledgerly/shell/LineCellLookup.h"

#include "Ledgerly/forms/DetailsViewCore.h"
#include "Ledgerly/forms/SmallHelpers.h"
#include "Ledgerly/forms/items/MappingItems.h"
#include "Sundry/NumberHelpers.h"

#include <cstdlib>

namespace {

// The number after a marker ("S=", "R=", "C=") of a cache entry, up to the
// next ","; fallback when the marker is missing.
int CachedNumber(const CString& entry, const char* marker, int fallback) {
    const int at = entry.Find(marker);
    return at < 0 ? fallback : std::atoi(entry.Mid(at + 2));
}

bool IsGifiForm(sundry::FORM_TYPE form) {
    const int number = FormNumberOf(form);
    return number == FormNumberOf(forms::S100) || number == FormNumberOf(forms::S101) ||
           number == FormNumberOf(forms::S125);
}

CString Answer(int page, int row, int col) {
    CString answer;
    answer.Format("%d!%s%d", page, sundry::ColumnLetter(col).GetString(), row);
    return answer;
}

template <class T> void Put(T* out, T value) {
    if (out)
        *out = value;
}

} // namespace

CString LineCellLookup::FindLineCell(int line, sundry::FORM_TYPE form, DetailsViewCore* view,
                                     int* page, int* row, int* col, int* lineRow, int* lineCol) {
    CString key;
    key.Format("%d,%d", line, FormNumberOf(form));
    const auto cached = m_cache.find(key);
    const bool counts = cached != m_cache.end() && (!IsGifiForm(form) || IsGifiTotalCode(line));
    if (counts && !lineRow && !lineCol) {
        const int p = CachedNumber(cached->second, "S=", 0);
        const int r = CachedNumber(cached->second, "R=", 0);
        const int c = CachedNumber(cached->second, "C=", -1);
        Put(page, p);
        Put(row, r);
        Put(col, c);
        return Answer(p, r, c);
    }
    if (!view)
        return CString();
    const int first = view->SheetIndexOf(form, 1);
    // A form without sheets has nothing to search; its index must not
    // become the displayed sheet's.
    if (first < 1)
        return CString();
    const int pages = view->GetPageCount(form);
    for (int p = 0; p < pages; ++p) {
        const int sheet = first + p;
        const int mapCol = view->MappingColumn(sheet);
        if (mapCol < 1)
            continue;
        for (int r = form_items::kFirstMappedRow; r <= form_items::kLastMappedRow; ++r) {
            const CString text = view->GetSheet()->GetCellText(sheet, r, mapCol);
            if (text.IsEmpty())
                continue;
            for (const form_items::MappingItem& item : form_items::ReadMappingItems(text)) {
                if (!item.mapped)
                    continue;
                int fromRow = 0, fromCol = 0;
                const int number = view->LineOfMappingItem(sheet, r, item, &fromRow, &fromCol);
                if (number == 0 || number != line)
                    continue;
                const int valueRow = item.cell.row != 0 ? item.cell.row : r;
                Put(page, p);
                Put(row, valueRow);
                Put(col, item.cell.col);
                Put(lineRow, fromRow);
                Put(lineCol, fromCol);
                CString entry;
                entry.Format("S=%d,R=%d,C=%d", p, valueRow, item.cell.col);
                m_cache[key] = entry;
                return Answer(p, valueRow, item.cell.col);
            }
        }
    }
    return CString();
}
