// The engine tables the date and number-format tests read: character
// tables, regional settings, the format vocabulary, the DOLLAR template and
// the date names, built once per process as the engine's start-up does.
// The C locale comes from the environment, so a run under LC_ALL=de_DE
// shows that nothing reads it.
#pragma once

#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "engine/core/numfmt/builtin_formats.h"
#include "engine/core/numfmt/date_names.h"
#include "engine/core/numfmt/fmt_out.h"
#include "engine/core/numfmt/format_chars.h"
#include "engine/core/numfmt/num_fmt.h"

#include <clocale>
#include <string>

inline void EnsureNumFmtTables() {
    static const bool ready = [] {
        std::setlocale(LC_ALL, "");
        String::Init(nullptr, "GRX", false);
        TheLocale().Init();
        InitFormatCharacters();
        PrepareCurrencyTemplate();
        InitDateNames();
        return true;
    }();
    (void)ready;
}

// Compiles in the given mode; an empty optional-like text on failure.
inline CWBNumFmt CompiledOrFail(const char* code, int mode = 2) {
    CWBNumFmt f;
    int error = -1;
    EXPECT_TRUE(f.Compile(code, &error, mode)) << code << " fails at " << error;
    return f;
}

// The shown text of a number under a code, with every blank of the skip
// list written as one space at its place (the peers show blanks so).
inline std::string ShownWithBlanks() {
    const FmtOutput& out = FmtOut();
    std::string text(out.text, static_cast<std::size_t>(out.length));
    for (auto it = out.skips.rbegin(); it != out.skips.rend(); ++it)
        text.insert(static_cast<std::size_t>(it->pos), 1, ' ');
    return text;
}

inline std::string Shown(const char* code, double value) {
    CWBNumFmt f = CompiledOrFail(code);
    f.Format(FmtValue::Number(value));
    return std::string(FmtOut().text, static_cast<std::size_t>(FmtOut().length));
}
