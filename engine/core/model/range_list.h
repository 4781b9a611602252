// CWBRangeList: a list of ranges. One range lives inside the object; two
// or more live in an array in the block heap.
#pragma once

#include "engine/core/model/ranges.h"

#include <cstddef>

class CWBRangeList {
public:
    CWBRangeList() = default;
    ~CWBRangeList() { RemoveAll(); }
    CWBRangeList(const CWBRangeList&) = delete;
    CWBRangeList& operator=(const CWBRangeList&) = delete;

    // Throw CWSMemoryException when the array cannot grow; the list then
    // holds what it held before.
    void Append(int count, const CWBRange* ranges);
    void Append(const CWBRange& range) { Append(1, &range); }
    void Append(const CWBCellPos& first, const CWBCellPos& last);
    void RemoveAll();
    void CopyFrom(const CWBRangeList& other);

    int GetCount() const { return m_count; }
    const CWBRange& operator[](int i) const { return m_ranges[i]; }
    CWBRange& operator[](int i) { return m_ranges[i]; }
    const CWBRange* begin() const { return m_ranges; }
    const CWBRange* end() const { return m_ranges + m_count; }

    // Where arrays of two or more ranges come from (the block heap; it
    // throws CWSMemoryException). Tests swap in a failing source; the
    // answer is the previous one.
    using ArrayAllocator = void* (*)(std::size_t bytes);
    static ArrayAllocator SetArrayAllocator(ArrayAllocator allocate);

private:
    int m_count = 0;
    CWBRange* m_ranges = &m_inner;
    CWBRange m_inner;
};
