#include "platform/paths.h"

#include "platform/syserr.h"

#include <cstring>
#include <filesystem>
#include <vector>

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

DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* filePart) {
    if (name == nullptr || *name == '\0') {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    std::string path(name);
    for (char& c : path)
        if (c == '\\')
            c = kPathSeparator;
    if (path.front() != kPathSeparator) {
        std::error_code error;
        std::string cwd = FromFsPath(std::filesystem::current_path(error).string()).GetString();
        if (error) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return 0;
        }
        path = cwd + kPathSeparator + path;
    }
    // Names between separators, "." dropped and ".." taking the one before.
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(kPathSeparator, start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!part.empty() && part != ".") {
            names.push_back(part);
        }
        start = end + 1;
    }
    std::string full;
    for (const std::string& part : names)
        full += kPathSeparator + part;
    bool trailing = path.back() == kPathSeparator && !full.empty();
    if (full.empty() || trailing)
        full += kPathSeparator;
    if (full.size() + 1 > size || buffer == nullptr)
        return static_cast<DWORD>(full.size() + 1);
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    if (filePart != nullptr) {
        size_t last = full.rfind(kPathSeparator) + 1;
        *filePart = last < full.size() ? buffer + last : nullptr;
    }
    return static_cast<DWORD>(full.size());
}
