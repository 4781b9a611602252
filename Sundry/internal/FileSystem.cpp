#include "Sundry/internal/FileSystem.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sundry::internal {

bool Exists(const std::string& fsPath) {
    struct stat st;
    return ::lstat(fsPath.c_str(), &st) == 0;
}

bool MayWrite(const std::string& fsPath) {
    return ::faccessat(AT_FDCWD, fsPath.c_str(), W_OK, AT_EACCESS) == 0;
}

bool IsDotEntry(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace sundry::internal
