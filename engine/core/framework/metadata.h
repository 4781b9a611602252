// Reads and writes of the allocators' own headers. The headers stay poisoned
// between calls (see poison.h), so each access opens the few bytes it needs.
#pragma once

#include "engine/core/framework/poison.h"

template <class T> T LoadMeta(const void* p) {
    UnpoisonMemory(p, sizeof(T));
    T value = *static_cast<const T*>(p);
    PoisonMemory(p, sizeof(T));
    return value;
}

template <class T> void StoreMeta(void* p, const T& value) {
    UnpoisonMemory(p, sizeof(T));
    *static_cast<T*>(p) = value;
    PoisonMemory(p, sizeof(T));
}
