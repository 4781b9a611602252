#include "engine/core/functions/func_registry.h"

void RegisterMathFunctions(FuncRegistry&) {}
