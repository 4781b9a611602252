// Where the evaluator plugs into the built-in functions: the sheet being
// evaluated.
#include "engine/core/calc/calc_seams.h"
#include "engine/core/calc/evaluator.h"

namespace {
CWBSheet* CurrentSheet() {
    CWBCalcFrame* frame = CWBCalcFrame::Innermost();
    return frame != nullptr ? frame->GetCurrentSheet() : nullptr;
}
} // namespace

void InstallEvaluator() {
    // The cell walk, last row and sheets by index stay the defaults.
    CWBCalcSeams calc{};
    calc.currentSheet = &CurrentSheet;
    SetCalcSeams(calc);
}
