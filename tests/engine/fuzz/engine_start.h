// What the workbook fuzz targets start once per process, as the engine's
// start-up does: the strings and the format and date tables.
#pragma once

#include "../numfmt_tables.h"

#include "engine/core/framework/res_string.h"

#include <cstdlib>

inline void StartBookEngine() {
    static const bool started = [] {
        if (String::Init(nullptr, kEngineStringModule, true) != 1)
            return false;
        EnsureNumFmtTables();
        return true;
    }();
    if (!started)
        std::abort();
}
