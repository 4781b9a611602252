/*
 * Fills, copies and compares the records of the rule and rule-text tables; the Assign and Compare
 * overrides downcast without a check, so both records must be of the same class.
 */
#include "engine/core/formats/cell_rule.h"

#include "engine/core/framework/str_ops.h"

void CWBCellRule::SetFormula(const BYTE* tokens, int length) {
    if (tokens == nullptr || length <= 0)
        m_tokens.clear();
    else
        m_tokens.assign(tokens, tokens + length);
}

void CWBCellRule::Assign(const CWBTableElement& other) {
    const auto& rule = static_cast<const CWBCellRule&>(other);
    if (&rule == this)
        return;
    SetText(rule.GetText());
    m_tokens = rule.m_tokens;
}

// The answer only tells equal (0) from different (1) and gives no order, so it can't be used for
// sorting.
int CWBCellRule::Compare(const CWBTableElement& other) const {
    const auto& rule = static_cast<const CWBCellRule&>(other);
    if (m_tokens != rule.m_tokens)
        return 1;
    return StrOps().Compare(GetText(), rule.GetText()) == 0 ? 0 : 1;
}

void CWBRuleText::Assign(const CWBTableElement& other) {
    const auto& text = static_cast<const CWBRuleText&>(other);
    if (&text != this)
        SetText(text.GetText());
}

int CWBRuleText::Compare(const CWBTableElement& other) const {
    return StrOps().Compare(GetText(), static_cast<const CWBRuleText&>(other).GetText()) == 0 ? 0
                                                                                              : 1;
}
