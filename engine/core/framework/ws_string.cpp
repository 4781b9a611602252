#include "engine/core/framework/ws_string.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/char_buf.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/text_copy.h"

#include <cstdlib>
#include <cstring>
#include <string>

CWSString::CWSString() : m_text(SharedEmptyText()), m_length(0), m_capacity(0), m_flags(0) {}

CWSString::~CWSString() {
    m_flags = 0;
    Empty();
}

void CWSString::Empty() {
    HeapStrFree(m_text);
    m_text = SharedEmptyText();
    m_length = 0;
    m_capacity = 0;
}

void CWSString::Reserve(int count) {
    if (m_capacity >= count)
        return;
    int capacity = m_capacity;
    while (capacity < count)
        capacity += 32;
    auto* grown = static_cast<char*>(StringHeap().Alloc(static_cast<std::size_t>(capacity)));
    std::memcpy(grown, m_text, static_cast<std::size_t>(m_length) + 1);
    HeapStrFree(m_text);
    m_text = grown;
    m_capacity = capacity;
}

const char* CWSString::Assign(const char* text) {
    if (text == nullptr || *text == '\0') {
        Empty();
        return m_text;
    }
    std::string copy(text); // text may lie in this string's own buffer
    Reserve(static_cast<int>(copy.size()) + 1);
    std::memcpy(m_text, copy.c_str(), copy.size() + 1);
    m_length = static_cast<int>(copy.size());
    return m_text;
}

const char* CWSString::Append(const char* text) {
    if (text == nullptr || *text == '\0')
        return m_text;
    std::string copy(text); // text may lie in this string's own buffer
    int length = m_length + static_cast<int>(copy.size());
    Reserve(length + 1);
    std::memcpy(m_text + m_length, copy.c_str(), copy.size() + 1);
    m_length = length;
    return m_text;
}

bool CWSString::LoadString(UINT stringId) {
    Empty();
    CWSCharBuf loaded;
    int length = loaded.LoadString(stringId, 256);
    if (length == 0) {
        loaded.Free();
        return false;
    }
    m_text = loaded.Get();
    m_length = length;
    m_capacity = length + 1;
    return true;
}

CWSSizedText::CWSSizedText(int size, const char* text) : m_text(nullptr), m_size(size) {
    if (size <= 0)
        return;
    m_text = static_cast<char*>(std::malloc(static_cast<std::size_t>(size)));
    if (m_text == nullptr)
        ThrowMemoryException();
    std::size_t n = text != nullptr ? strnlen(text, static_cast<std::size_t>(size) - 1) : 0;
    std::memcpy(m_text, text != nullptr ? text : "", n);
    m_text[n] = '\0';
}

CWSSizedText::~CWSSizedText() {
    std::free(m_text);
}
