// The built-in functions against Gnumeric. Every call of the corpus
// (tests/oracle/functions/calls-*.tsv; the format is told at the top of
// gnumeric_calls.py) runs here on the value stack, over the same fixture
// cells, and through Gnumeric as a formula; the results must agree unless
// the call is listed in its family's deviations file, and a listed call
// must still differ as listed.
#include "../func_test_support.h"
#include "../numfmt_tables.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Where the harness puts the calls on Gnumeric's sheet (0-based), so that
// an area argument meets the implicit intersection at the same place.
constexpr LONG kFirstCallRow = 200;
constexpr LONG kCallCol = 11;
constexpr double kDefaultTolerance = 1e-12;

const fs::path& CorpusFolder() {
    static const fs::path folder = fs::path(HARBINLOW_SOURCE_DIR) / "tests" / "oracle" / "functions";
    return folder;
}

struct CorpusLine {
    int number;
    std::vector<std::string> fields;
};

// Lines of a corpus file, skipping blank lines and comments; fields split
// at every tab (a tab at the end is one more, empty, field).
std::vector<CorpusLine> ReadCorpusFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    std::vector<CorpusLine> lines;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        CorpusLine row{number, {}};
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            row.fields.push_back(line.substr(from, tab - from));
        row.fields.push_back(line.substr(from));
        lines.push_back(row);
    }
    return lines;
}

// The characters of a quoted text token.
std::string Unquote(const std::string& token) {
    std::string out;
    for (std::size_t i = 1; i + 1 < token.size(); ++i) {
        if (token[i] == '"') {
            out += '"';
            ++i;
        } else if (token[i] == '\\' && token[i + 1] == 'x') {
            out += static_cast<char>(std::strtol(token.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else if (token[i] == '\\' && token[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else {
            out += token[i];
        }
    }
    return out;
}

int ErrorCodeOf(const std::string& token) {
    static const char* const kNames[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
    for (int i = 0; i < 7; ++i)
        if (token == kNames[i]) return i + 1;
    return 0;
}

// A1 to 0-based row and column.
bool CellOf(const std::string& text, LONG* row, LONG* col) {
    std::size_t i = 0;
    LONG c = 0;
    for (; i < text.size() && text[i] >= 'A' && text[i] <= 'Z'; ++i) c = c * 26 + (text[i] - 'A' + 1);
    if (i == 0 || i == text.size()) return false;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return false;
    *row = std::atol(text.c_str() + i) - 1;
    *col = c - 1;
    return true;
}

// Locale-free both ways: the C locale may have a decimal comma.
bool IsNumberForm(const std::string& text, double* number) {
    if (text.empty() || text.front() == '"' || text.front() == '#') return false;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, *number);
    return read.ec == std::errc() && read.ptr == end;
}

// One token of the corpus as the value the evaluator would push.
FuncArg ArgOf(const std::string& token, CWBSheet* sheet) {
    if (token.empty()) return FuncArg::Missing();
    if (token.front() == '"') return FuncArg(Unquote(token).c_str());
    if (token == "TRUE" || token == "FALSE") return FuncArg::Bool(token == "TRUE");
    if (int code = ErrorCodeOf(token)) return FuncArg::Error(code);
    LONG r1, c1, r2, c2;
    const std::size_t colon = token.find(':');
    if (colon != std::string::npos && CellOf(token.substr(0, colon), &r1, &c1) &&
        CellOf(token.substr(colon + 1), &r2, &c2))
        return FuncArg::Area(sheet, r1, c1, r2, c2);
    if (CellOf(token, &r1, &c1)) return FuncArg::Cell(sheet, r1, c1);
    double number = 0;
    EXPECT_TRUE(IsNumberForm(token, &number)) << "not a corpus token: " << token;
    return FuncArg(number);
}

// The harness's result form of one of our values.
std::string ResultForm(const CWBValue& value) {
    char buffer[40];
    switch (value.GetType()) {
    case WBV_EMPTY: return "EMPTY";
    case WBV_NUMBER: {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value.GetNumber());
        return std::string(buffer, written.ptr);
    }
    case WBV_BOOL: return value.GetBool() ? "TRUE" : "FALSE";
    case WBV_ERROR: {
        static const char* const kNames[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
        const int code = value.GetError();
        return code >= 1 && code <= 7 ? kNames[code - 1] : "#FORMULA";
    }
    case WBV_SHORT_TEXT:
    case WBV_LONG_TEXT: {
        std::string out = "\"";
        for (const char* p = value.GetText(); *p != '\0'; ++p) {
            const unsigned char b = static_cast<unsigned char>(*p);
            if (b == '"') {
                out += "\"\"";
            } else if (b == '\\') {
                out += "\\\\";
            } else if (b < 0x20 || b >= 0x7F) {
                std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
                out += buffer;
            } else {
                out += static_cast<char>(b);
            }
        }
        return out + "\"";
    }
    default: return "REFERENCE";
    }
}

// Same result: numbers within the relative tolerance, all else exactly.
bool SameResult(const std::string& a, const std::string& b, double tolerance) {
    double x, y;
    if (IsNumberForm(a, &x) && IsNumberForm(b, &y))
        return x == y || std::fabs(x - y) <= tolerance * std::max(std::fabs(x), std::fabs(y));
    return a == b;
}

struct Deviation {
    std::string ours;
    std::string gnumeric;
};

std::map<std::string, Deviation> ReadDeviations(const std::string& family) {
    std::map<std::string, Deviation> listed;
    const fs::path path = CorpusFolder() / ("deviations-" + family + ".tsv");
    if (!fs::exists(path)) return listed;
    for (const CorpusLine& line : ReadCorpusFile(path)) {
        EXPECT_EQ(line.fields.size(), 4u) << path << ":" << line.number << ": key, ours, gnumeric, why";
        if (line.fields.size() >= 3) listed[line.fields[0]] = {line.fields[1], line.fields[2]};
    }
    return listed;
}

class FuncOraclePeerTest : public FuncTest {
protected:
    void SetUp() override {
        EnsureNumFmtTables();
        FuncTest::SetUp();
        for (const CorpusLine& line : ReadCorpusFile(CorpusFolder() / "fixture.tsv")) {
            LONG row, col;
            ASSERT_TRUE(line.fields.size() == 2 && CellOf(line.fields[0], &row, &col)) << "fixture line " << line.number;
            ArgOf(line.fields[1], Sheet()).Put(Put(row, col));
        }
    }

    // Puts the arguments on the stack, calls the record as the evaluator
    // does and answers the result in the harness's form.
    std::string Evaluate(const std::string& name, const std::vector<FuncArg>& args) {
        CWBFunc* func = Functions().FindByName(name.c_str(), true);
        if (func == nullptr) return "#NAME?";
        const int count = static_cast<int>(args.size());
        EXPECT_TRUE(count >= func->GetMinArgs() && count <= func->GetMaxArgs()) << name << " with " << count;
        CWBValueStack& stack = ValueStack();
        const int base = stack.Top();
        for (const FuncArg& arg : args) arg.Put(*stack.Push());
        if (count == 0) stack.Push();
        CWBValue* first = stack.Slot(base + 1);
        stack.SetTop(base + 1);
        if (func->IsVarArgs()) func->EvalVar(first, count);
        else func->Eval(first);
        EXPECT_EQ(stack.Top(), base + 1) << name;
        for (int i = 1; i < count; ++i) EXPECT_TRUE(stack.Slot(base + 1 + i)->IsEmpty()) << name << " slot " << i;
        const std::string shown = ResultForm(*first);
        stack.Release(base + 1, base + 1);
        stack.SetTop(base);
        return shown;
    }
};
} // namespace

TEST_F(FuncOraclePeerTest, CorpusAgreesWithGnumericBeyondListedDeviations) {
    const fs::path work = fs::path(HARBINLOW_BINARY_DIR) / "oracle" / "functions";
    fs::remove_all(work);
    fs::create_directories(work);
    const std::vector<std::string> peer = RunPythonOracle("functions/gnumeric_calls.py", work.string());

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(CorpusFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("calls-", 0) == 0 && entry.path().extension() == ".tsv") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    std::size_t at = 0;
    int row = 0;
    for (const fs::path& file : files) {
        const std::string family = file.stem().string().substr(6);
        std::map<std::string, Deviation> listed = ReadDeviations(family);
        for (const CorpusLine& line : ReadCorpusFile(file)) {
            ASSERT_LT(at, peer.size()) << "Gnumeric answered fewer calls than the corpus holds";
            const std::string expectedHead = family + "\t" + std::to_string(line.number) + "\t";
            ASSERT_EQ(peer[at].rfind(expectedHead, 0), 0u) << peer[at];
            const std::string theirs = peer[at++].substr(expectedHead.size());

            std::string name = line.fields[0];
            double tolerance = kDefaultTolerance;
            if (const std::size_t tilde = name.find('~'); tilde != std::string::npos) {
                EXPECT_TRUE(IsNumberForm(name.substr(tilde + 1), &tolerance)) << name;
                name.resize(tilde);
            }
            std::string key = name + "(";
            std::vector<FuncArg> args;
            for (std::size_t i = 1; i < line.fields.size(); ++i) {
                key += (i > 1 ? "," : "") + line.fields[i];
                args.push_back(ArgOf(line.fields[i], Sheet()));
            }
            key += ")";

            EvaluatedCell() = {kFirstCallRow + row++, kCallCol};
            const std::string ours = Evaluate(name, args);
            const std::string where = file.filename().string() + ":" + std::to_string(line.number) + " " + key;
            auto it = listed.find(key);
            if (it == listed.end()) {
                EXPECT_TRUE(SameResult(ours, theirs, tolerance))
                    << where << "\n  ours " << ours << "\n  Gnumeric " << theirs << "\n  (a deviation line: " << key
                    << "\t" << ours << "\t" << theirs << "\twhy)";
                continue;
            }
            EXPECT_FALSE(SameResult(ours, theirs, tolerance)) << where << ": listed, but no longer differs";
            EXPECT_TRUE(SameResult(ours, it->second.ours, tolerance)) << where << ": ours is " << ours;
            EXPECT_TRUE(SameResult(theirs, it->second.gnumeric, tolerance)) << where << ": Gnumeric's is " << theirs;
            listed.erase(it);
        }
        for (const auto& [key, deviation] : listed) ADD_FAILURE() << "deviations-" << family << ".tsv lists " << key
                                                                   << ", which no call of the corpus makes";
    }
    EXPECT_EQ(at, peer.size()) << "Gnumeric answered more calls than the corpus holds";
}
