// A file's text as the readers of replies take it.
#pragma once

#include "platform/cstring.h"

namespace sundry::internal {

// The file's bytes up to the first zero byte; "" when it cannot be read.
CString ReadFileText(const CString& path);

}  // namespace sundry::internal
