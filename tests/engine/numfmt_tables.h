// The engine tables the date and number-format tests and fuzz targets read:
// character tables, regional settings, then the start-up list, whose steps
// build the format vocabulary, the DOLLAR template and the date names; once
// per process, as the engine's start-up does. The C locale comes from the environment, so a run
// under LC_ALL=de_DE shows that nothing reads it.
#pragma once

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "engine/core/numfmt/builtin_formats.h"
#include "engine/core/numfmt/date_names.h"
#include "engine/core/numfmt/fmt_out.h"
#include "engine/core/numfmt/format_chars.h"
#include "engine/core/numfmt/num_fmt.h"
#include "engine/view/startup_list.h"

#include <clocale>
#include <cstdlib>
#include <string>

inline void EnsureNumFmtTables() {
    static const bool ready = [] {
        std::setlocale(LC_ALL, "");
        String::Init(nullptr, "GRX", false);
        TheLocale().Init();
        return RunStartupInits(); // steps 5, 6 and 7 fill the tables
    }();
    (void)ready;
}

// The fuzz targets' check: a broken promise ends the run.
inline void AbortUnless(bool condition) {
    if (!condition)
        std::abort();
}
