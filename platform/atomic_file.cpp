#include "platform/atomic_file.h"

#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

mode_t ModeFor(const std::string& target, int mode) {
    if (mode != kKeepFileMode)
        return static_cast<mode_t>(mode) & 07777;
    struct stat st;
    if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return 0600;
}

// The rename is durable only once the folder entry is on disk; a folder that
// cannot be synced (some file systems refuse) does not fail the write.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool WriteFileAtomically(const CString& path, std::string_view bytes, int mode) {
    std::string target = ToFsPath(path);
    if (target.empty() || target.back() == '/') {
        errno = EISDIR;
        return false;
    }
    // A hidden name, so folder listings do not pick up a half-written file.
    auto slash = target.rfind('/');
    std::string temp = slash == std::string::npos ? "." + target + ".tmp-XXXXXX"
                                                  : target.substr(0, slash + 1) + "." +
                                                        target.substr(slash + 1) + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC); // O_EXCL, mode 0600
    if (fd < 0)
        return false;

    bool ok = ::fchmod(fd, ModeFor(target, mode)) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    SyncFolder(FsFolderOf(target));
    return true;
}
