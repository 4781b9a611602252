#include "engine/core/framework/conv_buf.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/errors.h"
#include "platform/codepages.h"

CWSConvBuf::~CWSConvBuf() {
    for (WCHAR* b : m_buffer)
        StringHeap().Free(b);
}

WCHAR* CWSConvBuf::Grow(int slot, int n) {
    if (m_buffer[slot] != nullptr)
        m_buffer[slot][0] = 0;
    int capacity = m_capacity[slot];
    if (capacity >= n + 1)
        return m_buffer[slot];
    while (capacity < n + 1)
        capacity += capacity < 4'096 ? 4'096 : 512;
    void* block = m_buffer[slot];
    if (!StringHeap().Resize(&block, static_cast<std::size_t>(capacity) * sizeof(WCHAR)))
        ThrowMemoryException();
    m_buffer[slot] = static_cast<WCHAR*>(block);
    m_buffer[slot][0] = 0;
    m_capacity[slot] = capacity;
    return m_buffer[slot];
}

WCHAR* CWSConvBuf::FromCodePage(int slot, UINT codePage, const char* bytes, int n) {
    WCHAR* out = Grow(slot, n);
    int units = n > 0 ? MultiByteToWideChar(codePage, 0, bytes, n, out, n) : 0;
    out[units] = 0;
    return out;
}

WCHAR* CWSConvBuf::Widen(int slot, const char* bytes, int n) {
    WCHAR* out = Grow(slot, n);
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
    out[n < 0 ? 0 : n] = 0;
    return out;
}

char* CWSConvBuf::ToCodePage(int slot, UINT codePage, const WCHAR* units, int n) {
    auto* out = reinterpret_cast<char*>(Grow(slot, n));
    int bytes =
        n > 0 ? WideCharToMultiByte(codePage, 0, units, n, out, 2 * n, nullptr, nullptr) : 0;
    out[bytes] = '\0';
    return out;
}

char* CWSConvBuf::Cut(int slot, const WCHAR* units, int n) {
    auto* out = reinterpret_cast<char*>(Grow(slot, n));
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<char>(units[i] & 0xFF);
    out[n < 0 ? 0 : n] = '\0';
    return out;
}
