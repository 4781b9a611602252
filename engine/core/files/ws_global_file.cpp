/*
 * A write-only stream into a growing movable memory block. The block stays locked while Write
 * appends through m_data; Detach adds a NUL, trims the block to its contents and hands it to the
 * caller. After that m_block is null, so Write throws, another Detach returns null and the
 * destructor frees nothing.
 */
#include "engine/core/files/ws_global_file.h"

#include <cstring>
#include <limits>

CWSGlobalFile::CWSGlobalFile() {
    m_block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, kInitialCapacity);
    if (m_block == nullptr)
        ThrowMemoryException();
    m_data = static_cast<BYTE*>(GlobalLock(m_block));
    if (m_data == nullptr) {
        GlobalFree(m_block);
        ThrowMemoryException();
    }
    m_capacity = kInitialCapacity;
}

CWSGlobalFile::~CWSGlobalFile() {
    if (m_block == nullptr)
        return;
    GlobalUnlock(m_block);
    GlobalFree(m_block);
}

BOOL CWSGlobalFile::Open(const char*, UINT, CWSFileStatus*) {
    return FALSE;
}

UINT CWSGlobalFile::Read(void*, UINT) {
    ThrowFileException(CAUSE_ACCESS_DENIED, -1, nullptr);
}

LONG CWSGlobalFile::Seek(LONG, UINT) {
    ThrowFileException(CAUSE_BAD_SEEK, -1, nullptr);
}

void CWSGlobalFile::Write(const void* buffer, UINT count) {
    if (m_block == nullptr)
        ThrowFileException(CAUSE_GENERIC, -1, nullptr);
    // m_size never exceeds m_capacity, so the subtraction cannot wrap, whereas m_size + count
    // could overflow.
    if (count > m_capacity - m_size) {
        SIZE_T capacity = m_capacity;
        while (count > capacity - m_size) {
            if (capacity > std::numeric_limits<SIZE_T>::max() / 2)
                ThrowMemoryException();
            capacity *= 2;
        }
        // Growing may move the block, so m_data is fetched again. The lock is also retaken after a
        // failed growth, because the destructor unlocks the old block.
        GlobalUnlock(m_block);
        bool grown = GlobalReAlloc(m_block, capacity, GMEM_MOVEABLE | GMEM_ZEROINIT) != nullptr;
        m_data = static_cast<BYTE*>(GlobalLock(m_block));
        if (!grown || m_data == nullptr)
            ThrowMemoryException();
        m_capacity = capacity;
    }
    std::memcpy(m_data + m_size, buffer, count);
    m_size += count;
}

HGLOBAL CWSGlobalFile::Detach() {
    if (m_block == nullptr)
        return nullptr;
    const BYTE nul = 0;
    // Goes through Write because the block may be exactly full.
    Write(&nul, 1);
    GlobalUnlock(m_block);
    HGLOBAL block = m_block;
    m_block = nullptr;
    m_data = nullptr;
    // m_block is already null, so a failed trim has to free the block here.
    if (GlobalReAlloc(block, m_size, GMEM_MOVEABLE | GMEM_ZEROINIT) == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}
