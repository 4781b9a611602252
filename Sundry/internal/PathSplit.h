// Splitting a path into folder, name and extension the way the Windows path
// splitter does, for '/' paths: the folder keeps its trailing separator and
// the extension its dot, taken from the last dot of the last component
// (so ".bashrc" is all extension). There is no drive part.
#pragma once

#include "platform/cstring.h"

namespace sundry::internal {

inline bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

struct PathParts {
    CString folder;
    CString name;
    CString extension;
};

PathParts SplitPath(const CString& path);

// Index of the last separator; -1 when there is none.
int LastSeparator(const CString& path);

} // namespace sundry::internal
