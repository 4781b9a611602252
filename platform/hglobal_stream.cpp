#include "platform/hglobal_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

HGlobalStream::HGlobalStream(HGLOBAL block, bool ownsBlock, ULONGLONG size)
    : m_block(block), m_ownsBlock(ownsBlock), m_size(size) {}

HGlobalStream::~HGlobalStream() {
    if (m_ownsBlock)
        GlobalFree(m_block);
}

HRESULT HGlobalStream::Read(void* buffer, ULONG count, ULONG* read) {
    ULONG n = 0;
    if (m_position < m_size)
        n = static_cast<ULONG>(std::min<ULONGLONG>(count, m_size - m_position));
    if (n > 0) {
        auto* bytes = static_cast<const BYTE*>(GlobalLock(m_block));
        if (bytes == nullptr)
            return E_FAIL;
        std::memcpy(buffer, bytes + m_position, n);
        GlobalUnlock(m_block);
        m_position += n;
    }
    if (read != nullptr)
        *read = n;
    return S_OK;
}

HRESULT HGlobalStream::SetSize(ULONGLONG size) {
    if (size > std::numeric_limits<SIZE_T>::max() / 2)
        return E_OUTOFMEMORY;
    if (size > GlobalSize(m_block)) {
        // Grow with room to spare so a run of small writes stays cheap.
        SIZE_T want = static_cast<SIZE_T>(std::max<ULONGLONG>(size, GlobalSize(m_block) * 2));
        if (GlobalReAlloc(m_block, want, GMEM_MOVEABLE | GMEM_ZEROINIT) == nullptr &&
            GlobalReAlloc(m_block, static_cast<SIZE_T>(size), GMEM_MOVEABLE | GMEM_ZEROINIT) ==
                nullptr)
            return E_OUTOFMEMORY;
    }
    m_size = size;
    return S_OK;
}

HRESULT HGlobalStream::Write(const void* data, ULONG count, ULONG* written) {
    if (written != nullptr)
        *written = 0;
    ULONGLONG end = m_position + count;
    if (end > m_size) {
        HRESULT hr = SetSize(end);
        if (FAILED(hr))
            return hr;
    }
    if (count > 0) {
        auto* bytes = static_cast<BYTE*>(GlobalLock(m_block));
        if (bytes == nullptr)
            return E_FAIL;
        std::memcpy(bytes + m_position, data, count);
        GlobalUnlock(m_block);
    }
    m_position = end;
    if (written != nullptr)
        *written = count;
    return S_OK;
}

HRESULT HGlobalStream::Seek(LONGLONG offset, DWORD origin, ULONGLONG* newPosition) {
    LONGLONG base = 0;
    if (origin == STREAM_SEEK_CUR)
        base = static_cast<LONGLONG>(m_position);
    else if (origin == STREAM_SEEK_END)
        base = static_cast<LONGLONG>(m_size);
    else if (origin != STREAM_SEEK_SET)
        return STG_E_INVALIDFUNCTION;
    if (offset < -base)
        return STG_E_INVALIDFUNCTION;
    m_position = static_cast<ULONGLONG>(base + offset);
    if (newPosition != nullptr)
        *newPosition = m_position;
    return S_OK;
}

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease,
                              std::unique_ptr<HGlobalStream>& stream) {
    ULONGLONG size = 0;
    bool owns = deleteOnRelease != FALSE;
    if (block == nullptr) {
        block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (block == nullptr)
            return E_OUTOFMEMORY;
        owns = true;
    } else {
        size = GlobalSize(block);
    }
    stream.reset(new HGlobalStream(block, owns, size));
    return S_OK;
}

HRESULT GetHGlobalFromStream(const HGlobalStream* stream, HGLOBAL* block) {
    if (stream == nullptr || block == nullptr)
        return E_INVALIDARG;
    *block = stream->GetHGlobal();
    return S_OK;
}
