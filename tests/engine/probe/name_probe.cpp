// The engine side of the check of names written by peers
// (tests/oracle/names_peer.py). Builds one book from dumped records and
// answers one line per command (fields separated by tabs):
//   sheets NAME...                 the book's sheets                  -> ok
//   ext FIRST LAST                 an external-sheet entry of the book -> ok INDEX
//   name OPTIONS SHEET TEXT HEX    a NAME record: options, sheet (0 for
//                                  the book), text ("builtin:XX" for a
//                                  built-in code) and file-form tokens -> ok / invalid
//   show INDEX                     the name's text                    -> ok TEXT SCOPE
//   areas INDEX SHEET              its rectangles on that sheet       -> ok R1,C1,R2,C2;... or ok
//   none
#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/calc/name_eval.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/string_tokens.h"
#include "engine/core/formula/token_walk.h"
#include "tests/engine/formula_stand_ins.h"
#include "tests/engine/numfmt_tables.h"

#include "probe_lines.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
CWBName* NameFromRecord(const std::vector<std::string>& f) {
    std::vector<BYTE> file = BytesFromHex(f[4]);
    std::vector<BYTE> engine(file.size() + 1);
    const int n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), engine.data(),
                                     static_cast<int>(engine.size()));
    if (n < 0 || !ValidateTokens(engine.data(), n))
        return nullptr;
    auto* name = new CWBName;
    name->SetAllFlags(static_cast<WORD>(std::stoi(f[1])));
    name->SetScope(static_cast<WORD>(std::stoi(f[2])));
    const std::string& text = f[3];
    if (text.rfind("builtin:", 0) == 0)
        name->SetRawText(
            std::u16string(1, static_cast<char16_t>(std::stoi(text.substr(8), nullptr, 16))));
    else
        name->SetRawText(NameTextFromEngine(text.c_str()));
    name->SetFormulaBlock(n > 0 ? NewFormula(engine.data(), n, 0) : nullptr);
    return name;
}
} // namespace

int main() {
    EnsureNumFmtTables();
    InitFormulaKeywords();
    auto* book = new CWBBook;
    book->Reset(0);
    book->AddRef();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> f = SplitProbeLine(line);
        if (f.empty())
            continue;
        const std::string& command = f[0];
        if (command == "sheets" && f.size() >= 2) {
            book->SetSheetCount(static_cast<int>(f.size()) - 1);
            for (std::size_t i = 1; i < f.size(); ++i)
                book->GetSheet(static_cast<int>(i) - 1)->SetName(f[i].c_str(), false, false);
            std::cout << "ok\n";
        } else if (command == "ext" && f.size() == 3) {
            const int index = book->AddExtSheet(book, std::stoi(f[1]), std::stoi(f[2]));
            std::cout << "ok\t" << index << "\n";
        } else if (command == "name" && f.size() == 5) {
            CWBName* name = NameFromRecord(f);
            if (name == nullptr) {
                std::cout << "invalid\n";
                continue;
            }
            book->GetNameTable().Put(book->GetNameTable().AppendSlot(), name);
            std::cout << "ok\n";
        } else if (command == "show" && f.size() == 2) {
            CWBName* name = book->GetName(std::stoi(f[1]));
            if (name == nullptr)
                std::cout << "none\n";
            else
                std::cout << "ok\t" << name->GetNameText() << "\t" << name->GetScope() << "\n";
        } else if (command == "areas" && f.size() == 3) {
            CWBName* name = book->GetName(std::stoi(f[1]));
            CWBSheet* sheet = book->GetSheet(std::stoi(f[2]));
            std::vector<CWBRange> areas;
            if (name == nullptr || sheet == nullptr || !name->GetAreas(*book, *sheet, areas)) {
                std::cout << "ok\tnone\n";
                continue;
            }
            std::string text;
            for (const CWBRange& r : areas)
                text += (text.empty() ? "" : ";") + std::to_string(r.row1) + "," +
                        std::to_string(r.col1) + "," + std::to_string(r.row2) + "," +
                        std::to_string(r.col2);
            std::cout << "ok\t" << text << "\n";
        } else {
            std::cout << "unknown\n";
        }
        std::cout.flush();
    }
    book->Release(0);
    return 0;
}
