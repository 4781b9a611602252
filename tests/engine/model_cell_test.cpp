#include "engine/core/framework/allocators.h"
#include "engine/core/model/copy_context.h"
#include "engine/core/model/fmla_cell.h"
#include "engine/core/model/range_list.h"
#include "engine/core/model/row.h"
#include "engine/core/model/table.h"
#include "model_test_support.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

namespace {
// The cell-format table of a side of a copy between books; the book
// pointer only tells the sides apart.
struct CopySide {
    CWBTable cellFormats{8'190, CWBTable::kBookScope};
    CWBCopySide Side() {
        return {reinterpret_cast<CWBBook*>(this), nullptr, nullptr, &cellFormats};
    }
};

using FormatRecord = IdRecord;

class ModelCellTest : public ModelTest {
protected:
    void TearDown() override {
        CopyContext().End();
        ModelTest::TearDown();
    }
};

std::unique_ptr<CWBFmlaCell> Formula(std::initializer_list<BYTE> tokens) {
    return std::unique_ptr<CWBFmlaCell>(
        CWBFmlaCell::New(tokens.begin(), static_cast<int>(tokens.size()), nullptr, 0, 0));
}
} // namespace

// The cell's format, merge index and flags live in the padding at the end of
// its value: whatever the value goes through, they stay, and the value
// ends as a value standing alone would.
TEST_F(ModelCellTest, TheFieldsInTheValuesPaddingSurviveEveryValueOperation) {
    std::unique_ptr<CWBCell> cell(CWBCell::NewPooled(0x1234));
    cell->SetMergeIndex(0xBEEF);
    cell->SetRefreshPending();
    CWBValue alone;
    std::mt19937 random(5);
    const std::string longText(300, 'x');
    for (int step = 0; step < 2'000; ++step) {
        CWBValue& value = cell->Value();
        CWBValue source;
        switch (random() % 9) {
        case 0:
            value.SetNumber(step * 0.5);
            alone.SetNumber(step * 0.5);
            break;
        case 1:
            value.SetText("short");
            alone.SetText("short");
            break;
        case 2:
            value.SetText(longText.c_str());
            alone.SetText(longText.c_str());
            break;
        case 3:
            value.SetBool(step % 2 == 0);
            alone.SetBool(step % 2 == 0);
            break;
        case 4:
            value.SetError(WBVAL_NA);
            alone.SetError(WBVAL_NA);
            break;
        case 5:
            value.SetType(WBV_EMPTY);
            alone.SetType(WBV_EMPTY);
            break;
        case 6:
            source.SetText(longText.c_str());
            value.Move(source);
            alone.SetText(longText.c_str());
            break;
        case 7: {
            CWBValue copy;
            copy.CopyFrom(alone);
            value.CopyFrom(copy);
            break;
        }
        default:
            value = CWBValue();
            alone = CWBValue();
            break;
        }
        ASSERT_EQ(cell->GetFormat(), 0x1234) << step;
        ASSERT_EQ(cell->GetMergeIndex(), 0xBEEF) << step;
        ASSERT_TRUE(cell->IsRefreshPending()) << step;
        ASSERT_EQ(value.GetType(), alone.GetType()) << step;
        ASSERT_FALSE(value.Differs(alone)) << step;
    }
}

namespace {
struct ValueKind {
    const char* name;
    std::function<void(CWBValue&)> set;
};

// Everything a value of its kind holds, compared with another value's.
void ExpectSameValue(const CWBValue& got, const CWBValue& want, const std::string& where) {
    ASSERT_EQ(got.GetType(), want.GetType()) << where;
    switch (want.GetType()) {
    case WBV_NUMBER: {
        const double a = got.GetNumber();
        const double b = want.GetNumber();
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << where; // bit for bit
        break;
    }
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT:
        EXPECT_STREQ(got.GetText(), want.GetText()) << where;
        break;
    case WBV_BOOL:
    case WBV_ERROR:
        EXPECT_EQ(got.GetInteger(), want.GetInteger()) << where;
        break;
    case WBV_CELL_REF:
    case WBV_AREA_REF:
        EXPECT_EQ(got.GetSheet(), want.GetSheet()) << where;
        EXPECT_EQ(got.GetArea(), want.GetArea()) << where;
        break;
    case WBV_MULTI_AREA: {
        EXPECT_EQ(got.GetSheet(), want.GetSheet()) << where;
        ASSERT_EQ(got.GetAreaList()->GetCount(), want.GetAreaList()->GetCount()) << where;
        for (int i = 0; i < want.GetAreaList()->GetCount(); ++i)
            EXPECT_EQ(got.GetAreaList()->begin()[i], want.GetAreaList()->begin()[i]) << where;
        break;
    }
    case WBV_AREA_3D:
        EXPECT_EQ(got.GetBook(), want.GetBook()) << where;
        EXPECT_EQ(got.GetArea3D(), want.GetArea3D()) << where;
        break;
    default:
        break;
    }
}
} // namespace

// A value cell is its value with the cell's fields in the value's last
// bytes, beside an area's columns. Every kind, at the edges of its fields,
// replaces every other in place, in a value cell and in a formula cell:
// the value reads back as a value standing alone does, and the cell's
// flags, merge index, format and formula stay.
TEST_F(ModelCellTest, EveryValueKindReplacesEveryOtherInPlace) {
    CWBSheet* other = OtherSheet();
    const std::string longText(40, 'y');
    const CWBRange first{65'535, 255, 65'535, 255};
    const CWBRange second{0, 0, 3, 1};
    const std::vector<ValueKind> kinds = {
        {"empty", [](CWBValue& v) { v.SetType(WBV_EMPTY); }},
        {"number", [](CWBValue& v) { v.SetNumber(-0.1); }},
        {"largest number", [](CWBValue& v) { v.SetNumber(DBL_MAX); }},
        {"smallest number", [](CWBValue& v) { v.SetNumber(-DBL_TRUE_MIN); }},
        {"11 characters", [](CWBValue& v) { v.SetText("abcdefghijk"); }},
        {"long text", [&](CWBValue& v) { v.SetText(longText.c_str()); }},
        {"true", [](CWBValue& v) { v.SetBool(true); }},
        {"error", [](CWBValue& v) { v.SetError(WBVAL_NA); }},
        {"cell", [&](CWBValue& v) { v.SetCellRef(other, 65'535, 255); }},
        {"area", [&](CWBValue& v) { v.SetAreaRef(other, 0, 65'535, 254, 255); }},
        {"area of one column", [&](CWBValue& v) { v.SetAreaRef(sheet, 70, 80, 255, 255); }},
        {"areas",
         [&](CWBValue& v) {
             v.SetAreaRef(other, second);
             v.AddAreas(other, 1, &first);
         }},
        {"3-D area", [&](CWBValue& v) { v.SetArea3D(&Book(), 0, 1'023, 65'535, 0, 255, 1); }},
    };
    struct Fields {
        WORD format;
        WORD merge;
        bool marks;
    };
    const Fields fieldSets[] = {{0xFFFF, 0, true}, {0, kWBNoMerge, false}};
    for (const Fields& fields : fieldSets) {
        std::unique_ptr<CWBCell> plain(CWBCell::NewPooled(fields.format));
        std::unique_ptr<CWBFmlaCell> formula = Formula({0x1E, 0xFF, 0xFF});
        formula->SetFormat(fields.format);
        for (CWBCell* cell : {plain.get(), static_cast<CWBCell*>(formula.get())}) {
            cell->SetMergeIndex(fields.merge);
            if (fields.marks) {
                cell->SetChainPlaced();
                cell->SetChainVisiting();
                cell->SetRefreshPending();
            }
            const BYTE flags = cell->GetFlags();
            for (const ValueKind& from : kinds) {
                for (const ValueKind& to : kinds) {
                    const std::string where = std::string(from.name) + " -> " + to.name;
                    CWBValue alone;
                    from.set(cell->Value());
                    from.set(alone);
                    ExpectSameValue(cell->Value(), alone, where);
                    to.set(cell->Value());
                    to.set(alone);
                    ExpectSameValue(cell->Value(), alone, where);
                    CWBValue moved;
                    moved.CopyFrom(cell->Value());
                    cell->Value().Move(moved);
                    ExpectSameValue(cell->Value(), alone, where + " (copied and moved back)");
                    ASSERT_EQ(cell->GetFlags(), flags) << where;
                    ASSERT_EQ(cell->GetMergeIndex(), fields.merge) << where;
                    ASSERT_EQ(cell->GetFormat(), fields.format) << where;
                }
            }
        }
        EXPECT_EQ(formula->Formula().length, 3);
        EXPECT_EQ(formula->Formula().Tokens()[2], 0xFF);
        EXPECT_EQ(formula->GetCalcFlags(), CWBFmlaCell::kDirty | CWBFmlaCell::kAnalyse);
    }
}

// Cells have no virtual table: deleting one through a plain cell pointer
// gives the block back to the allocator of its kind, with its value's text.
TEST_F(ModelCellTest, DeletingACellGivesItsBlockToItsOwnAllocator) {
    if constexpr (kPlainAllocators)
        GTEST_SKIP() << "every block comes from malloc";
    const std::string longText(100, 'z');
    std::unique_ptr<CWBFmlaCell> warm = Formula({1, 2, 3}); // the heaps hold a chunk
    CWBCell* formula = Formula({1, 2, 3}).release();
    formula->Value().SetText(longText.c_str());
    CWBCell* plain = CWBCell::NewPooled();
    plain->Value().SetText(longText.c_str());
    const std::size_t formulaFree = FormulaCellHeap().GetStats().freeBytes;
    const std::size_t textFree = StringHeap().GetStats().freeBytes;

    delete formula;
    const std::size_t formulaFreed = FormulaCellHeap().GetStats().freeBytes - formulaFree;
    EXPECT_GE(formulaFreed, CWBFmlaCell::BlockSizeFor(3));
    delete plain;
    EXPECT_EQ(FormulaCellHeap().GetStats().freeBytes, formulaFree + formulaFreed);
    EXPECT_GT(StringHeap().GetStats().freeBytes, textFree + 2 * longText.size());
    // The pool took the value cell's block back: it hands it out next.
    std::unique_ptr<CWBCell> next(CWBCell::NewPooled());
    EXPECT_EQ(next.get(), plain);
}

TEST_F(ModelCellTest, SizesComeFromTheRecords) {
    static_assert(sizeof(void*) != 8 || sizeof(CWBCell) == 24);
    EXPECT_LE(sizeof(CWBCell), CellPool().GetBlockSize());
    auto cell = Formula({1, 2, 3});
    EXPECT_GE(CWSHeap::BlockSize(cell.get()), CWBFmlaCell::BlockSizeFor(3));
    EXPECT_EQ(CWBFmlaCell::BlockSizeFor(300) - CWBFmlaCell::BlockSizeFor(200), 100u);
    EXPECT_EQ(cell->Formula().Tokens()[2], 3);
    EXPECT_TRUE(cell->IsFormula());
    EXPECT_EQ(cell->GetCalcFlags(), CWBFmlaCell::kDirty | CWBFmlaCell::kAnalyse);
}

TEST_F(ModelCellTest, DisplayRoundingByFormatKind) {
    const WORD twoDecimals = FormatLike15(2); // 0.00
    const WORD noDecimals = FormatLike15(1);  // 0
    const WORD scientific = FormatLike15(11); // 0.00E+00: 2 + 2 - point position
    const WORD date = FormatLike15(14);       // a kind that is never rounded
    struct Case {
        WORD format;
        double in, out;
    };
    Case cases[] = {
        {twoDecimals, 1.005, 1.01},
        {twoDecimals, -1.005, -1.01},
        {twoDecimals, 2.675, 2.68},
        {noDecimals, 1.005, 1.005},
        {kWBDefaultCellFormat, 1.005, 1.005},
        {date, 1.005, 1.005},
        {scientific, 12.3456, 12.35},   // point after 2 digits: 2 + 2 - 2 = 2
        {scientific, 123.456, 123.456}, // 2 + 2 - 3 = 1
        {scientific, 9.996, 10.0},      // one digit rounds to 10: point after 2
    };
    for (const Case& c : cases) {
        CWBCell cell(c.format);
        cell.SetNumber(c.in, &Book());
        EXPECT_EQ(cell.Value().GetNumber(), c.out) << c.format << " " << c.in;
        CWBCell bookless(c.format);
        bookless.SetNumber(c.in, nullptr);
        EXPECT_EQ(bookless.Value().GetNumber(), c.in) << "no book: General";
    }
}

TEST_F(ModelCellTest, StoreResultMarksChangesOnlyWhileARefreshIsPending) {
    auto cell = Formula({0x1E, 1, 0});
    CWBValue result;
    result.SetNumber(5);
    cell->StoreResult(result, nullptr);
    EXPECT_EQ(cell->Value().GetNumber(), 5);
    EXPECT_EQ(cell->Formula().flags, 0);

    cell->SetRefreshPending();
    result.SetNumber(5);
    cell->StoreResult(result, nullptr);
    EXPECT_EQ(cell->Formula().flags, 0);
    result.SetNumber(6);
    cell->StoreResult(result, nullptr);
    EXPECT_EQ(cell->Formula().flags, CWBFormula::kResultChanged);
    EXPECT_EQ(cell->Value().GetNumber(), 6);

    cell->Formula().flags = 0;
    result.SetText("a longer text than eleven");
    cell->StoreResult(result, nullptr);
    EXPECT_EQ(cell->Formula().flags, CWBFormula::kResultChanged | CWBFormula::kResultTypeChanged);
    EXPECT_STREQ(cell->Value().GetText(), "a longer text than eleven");
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(ModelCellTest, ResultBytes) {
    struct Case {
        void (*set)(CWBCell&);
        BYTE bytes[8];
    };
    Case cases[] = {
        {[](CWBCell& c) { c.SetBool(true); }, {0x01, 0, 0x01, 0, 0, 0, 0xFF, 0xFF}},
        {[](CWBCell& c) { c.SetError(WBVAL_NA); }, {0x02, 0, 0x2A, 0, 0, 0, 0xFF, 0xFF}},
        {[](CWBCell& c) { c.SetText("abc"); }, {0x00, 0, 0, 0, 0, 0, 0xFF, 0xFF}},
        {[](CWBCell&) {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {[](CWBCell& c) { c.Value().SetNumber(1.5); }, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
    };
    for (const Case& c : cases) {
        CWBCell cell;
        c.set(cell);
        BYTE out[8];
        cell.ToResultBytes(out);
        EXPECT_EQ(std::memcmp(out, c.bytes, 8), 0);
        CWBCell back;
        back.SetFromResultBytes(out);
        if (!cell.Value().IsText() && cell.HasValue()) {
            EXPECT_EQ(back.Value().Compare(cell.Value(), false), 0);
        }
    }
}

TEST_F(ModelCellTest, ResultBytesOfOddKinds) {
    CWBCell cell;
    const BYTE emptyText[8] = {3, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    cell.SetFromResultBytes(emptyText);
    EXPECT_TRUE(cell.Value().IsText());
    EXPECT_STREQ(cell.Value().GetText(), "");

    double infinity = INFINITY;
    BYTE bytes[8];
    std::memcpy(bytes, &infinity, 8);
    cell.SetFromResultBytes(bytes);
    EXPECT_EQ(cell.Value().GetError(), WBVAL_NUM);

    cell.Value().SetNumber(2);
    const BYTE unknown[8] = {9, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    cell.SetFromResultBytes(unknown);
    EXPECT_EQ(cell.Value().GetNumber(), 2);
    const BYTE divZero[8] = {2, 0, 7, 0, 0, 0, 0xFF, 0xFF};
    cell.SetFromResultBytes(divZero);
    EXPECT_EQ(cell.Value().GetError(), WBVAL_DIV0);
}

TEST_F(ModelCellTest, FormulaAssignResetsTheChainFlagsAndMapsFormatsBetweenBooks) {
    CopySide source;
    CopySide target;
    for (int id : {100, 200, 300})
        source.cellFormats.AddUnique(FormatRecord(id));
    target.cellFormats.AddUnique(FormatRecord(300));

    auto from = Formula({0x1E, 7, 0});
    from->SetFormat(1); // id 200
    from->Value().SetNumber(3);
    auto to = std::unique_ptr<CWBFmlaCell>(static_cast<CWBFmlaCell*>(from->Clone()));
    to->SetCalcFlags(0xFFFF);
    CopyContext().Begin(source.Side(), target.Side());
    to->Assign(*from);
    CopyContext().End();
    EXPECT_EQ(to->GetCalcFlags(), (0xFFFF & 0xFF86) | 0x06);
    EXPECT_EQ(to->GetFormat(), 1); // 200 appended after 300
    EXPECT_EQ(static_cast<FormatRecord*>(target.cellFormats.Get(1))->id, 200);
    EXPECT_EQ(to->Formula().Tokens()[1], 7);
    EXPECT_EQ(to->Value().GetNumber(), 3);

    // Within one book the format stays.
    from->SetFormat(2);
    to->Assign(*from);
    EXPECT_EQ(to->GetFormat(), 2);
}

TEST_F(ModelCellTest, RowGivesAValueCellKeepingTheFormat) {
    Book().ClearFlags(CWBBook::kStructureChanged);
    auto* row = new CWBRow;
    EXPECT_EQ(row->GetCell(3), nullptr);
    CWBCell* fresh = row->GetOrCreateValueCell(nullptr, 3);
    EXPECT_EQ(fresh->GetFormat(), kWBDefaultCellFormat);
    EXPECT_EQ(row->GetSize(), 4);
    EXPECT_EQ(row->GetOrCreateValueCell(sheet, 3), fresh);
    EXPECT_EQ(Book().GetFlags() & CWBBook::kStructureChanged, 0);

    CWBFmlaCell* formula = Formula({1}).release();
    formula->SetFormat(40);
    formula->SetMergeIndex(2);
    row->SetCell(5, formula);
    CWBCell* replaced = row->GetOrCreateValueCell(sheet, 5);
    EXPECT_FALSE(replaced->IsFormula());
    EXPECT_EQ(replaced->GetFormat(), 40);
    EXPECT_EQ(replaced->GetMergeIndex(), 2);
    // The sheet's book hears that its chain is out of date.
    EXPECT_EQ(Book().GetFlags() & CWBBook::kStructureChanged, CWBBook::kStructureChanged);

    fresh->SetRefreshPending();
    EXPECT_NE(row->GetOrCreateValueCell(nullptr, 3), nullptr);
    EXPECT_FALSE(row->GetCell(3)->IsRefreshPending());
    delete row;
}

TEST_F(ModelCellTest, RowCopyReplacesCellsOfAnotherKind) {
    CWBRow source;
    CWBRow target;
    source.SetCell(0, CWBCell::NewPooled());
    source.GetCell(0)->Value().SetNumber(1);
    source.SetCell(1, Formula({1, 2}).release());
    source.SetCell(2, Formula({1, 2, 3}).release());
    target.SetCell(0, Formula({9}).release());
    target.SetCell(1, CWBCell::NewPooled());
    target.SetCell(2, Formula({9}).release());
    target.SetCell(4, CWBCell::NewPooled());
    target.CopyFrom(source);
    EXPECT_EQ(target.GetSize(), 3);
    EXPECT_FALSE(target.GetCell(0)->IsFormula());
    EXPECT_EQ(target.GetCell(0)->Value().GetNumber(), 1);
    ASSERT_TRUE(target.GetCell(1)->IsFormula());
    EXPECT_EQ(static_cast<CWBFmlaCell*>(target.GetCell(2))->Formula().length, 3);
    EXPECT_EQ(static_cast<CWBFmlaCell*>(target.GetCell(2))->Formula().Tokens()[2], 3);
}
