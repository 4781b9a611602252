// Whole-or-nothing file writes: every file the program writes goes through
// here. The bytes go to a new temporary file in the target's folder, are
// flushed to disk and then renamed over the target, so a reader sees either
// the old file or the new one, never a part.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

#include <string_view>

// Keep the mode of the file being replaced; a new file gets 0600.
inline constexpr int kKeepFileMode = -1;

// Writes bytes to path. mode is applied as given (no umask). On failure the
// old file is untouched, the temporary file is gone, errno tells the cause
// and the result is false. A symbolic link at path is replaced by the file,
// never followed.
PLATFORM_API bool WriteFileAtomically(const CString& path, std::string_view bytes,
                                      int mode = kKeepFileMode);
