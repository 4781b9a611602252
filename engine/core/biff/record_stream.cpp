#include "engine/core/biff/record_stream.h"

#include "engine/core/biff/native_codes.h"
#include "engine/core/files/ws_file.h"
#include "engine/core/framework/conversions.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
void ReadExact(CWSFile& file, void* out, UINT count) {
    if (count > 0 && file.Read(out, count) != count) ThrowFileException(CAUSE_INVALID_FILE, -1, nullptr);
}
} // namespace

CWBRecordStream::CWBRecordStream(CWSFile& file, bool native)
    : m_file(file), m_native(native), m_biff8Strings(!native) {
    m_nextHeader = m_file.GetPosition();
    m_streamSize = m_file.Seek(0, 2);
    m_file.Seek(m_nextHeader, 0);
}

void ThrowWrongFile() { ThrowFileException(CAUSE_INVALID_FILE, -1, nullptr); }

bool CWBRecordStream::Next() {
    m_header = m_nextHeader;
    BYTE first = 0;
    if (m_file.Read(&first, 1) != 1) return false;
    if (m_native) {
        const CWBNativeCode& code = NativeCode(first);
        m_number = code.number;
        int length = code.length;
        if (length == kNativeVariable) {
            BYTE small = 0;
            ReadExact(m_file, &small, 1);
            length = small;
            if (small == 255) {
                BYTE word[2];
                ReadExact(m_file, word, 2);
                length = word[0] | (word[1] << 8);
            }
        }
        m_length = length;
    } else {
        BYTE rest[3];
        ReadExact(m_file, rest, 3);
        m_number = static_cast<WORD>(first | (rest[0] << 8));
        m_length = rest[1] | (rest[2] << 8);
    }
    if (m_length > kMaxBody) ThrowWrongFile();
    ReadExact(m_file, m_body, static_cast<UINT>(m_length));
    m_cursor = 0;
    m_nextHeader = m_file.GetPosition();
    return true;
}

void CWBRecordStream::SeekTo(LONG position) {
    if (position < 0) ThrowWrongFile();
    if (m_file.Seek(position, 0) != position) ThrowWrongFile();
    m_nextHeader = position;
    m_length = m_cursor = 0;
}

void CWBRecordStream::NextContinue() {
    if (!Next() || m_number != kContinue) ThrowWrongFile();
}

void CWBRecordStream::Need() {
    while (m_cursor >= m_length) NextContinue();
}

BYTE CWBRecordStream::U8() {
    Need();
    return m_body[m_cursor++];
}

WORD CWBRecordStream::U16() {
    BYTE b[2];
    Bytes(b, 2);
    return static_cast<WORD>(b[0] | (b[1] << 8));
}

DWORD CWBRecordStream::U32() {
    BYTE b[4];
    Bytes(b, 4);
    return static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
           (static_cast<DWORD>(b[3]) << 24);
}

double CWBRecordStream::F64() {
    BYTE b[8];
    Bytes(b, 8);
    double d;
    std::memcpy(&d, b, 8); // the file is little-endian, as is every target
    return d;
}

void CWBRecordStream::Bytes(void* out, int count) {
    auto* p = static_cast<BYTE*>(out);
    while (count > 0) {
        Need();
        int n = std::min(count, m_length - m_cursor);
        std::memcpy(p, m_body + m_cursor, static_cast<size_t>(n));
        m_cursor += n;
        p += n;
        count -= n;
    }
}

void CWBRecordStream::Skip(int count) {
    while (count > 0) {
        Need();
        int n = std::min(count, m_length - m_cursor);
        m_cursor += n;
        count -= n;
    }
}

std::string CWBRecordStream::Rest() {
    std::string rest(reinterpret_cast<const char*>(m_body + m_cursor), static_cast<size_t>(m_length - m_cursor));
    m_cursor = m_length;
    return rest;
}

void CWBRecordStream::Rewind(int count) {
    if (count < 0 || count > m_cursor) ThrowWrongFile();
    m_cursor -= count;
}

DWORD CWBRecordStream::BytesLeft() const {
    LONG after = m_streamSize > m_nextHeader ? m_streamSize - m_nextHeader : 0;
    return static_cast<DWORD>(after) + static_cast<DWORD>(m_length - m_cursor);
}

std::u16string CWBRecordStream::ReadString(int count) {
    std::u16string text;
    if (!m_biff8Strings) {
        text.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) text.push_back(U8());
        return text;
    }
    BYTE option = U8();
    int runs = (option & 0x08) != 0 ? U16() : 0;
    DWORD extension = (option & 0x04) != 0 ? U32() : 0;
    bool wide = (option & 0x01) != 0;
    text.reserve(static_cast<size_t>(count));
    while (static_cast<int>(text.size()) < count) {
        if (m_cursor >= m_length) {
            // A continued string: each piece says its own width.
            NextContinue();
            if (m_length == 0) ThrowWrongFile();
            wide = (m_body[m_cursor++] & 0x01) != 0;
            continue;
        }
        if (wide) {
            if (m_length - m_cursor < 2) ThrowWrongFile();
            text.push_back(static_cast<char16_t>(m_body[m_cursor] | (m_body[m_cursor + 1] << 8)));
            m_cursor += 2;
        } else {
            text.push_back(m_body[m_cursor++]);
        }
    }
    Skip(4 * runs);
    if (extension > static_cast<DWORD>(kMaxBody) * 1024) ThrowWrongFile();
    Skip(static_cast<int>(extension));
    return text;
}

std::string CWBRecordStream::ReadText(int count, int limit) {
    if (!m_biff8Strings) {
        std::string bytes(static_cast<size_t>(count), '\0');
        Bytes(bytes.data(), count);
        if (static_cast<int>(bytes.size()) > limit) bytes.resize(static_cast<size_t>(limit));
        return bytes;
    }
    return WideToEngine(ReadString(count), 1252, limit);
}

std::string WideToEngine(const std::u16string& text, UINT codePage, int limit) {
    std::vector<WCHAR> wide(text.begin(), text.end());
    wide.push_back(0);
    // Every unit may need two bytes, and a NUL inside cuts the text there.
    std::vector<char> narrow(2 * text.size() + 1);
    ToNarrow(codePage, narrow.data(), static_cast<int>(narrow.size()), wide.data());
    std::string out(narrow.data());
    if (static_cast<int>(out.size()) > limit) out.resize(static_cast<size_t>(limit));
    return out;
}
