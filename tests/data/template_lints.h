// The conventions a compiled template must keep for the program to read
// it: the pages the forms list gives, the line columns' headers, the
// page-end mark, the mapping items and row directives, input cells the
// program can reach and whose typing it keeps, and no fill the program uses
// as a mark. Then "main" (Ref, the pages in order, the flags, the line
// table and the lists of required forms), the bar-code pages, and the
// formulas of a whole return once its forms are added. Each finding names
// the file, the sheet and the cell.
#pragma once

#include "template_cells.h"

#include "tools/tplc/tpl_manifest.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class CWBBook;

namespace template_check {

struct Finding {
    std::string file;
    std::string sheet; // empty: the file as a whole
    std::string cell;  // empty: the sheet as a whole
    std::string message;
    // "T2.t: T2_1!Z22: message"
    std::string Text() const;
};

struct LintContext {
    const tpl::Manifest* manifest = nullptr;
    std::set<std::string> shipped;    // forms whose pages a template brings
    std::set<std::string> mainSheets; // every sheet of "main", upper-cased
    const FreeEntrySheets* free = nullptr;
};

// The form a sheet name belongs to ("S8__2_1" -> S8), as the forms list
// spells it; empty when it names none.
std::string FormOfSheet(const tpl::Manifest& manifest, const std::string& sheet);

// A form's template, against the forms list and main's pages of the form.
void LintFormTemplate(const std::string& file, const tpl::FormEntry& form, CWBBook& book,
                      int mainPages, const LintContext& context, std::vector<Finding>* findings);

struct MainFacts {
    int sheets = 0;
    int room = 0; // sheets left for copies of forms
};
void LintMain(const std::string& file, CWBBook& main, const LintContext& context,
              std::vector<Finding>* findings, MainFacts* facts);

// The pages the bar-coded print fills; *capacity is the chunks they hold.
void LintBarcode(const std::string& file, CWBBook& book, std::vector<Finding>* findings,
                 int* capacity);

// Every formula of a return with its forms added: no #REF! or #NAME?, none
// longer than the engine takes. `fileOfSheet` names the template each sheet
// came from.
void LintAssembled(CWBBook& book, const std::map<std::string, std::string>& fileOfSheet,
                   std::vector<Finding>* findings);

} // namespace template_check
