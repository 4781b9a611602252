// The window and DC maps: handle maps whose eight temporary objects are
// wrappers of the map's own kind, handed a handle in turn.
#pragma once

#include "engine/core/framework/handle_map.h"

#include <cstdint>

template <class Wrapper, class Handle> class CWSObjectMap : public CWSHandleMap {
public:
    explicit CWSObjectMap(int initialSize) : CWSHandleMap(initialSize) {}

    Wrapper* Find(Handle handle) {
        return handle == nullptr ? nullptr : static_cast<Wrapper*>(Lookup(Key(handle)));
    }
    Wrapper* FindOrTemporary(Handle handle) {
        return static_cast<Wrapper*>(FromHandle(Key(handle)));
    }
    void Add(Handle handle, Wrapper* wrapper) { SetAt(Key(handle), wrapper); }
    void Remove(Handle handle) { RemoveKey(Key(handle)); }

protected:
    CWSDynamicObject* MakeTemporary(int index, std::uintptr_t handle) override {
        m_temporaries[index].SetTemporaryHandle(reinterpret_cast<Handle>(handle));
        return &m_temporaries[index];
    }

private:
    static std::uintptr_t Key(Handle handle) { return reinterpret_cast<std::uintptr_t>(handle); }
    Wrapper m_temporaries[kTemporaries];
};
