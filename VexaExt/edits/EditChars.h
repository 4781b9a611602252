// Classes of the characters the edits take, as Windows-1252 bytes: the
// letters are the code page's, the digits only 0 to 9.
#pragma once

#include "platform/cp1252.h"
#include "platform/types.h"

namespace vexaext {

inline bool IsPrintableChar(UINT ch) {
    return ch <= 0xFF && !cp1252::IsControl(static_cast<unsigned char>(ch));
}
inline bool IsDigitChar(UINT ch) {
    return ch >= '0' && ch <= '9';
}
inline bool IsLetterChar(UINT ch) {
    return ch <= 0xFF && cp1252::IsAlpha(static_cast<unsigned char>(ch));
}

} // namespace vexaext
