// A workbook written back as template source, in the normalised form: one
// statement a line, each page's settings first, then its rows in order
// with their directives and cells. A cell's format becomes the known style
// it equals (or input and a style), else a style defined at the top. The
// line columns become linecolumns, endrow, row ... r, applied and line
// attributes again. Used by `tplc --dump` on a compiled template and by
// `tplc --import` on an Excel 97 draft.
#pragma once

#include "tools/tplc/tpl_styles.h"

#include <string>
#include <vector>

class CWBBook;

namespace tpl {

struct DumpOptions {
    std::string form;                   // the form the source names
    const StyleTable* styles = nullptr; // the included styles the cells may take
    std::vector<std::string> includes;  // written as "include NAME"
    bool namedPages = false;            // Ref and the bar-code pages carry their sheet names
    int digits = 3;                     // of the form's line codes
};

// The source text (UTF-8). What the source format cannot say (a truth
// value, an error constant, a colour off the palette) is written as near as
// it can be and told in *warnings.
std::string DumpSource(CWBBook& book, const DumpOptions& options,
                       std::vector<std::string>* warnings);

} // namespace tpl
