// Finding cells by their text: the find command's step and its test of
// one cell.
#include "engine/core/book/find_in_text.h"
#include "engine/core/book/sheet.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Whole-text matches are at offset 0.
int MatchText(const char* pattern, const std::string& text, int flags) {
    const int compare = flags & (CWBSheet::kFindCase | CWBSheet::kFindWhole);
    if ((flags & CWBSheet::kFindWhole) != 0)
        return FindInText(pattern, text.c_str(), 0, compare) == 1 ? 0 : -1;
    return FindInText(pattern, text.c_str(), 0, compare);
}
} // namespace

int CWBSheet::MatchCell(const char* pattern, const CWBCellPos& position, int flags) {
    if (pattern == nullptr || GetCell(position.row, position.col) == nullptr)
        return -1;
    const std::string text = (flags & kFindValueText) != 0
                                 ? GetCellValueText(position.row, position.col)
                                 : GetCellEditText(position.row, position.col);
    return MatchText(pattern, text, flags);
}

int CWBSheet::FindNext(const char* pattern, LONG& row, LONG& col, LONG row1, LONG col1, LONG row2,
                       LONG col2, int flags) {
    if (pattern == nullptr)
        return -1;
    const bool byColumns = (flags & kFindByColumns) != 0;
    // The walk order: rows then columns, or columns then rows.
    auto key = [byColumns](LONG r, LONG c) {
        return byColumns ? std::make_pair(c, r) : std::make_pair(r, c);
    };
    const auto start = key(row, col);

    std::vector<std::pair<LONG, LONG>> cells; // walk keys of the stored cells
    const LONG lastRow = std::min(row2, GetLastRow());
    for (LONG r = std::max<LONG>(row1, 0); r <= lastRow; ++r) {
        const CWBRow* cellsOfRow = GetRow(r);
        if (cellsOfRow == nullptr)
            continue;
        const LONG lastCol = std::min<LONG>(col2, cellsOfRow->GetSize() - 1);
        for (LONG c = std::max<LONG>(col1, 0); c <= lastCol; ++c)
            if (cellsOfRow->GetCell(static_cast<int>(c)) != nullptr)
                cells.push_back(key(r, c));
    }
    if (byColumns)
        std::sort(cells.begin(), cells.end());
    // After the start to the range's end, then from its beginning round to
    // the start itself; a walk that ends at the range's first cell stops at
    // the range's end, so a repeated search there runs out once it has
    // passed every cell.
    const auto after = std::upper_bound(cells.begin(), cells.end(), start);
    if ((flags & kFindFromStart) != 0)
        cells.erase(cells.begin(), after);
    else
        std::rotate(cells.begin(), after, cells.end());
    for (const auto& k : cells) {
        const LONG r = byColumns ? k.second : k.first;
        const LONG c = byColumns ? k.first : k.second;
        const int offset = MatchCell(pattern, {r, c}, flags);
        if (offset < 0)
            continue;
        row = r;
        col = c;
        return offset;
    }
    return -1;
}
