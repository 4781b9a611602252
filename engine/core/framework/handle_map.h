// CWSHandleMap: ties system handles (windows, device contexts) to the
// framework objects that wrap them. Open addressing in a power-of-two table
// that doubles only when full; an entry found late moves forward into the
// first free slot seen on the way, so lookups stay near the home slot.
// A key of 0 marks an empty slot.
#pragma once

#include "engine/core/framework/errors.h"

#include <cstdint>

class CWSHandleMap {
public:
    static constexpr int kTemporaries = 8;

    explicit CWSHandleMap(int initialSize);
    virtual ~CWSHandleMap();
    CWSHandleMap(const CWSHandleMap&) = delete;
    CWSHandleMap& operator=(const CWSHandleMap&) = delete;

    CWSDynamicObject* Lookup(std::uintptr_t handle);
    // Stores the pair, replacing the object of a handle already there.
    // Throws CWSMemoryException when the table cannot grow.
    void SetAt(std::uintptr_t handle, CWSDynamicObject* object);
    void RemoveKey(std::uintptr_t handle);
    // Null for a null handle; the registered object; otherwise the next of
    // the eight temporary objects, which takes the handle. A temporary
    // object is valid until eight further temporary look-ups.
    CWSDynamicObject* FromHandle(std::uintptr_t handle);

    int GetTableSize() const { return m_size; }
    std::uintptr_t GetKeyAt(int slot) const { return m_keys[slot]; }

protected:
    // Makes temporary object `index` the wrapper of handle and answers it.
    virtual CWSDynamicObject* MakeTemporary(int index, std::uintptr_t handle) = 0;

private:
    int FindSlot(std::uintptr_t handle);
    void Grow(int newSize);

    int m_size; // a power of two; the arrays exist once the first pair is stored
    std::uintptr_t* m_keys = nullptr;
    CWSDynamicObject** m_objects = nullptr;
    int m_nextTemporary = 0;
};
