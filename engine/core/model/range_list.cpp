/*
 * Stores ranges so that lists of none or one need no heap block: m_ranges then points at m_inner,
 * and at a heap array from two ranges on. That comparison alone decides whether there is an array
 * to free.
 */
#include "engine/core/model/range_list.h"

#include "engine/core/framework/allocators.h"

#include <algorithm>

namespace {
void* BlockHeapAlloc(std::size_t bytes) {
    return BlockHeap().Alloc(bytes);
}

CWBRangeList::ArrayAllocator g_allocate = &BlockHeapAlloc;
} // namespace

CWBRangeList::ArrayAllocator CWBRangeList::SetArrayAllocator(ArrayAllocator allocate) {
    ArrayAllocator previous = g_allocate;
    // Null brings the block heap back. Arrays go back through BlockHeap().Free, whatever their
    // source.
    g_allocate = allocate != nullptr ? allocate : &BlockHeapAlloc;
    return previous;
}

void CWBRangeList::Append(int count, const CWBRange* ranges) {
    if (count <= 0)
        return;
    int total = m_count + count;
    if (total == 1) {
        m_inner = ranges[0];
        m_ranges = &m_inner;
    } else {
        // Allocated before any member changes, so a throw leaves the list intact.
        auto* grown =
            static_cast<CWBRange*>(g_allocate(sizeof(CWBRange) * static_cast<std::size_t>(total)));
        std::copy(m_ranges, m_ranges + m_count, grown);
        std::copy(ranges, ranges + count, grown + m_count);
        // Freed after both copies, so `ranges` may point into this list.
        if (m_ranges != &m_inner)
            BlockHeap().Free(m_ranges);
        m_ranges = grown;
    }
    m_count = total;
}

void CWBRangeList::Append(const CWBCellPos& first, const CWBCellPos& last) {
    CWBRange range;
    range.Set(first, last);
    Append(range);
}

void CWBRangeList::RemoveAll() {
    if (m_ranges != &m_inner)
        BlockHeap().Free(m_ranges);
    m_ranges = &m_inner;
    m_count = 0;
}

void CWBRangeList::CopyFrom(const CWBRangeList& other) {
    // RemoveAll would empty the source too.
    if (&other == this)
        return;
    RemoveAll();
    Append(other.m_count, other.m_ranges);
}
