// String tables: each deliverable keeps its texts (Windows-1252) in a table
// keyed by the resource number. The build turns a text file into a C++
// table (tools/strtable, CMake harbinlow_string_table) that registers itself
// under its module name when its library is loaded and leaves when it is
// unloaded. Look-ups walk the program's modules in the order they registered,
// then the libraries' modules in the order they registered.
#pragma once

#include "platform/cstring.h"
#include "platform/export.h"
#include "platform/types.h"

#include <string>
#include <vector>

struct StringTableEntry {
    UINT id;
    const char* text;
    UINT length; // bytes of text, without a terminator
};

// Whose texts a table holds. A library loads (and registers) before the
// program that uses it, yet its texts stand behind the program's, as a
// class library's extension modules sit behind the program on the resource
// chain: a library never hides the program's text of the same number.
enum class StringTableKind { Program, Library };

// Registers a table under a module name; the entries must outlive the
// registration. Registering a name again replaces that module's table in
// its place in the order.
PLATFORM_API void RegisterStringTable(const char* module, const StringTableEntry* entries,
                                      size_t count,
                                      StringTableKind kind = StringTableKind::Program);
PLATFORM_API void UnregisterStringTable(const char* module);
PLATFORM_API std::vector<std::string> RegisteredStringTables();

// Registration for the life of a static object (what generated tables use).
class PLATFORM_API StringTableRegistration {
public:
    StringTableRegistration(const char* module, const StringTableEntry* entries, size_t count,
                            StringTableKind kind = StringTableKind::Program);
    ~StringTableRegistration();
    StringTableRegistration(const StringTableRegistration&) = delete;
    StringTableRegistration& operator=(const StringTableRegistration&) = delete;

private:
    std::string m_module;
};

// The first non-empty text of that id in the search order above. FALSE (and
// an empty text) when no module has a non-empty text of that id,
// as the system's loader treats an empty string resource as missing.
PLATFORM_API BOOL LoadString(UINT id, CString& text);
PLATFORM_API BOOL LoadStringFromModule(const char* module, UINT id, CString& text);
// The text, or an empty text.
PLATFORM_API CString LoadResourceString(UINT id);
