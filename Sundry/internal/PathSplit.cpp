#include "Sundry/internal/PathSplit.h"

namespace sundry::internal {

int LastSeparator(const CString& path) {
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (IsPathSeparator(path[i]))
            return i;
    return -1;
}

PathParts SplitPath(const CString& path) {
    PathParts parts;
    const int nameStart = LastSeparator(path) + 1;
    parts.folder = path.Left(nameStart);
    const CString file = path.Mid(nameStart);
    const int dot = file.ReverseFind('.');
    parts.name = dot < 0 ? file : file.Left(dot);
    parts.extension = dot < 0 ? CString() : file.Mid(dot);
    return parts;
}

} // namespace sundry::internal
