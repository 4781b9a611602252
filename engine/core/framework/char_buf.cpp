#include "engine/core/framework/char_buf.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/framework/text_copy.h"

#include <algorithm>
#include <cstring>

void CWSCharBuf::Free() {
    if (m_p != nullptr)
        HeapStrFree(m_p);
    m_p = nullptr;
}

char* CWSCharBuf::NextChar() {
    return StrOps().CursorNext(&m_p);
}
char* CWSCharBuf::PreDec() {
    return --m_p;
}
int CWSCharBuf::GetLength() const {
    return StrOps().Length(m_p) + 1;
}

CWSCharBuf& CWSCharBuf::CopyFrom(const char* text) {
    StrOps().Copy(m_p, text);
    return *this;
}

CWSCharBuf& CWSCharBuf::CopyEnd(const char* text) {
    m_p = StrOps().Copy(m_p, text).end;
    return *this;
}

CWSCharBuf& CWSCharBuf::CopyNEnd(const char* text, int n) {
    m_p = StrOps().CopyN(m_p, text, n);
    return *this;
}

CWSCharBuf& CWSCharBuf::PutChar(unsigned ch) {
    m_p = StrOps().PutChar(m_p, ch);
    return *this;
}

CWSCharBuf& CWSCharBuf::PutByteEnd(unsigned ch) {
    m_p = StrOps().PutCharEnd(m_p, ch);
    return *this;
}

void CWSCharBuf::Insert(const char* text) {
    std::size_t n = std::strlen(text);
    std::memmove(m_p + n, m_p, std::strlen(m_p) + 1);
    std::memcpy(m_p, text, n);
}

void CWSCharBuf::Delete(int n) {
    StrOps().RemoveFront(m_p, n);
}

CWSCharBuf CWSCharBuf::SkipPrefixNoCase(const char* prefix) const {
    return CWSCharBuf(const_cast<char*>(StrOps().SkipPrefixNoCase(prefix, m_p)));
}

CWSCharBuf CWSCharBuf::SkipSpaces() const {
    char* p = m_p;
    while (*p != '\0' && StrOps().IsType(StrOps().CharUnder(p), kCharSpace))
        StrOps().CursorNext(&p);
    return CWSCharBuf(p);
}

bool CWSCharBuf::SetText(const char* text) {
    char* copy = HeapStrDupOrNull(text);
    if (copy == nullptr)
        return false;
    Free();
    m_p = copy;
    return true;
}

void CWSCharBuf::Assign(const char* text) {
    if (!SetText(text))
        ThrowMemoryException();
}

int CWSCharBuf::LoadString(UINT stringId, int step) {
    Free();
    CString text;
    LoadEngineString(stringId, text);
    step = std::max(step, 2);
    // The buffer grows by a step while the text fills it.
    int size = step;
    while (text.GetLength() >= size - 1)
        size += step;
    m_p = static_cast<char*>(StringHeap().Alloc(static_cast<std::size_t>(size)));
    std::memcpy(m_p, text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1);
    return text.GetLength();
}
