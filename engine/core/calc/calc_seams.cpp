#include "engine/core/calc/calc_seams.h"

#include "engine/core/book/ref_text.h"
#include "engine/core/model/model_seams.h"
#include "engine/core/model/value.h"

#include <algorithm>

namespace {
bool DefaultForEachCell(const CWBSheet* sheet, const CWBRange& range, CWBCellVisit visit,
                        void* context) {
    LONG lastRow = std::min(range.row2, CalcSeams().lastStoredRow(sheet));
    for (LONG row = std::max(range.row1, LONG{0}); row <= lastRow; ++row) {
        for (LONG col = std::max(range.col1, LONG{0}); col <= std::min(range.col2, kWBMaxCol);
             ++col) {
            const CWBValue* value = ModelSeams().cellValue(sheet, row, col);
            if (value != nullptr && !visit(context, row, col, *value))
                return false;
        }
    }
    return true;
}

LONG DefaultLastStoredRow(const CWBSheet*) {
    return kWBMaxRow;
}
CWBSheet* NoSheetAt(CWBBook*, int) {
    return nullptr;
}
CWBSheet* NoCurrentSheet() {
    return nullptr;
}

// A1 text of one cell or range on the current sheet: the stand-in until
// the formula compiler arrives.
bool EvalA1Text(const char* text, CWBValue& out) {
    CWBSheet* sheet = CalcSeams().currentSheet();
    if (sheet == nullptr)
        return false;
    const char* pos = text;
    bool isRange = false;
    BYTE flags1 = 0;
    BYTE flags2 = 0;
    CWBCellPos corner1;
    CWBCellPos corner2;
    if (!ParseRangeRef(pos, &isRange, &flags1, &corner1, &flags2, &corner2) || *pos != '\0')
        return false;
    if (isRange)
        out.SetAreaRef(sheet, corner1.row, corner2.row, corner1.col, corner2.col);
    else
        out.SetCellRef(sheet, corner1.row, corner1.col);
    return true;
}

CWBCalcSeams& Current() {
    static CWBCalcSeams seams = DefaultCalcSeams();
    return seams;
}
} // namespace

CWBCalcSeams DefaultCalcSeams() {
    return {&DefaultForEachCell, &DefaultLastStoredRow, &NoSheetAt, &NoCurrentSheet, &EvalA1Text};
}

const CWBCalcSeams& CalcSeams() {
    return Current();
}

CWBCalcSeams SetCalcSeams(const CWBCalcSeams& seams) {
    CWBCalcSeams previous = Current();
    CWBCalcSeams& now = Current();
    if (seams.forEachCell != nullptr)
        now.forEachCell = seams.forEachCell;
    if (seams.lastStoredRow != nullptr)
        now.lastStoredRow = seams.lastStoredRow;
    if (seams.sheetAt != nullptr)
        now.sheetAt = seams.sheetAt;
    if (seams.currentSheet != nullptr)
        now.currentSheet = seams.currentSheet;
    if (seams.evalFormulaText != nullptr)
        now.evalFormulaText = seams.evalFormulaText;
    return previous;
}
