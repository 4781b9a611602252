// CWBPtrArray: a dynamic array of pointers in the array heap, the base of
// the engine's tables and rows. It grows by a sixth of its length (4 to
// 1,024 items at a time) and never past its maximum index + 1.
#pragma once

#include <algorithm>

class CWBPtrArray {
public:
    enum SizeFlags : unsigned {
        kExact = 1,   // capacity becomes exactly the new size
        kNoThrow = 2, // answer false instead of throwing CWSMemoryException
    };

    CWBPtrArray() = default;
    // Frees the item array only: a derived class that owns its items empties
    // itself (SetSize(0)) in its own destructor.
    virtual ~CWBPtrArray();
    CWBPtrArray(const CWBPtrArray&) = delete;
    CWBPtrArray& operator=(const CWBPtrArray&) = delete;

    // Largest index the array may hold (255 for a row, 65,535 for a book).
    virtual int MaxIndex() const = 0;
    // Called for each non-null item that shrinking removes.
    virtual void DeleteItem(void* item);

    // New slots are null. Growing past MaxIndex() + 1 is refused like a
    // failed allocation.
    bool SetSize(int size, unsigned flags = 0);
    // Room for `capacity` items (at most MaxIndex() + 1) without changing
    // the size, for an array whose final size is known ahead: it then grows
    // in one step. False when the room could not be had; nothing changes.
    bool Reserve(int capacity);

    int GetSize() const { return m_length; }
    int GetCapacity() const { return m_capacity; }
    void* GetAt(int index) const { return m_items[index]; }
    void SetAt(int index, void* item) { m_items[index] = item; }
    void** GetData() const { return m_items; }

    // The capacity that growing an array of `length` items and `capacity`
    // slots to `wanted` items asks for.
    static int GrownCapacity(int length, int capacity, int wanted, int maxIndex);

protected:
    // SetSize(size) for a size from the length up to the room already held,
    // which the caller has checked against MaxIndex(): nothing to delete or
    // move, so a row filled cell by cell into its reserved room pays no call.
    void LengthenWithinCapacity(int size) {
        std::fill(m_items + m_length, m_items + size, nullptr);
        m_length = size;
    }

    void** m_items = nullptr;
    int m_length = 0;
    int m_capacity = 0;
};
