#include "engine/core/automation/bstr_text.h"

#include "platform/cp1252.h"

std::string BstrToAnsi(BSTR text) {
    return cp1252::FromUtf16(std::u16string_view(text, SysStringLen(text)));
}

BSTR AnsiToBstr(std::string_view text) {
    const std::u16string wide = cp1252::ToUtf16(text);
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}
