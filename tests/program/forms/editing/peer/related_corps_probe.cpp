// The related-corporations import for the peer script: the file read as
// the view reads it, its lines through the import's rules into an empty
// table, every cell written printed as "ROW\tCOL\tTEXT" (dates as "%.17g").
//
//   related_corps_probe FILE
#include "Ledgerly/forms/RelatedCorporationsCsv.h"
#include "VexaExt/lists/FileText.h"

#include <cstdio>
#include <set>

namespace {

class PrintingSink : public related_corps::RowSink {
public:
    explicit PrintingSink(int nameCol) : m_nameCol(nameCol) {}
    bool IsRowFilled(int row) override { return m_named.count(row) != 0; }
    void WriteText(int row, int col, const CString& text) override {
        if (col == m_nameCol)
            m_named.insert(row);
        std::printf("%d\t%d\t%s\n", row, col, text.GetString());
    }
    void WriteDate(int row, int col, double day) override {
        std::printf("%d\t%d\t%.17g\n", row, col, day);
    }

private:
    int m_nameCol;
    std::set<int> m_named;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: related_corps_probe FILE\n", stderr);
        return 2;
    }
    const related_corps::Columns table = related_corps::TableColumns();
    std::printf("columns\t%d\t%d\t%d\n", table.name, table.businessNumber, table.sin);
    PrintingSink sink(table.name);
    related_corps::ImportLines(GetFileText(argv[1]), table, sink);
    return 0;
}
