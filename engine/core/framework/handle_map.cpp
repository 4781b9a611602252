#include "engine/core/framework/handle_map.h"

#include <cstdlib>

CWSHandleMap::CWSHandleMap(int initialSize) : m_size(initialSize) {}

CWSHandleMap::~CWSHandleMap() {
    std::free(m_keys);
    std::free(m_objects);
}

int CWSHandleMap::FindSlot(std::uintptr_t h) {
    if (m_keys == nullptr)
        return -1;
    const auto mask = static_cast<std::uintptr_t>(m_size - 1);
    const int i = static_cast<int>((h * 2) & mask);
    if (m_keys[i] == h)
        return i;
    const int j = static_cast<int>((static_cast<std::uintptr_t>(i) + 1) & mask);
    if (m_keys[j] == h)
        return j;
    int freeSlot = m_keys[i] == 0 ? i : (m_keys[j] == 0 ? j : -1);
    int k = static_cast<int>((static_cast<std::uintptr_t>(i) + 2) & mask);
    for (; k != i && m_keys[k] != h;
         k = static_cast<int>((static_cast<std::uintptr_t>(k) + 1) & mask))
        if (freeSlot < 0 && m_keys[k] == 0)
            freeSlot = k;
    if (k == i)
        return freeSlot; // not in the table
    if (freeSlot >= 0) {
        m_keys[freeSlot] = m_keys[k];
        m_objects[freeSlot] = m_objects[k];
        m_keys[k] = 0;
        m_objects[k] = nullptr;
        return freeSlot;
    }
    return k;
}

void CWSHandleMap::Grow(int newSize) {
    auto* keys = static_cast<std::uintptr_t*>(
        std::calloc(static_cast<std::size_t>(newSize), sizeof(std::uintptr_t)));
    auto* objects = static_cast<CWSDynamicObject**>(
        std::calloc(static_cast<std::size_t>(newSize), sizeof(CWSDynamicObject*)));
    if (keys == nullptr || objects == nullptr) {
        std::free(keys);
        std::free(objects);
        ThrowMemoryException();
    }
    std::uintptr_t* oldKeys = m_keys;
    CWSDynamicObject** oldObjects = m_objects;
    int oldSize = m_keys != nullptr ? m_size : 0;
    m_keys = keys;
    m_objects = objects;
    m_size = newSize;
    for (int s = 0; s < oldSize; ++s) {
        if (oldKeys[s] == 0)
            continue;
        int slot = FindSlot(oldKeys[s]);
        m_keys[slot] = oldKeys[s];
        m_objects[slot] = oldObjects[s];
    }
    std::free(oldKeys);
    std::free(oldObjects);
}

CWSDynamicObject* CWSHandleMap::Lookup(std::uintptr_t handle) {
    if (handle == 0)
        return nullptr;
    int slot = FindSlot(handle);
    return slot >= 0 && m_keys[slot] == handle ? m_objects[slot] : nullptr;
}

void CWSHandleMap::SetAt(std::uintptr_t handle, CWSDynamicObject* object) {
    if (handle == 0)
        return;
    if (m_keys == nullptr)
        Grow(m_size);
    int slot;
    while ((slot = FindSlot(handle)) < 0)
        Grow(m_size * 2);
    m_keys[slot] = handle;
    m_objects[slot] = object;
}

void CWSHandleMap::RemoveKey(std::uintptr_t handle) {
    if (handle == 0)
        return;
    int slot = FindSlot(handle);
    if (slot >= 0 && m_keys[slot] == handle) {
        m_keys[slot] = 0;
        m_objects[slot] = nullptr;
    }
}

CWSDynamicObject* CWSHandleMap::FromHandle(std::uintptr_t handle) {
    if (handle == 0)
        return nullptr;
    if (CWSDynamicObject* permanent = Lookup(handle))
        return permanent;
    int index = m_nextTemporary;
    m_nextTemporary = (m_nextTemporary + 1) % kTemporaries;
    return MakeTemporary(index, handle);
}
