/*
 * Keeps one process-wide list of string tables, at most one per module name, and finds strings in
 * it by id. Registration sorts a table's entries, which the binary search in lookups depends on.
 * Every access to the list holds the registry's mutex, and a lookup fills the caller's CString
 * before letting go of it.
 */
#include "platform/string_table.h"

#include <algorithm>
#include <mutex>

namespace {

struct Module {
    std::string name;
    std::vector<StringTableEntry> entries; // sorted by id
    StringTableKind kind;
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

// The search stops at the first id not below the one asked for, so equality is checked after: with
// ids 10, 20 and 30, asking for 15 lands on 20 and gives null. The result points into the module's
// vector and holds only while the registry is locked.
const StringTableEntry* FindEntry(const Module& module, UINT id) {
    auto it = std::lower_bound(module.entries.begin(), module.entries.end(), id,
                               [](const StringTableEntry& e, UINT key) { return e.id < key; });
    return it != module.entries.end() && it->id == id ? &*it : nullptr;
}

BOOL Take(const StringTableEntry* entry, CString& text) {
    if (!entry || entry->length == 0) {
        text.Empty();
        return FALSE;
    }
    text = CString(entry->text, static_cast<int>(entry->length));
    return TRUE;
}

} // namespace

void RegisterStringTable(const char* module, const StringTableEntry* entries, size_t count,
                         StringTableKind kind) {
    Module m{module ? module : "", std::vector<StringTableEntry>(entries, entries + count), kind};
    // Stable, so of two entries sharing an id the one given first stays first and is the one
    // FindEntry returns.
    std::stable_sort(
        m.entries.begin(), m.entries.end(),
        [](const StringTableEntry& a, const StringTableEntry& b) { return a.id < b.id; });
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (Module& existing : r.modules) {
        if (existing.name == m.name) {
            // Replacing in place keeps the module's turn in the search order of LoadString.
            existing = std::move(m);
            return;
        }
    }
    r.modules.push_back(std::move(m));
}

void UnregisterStringTable(const char* module) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.modules, [&](const Module& m) { return m.name == (module ? module : ""); });
}

std::vector<std::string> RegisteredStringTables() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const Module& m : r.modules)
        names.push_back(m.name);
    return names;
}

StringTableRegistration::StringTableRegistration(const char* module,
                                                 const StringTableEntry* entries, size_t count,
                                                 StringTableKind kind)
    : m_module(module) {
    RegisterStringTable(module, entries, count, kind);
}

StringTableRegistration::~StringTableRegistration() {
    UnregisterStringTable(m_module.c_str());
}

BOOL LoadString(UINT id, CString& text) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (StringTableKind kind : {StringTableKind::Program, StringTableKind::Library}) {
        for (const Module& m : r.modules) {
            if (m.kind != kind)
                continue;
            const StringTableEntry* e = FindEntry(m, id);
            // An entry of length 0 does not end the search; a later table may still supply the id.
            if (e && e->length > 0)
                return Take(e, text);
        }
    }
    return Take(nullptr, text);
}

// Looks in the named module alone, with no fallback to others; null means the empty name.
BOOL LoadStringFromModule(const char* module, UINT id, CString& text) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const Module& m : r.modules)
        if (m.name == (module ? module : ""))
            return Take(FindEntry(m, id), text);
    return Take(nullptr, text);
}

CString LoadResourceString(UINT id) {
    CString text;
    LoadString(id, text);
    return text;
}
