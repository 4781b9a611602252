#include "platform/window/core.h"

#include "platform/window/message_queue.h"

#include <map>
#include <mutex>

namespace wincore {

namespace {

constexpr ATOM kFirstAtom = 0xC000;
constexpr ATOM kLastAtom = 0xFFFF;

struct AtomTable {
    std::mutex mutex;
    std::map<std::string, ATOM> atoms;
    unsigned next = kFirstAtom;
};

AtomTable& Table() {
    static AtomTable* table = new AtomTable;
    return *table;
}

std::string Folded(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

} // namespace

ATOM AddAtom(const std::string& name) {
    if (name.empty())
        return 0;
    AtomTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::string key = Folded(name);
    auto it = t.atoms.find(key);
    if (it != t.atoms.end())
        return it->second;
    if (t.next > kLastAtom)
        return 0;
    ATOM atom = static_cast<ATOM>(t.next++);
    t.atoms.emplace(key, atom);
    return atom;
}

ATOM FindAtom(const std::string& name) {
    AtomTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.atoms.find(Folded(name));
    return it == t.atoms.end() ? 0 : it->second;
}

} // namespace wincore

UINT RegisterWindowMessage(LPCSTR name) {
    return name ? wincore::AddAtom(name) : 0;
}
