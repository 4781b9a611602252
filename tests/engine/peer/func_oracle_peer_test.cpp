// The built-in functions against Gnumeric. Every call of the corpus
// (tests/oracle/functions/calls-*.tsv; the format is told at the top of
// gnumeric_calls.py) runs here on the value stack, over the same fixture
// cells, and through Gnumeric as a formula; the results must agree unless
// the call is listed in its family's deviations file, and a listed call
// must still differ as listed.
#include "../func_test_support.h"
#include "../numfmt_tables.h"
#include "engine/core/calc/evaluator.h"
#include "func_corpus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace func_corpus;

// One token of the corpus as the value the evaluator would push.
FuncArg ArgOf(const std::string& token, CWBSheet* sheet) {
    if (token.empty())
        return FuncArg::Missing();
    if (token.front() == '"')
        return FuncArg(Unquote(token).c_str());
    if (token == "TRUE" || token == "FALSE")
        return FuncArg::Bool(token == "TRUE");
    if (int code = ErrorCodeOf(token))
        return FuncArg::Error(code);
    LONG r1, c1, r2, c2;
    const std::size_t colon = token.find(':');
    if (colon != std::string::npos && CellOf(token.substr(0, colon), &r1, &c1) &&
        CellOf(token.substr(colon + 1), &r2, &c2))
        return FuncArg::Area(sheet, r1, c1, r2, c2);
    if (CellOf(token, &r1, &c1))
        return FuncArg::Cell(sheet, r1, c1);
    double number = 0;
    EXPECT_TRUE(IsNumberForm(token, &number)) << "not a corpus token: " << token;
    return FuncArg(number);
}

class FuncOraclePeerTest : public FuncTest {
protected:
    void SetUp() override {
        EnsureNumFmtTables();
        FuncTest::SetUp();
        for (const CorpusLine& line : ReadCorpusFile(CorpusFolder() / "fixture.tsv")) {
            LONG row, col;
            ASSERT_TRUE(line.fields.size() == 2 && CellOf(line.fields[0], &row, &col))
                << "fixture line " << line.number;
            ArgOf(line.fields[1], Sheet()).Put(Put(row, col));
        }
    }

    // Puts the arguments on the stack, calls the record as the evaluator
    // does and answers the result in the harness's form, a reference
    // dereferenced as a formula cell would.
    std::string Evaluate(const std::string& name, const std::vector<FuncArg>& args) {
        const CWBFunc* func = FuncByName(name.c_str(), true);
        if (func == nullptr)
            return "#NAME?";
        // Inside an evaluation at the evaluated cell, as INDIRECT runs.
        CWBCalcFrame frame(Book(), Sheet(), nullptr, EvaluatedCell().row, EvaluatedCell().col);
        const int count = static_cast<int>(args.size());
        EXPECT_TRUE(count >= func->GetMinArgs() && count <= func->GetMaxArgs())
            << name << " with " << count;
        CWBValueStack& stack = ValueStack();
        const int base = stack.Top();
        for (const FuncArg& arg : args)
            arg.Put(*stack.Push());
        if (count == 0)
            stack.Push();
        CWBValue* first = stack.Slot(base + 1);
        stack.SetTop(base + 1);
        func->EvalVar(first, count);
        EXPECT_EQ(stack.Top(), base + 1) << name;
        for (int i = 1; i < count; ++i)
            EXPECT_TRUE(stack.Slot(base + 1 + i)->IsEmpty()) << name << " slot " << i;
        CWBValue result;
        TakeCellResult(*first, result);
        const std::string shown = ResultForm(result);
        stack.Release(base + 1, base + 1);
        stack.SetTop(base);
        return shown;
    }
};
} // namespace

TEST_F(FuncOraclePeerTest, CorpusAgreesWithGnumericBeyondListedDeviations) {
    CompareCorpusWithGnumeric(
        fs::path(HARBINLOW_BINARY_DIR) / "oracle" / "functions",
        [this](const std::string& name, const std::vector<std::string>& tokens, LONG row) {
            std::vector<FuncArg> args;
            for (const std::string& token : tokens)
                args.push_back(ArgOf(token, Sheet()));
            EvaluatedCell() = {row, kCallCol};
            return Evaluate(name, args);
        });
}
