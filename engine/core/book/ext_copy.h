// Formulas copied into another book: the name and external-sheet indexes
// they hold are translated to the target book's own tables.
#pragma once

#include "platform/types.h"

// For the copy under way (copy_context.h), in place: every ptgName gets the
// index of the same name in the target book (the name is copied there when
// missing); every ptgNameX and 3-D token gets the target's external-sheet
// entry for the same book and sheet span (made when missing), so that a
// reference to the source's own sheets names the source book. Each source
// entry is mapped once per copy. Within one book nothing changes. Throws
// the memory exception when a target table is full.
void TranslateCopiedFormula(BYTE* tokens, int length);
