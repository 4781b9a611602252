#include "platform/bitmap_table.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct BitmapModule {
    std::string name;
    std::vector<BitmapTableEntry> entries;
};

struct BitmapRegistry {
    std::mutex mutex;
    std::vector<BitmapModule> modules; // registration order
};

// Never destroyed: tables may leave during the exit of other libraries.
BitmapRegistry& TheBitmapRegistry() {
    static BitmapRegistry* registry = new BitmapRegistry;
    return *registry;
}

} // namespace

void RegisterBitmapTable(const char* module, const BitmapTableEntry* entries, size_t count) {
    BitmapModule m{module ? module : "", std::vector<BitmapTableEntry>(entries, entries + count)};
    BitmapRegistry& r = TheBitmapRegistry();
    std::lock_guard lock(r.mutex);
    auto same = std::find_if(r.modules.begin(), r.modules.end(),
                             [&](const BitmapModule& existing) { return existing.name == m.name; });
    if (same != r.modules.end())
        *same = std::move(m);
    else
        r.modules.push_back(std::move(m));
}

void UnregisterBitmapTable(const char* module) {
    BitmapRegistry& r = TheBitmapRegistry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.modules,
                  [&](const BitmapModule& m) { return m.name == (module ? module : ""); });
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
    BitmapRegistry& r = TheBitmapRegistry();
    std::lock_guard lock(r.mutex);
    for (const BitmapModule& m : r.modules)
        for (const BitmapTableEntry& e : m.entries)
            if (e.id == id && e.bytes && e.size)
                return {e.bytes, e.size};
    return {};
}
