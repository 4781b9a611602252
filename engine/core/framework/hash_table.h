// CWSHashTable: a chained hash table of self-hashing elements. It tolerates
// long chains (32 elements a bucket on average) before it grows, and then
// grows to about 16 a bucket.
#pragma once

#include "platform/types.h"

class CWSHashElement {
public:
    virtual ~CWSHashElement() = default;
    virtual bool Equals(const CWSHashElement& other) const = 0;
    virtual DWORD Hash() const = 0;

private:
    friend class CWSHashTable;
    CWSHashElement* m_next = nullptr;
    DWORD m_hash = 0;
};

class CWSHashTable {
public:
    CWSHashTable();
    ~CWSHashTable(); // deletes the elements
    CWSHashTable(const CWSHashTable&) = delete;
    CWSHashTable& operator=(const CWSHashTable&) = delete;

    CWSHashElement* Find(CWSHashElement& probe);
    // Answers the element in the table: an equal one already there (the new
    // one is then deleted when deleteIfPresent is set), or the new one.
    // Throws CWSMemoryException when the buckets cannot grow.
    CWSHashElement* Insert(CWSHashElement* element, bool deleteIfPresent);

    int GetCount() const { return m_count; }
    int GetBucketCount() const { return m_buckets; }

    class Iterator {
    public:
        CWSHashElement* operator*() const { return m_element; }
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return m_element != other.m_element; }

    private:
        friend class CWSHashTable;
        Iterator(const CWSHashTable* table, int bucket, CWSHashElement* element)
            : m_table(table), m_bucket(bucket), m_element(element) {}
        void SkipEmpty();
        const CWSHashTable* m_table;
        int m_bucket;
        CWSHashElement* m_element;
    };
    Iterator begin() const;
    Iterator end() const { return Iterator(this, m_buckets, nullptr); }

private:
    CWSHashElement* FindInChain(const CWSHashElement& probe) const;
    void Regrow();

    int m_buckets;
    DWORD m_mask;
    CWSHashElement** m_heads;
    int m_count = 0;
};
