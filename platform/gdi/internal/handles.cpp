#include "platform/gdi/internal/handles.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace platform::gdi {
namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects;
    // Spaced out and far from small integers, so that a handle is never
    // mistaken for a count or an index.
    std::uintptr_t next = 0x10000;
};

Table& table() {
    static Table* t = new Table; // lives until exit: handles may be used from static destructors
    return *t;
}

} // namespace

void* addObject(std::shared_ptr<Object> object) {
    if (!object)
        return nullptr;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    t.next += 8;
    object->handle = reinterpret_cast<void*>(t.next);
    t.objects.emplace(t.next, std::move(object));
    return reinterpret_cast<void*>(t.next);
}

std::shared_ptr<Object> findObject(const void* handle) {
    if (!handle)
        return nullptr;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

bool removeObject(const void* handle) {
    Table& t = table();
    std::shared_ptr<Object> dropped; // destroyed outside the lock
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == t.objects.end())
        return false;
    dropped = std::move(it->second);
    t.objects.erase(it);
    return true;
}

} // namespace platform::gdi
