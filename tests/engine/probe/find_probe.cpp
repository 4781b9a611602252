// Runs FindValue for the peer script. Reads lines from standard input:
//   col NAME n:1 s:text ...   a column of values (NAME: A, B, C ...)
//   find NAME TYPE n:5        a vertical search; prints the index or 7
// Each search runs cell by cell and, as during a recalculation, by halves
// where the column is sorted or through the column's index for an exact
// match; the two must agree.
#include "engine/core/book/lookup_lines.h"
#include "engine/core/model/cell.h"
#include "probe_book.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {
void SetToken(CWBValue& value, const std::string& token) {
    if (token.rfind("s:", 0) == 0)
        value.SetText(token.substr(2).c_str());
    else
        value.SetNumber(std::stod(token.substr(2)));
}
} // namespace

int main() {
    std::unique_ptr<CWBBook> book = StartProbeBook();
    CWBSheet* sheet = book->GetSheet(0);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string verb, name, token;
        in >> verb >> name;
        const LONG col = name.empty() ? 0 : name[0] - 'A';
        if (verb == "col") {
            for (LONG row = 0; in >> token; ++row)
                SetToken(sheet->CreateCell(row, col)->Value(), token);
            continue;
        }
        int type = 0;
        in >> type >> token;
        CWBValue search;
        SetToken(search, token);
        const CWBRange range{0, col, sheet->GetLastRow(), col};
        auto find = [&] {
            LONG index = 0;
            CWBCell* cell = nullptr;
            WBError error =
                sheet->FindValue(search, range, nullptr, type, kFindDown, 0, &index, &cell);
            return error == WBERR_NONE ? index : static_cast<LONG>(error);
        };
        const LONG walked = find();
        CWBLookupScope recalculating;
        find(); // the first search in the scope; the second reads the column
        if (find() != walked) {
            std::cerr << "the search by halves or by index differs: " << line << '\n';
            return 1;
        }
        std::cout << walked << '\n';
    }
    return 0;
}
