#include "Sundry/internal/BarcodeOutput.h"

#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sundry::internal {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

bool WriteBarcodeFile(const CString& path, std::string_view bytes, bool freshTempName) {
    if (!freshTempName)
        return WriteFileAtomically(path, bytes, kKeepFileMode);
    std::string fsPath = ToFsPath(path);
    int fd = ::open(fsPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(fsPath.c_str());
    return ok;
}

} // namespace sundry::internal
