#include "engine/core/model/model_seams.h"

namespace {
const CWBValue* NoCell(const CWBSheet*, LONG, LONG) { return nullptr; }
int NoMergedAreas(const CWBSheet*) { return 0; }
CWBRange NoMergedArea(const CWBSheet*, int) { return {}; }
bool Unprotected(const CWBSheet*) { return false; }
WBError NothingProtected(const CWBSheet*, const CWBRange&) { return WBERR_NONE; }
CWBBook* NoBook(const CWBSheet*) { return nullptr; }
void NoBookState(CWBBook*, WORD) {}
void NoRowMarks(CWBSheet*, LONG, LONG) {}
// With false the digits are left unwritten.
bool GeneralFormat(const CWBBook*, WORD, CWBNumFmtDigits*) { return false; }
const CWBCellRule* NoRule(const CWBSheet*, WORD) { return nullptr; }
bool RuleWithoutFormula(const CWBCellRule*) { return false; }
WORD NoObjectFlags(const CWBDrawObj*) { return 0; }
void NoTranslation(BYTE*, int) {}

CWBModelSeams g_seams = DefaultModelSeams();

template <class F>
void Keep(F& target, F source) {
    if (source != nullptr) target = source;
}
} // namespace

CWBModelSeams DefaultModelSeams() {
    // Filled by position: the order must match the members of CWBModelSeams.
    return {&NoCell,        &NoMergedAreas, &NoMergedArea,     &Unprotected,        &NothingProtected,
            &NoBook,        &NoBookState,   &NoRowMarks,    &GeneralFormat,      &NoRule,
            &RuleWithoutFormula, &NoObjectFlags,
            &NoTranslation};
}

const CWBModelSeams& ModelSeams() { return g_seams; }

CWBModelSeams SetModelSeams(const CWBModelSeams& seams) {
    CWBModelSeams previous = g_seams;
    // Starting from the set in force lets several parts install in turn. The answered set is
    // complete, so passing it back restores every member.
    CWBModelSeams next = g_seams;
    Keep(next.cellValue, seams.cellValue);
    Keep(next.mergedAreaCount, seams.mergedAreaCount);
    Keep(next.mergedArea, seams.mergedArea);
    Keep(next.isProtected, seams.isProtected);
    Keep(next.checkProtected, seams.checkProtected);
    Keep(next.bookOfSheet, seams.bookOfSheet);
    Keep(next.markBookState, seams.markBookState);
    Keep(next.markRowsChanged, seams.markRowsChanged);
    Keep(next.numFmtDigits, seams.numFmtDigits);
    Keep(next.cellRule, seams.cellRule);
    Keep(next.ruleHasFormula, seams.ruleHasFormula);
    Keep(next.objectFlags, seams.objectFlags);
    Keep(next.translateCopiedFormula, seams.translateCopiedFormula);
    g_seams = next;
    return previous;
}
