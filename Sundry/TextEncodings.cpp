#include "Sundry/TextEncodings.h"

#include "Sundry/internal/Decomposition.h"
#include "platform/codepages.h"
#include "platform/cp1252.h"
#include "platform/globalmem.h"
#include "platform/unicode.h"

#include <cstring>

namespace sundry {

int Ansi2WChar(const char* source, WCHAR* target, int targetSize) {
    int needed = MultiByteToWideChar(CP_ACP, 0, source ? source : "", -1, nullptr, 0);
    if (targetSize < needed)
        return -1;
    if (targetSize == 0)
        return 0;
    return MultiByteToWideChar(CP_ACP, 0, source ? source : "", -1, target, targetSize);
}

int WChar2Ansi(const WCHAR* source, char* target, int targetSize) {
    static const WCHAR kEmpty[1] = {0};
    if (!source)
        source = kEmpty;
    int needed = WideCharToMultiByte(CP_ACP, 0, source, -1, nullptr, 0, nullptr, nullptr);
    if (targetSize < needed)
        return -1;
    if (targetSize == 0)
        return 0;
    return WideCharToMultiByte(CP_ACP, 0, source, -1, target, targetSize, nullptr, nullptr);
}

CString WcharToUtf8(const WCHAR* source) {
    if (!source)
        return CString();
    return CString(unicode::Utf16ToUtf8(std::u16string_view(source)));
}

HGLOBAL Utf8ToWchar(CString utf8) {
    size_t length = std::strlen(utf8.GetString());
    HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, 2 * length + 2);
    if (!block)
        return nullptr;
    // At most one unit a byte, so the units and a terminator always fit.
    std::u16string units = unicode::Utf8ToUtf16(std::string_view(utf8.GetString(), length));
    auto* target = static_cast<WCHAR*>(GlobalLock(block));
    std::memcpy(target, units.data(), units.size() * sizeof(WCHAR));
    GlobalUnlock(block);
    return block;
}

void ConvertUTF8(CString& text) {
    std::u16string units;
    for (const char* p = text.GetString(); *p; ++p) {
        auto byte = static_cast<unsigned char>(*p);
        internal::Decomposed parts;
        if (internal::DecomposeCp1252(byte, parts)) {
            units += static_cast<char16_t>(parts.base);
            units += parts.mark;
        } else {
            units += cp1252::CharToUtf16(byte);
        }
    }
    text = CString(unicode::Utf16ToUtf8(units));
}

CString Utf8ToString(CString utf8) {
    HGLOBAL block = Utf8ToWchar(utf8);
    if (!block)
        return CString();
    CString result;
    if (const auto* units = static_cast<const WCHAR*>(GlobalLock(block))) {
        int size = WideCharToMultiByte(CP_THREAD_ACP, 0, units, -1, nullptr, 0, nullptr, nullptr);
        if (size > 0) {
            WideCharToMultiByte(CP_THREAD_ACP, 0, units, -1, result.GetBuffer(size), size, nullptr,
                                nullptr);
            result.ReleaseBuffer();
        }
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return result;
}

std::string UrlEncode(std::string const& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '.' || b == '_' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

} // namespace sundry
