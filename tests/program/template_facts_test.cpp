// The tax facts in the templates: a formula that types a fact's number is
// refused at its file and line with the name to use, a fact's name compiles
// in every formula kind and is refused as a source's own name, and "main"
// holds the facts block whose cells weigh a fact's periods by the days of
// the tax year in Ref B5 to B6.
#include "template_test_support.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/cell.h"

#include <cmath>

namespace {

using template_test::CompileText;
using template_test::OnePageSource;
using template_test::SourceFolder;

tpl::FactPeriod Period(const std::string& value, const std::string& from = "",
                       const std::string& to = "") {
    tpl::FactPeriod p;
    p.valueText = value;
    const std::size_t slash = value.find('/');
    p.value = slash == std::string::npos
                  ? std::stod(value)
                  : std::stod(value.substr(0, slash)) / std::stod(value.substr(slash + 1));
    p.fromText = from;
    p.toText = to;
    p.from = from.empty() ? 0 : tpl::DayNumber(from);
    p.to = to.empty() ? 0 : tpl::DayNumber(to);
    p.status = "confirmed";
    p.src = "test";
    return p;
}

tpl::FactTable TestFacts() {
    tpl::FactTable facts;
    facts.Add("RATE_SBD", Period("0.19", "2019-01-01"));
    facts.Add("LIMIT_BUSINESS", Period("500000"));
    facts.Add("ON_LIMIT_BUSINESS", Period("500000"));
    facts.Add("STEP_RATE", Period("0.1", "", "2024-06-30"));
    facts.Add("STEP_RATE", Period("0.2", "2024-07-01"));
    facts.Add("FTC_FACTOR", Period("100/28"));
    facts.SortPeriods();
    return facts;
}

TEST(TemplateFacts, AFormulaThatTypesAFactIsRefusedWithTheNameToUse) {
    const tpl::FactTable facts = TestFacts();
    struct Case {
        const char* body;
        const char* message; // the first line the compiler gives
    };
    const Case cases[] = {
        {"B5 =A5*0.19\n", "forms/S50.tpl:5:4: the formula types 0.19, the value of the fact "
                          "RATE_SBD: write the name RATE_SBD instead"},
        {"B5 =A5*19%\n", "forms/S50.tpl:5:4: the formula types 19%, the value of the fact "
                         "RATE_SBD: write the name RATE_SBD instead"},
        {"B5 =MIN(A5,500000)\n",
         "forms/S50.tpl:5:4: the formula types 500000, the value of the facts LIMIT_BUSINESS or "
         "ON_LIMIT_BUSINESS: write the fact's name instead"},
        {"B5 =A5*.2\n", "forms/S50.tpl:5:4: the formula types .2, the value of the fact "
                        "STEP_RATE: write the name STEP_RATE instead"},
        {"linecolumns Q R\nB5 applied =S8_1!A1*0.19\n",
         "forms/S50.tpl:6:12: the formula types 0.19, the value of the fact RATE_SBD: write the "
         "name RATE_SBD instead"},
        {"name SMALL =0.19\n", "forms/S50.tpl:5:12: the formula types 0.19, the value of the "
                               "fact RATE_SBD: write the name RATE_SBD instead"},
        {"name RATE_SBD =0.2\n",
         "forms/S50.tpl:5:6: \"RATE_SBD\" is the name of a tax fact, which the facts tables "
         "define"},
        {"B5 =A5*RATE_SBDX\n",
         "forms/S50.tpl:5:4: the formula names a function or name nobody defined: RATE_SBDX"},
    };
    for (const Case& c : cases) {
        SourceFolder folder;
        const template_test::Compiled result =
            CompileText(folder, "forms/S50.tpl", OnePageSource("S50", c.body), &facts);
        EXPECT_FALSE(result.book) << c.body;
        const std::string text = result.diag.Text();
        EXPECT_EQ(text.substr(0, text.find('\n')), c.message) << c.body;
    }
}

TEST(TemplateFacts, FactNamesCompileAndOtherNumbersPass) {
    const tpl::FactTable facts = TestFacts();
    SourceFolder folder;
    const template_test::Compiled result =
        CompileText(folder, "forms/S50.tpl",
                    OnePageSource("S50", "linecolumns Q R\n"
                                         "A5 input\n"
                                         "B5 =A5*RATE_SBD\n"
                                         "B6 =MIN(A5,LIMIT_BUSINESS)*FTC_FACTOR\n"
                                         "B7 =ROUND(A5*0.5,2)+B19+A5/1000+45658\n"
                                         "B8 =\"0.19 and 500000\"&TEXT(A5,\"0.19\")\n"
                                         "B9 applied =S8_1!A1*STEP_RATE\n"),
                    &facts);
    ASSERT_TRUE(result.book) << result.diag.Text();
    // The form's own book knows each fact hidden, at its value at the end
    // of the supported years, so the page reads sensibly alone.
    int index = 0;
    const CWBName* name = result.book->FindName("STEP_RATE", 0, &index);
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->GetFlags() & tpl::kHiddenNameFlag, 0);
    EXPECT_EQ(name->GetFormulaText(*result.book, result.book->GetSheet(0), 0, 0, true), "0.2");
}

TEST(TemplateFacts, TheNumbersOfAFormula) {
    struct Case {
        const char* formula;
        std::vector<double> numbers;
    };
    const Case cases[] = {
        {"A1*0.19+B19", {0.19}},
        {"SUM(S8_2!A1:A9)*19%", {0.19}},
        {"$B$5-1E3+'S 0.5'!A1", {1000}},
        {"IF(A1>1.5,\"2.5\",3)", {1.5, 3}},
        {"SUM(1:3)+Ref!2:2", {}},
        {"ROUND(A1,2)", {2}},
    };
    for (const Case& c : cases) {
        std::vector<double> got;
        for (const tpl::FormulaNumber& n : tpl::FormulaNumbers(c.formula))
            got.push_back(n.value);
        ASSERT_EQ(got.size(), c.numbers.size()) << c.formula;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i], c.numbers[i]) << c.formula;
    }
}

// A Ref sheet with the facts block and the tax year typed into B5 and B6.
double ValueFor(const tpl::FactTable& facts, std::size_t index, const std::string& start,
                const std::string& end) {
    tpl::BookRef book = tpl::BookRef::New();
    book->SetSheetCount(1);
    CWBSheet& ref = *book->GetSheet(0);
    ref.SetName("Ref", false, false);
    std::string error;
    EXPECT_TRUE(facts.DefineOverRef(*book, &error)) << error;
    EXPECT_TRUE(facts.WriteBlock(ref, &error)) << error;
    ref.SetCellNumber(4, 1, start.empty() ? 0 : tpl::DayNumber(start));
    ref.SetCellNumber(5, 1, end.empty() ? 0 : tpl::DayNumber(end));
    book->SetFlags(CWBBook::kAutoRecalc | CWBBook::kCalcEnabled | CWBBook::kChainRebuild);
    book->Recalc(-1);
    const CWBCell* cell = ref.GetCell(tpl::FactTable::kFirstRow - 1 + static_cast<LONG>(index),
                                      tpl::FactTable::kValueColumn - 1);
    EXPECT_NE(cell, nullptr);
    return cell != nullptr ? cell->Value().GetNumber() : -1;
}

TEST(TemplateFacts, TheBlockWeighsPeriodsByTheDaysOfTheTaxYear) {
    const tpl::FactTable facts = TestFacts();
    // STEP_RATE is the fourth fact: 0.1 to 2024-06-30, 0.2 from 2024-07-01.
    // A year inside one period takes its value itself, exactly.
    EXPECT_EQ(ValueFor(facts, 3, "2025-01-01", "2025-12-31"), 0.2);
    EXPECT_EQ(ValueFor(facts, 3, "2023-01-01", "2023-12-31"), 0.1);
    // Calendar 2024: 182 days at 10 % and 184 at 20 %.
    EXPECT_NEAR(ValueFor(facts, 3, "2024-01-01", "2024-12-31"), 55.0 / 366, 1e-12);
    // No year yet: the value in force at the end of the supported years.
    EXPECT_EQ(ValueFor(facts, 3, "", ""), 0.2);
    // One period: the number itself; N/D: its quotient.
    EXPECT_EQ(ValueFor(facts, 0, "2025-01-01", "2025-12-31"), 0.19);
    EXPECT_EQ(ValueFor(facts, 1, "2025-01-01", "2025-12-31"), 500000);
    EXPECT_DOUBLE_EQ(ValueFor(facts, 4, "2025-01-01", "2025-12-31"), 100.0 / 28);
    EXPECT_EQ(tpl::FactTable::CellOf(3), "Ref!$AJ$5");
}

TEST(TemplateFacts, MainRefusesRefCellsInTheFactsBlock) {
    const tpl::FactTable facts = TestFacts();
    SourceFolder folder;
    folder.Write("ref.tpl", "tpl 1\nform Ref\ninclude styles\npage 1 \"Ref\"\nAJ2 5\n");
    const tpl::SourceTree tree(folder.Root());
    tpl::TemplateCompiler compiler(tree);
    compiler.SetFacts(&facts);
    tpl::Diagnostics diag;
    ASSERT_TRUE(compiler.Open(diag));
    EXPECT_FALSE(compiler.CompileMain(diag));
    const std::string text = diag.Text();
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "ref.tpl:5:1: AJ2 lies in the facts block (columns AI onwards), which the compiler "
              "writes from the facts tables");
}

} // namespace
