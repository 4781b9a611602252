#include "engine/core/framework/ptr_array.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/errors.h"

#include <algorithm>

CWBPtrArray::~CWBPtrArray() {
    ArrayHeap().Free(m_items);
}

void CWBPtrArray::DeleteItem(void*) {}

int CWBPtrArray::GrownCapacity(int length, int capacity, int wanted, int maxIndex) {
    int step = std::clamp(length / 6, 4, 1024);
    return std::min(std::max(capacity + step, wanted), maxIndex + 1);
}

bool CWBPtrArray::Reserve(int capacity) {
    capacity = std::min(capacity, MaxIndex() + 1);
    if (capacity <= m_capacity)
        return true;
    if (!ArrayHeap().ResizeArray(&m_items, m_length, &capacity))
        return false;
    m_capacity = capacity;
    return true;
}

bool CWBPtrArray::SetSize(int size, unsigned flags) {
    auto refuse = [flags]() {
        if (!(flags & kNoThrow))
            ThrowMemoryException();
        return false;
    };
    if (size < 0 || size > MaxIndex() + 1)
        return refuse();

    for (int i = size; i < m_length; ++i) {
        if (m_items[i] != nullptr)
            DeleteItem(m_items[i]);
        m_items[i] = nullptr;
    }
    int kept = std::min(m_length, size);

    int wantedCapacity = m_capacity;
    if (flags & kExact)
        wantedCapacity = size;
    else if (size > m_capacity)
        wantedCapacity = GrownCapacity(m_length, m_capacity, size, MaxIndex());
    else if (size < m_length)
        wantedCapacity = size;

    if (wantedCapacity != m_capacity) {
        int capacity = wantedCapacity;
        if (ArrayHeap().ResizeArray(&m_items, kept, &capacity)) {
            m_capacity = capacity;
        } else if (size > m_capacity) {
            m_length = kept;
            return refuse();
        }
    }
    std::fill(m_items + kept, m_items + size, nullptr);
    m_length = size;
    return true;
}
