// The cells of "Ref" that wait for a form: ref.tpl gives such a cell the
// constant its reader takes while the form has no template, and says
// "waits for CODE" in the statement's comment. The checker lists them and
// fails a form that is complete while a cell still waits for it.
#pragma once

#include "template_lints.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CWBSheet;

namespace template_check {

struct WaitingCell {
    int line = 0; // in ref.tpl
    int row = 0, col = 0;
    std::string form; // as the comment names it
};

// The statements of a "Ref" source whose comment says "waits for".
std::vector<WaitingCell> ReadWaitingCells(std::string_view refSource);

// Each waiting cell against main's "Ref" and the forms' template states: a
// cell that holds a formula (its comment is out of date), one naming no
// form, and one whose form is complete while it still holds its constant.
void LintWaitingCells(const std::vector<WaitingCell>& cells, CWBSheet& ref,
                      const tpl::Manifest& manifest,
                      const std::function<std::string(const std::string&)>& stateOf,
                      std::vector<Finding>* findings);

// "T2 70, S125 3" by form, in the order the forms first appear.
std::string WaitingSummary(const std::vector<WaitingCell>& cells);

} // namespace template_check
