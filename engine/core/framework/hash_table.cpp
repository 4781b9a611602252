#include "engine/core/framework/hash_table.h"

#include "engine/core/framework/errors.h"

#include <cstdlib>

namespace {
CWSHashElement** NewBuckets(int count) {
    auto** heads = static_cast<CWSHashElement**>(
        std::calloc(static_cast<std::size_t>(count), sizeof(CWSHashElement*)));
    if (heads == nullptr)
        ThrowMemoryException();
    return heads;
}
} // namespace

CWSHashTable::CWSHashTable() : m_buckets(256), m_mask(255), m_heads(NewBuckets(256)) {}

CWSHashTable::~CWSHashTable() {
    for (int b = 0; b < m_buckets; ++b) {
        for (CWSHashElement* e = m_heads[b]; e != nullptr;) {
            CWSHashElement* next = e->m_next;
            delete e;
            e = next;
        }
    }
    std::free(m_heads);
}

CWSHashElement* CWSHashTable::FindInChain(const CWSHashElement& probe) const {
    for (CWSHashElement* e = m_heads[probe.m_hash & m_mask]; e != nullptr; e = e->m_next)
        if (e->m_hash == probe.m_hash && e->Equals(probe))
            return e;
    return nullptr;
}

CWSHashElement* CWSHashTable::Find(CWSHashElement& probe) {
    probe.m_hash = probe.Hash();
    return FindInChain(probe);
}

CWSHashElement* CWSHashTable::Insert(CWSHashElement* element, bool deleteIfPresent) {
    element->m_hash = element->Hash();
    if (CWSHashElement* present = FindInChain(*element)) {
        if (deleteIfPresent)
            delete element;
        return present;
    }
    CWSHashElement*& head = m_heads[element->m_hash & m_mask];
    element->m_next = head;
    head = element;
    ++m_count;
    if (m_count > 32 * m_buckets)
        Regrow();
    return element;
}

void CWSHashTable::Regrow() {
    int buckets = m_buckets;
    while (16 * buckets < m_count)
        buckets *= 2;
    CWSHashElement** heads = NewBuckets(buckets);
    auto mask = static_cast<DWORD>(buckets - 1);
    for (int b = 0; b < m_buckets; ++b) {
        for (CWSHashElement* e = m_heads[b]; e != nullptr;) {
            CWSHashElement* next = e->m_next;
            e->m_next = heads[e->m_hash & mask];
            heads[e->m_hash & mask] = e;
            e = next;
        }
    }
    std::free(m_heads);
    m_heads = heads;
    m_buckets = buckets;
    m_mask = mask;
}

CWSHashTable::Iterator CWSHashTable::begin() const {
    Iterator it(this, 0, m_heads[0]);
    it.SkipEmpty();
    return it;
}

CWSHashTable::Iterator& CWSHashTable::Iterator::operator++() {
    m_element = m_element->m_next;
    SkipEmpty();
    return *this;
}

void CWSHashTable::Iterator::SkipEmpty() {
    while (m_element == nullptr && ++m_bucket < m_table->m_buckets)
        m_element = m_table->m_heads[m_bucket];
    if (m_element == nullptr)
        m_bucket = m_table->m_buckets;
}
