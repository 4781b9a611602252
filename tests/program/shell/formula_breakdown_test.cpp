// The developer tool's breakdown of a formula into its parts.
#include "Ledgerly/shell/FormulaBreakdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Parts(const char* formula) {
    std::vector<CString> parts;
    BreakDownFormula(formula, parts);
    std::vector<std::string> texts;
    for (const CString& part : parts)
        texts.emplace_back(part.GetString());
    return texts;
}

using Texts = std::vector<std::string>;

TEST(FormulaBreakdownTest, PartsOfFormulas) {
    const struct {
        const char* formula;
        Texts parts;
    } cases[] = {
        {"IF(A1>0,SUM(B1:B3),C1*2)", {"A1>0", "SUM(B1:B3)", "C1"}},
        {"A1+B1*2", {"A1", "B1"}},
        {"  (A1 + B1)  ", {"A1", "B1"}},
        {"()", {}},
        {"2*3", {}},
        {"S1!$B$5", {"S1!$B$5"}},
        {"ROUND(A1,2)", {"ROUND(A1,2)"}},
        {"5(1)", {"5(1)"}},
        // A call inside a sum goes in whole; an IF inside goes in too.
        {"A1+IF(B1>0,C1,\"x\")", {"A1", "IF(B1>0,C1,\"x\")", "B1>0", "C1"}},
        {"A1+MAX(B1,IF(C1<>0,D1,0))", {"A1", "MAX(B1,IF(C1<>0,D1,0))", "B1",
                                       "IF(C1<>0,D1,0)", "C1<>0", "D1"}},
        {"A1+VLOOKUP(B1,C1:D9,2)", {"A1", "VLOOKUP(B1,C1:D9,2)"}},
        {"SUM(A1:A3)", {"A1:A3"}},
        {"A1-(B1+C1)", {"A1", "B1", "C1"}},
        {"A1&\"text\"", {"A1"}},
        {"A1*10%", {"A1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parts(c.formula), c.parts) << c.formula;
}

TEST(FormulaBreakdownTest, Constants) {
    for (const char* text : {"", "\"\"", "'a'", "12", "1.5", "50%", "\"a b\""})
        EXPECT_TRUE(IsFormulaConstant(text)) << text;
    for (const char* text : {"A1", "1.2.3", "\"", "-5", "%", "1,000"})
        EXPECT_FALSE(IsFormulaConstant(text)) << text;
}

} // namespace
