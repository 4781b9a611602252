// The "New T2 Tax Return" dialog's rules without its window: every check of
// OK in its order with the field it sends the user back to, the short-year
// question, the end date proposed from a start, the jurisdiction code and
// the supported period's texts.
#include "shell_test_support.h"

#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/shell/NewReturnRules.h"
#include "T2Data/FormCodeTable.h"

#include <gtest/gtest.h>

namespace {

class NewReturnRulesTest : public ShellTest {};

using Field = NewReturnCheck::Field;
using Outcome = NewReturnCheck::Outcome;

constexpr const char* kUnsupported =
    "Harbinlow T2 2025.2 supports periods 2023/01/01 - 2026/05/31. Download a supported version "
    "from https://www.brimwell.example/t2/download.php for your tax return.";

TEST_F(NewReturnRulesTest, OkChecksInOrderAndSendsTheUserToTheFieldToCorrect) {
    const struct {
        const char* start;
        const char* end;
        int jurisdiction;
        Outcome outcome;
        Field focus;
        const char* message; // "" none; nullptr: the unsupported period
        UINT icon;
    } cases[] = {
        {"2025/01/01", "2025/12/31", 8, Outcome::Accept, Field::None, "", 0},
        {"0000/00/00", "2025/12/31", 8, Outcome::Refused, Field::Start,
         "Please enter Taxation Year Start Date.", MB_ICONWARNING},
        {"", "2025/12/31", 8, Outcome::Refused, Field::Start,
         "Please enter Taxation Year Start Date.", MB_ICONWARNING},
        {"2025/00/01", "2025/12/31", 8, Outcome::Refused, Field::Start,
         "Taxation year start date is invalid.", MB_ICONWARNING},
        {"2025/02/30", "2025/12/31", 8, Outcome::Refused, Field::Start,
         "Taxation year start date is invalid.", MB_ICONWARNING},
        // An empty end sends the user there without a word.
        {"2025/01/01", "0000/00/00", 8, Outcome::Refused, Field::End, "", 0},
        {"2025/01/01", "2025/13/01", 8, Outcome::Refused, Field::End,
         "Taxation year end date is invalid.", MB_ICONWARNING},
        {"2025/06/01", "2025/05/31", 8, Outcome::Refused, Field::Start,
         "Line 060 should be not greater than line 061.", MB_ICONWARNING},
        // The end before the start is told before the unsupported period.
        {"2022/12/31", "2022/12/30", 8, Outcome::Refused, Field::Start,
         "Line 060 should be not greater than line 061.", MB_ICONWARNING},
        {"2022/12/31", "2023/12/30", 8, Outcome::Refused, Field::Start, nullptr, MB_ICONWARNING},
        {"2025/06/01", "2026/06/01", 8, Outcome::Refused, Field::End, nullptr, MB_ICONWARNING},
        // The bounds themselves are supported, in whole days.
        {"2023/01/01", "2023/12/31", 8, Outcome::Accept, Field::None, "", 0},
        {"2025/06/01", "2026/05/31", 8, Outcome::Accept, Field::None, "", 0},
        {"2025/01/01", "2025/12/31", -1, Outcome::Refused, Field::Jurisdiction,
         "Please select a Provincial or territorial jurisdiction.", MB_ICONWARNING},
        // 364 days apart is a full year, 363 is not.
        {"2025/01/01", "2025/12/30", 8, Outcome::Ask, Field::None, "question", MB_ICONINFORMATION},
        {"2024/03/01", "2024/09/30", 8, Outcome::Ask, Field::None, "question", MB_ICONINFORMATION},
    };
    const CString question =
        "The taxation period is not a full calendar year, and this will cause the CCA (Line 217) "
        "prorated on " +
        GetFormTitle(forms::S8) + ". Do you continue to create your tax return?";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        NewReturnEntry entry{c.start, c.end, c.jurisdiction, "ON: Ontario"};
        const NewReturnCheck check = CheckNewReturnEntry(entry, "541210");
        EXPECT_EQ(check.outcome, c.outcome);
        EXPECT_EQ(check.focus, c.focus);
        const CString message = !c.message                  ? CString(kUnsupported)
                                : CString(c.message) == "question" ? question
                                                                   : CString(c.message);
        EXPECT_EQ(check.message, message);
        EXPECT_EQ(check.icon, c.icon);
        if (c.outcome != Outcome::Refused) {
            COleDateTime start, end;
            ASSERT_TRUE(start.ParseDateTime(c.start));
            ASSERT_TRUE(end.ParseDateTime(c.end));
            EXPECT_EQ(DATE(check.answers.start), DATE(start));
            EXPECT_EQ(DATE(check.answers.end), DATE(end));
            EXPECT_EQ(check.answers.jurisdiction, "ON");
            EXPECT_EQ(check.answers.naicsCode, "541210");
        }
    }
}

TEST_F(NewReturnRulesTest, TheEndFieldProposesAYearFromTheStartOnlyWhileEmpty) {
    const struct {
        const char* start;
        const char* end;
        const char* proposed;
    } cases[] = {
        {"2025/04/01", "0000/00/00", "2026/03/31"},
        {"2024/03/01", "0000/00/00", "2025/02/28"},
        {"2023/03/01", "0000/00/00", "2024/02/29"},
        {"2024/01/01", "0000/00/00", "2024/12/31"},
        {"2024/02/29", "0000/00/00", "2025/02/28"},
        {"2025/04/01", "2025/12/31", ""},
        {"0000/00/00", "0000/00/00", ""},
        {"2025/00/01", "0000/00/00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(ProposedTaxYearEnd(c.start, c.end), c.proposed);
    }
}

TEST_F(NewReturnRulesTest, TheJurisdictionIsTheItemUpToItsColonAndThePeriodIsNamed) {
    EXPECT_EQ(JurisdictionCode("ON: Ontario"), "ON");
    EXPECT_EQ(JurisdictionCode("MJ: Multiple: jurisdictions"), "MJ");
    EXPECT_EQ(JurisdictionCode("Ontario"), "Ontario");
    EXPECT_EQ(NewReturnPeriodText(),
              "Harbinlow T2 2025.2 supports Taxation Period: 2023/01/01 - 2026/05/31");
    EXPECT_EQ(UnsupportedPeriodMessage(), kUnsupported);
}

} // namespace
