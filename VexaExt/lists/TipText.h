// A tip as the toolkit's tip buffer of 80 characters holds it: at most 79
// characters and the terminator. The list's and the tree's tips both pass
// through it.
#pragma once

#include "platform/cstring.h"

namespace vexaext {

constexpr int kTipBufferChars = 80;

inline CString AnsiTipText(const CString& text) {
    return text.Left(kTipBufferChars - 1);
}

} // namespace vexaext
