#include "engine/core/framework/res_string.h"

#include "engine/core/framework/char_tables.h"
#include "platform/string_table.h"

#include <cstring>

bool LoadEngineString(UINT id, CString& text) {
    const char* satellite = String::SatelliteModule();
    if (satellite != nullptr && LoadStringFromModule(satellite, id, text))
        return true;
    const char* engine = String::EngineModule();
    if (LoadStringFromModule(engine != nullptr ? engine : kEngineStringModule, id, text))
        return true;
    text.Empty();
    return false;
}

bool LoadStringInto(char* buffer, UINT id, int size) {
    CString text;
    LoadEngineString(id, text);
    if (size <= 0 || text.GetLength() >= size)
        return false;
    std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(text.GetLength()) + 1);
    return true;
}
