// The engine side of the recalculation checks (tests/oracle/calc/). Builds
// one book from commands on standard input, one a line, fields separated
// by tabs, and answers one line each:
//   new                     a fresh empty book in place of this one
//                           (the engine stays started)            -> ok
//   sheets NAME...          the book's sheets                     -> ok
//   ext FIRST LAST          an external-sheet entry of the book
//                           itself                                -> ok INDEX
//   name SCOPE TEXT HEX     a defined name from file-form tokens
//                           (scope 0 the book, n sheet n - 1; a
//                           built-in name's text is "builtin:" and
//                           its code in hex)                      -> ok / invalid
//   define SCOPE TEXT REF ROW COL
//                           a defined name from formula text, relative
//                           to cell ROW, COL of the first sheet   -> ok / error CODE
//   num|text|bool|err S R C VALUE
//                           a constant through the sheet (err: the
//                           file's error code); marks it dirty    -> ok
//   file S R C HEX          a formula cell from file-form tokens  -> ok / invalid
//   formula S R C TEXT      formula text through the sheet        -> ok / error CODE
//   recalc                  the book recalculates                 -> ok CODE
//   get S R C               a cell's value -> num X / text T / bool B /
//                           err FILECODE / empty
// Cells loaded with `file` take effect at the next recalc, which then
// builds the chain in full.
#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/calc/chain.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/formula/string_tokens.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/fmla_cell.h"
#include "engine/view/startup_list.h"

#include "probe_lines.h"
#include <cstdio>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// File-form tokens in engine form; empty when they do not validate.
std::vector<BYTE> EngineTokens(const std::string& hex) {
    const std::vector<BYTE> file = BytesFromHex(hex);
    std::vector<BYTE> engine(file.size() + 1);
    const int n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), engine.data(),
                                     static_cast<int>(engine.size()));
    if (n <= 0 || !ValidateTokens(engine.data(), n))
        return {};
    engine.resize(static_cast<std::size_t>(n));
    return engine;
}

void StartEngine() {
    String::Init(nullptr, "GRX", false);
    TheLocale().Init();
    RunStartupInits();
    // TODAY and NOW read the date the application's idle update keeps.
    SharedClock().SetCurrentDate();
}

std::string ValueLine(CWBSheet& sheet, LONG row, LONG col) {
    CWBValue value;
    sheet.CopyCellValue(value, row, col);
    char number[40];
    if (value.IsNumber()) {
        std::snprintf(number, sizeof number, "%.17g", value.GetNumber());
        return std::string("num\t") + number;
    }
    if (value.IsText())
        return std::string("text\t") + value.GetText();
    if (value.IsBool())
        return std::string("bool\t") + (value.GetBool() ? "1" : "0");
    if (value.IsError())
        return "err\t" + std::to_string(ErrorValueToFileCode(value.GetError()));
    return "empty";
}

class Probe {
public:
    Probe() { NewBook(); }

    std::string Answer(const std::vector<std::string>& f) {
        const std::string& command = f[0];
        if (command == "new") {
            NewBook();
            return "ok";
        }
        if (command == "sheets")
            return Sheets(f);
        if (command == "ext" && f.size() == 3)
            return "ok\t" + std::to_string(m_book->AddExtSheet(m_book.get(), std::stoi(f[1]),
                                                               std::stoi(f[2])));
        if (command == "name" && f.size() == 4)
            return Name(f);
        if (command == "define" && f.size() == 6) {
            const CWBNameContext context{m_book->GetSheet(0), std::stoi(f[4]), std::stoi(f[5])};
            const WBError error =
                m_book->DefineName(context, 0, NameTextFromEngine(f[2].c_str()), f[3].c_str(),
                                   static_cast<WORD>(std::stoi(f[1])), true);
            return error == WBERR_NONE ? "ok" : "error\t" + std::to_string(error);
        }
        if (command == "recalc") {
            return "ok\t" + std::to_string(m_book->Recalc(-1));
        }
        if (f.size() < 4)
            return "unknown";
        CWBSheet* sheet = m_book->GetSheet(std::stoi(f[1]));
        if (sheet == nullptr)
            return "nosheet";
        const LONG row = std::stoi(f[2]);
        const LONG col = std::stoi(f[3]);
        if (command == "get")
            return ValueLine(*sheet, row, col);
        if (f.size() != 5)
            return "unknown";
        if (command == "file")
            return FileFormula(*sheet, row, col, f[4]);
        if (command == "formula") {
            const WBError error = sheet->SetCellFormula(row, col, f[4].c_str(), 0);
            return error == WBERR_NONE ? "ok" : "error\t" + std::to_string(error);
        }
        CWBValue& value = sheet->GetCellForWrite(row, col)->Value();
        if (command == "num")
            value.SetNumber(std::stod(f[4]));
        else if (command == "text")
            value.SetText(f[4].c_str());
        else if (command == "bool")
            value.SetBool(f[4] == "1");
        else if (command == "err")
            value.SetErrorFromFile(std::stoi(f[4]));
        else
            return "unknown";
        sheet->MarkDirty({row, col});
        return "ok";
    }

private:
    void NewBook() {
        m_book.reset();
        m_book.reset(new CWBBook);
        m_book->Reset(0);
        m_book->InitDefaults();
    }

    std::string Sheets(const std::vector<std::string>& f) {
        const int count = static_cast<int>(f.size()) - 1;
        if (m_book->SetSheetCount(count) != WBERR_NONE)
            return "error";
        for (int i = 0; i < count; ++i)
            if (m_book->GetSheet(i)->SetName(f[static_cast<std::size_t>(i) + 1].c_str(), false,
                                             false) != WBERR_NONE)
                return "error";
        return "ok";
    }

    std::string Name(const std::vector<std::string>& f) {
        const std::vector<BYTE> tokens = EngineTokens(f[3]);
        if (tokens.empty())
            return "invalid";
        auto* name = new CWBName;
        name->SetScope(static_cast<WORD>(std::stoi(f[1])));
        const std::string builtin = "builtin:";
        if (f[2].rfind(builtin, 0) == 0) {
            name->SetFlags(CWBName::kBuiltin);
            name->SetRawText(std::u16string(
                1, static_cast<char16_t>(std::stoi(f[2].substr(builtin.size()), nullptr, 16))));
        } else {
            name->SetText(NameTextFromEngine(f[2].c_str()));
        }
        name->SetFormulaBlock(NewFormula(tokens.data(), static_cast<int>(tokens.size()), 0));
        CWBTable& names = m_book->GetNameTable();
        names.Put(names.AppendSlot(), name);
        return "ok";
    }

    std::string FileFormula(CWBSheet& sheet, LONG row, LONG col, const std::string& hex) {
        const std::vector<BYTE> tokens = EngineTokens(hex);
        if (tokens.empty())
            return "invalid";
        sheet.GetRowCreate(row)->SetCell(
            static_cast<int>(col),
            CWBFmlaCell::New(tokens.data(), static_cast<int>(tokens.size()), &sheet, row, col));
        m_book->SetFlags(CWBBook::kStructureChanged);
        return "ok";
    }

    std::unique_ptr<CWBBook> m_book;
};
} // namespace

int main() {
    StartEngine();
    Probe probe;
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> f = SplitProbeLine(line);
        std::cout << (f.empty() ? "unknown" : probe.Answer(f)) << "\n";
        std::cout.flush();
    }
    return 0;
}
