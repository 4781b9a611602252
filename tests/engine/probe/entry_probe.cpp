// Types entries into empty General cells for the peer script. Reads one
// entry a line from standard input and prints what the cell holds:
//   n:<number>  b:TRUE|FALSE  e:<error text>  s:<text>
#include "engine/core/model/cell.h"
#include "engine/core/model/error_values.h"
#include "probe_book.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

int main() {
    std::unique_ptr<CWBBook> book = StartProbeBook();
    CWBSheet* sheet = book->GetSheet(0);

    std::string line;
    for (LONG row = 0; std::getline(std::cin, line); ++row) {
        if (sheet->EnterCellText(nullptr, row, 0, line.c_str()) != WBERR_NONE) {
            std::cout << "x:refused\n";
            continue;
        }
        const CWBValue& value = sheet->GetCell(row, 0)->Value();
        if (value.IsNumber()) {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", value.GetNumber());
            std::cout << "n:" << text << '\n';
        } else if (value.IsBool()) {
            std::cout << "b:" << (value.GetBool() ? "TRUE" : "FALSE") << '\n';
        } else if (value.IsError()) {
            std::cout << "e:" << ErrorValueText(value.GetError()) << '\n';
        } else {
            std::cout << "s:" << (value.IsText() ? value.GetText() : "") << '\n';
        }
    }
    return 0;
}
