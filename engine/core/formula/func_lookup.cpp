#include "engine/core/formula/func_lookup.h"

#include "engine/core/formula/tokens.h"
#include "engine/core/functions/func_registry.h"

#include <string>

const CWBFunc* FuncByNumber(int number) { return Functions().Find(number); }

const CWBFunc* FuncByName(const char* text, int len, bool english) {
    if (len <= 0 || len > 255) return nullptr;
    const CWBFunc* func = Functions().FindByName(std::string(text, static_cast<std::size_t>(len)).c_str(), english);
    if (func == nullptr || func->GetNumber() == kFuncAddIn) return nullptr;
    return func;
}

const char* FuncTextName(const CWBFunc& func, bool english) {
    return english ? func.GetEnglishName() : func.GetName();
}
