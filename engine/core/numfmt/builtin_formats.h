// The 64 built-in number formats every book starts with, resolved once per
// process from their templates and the regional settings; the three
// default formats of a book; and the currency template of DOLLAR.
#pragma once

#include "engine/core/numfmt/format_builders.h"
#include "engine/core/numfmt/num_fmt.h"
#include "platform/types.h"

#include <array>
#include <string>

inline constexpr int kBuiltinFormatCount = 64;

struct BuiltinFormatRow {
    FormatBuilder builder = FormatBuilder::None;
    bool alias = false;
    int aliasIndex = -1;
    std::string templateText;
    std::string finalText;
};

// The table as resolved at first use.
const std::array<BuiltinFormatRow, kBuiltinFormatCount>& BuiltinFormats();
// Reads a template from a string resource and completes it; an override
// resource holding ";" gives the empty text (the row stays).
std::string ResolveBuiltinFormat(UINT stringId);
// A new book's 64 entries, compiled in mode 2 with their alias flags.
void MakeBuiltinEntries(std::array<CWBNumFmtEntry, kBuiltinFormatCount>& entries);
// A new book's default date-and-time, date and time formats, with
// automatic decimals of seconds.
void MakeDefaultFormats(CWBNumFmt& dateTime, CWBNumFmt& date, CWBNumFmt& time);

// The start-up step: prepares engine string 12143 for DOLLAR.
bool PrepareCurrencyTemplate();
// "$"#,##0%s;\-"$"#,##0%s with the delivered settings.
const std::string& DollarTemplate();
