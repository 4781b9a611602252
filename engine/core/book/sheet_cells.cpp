// The sheet's storage: rows, cells and the used range.
#include "engine/core/book/sheet.h"

#include "engine/core/model/cell.h"

#include <algorithm>
#include <memory>

CWBSheet::CWBSheet(CWBBook* book, int index) : CWBTable(0xFFFF, kSheetScope), m_book(book), m_index(index) {}

CWBSheet::~CWBSheet() { SetSize(0, kExact); }

LONG CWBSheet::GetFirstRow() const {
    for (LONG row = 0; row < GetSize(); ++row)
        if (Get(static_cast<int>(row)) != nullptr) return row;
    return -1;
}

CWBRow* CWBSheet::GetRowCreate(LONG row) {
    if (CWBRow* existing = GetRow(row)) return existing;
    if (row >= GetSize()) SetSize(static_cast<int>(row) + 1);
    auto fresh = std::make_unique<CWBRow>();
    Put(static_cast<int>(row), fresh.get());
    return fresh.release();
}

void CWBSheet::DeleteRow(LONG row) {
    if (row >= 0 && row < GetSize()) Put(static_cast<int>(row), nullptr);
}

void CWBSheet::DeleteRows(LONG first, LONG last) {
    last = std::min(last, GetLastRow());
    for (LONG row = std::max<LONG>(first, 0); row <= last; ++row) DeleteRow(row);
    TrimTrailingEmpty();
}

CWBRange CWBSheet::GetUsedRange() const {
    CWBRange used{-1, -1, -1, -1};
    for (LONG row = 0; row < GetSize(); ++row) {
        const CWBRow* r = GetRow(row);
        if (r == nullptr) continue;
        int first = 0;
        while (first < r->GetSize() && r->GetAt(first) == nullptr) ++first;
        if (first == r->GetSize()) continue;
        int last = r->GetSize() - 1;
        while (r->GetAt(last) == nullptr) --last;
        if (used.row1 < 0) {
            used.Set(row, first, row, last);
            continue;
        }
        used.row2 = row;
        used.col1 = std::min<LONG>(used.col1, first);
        used.col2 = std::max<LONG>(used.col2, last);
    }
    return used;
}
