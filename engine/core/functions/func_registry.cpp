/*
 * Keeps the built-in function records in two views at once: a slot array indexed by function
 * number and a vector in registration order. Add writes both or neither, so lookup by number and
 * the walks by name see the same records. The first call of Functions fills the shared registry;
 * LoadFuncNames then sets the localized names that FindByName compares outside English mode.
 */
#include "engine/core/functions/func_registry.h"

#include "engine/core/framework/res_string.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/model/truth_words.h"

namespace {
// Localized names are read into 256 characters at most.
constexpr int kNameMax = 256;
} // namespace

bool FuncRegistry::Add(CWBFunc& func) {
    int number = func.GetNumber();
    if (number >= kWBFuncSlots || m_slots[number] != nullptr)
        return false;
    m_slots[number] = &func;
    m_list.push_back(&func);
    return true;
}

CWBFunc* FuncRegistry::Find(int number) const {
    if (number < 0 || number >= kWBFuncSlots)
        return nullptr;
    return m_slots[number];
}

CWBFunc* FuncRegistry::FindByName(const char* name, bool english) const {
    if (name == nullptr)
        return nullptr;
    for (CWBFunc* func : m_list) {
        const char* own = english ? func->GetEnglishName() : func->GetName();
        if (StrOps().CompareNoCase(own, name) == 0)
            return func;
    }
    return nullptr;
}

bool FuncRegistry::LoadNames() {
    for (CWBFunc* func : m_list) {
        if ((func->GetFlags() & kFuncNamePending) == 0 || func->GetNameId() == 0)
            continue;
        CString text;
        if (LoadEngineString(func->GetNameId(), text) && !text.IsEmpty() &&
            text.GetLength() <= kNameMax)
            func->SetLocalizedName(text.GetString());
        else
            func->SetLocalizedName(nullptr);
    }
    return true;
}

FuncRegistry& Functions() {
    static FuncRegistry registry;
    // Runs once, on the first call. The family functions must use the registry passed to them,
    // since calling Functions() from there would re-enter this initialization.
    static const bool filled = (RegisterAllFunctions(registry), true);
    (void)filled;
    return registry;
}

bool LoadFuncNames() {
    // TRUE and FALSE are also the words of the truth values.
    return Functions().LoadNames() && LoadTruthWords();
}
