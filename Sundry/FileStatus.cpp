// Sizes and times of files.
#include "Sundry/Files.h"
#include "Sundry/internal/FileSystem.h"
#include "platform/paths.h"

#include <sys/stat.h>

namespace sundry {

unsigned long long GetFileSize(CString path) {
    struct stat st;
    if (path.IsEmpty() || ::stat(ToFsPath(path).c_str(), &st) != 0)
        return 0;
    return static_cast<unsigned long long>(st.st_size);
}

bool GetFileWriteTime(CString path, FILETIME& written) {
    // The time was read through a handle opened for writing, so a folder or
    // a file the user may not write gives false.
    const std::string fsPath = ToFsPath(path);
    struct stat st;
    if (path.IsEmpty() || ::stat(fsPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        !internal::MayWrite(fsPath))
        return false;
    written = FileTimeFromTimespec(st.st_mtim);
    return true;
}

bool GetFileTime(CString path, COleDateTime& written) {
    FILETIME utc;
    if (!GetFileWriteTime(path, utc))
        return false;
    written = COleDateTime(utc);
    return true;
}

} // namespace sundry
