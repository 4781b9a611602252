/*
 * Puts Windows-style flags, error codes and exceptions on top of a POSIX descriptor. Open takes
 * one of two ways: create with truncation writes to a temporary file beside the target, and
 * everything else opens the path directly. m_tempPath remembers which way was taken, so Close
 * knows whether to rename and Abort whether there is a file to remove.
 */
#include "engine/core/files/ws_file.h"

#include "platform/cstring.h"
#include "platform/paths.h"
#include "platform/syserr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name too long for the array is cut to kNameSize - 1 bytes, and the result is always
// terminated. Null gives an empty name.
void CopyName(char (&dest)[CWSFile::kNameSize], const char* name) {
    dest[0] = '\0';
    if (name == nullptr)
        return;
    std::size_t n = std::strlen(name);
    if (n >= sizeof dest)
        n = sizeof dest - 1;
    std::memcpy(dest, name, n);
    dest[n] = '\0';
}

int AccessFlags(UINT flags) {
    switch (flags & WSFILE_ACCESS_MASK) {
    case WSFILE_MODE_WRITE:
        return O_WRONLY;
    case WSFILE_MODE_READWRITE:
        return O_RDWR;
    default:
        return O_RDONLY;
    }
}

// A bare name belongs to the current folder, and the root keeps its slash: /a gives /, while /a/b
// gives /a.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name stays in the target's folder because rename cannot cross file systems. The 48 random
// bits, written as 12 hex digits, make a clash unlikely.
std::string TemporaryName(const std::string& target) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, ".%012llx",
                  static_cast<unsigned long long>(generator() & 0xFFFFFFFFFFFFull));
    std::string base = BaseOf(target);
    // Leaves room for the added parts: 1 + 200 + 13 + 4 = 218 bytes, below the usual limit of 255
    // for a file name.
    if (base.size() > 200)
        base.resize(200);
    return FolderOf(target) + "/." + base + suffix + ".tmp";
}

} // namespace

CWSFile::CWSFile() = default;

CWSFile::~CWSFile() {
    // A file being created that was never closed is dropped, not saved.
    if (m_closeOnDelete && m_fd >= 0)
        Abort();
}

void CWSFile::SetNames(const char* name) {
    CopyName(m_fileName, name);
    CopyName(m_filePath, name);
}

void CWSFile::ClearNames() {
    m_fileName[0] = '\0';
    m_filePath[0] = '\0';
}

void CWSFile::FillStatus(CWSFileStatus* status, int osError, const char* name) {
    if (status == nullptr)
        return;
    status->m_osError = osError;
    status->m_cause = OsErrorToCause(osError);
    CopyName(status->m_fileName, name);
}

// The exception carries m_fileName, so the names must not be cleared before this is called.
void CWSFile::ThrowFromErrno(int err) {
    DWORD code = FileErrorFromErrno(err);
    SetLastError(code);
    ThrowFileExceptionFromOSError(static_cast<int>(code), m_fileName);
}

// On failure err holds the errno value and no member has changed; the descriptor and both paths
// are set together once the temporary file is ready.
bool CWSFile::OpenForReplace(const std::string& target, int access, int& err) {
    struct stat existing {};
    bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        err = EISDIR;
        return false;
    }
    // Windows refuses to overwrite a file it may not write.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        err = errno;
        return false;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string temp = TemporaryName(target);
        // O_EXCL makes a name already in use fail with EEXIST, which leads to another try with a
        // new name. Other errors end the loop at once.
        int fd = ::open(temp.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            err = errno;
            return false;
        }
        // The new file will take the old one's place, so it gets the old permission bits; those
        // given to open are also subject to the umask.
        if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
            err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        m_fd = fd;
        m_tempPath = temp;
        m_targetPath = target;
        return true;
    }
    err = EEXIST;
    return false;
}

BOOL CWSFile::Open(const char* name, UINT flags, CWSFileStatus* status) {
    // An object holds one file at a time: a second Open is refused and leaves the first file open.
    if (m_fd >= 0 || name == nullptr) {
        FillStatus(status, ERROR_INVALID_PARAMETER, name);
        return FALSE;
    }
    std::string path = ToFsPath(CString(name));
    int access = AccessFlags(flags);
    int err = 0;
    if ((flags & WSFILE_MODE_CREATE) && !(flags & WSFILE_MODE_NO_TRUNCATE)) {
        // Access 0 with create still writes: the file is made new.
        if (access == O_RDONLY)
            access = O_RDWR;
        if (!OpenForReplace(path, access, err)) {
            FillStatus(status, static_cast<int>(FileErrorFromErrno(err)), name);
            SetLastError(FileErrorFromErrno(err));
            return FALSE;
        }
    } else {
        int extra = (flags & WSFILE_MODE_CREATE) ? O_CREAT : 0;
        int fd = ::open(path.c_str(), access | extra | O_CLOEXEC, 0666);
        struct stat info {};
        // Opening a directory for reading succeeds on Linux, so it is detected here and turned
        // into EISDIR. errno is set after close, which could change it.
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(fd);
            fd = -1;
            errno = EISDIR;
        }
        if (fd < 0) {
            err = errno;
            FillStatus(status, static_cast<int>(FileErrorFromErrno(err)), name);
            SetLastError(FileErrorFromErrno(err));
            return FALSE;
        }
        m_fd = fd;
    }
    m_closeOnDelete = TRUE;
    SetNames(name);
    return TRUE;
}

UINT CWSFile::Read(void* buffer, UINT count) {
    if (count == 0)
        return 0;
    if (m_fd < 0 || buffer == nullptr)
        ThrowFromErrno(EBADF);
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    // read may deliver less than was asked for, so the loop goes on until count is reached or 0
    // marks the end of the file.
    while (done < count) {
        ssize_t got = ::read(m_fd, out + done, count - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowFromErrno(errno);
        }
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
    }
    return done;
}

void CWSFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    if (m_fd < 0 || buffer == nullptr)
        ThrowFromErrno(EBADF);
    const auto* in = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        ssize_t put = ::write(m_fd, in + done, count - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowFromErrno(errno);
        }
        // Without progress the loop would never end, so a write of zero bytes is reported as a
        // full disk.
        if (put == 0)
            ThrowFromErrno(ENOSPC);
        done += static_cast<UINT>(put);
    }
}

LONG CWSFile::Seek(LONG offset, UINT origin) {
    if (m_fd < 0)
        ThrowFromErrno(EBADF);
    int whence = origin == WSFILE_CURRENT ? SEEK_CUR : origin == WSFILE_END ? SEEK_END : SEEK_SET;
    off_t position = ::lseek(m_fd, offset, whence);
    if (position < 0)
        ThrowFromErrno(errno);
    // Positions above 2,147,483,647 are refused and not returned through LONG; the descriptor has
    // already moved by then.
    if (position > 0x7FFFFFFF)
        ThrowFromErrno(EFBIG);
    return static_cast<LONG>(position);
}

LONG CWSFile::GetPosition() {
    return Seek(0, WSFILE_CURRENT);
}

void CWSFile::DropTemporary() {
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_targetPath.clear();
}

void CWSFile::Close() {
    if (m_fd < 0)
        return;
    int fd = m_fd;
    // Marked as closed before any step can fail, so a later Close or the destructor does not close
    // the same descriptor number again.
    m_fd = -1;
    int err = 0;
    if (!m_tempPath.empty()) {
        // The data is forced to disk before the rename, so the target's name does not move to
        // contents still waiting to be written. The first error is kept, and any error prevents
        // the rename.
        if (::fsync(fd) != 0)
            err = errno;
        if (::close(fd) != 0 && err == 0)
            err = errno;
        if (err == 0 && ::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0)
            err = errno;
        if (err != 0) {
            // The temporary file goes first, because ThrowFromErrno does not return. The names are
            // still set here and reach the exception.
            DropTemporary();
            ThrowFromErrno(err);
        }
        m_tempPath.clear();
        m_targetPath.clear();
    } else if (::close(fd) != 0 && errno != EINTR) {
        ThrowFromErrno(errno);
    }
    ClearNames();
}

// Also works when nothing is open: without a descriptor or a temporary path, those steps do
// nothing.
void CWSFile::Abort() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    DropTemporary();
    ClearNames();
}
