// Whole-file reads and writes.
#include "Sundry/Files.h"
#include "Sundry/internal/FileSystem.h"
#include "platform/atomic_file.h"
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace sundry {
namespace {

constexpr size_t kPieceSize = 102400;

// The whole file; false with errno set when it cannot be opened or read.
bool ReadWholeFile(const CString& path, std::string& bytes) {
    const int fd = ::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string piece(kPieceSize, '\0');
    for (;;) {
        const ssize_t n = ::read(fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0)
            break;
        bytes.append(piece.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace

int ReadBinFileEx(CString path, CByteArray& data, int* error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        if (error)
            *error = errno;
        return FALSE;
    }
    for (const char c : bytes)
        data.Add(static_cast<BYTE>(c));
    return TRUE;
}

CString GetFileText(CString path) {
    if (!PathExists(path))
        return {};
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return {};
    return CString(bytes.c_str()); // ends at the first zero byte
}

CString ReadTextFile(CString path) {
    std::string bytes;
    if (path.IsEmpty() || !ReadWholeFile(path, bytes))
        return {};
    return CString(std::move(bytes));
}

bool WriteTextFile(CString text, CString path) {
    if (path.IsEmpty())
        return false;
    const std::string fsPath = ToFsPath(path);
    if (internal::Exists(fsPath) && !internal::MayWrite(fsPath))
        return false;
    return WriteFileAtomically(path, text.str());
}

int FindStringInBinary(CString text, CByteArray& data) {
    if (data.IsEmpty())
        return -1;
    const BYTE* begin = data.GetData();
    const BYTE* end = begin + data.GetSize();
    const std::string& needle = text.str();
    const BYTE* found = std::search(begin, end, needle.begin(), needle.end(),
                                    [](BYTE b, char c) { return b == static_cast<BYTE>(c); });
    return found == end && !needle.empty() ? -1 : static_cast<int>(found - begin);
}

} // namespace sundry
