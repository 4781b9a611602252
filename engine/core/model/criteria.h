// CWBCriteria: the criterion test of COUNTIF and SUMIF: an operator and an
// operand built from a criterion value such as 5, ">=10" or "<>apple".
#pragma once

#include "engine/core/model/value.h"

class CWBCriteria {
public:
    enum Operator : int { kLessEqual = 0, kGreaterEqual, kNotEqual, kLess, kEqual, kGreater };

    explicit CWBCriteria(const CWBValue& criterion);

    // An empty cell never matches, nor a value of another kind than the
    // operand; a text cell is read as a number against a number operand.
    bool Matches(const CWBValue& cell) const;

    int GetOperator() const { return m_op; }
    const CWBValue& GetOperand() const { return m_operand; }

private:
    int m_op = kEqual;
    CWBValue m_operand;
};
