// The catalogue's names: lookup by name, and the localized names that the
// start-up step loads beside the constant rows.
#include "engine/core/functions/func_catalogue.h"

#include "engine/core/framework/res_string.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/model/truth_words.h"

#include <string>

namespace {
// Localized names are read into 256 characters at most.
constexpr int kNameMax = 256;

// By function number; empty until loaded, and for rows with their own name.
std::string g_localNames[kWBFuncSlots];
} // namespace

const char* CWBFunc::GetName() const {
    const std::string& local = g_localNames[number];
    return local.empty() ? englishName : local.c_str();
}

const CWBFunc* FuncByName(std::string_view name, bool english) {
    const std::string text(name);
    for (const CWBFunc& func : AllFunctions()) {
        const char* own = english ? func.GetEnglishName() : func.GetName();
        if (StrOps().CompareNoCase(own, text.c_str()) == 0)
            return &func;
    }
    return nullptr;
}

bool LoadFuncNames() {
    for (const CWBFunc& func : AllFunctions()) {
        if (func.HasOwnName())
            continue;
        CString text;
        std::string& local = g_localNames[func.number];
        if (LoadEngineString(kWBFuncNameBase + func.number, text) && !text.IsEmpty() &&
            text.GetLength() <= kNameMax)
            local = text.GetString();
        else
            local.clear();
    }
    // TRUE and FALSE are also the words of the truth values.
    return LoadTruthWords();
}
