#include "engine/core/biff/record_writer.h"

#include "engine/core/biff/native_codes.h"

#include <cstring>
#include <stdexcept>

namespace {
// The first native code naming a record number.
int NativeCodeOf(WORD number) {
    for (int code = 0; code < 256; ++code)
        if (NativeCode(static_cast<BYTE>(code)).number == number)
            return code;
    return -1;
}
} // namespace

void CWBRecordWriter::Begin(WORD number) {
    if (m_open)
        Finish();
    if (number != kContinue)
        m_recordStart = static_cast<LONG>(m_out.size());
    m_number = number;
    m_bodyLength = 0;
    m_open = true;
}

int CWBRecordWriter::HeaderLength() const {
    if (!m_native)
        return 4;
    const CWBNativeCode& code = NativeCode(static_cast<BYTE>(NativeCodeOf(m_number)));
    if (code.length != kNativeVariable)
        return 1;
    return m_bodyLength <= 254 ? 2 : 4;
}

void CWBRecordWriter::Finish() {
    if (!m_open)
        return;
    m_open = false;
    const auto length = static_cast<size_t>(m_bodyLength);
    if (m_native) {
        const int code = NativeCodeOf(m_number);
        // A record the native form has no code for is a writer fault.
        if (code < 0)
            throw std::logic_error("record without a native code");
        m_out.push_back(static_cast<char>(code));
        const BYTE fixed = NativeCode(static_cast<BYTE>(code)).length;
        if (fixed != kNativeVariable) {
            if (length != fixed)
                throw std::logic_error("native record of the wrong length");
        } else if (length <= 254) {
            m_out.push_back(static_cast<char>(length));
        } else {
            m_out.push_back(static_cast<char>(0xFF));
            m_out.push_back(static_cast<char>(length & 0xFF));
            m_out.push_back(static_cast<char>(length >> 8));
        }
    } else {
        const BYTE header[4] = {static_cast<BYTE>(m_number & 0xFF),
                                static_cast<BYTE>(m_number >> 8), static_cast<BYTE>(length & 0xFF),
                                static_cast<BYTE>(length >> 8)};
        m_out.append(reinterpret_cast<const char*>(header), 4);
    }
    m_out.append(reinterpret_cast<const char*>(m_body), length);
    m_bodyLength = 0;
}

void CWBRecordWriter::Put(const BYTE* data, int count, int unit, int stringOption) {
    while (count > 0) {
        int room = kMaxBody - m_bodyLength;
        if (unit == 2)
            room &= ~1;
        if (room <= 0) {
            Begin(kContinue);
            if (stringOption >= 0)
                m_body[m_bodyLength++] = static_cast<BYTE>(stringOption);
            continue;
        }
        const int take = count < room ? count : room;
        std::memcpy(m_body + m_bodyLength, data, static_cast<size_t>(take));
        m_bodyLength += take;
        data += take;
        count -= take;
    }
}

void CWBRecordWriter::F64(double value) {
    unsigned long long bits = 0;
    std::memcpy(&bits, &value, 8);
    BYTE b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = static_cast<BYTE>(bits >> (8 * i));
    Put(b, 8, 1, -1);
}

void CWBRecordWriter::Bytes(const void* data, int count) {
    Put(static_cast<const BYTE*>(data), count, 1, -1);
}

void CWBRecordWriter::String(const std::u16string& text) {
    bool wide = false;
    for (char16_t c : text)
        wide = wide || c > 0xFF;
    std::string chars;
    chars.reserve(text.size() * (wide ? 2 : 1));
    for (char16_t c : text) {
        chars.push_back(static_cast<char>(c & 0xFF));
        if (wide)
            chars.push_back(static_cast<char>(c >> 8));
    }
    U8(wide ? 1 : 0);
    Put(reinterpret_cast<const BYTE*>(chars.data()), static_cast<int>(chars.size()), wide ? 2 : 1,
        wide ? 1 : 0);
}

void CWBRecordWriter::MakeRoom(int count) {
    if (m_bodyLength > 0 && m_bodyLength + count > kMaxBody)
        Begin(kContinue);
}

void CWBRecordWriter::PatchU32(LONG position, DWORD value) {
    for (int i = 0; i < 4; ++i)
        m_out.at(static_cast<size_t>(position + i)) = static_cast<char>(value >> (8 * i));
}
