// Shared pieces of the built-in function tests: a book of two sheets,
// argument descriptions, and a call helper that puts the arguments on the
// value stack, calls the record as the evaluator does and checks that the
// stack is balanced and the other argument slots are released.
#pragma once

#include "book_test_support.h"
#include "engine/core/calc/evaluator.h"
#include "engine/core/functions/engine_context.h"
#include "engine/core/functions/func_catalogue.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/model/value_stack.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The sheet INDIRECT compiles its text on.
inline CWBSheet*& CurrentFuncSheet() {
    static CWBSheet* sheet = nullptr;
    return sheet;
}

// One argument as the evaluator would push it.
struct FuncArg {
    enum Kind { kNumber, kText, kBool, kError, kMissing, kCell, kArea, kMulti, kArea3D };
    Kind kind = kMissing;
    double number = 0;
    std::string text;
    CWBSheet* sheet = nullptr;
    CWBBook* book = nullptr;
    std::vector<CWBRange> areas;
    int sheet1 = 0;
    int sheet2 = 0;

    FuncArg(double x) : kind(kNumber), number(x) {}  // NOLINT: tables read better
    FuncArg(int x) : kind(kNumber), number(x) {}     // NOLINT
    FuncArg(const char* t) : kind(kText), text(t) {} // NOLINT
    static FuncArg Bool(bool b) {
        FuncArg arg(b ? 1 : 0);
        arg.kind = kBool;
        return arg;
    }
    static FuncArg Error(int code) {
        FuncArg arg(code);
        arg.kind = kError;
        return arg;
    }
    static FuncArg Missing() {
        FuncArg arg(0);
        arg.kind = kMissing;
        return arg;
    }
    static FuncArg Cell(CWBSheet* sheet, LONG row, LONG col) {
        FuncArg arg(0);
        arg.kind = kCell;
        arg.sheet = sheet;
        arg.areas = {{row, col, row, col}};
        return arg;
    }
    static FuncArg Area(CWBSheet* sheet, LONG row1, LONG col1, LONG row2, LONG col2) {
        FuncArg arg(0);
        arg.kind = kArea;
        arg.sheet = sheet;
        arg.areas = {{row1, col1, row2, col2}};
        return arg;
    }
    static FuncArg Multi(CWBSheet* sheet, std::vector<CWBRange> areas) {
        FuncArg arg(0);
        arg.kind = kMulti;
        arg.sheet = sheet;
        arg.areas = std::move(areas);
        return arg;
    }
    static FuncArg Area3D(CWBBook* book, int sheet1, int sheet2, const CWBRange& range) {
        FuncArg arg(0);
        arg.kind = kArea3D;
        arg.book = book;
        arg.sheet1 = sheet1;
        arg.sheet2 = sheet2;
        arg.areas = {range};
        return arg;
    }

    void Put(CWBValue& slot) const {
        switch (kind) {
        case kNumber:
            slot.SetNumber(number);
            break;
        case kText:
            slot.SetText(text.c_str());
            break;
        case kBool:
            slot.SetBool(number != 0);
            break;
        case kError:
            slot.SetError(static_cast<int>(number));
            break;
        case kMissing:
            slot.SetType(WBV_EMPTY);
            break;
        case kCell:
            slot.SetCellRef(sheet, areas[0].row1, areas[0].col1);
            break;
        case kArea:
            slot.SetAreaRef(sheet, areas[0]);
            break;
        case kMulti:
            slot.SetAreaRef(sheet, areas[0]);
            slot.AddAreas(sheet, static_cast<int>(areas.size()) - 1, areas.data() + 1);
            break;
        case kArea3D: {
            const CWBRange& r = areas[0];
            slot.SetArea3D(book, sheet1, sheet2, r.row1, r.row2, r.col1, r.col2);
            break;
        }
        }
    }
};

// A value as short text: numbers with 17 digits, "text" quoted, TRUE and
// FALSE, errors as #DIV/0! and the like, references as "ref B1" or
// "area A1:C3".
inline std::string Show(const CWBValue& value) {
    static const char* const kErrors[] = {"?",      "#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                          "#NAME?", "#NUM!",  "#N/A",    "#FORMULA"};
    char buffer[64];
    switch (value.GetType()) {
    case WBV_EMPTY:
        return "empty";
    case WBV_NUMBER:
        std::snprintf(buffer, sizeof buffer, "%.17g", value.GetNumber());
        return buffer;
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT:
        return std::string("\"") + value.GetText() + "\"";
    case WBV_BOOL:
        return value.GetBool() ? "TRUE" : "FALSE";
    case WBV_ERROR: {
        int code = value.GetError();
        return code >= 1 && code <= 8 ? kErrors[code] : "#?";
    }
    case WBV_CELL_REF: {
        CWBCellPos at = value.GetCell();
        return "ref " +
               RefToA1String({static_cast<WORD>(at.row), static_cast<WORD>(at.col)}, false);
    }
    case WBV_AREA_REF: {
        CWBRange area = value.GetArea();
        return "area " +
               RefToA1String({static_cast<WORD>(area.row1), static_cast<WORD>(area.col1)}, false) +
               ":" +
               RefToA1String({static_cast<WORD>(area.row2), static_cast<WORD>(area.col2)}, false);
    }
    default:
        return "refs";
    }
}

// A row of a table test: a call and its expected result.
struct FuncCase {
    const char* name;
    std::vector<FuncArg> args;
    std::string expected;
};

// Expected results of table tests: numbers compare within a relative
// 1e-15, everything else by its shown text.
inline void ExpectResult(const CWBValue& value, const std::string& expected,
                         const std::string& what) {
    char* end = nullptr;
    double number = std::strtod(expected.c_str(), &end);
    if (end != expected.c_str() && *end == '\0' && value.IsNumber()) {
        EXPECT_NEAR(value.GetNumber(), number, std::fabs(number) * 1e-15) << what;
        return;
    }
    EXPECT_EQ(Show(value), expected) << what;
}

// Calls the record named (English) with the arguments, as the evaluator
// does, above what the stack holds. The result is moved out; the stack
// is left as it was.
inline CWBValue CallFunc(const char* name, const std::vector<FuncArg>& args) {
    const CWBFunc* func = FuncByName(name, true);
    CWBValue result;
    EXPECT_NE(func, nullptr) << name;
    if (func == nullptr)
        return result;
    // Inside an evaluation on the test's sheet at the evaluated cell, as
    // INDIRECT runs.
    std::optional<CWBCalcFrame> frame;
    if (CurrentFuncSheet() != nullptr)
        frame.emplace(CurrentFuncSheet()->GetBook(), CurrentFuncSheet(), nullptr,
                      EvaluatedCell().row, EvaluatedCell().col);
    const int count = static_cast<int>(args.size());
    EXPECT_GE(count, func->GetMinArgs()) << name;
    EXPECT_LE(count, func->GetMaxArgs()) << name;
    CWBValueStack& stack = ValueStack();
    const int base = stack.Top();
    for (const FuncArg& arg : args)
        arg.Put(*stack.Push());
    if (count == 0)
        stack.Push(); // the result slot above the top
    CWBValue* first = stack.Slot(base + 1);
    stack.SetTop(base + 1);
    func->EvalVar(first, count);
    EXPECT_EQ(stack.Top(), base + 1) << name << ": the result is the first argument's slot";
    for (int i = 1; i < count; ++i)
        EXPECT_TRUE(stack.Slot(base + 1 + i)->IsEmpty())
            << name << ": argument " << i << " released";
    result.Move(*first);
    stack.SetTop(base);
    return result;
}

inline void RunFuncCases(const std::vector<FuncCase>& cases) {
    for (const FuncCase& c : cases) {
        std::string what = std::string(c.name) + " case " + std::to_string(&c - cases.data());
        ExpectResult(CallFunc(c.name, c.args), c.expected, what);
    }
}

// Function tests: the engine's tables, a book of two sheets, a fresh value
// stack and context, and a fixed clock.
class FuncTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book.reset(NewBook());
        while (m_book->GetSheetCount() < 2)
            m_book->AddSheet(0);
        CurrentFuncSheet() = Sheet();
        SetClockSource(&m_clock);
        ValueStack().Reset();
        ResetEngineContext();
        EvaluatedCell() = {};
    }
    void TearDown() override {
        EXPECT_EQ(ValueStack().Top(), -1) << "the stack is balanced after each call";
        ValueStack().Reset();
        CurrentFuncSheet() = nullptr;
        SetClockSource(nullptr);
        m_book.reset();
        BookTest::TearDown();
    }

    CWBSheet* Sheet() { return m_book->GetSheet(0); }
    CWBSheet* Sheet2() { return m_book->GetSheet(1); }
    CWBBook* Book() { return m_book.get(); }
    // The value of a cell of the first (or second) sheet, made on first use.
    CWBValue& Put(LONG row, LONG col) { return Sheet()->CreateCell(row, col)->Value(); }
    CWBValue& Put2(LONG row, LONG col) { return Sheet2()->CreateCell(row, col)->Value(); }
    FuncArg Ref(LONG row, LONG col) { return FuncArg::Cell(Sheet(), row, col); }
    FuncArg Range(LONG row1, LONG col1, LONG row2, LONG col2) {
        return FuncArg::Area(Sheet(), row1, col1, row2, col2);
    }

    CWBValue Call(const char* name, std::initializer_list<FuncArg> args) {
        return CallFunc(name, args);
    }
    void RunCases(const std::vector<FuncCase>& cases) { RunFuncCases(cases); }
    std::string CallShow(const char* name, std::initializer_list<FuncArg> args) {
        return Show(Call(name, args));
    }

    FixedClock m_clock;

private:
    std::unique_ptr<CWBBook> m_book;
};
