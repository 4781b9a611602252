// Under AddressSanitizer the allocators mark their free blocks and their own
// headers as unusable, so a stray read or write through an engine pointer is
// caught as it would be with malloc. Elsewhere these do nothing.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define GRX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRX_ASAN 1
#endif
#endif

#ifdef GRX_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
inline void PoisonMemory(const void* p, std::size_t n) {
    ASAN_POISON_MEMORY_REGION(p, n);
}
inline void UnpoisonMemory(const void* p, std::size_t n) {
    ASAN_UNPOISON_MEMORY_REGION(p, n);
}
// An allocator's chunks hang together through the poisoned headers, which
// the leak checker does not read: each chunk is made a root of its own, so
// the checker follows the pointers in its blocks and never reports a chunk
// after the first as lost. The allocators release their chunks themselves.
inline void KeepChunkInLeakCheck(const void* chunk) {
    __lsan_ignore_object(chunk);
}
#else
inline void PoisonMemory(const void*, std::size_t) {}
inline void UnpoisonMemory(const void*, std::size_t) {}
inline void KeepChunkInLeakCheck(const void*) {}
#endif

// Opens a header for the allocator while it works on it and closes it again.
class PoisonScope {
public:
    PoisonScope(const void* p, std::size_t n) : m_p(p), m_n(n) { UnpoisonMemory(p, n); }
    ~PoisonScope() { PoisonMemory(m_p, m_n); }
    PoisonScope(const PoisonScope&) = delete;
    PoisonScope& operator=(const PoisonScope&) = delete;

private:
    const void* m_p;
    std::size_t m_n;
};
