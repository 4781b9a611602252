// The built-in function corpus again, this time as formula text: each call
// is compiled into a cell beside the fixture cells of a real book and
// evaluated there, and must agree with Gnumeric beyond the same listed
// deviations as the calls made on the value stack directly.
#include "../calc_eval_test_support.h"
#include "func_corpus.h"
#include "peer_support.h"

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
            else
                cell.SetNumber(std::strtod(value.c_str(), nullptr));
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
    const fs::path work = fs::path(HARBINLOW_BINARY_DIR) / "oracle" / "functions_text";
    fs::remove_all(work);
    fs::create_directories(work);
    const std::vector<std::string> peer =
        RunPythonOracle("functions/gnumeric_calls.py", work.string());

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(CorpusFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("calls-", 0) == 0 && entry.path().extension() == ".tsv")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    std::size_t at = 0;
    LONG row = kFirstCallRow;
    for (const fs::path& file : files) {
        const std::string family = file.stem().string().substr(6);
        std::map<std::string, Deviation> listed = ReadDeviations(family);
        for (const CorpusLine& line : ReadCorpusFile(file)) {
            ASSERT_LT(at, peer.size()) << "Gnumeric answered fewer calls than the corpus holds";
            const std::string head = family + "\t" + std::to_string(line.number) + "\t";
            ASSERT_EQ(peer[at].rfind(head, 0), 0u) << peer[at];
            const std::string theirs = peer[at++].substr(head.size());

            std::string name = line.fields[0];
            double tolerance = kDefaultTolerance;
            if (const std::size_t tilde = name.find('~'); tilde != std::string::npos) {
                tolerance = std::atof(name.c_str() + tilde + 1);
                name.resize(tilde);
            }
            std::string key = name + "(";
            std::string formula = name + "(";
            for (std::size_t i = 1; i < line.fields.size(); ++i) {
                key += (i > 1 ? "," : "") + line.fields[i];
                formula += (i > 1 ? "," : "") + FormulaArg(line.fields[i]);
            }
            key += ")";
            formula += ")";

            const std::string ours = Evaluate(row++, formula);
            const std::string where = file.filename().string() + ":" + std::to_string(line.number) + " " + formula;
            auto it = listed.find(key);
            if (it == listed.end()) {
                EXPECT_TRUE(SameResult(ours, theirs, tolerance))
                    << where << "\n  ours " << ours << "\n  Gnumeric " << theirs;
                continue;
            }
            EXPECT_TRUE(SameResult(ours, it->second.ours, tolerance)) << where << ": ours is " << ours;
            EXPECT_TRUE(SameResult(theirs, it->second.gnumeric, tolerance))
                << where << ": Gnumeric's is " << theirs;
        }
    }
    EXPECT_EQ(at, peer.size()) << "Gnumeric answered more calls than the corpus holds";
}
} // namespace
