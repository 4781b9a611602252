// Reads a template source into its model: the statements' shapes, their
// words and numbers, the repeated blocks and the included style files.
// What the statements mean together (the forms list, styles, formulas) is
// checked later.
#pragma once

#include "tools/tplc/tpl_diag.h"
#include "tools/tplc/tpl_model.h"

#include <functional>
#include <string>
#include <string_view>

namespace tpl {

// Reads a source file by its path relative to the source folder (UTF-8
// bytes); false when there is none.
using SourceLoader = std::function<bool(const std::string& path, std::string& text)>;

// The most statements repeated blocks may make of one source.
inline constexpr std::size_t kMaxStatements = 500'000;

// False when any error was reported.
bool ParseTemplate(const std::string& file, std::string_view utf8, const SourceLoader& load,
                   Template& out, Diagnostics& diag);
// An included file ("styles.tpl"): "tpl 1" and style statements only.
bool ParseStyleFile(const std::string& file, std::string_view utf8, std::vector<StyleDef>& styles,
                    Diagnostics& diag);

} // namespace tpl
