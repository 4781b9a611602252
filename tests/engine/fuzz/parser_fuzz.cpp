// Formula text as a user or a file's name table brings it. The first byte
// picks English or localized and plain or relative mode; the rest (up to
// 1,024 characters) is the text. What compiles passes validation, and
// text -> tokens -> text -> tokens comes back to itself (unless the writer
// cannot show it: more operands pending than it holds).
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/formula_text.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "tests/engine/formula_stand_ins.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Tokens whose text reads back as other tokens of the same meaning: a
// number shown with 15 digits, and two cells joined by the range operator,
// which read back as one area.
bool HasUnsettledToken(const std::vector<BYTE>& tokens) {
    CWBTokenCursor cursor(tokens.data(), static_cast<int>(tokens.size()));
    for (; !cursor.AtEnd(); cursor.Next())
        if (cursor.Base() == ptgNum || cursor.Base() == ptgRange)
            return true;
    return false;
}

// Operand tokens of a stream: the text writer holds at most 50 pending
// operands and shows its "cannot show" message past that, which only a
// formula of more operands can reach.
int OperandCount(const std::vector<BYTE>& tokens) {
    int count = 0;
    CWBTokenCursor cursor(tokens.data(), static_cast<int>(tokens.size()));
    for (; !cursor.AtEnd(); cursor.Next()) {
        const BYTE base = cursor.Base();
        if (base == ptgMissArg || base == ptgStr || (base >= ptgErr && base <= ptgNum) ||
            base >= ptgName)
            ++count;
    }
    return count;
}

// External names of this book are written behind their first sheet, so
// that the text reads back.
class FuzzEnv : public StandInFormulaEnv {
public:
    std::string ExtNameText(int extSheet, int nameIndex) override {
        std::string text = StandInFormulaEnv::ExtNameText(extSheet, nameIndex);
        const ExtSheet& e = extSheets[static_cast<std::size_t>(extSheet)];
        if (e.book != 0 || text.empty())
            return text;
        CWBFormulaTextContext context{this, 0, 0, true};
        std::vector<BYTE> ref = {
            0x3A, static_cast<BYTE>(extSheet), static_cast<BYTE>(extSheet >> 8), 0, 0, 0, 0};
        std::string part = FormulaText(context, ref.data(), 7);
        return part.substr(0, part.rfind('!')) + text.substr(text.find('!'));
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready =
        String::Init(nullptr, kEngineStringModule, true) == 1 && InitFormulaKeywords();
    Check(ready);
    if (size < 1)
        return 0;
    bool english = (data[0] & 1) != 0;
    bool relative = (data[0] & 2) != 0;
    LONG baseRow = relative ? (data[0] >> 2) * 997 : 0;
    LONG baseCol = relative ? (data[0] >> 2) * 3 : 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    text = text.c_str();
    if (text.size() > static_cast<std::size_t>(kFmlaMaxText))
        return 0;

    FuzzEnv env;
    env.names = {"Rate", "Tax_1"};
    CWBFmlaParser parser(&env, 0, 0, baseRow, baseCol, true, english);
    std::vector<BYTE> tokens;
    BYTE flags = 0;
    if (parser.Compile(text.c_str(), &tokens, &flags, relative) != WBERR_NONE)
        return 0;
    Check(ValidateTokens(tokens.data(), static_cast<int>(tokens.size())));

    CWBFormulaTextContext context{&env, baseRow, baseCol, english};
    std::string written = FormulaText(context, tokens.data(), static_cast<int>(tokens.size()));
    if (written.rfind("!UNPRS", 0) == 0) {
        Check(OperandCount(tokens) > 50);
        return 0;
    }
    std::vector<BYTE> again;
    BYTE flagsAgain = 0;
    Check(parser.Compile(written.c_str(), &again, &flagsAgain, relative) == WBERR_NONE);
    Check(flagsAgain == flags);
    if (!HasUnsettledToken(tokens))
        Check(again == tokens);
    // Those settle after one round (two cells joined by ":" come back as
    // one area with its corners ordered).
    std::string rewritten = FormulaText(context, again.data(), static_cast<int>(again.size()));
    std::vector<BYTE> third;
    BYTE flagsThird = 0;
    Check(parser.Compile(rewritten.c_str(), &third, &flagsThird, relative) == WBERR_NONE);
    Check(third == again);
    return 0;
}
