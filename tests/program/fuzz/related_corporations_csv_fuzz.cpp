// Any bytes as a related-corporations file: the line splitting, the field
// tests and the row search into a recording sink whose first row is filled
// when the input's first byte is odd. Besides not failing: nothing lands
// outside the table's rows and columns or in a filled row, each row gets
// at most one write per column, the written numbers have their shapes,
// and no line is both written and counted as left.
#include "Ledgerly/forms/RelatedCorporationsCsv.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

class CheckingSink : public related_corps::RowSink {
public:
    CheckingSink(const related_corps::Columns& table, bool firstFilled)
        : m_table(table), m_firstFilled(firstFilled) {}
    bool IsRowFilled(int row) override {
        Require(row >= m_table.firstRow && row <= m_table.lastRow);
        return (m_firstFilled && row == m_table.firstRow) || m_names.count(row) != 0;
    }
    void WriteText(int row, int col, const CString& text) override {
        Check(row, col);
        Require(col != m_table.firstDate && col != m_table.secondDate);
        if (col == m_table.name) {
            Require(!text.IsEmpty());
            m_names.insert(row);
        }
        if (col == m_table.businessNumber)
            Require(text.GetLength() == 2 || (text.GetLength() == 16 && text[9] == ' '));
        if (col == m_table.sin)
            Require(text.GetLength() == 11 && text[3] == '-' && text[7] == '-');
    }
    void WriteDate(int row, int col, double) override {
        Check(row, col);
        Require(col == m_table.firstDate || col == m_table.secondDate);
    }
    int Rows() const {
        std::set<int> rows;
        for (const auto& cell : m_cells)
            rows.insert(cell.first);
        return static_cast<int>(rows.size());
    }

private:
    void Check(int row, int col) {
        Require(row >= m_table.firstRow && row <= m_table.lastRow);
        Require(!(m_firstFilled && row == m_table.firstRow));
        Require(m_cells.insert({row, col}).second);
    }
    related_corps::Columns m_table;
    bool m_firstFilled;
    std::set<int> m_names;
    std::set<std::pair<int, int>> m_cells;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const related_corps::Columns table = related_corps::TableColumns();
    CheckingSink sink(table, size > 0 && (data[0] & 1) != 0);
    const related_corps::ImportResult result = related_corps::ImportLines(text, table, sink);
    const int rows = table.lastRow - table.firstRow + 1;
    Require(result.rowsWritten >= 0 && result.rowsWritten <= rows);
    Require(sink.Rows() <= result.rowsWritten);
    Require(result.linesLeft >= 0);
    Require(!(result.blankStart && (result.rowsWritten > 0 || result.linesLeft > 0)));
    Require(result.linesLeft + result.rowsWritten <= related_corps::SplitLines(text).GetSize());
    return 0;
}
