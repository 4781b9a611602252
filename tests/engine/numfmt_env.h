// Helpers of the date and number-format tests.
#pragma once

#include "numfmt_tables.h"

#include <gtest/gtest.h>

#include <string>

// Compiles in the given mode, expecting success.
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
