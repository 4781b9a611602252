// CWBRecordWriter: the writing side of a workbook record stream. It holds
// one record at a time and appends finished records to an in-memory stream
// (Excel 97 headers, or the native form's one-byte codes). Bodies longer
// than a record go on in CONTINUE records; strings restart with their
// option byte there and never split a 16-bit character.
#pragma once

#include "platform/types.h"

#include <string>

class CWBRecordWriter {
public:
    static constexpr int kMaxBody = 8'224;
    static constexpr WORD kContinue = 0x003C;

    explicit CWBRecordWriter(bool native) : m_native(native) {}

    bool IsNative() const { return m_native; }

    // Starts a record; a record still open is finished first.
    void Begin(WORD number);
    // Writes the open record's header and body to the stream.
    void Finish();

    // Numbers go straight into the body when it has room.
    void U8(BYTE value) {
        if (m_bodyLength < kMaxBody)
            m_body[m_bodyLength++] = value;
        else
            Put(&value, 1, 1, -1);
    }
    void U16(WORD value) {
        const BYTE b[2] = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>(value >> 8)};
        PutNumber(b, 2);
    }
    void U32(DWORD value) {
        BYTE b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<BYTE>(value >> (8 * i));
        PutNumber(b, 4);
    }
    void F64(double value);
    // Bytes that may run on into CONTINUE records.
    void Bytes(const void* data, int count);
    // A string body without its length: option byte, then the characters
    // as bytes when all are below 256, else as 16-bit units.
    void String(const std::u16string& text);
    // When the body holds data and `count` more bytes would not fit, the
    // next item starts in a CONTINUE record.
    void MakeRoom(int count);

    // Where the open record (CONTINUE aside) starts in the stream.
    LONG RecordStart() const { return m_recordStart; }
    // Stream position of the open record's header, and its body length.
    LONG HeaderPosition() const { return static_cast<LONG>(m_out.size()); }
    int BodyLength() const { return m_bodyLength; }
    int HeaderLength() const;

    // Overwrites four bytes already in the stream.
    void PatchU32(LONG position, DWORD value);
    // The finished records.
    const std::string& Data() const { return m_out; }

private:
    void Put(const BYTE* data, int count, int unit, int stringOption);
    void PutNumber(const BYTE* bytes, int count) {
        if (kMaxBody - m_bodyLength < count)
            return Put(bytes, count, 1, -1);
        for (int i = 0; i < count; ++i)
            m_body[m_bodyLength + i] = bytes[i];
        m_bodyLength += count;
    }

    bool m_native;
    bool m_open = false;
    WORD m_number = 0;
    LONG m_recordStart = 0;
    BYTE m_body[kMaxBody];
    int m_bodyLength = 0;
    std::string m_out;
};
