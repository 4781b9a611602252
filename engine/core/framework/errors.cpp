#include "engine/core/framework/errors.h"

#include "platform/syserr.h"

#include <cstring>

namespace {
constexpr LONG kUnexpected = static_cast<LONG>(0x8000FFFFu);
constexpr LONG kOutOfMemory = static_cast<LONG>(0x8007000Eu);
constexpr LONG kNotImplemented = static_cast<LONG>(0x80004001u);

void CopyErrorName(char (&dest)[CWSFileException::kNameSize], const char* name) {
    dest[0] = '\0';
    if (name == nullptr)
        return;
    std::size_t n = std::strlen(name);
    if (n >= sizeof dest)
        n = sizeof dest - 1;
    std::memcpy(dest, name, n);
    dest[n] = '\0';
}
} // namespace

LONG CWSException::GetHResult() const {
    return kUnexpected;
}
LONG CWSMemoryException::GetHResult() const {
    return kOutOfMemory;
}
LONG CWSNotSupportedException::GetHResult() const {
    return kNotImplemented;
}

CWSFileException::CWSFileException(int cause, int osError, const char* fileName)
    : m_cause(cause), m_osError(osError) {
    CopyErrorName(m_fileName, fileName);
}

CWSFileException::CWSFileException(const CWSFileException& other)
    : CWSException(other), m_cause(other.m_cause), m_osError(other.m_osError) {
    CopyErrorName(m_fileName, other.m_fileName);
}

CWSFileException& CWSFileException::operator=(const CWSFileException& other) {
    m_cause = other.m_cause;
    m_osError = other.m_osError;
    if (this != &other)
        CopyErrorName(m_fileName, other.m_fileName);
    return *this;
}

void ThrowMemoryException() {
    throw CWSMemoryException();
}
void ThrowNotSupportedException() {
    throw CWSNotSupportedException();
}
void ThrowResourceException() {
    throw CWSResourceException();
}
void ThrowOleException(LONG scode) {
    throw CWSOleException(scode);
}

void ThrowFileException(int cause, int osError, const char* fileName) {
    throw CWSFileException(cause, osError, fileName);
}

void ThrowFileExceptionFromOSError(int osError, const char* fileName) {
    throw CWSFileException(OsErrorToCause(osError), osError, fileName);
}

void ThrowLastFileError(const char* fileName) {
    ThrowFileExceptionFromOSError(static_cast<int>(GetLastError()), fileName);
}

int OsErrorToCause(int osError) {
    // Some rows look odd (154 and 206 are bad paths while their neighbours
    // are generic); the program's messages were written against this table.
    switch (osError) {
    case 0:
        return CAUSE_NONE;
    case 2:
    case 6:
    case 18:
    case 107:
        return CAUSE_FILE_NOT_FOUND;
    case 3:
    case 15:
    case 17:
    case 34:
    case 52:
    case 53:
    case 55:
    case 67:
    case 70:
    case 85:
    case 111:
    case 123:
    case 124:
    case 125:
    case 144:
    case 154:
    case 161:
    case 206:
    case 208:
    case 267:
        return CAUSE_BAD_PATH;
    case 4:
    case 36:
    case 68:
    case 113:
        return CAUSE_TOO_MANY_OPEN_FILES;
    case 5:
    case 12:
    case 19:
    case 29:
    case 54:
    case 58:
    case 64:
    case 65:
    case 71:
    case 80:
    case 82:
    case 86:
    case 170:
    case 183:
    case 999:
        return CAUSE_ACCESS_DENIED;
    case 11:
    case 26:
    case 60:
    case 66:
    case 114:
    case 182:
    case 191:
    case 193:
        return CAUSE_INVALID_FILE;
    case 16:
    case 145:
        return CAUSE_REMOVE_CURRENT_DIR;
    case 62:
        return CAUSE_DIRECTORY_FULL;
    case 24:
    case 25:
    case 27:
    case 30:
    case 131:
    case 132:
        return CAUSE_BAD_SEEK;
    case 20:
    case 21:
    case 22:
    case 23:
    case 57:
    case 59:
    case 88:
    case 117:
    case 995:
    case 996:
    case 997:
        return CAUSE_HARD_IO;
    case 32:
        return CAUSE_SHARING_VIOLATION;
    case 33:
    case 108:
    case 167:
        return CAUSE_LOCK_VIOLATION;
    case 39:
    case 112:
        return CAUSE_DISK_FULL;
    case 38:
        return CAUSE_END_OF_FILE;
    default:
        return CAUSE_GENERIC;
    }
}
