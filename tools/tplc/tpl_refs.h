// A1 references as the source format writes them: upper-case column
// letters A to IV and rows 1 to 65536, 1-based.
#pragma once

#include "tools/tplc/tpl_model.h"

#include <string>
#include <string_view>

namespace tpl {

inline constexpr int kMaxColumn = 256;
inline constexpr int kMaxRow = 65536;

// Column letters alone ("AB"); 0 when they are no column.
int ParseColumn(std::string_view letters);
// "B12"; false when it is no cell.
bool ParseCell(std::string_view text, int* row, int* col);
// "B12" or "B12:D14" (corners in any order are refused).
bool ParseRange(std::string_view text, CellRange* range);
// A whole number in [low, high]; false for anything else.
bool ParseInt(std::string_view text, int low, int high, int* value);
// A finite decimal number ("12", "-0.5", "1E3").
bool ParseNumber(std::string_view text, double* value);

std::string ColumnName(int col);
std::string CellName(int row, int col);
std::string RangeName(const CellRange& range);

} // namespace tpl
