// Case mapping for the comparisons "without regard to case": both sides go
// through the same Windows-1252 function, accented letters included.
#pragma once

#include "platform/cstring.h"

namespace sundry::internal {

CString LowerCopy(const CString& text);
CString UpperCopy(const CString& text);
bool EqualNoCase(const CString& a, const CString& b);

} // namespace sundry::internal
