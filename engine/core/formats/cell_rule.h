// CWBCellRule: an entry of a book's cell-rule table, a validation rule: a
// message and an optional compiled formula that must come out true before
// a typed entry is taken. Entry 0 is the empty rule. The formula arrives
// compiled (the tokens of the formula language) until the parser exists.
// CWBRuleText: an entry of the rule-text table, one text.
#pragma once

#include "engine/core/framework/ws_string.h"
#include "engine/core/model/table_element.h"
#include "platform/types.h"

#include <vector>

class CWBCellRule : public CWBTableElement {
public:
    CWBCellRule() = default;

    const char* GetText() const { return m_message.GetText(); }
    void SetText(const char* message) { m_message.Assign(message != nullptr ? message : ""); }
    // No tokens removes the formula.
    void SetFormula(const BYTE* tokens, int length);
    bool HasFormula() const { return !m_tokens.empty(); }
    const std::vector<BYTE>& GetFormulaTokens() const { return m_tokens; }

    CWBTableElement* Clone() const override { return new CWBCellRule; }
    void Assign(const CWBTableElement& other) override;
    // 0 when both formulas are equal (or both absent) and the messages are
    // equal, case counting.
    int Compare(const CWBTableElement& other) const override;

private:
    CWSString m_message;
    std::vector<BYTE> m_tokens;
};

class CWBRuleText : public CWBTableElement {
public:
    const char* GetText() const { return m_text.GetText(); }
    void SetText(const char* text) { m_text.Assign(text != nullptr ? text : ""); }

    CWBTableElement* Clone() const override { return new CWBRuleText; }
    void Assign(const CWBTableElement& other) override;
    // Case counts.
    int Compare(const CWBTableElement& other) const override;

private:
    CWSString m_text;
};
