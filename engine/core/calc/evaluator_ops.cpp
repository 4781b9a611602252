/*
 * Dispatches an operator token by its base code to a helper that checks or converts the operands,
 * computes, and overwrites the left slot with a value or an error. Arithmetic, text and comparison
 * operators work on converted values; intersection, union and range work on the references
 * themselves, so those must arrive not yet dereferenced. The right slot is emptied only after the
 * helper returns, because the helpers still read it.
 */
#include "engine/core/calc/evaluator_ops.h"

#include "engine/core/formula/tokens.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

namespace {
bool IsCellOrArea(const CWBValue& v) {
    return v.GetType() == WBV_CELL_REF || v.GetType() == WBV_AREA_REF;
}

void Arithmetic(BYTE op, CWBValue& left, CWBValue& right) {
    if (!left.ToNumberPair())
        return;
    const double l = left.GetNumber();
    const double r = right.GetNumber();
    switch (op) {
    case ptgAdd:
        return left.SetNumber(l + r);
    case ptgSub:
        return left.SetNumber(l - r);
    case ptgMul:
        return left.SetNumber(l * r);
    case ptgDiv:
        // Negative zero compares equal to 0.0 too, so neither sign of zero reaches the division.
        if (r == 0.0)
            return left.SetError(WBVAL_DIV0);
        return left.SetNumber(l / r);
    // ApplyBinaryOperator sends five codes here, so the one left over is ptgPower.
    default: {
        double result = 0;
        if (!CheckedPower(l, r, &result))
            return left.SetError(WBVAL_NUM);
        return left.SetNumber(result);
    }
    }
}

void Concat(CWBValue& left, CWBValue& right) {
    if (!left.ToTextPair())
        return;
    std::string text = left.GetText();
    text += right.GetText();
    // Overlong text is cut to the limit and kept; it does not become an error.
    if (text.size() > static_cast<std::size_t>(kWBLongTextMax))
        text.resize(kWBLongTextMax);
    left.SetTextOrError(text.c_str());
}

// Only the left slot is passed, so ComparePair has to reach the right one as its neighbour. The
// sign of c carries the order: negative when left is the smaller, 0 when equal.
void Comparison(BYTE op, CWBValue& left) {
    int c = 0;
    if (!left.ComparePair(&c))
        return;
    bool truth = false;
    switch (op) {
    case ptgLT:
        truth = c < 0;
        break;
    case ptgLE:
        truth = c <= 0;
        break;
    case ptgEQ:
        truth = c == 0;
        break;
    case ptgGE:
        truth = c >= 0;
        break;
    case ptgGT:
        truth = c > 0;
        break;
    default:
        truth = c != 0;
        break;
    }
    left.SetBool(truth);
}

// The failure of the reference operators: the first error of the two, or
// `code` when neither is one.
void ReferenceFailure(CWBValue* pair, int code) {
    if (pair[0].IsError() || pair[1].IsError()) {
        CWBValue::PropagateErrors(pair, 2);
        return;
    }
    pair[0].SetError(code);
}

void Intersect(CWBValue* pair) {
    CWBValue& left = pair[0];
    CWBValue& right = pair[1];
    if (!IsCellOrArea(left) || !IsCellOrArea(right))
        return ReferenceFailure(pair, WBVAL_VALUE);
    CWBRange a = left.GetArea();
    CWBRange b = right.GetArea();
    // The larger of the starts and the smaller of the ends: A1:C3 with B2:D5 gives rows 1 to 2 and
    // columns 1 to 2, which is B2:C3.
    CWBRange meet{std::max(a.row1, b.row1), std::max(a.col1, b.col1), std::min(a.row2, b.row2),
                  std::min(a.col2, b.col2)};
    // Equal bounds pass, so areas that share a single cell still meet. Areas on different sheets
    // count as not meeting.
    if (left.GetSheet() != right.GetSheet() || meet.row1 > meet.row2 || meet.col1 > meet.col2)
        return ReferenceFailure(pair, WBVAL_NULL);
    left.SetAreaRef(left.GetSheet(), meet);
}

void Union(CWBValue* pair) {
    CWBValue& left = pair[0];
    CWBValue& right = pair[1];
    CWBSheet* sheet = nullptr;
    int count = 0;
    const CWBRange* areas = nullptr;
    CWBRange scratch;
    // scratch has to live until AddAreas is done, since areas may point into it.
    if (left.IsError() || !right.GetRefAreas(&sheet, &count, &areas, &scratch))
        return ReferenceFailure(pair, WBVAL_VALUE);
    left.AddAreas(sheet, count, areas);
}

void Span(CWBValue* pair) {
    CWBValue& left = pair[0];
    CWBValue& right = pair[1];
    if (!IsCellOrArea(left) || !IsCellOrArea(right) || left.GetSheet() != right.GetSheet())
        return ReferenceFailure(pair, WBVAL_VALUE);
    CWBRange a = left.GetArea();
    CWBRange b = right.GetArea();
    // The smallest rectangle around both operands, in whatever order they come: B5 and A2 give
    // A2:B5. This overload takes both rows first, then both columns, unlike CWBRange.
    left.SetAreaRef(left.GetSheet(), std::min(a.row1, b.row1), std::max(a.row2, b.row2),
                    std::min(a.col1, b.col1), std::max(a.col2, b.col2));
}
} // namespace

// Clears the thread's floating-point flags, so flags raised before the call are lost. *result is
// written only on success.
bool CheckedPower(double base, double exponent, double* result) {
    std::feclearexcept(FE_ALL_EXCEPT);
    // volatile: the call must happen here, between the clear and the test.
    volatile double b = base;
    volatile double e = exponent;
    const double value = std::pow(b, e);
    // 0^-1 raises the division flag and (-8)^0.5 the invalid flag. An infinite operand can give
    // infinity with no flag at all, which the isfinite test catches.
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0 || !std::isfinite(value))
        return false;
    *result = value;
    return true;
}

void ApplyBinaryOperator(BYTE baseCode, CWBValue* pair) {
    CWBValue& left = pair[0];
    CWBValue& right = pair[1];
    switch (baseCode) {
    case ptgAdd:
    case ptgSub:
    case ptgMul:
    case ptgDiv:
    case ptgPower:
        Arithmetic(baseCode, left, right);
        break;
    case ptgConcat:
        Concat(left, right);
        break;
    case ptgIsect:
        Intersect(pair);
        break;
    case ptgUnion:
        Union(pair);
        break;
    case ptgRange:
        Span(pair);
        break;
    // Every code not listed above is taken as a comparison.
    default:
        Comparison(baseCode, left);
        break;
    }
    right.SetType(WBV_EMPTY);
}

void ApplyUnaryOperator(BYTE baseCode, CWBValue& operand) {
    // Unary plus converts nothing, so a text operand stays text.
    if (baseCode == ptgUplus)
        return;
    if (!operand.ToNumber())
        return;
    operand.SetNumber(baseCode == ptgUminus ? -operand.GetNumber() : operand.GetNumber() * 0.01);
}
