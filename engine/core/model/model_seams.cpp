#include "engine/core/model/model_seams.h"

namespace {
const CWBValue* NoCell(const CWBSheet*, LONG, LONG) { return nullptr; }
int NoMergedAreas(const CWBSheet*) { return 0; }
CWBRange NoMergedArea(const CWBSheet*, int) { return {}; }
bool Unprotected(const CWBSheet*) { return false; }
WBError NothingProtected(const CWBSheet*, const CWBRange&) { return WBERR_NONE; }
CWBBook* NoBook(const CWBSheet*) { return nullptr; }
void NoBookState(CWBBook*, WORD) {}
CWBTable* NoFormatTable(CWBBook*) { return nullptr; }
void NoRowMarks(CWBSheet*, LONG, LONG) {}
bool GeneralFormat(const CWBBook*, WORD, CWBNumFmtDigits*) { return false; }
const CWBCellRule* NoRule(const CWBSheet*, WORD) { return nullptr; }
bool RuleWithoutFormula(const CWBCellRule*) { return false; }
const char* EnglishBoolName(bool value) { return value ? "TRUE" : "FALSE"; }
void NoAdjustment(CWBFmlaCell&) {}
WORD NoObjectFlags(const CWBDrawObj*) { return 0; }
void NoTranslation(BYTE*, int) {}

CWBModelSeams g_seams = DefaultModelSeams();

template <class F>
void KeepModelSeam(F& target, F source) {
    if (source != nullptr) target = source;
}
} // namespace

CWBModelSeams DefaultModelSeams() {
    return {&NoCell,        &NoMergedAreas, &NoMergedArea,     &Unprotected,        &NothingProtected,
            &NoBook,        &NoBookState,   &NoFormatTable, &NoRowMarks,    &GeneralFormat,      &NoRule,
            &RuleWithoutFormula, &EnglishBoolName, &NoAdjustment, &NoObjectFlags,
            &NoTranslation};
}

const CWBModelSeams& ModelSeams() { return g_seams; }

CWBModelSeams SetModelSeams(const CWBModelSeams& seams) {
    CWBModelSeams previous = g_seams;
    CWBModelSeams next = g_seams;
    KeepModelSeam(next.cellValue, seams.cellValue);
    KeepModelSeam(next.mergedAreaCount, seams.mergedAreaCount);
    KeepModelSeam(next.mergedArea, seams.mergedArea);
    KeepModelSeam(next.isProtected, seams.isProtected);
    KeepModelSeam(next.checkProtected, seams.checkProtected);
    KeepModelSeam(next.bookOfSheet, seams.bookOfSheet);
    KeepModelSeam(next.markBookState, seams.markBookState);
    KeepModelSeam(next.cellFormatTable, seams.cellFormatTable);
    KeepModelSeam(next.markRowsChanged, seams.markRowsChanged);
    KeepModelSeam(next.numFmtDigits, seams.numFmtDigits);
    KeepModelSeam(next.cellRule, seams.cellRule);
    KeepModelSeam(next.ruleHasFormula, seams.ruleHasFormula);
    KeepModelSeam(next.boolName, seams.boolName);
    KeepModelSeam(next.adjustCopiedFormula, seams.adjustCopiedFormula);
    KeepModelSeam(next.objectFlags, seams.objectFlags);
    KeepModelSeam(next.translateCopiedFormula, seams.translateCopiedFormula);
    g_seams = next;
    return previous;
}
