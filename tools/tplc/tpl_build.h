// Builds a template's pages into a workbook through the engine's C++
// interface: cells, formats, the line columns, sizes, window and page
// setup, names and merged areas. Everything the statements mean together
// is checked on the way: the styles a cell names, its formulas (which parse
// and name only the sheets the scope allows), its line items, and clashes
// between statements.
#pragma once

#include "tools/tplc/tpl_diag.h"
#include "tools/tplc/tpl_facts.h"
#include "tools/tplc/tpl_model.h"
#include "tools/tplc/tpl_styles.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class CWBBook;
class CWBSheet;

namespace tpl {

struct BuildScope {
    int digits = 3;                      // of the form's line codes
    std::vector<std::string> sheets;     // the sheet of each page, which the book holds
    std::set<std::string> formulaSheets; // sheets a cell formula may name
    const char* foreignSheet =
        "no page of this form; other forms are reached through applied formulas";
    std::set<std::string> itemSheets; // sheets a mapping item may name
    bool flagged = false;             // A1 of page 1 is the number 0, the presence flag
    bool appliedAllowed = true;       // only pages of a form take formulas from the program
    // The tax facts: their names may not be defined again, and no formula
    // types one of their numbers. Null: the source folder has none.
    const FactTable* facts = nullptr;
    // Checks a formula the program will set at (row, col) of a sheet
    // (1-based); "" or why it is refused.
    std::function<std::string(const std::string& sheet, int row, int col,
                              const std::string& formula)>
        checkApplied;
};

// False after errors (reported with their places).
bool BuildPages(const Template& tpl, const StyleTable& styles, const BuildScope& scope,
                CWBBook& book, Diagnostics& diag);

// Compiles a formula (without its "=") into a cell, 1-based; "" or why it
// is refused: it does not parse, is too long, or names a function or name
// nobody defined.
std::string CompileFormula(CWBSheet& sheet, int row, int col, const std::string& formula);

// The texts the sheet prefixes of a formula may not name; "" when all are
// allowed.
std::string CheckFormulaSheets(const std::string& formula, const std::set<std::string>& allowed,
                               const char* allowedWhat);

} // namespace tpl
