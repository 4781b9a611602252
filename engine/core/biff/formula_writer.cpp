#include "engine/core/biff/formula_writer.h"

#include "engine/core/book/wb_view.h"
#include "engine/core/formula/string_tokens.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/res_string.h"

#include <algorithm>
#include <vector>

CWBFileFormula FormulaForFile(const BYTE* tokens, int length, CWBView* view) {
    if (length <= 0)
        return {};
    std::vector<BYTE> out(static_cast<size_t>(std::max(FileFormCapacity(length), 1)));
    CWBFileFormula formula;
    int written = TokensEngineToFile(tokens, length, out.data(), static_cast<int>(out.size()),
                                     &formula.extra);
    if (written < 0 || written > kMaxFileFormulaLength) {
        if (view != nullptr) {
            CString text;
            LoadEngineString(WBERR_LONG_FORMULA, text);
            view->WarningBox(text);
        }
        ThrowFileException(CAUSE_GENERIC, -1, nullptr);
    }
    formula.tokens.assign(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
    return formula;
}
