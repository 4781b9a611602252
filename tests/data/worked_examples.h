// The worked examples (tests/data/examples/worked-examples.tsv): returns
// computed by hand, entered into a return assembled from main.t and the
// shipped T2. Rows are inputs (entered before the recalculation) or
// expected lines (read after it); a target is "line NNN", the cell the
// T2's N column maps the line to, or "SHEET!CELL".
#pragma once

#include "line_places.h"
#include "return_model.h"

#include "tools/tplc/tpl_manifest.h"

#include <string>
#include <vector>

class CWBSheet;

namespace template_check {

struct ExampleRow {
    int line = 0; // in the file
    std::string example, role, waits, target, value;
};

// The rows of the file; a malformed one goes to *errors with its line.
std::vector<ExampleRow> ReadWorkedExamples(const std::string& path,
                                           std::vector<std::string>* errors);
// The examples' names in file order.
std::vector<std::string> ExampleNames(const std::vector<ExampleRow>& rows);

struct ExampleCell {
    CWBSheet* sheet = nullptr;
    int row = 0, col = 0; // 1-based
};

// The cell of a target; false with the reason.
bool FindExampleTarget(CWBBook& book, const FormLines& lines, const std::string& target,
                       ExampleCell* cell, std::string* why);

// Enters the inputs of one example and recalculates. Faults go to
// *faults, each naming the row: a target not found, and an input that
// waits for a form the forms list marks complete (it is then an expected
// line).
void EnterExample(ReturnModel& ret, const std::vector<ExampleRow>& rows,
                  const std::string& example, const tpl::Manifest& forms,
                  std::vector<std::string>* faults);

} // namespace template_check
