/*
 * Keeps file contents in one global memory block: a length word, reserved bytes, then the data
 * that reads and writes work on. The constructor starts empty, borrows the caller's block or has
 * OpenScrambled restore a copy. Write goes through MakeRoom, which may move the block, so m_data
 * is recomputed after each lock. The block stays locked while the file holds it, and Detach or the
 * destructor unlocks it. The position stays between 0 and m_dataSize, on which the arithmetic in
 * Read depends.
 */
#include "engine/core/files/ws_mem_file.h"

#include "engine/core/files/template_mask.h"
#include "platform/syserr.h"

#include <cstring>

namespace {

constexpr SIZE_T kLengthWord = 4;
// MakeRoom doubles the block between these two bounds and beyond the upper one adds 65536 bytes at
// a time.
constexpr SIZE_T kSmallestStep = 4096;
constexpr SIZE_T kLargestStep = 65536;

// Each byte becomes a DWORD before its shift, as a high byte of 0x80 or more shifted by 24 would
// overflow an int. A mask of 0 reads a plain word: bytes 10 27 00 00 give 0x2710, or 10000.
DWORD ReadLengthWord(const BYTE* p, BYTE mask) {
    return static_cast<DWORD>(p[0] ^ mask) | static_cast<DWORD>(p[1] ^ mask) << 8 |
           static_cast<DWORD>(p[2] ^ mask) << 16 | static_cast<DWORD>(p[3] ^ mask) << 24;
}

void WriteLengthWord(BYTE* p, DWORD value) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(value >> (8 * i));
}

[[noreturn]] void ThrowEndOfFile() {
    ThrowFileException(CAUSE_END_OF_FILE, -1, nullptr);
}
[[noreturn]] void ThrowInvalidBlock() {
    ThrowFileException(CAUSE_INVALID_FILE, -1, nullptr);
}

} // namespace

CWSMemFile::CWSMemFile(HGLOBAL block, int reservedCount) {
    bool scrambled = reservedCount == kScrambled;
    SIZE_T reserved = scrambled || reservedCount < 0 ? 0 : static_cast<SIZE_T>(reservedCount);
    m_headerLength = kLengthWord + reserved;
    if (block == nullptr)
        return;

    SIZE_T blockSize = GlobalSize(block);
    // This must come before the subtractions of kLengthWord, which are unsigned and would wrap for
    // a smaller block.
    if (blockSize < kLengthWord)
        ThrowInvalidBlock();
    if (scrambled) {
        OpenScrambled(block, blockSize);
        return;
    }
    auto* p = static_cast<BYTE*>(GlobalLock(block));
    if (p == nullptr)
        ThrowInvalidBlock();
    SIZE_T length = ReadLengthWord(p, 0);
    if (length < reserved || length > blockSize - kLengthWord) {
        // The destructor does not run when a constructor throws, so the lock is released by hand.
        GlobalUnlock(block);
        ThrowInvalidBlock();
    }
    m_block = block;
    m_ownsBlock = false;
    m_allocated = blockSize;
    m_data = p + m_headerLength;
    // The length word counts the reserved bytes too: with 2 reserved and a length of 50, the data
    // starts at offset 6 and is 50 + 4 - 6 = 48 bytes long.
    m_dataSize = length + kLengthWord - m_headerLength;
}

// The block is restored in a copy: the first and last data bytes swap, then
// the second and the second-to-last, and so on, each unmasked on the way.
void CWSMemFile::OpenScrambled(HGLOBAL block, SIZE_T blockSize) {
    const auto* source = static_cast<const BYTE*>(GlobalLock(block));
    if (source == nullptr)
        ThrowInvalidBlock();
    SIZE_T length = ReadLengthWord(source, kTemplateScrambleMask);
    if (length > blockSize - kLengthWord) {
        GlobalUnlock(block);
        ThrowInvalidBlock();
    }
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, blockSize);
    auto* p = copy != nullptr ? static_cast<BYTE*>(GlobalLock(copy)) : nullptr;
    if (p == nullptr) {
        GlobalFree(copy);
        GlobalUnlock(block);
        ThrowMemoryException();
    }
    std::memcpy(p, source, blockSize);
    GlobalUnlock(block);

    // The copy gets a plain length word, so from here on it has the ordinary layout with no
    // reserved bytes.
    WriteLengthWord(p, static_cast<DWORD>(length));
    BYTE* data = p + kLengthWord;
    // With 5 bytes the loop swaps 0 with 4 and 1 with 3; byte 2 stays in place and is only
    // unmasked below.
    for (SIZE_T i = 0; i < length / 2; ++i) {
        BYTE front = data[i] ^ kTemplateScrambleMask;
        data[i] = data[length - 1 - i] ^ kTemplateScrambleMask;
        data[length - 1 - i] = front;
    }
    if (length % 2 == 1)
        data[length / 2] ^= kTemplateScrambleMask;

    m_block = copy;
    m_ownsBlock = true;
    m_allocated = blockSize;
    m_data = data;
    m_dataSize = length;
}

CWSMemFile::~CWSMemFile() {
    if (m_block != nullptr) {
        GlobalUnlock(m_block);
        if (m_ownsBlock)
            GlobalFree(m_block);
    }
}

BOOL CWSMemFile::Open(const char* name, UINT, CWSFileStatus* status) {
    FillStatus(status, ERROR_INVALID_FUNCTION, name);
    return FALSE;
}

// Grows until header and data both fit. For 10000 bytes and a 4-byte header the size goes 0, 4096,
// 8192, 16384.
void CWSMemFile::MakeRoom(SIZE_T needed) {
    while (m_allocated < needed + m_headerLength) {
        SIZE_T step = m_allocated;
        if (step < kSmallestStep)
            step = kSmallestStep;
        if (step > kLargestStep)
            step = kLargestStep;
        if (m_block == nullptr) {
            m_block = GlobalAlloc(GMEM_MOVEABLE, step);
            if (m_block == nullptr)
                ThrowMemoryException();
            m_ownsBlock = true;
        } else {
            GlobalUnlock(m_block);
            if (GlobalReAlloc(m_block, m_allocated + step, GMEM_MOVEABLE) == nullptr) {
                // A failed reallocation leaves the old block valid, so it is locked again and the
                // file keeps its contents and its one lock.
                m_data = static_cast<BYTE*>(GlobalLock(m_block)) + m_headerLength;
                ThrowMemoryException();
            }
        }
        auto* p = static_cast<BYTE*>(GlobalLock(m_block));
        if (p == nullptr)
            ThrowMemoryException();
        m_data = p + m_headerLength;
        m_allocated += step;
    }
}

void CWSMemFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    MakeRoom(m_position + count);
    std::memcpy(m_data + m_position, buffer, count);
    m_position += count;
    if (m_position > m_dataSize)
        m_dataSize = m_position;
}

UINT CWSMemFile::Read(void* buffer, UINT count) {
    // All or nothing: a request that goes past the data throws before a byte is copied or the
    // position moves.
    if (count > m_dataSize - m_position)
        ThrowEndOfFile();
    if (count == 0)
        return 0;
    std::memcpy(buffer, m_data + m_position, count);
    m_position += count;
    return count;
}

LONG CWSMemFile::Seek(LONG offset, UINT origin) {
    long long position = origin == WSFILE_END ? static_cast<long long>(m_dataSize) - offset
                                              : static_cast<long long>(offset);
    if (position < 0 || position > static_cast<long long>(m_dataSize))
        ThrowEndOfFile();
    m_position = static_cast<SIZE_T>(position);
    return static_cast<LONG>(m_position);
}

HGLOBAL CWSMemFile::Detach() {
    // An empty file may have no block yet; this allocates one, so that there is room for the
    // length word.
    MakeRoom(m_dataSize);
    BYTE* start = m_data - m_headerLength;
    WriteLengthWord(start, static_cast<DWORD>(m_dataSize + m_headerLength - kLengthWord));
    GlobalUnlock(m_block);
    HGLOBAL block = m_block;
    m_block = nullptr;
    m_data = nullptr;
    // The file is empty again and can be written anew into a block of its own; the header length
    // stays.
    m_allocated = m_position = m_dataSize = 0;
    m_ownsBlock = true;
    return block;
}
