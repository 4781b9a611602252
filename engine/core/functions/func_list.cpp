// The one registration list of the built-in functions. The families are
// registered in this fixed order, so that lookup by name never depends on
// the order in which the linker lays out the files.
#include "engine/core/functions/func_registry.h"

void RegisterMathFunctions(FuncRegistry& registry);
void RegisterStatsFunctions(FuncRegistry& registry);
void RegisterLogicalFunctions(FuncRegistry& registry);
void RegisterInfoFunctions(FuncRegistry& registry);
void RegisterLookupFunctions(FuncRegistry& registry);
void RegisterTextFunctions(FuncRegistry& registry);
void RegisterDateFunctions(FuncRegistry& registry);
void RegisterFinanceFunctions(FuncRegistry& registry);
void RegisterExternalFunctions(FuncRegistry& registry);

void RegisterAllFunctions(FuncRegistry& registry) {
    RegisterMathFunctions(registry);
    RegisterStatsFunctions(registry);
    RegisterLogicalFunctions(registry);
    RegisterInfoFunctions(registry);
    RegisterLookupFunctions(registry);
    RegisterTextFunctions(registry);
    RegisterDateFunctions(registry);
    RegisterFinanceFunctions(registry);
    RegisterExternalFunctions(registry);
}
