#include "platform/paths.h"

namespace {
bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}
} // namespace

CString AppendPathSeparator(const CString& path) {
    if (path.IsEmpty() || IsSeparator(path[path.GetLength() - 1]))
        return path;
    return path + kPathSeparator;
}

CString JoinPath(const CString& dir, const CString& name) {
    int skip = 0;
    while (skip < name.GetLength() && IsSeparator(name[skip]))
        ++skip;
    if (dir.IsEmpty())
        return name;
    return AppendPathSeparator(dir) + name.Mid(skip);
}

std::string FsFolderOf(const std::string& fsPath) {
    size_t slash = fsPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fsPath.substr(0, slash);
}

std::string ToFsPath(const CString& path) {
    CString native(path);
    native.Replace('\\', kPathSeparator);
    return native.ToUtf8();
}

CString FromFsPath(const std::string& fsPath) {
    return CString::FromUtf8(fsPath);
}
