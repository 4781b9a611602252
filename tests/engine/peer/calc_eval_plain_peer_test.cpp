// IF and CHOOSE as Gnumeric writes them (plain calls, no attribute
// jumps), read from an Excel 97 file Gnumeric wrote, evaluated here and
// compared with Gnumeric's own results.
#include "../calc_eval_test_support.h"
#include "peer_support.h"

#include "engine/core/formula/string_tokens.h"

#include <cstdlib>
#include <filesystem>

namespace {
namespace fs = std::filesystem;

std::vector<BYTE> FromHex(const std::string& hex) {
    std::vector<BYTE> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16)));
    return bytes;
}

// Our value as Gnumeric's raw text export shows it.
std::string AsExported(const CWBValue& value) {
    if (value.IsText())
        return value.GetText();
    return Show(value);
}

bool SameExport(const std::string& ours, const std::string& theirs) {
    char* endOurs = nullptr;
    char* endTheirs = nullptr;
    const double a = std::strtod(ours.c_str(), &endOurs);
    const double b = std::strtod(theirs.c_str(), &endTheirs);
    if (endOurs != ours.c_str() && *endOurs == '\0' && endTheirs != theirs.c_str() &&
        *endTheirs == '\0')
        return a == b;
    return ours == theirs;
}

class CalcEvalPlainPeerTest : public EvalTest {};

TEST_F(CalcEvalPlainPeerTest, GnumericsPlainIfAndChooseGiveItsResults) {
    const fs::path work = fs::path(HARBINLOW_BINARY_DIR) / "oracle" / "calc_plain";
    fs::remove_all(work);
    fs::create_directories(work);
    const std::vector<std::string> lines =
        RunPythonOracle("calc/gnumeric_plain_calls.py", work.string());
    ASSERT_EQ(lines.size(), 5u);
    Number(1, 0, 4);
    Text(1, 1, "abc");
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        ASSERT_EQ(fields.size(), 4u) << line;
        const std::vector<BYTE> file = FromHex(fields[2]);
        std::vector<BYTE> tokens(file.size());
        const int length = TokensFileToEngine(file.data(), static_cast<int>(file.size()),
                                              tokens.data(), static_cast<int>(tokens.size()));
        ASSERT_GT(length, 0) << line;
        tokens.resize(static_cast<std::size_t>(length));
        if (fields[0] == "0") {
            const std::vector<BYTE> expected = {0x1e, 0x02, 0x00, 0x17, 0x01, 0x70, 0x17, 0x01,
                                                0x71, 0x17, 0x01, 0x72, 0x42, 0x04, 0x64, 0x00};
            EXPECT_EQ(tokens, expected) << "CHOOSE(2,\"p\",\"q\",\"r\") as a plain call";
        }
        const LONG row = std::atol(fields[0].c_str());
        const LONG col = std::atol(fields[1].c_str());
        CWBFmlaCell* cell = CWBFmlaCell::New(tokens.data(), length, Sheet(), row, col);
        CWBValue result;
        EvaluateFormulaCell(*cell, result);
        delete cell;
        EXPECT_EQ(ValueStack().Top(), -1) << line;
        EXPECT_TRUE(SameExport(AsExported(result), fields[3]))
            << line << "\n  ours " << AsExported(result) << "\n  Gnumeric " << fields[3];
    }
}
} // namespace
