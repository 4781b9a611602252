// A list to print, held in memory.
#pragma once

#include "VexaExt/lists/ListTablePrinter.h"

#include <string>
#include <vector>

namespace vexaext_test {

// Holds headers and rows in plain vectors and serves them through the ListPrintSource interface,
// so a test can print a list without a window. Numbered builds a filled grid, or a test sets the
// vectors itself. The column count comes from the headers, so each row needs at least that many
// cells; at() throws on an index out of range.
class FakeListSource : public vexaext::ListPrintSource {
public:
    std::vector<CString> headers;
    std::vector<std::vector<CString>> rows;

    // columns x rows cells named "r<row>c<column>".
    static FakeListSource Numbered(int columns, int rowCount) {
        FakeListSource list;
        // Headers count from 1 and cells from 0: the first cell under "Column 1" is "r0c0".
        for (int column = 0; column < columns; ++column)
            list.headers.push_back(CString(("Column " + std::to_string(column + 1)).c_str()));
        for (int row = 0; row < rowCount; ++row) {
            list.rows.emplace_back();
            for (int column = 0; column < columns; ++column)
                list.rows.back().push_back(
                    CString(("r" + std::to_string(row) + "c" + std::to_string(column)).c_str()));
        }
        return list;
    }

    int ColumnCount() const override { return static_cast<int>(headers.size()); }
    CString HeaderText(int column) const override { return headers.at(column); }
    int RowCount() const override { return static_cast<int>(rows.size()); }
    CString CellText(int row, int column) const override { return rows.at(row).at(column); }
};

} // namespace vexaext_test
