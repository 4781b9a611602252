/*
 * Turns A1 text into 1-based row and column numbers and back again. A range is read as one or two
 * cells, and a cell as column letters followed by a row number. The parsers write their outputs
 * only on success, so a caller's values survive a refusal.
 */
#include "tools/tplc/tpl_refs.h"

#include <charconv>
#include <cmath>

namespace tpl {

int ParseColumn(std::string_view letters) {
    if (letters.empty() || letters.size() > 2)
        return 0;
    int col = 0;
    for (char c : letters) {
        if (c < 'A' || c > 'Z')
            return 0;
        // The letters count from 1 to 26 with no zero: IV gives 9 * 26 + 22 = 256, the last
        // column, while IW gives 257 and is refused below.
        col = col * 26 + (c - 'A' + 1);
    }
    return col <= kMaxColumn ? col : 0;
}

bool ParseInt(std::string_view text, int low, int high, int* value) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing text such as "12x"; a number too big for int shows in ec.
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high)
        return false;
    *value = v;
    return true;
}

bool ParseNumber(std::string_view text, double* value) {
    if (text.empty() || text.front() == '+')
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts inf and nan, which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool ParseCell(std::string_view text, int* row, int* col) {
    std::size_t letters = 0;
    while (letters < text.size() && text[letters] >= 'A' && text[letters] <= 'Z')
        ++letters;
    const int c = ParseColumn(text.substr(0, letters));
    const std::string_view digits = text.substr(letters);
    // Refusing a leading zero leaves a cell one spelling: B1, not B01.
    if (c == 0 || digits.empty() || digits.front() == '0')
        return false;
    int r = 0;
    if (!ParseInt(digits, 1, kMaxRow, &r))
        return false;
    *row = r;
    *col = c;
    return true;
}

bool ParseRange(std::string_view text, CellRange* range) {
    const std::size_t colon = text.find(':');
    CellRange r;
    if (!ParseCell(text.substr(0, colon), &r.row1, &r.col1))
        return false;
    if (colon == std::string_view::npos) {
        r.row2 = r.row1;
        r.col2 = r.col1;
    } else if (!ParseCell(text.substr(colon + 1), &r.row2, &r.col2) || r.row2 < r.row1 ||
               r.col2 < r.col1) {
        return false;
    }
    *range = r;
    return true;
}

std::string ColumnName(int col) {
    std::string name;
    while (col > 0) {
        // Subtracting 1 makes up for the missing zero: 28 gives B, then 27 / 26 = 1 gives A, so
        // AB.
        name.insert(name.begin(), static_cast<char>('A' + (col - 1) % 26));
        col = (col - 1) / 26;
    }
    return name;
}

std::string CellName(int row, int col) {
    return ColumnName(col) + std::to_string(row);
}

std::string RangeName(const CellRange& r) {
    return r.IsCell() ? CellName(r.row1, r.col1)
                      : CellName(r.row1, r.col1) + ":" + CellName(r.row2, r.col2);
}

} // namespace tpl
