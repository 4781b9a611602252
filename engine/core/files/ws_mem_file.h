// CWSMemFile: a file over a movable memory block, the way a workbook passes
// to and from the host in memory. The block starts with a 32-bit
// little-endian length word (the bytes that follow it), then the reserved
// bytes, then the data. Reserved count 1 asks for the scrambled layout of
// the form templates: no reserved bytes, length word and data masked with
// kTemplateScrambleMask and the data stored back to front.
//
// The length word is checked before anything is read, and a scrambled block
// is restored into a copy of the file's own: the caller's block is never
// changed, so a template can be loaded twice.
#pragma once

#include "engine/core/files/ws_file.h"
#include "platform/globalmem.h"

class CWSMemFile : public CWSFile {
public:
    static constexpr int kScrambled = 1;

    // block null: an empty file that owns what it allocates. Otherwise the
    // file reads the block (which stays the caller's); a length word outside
    // [reserved, block size - 4] throws CWSFileException (invalid file).
    explicit CWSMemFile(HGLOBAL block = nullptr, int reservedCount = 0);
    ~CWSMemFile() override;

    void Abort() override {}
    void Close() override {}
    LONG GetPosition() override { return static_cast<LONG>(m_position); }
    // A memory file is not opened by name.
    BOOL Open(const char* name, UINT flags, CWSFileStatus* status) override;
    // A read past the data throws the end-of-file exception.
    UINT Read(void* buffer, UINT count) override;
    // Origin 2 counts back from the end; any other origin is from the start.
    LONG Seek(LONG offset, UINT origin) override;
    void Write(const void* buffer, UINT count) override;

    // Writes the length word and hands the block over: the caller owns it.
    HGLOBAL Detach();

    SIZE_T GetAllocatedSize() const { return m_allocated; }
    SIZE_T GetDataSize() const { return m_dataSize; }

private:
    void MakeRoom(SIZE_T needed);
    void OpenScrambled(HGLOBAL block, SIZE_T blockSize);

    HGLOBAL m_block = nullptr;
    BYTE* m_data = nullptr;
    SIZE_T m_allocated = 0;
    SIZE_T m_position = 0;
    SIZE_T m_dataSize = 0;
    SIZE_T m_headerLength = 4;
    bool m_ownsBlock = true;
};
