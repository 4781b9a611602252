/*
 * Splits a criterion into an operator and an operand once, then tests cells against them. The
 * constructor parses what follows the operator as a number if it can, and Matches compares only
 * values of the operand's kind.
 */
#include "engine/core/model/criteria.h"

#include "engine/core/framework/str_ops.h"
#include "engine/core/framework/ws_string.h"

#include <cstring>

namespace {
// Tried in this order, so that "<=" wins over "<".
constexpr struct {
    const char* text;
    int op;
} kOperators[] = {{"<=", CWBCriteria::kLessEqual}, {">=", CWBCriteria::kGreaterEqual},
                  {"<>", CWBCriteria::kNotEqual},  {"<", CWBCriteria::kLess},
                  {"=", CWBCriteria::kEqual},      {">", CWBCriteria::kGreater}};
} // namespace

CWBCriteria::CWBCriteria(const CWBValue& criterion) {
    // A number criterion keeps the default operator, equality.
    if (criterion.IsNumber()) {
        m_operand.SetNumber(criterion.GetNumber());
        return;
    }
    CWSString text;
    criterion.GetValueText(text);
    const char* rest = text.GetText();
    for (const auto& candidate : kOperators) {
        std::size_t length = std::strlen(candidate.text);
        if (std::strncmp(rest, candidate.text, length) == 0) {
            m_op = candidate.op;
            rest += length;
            break;
        }
    }
    // For ">=10" the operator is already stripped, so "10" becomes a number operand; "<>apple"
    // leaves "apple", which is kept as text or an error.
    if (!m_operand.ParseNumber(rest, nullptr, 0, 0))
        m_operand.SetTextOrError(rest);
}

bool CWBCriteria::Matches(const CWBValue& cell) const {
    if (cell.IsEmpty())
        return false;
    CWBValue parsed;
    const CWBValue* value = &cell;
    // The cell itself stays unchanged: its number goes into a local value, so the text "12" can
    // satisfy ">=10".
    if (m_operand.IsNumber() && cell.IsText() && parsed.ParseNumber(cell.GetText(), nullptr, 0, 0))
        value = &parsed;
    // This comes before the operator is looked at, so the number 5 does not match "<>apple"
    // although it differs.
    if (!value->IsSameKind(m_operand))
        return false;
    int r = value->Compare(m_operand, true);
    switch (m_op) {
    case kLessEqual:
        return r <= 0;
    case kGreaterEqual:
        return r >= 0;
    case kNotEqual:
        return r != 0;
    case kLess:
        return r < 0;
    case kGreater:
        return r > 0;
    default:
        return r == 0;
    }
}
