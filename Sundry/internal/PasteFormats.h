// The text PasteFormatText puts into an edit for a field kind.
#pragma once

#include "platform/cstring.h"

namespace sundry::internal {

// The clipboard text formatted for the kind (0 date, 1 telephone, 2 postal
// code, 3 business number, 4 social insurance number, others as they are);
// false when the text does not fit the kind and nothing is to be pasted.
bool FormatPasteText(const CString& clipboard, int kind, CString& text);

} // namespace sundry::internal
