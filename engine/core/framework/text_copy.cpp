#include "engine/core/framework/text_copy.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/errors.h"

#include <cstring>
#include <string>

namespace {
char g_emptyText[1] = {0};
WCHAR g_emptyWText[1] = {0};

std::size_t WideLength(const WCHAR* text) {
    return std::char_traits<WCHAR>::length(text);
}

template <class T> T* OrThrow(T* p) {
    if (p == nullptr)
        ThrowMemoryException();
    return p;
}
} // namespace

char* SharedEmptyText() {
    return g_emptyText;
}
WCHAR* SharedEmptyWText() {
    return g_emptyWText;
}

char* HeapStrDupOrNull(const char* text) {
    if (text == nullptr || *text == '\0')
        return g_emptyText;
    std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(StringHeap().AllocOrNull(size));
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

char* HeapStrDup(const char* text) {
    return OrThrow(HeapStrDupOrNull(text));
}

char* MakeCharBufOrNull(const char* text, int n) {
    if (n < 0)
        n = 0;
    auto* buf = static_cast<char*>(StringHeap().AllocOrNull(static_cast<std::size_t>(n) + 1));
    if (buf == nullptr)
        return nullptr;
    std::size_t copied = text != nullptr ? strnlen(text, static_cast<std::size_t>(n)) : 0;
    std::memcpy(buf, text != nullptr ? text : "", copied);
    std::memset(buf + copied, 0, static_cast<std::size_t>(n) + 1 - copied);
    return buf;
}

char* MakeCharBuf(const char* text, int n) {
    return OrThrow(MakeCharBufOrNull(text, n));
}

char* ArenaStrDup(const char* text) {
    if (text == nullptr)
        text = "";
    std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(TextArena().Alloc(size));
    std::memcpy(copy, text, size);
    return copy;
}

void HeapStrFree(char* text) {
    if (text != g_emptyText)
        StringHeap().Free(text);
}

WCHAR* HeapWStrDupOrNull(const WCHAR* text) {
    if (text == nullptr || *text == 0)
        return g_emptyWText;
    std::size_t size = (WideLength(text) + 1) * sizeof(WCHAR);
    auto* copy = static_cast<WCHAR*>(StringHeap().AllocOrNull(size));
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

WCHAR* HeapWStrDup(const WCHAR* text) {
    return OrThrow(HeapWStrDupOrNull(text));
}

WCHAR* HeapWStrAlloc(int n) {
    if (n < 0)
        n = 0;
    auto* buf =
        static_cast<WCHAR*>(StringHeap().Alloc((static_cast<std::size_t>(n) + 1) * sizeof(WCHAR)));
    buf[0] = 0;
    buf[n] = 0;
    return buf;
}

WCHAR* HeapWStrAllocCopy(const WCHAR* source, int n) {
    WCHAR* buf = HeapWStrAlloc(n);
    if (source != nullptr && n > 0)
        std::memcpy(buf, source, static_cast<std::size_t>(n) * sizeof(WCHAR));
    buf[n < 0 ? 0 : n] = 0;
    return buf;
}

void HeapWStrFree(WCHAR* text) {
    if (text != g_emptyWText)
        StringHeap().Free(text);
}

bool HeapWStrSetText(WCHAR** text, const WCHAR* source) {
    WCHAR* copy = HeapWStrDupOrNull(source);
    if (copy == nullptr)
        return false;
    HeapWStrFree(*text);
    *text = copy;
    return true;
}

void HeapWStrAssign(WCHAR** text, const WCHAR* source) {
    if (!HeapWStrSetText(text, source))
        ThrowMemoryException();
}

void HeapWStrGrow(WCHAR** text, int n) {
    WCHAR* grown = HeapWStrAlloc(n);
    if (*text != nullptr) {
        std::size_t keep = std::min(WideLength(*text), static_cast<std::size_t>(n < 0 ? 0 : n));
        std::memcpy(grown, *text, keep * sizeof(WCHAR));
        grown[keep] = 0;
    }
    HeapWStrFree(*text);
    *text = grown;
}
