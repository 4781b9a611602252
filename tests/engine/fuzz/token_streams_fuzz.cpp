// Token streams as a file brings them: whatever validation accepts is
// written as text within its buffer, walks in both string forms and
// converts engine -> file -> engine unchanged.
#include "engine/core/formula/formula_text.h"
#include "engine/core/formula/keywords.h"
#include "engine/core/formula/string_tokens.h"
#include "engine/core/formula/token_walk.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "tests/engine/formula_stand_ins.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
void Check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready =
        String::Init(nullptr, kEngineStringModule, true) == 1 && InitFormulaKeywords();
    Check(ready);
    if (size > 0xFFFF)
        return 0;
    int length = static_cast<int>(size);
    std::vector<BYTE> in(data, data + size);

    if (ValidateTokens(in.data(), length)) {
        StandInFormulaEnv env;
        env.names = {"Rate"};
        env.extSheets = {{0, 0, 1}, {0, -1, -1}, {1, 0, 0}, {2, -2, -2}};
        env.extNames[1] = {"Far"};
        env.extNames[2] = {"ADDIN"};
        CWBFormulaTextContext context{&env, 3, 4, true};
        char text[300];
        FormulaText(context, in.data(), length, text, sizeof text);
        Check(std::strlen(text) < sizeof text);
        std::vector<BYTE> file(static_cast<std::size_t>(FileFormCapacity(length)) + 1);
        std::string extra; // the data of array constants and memory areas
        int n = TokensEngineToFile(in.data(), length, file.data(), static_cast<int>(file.size()),
                                   &extra);
        if (n >= 0) { // refused only when a jump would pass 16 bits
            Check(ValidateTokens(file.data(), n, TokenForm::kFile));
            std::vector<BYTE> back(static_cast<std::size_t>(length) + 1);
            int m = TokensFileToEngine(file.data(), n, back.data(), static_cast<int>(back.size()),
                                       reinterpret_cast<const BYTE*>(extra.data()),
                                       static_cast<int>(extra.size()));
            Check(m == length && std::equal(in.begin(), in.end(), back.begin()));
        }
    }

    if (ValidateTokens(in.data(), length, TokenForm::kFile)) {
        // The bytes serve as the formula and again as the data after it.
        std::vector<BYTE> engine(3 * size + 16);
        int n = TokensFileToEngine(in.data(), length, engine.data(),
                                   static_cast<int>(engine.size()), in.data(), length);
        if (n >= 0)
            Check(ValidateTokens(engine.data(), n));
    }
    return 0;
}
