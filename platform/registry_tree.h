// The registry's keys and values in memory, and the text file one root is
// kept in. Names keep their case; look-ups go through the folded name.
//
// The file is UTF-8 text of our own:
//   # comment
//   key "Software\\brimwell\\Harbinlow T2 2025.2"
//   value "INSTALLDIR" sz "/opt/harbinlow"
//   value "Count" dword 42
//   value "Layout" binary 0a1b2c
//   value "Odd" type11 0011223344556677
// Quoted text uses \\ \" \0 and \xHH escapes; key paths are relative to the
// root and '\' separates their parts. String values are kept without their
// terminating zero. Lines that do not parse are skipped.
#pragma once

#include "platform/types.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

std::string Fold(std::string_view name);

struct Value {
    std::string name;
    DWORD type = 0;
    std::string data;
};

struct Key {
    std::string name;
    std::vector<Value> values;                           // in the order they were made
    std::map<std::string, std::unique_ptr<Key>> subkeys; // by folded name

    Key* Subkey(std::string_view name) const;
    Key& MakeSubkey(std::string_view name);
    const Value* FindValue(std::string_view name) const;
    void SetValue(std::string_view name, DWORD type, std::string data);
    bool RemoveValue(std::string_view name);
};

// The parts of a key path ('\' separated; empty parts dropped).
std::vector<std::string> SplitPath(std::string_view path);

std::string Serialize(const Key& root);
std::unique_ptr<Key> Parse(std::string_view text);

} // namespace registry
