// Books whose formulas recalculate through the chain: formulas compiled by
// the parser, names and external sheets from the formula stand-in, and a
// small evaluator of numbers that notes which cells it evaluated, so tests
// see what an incremental walk passed over.
#pragma once

#include "engine/core/calc/chain.h"
#include "engine/core/formula/fmla_parser.h"
#include "engine/core/formula/tokens.h"
#include "engine/core/book/ref_text.h"
#include "formula_stand_ins.h"
#include "sheet_test_support.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

class ChainTest : public SheetTest {
protected:
    struct Name {
        std::vector<BYTE> block;  // formula header and tokens
        bool changed = false;
        CWBFormula* Formula() { return reinterpret_cast<CWBFormula*>(block.data()); }
    };

    void SetUp() override {
        SheetTest::SetUp();
        EnsureFormulaFunctions();
        s_test = this;
        m_savedLinks = SetChainLinks({&NameCount, &NameFormula, &NameChanged, &ClearNameChanged, &ExtSheet});
        SetSheetFormulaSeams({&Compile, nullptr, &Evaluate, nullptr});
        Book().SetFlags(CWBBook::kAutoRecalc);
    }
    void TearDown() override {
        SheetTest::TearDown();
        SetChainLinks(m_savedLinks);
        s_test = nullptr;
    }

    // "B3" -> row 2, column 1.
    static CWBCellPos At(const char* a1) {
        const char* p = a1;
        bool range = false;
        BYTE f1 = 0, f2 = 0;
        CWBCellPos first, last;
        EXPECT_TRUE(ParseRangeRef(p, &range, &f1, &first, &f2, &last)) << a1;
        return first;
    }
    static std::string A1(const CWBCellPos& at) { return std::string(1, static_cast<char>('A' + at.col)) + std::to_string(at.row + 1); }

    void Formula(const char* a1, const char* text, int sheetIndex = 0) {
        CWBCellPos at = At(a1);
        ASSERT_EQ(Book().GetSheet(sheetIndex)->SetCellFormula(at.row, at.col, text, 0), WBERR_NONE) << a1 << text;
    }
    void Number(const char* a1, double x, int sheetIndex = 0) {
        CWBCellPos at = At(a1);
        CWBSheet* s = Book().GetSheet(sheetIndex);
        s->GetCellForWrite(at.row, at.col)->Value().SetNumber(x);
        s->MarkDirty(at);
    }
    double Value(const char* a1, int sheetIndex = 0) {
        CWBCellPos at = At(a1);
        const CWBCell* cell = Book().GetSheet(sheetIndex)->GetCell(at.row, at.col);
        return cell != nullptr && cell->Value().IsNumber() ? cell->Value().GetNumber() : NAN;
    }
    CWBFmlaCell* Cell(const char* a1, int sheetIndex = 0) {
        CWBCellPos at = At(a1);
        CWBCell* cell = Book().GetSheet(sheetIndex)->GetCell(at.row, at.col);
        return cell != nullptr && cell->IsFormula() ? static_cast<CWBFmlaCell*>(cell) : nullptr;
    }
    bool IsVolatile(const char* a1) { return (Cell(a1)->GetCalcFlags() & CWBFmlaCell::kVolatile) != 0; }
    // The chain as "C1 B1 A1" (sheet prefix for sheets after the first).
    std::string Order() {
        std::string out;
        for (CWBFmlaCell* cell : CalcChainCells(Book())) {
            if (!out.empty()) out += ' ';
            if (cell->GetSheet()->GetIndex() > 0) out += std::to_string(cell->GetSheet()->GetIndex()) + "!";
            out += A1(cell->GetPos());
        }
        return out;
    }
    // Recalculates and answers the cells evaluated, in order.
    std::string Recalc() {
        evaluated.clear();
        EXPECT_EQ(Book().Recalc(-1), WBERR_NONE);
        std::string out;
        for (const std::string& s : evaluated) out += (out.empty() ? "" : " ") + s;
        return out;
    }
    // A name compiled with relative references counted from A1.
    void DefineName(const char* text, const char* formula) {
        env.names.push_back(text);
        std::vector<BYTE> tokens;
        BYTE flags = 0;
        CWBFmlaParser parser(&env, 0, 0, 0, 0, false, true);
        ASSERT_EQ(parser.Compile(formula, &tokens, &flags, true), WBERR_NONE) << formula;
        Name name;
        name.block.resize(sizeof(CWBFormula) + tokens.size());
        name.Formula()->length = static_cast<WORD>(tokens.size());
        name.Formula()->flags = flags;
        std::copy(tokens.begin(), tokens.end(), name.Formula()->Tokens());
        names.push_back(std::move(name));
        Book().SetFlags(CWBBook::kChainChanged | CWBBook::kRecalcPending);
    }
    // The stand-in book of the parser keeps sheets 0-2 of this book and one
    // of another book.
    void AddSheets(int count) { ASSERT_EQ(Book().InsertSheets(Book().GetSheetCount(), count), WBERR_NONE); }

    StandInFormulaEnv env;
    std::vector<Name> names;
    std::vector<std::string> evaluated;
    double randValue = 0;

private:
    static ChainTest* s_test;

    static int NameCount(CWBBook*) { return static_cast<int>(s_test->names.size()); }
    static CWBFormula* NameFormula(CWBBook*, int index) {
        if (index < 1 || index > NameCount(nullptr)) return nullptr;
        return s_test->names[static_cast<size_t>(index) - 1].Formula();
    }
    static bool NameChanged(CWBBook*, int index) {
        return index >= 1 && index <= NameCount(nullptr) && s_test->names[static_cast<size_t>(index) - 1].changed;
    }
    static void ClearNameChanged(CWBBook*, int index) {
        if (index >= 1 && index <= NameCount(nullptr)) s_test->names[static_cast<size_t>(index) - 1].changed = false;
    }
    static bool ExtSheet(CWBBook*, int index, CWBChainExtSheet* out) {
        auto& list = s_test->env.extSheets;
        if (index < 0 || index >= static_cast<int>(list.size())) return false;
        const auto& e = list[static_cast<size_t>(index)];
        *out = {e.book == 0, e.first, e.last};
        return true;
    }
    static WBError Compile(CWBSheet&, LONG row, LONG col, const char* text, int, std::vector<BYTE>& tokens) {
        CWBFmlaParser parser(&s_test->env, row, col, 0, 0, true, true);
        BYTE flags = 0;
        return parser.Compile(text[0] == '=' ? text + 1 : text, &tokens, &flags, false);
    }

    // Numbers only: constants, references, areas summed, + - * /, RAND as
    // a counter, SUM, names evaluated from the using cell.
    struct Item {
        double number = 0;
        bool area = false;
        CWBSheet* sheet = nullptr;
        CWBRange range;
    };
    static Item Num(double x) {
        Item item;
        item.number = x;
        return item;
    }
    static double CellNumber(CWBSheet* sheet, LONG row, LONG col) {
        const CWBCell* cell = sheet != nullptr ? sheet->GetCell(row, col) : nullptr;
        return cell != nullptr && cell->Value().IsNumber() ? cell->Value().GetNumber() : 0.0;
    }
    static double Sum(const Item& item) {
        if (!item.area) return item.number;
        double sum = 0;
        for (LONG r = item.range.row1; r <= item.range.row2; ++r)
            for (LONG c = item.range.col1; c <= item.range.col2; ++c) sum += CellNumber(item.sheet, r, c);
        return sum;
    }
    static double Run(const CWBFormula& formula, CWBSheet* sheet, CWBCellPos base, int depth) {
        std::vector<Item> stack;
        auto pop = [&] {
            Item item = stack.empty() ? Item{} : stack.back();
            if (!stack.empty()) stack.pop_back();
            return item;
        };
        auto area = [&](CWBSheet* s, LONG r1, LONG c1, LONG r2, LONG c2) {
            Item item;
            item.area = true;
            item.sheet = s;
            item.range = {std::min(r1, r2), std::min(c1, c2), std::max(r1, r2), std::max(c1, c2)};
            stack.push_back(item);
        };
        for (CWBTokenCursor t(formula.Tokens(), formula.length); !t.AtEnd(); t.Next()) {
            const BYTE* op = t.Operand();
            switch (t.Base()) {
            case ptgInt: stack.push_back(Num(ReadWord(op))); break;
            case ptgNum: {
                double x;
                std::memcpy(&x, op, 8);
                stack.push_back(Num(x));
                break;
            }
            case ptgRef: area(sheet, ReadWord(op), ReadWord(op + 2) & 0xFF, ReadWord(op), ReadWord(op + 2) & 0xFF); break;
            case ptgRefN: {
                LONG r = RelativeRow(ReadWord(op), ReadWord(op + 2), base.row);
                LONG c = RelativeCol(ReadWord(op + 2), base.col);
                area(sheet, r, c, r, c);
                break;
            }
            case ptgArea: area(sheet, ReadWord(op), ReadWord(op + 4) & 0xFF, ReadWord(op + 2), ReadWord(op + 6) & 0xFF); break;
            case ptgRef3d:
            case ptgArea3d: {
                CWBChainExtSheet ext;
                CWBSheet* s = ExtSheet(nullptr, ReadWord(op), &ext) && ext.ownBook
                                  ? s_test->Book().GetSheet(ext.firstSheet) : nullptr;
                if (t.Base() == ptgRef3d)
                    area(s, ReadWord(op + 2), ReadWord(op + 4) & 0xFF, ReadWord(op + 2), ReadWord(op + 4) & 0xFF);
                else
                    area(s, ReadWord(op + 2), ReadWord(op + 6) & 0xFF, ReadWord(op + 4), ReadWord(op + 8) & 0xFF);
                break;
            }
            case ptgAdd: case ptgSub: case ptgMul: case ptgDiv: {
                double r = Sum(pop()), l = Sum(pop());
                BYTE b = t.Base();
                stack.push_back(Num(b == ptgAdd ? l + r : b == ptgSub ? l - r : b == ptgMul ? l * r : l / r));
                break;
            }
            case ptgAttr:
                if (op[0] & kAttrSum) stack.push_back(Num(Sum(pop())));
                break;
            case ptgFunc:
                if (ReadWord(op) == 63) stack.push_back(Num(s_test->randValue += 1));
                break;
            case ptgFuncVar: {
                double sum = 0;
                for (int i = 0; i < op[0]; ++i) sum += Sum(pop());
                stack.push_back(Num(sum));
                break;
            }
            case ptgName: {
                CWBFormula* name = NameFormula(nullptr, ReadWord(op));
                stack.push_back(Num(name != nullptr && depth < 64 ? Run(*name, sheet, base, depth + 1) : NAN));
                break;
            }
            default: break;
            }
        }
        return stack.empty() ? 0.0 : Sum(stack.back());
    }
    static void Evaluate(CWBFmlaCell& cell, CWBValue& result) {
        s_test->evaluated.push_back(A1(cell.GetPos()));
        result.SetNumber(Run(cell.Formula(), cell.GetSheet(), cell.GetPos(), 0));
    }

    CWBChainLinks m_savedLinks{};
};
inline ChainTest* ChainTest::s_test = nullptr;
