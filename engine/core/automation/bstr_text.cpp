#include "engine/core/automation/bstr_text.h"

#include "platform/cp1252.h"

std::string BstrToAnsi(BSTR text) {
    UINT length = SysStringLen(text);
    std::string out;
    out.reserve(length);
    for (UINT i = 0; i < length; ++i) {
        char32_t cp = text[i];
        // A surrogate pair is one character; a lone surrogate is none.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += static_cast<char>(cp1252::CharFromCodePoint(cp));
    }
    return out;
}

BSTR AnsiToBstr(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    for (char c : text)
        wide += cp1252::CharToUtf16(static_cast<unsigned char>(c));
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}
