#include "Sundry/internal/NoCase.h"
#include "platform/cp1252.h"

#include <string>

namespace sundry::internal {
namespace {

template <typename Map> CString Mapped(const CString& text, Map map) {
    std::string bytes = text.str();
    for (char& ch : bytes)
        ch = static_cast<char>(map(static_cast<unsigned char>(ch)));
    return CString(std::move(bytes));
}

} // namespace

CString LowerCopy(const CString& text) {
    return Mapped(text, cp1252::ToLower);
}
CString UpperCopy(const CString& text) {
    return Mapped(text, cp1252::ToUpper);
}
bool EqualNoCase(const CString& a, const CString& b) {
    return LowerCopy(a) == LowerCopy(b);
}

} // namespace sundry::internal
