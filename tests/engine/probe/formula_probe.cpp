// The formula side of the token corpus check (tests/oracle/formulas/
// formula_corpus.py). Reads commands from standard input, one a line, fields
// separated by tabs, and answers one line each:
//   sheets NAME...          the book's sheets                    -> ok
//   ext FIRST LAST          appends an external-sheet entry of
//                           this book                            -> ok
//   name TEXT               appends a defined name               -> ok
//   file HEX                file-form tokens: converted to engine
//                           form and validated, written as text,
//                           the text compiled again      -> ok ENGINE TEXT AGAIN
//                                                           or invalid / error D
//   compile TEXT            the text compiled (English)  -> ok HEX or error D
//   text HEX ROW COL        engine-form tokens written for a base cell -> ok TEXT
// Names and the external-sheet table come from the dumped file, so indexes
// in its tokens keep their meaning.
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/string_tokens.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "tests/engine/formula_stand_ins.h"

#include "probe_lines.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string ToHex(const std::vector<BYTE>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (BYTE b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string Compile(StandInFormulaEnv& env, const std::string& text, std::vector<BYTE>* tokens) {
    CWBFmlaParser parser(&env, 0, 0, 0, 0, false, true);
    BYTE flags = 0;
    if (parser.Compile(text.c_str(), tokens, &flags, false) != WBERR_NONE)
        return "error\t" + std::to_string(parser.GetDetailCode());
    return "ok";
}
} // namespace

int main() {
    if (String::Init(nullptr, kEngineStringModule, true) != 1)
        return 1;
    InitFormulaKeywords();
    StandInFormulaEnv env;
    env.sheets.clear();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> f = SplitProbeLine(line);
        if (f.empty())
            continue;
        const std::string& command = f[0];
        if (command == "sheets") {
            env.sheets.assign(f.begin() + 1, f.end());
            std::cout << "ok\n";
        } else if (command == "ext" && f.size() == 3) {
            env.extSheets.push_back({0, std::stoi(f[1]), std::stoi(f[2])});
            std::cout << "ok\n";
        } else if (command == "name" && f.size() == 2) {
            env.names.push_back(f[1]);
            std::cout << "ok\n";
        } else if (command == "file" && f.size() == 2) {
            std::vector<BYTE> file = BytesFromHex(f[1]);
            std::vector<BYTE> engine(file.size() + 1);
            int n = TokensFileToEngine(file.data(), static_cast<int>(file.size()), engine.data(),
                                       static_cast<int>(engine.size()));
            if (n < 0 || !ValidateTokens(engine.data(), n)) {
                std::cout << "invalid\n";
                continue;
            }
            engine.resize(static_cast<std::size_t>(n));
            CWBFormulaTextContext context{&env, 0, 0, true};
            std::string text = FormulaText(context, engine.data(), n);
            std::vector<BYTE> again;
            std::string status = Compile(env, text, &again);
            std::cout << status << "\t" << ToHex(engine) << "\t" << text << "\t" << ToHex(again)
                      << "\n";
        } else if (command == "compile" && f.size() == 2) {
            std::vector<BYTE> tokens;
            std::string status = Compile(env, f[1], &tokens);
            std::cout << status << (status == "ok" ? "\t" + ToHex(tokens) : "") << "\n";
        } else if (command == "text" && f.size() == 4) {
            std::vector<BYTE> tokens = BytesFromHex(f[1]);
            if (!ValidateTokens(tokens.data(), static_cast<int>(tokens.size()))) {
                std::cout << "invalid\n";
                continue;
            }
            CWBFormulaTextContext context{&env, std::stoi(f[2]), std::stoi(f[3]), true};
            std::cout << "ok\t"
                      << FormulaText(context, tokens.data(), static_cast<int>(tokens.size()))
                      << "\n";
        } else {
            std::cout << "unknown\n";
        }
        std::cout.flush();
    }
    return 0;
}
