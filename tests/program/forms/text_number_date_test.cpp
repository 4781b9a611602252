// Text, number and date helpers: padding, rounding (with values whose
// scaled form leaves the 64-bit range), decimals cut to a format, field
// types, e-mail addresses, the tax year's days, adding months, template and
// AT1 schedule names and the folder choice.
#include "forms_test_support.h"

#include "Ledgerly/forms/FormCodes.h"
#include "Ledgerly/forms/TextNumberDateHelpers.h"

#include <cmath>
#include <limits>

namespace {

class TextNumberDateTest : public FormsTest {};

TEST_F(TextNumberDateTest, Padding) {
    EXPECT_EQ(PadLeftZeros("12345", 3), "12345");
    EXPECT_EQ(PadLeftZeros("7", 3), "007");
    EXPECT_EQ(PadLeftZeros("", 2), "00");
    EXPECT_EQ(FormatZeroPadded(42, 5), "00042");
    EXPECT_EQ(FormatZeroPadded(-4, 3), "0-4");
    EXPECT_EQ(PadText("ab", "*", 5, TRUE), "***ab");
    EXPECT_EQ(PadText("ab", "*", 5, FALSE), "ab***");
    // The count is fixed first: a longer fill makes a longer result.
    EXPECT_EQ(PadText("ab", "xy", 4, FALSE), "abxyxy");
    EXPECT_EQ(PadText("abcdef", "*", 4, TRUE), "abcdef");
}

TEST_F(TextNumberDateTest, RoundingGoesHalfAwayFromZero) {
    struct Case {
        double x;
        int decimals;
        double result;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {2.5, 0, 3},          {-2.5, 0, -3},       {0, 2, 0},
        {1.005, 2, 1.0},      {1.025, 2, 1.02},  {1.0251, 2, 1.03},    {12.344, 2, 12.34},
        {-12.345, 1, -12.3},  {2.5, -1, 3},        {1e300, 0, 1e300},
        {9.3e18, 0, 9.3e18},  {-9.3e18, 0, -9.3e18}, {1.5e17, 2, 1.5e17},
        {0.125, 19, 0.125},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTo(c.x, c.decimals), c.result) << c.x << " to " << c.decimals;
    EXPECT_TRUE(std::isnan(RoundTo(nan, 2)));
    EXPECT_EQ(RoundTo(std::numeric_limits<double>::infinity(), 0),
              std::numeric_limits<double>::infinity());
}

TEST_F(TextNumberDateTest, DecimalsAreCutToTheFormat) {
    struct Case {
        const char* number;
        const char* format;
        const char* result;
    };
    const Case cases[] = {
        {"12.345", "#,##0.00", "12.34"}, {"12.345", "#,##0", "12."},  {"12", "#,##0.00", "12"},
        {"12.3", "0.###", "12.3"},       {"12.34567", "0.0#", "12.3"}, {"-0.999", "0.00", "-0.99"},
        {"1.5", "", "1."},               {".5", "0.000", ".5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TruncateDecimals(c.number, c.format), c.result) << c.number << " " << c.format;
}

TEST_F(TextNumberDateTest, FieldTypes) {
    struct Case {
        const char* value;
        const char* type;
        BOOL ok;
    };
    const Case cases[] = {
        {"123", "N", TRUE},       {"12a", "N", FALSE},     {"a12", "A", TRUE},
        {"1ab", "A", FALSE},      {"abc", "*", TRUE},      {"ab-c", "*", FALSE},
        {"ab1", "*", FALSE},      {"ab1", "*N", TRUE},     {"a-1", "AN", TRUE},
        {"anything!", "$", TRUE}, {"x", "D/T", TRUE},      {"x", "%", TRUE},
        {"", "N", TRUE},          {"abc", "", TRUE},       {"a b", "NA", TRUE},
        {"-", "N", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFieldType(c.value, c.type), c.ok) << c.value << " " << c.type;
    EXPECT_TRUE(IsProvinceCode("on"));
    EXPECT_TRUE(IsProvinceCode("YT"));
    EXPECT_FALSE(IsProvinceCode("PQ"));
    EXPECT_FALSE(IsProvinceCode(""));
}

TEST_F(TextNumberDateTest, EmailAddresses) {
    struct Case {
        const char* address;
        BOOL ok;
    };
    const Case cases[] = {
        {"", TRUE},
        {"a@b.c", TRUE},
        {"First.Last@Example.CA", TRUE},
        {"fran\xe7ois@exemple.qc.ca", TRUE},
        {"FRAN\xc7OIS@EXEMPLE.CA", TRUE},
        {"a@bc", FALSE},
        {"a@.bc", FALSE},
        {"a..b@c.d", FALSE},
        {"@a.b", FALSE},
        {".a@b.c", FALSE},
        {"a@b.c.", FALSE},
        {"a@b@c.d", FALSE},
        {"a b@c.d", FALSE},
        {"a+b@c.d", FALSE},
        {"a@b.c@", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidEmailAddress(c.address), c.ok) << c.address;
}

TEST_F(TextNumberDateTest, TaxYearDaysAndMonthsOn) {
    EXPECT_EQ(GetDaysInTaxYear(COleDateTime(2023, 3, 1, 0, 0, 0)), 366);
    EXPECT_EQ(GetDaysInTaxYear(COleDateTime(2023, 2, 15, 0, 0, 0)), 365);
    EXPECT_EQ(GetDaysInTaxYear(COleDateTime(2024, 2, 29, 12, 0, 0)), 366);
    EXPECT_EQ(GetDaysInTaxYear(COleDateTime(2024, 3, 1, 0, 0, 0)), 365);
    struct Case {
        int y, m, d, months;
        int ry, rm, rd;
    };
    const Case cases[] = {
        {2024, 11, 30, 3, 2025, 2, 28}, {2024, 11, 15, 3, 2025, 2, 15},
        {2023, 8, 31, 6, 2024, 2, 29},  {2024, 1, 31, 1, 2024, 2, 29},
        {2024, 1, 30, 1, 2024, 2, 29},  {2025, 1, 29, 1, 2025, 2, 28},
        {2024, 12, 15, 0, 2024, 12, 15}, {2024, 3, 15, 23, 2026, 2, 15},
        {2024, 5, 31, 30, 2026, 11, 30}, {2025, 3, 15, -3, 2024, 12, 15},
    };
    for (const Case& c : cases) {
        const COleDateTime result = AddMonths(COleDateTime(c.y, c.m, c.d, 15, 30, 0), c.months);
        EXPECT_EQ(result.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(result.GetYear(), c.ry) << c.y << "-" << c.m << "-" << c.d << " + " << c.months;
        EXPECT_EQ(result.GetMonth(), c.rm) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(result.GetDay(), c.rd) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(result.GetHour(), 0);
    }
    EXPECT_EQ(AddMonths(COleDateTime(9999, 12, 1, 0, 0, 0), 1).GetStatus(),
              COleDateTime::invalid);
}

TEST_F(TextNumberDateTest, TemplateAndScheduleNames) {
    EXPECT_EQ(GetFormTemplateName(forms::S101), "S100");
    EXPECT_EQ(GetFormTemplateName(MakeFormCopy(forms::S101, 2)), "S100");
    EXPECT_EQ(GetFormTemplateName(MakeFormCopy(forms::S50, 3)), "S50");
    EXPECT_EQ(GetFormTemplateName(forms::t217), "t217");
    EXPECT_EQ(GetAT1ScheduleCode(forms::AT1), "000");
    EXPECT_EQ(GetAT1ScheduleCode(forms::AT100), "");
    EXPECT_EQ(GetAT1ScheduleCode(forms::AS1), "001");
    EXPECT_EQ(GetAT1ScheduleCode(forms::AS14WS), "014");
}

TEST_F(TextNumberDateTest, TheFolderChoiceKeepsTheFolderWhenCancelled) {
    CString folder = "/returns";
    responder.ChooseFolderAnswer("/chosen");
    EXPECT_TRUE(BrowseForFolder(folder));
    EXPECT_EQ(folder, "/chosen");
    responder.CancelFolder();
    EXPECT_FALSE(BrowseForFolder(folder));
    EXPECT_EQ(folder, "/chosen");
    ASSERT_EQ(responder.Requests().size(), 2u);
    EXPECT_EQ(responder.Requests()[0].folder.initialFolder, "/returns");
}

} // namespace
