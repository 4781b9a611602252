// The engine's character tables against Python's codecs and Unicode data.
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/codepage_set.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/str_ops.h"
#include "engine/core/framework/wide_compare.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {
using UnitSet = std::set<unsigned>;

void AddRange(UnitSet& units, const std::string& text) {
    unsigned first = 0, last = 0;
    if (std::sscanf(text.c_str(), "%X-%X", &first, &last) == 2) {
        for (unsigned u = first; u <= last; ++u)
            units.insert(u);
    } else if (std::sscanf(text.c_str(), "%X", &first) == 1) {
        units.insert(first);
    }
}

// Units on which glibc's converter and Python's codec knowingly differ:
// '+' those only we encode, '-' those only the codec encodes.
struct VendorDifferences {
    UnitSet oursOnly;
    UnitSet theirsOnly;
};

std::map<unsigned, VendorDifferences> LoadVendorDifferences() {
    std::map<unsigned, VendorDifferences> all;
    std::ifstream in(HARBINLOW_SOURCE_DIR "/tests/oracle/cp_vendor_mappings.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        unsigned codePage;
        std::string sign, range;
        words >> codePage >> sign;
        UnitSet& target = sign == "+" ? all[codePage].oursOnly : all[codePage].theirsOnly;
        while (words >> range)
            AddRange(target, range);
    }
    return all;
}

std::string Show(const UnitSet& units) {
    std::string s;
    int shown = 0;
    for (unsigned u : units) {
        if (++shown > 20)
            return s + " ...";
        char buf[8];
        std::snprintf(buf, sizeof buf, " %04X", u);
        s += buf;
    }
    return s;
}

class EnginePeerTest : public ::testing::Test {
protected:
    void SetUp() override { String::Init(nullptr, kEngineStringModule, true); }
};
} // namespace

TEST_F(EnginePeerTest, Windows1252DigitAndSpaceMasks) {
    std::vector<std::string> lines = RunOracle("cp1252");
    ASSERT_EQ(lines.size(), 256u);
    for (const std::string& line : lines) {
        int byte, digit, space;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d", &byte, &digit, &space), 3);
        WORD mask = String::CharTypeOf(static_cast<BYTE>(byte));
        EXPECT_EQ((mask & kCharDigit) != 0, digit == 1) << "byte " << byte;
        EXPECT_EQ((mask & kCharSpace) != 0, space == 1) << "byte " << byte;
    }
}

TEST_F(EnginePeerTest, CodePageCoverageMatchesPythonsCodecs) {
    std::map<unsigned, VendorDifferences> vendor = LoadVendorDifferences();
    for (unsigned codePage : {874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1253u, 1254u, 1255u,
                              1256u, 1257u, 1258u, 1361u}) {
        UnitSet theirs;
        for (const std::string& line : RunOracle(std::to_string(codePage)))
            AddRange(theirs, line);
        ASSERT_FALSE(theirs.empty()) << codePage;
        CWSCodePage page(codePage);
        UnitSet oursOnly, theirsOnly;
        for (unsigned u = 1; u < 0x10000; ++u) {
            bool ours = page.Covers(static_cast<WCHAR>(u));
            bool known = theirs.count(u) != 0;
            if (ours && !known)
                oursOnly.insert(u);
            if (known && !ours)
                theirsOnly.insert(u);
        }
        EXPECT_EQ(oursOnly, vendor[codePage].oursOnly)
            << codePage << " we alone:" << Show(oursOnly);
        EXPECT_EQ(theirsOnly, vendor[codePage].theirsOnly)
            << codePage << " Python alone:" << Show(theirsOnly);
    }
}

TEST_F(EnginePeerTest, FoldingMatchesDecimalDigitsAndCompatibilityForms) {
    std::map<unsigned, unsigned> folds;
    for (const std::string& line : RunOracle("fold")) {
        unsigned from, to;
        ASSERT_EQ(std::sscanf(line.c_str(), "%X %X", &from, &to), 2);
        folds[from] = to;
    }
    ASSERT_GT(folds.size(), 400u);
    for (unsigned u = 1; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        auto it = folds.find(u);
        unsigned expected = it == folds.end() ? u : it->second;
        EXPECT_EQ(FoldWideChar(static_cast<WCHAR>(u)), expected) << std::hex << u;
    }
}
