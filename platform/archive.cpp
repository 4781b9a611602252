#include "platform/archive.h"

#include "platform/byte_order.h"

namespace {

// The markers of the longer length prefixes.
constexpr unsigned char kWideLength = 0xFF;
constexpr uint32_t kLongLength = 0xFFFF;
// A 16-bit length of this value marks a wide-character string, which the
// return file never holds.
constexpr uint32_t kWideCharMark = 0xFFFE;

} // namespace

const char* CArchiveException::what() const noexcept {
    switch (m_cause) {
    case endOfFile:
        return "archive: read past the end of the data";
    case badIndex:
        return "archive: a length or count the format does not allow";
    default:
        return "archive: wrong direction";
    }
}

void CArchive::Need(size_t count) const {
    if (m_mode != load)
        throw CArchiveException(CArchiveException::none);
    if (count > m_bytes.size() - m_pos)
        throw CArchiveException(CArchiveException::endOfFile);
}

uint32_t CArchive::TakeLE(size_t width) {
    Need(width);
    const uint32_t value = width == 1   ? static_cast<uint8_t>(m_bytes[m_pos])
                           : width == 2 ? byte_order::GetLE16(m_bytes, m_pos)
                                        : byte_order::GetLE32(m_bytes, m_pos);
    m_pos += width;
    return value;
}

CArchive& CArchive::operator<<(int32_t value) {
    if (m_mode != store)
        throw CArchiveException(CArchiveException::none);
    byte_order::PutLE32(m_bytes, static_cast<uint32_t>(value));
    return *this;
}

CArchive& CArchive::operator<<(const CString& text) {
    if (m_mode != store)
        throw CArchiveException(CArchiveException::none);
    const size_t length = static_cast<size_t>(text.GetLength());
    if (length < kWideLength) {
        m_bytes += static_cast<char>(length);
    } else {
        m_bytes += static_cast<char>(kWideLength);
        if (length < kWideCharMark) {
            byte_order::PutLE16(m_bytes, static_cast<uint32_t>(length));
        } else {
            byte_order::PutLE16(m_bytes, kLongLength);
            byte_order::PutLE32(m_bytes, static_cast<uint32_t>(length));
        }
    }
    m_bytes += text.str();
    return *this;
}

CArchive& CArchive::operator>>(int32_t& value) {
    value = static_cast<int32_t>(TakeLE(4));
    return *this;
}

CArchive& CArchive::operator>>(CString& text) {
    uint32_t length = TakeLE(1);
    if (length == kWideLength) {
        length = TakeLE(2);
        if (length == kWideCharMark)
            throw CArchiveException(CArchiveException::badIndex);
        if (length == kLongLength)
            length = TakeLE(4);
    }
    Need(length);
    text = CString(std::string_view(m_bytes).substr(m_pos, length));
    m_pos += length;
    return *this;
}
