// Texts from workbook cells through the text and date functions: the first
// byte picks the function, the rest splits at 0x01 into its text arguments
// (a count too many or too few is cut or padded with "1"). A result is a
// number, a text that a value can hold, or an error; positions lie inside
// the searched text.
#include "../numfmt_tables.h"

#include "engine/core/functions/func_catalogue.h"
#include "engine/core/model/value_stack.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kFunctions[] = {"FIND",        "SEARCH",    "SUBSTITUTE", "REPLACE", "MID",
                                  "TEXT",        "TRIM",      "PROPER",     "CLEAN",   "VALUE",
                                  "REPT",        "DATEVALUE", "TIMEVALUE",  "DOLLAR",  "FIXED",
                                  "CONCATENATE", "LEFT",      "EXACT"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureNumFmtTables();
    if (size == 0)
        return 0;
    const char* name = kFunctions[data[0] % (sizeof kFunctions / sizeof kFunctions[0])];
    std::vector<std::string> texts(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0x01)
            texts.emplace_back();
        else if (data[i] != 0)
            texts.back() += static_cast<char>(data[i]);
    }
    const CWBFunc* func = FuncByName(name, true);
    AbortUnless(func != nullptr);
    while (static_cast<int>(texts.size()) < func->GetMinArgs())
        texts.emplace_back("1");
    if (static_cast<int>(texts.size()) > func->GetMaxArgs())
        texts.resize(static_cast<size_t>(func->GetMaxArgs()));

    CWBValueStack& stack = ValueStack();
    stack.Reset();
    for (const std::string& t : texts)
        stack.Push()->SetText(t.c_str());
    CWBValue* first = stack.Slot(0);
    const int count = static_cast<int>(texts.size());
    func->EvalVar(first, count);

    if (first->IsText())
        AbortUnless(std::strlen(first->GetText()) <= static_cast<size_t>(kWBLongTextMax));
    else if (first->IsNumber())
        AbortUnless(std::isfinite(first->GetNumber()));
    else
        AbortUnless(first->IsError() || first->IsBool());
    if (first->IsNumber() && (std::strcmp(name, "FIND") == 0 || std::strcmp(name, "SEARCH") == 0)) {
        const double at = first->GetNumber();
        AbortUnless(at >= 1 && at <= static_cast<double>(texts[1].size()));
    }
    for (int i = 1; i < count; ++i)
        AbortUnless(stack.Slot(i)->IsEmpty());
    stack.Reset();
    return 0;
}
