/*
 * Checks the cell value type and the number code around it: storage of texts, comparison,
 * coercion, errors, references, criteria, and the scanning and formatting of numbers. Most tests
 * build values with the small helpers below, call one operation and read the result back from the
 * same value, because conversions work in place and a failed one usually leaves an error code
 * behind. Tests of references put cells on the fixture's sheet first. Those of implicit
 * intersection also set the shared evaluated cell, which they must reset.
 */
#include "engine/core/framework/allocators.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/ws_string.h"
#include "engine/core/model/criteria.h"
#include "engine/core/model/range_list.h"
#include "engine/core/model/value.h"
#include "engine/core/numfmt/general_number.h"
#include "engine/core/numfmt/number_scan.h"
#include "model_test_support.h"

#include <cmath>
#include <limits>
#include <string>

namespace {
using ModelValueTest = ModelTest;

CWBValue Number(double d) {
    CWBValue v;
    v.SetNumber(d);
    return v;
}
CWBValue Text(const std::string& s) {
    CWBValue v;
    v.SetText(s.c_str());
    return v;
}
CWBValue Bool(bool b) {
    CWBValue v;
    v.SetBool(b);
    return v;
}
CWBValue Error(int code) {
    CWBValue v;
    v.SetError(code);
    return v;
}
std::string ValueText(const CWBValue& v) {
    CWSString s;
    v.GetValueText(s);
    return s.GetText();
}
} // namespace

TEST_F(ModelValueTest, TextsUpToElevenStayInlineLongerGoToTheHeapAndAreCut) {
    CWBValue v;
    v.SetText("12345678901");
    EXPECT_EQ(v.GetType(), WBV_SHORT_TEXT);
    v.SetText("123456789012");
    EXPECT_EQ(v.GetType(), WBV_LONG_TEXT);
    EXPECT_STREQ(v.GetText(), "123456789012");
    // Text beyond 16,383 characters is cut, not refused.
    v.SetText(std::string(20'000, 'x').c_str());
    EXPECT_EQ(v.GetType(), WBV_LONG_TEXT);
    EXPECT_EQ(std::string(v.GetText()).size(), 16'383u);

    CWBValue copy;
    copy.CopyFrom(v);
    // Each value has its own text block, so changing or freeing one leaves the other intact.
    EXPECT_NE(copy.GetText(), v.GetText());
    EXPECT_STREQ(copy.GetText(), v.GetText());
    CWBValue moved(std::move(copy));
    // The source of a move ends up empty, which leaves the block with one owner.
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(moved.GetType(), WBV_LONG_TEXT);
}

TEST_F(ModelValueTest, LongTextBlockHoldsAFullResult) {
    CWBValue v;
    v.SetText("abc");
    // Even a three-character text moves to a heap block of full size and keeps its content, so
    // that a long result can be written into the buffer.
    ASSERT_TRUE(v.EnsureLongText());
    EXPECT_EQ(v.GetType(), WBV_LONG_TEXT);
    EXPECT_STREQ(v.GetText(), "abc");
    EXPECT_GE(CWSHeap::BlockSize(v.GetTextBuffer()), static_cast<std::size_t>(kWBLongTextBlock));
}

TEST_F(ModelValueTest, CompareEdgeCases) {
    const double nextAfterOne = std::nextafter(1.0, 2.0);
    struct Case {
        CWBValue a, b;
        int expected;
    };
    // Types rank as number, text, boolean, error, and an empty value counts as 0 or as empty text,
    // depending on the other side. Numbers are equal within a relative tolerance: 1.0 equals the
    // next double, but at 1e20 the tolerance is about 25,000, so a gap of 1e5 counts. Since the
    // tolerance shrinks with the magnitude, 0.0 differs from 1e-17, whereas an empty value equals
    // it.
    Case cases[] = {
        {Number(1.0), Number(nextAfterOne), 0},
        {Number(nextAfterOne), Number(1.0), 0},
        {Number(0.0), Number(1e-17), -1},
        {Number(1e-17), Number(0.0), 1},
        {CWBValue(), Number(1e-17), 0},
        {Number(1e-17), CWBValue(), 0},
        {CWBValue(), Number(0.0), 0},
        {CWBValue(), Text(""), 0},
        {Text(""), CWBValue(), 0},
        {CWBValue(), Text("a"), -1},
        {Number(-3), CWBValue(), -1},
        {Bool(true), Text("zzzz"), 1},
        {Bool(false), Text("zzzz"), 1},
        {Text("a"), Number(1e300), 1},
        {Text("abc"), Text("ABC"), -1}, // lower case first, as lstrcmpA
        {Error(1), Bool(true), 1},
        {Error(2), Error(7), -1},
        {Bool(false), Bool(true), -1},
        {Number(1e20), Number(1e20 + 1e5), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Compare(c.b, false), c.expected)
            << ValueText(c.a) << " vs " << ValueText(c.b);
    }
    EXPECT_EQ(Text("abc").Compare(Text("ABC"), true), 0);
}

TEST_F(ModelValueTest, CompareIsSymmetricNearTheTolerance) {
    // The tolerance follows the larger magnitude, whichever side it is on.
    double a = 1e16;
    double b = a + 2; // 2 <= 1e16 * 2.5e-16 = 2.5
    EXPECT_EQ(Number(a).Compare(Number(b), false), 0);
    EXPECT_EQ(Number(b).Compare(Number(a), false), 0);
    // Doubles at this size lie 2 apart, so this is the second one after a; the gap of 4 exceeds
    // the tolerance of 2.5.
    double c = a + 4;
    EXPECT_EQ(Number(a).Compare(Number(c), false), -1);
    EXPECT_EQ(Number(c).Compare(Number(a), false), 1);
}

TEST_F(ModelValueTest, CompareForSortIsExactAndBreaksTextTiesByBytes) {
    double nextAfterOne = std::nextafter(1.0, 2.0);
    // Sorting uses no tolerance, because equality within a tolerance is not transitive and would
    // give no consistent order.
    EXPECT_EQ(Number(1.0).CompareForSort(Number(nextAfterOne), false), -1);
    EXPECT_EQ(Number(nextAfterOne).CompareForSort(Number(1.0), false), 1);
    // The texts are equal when case is ignored, so the tie is broken by case, lower case first.
    EXPECT_EQ(Text("abc").CompareForSort(Text("ABC"), true), -1);
    EXPECT_EQ(Text("ABC").CompareForSort(Text("abc"), true), 1);
    EXPECT_EQ(Text("abc").CompareForSort(Text("abc"), true), 0);
    EXPECT_EQ(Number(5).CompareForSort(Text("1"), false), -1);
    EXPECT_EQ(Error(1).CompareForSort(Bool(true), false), 1);
}

TEST_F(ModelValueTest, DiffersUsesExactNumbersAndTypes) {
    EXPECT_TRUE(Number(1.0).Differs(Number(std::nextafter(1.0, 2.0))));
    EXPECT_FALSE(Number(2.0).Differs(Number(2.0)));
    // Compare treats these two as equal; Differs also looks at the type.
    EXPECT_TRUE(Number(0.0).Differs(CWBValue()));
    EXPECT_FALSE(Text("a").Differs(Text("a")));
}

TEST_F(ModelValueTest, ErrorPropagationKeepsTheLeftmostError) {
    CWBValue values[4];
    values[0].SetNumber(1);
    values[1].SetError(WBVAL_DIV0);
    values[2].SetNumber(3);
    values[3].SetError(WBVAL_NA);
    // A value without an error takes the nearest one to its right: index 0 gets DIV0 from index 1,
    // and index 2 gets NA from index 3. The leftmost error thus ends up at index 0, where the
    // caller reads it.
    CWBValue::PropagateErrors(values, 4);
    EXPECT_TRUE(values[0].IsError());
    EXPECT_EQ(values[0].GetError(), WBVAL_DIV0);
    EXPECT_EQ(values[2].GetError(), WBVAL_NA);

    CWBValue mixed[3];
    mixed[0].SetNumber(1);
    mixed[1].SetText("abc");
    mixed[2].SetError(WBVAL_NUM);
    // The text turns into a VALUE error, which stands left of NUM and so is the one that reaches
    // index 0.
    EXPECT_FALSE(CWBValue::ToNumbers(mixed, 3));
    EXPECT_EQ(mixed[0].GetError(), WBVAL_VALUE);
}

TEST_F(ModelValueTest, PairsHandOverErrors) {
    CWBValue pair[2];
    pair[0].SetNumber(1);
    pair[1].SetText("x");
    // Called on the first element, this also works on the one behind it, so the value must be part
    // of an array.
    EXPECT_FALSE(pair[0].ToNumberPair());
    EXPECT_EQ(pair[0].GetError(), WBVAL_VALUE);

    CWBValue first[2];
    first[0].SetError(WBVAL_REF);
    first[1].SetNumber(2);
    EXPECT_FALSE(first[0].ToNumberPair());
    EXPECT_EQ(first[0].GetError(), WBVAL_REF);
    // After a failure the error stays in the first element and the second is emptied.
    EXPECT_TRUE(first[1].IsEmpty());

    CWBValue cmp[2];
    cmp[0].SetText("Apple");
    cmp[1].SetText("apple");
    // Starts at 7 so that a result of 0 proves the comparison wrote it; case is ignored here.
    int r = 7;
    EXPECT_TRUE(cmp[0].ComparePair(&r));
    EXPECT_EQ(r, 0);
}

TEST_F(ModelValueTest, ToNumberCoercions) {
    struct Case {
        CWBValue v;
        bool ok;
        double number;
        int error;
    };
    // Blanks around a number are accepted. A text too large for a double fails with 3, like a text
    // that is no number, while a number that is already infinite fails with 6.
    Case cases[] = {
        {Text("12"), true, 12, 0},    {Text(" 12"), true, 12, 0},   {Text("1e3"), true, 1000, 0},
        {Text("abc"), false, 0, 3},   {Bool(true), true, 1, 0},     {Bool(false), true, 0, 0},
        {CWBValue(), true, 0, 0},     {Error(4), false, 0, 4},      {Text("12 "), true, 12, 0},
        {Text("1e999"), false, 0, 3}, {Text("-.5"), true, -0.5, 0}, {Number(INFINITY), false, 0, 6},
    };
    for (Case& c : cases) {
        // Taken before the conversion, which overwrites the value, so that a failure message shows
        // the input.
        std::string shown = ValueText(c.v);
        EXPECT_EQ(c.v.ToNumber(), c.ok) << shown;
        if (c.ok) {
            EXPECT_EQ(c.v.GetNumber(), c.number) << shown;
        } else {
            EXPECT_EQ(c.v.GetError(), c.error) << shown;
        }
    }
}

TEST_F(ModelValueTest, WholeNumberBounds) {
    SHORT s = 0;
    EXPECT_TRUE(Number(-32'768).ToInt16(&s));
    EXPECT_EQ(s, -32'768);
    // The fraction is cut off before the range counts, so 32,767.9 still fits.
    EXPECT_TRUE(Number(32'767.9).ToInt16(&s));
    EXPECT_EQ(s, 32'767);
    // Kept in a variable because the refused value itself becomes the error checked below.
    CWBValue over = Number(32'768);
    EXPECT_FALSE(over.ToInt16(&s));
    EXPECT_EQ(over.GetError(), WBVAL_VALUE);
    int n = 0;
    EXPECT_FALSE(Number(-1).ToNonNegative16(&n));
    EXPECT_TRUE(Number(0).ToNonNegative16(&n));
    EXPECT_FALSE(Number(32'768).ToNonNegative16(&n));
    LONG l = 0;
    EXPECT_TRUE(Number(-2'147'483'648.0).ToInt32(&l));
    // Written as a subtraction because 2,147,483,648 does not fit an int, and the minus sign would
    // apply only after the literal got its type.
    EXPECT_EQ(l, -2'147'483'647 - 1);
    EXPECT_TRUE(Number(2'147'483'647.0).ToInt32(&l));
    EXPECT_FALSE(Number(2'147'483'648.0).ToInt32(&l));
    CWBValue inPlace = Text("40000");
    EXPECT_TRUE(inPlace.ToInt32InPlace());
    EXPECT_EQ(inPlace.GetInteger(), 40'000);
    // 40,000 fits 32 bits but lies above the 16-bit limit of 32,767.
    EXPECT_FALSE(inPlace.ToInt16InPlace());
}

TEST_F(ModelValueTest, BooleanCoercions) {
    bool truth = false;
    CWBValue number = Number(2);
    // With true as first argument a number is refused but left unchanged; with false any nonzero
    // number such as 2 is true.
    EXPECT_FALSE(number.ToBool(true, &truth));
    EXPECT_TRUE(number.IsNumber());
    EXPECT_TRUE(number.ToBool(false, &truth));
    EXPECT_TRUE(truth);
    CWBValue text = Text("0");
    // The text is read as a number first, so 0 gives FALSE.
    EXPECT_TRUE(text.ToBoolInPlace());
    EXPECT_TRUE(text.IsBool());
    EXPECT_FALSE(text.GetBool());
    // A text that is no number counts as not true.
    EXPECT_FALSE(Text("word").IsTrue());
    EXPECT_TRUE(Text("3").IsTrue());
    EXPECT_TRUE(Bool(true).IsTrue());
}

TEST_F(ModelValueTest, ToTextUsesTheValueText) {
    // The sum is 0.30000000000000004 at 17 digits; the value text uses fewer and shows 0.3.
    CWBValue v = Number(0.1 + 0.2);
    EXPECT_TRUE(v.ToText());
    EXPECT_STREQ(v.GetText(), "0.3");
    CWBValue b = Bool(true);
    EXPECT_TRUE(b.ToText());
    EXPECT_STREQ(b.GetText(), "TRUE");
    CWBValue e = Error(WBVAL_NA);
    // An error refuses conversion to text, although GetValueText can still spell it out.
    EXPECT_FALSE(e.ToText());
    EXPECT_EQ(ValueText(Error(WBVAL_DIV0)), "!DIVZRO");
    EXPECT_EQ(ValueText(Number(1e20)), "1E+20");
    EXPECT_EQ(ValueText(Number(-1.5e-7)), "-1.5E-07");
}

TEST_F(ModelValueTest, CriteriaEdgeCases) {
    struct Case {
        const char* criterion;
        CWBValue cell;
        bool matches;
    };
    // A numeric operand needs a cell that reads as a number: the text 12 satisfies >=10, while
    // word fails even <>5. Text operands ignore case, and a criterion without an operator tests
    // for equality.
    Case cases[] = {
        {"<>5", Text("word"), false},   {"<>5", Number(4), true},
        {"<>5", Number(5), false},      {">=10", Text("12"), true},
        {">=10", Text("9"), false},     {"<=5", Number(5), true},
        {"<5", Number(5), false},       {"=apple", Text("APPLE"), true},
        {"apple", Text("Apple"), true}, {">b", Text("c"), true},
        {"5", CWBValue(), false},       {"=", Text(""), true},
        {">1", Bool(true), false},
    };
    for (Case& c : cases) {
        CWBCriteria criteria(Text(c.criterion));
        EXPECT_EQ(criteria.Matches(c.cell), c.matches)
            << c.criterion << " against " << ValueText(c.cell);
    }
    CWBCriteria lessEqual(Text("<=3"));
    EXPECT_EQ(lessEqual.GetOperator(), CWBCriteria::kLessEqual);
    EXPECT_EQ(lessEqual.GetOperand().GetNumber(), 3);
    CWBCriteria number(Number(7));
    EXPECT_EQ(number.GetOperator(), CWBCriteria::kEqual);
    EXPECT_TRUE(number.Matches(Number(7)));
}

TEST_F(ModelValueTest, ImplicitIntersectionOfAColumn) {
    Cell(sheet, 4, 0).SetNumber(55); // A5
    CWBValue area;
    // The arguments run first row, last row, first column, last column, unlike CWBRange, which
    // lists row and column of one corner and then of the other.
    area.SetAreaRef(sheet, 0, 9, 0, 0); // A1:A10
    // Cell D15 lies below rows 1 to 10, so the column has no cell in its row and resolving gives
    // an error.
    EvaluatedCell() = {14, 3};
    CWBValue outside;
    outside.SetAreaRef(sheet, 0, 9, 0, 0);
    EXPECT_FALSE(outside.Resolve());
    EXPECT_EQ(outside.GetError(), WBVAL_VALUE);
    // From D5 the shared row 5 picks A5.
    EvaluatedCell() = {4, 3};
    EXPECT_TRUE(area.Resolve());
    EXPECT_EQ(area.GetNumber(), 55);

    CWBValue row;
    row.SetAreaRef(sheet, 4, 4, 0, 5); // A5:F5
    // A single-row area is met by column instead: A31 is in column A and so picks A5 as well.
    EvaluatedCell() = {30, 0};
    EXPECT_TRUE(row.ToNumber());
    EXPECT_EQ(row.GetNumber(), 55);

    CWBValue missing;
    missing.SetAreaRef(nullptr, 0, 9, 0, 0);
    EXPECT_FALSE(missing.Resolve());
    EXPECT_EQ(missing.GetError(), WBVAL_REF);
    // The evaluated cell is shared state, so it is reset for later tests.
    EvaluatedCell() = {};
}

TEST_F(ModelValueTest, CellReferencesReadThroughTheSheet) {
    Cell(sheet, 0, 0).SetText("42");
    Cell(sheet, 0, 1).SetError(WBVAL_NUM);
    CWBValue ref;
    ref.SetCellRef(sheet, 0, 0);
    EXPECT_TRUE(ref.ToNumber());
    EXPECT_EQ(ref.GetNumber(), 42);
    // No cell exists there, and a missing cell reads as 0. The reference is set anew before each
    // step because ToNumber replaces it with the result.
    ref.SetCellRef(sheet, 7, 7);
    EXPECT_TRUE(ref.ToNumber());
    EXPECT_EQ(ref.GetNumber(), 0);
    ref.SetCellRef(sheet, 0, 1);
    EXPECT_FALSE(ref.ToNumber());
    EXPECT_EQ(ref.GetError(), WBVAL_NUM);
    ref.SetCellRef(nullptr, 0, 0);
    EXPECT_FALSE(ref.Resolve());
    EXPECT_EQ(ref.GetError(), WBVAL_REF);
}

TEST_F(ModelValueTest, RKForms) {
    struct Case {
        double number;
        bool has;
        DWORD rk;
    };
    // The float form keeps the upper 30 bits of the double and needs the rest to be zero; it wins
    // when both forms fit, as 3.0 shows. Otherwise a whole number is shifted left by two with bit
    // 1 set. That form ends at 536,870,911 in either direction: 536,870,912 is a power of two and
    // still fits the float form, but 536,870,913 fits neither.
    Case cases[] = {
        {1.0, true, 0x3FF00000},
        {3.0, true, 0x40080000},
        {123456789.0, true, (123456789u << 2) | 2},
        {0.1, false, 0},
        {-2.5, true, 0xC0040000},
        {536870911.0, true, (536870911u << 2) | 2},
        {536870912.0, true, 0x41C00000},
        {-536870912.0, true, 0xC1C00000},
        {536870913.0, false, 0},
        {-7.0, true, 0xC01C0000},
        {-536870911.0, true, (static_cast<DWORD>(-536870911) << 2) | 2},
    };
    for (const Case& c : cases) {
        DWORD rk = 0;
        EXPECT_EQ(Number(c.number).GetRK(&rk), c.has) << c.number;
        if (c.has) {
            EXPECT_EQ(rk, c.rk) << c.number;
        }
    }
    DWORD rk = 0;
    // A text is refused even when it reads as a number.
    EXPECT_FALSE(Text("1").GetRK(&rk));
}

TEST_F(ModelValueTest, ErrorTextsAndFileCodes) {
    CWBValue v;
    EXPECT_STREQ(v.SetFromErrorText("!div0"), nullptr);
    // The result points just behind the recognised name, whose case does not matter, or is null
    // when no name matches.
    const char* behind = v.SetFromErrorText("!divzro and more");
    ASSERT_NE(behind, nullptr);
    EXPECT_STREQ(behind, " and more");
    EXPECT_EQ(v.GetError(), WBVAL_DIV0);
    EXPECT_STREQ(v.SetFromErrorText("!na"), "");
    EXPECT_EQ(v.GetError(), WBVAL_NA);
    CWBValue f;
    // This name is not accepted as input, and the value stays empty.
    EXPECT_EQ(f.SetFromErrorText("!FMULA"), nullptr);
    EXPECT_TRUE(f.IsEmpty());

    const int fileCodes[] = {0, 7, 15, 23, 29, 36, 42};
    for (int code = 1; code <= 7; ++code) {
        EXPECT_EQ(ErrorValueToFileCode(code), fileCodes[code - 1]);
        EXPECT_EQ(ErrorValueFromFileCode(fileCodes[code - 1]), code);
    }
    EXPECT_EQ(ErrorValueToFileCode(WBVAL_FORMULA), 42);
    // An unknown file code is read as NA, not refused.
    EXPECT_EQ(ErrorValueFromFileCode(99), WBVAL_NA);
}

TEST_F(ModelValueTest, CountedFormTakes255AndRefuses256) {
    CWBValue v = Text(std::string(255, 'a'));
    ASSERT_TRUE(v.ToCountedForm());
    // The first byte holds the length, which limits the form to 255 characters. The cast is needed
    // because char may be signed and would give -1.
    EXPECT_EQ(static_cast<BYTE>(v.GetText()[0]), 255);
    v.FromCountedForm();
    EXPECT_EQ(std::string(v.GetText()), std::string(255, 'a'));

    // Eleven characters is the longest text kept inline, so this covers the form without a heap
    // block.
    CWBValue inlineFull = Text("elevenchars");
    ASSERT_TRUE(inlineFull.ToCountedForm());
    EXPECT_EQ(inlineFull.GetText()[0], 11);
    inlineFull.FromCountedForm();
    EXPECT_STREQ(inlineFull.GetText(), "elevenchars");

    CWBValue tooLong = Text(std::string(256, 'a'));
    EXPECT_FALSE(tooLong.ToCountedForm());
    EXPECT_EQ(tooLong.GetError(), WBVAL_VALUE);
}

TEST_F(ModelValueTest, UnionOfAreasOnOneSheet) {
    CWBValue v;
    v.SetCellRef(sheet, 1, 1);
    CWBRange more[2] = {{3, 3, 4, 4}, {6, 0, 6, 2}};
    // The cell already in the value stays first and the two new areas follow in order, which makes
    // three.
    ASSERT_TRUE(v.AddAreas(sheet, 2, more));
    ASSERT_EQ(v.GetType(), WBV_MULTI_AREA);
    CWBSheet* s = nullptr;
    int count = 0;
    const CWBRange* areas = nullptr;
    CWBRange scratch;
    ASSERT_TRUE(v.GetRefAreas(&s, &count, &areas, &scratch));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(areas[0], (CWBRange{1, 1, 1, 1}));
    EXPECT_EQ(areas[2], more[1]);
    CWBValue copy;
    copy.CopyFrom(v);
    // The copy has its own area list, so the two values do not share one.
    EXPECT_NE(copy.GetAreaList(), v.GetAreaList());
    EXPECT_EQ(copy.GetAreaList()->GetCount(), 3);

    CWBValue elsewhere;
    elsewhere.SetCellRef(sheet, 0, 0);
    // One value cannot join areas of two sheets; the attempt turns it into an error.
    EXPECT_FALSE(elsewhere.AddAreas(OtherSheet(), 1, more));
    EXPECT_EQ(elsewhere.GetError(), WBVAL_VALUE);

    CWBValue cell;
    cell.SetCellRef(sheet, 2, 5);
    EXPECT_TRUE(cell.CellRefToArea());
    EXPECT_EQ(cell.GetType(), WBV_AREA_REF);
    EXPECT_EQ(cell.GetArea(), (CWBRange{2, 5, 2, 5}));
    CWBValue number = Number(1);
    EXPECT_FALSE(number.CellRefToArea());
    EXPECT_EQ(number.GetError(), WBVAL_NA);
}

TEST_F(ModelValueTest, Area3DKeepsSheetIndexesAbove255) {
    CWBValue v;
    // Arguments are first and last sheet, then rows, then columns. Kept in a single byte, sheet
    // 300 would come back as 44.
    v.SetArea3D(nullptr, 300, 1'023, 0, 65'535, 0, 255);
    CWBArea3D area = v.GetArea3D();
    EXPECT_EQ(area.sheet1, 300);
    EXPECT_EQ(area.sheet2, 1'023);
    EXPECT_EQ(area.row2, 65'535);
    EXPECT_EQ(area.col2, 255);
    // An area across sheets has no single cell to resolve to.
    EXPECT_FALSE(v.Resolve());
    EXPECT_EQ(v.GetError(), WBVAL_VALUE);
}

TEST_F(ModelValueTest, PlainNumberScanning) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The whole text must be one number, apart from blanks or tabs around it. An exponent needs
    // digits, overflow such as 1e309 is refused, and so are hexadecimal, inf and nan, which the C
    // function strtod would accept.
    Case cases[] = {
        {"1.5", true, 1.5},     {" -2", true, -2},   {"+3e2", true, 300}, {".5", true, 0.5},
        {"5.", true, 5},        {".", false, 0},     {"1e", false, 0},    {"1e+", false, 0},
        {"1.2.3", false, 0},    {"12abc", false, 0}, {"", false, 0},      {"  ", false, 0},
        {"1e308", true, 1e308}, {"1e309", false, 0}, {"--1", false, 0},   {"1 2", false, 0},
        {"\t7\t", true, 7},     {"0x10", false, 0},  {"inf", false, 0},   {"nan", false, 0},
    };
    for (const Case& c : cases) {
        CWBPlainNumber n;
        EXPECT_EQ(ParsePlainNumber(c.text, &n), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(n.value, c.value) << c.text;
        }
    }
    int implied = -1;
    CWBValue v;
    // The third-party result is written only when the text suggests it: 2E3 sets 11, while a plain
    // 2 leaves the -1 alone.
    EXPECT_TRUE(v.ParseNumber("2E3", &implied, 0, 0));
    EXPECT_EQ(implied, 11);
    implied = -1;
    EXPECT_TRUE(v.ParseNumber("2", &implied, 0, 0));
    EXPECT_EQ(implied, -1);
}

TEST_F(ModelValueTest, ScanNumberStopsWhereTheNumberEnds) {
    const char* text = " 12+4";
    const char* cursor = text;
    double n = 0;
    // The leading blank is skipped and the cursor moves behind the 12, so the caller can carry on
    // at the plus sign.
    ASSERT_TRUE(ScanNumber(&cursor, &n, 0, false));
    EXPECT_EQ(n, 12);
    EXPECT_STREQ(cursor, "+4");
    for (const char* refused : {"12a", "12:30", "3!", "4\\", "1.5"}) {
        const char* c = refused;
        // Only 1.5 is scanned with the last argument true; the others are refused with it false.
        bool stop = std::string(refused) == "1.5";
        EXPECT_FALSE(ScanNumber(&c, &n, 0, stop)) << refused;
        // A refusal leaves the cursor where it was, so the caller can try another reading.
        EXPECT_EQ(c, refused);
    }
}

TEST_F(ModelValueTest, GeneralNumberIgnoresTheCLocaleAndMatchesPercentG) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // The digits are significant digits and trailing zeros are dropped: 123456789012 at 10 digits
    // rounds to 1.234567890E+11 and loses its last zero. Fixed notation reaches down to 0.0001,
    // and 0.00001 switches to an exponent of at least two digits. 2.5 at one digit is an exact tie
    // and goes to the even 2.
    Case cases[] = {
        {1.5, 15, "1.5"},      {0.1 + 0.2, 17, "0.30000000000000004"},
        {1e-5, 10, "1E-05"},   {123456789012.0, 10, "1.23456789E+11"},
        {1e100, 15, "1E+100"}, {-0.0001, 15, "-0.0001"},
        {100, 15, "100"},      {2.5, 1, "2"},
        {0, 15, "0"},          {-1.7976931348623157e308, 17, "-1.7976931348623157E+308"},
    };
    for (const Case& c : cases) {
        char buffer[kGeneralNumberBufferSize];
        int length = FormatGeneralNumber(buffer, c.value, c.digits, 0);
        EXPECT_STREQ(buffer, c.text);
        // The returned length leaves out the terminating zero.
        EXPECT_EQ(length, static_cast<int>(std::string(c.text).size()));
    }
}
