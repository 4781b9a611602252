// The lists a template's cells pick from must hold something: a cell whose
// format names a pick list of Vexa.dat or Vexa1.dat needs a row in that
// section, a cell formatted "SIC" needs a code line in SIC.dat and one
// formatted "IndustryCode" a six-digit code in IndustryCode.dat. Lists
// awaiting their source are fine until a shipped template uses them.
#pragma once

#include "template_lints.h"

#include <string>
#include <vector>

class CWBBook;

namespace template_check {

// `dataDir` is the installation's T2Data folder holding the data files.
void LintPickLists(const std::string& file, CWBBook& book, const std::string& dataDir,
                   std::vector<Finding>* findings);

// A cell's number-format text, as the in-cell editor reads it.
std::string NumberFormatText(CWBBook& book, CWBSheet& sheet, int row, int col);

} // namespace template_check
