#include "engine/core/formula/func_lookup.h"

#include "engine/core/functions/func_catalogue.h"

#include <string_view>

const CWBFunc* FuncByName(const char* text, int len, bool english) {
    if (len <= 0 || len > 255)
        return nullptr;
    const CWBFunc* func =
        FuncByName(std::string_view(text, static_cast<std::size_t>(len)), english);
    if (func == nullptr || func->GetNumber() == kFuncAddIn)
        return nullptr;
    return func;
}

const char* FuncTextName(const CWBFunc& func, bool english) {
    return english ? func.GetEnglishName() : func.GetName();
}
