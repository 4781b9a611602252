// The built-in function corpus again, this time as formula text: each call
// is compiled into a cell beside the fixture cells of a real book and
// evaluated there, and must agree with Gnumeric beyond the same listed
// deviations as the calls made on the value stack directly.
#include "../calc_eval_test_support.h"
#include "func_corpus.h"

using namespace func_corpus;

namespace {
// A corpus token as formula text.
std::string FormulaArg(const std::string& token) {
    if (!token.empty() && token.front() == '"') {
        std::string out = "\"";
        for (char c : Unquote(token))
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out + "\"";
    }
    if (int code = ErrorCodeOf(token))
        return ErrorValueText(code);
    return token;
}

class CalcEvalCorpusPeerTest : public EvalTest {
protected:
    void SetUp() override {
        EvalTest::SetUp();
        for (const CorpusLine& line : ReadCorpusFile(CorpusFolder() / "fixture.tsv")) {
            LONG row = 0, col = 0;
            ASSERT_TRUE(line.fields.size() == 2 && CellOf(line.fields[0], &row, &col))
                << "fixture line " << line.number;
            const std::string& value = line.fields[1];
            CWBValue& cell = Sheet()->CreateCell(row, col)->Value();
            if (!value.empty() && value.front() == '"')
                cell.SetText(Unquote(value).c_str());
            else if (value == "TRUE" || value == "FALSE")
                cell.SetBool(value == "TRUE");
            else if (int code = ErrorCodeOf(value))
                cell.SetError(code);
            else {
                double number = 0;
                EXPECT_TRUE(IsNumberForm(value, &number)) << "fixture line " << line.number;
                cell.SetNumber(number);
            }
        }
    }

    std::string Evaluate(LONG row, const std::string& formula) {
        if (Sheet()->SetCellFormula(row, kCallCol, formula.c_str(), 0) != WBERR_NONE)
            return "(does not compile)";
        CWBValue result;
        EvaluateFormulaCell(*FormulaCell(row, kCallCol), result);
        EXPECT_EQ(ValueStack().Top(), -1) << formula;
        return ResultForm(result);
    }
};

TEST_F(CalcEvalCorpusPeerTest, CorpusAsFormulaTextAgreesWithGnumericBeyondListedDeviations) {
    CompareCorpusWithGnumeric(
        fs::path(HARBINLOW_BINARY_DIR) / "oracle" / "functions_text",
        [this](const std::string& name, const std::vector<std::string>& args, LONG row) {
            // "NAME()" is a call without arguments, not one with a
            // missing argument.
            if (args.size() == 1 && args[0].empty())
                return kNotExpressible;
            std::string formula = name + "(";
            for (std::size_t i = 0; i < args.size(); ++i)
                formula += (i > 0 ? "," : "") + FormulaArg(args[i]);
            return Evaluate(row, formula + ")");
        });
}
} // namespace
