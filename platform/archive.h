// CArchive: the class library's serialization stream as the return file
// uses it, without a display. Storing appends to a memory buffer; loading
// reads bytes held in memory. Integers are 32-bit little-endian; a string is
// a length prefix (one byte below 255; else 0xFF and a 16-bit length below
// 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length) and its Windows-1252 bytes
// without a terminator.
//
// The bytes of a load come from outside: reading past the end, or a length
// beyond the bytes left, throws CArchiveException before anything is
// allocated for it, so a damaged file can neither crash nor exhaust memory.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

class PLATFORM_API CArchiveException : public std::exception {
public:
    enum Cause {
        none = 0,
        endOfFile = 3, // a read past the end, or a length beyond the bytes left
        badIndex = 5,  // a count or a length prefix the format does not allow
    };
    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    Cause GetCause() const { return m_cause; }
    const char* what() const noexcept override;

private:
    Cause m_cause;
};

class PLATFORM_API CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // An archive that stores into its own buffer.
    CArchive() : m_mode(store) {}
    // An archive that loads the bytes given.
    explicit CArchive(std::string bytes) : m_mode(load), m_bytes(std::move(bytes)) {}

    BOOL IsStoring() const { return m_mode == store; }
    BOOL IsLoading() const { return m_mode == load; }

    // Storing; a call on a loading archive throws (cause none).
    CArchive& operator<<(int32_t value);
    CArchive& operator<<(const CString& text);
    // Loading; a call on a storing archive throws (cause none).
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(CString& text);

    // The bytes stored so far (storing) or held (loading).
    const std::string& GetBuffer() const { return m_bytes; }
    // The bytes a load has not read yet (0 when storing).
    size_t BytesLeft() const { return m_mode == load ? m_bytes.size() - m_pos : 0; }

private:
    void Need(size_t count) const;
    uint32_t TakeLE(size_t width);

    Mode m_mode;
    std::string m_bytes;
    size_t m_pos = 0;
};
