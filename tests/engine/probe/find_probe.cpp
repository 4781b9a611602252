// Runs FindValue for the peer script. Reads lines from standard input:
//   col NAME n:1 s:text ...   a column of values (NAME: A, B, C ...)
//   find NAME TYPE n:5        a vertical search; prints the index or 7
#include "probe_book.h"
#include "engine/core/model/cell.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {
void SetToken(CWBValue& value, const std::string& token) {
    if (token.rfind("s:", 0) == 0) value.SetText(token.substr(2).c_str());
    else value.SetNumber(std::stod(token.substr(2)));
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
            for (LONG row = 0; in >> token; ++row) SetToken(sheet->CreateCell(row, col)->Value(), token);
            continue;
        }
        int type = 0;
        in >> type >> token;
        CWBValue search;
        SetToken(search, token);
        const CWBRange range{0, col, sheet->GetLastRow(), col};
        LONG index = 0;
        CWBCell* cell = nullptr;
        WBError error = sheet->FindValue(search, range, nullptr, type, kFindDown, 0, &index, &cell);
        std::cout << (error == WBERR_NONE ? index : static_cast<LONG>(error)) << '\n';
    }
    return 0;
}
