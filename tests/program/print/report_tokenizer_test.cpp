// How header, footer and text-block texts of list reports break into
// parts at their control characters.
#include "Ledgerly/shell/PrintTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A part written as align letter (L, C, R), "+" for dots before it, "/"
// for a new line, then its text.
std::string Describe(const GPrintPart& part) {
    std::string out(1, "LCR"[part.align]);
    if (part.leader)
        out += '+';
    if (part.newLine)
        out += '/';
    return out + ":" + part.text.str();
}

struct TokenCase {
    const char* name;
    std::string text;
    std::vector<std::string> parts;
};

} // namespace

TEST(ReportTokenizer, SplitsAtControlCharacters) {
    const std::vector<TokenCase> cases = {
        {"header of three parts",
         "2026/12/18 10:00\x1f"
         "Submissions\x1ePage 1",
         {"L:2026/12/18 10:00", "C:Submissions", "R:Page 1"}},
        {"dot leader before a right part",
         "Total\x1c\x1e"
         "125",
         {"L:Total", "R+:125"}},
        {"doubled 28 is text",
         "a\x1c\x1c"
         "b",
         {"L:a\x1c"
          "b"}},
        {"doubled 30 and 31 are text", "x\x1e\x1ey\x1f\x1fz", {"L:x\x1ey\x1fz"}},
        {"line feed starts a left part", "one\x1etwo\nthree", {"L:one", "R:two", "L/:three"}},
        {"two line feeds leave an empty line", "a\n\nb", {"L:a", "L/:", "L/:b"}},
        {"a leader waits for the next part",
         "a\x1c"
         "b\x1f"
         "c",
         {"L:ab", "C+:c"}},
        {"trailing control character", "a\x1e", {"L:a", "R:"}},
        {"no text no parts", "", {}},
    };
    for (const TokenCase& c : cases) {
        std::vector<std::string> got;
        const GPrintTokenizer tokens{CString(c.text)};
        for (const GPrintPart& part : tokens.Parts())
            got.push_back(Describe(part));
        EXPECT_EQ(got, c.parts) << c.name;
    }
}

TEST(ReportTokenizer, CountsLines) {
    EXPECT_EQ(CountPrintLines(""), 0);
    EXPECT_EQ(CountPrintLines("a"), 1);
    EXPECT_EQ(CountPrintLines("a\nb\n"), 3);
}
