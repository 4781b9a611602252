// CWBRecordStream: the reading side of a workbook record stream. It reads
// one record at a time (Excel 97 headers, or the native form's one-byte
// codes), holds its body, and hands out numbers and strings from it. A read
// that runs past the body goes on in the next record, which must be
// CONTINUE. Every fault in the bytes throws the wrong-file exception.
#pragma once

#include "platform/types.h"

#include <string>

class CWSFile;

class CWBRecordStream {
public:
    static constexpr int kMaxBody = 8'224;
    static constexpr WORD kContinue = 0x003C;

    CWBRecordStream(CWSFile& file, bool native);

    // Reads the next record. False only at the end of the stream on a
    // record boundary; a header or body cut short throws.
    bool Next();
    WORD Number() const { return m_number; }
    int Length() const { return m_length; }
    int Remaining() const { return m_length - m_cursor; }
    bool IsNative() const { return m_native; }

    BYTE U8();
    WORD U16();
    DWORD U32();
    double F64();
    void Bytes(void* out, int count);
    void Skip(int count);
    // The raw bytes left in the current body, and a step back inside it.
    std::string Rest();
    void Rewind(int count);
    // What the stream still holds: the rest of this body and what follows.
    DWORD BytesLeft() const;

    // The characters of a string whose length the record gave: with
    // BIFF8 strings an option byte first (width, runs, extension), runs and
    // extension skipped; otherwise bytes, widened one to one.
    std::u16string ReadString(int count);
    // As ReadString, for engine text of the workbook structure (code page
    // 1252), cut to `limit` bytes.
    std::string ReadText(int count, int limit);

    // Strings carry an option byte (Excel 97, and native from 0x0600).
    bool Biff8Strings() const { return m_biff8Strings; }
    void SetBiff8Strings(bool on) { m_biff8Strings = on; }

    // Where the current record's header starts.
    LONG HeaderPosition() const { return m_header; }
    // The stream position of the next record header, and a jump to one.
    LONG Tell() const { return m_nextHeader; }
    void SeekTo(LONG position);

private:
    void ReadHeader();
    // Makes at least one byte available, crossing into CONTINUE.
    void Need();
    void NextContinue();

    CWSFile& m_file;
    bool m_native;
    bool m_biff8Strings;
    WORD m_number = 0;
    int m_length = 0;
    int m_cursor = 0;
    LONG m_nextHeader = 0;
    LONG m_header = 0;
    LONG m_streamSize = 0;
    BYTE m_body[kMaxBody] = {};
};

// The wrong-file exception that every fault in a stream's bytes raises.
[[noreturn]] void ThrowWrongFile();

// UTF-16 to engine text with one code page, cut to limit bytes.
std::string WideToEngine(const std::u16string& text, UINT codePage, int limit);
