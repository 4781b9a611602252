// Composing and splitting path text; nothing here looks at the disk.
#include "Sundry/Files.h"
#include "Sundry/internal/Characters.h"
#include "Sundry/internal/PathSplit.h"
#include "platform/paths.h"

namespace sundry {

CString SetDirectorySlashTail(CString path) {
    return AppendPathSeparator(path);
}

CString RemoveDirectorySlashTail(CString path) {
    const int length = path.GetLength();
    if (length > 1 && internal::IsPathSeparator(path[length - 1]))
        return path.Left(length - 1);
    return path;
}

CString GetFileDirectory(CString path) {
    return internal::SplitPath(path).folder;
}

CString GetFileName(CString path) {
    path.Remove('"');
    return internal::SplitPath(path).name;
}

CString GetFullFileName(CString path) {
    path.Remove('"');
    const internal::PathParts parts = internal::SplitPath(path);
    return parts.name + parts.extension;
}

void GetValidFileName(CString& name) {
    name.Remove('.');
    name.Replace(' ', '_');
    name = CString(internal::Without(name.str(), "/\\:*?\"<>|"));
}

void RemoveDialetFromFileName(CString& name) {
    std::string bytes = name.str();
    std::erase_if(bytes, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    name = CString(std::move(bytes));
}

int IsDialetInFileName(CString& name) {
    for (const char c : name.str())
        if (static_cast<unsigned char>(c) >= 0x80)
            return 1;
    return 0;
}

} // namespace sundry
