// Making folder trees and listing them.
#include "Sundry/Files.h"
#include "Sundry/internal/FileSystem.h"
#include "Sundry/internal/NoCase.h"
#include "Sundry/internal/PathSplit.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <cerrno>
#include <dirent.h>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace sundry {
namespace {

bool IsDirectory(const std::string& fsPath) {
    struct stat st;
    return ::stat(fsPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HasExtension(const CString& name, const CString& extension) {
    const int length = extension.GetLength() + 1;
    return name.GetLength() >= length && internal::EqualNoCase(name.Right(length), "." + extension);
}

void ListFolder(const CString& folder, CStringArray& paths, const CString& extension,
                bool recursive) {
    DIR* dir = ::opendir(ToFsPath(folder).c_str());
    if (!dir)
        return;
    while (const struct dirent* entry = ::readdir(dir)) {
        if (internal::IsDotEntry(entry->d_name))
            continue;
        const CString name = FromFsPath(entry->d_name);
        const CString path = JoinPath(folder, name);
        struct stat st;
        // lstat: a link to a folder is an entry, never a way into a loop.
        if (recursive && ::lstat(ToFsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            ListFolder(path, paths, extension, recursive);
            continue;
        }
        if (extension.IsEmpty() || HasExtension(name, extension))
            paths.Add(path);
    }
    ::closedir(dir);
}

} // namespace

unsigned long CreateDir(CString path) {
    std::string fs = ToFsPath(path);
    while (fs.size() > 1 && fs.back() == '/')
        fs.pop_back();
    if (fs.empty())
        return ENOENT;
    // Every level but the root, the whole path last.
    for (size_t end = fs.find('/', 1);; end = fs.find('/', end + 1)) {
        const std::string level = fs.substr(0, end);
        const bool last = end == std::string::npos;
        if (::mkdir(level.c_str(), 0777) != 0) {
            const int error = errno;
            if (error != EEXIST)
                return static_cast<unsigned long>(error);
            // A file in the way of a deeper level makes that level fail
            // with ENOTDIR; at the last level it is the failure itself.
            if (last && !IsDirectory(level))
                return EEXIST;
        }
        if (last)
            return 0;
    }
}

bool GetFolderFileList(const char* folder, CStringArray& paths, CString extension, bool recursive) {
    paths.RemoveAll();
    CString start = folder;
    while (!start.IsEmpty() && internal::IsPathSeparator(start[start.GetLength() - 1]))
        start = start.Left(start.GetLength() - 1);
    // "" and the root are refused: a listing of the whole disk is never meant.
    if (start.IsEmpty() || !IsFolder(start))
        return false;
    ListFolder(start, paths, extension, recursive);
    return true;
}

} // namespace sundry
