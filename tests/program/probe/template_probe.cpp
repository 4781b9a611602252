// The texts a template file holds, as its bytes: the program's loader reads
// the file (fillers out, mode 1), and each text cell is printed as
// "SHEET<TAB>A1<TAB>HEX" (Windows-1252 bytes in hexadecimal).
//   usage: template_probe FILE.t
#include "tools/tplc/tpl_engine.h"
#include "tools/tplc/tpl_file.h"
#include "tools/tplc/tpl_refs.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    tpl::EngineSession engine;
    std::vector<unsigned char> file;
    std::string error;
    tpl::BookRef book = tpl::BookRef::Empty();
    if (!engine.Ok() || !tpl::ReadWholeFile(argv[1], file) ||
        !tpl::DecodeTemplate(file, *book, &error)) {
        std::fprintf(stderr, "template_probe: cannot read %s %s\n", argv[1], error.c_str());
        return 1;
    }
    for (int s = 0; s < book->GetSheetCount(); ++s) {
        CWBSheet& sheet = *book->GetSheet(s);
        for (LONG row = 0; row <= sheet.GetLastRow(); ++row)
            for (LONG col = 0; col < tpl::kMaxColumn; ++col) {
                const CWBCell* cell = sheet.GetCell(row, col);
                if (cell == nullptr || cell->IsFormula() || !cell->Value().IsText())
                    continue;
                std::printf("%s\t%s\t", sheet.GetName().c_str(),
                            tpl::CellName(row + 1, col + 1).c_str());
                for (const char* p = cell->Value().GetText(); *p != '\0'; ++p)
                    std::printf("%02X", static_cast<unsigned char>(*p));
                std::printf("\n");
            }
    }
    return 0;
}
