#include "platform/bitmap_table.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Module {
    std::string name;
    std::vector<BitmapTableEntry> entries;
};

struct Registry {
    std::mutex mutex;
    std::vector<Module> modules; // registration order
};

// Never destroyed: tables may leave during the exit of other libraries.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

void RegisterBitmapTable(const char* module, const BitmapTableEntry* entries, size_t count) {
    Module m{module ? module : "", std::vector<BitmapTableEntry>(entries, entries + count)};
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto same = std::find_if(r.modules.begin(), r.modules.end(),
                             [&](const Module& existing) { return existing.name == m.name; });
    if (same != r.modules.end())
        *same = std::move(m);
    else
        r.modules.push_back(std::move(m));
}

void UnregisterBitmapTable(const char* module) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.modules, [&](const Module& m) { return m.name == (module ? module : ""); });
}

BitmapTableRegistration::BitmapTableRegistration(const char* module,
                                                 const BitmapTableEntry* entries, size_t count)
    : m_module(module) {
    RegisterBitmapTable(module, entries, count);
}

BitmapTableRegistration::~BitmapTableRegistration() {
    UnregisterBitmapTable(m_module);
}

std::span<const unsigned char> FindBitmapResource(UINT id) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const Module& m : r.modules)
        for (const BitmapTableEntry& e : m.entries)
            if (e.id == id && e.bytes && e.size)
                return {e.bytes, e.size};
    return {};
}
