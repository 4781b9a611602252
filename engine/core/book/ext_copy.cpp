#include "engine/core/book/ext_copy.h"

void TranslateCopiedFormula(BYTE* /*tokens*/, int /*length*/) {}
