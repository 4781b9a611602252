// The editing controller's rules without a worksheet: the format codes of
// "%" directives, the directive readers, the commit's number and date
// conversions and checks, and the key rules.
#include "Ledgerly/forms/CellDirectives.h"
#include "Ledgerly/forms/EditCommitRules.h"
#include "platform/oledatetime.h"

#include <gtest/gtest.h>

namespace {

using namespace cell_directives;
using namespace edit_rules;

TEST(FormatCodeTest, EveryCodeGivesItsNameAndLength) {
    const struct {
        const char* code;
        bool gifi;
        bool alt;
        const char* name;
        int consumed;
    } cases[] = {
        {"10", true, false, "CELL_FORMAT_ASSETS", 2},
        {"11", true, false, "CELL_FORMAT_LIBILITIES", 2},
        {"12", true, false, "CELL_FORMAT_EQUITY", 2},
        {"13", true, false, "CELL_FORMAT_RETAIN", 2},
        {"14", true, false, "CELL_FORMAT_REVENUE", 2},
        {"15", true, false, "CELL_FORMAT_SALESCOST", 2},
        {"16", true, false, "CELL_FORMAT_OPERATINGEXP", 2},
        {"17", true, false, "CELL_FORMAT_FARMINGREV", 2},
        {"18", true, false, "CELL_FORMAT_FARMINGEXP", 2},
        {"10", false, false, "CELL_FORMAT_PROVINCES_ABBR", 1},
        {"18", false, false, "CELL_FORMAT_PROVINCES_ABBR", 1},
        {"19", true, false, "CELL_FORMAT_PROVINCES_ABBR", 1},
        {"1", false, false, "CELL_FORMAT_PROVINCES_ABBR", 1},
        {"20", false, false, "CELL_FORMAT_COUNTRY_CODE", 2},
        {"21", false, false, "CELL_FORMAT_CURRENCY_CODE", 2},
        {"22", false, false, "CELL_FORMAT_NAICS_CODE", 2},
        {"23", false, false, "CELL_FORMAT_CURRENCY_CODE_FOREIGN", 2},
        {"2C", false, false, "CELL_FORMAT_PROVINCES_TAX_JURISDICTION", 1},
        {"30", false, false, "CELL_FORMAT_REFUND_CODE", 2},
        {"34", false, false, "CELL_FORMAT_ASSOCIATED_CORP", 2},
        {"37", false, false, "CELL_FORMAT_T4PS_FILED_CODE", 2},
        {"38", false, false, "ForeignAffiliate", 2},
        {"38", false, true, "ForeignAffiliate", 2},
        {"39", false, false, "PaymentCode", 2},
        {"3", false, false, "CELL_FORMAT_PROVINCES_CAN_US", 1},
        {"3", false, true, "", 1},
        {"40", false, false, "BookFormat", 2},
        {"41", false, false, "BookClassification", 2},
        {"42", false, false, "CELL_FORMAT_COUNTRIES", 1},
        {"50", false, false, "IndustryCode", 2},
        {"53", false, false, "COUNTRYCODE1", 2},
        {"54", false, false, "CELL_FORMAT_SCIENCECODE", 1},
        {"60", false, false, "AssetsDes", 2},
        {"68", false, false, "FarmingExp", 2},
        {"69", false, false, "CELL_FORMAT_TRADE_CODE", 1},
        {"71", false, false, "71", 2},
        {"72", false, false, "CELL_FORMAT_REGULATION", 1},
        {"80", false, false, "%80", 2},
        {"82", false, false, "%82", 2},
        {"8x", false, false, "", 0},
        {"83", false, false, "", 0},
        {"?", false, false, "CELL_FORMAT_CUSTOM_COMBOBOX", 1},
        {"%", false, false, "CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX", 1},
        {"B", false, false, "", 0},
        {"", false, false, "", 0},
    };
    for (const auto& c : cases) {
        const FormatCode code = ReadFormatCode(c.code, c.gifi, c.alt);
        EXPECT_EQ(code.name, c.name) << c.code << " gifi " << c.gifi << " alt " << c.alt;
        EXPECT_EQ(code.consumed, c.consumed) << c.code;
    }
}

TEST(PercentDirectiveTest, RestrictionAndCustomListDecideWhereItApplies) {
    // Code 10 without the GIFI flag reads as 1 restricted to "0": no column.
    auto d = ReadPercent("%10", false, false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->columns, "0");
    EXPECT_FALSE(AppliesToColumn(d->columns, 2));
    d = ReadPercent("%10B", true, false);
    EXPECT_EQ(d->code.name, "CELL_FORMAT_ASSETS");
    EXPECT_TRUE(AppliesToColumn(d->columns, 2));
    // 2 restricted to C applies on C, not on D.
    d = ReadPercent("%2C", false, false);
    EXPECT_TRUE(AppliesToColumn(d->columns, 3));
    EXPECT_FALSE(AppliesToColumn(d->columns, 4));
    d = ReadPercent("%?D,Yes;No", false, false);
    EXPECT_EQ(d->columns, "D");
    EXPECT_EQ(d->customList, "Yes;No");
    d = ReadPercent("%%,1;2", false, false);
    EXPECT_EQ(d->columns, "");
    EXPECT_EQ(d->customList, "1;2");
    EXPECT_TRUE(AppliesToColumn("", 9));
    // "8x" is no code: its restriction is no column letters.
    d = ReadPercent("%8x", false, false);
    EXPECT_FALSE(AppliesToColumn(d->columns, 1));
    EXPECT_FALSE(ReadPercent("~B", false, false));
}

TEST(DirectiveReaderTest, SegmentsAndMarkers) {
    const auto segments = SplitSegments("100|~B,C|!S8,S9||/B");
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_FALSE(IsDirective(segments[0]));
    EXPECT_TRUE(IsDirective(segments[1]));
    EXPECT_FALSE(IsDirective(segments[3]));
    EXPECT_TRUE(IsDirective(segments[4]));
    const auto forms = ReadFormList(segments[2]);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[1], "S9");
}

TEST(DirectiveReaderTest, CheckGroupsReadSheetsColumnsAndRows) {
    auto group = ReadCheckGroup("~~*[S2_1!B5,\\X,C,?,!");
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->independent);
    ASSERT_EQ(group->cells.size(), 3u);
    EXPECT_EQ(group->cells[0].sheet, "S2_1");
    EXPECT_EQ(group->cells[0].col, 2);
    EXPECT_EQ(group->cells[0].row, 5);
    EXPECT_EQ(group->cells[1].col, 24); // backslash ignored
    EXPECT_EQ(group->cells[1].row, 0);  // the current row
    EXPECT_EQ(group->cells[2].col, 3);
    group = ReadCheckGroup("~");
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->independent);
    EXPECT_TRUE(group->cells.empty());
    // A run of digits that would overflow stays inside its bound.
    group = ReadCheckGroup("~B99999999999999999999");
    ASSERT_EQ(group->cells.size(), 1u);
    EXPECT_GE(group->cells[0].row, 0);
}

TEST(DirectiveReaderTest, LimitsOneOfAndKeyPicks) {
    auto limit = ReadLimit("<,F");
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->columns, "");
    EXPECT_FALSE(limit->isNumber);
    EXPECT_EQ(limit->col, 6);
    EXPECT_EQ(limit->row, 0);
    limit = ReadLimit("<B,1500.5");
    ASSERT_TRUE(limit);
    EXPECT_TRUE(limit->isNumber);
    EXPECT_DOUBLE_EQ(limit->number, 1500.5);
    limit = ReadLimit("<B,F12");
    EXPECT_EQ(limit->row, 12);
    EXPECT_FALSE(ReadLimit("<B"));
    EXPECT_FALSE(ReadLimit("<B,"));
    EXPECT_FALSE(ReadLimit("<B,0"));
    const auto one = ReadOneOf("^C,YN");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->letters, "YN");
    EXPECT_FALSE(ReadOneOf("^C"));
    const auto picks = ReadKeyPicks("??F;Yes,No");
    ASSERT_TRUE(picks);
    EXPECT_EQ(picks->columns, "F");
    EXPECT_EQ(*PickByKey(*picks, 'n'), "No");
    EXPECT_EQ(*PickByKey(*picks, 'Y'), "Yes");
    EXPECT_FALSE(PickByKey(*picks, 'x'));
    EXPECT_FALSE(ReadKeyPicks("??F"));
    EXPECT_FALSE(ReadKeyPicks("?F;a"));
}

TEST(CommitRulesTest, NumbersConvertByTheFormat) {
    const struct {
        const char* typed;
        const char* format;
        bool overLimit;
        bool empty;
        double value;
        const char* text;
    } cases[] = {
        {"12.345", "#,##0.00", false, false, 12.34, "12.34"},
        {"$1,234.569", "#,##0.00", false, false, 1234.56, "1234.56"},
        {"1,234", "#,##0", false, false, 1234, "1234"},
        {"12.9", "#,##0", false, false, 12, "12."},
        {"-5", "#,##0", false, false, 0, "0"},
        {"-5", "#,##0;(#,##0)", false, false, -5, "-5"},
        {"-5", "#,##0;[Red]-#,##0", false, false, -5, "-5"},
        {"50", "0.00%", false, false, 0.5, "0.500000"},
        {"150", "0.00%", false, false, 1, "1.000000"},
        {"abc", "#,##0", false, false, 0, "abc"},
        {"", "#,##0", false, true, 0, ""},
        {"9223372036854775807", "#,##0", false, false, 9223372036854775807.0,
         "9223372036854775807"},
        {"1234567890123456789012345", "#,##0", true, false, 0, ""},
        {"12.3456", "CCA", false, false, 12.3456, "12.3456"},
    };
    for (const auto& c : cases) {
        const NumberCommit n = ConvertNumberText(c.typed, c.format);
        EXPECT_EQ(n.overLimit, c.overLimit) << c.typed << " " << c.format;
        EXPECT_EQ(n.empty, c.empty) << c.typed;
        if (!c.overLimit && !c.empty) {
            EXPECT_DOUBLE_EQ(n.value, c.value) << c.typed << " " << c.format;
            EXPECT_EQ(n.text, c.text) << c.typed << " " << c.format;
        }
    }
}

TEST(CommitRulesTest, DatesKeepTheDayTyped) {
    COleDateTime date;
    date.SetDate(1900, 1, 15);
    EXPECT_EQ(StoredDaySerial(date.m_dt), 15);
    date.SetDate(1900, 3, 1);
    EXPECT_EQ(StoredDaySerial(date.m_dt), 61);
    date.SetDate(1900, 2, 28);
    EXPECT_EQ(StoredDaySerial(date.m_dt), 59);
    date.SetDate(2024, 2, 29);
    EXPECT_EQ(StoredDaySerial(date.m_dt), 45351);
}

TEST(CommitRulesTest, TextsNumbersAndCodesThatAreRefused) {
    for (const char* text : {"%", "+", "-", "$", "=", "x", "X"})
        EXPECT_TRUE(IsNeverCommitted(text)) << text;
    EXPECT_FALSE(IsReservedText("X"));
    EXPECT_FALSE(IsNeverCommitted("xx"));
    EXPECT_TRUE(IsAreaCodeInvalid("(000)123-4567"));
    EXPECT_FALSE(IsAreaCodeInvalid("(000)000-0000"));
    EXPECT_FALSE(IsAreaCodeInvalid("(416)123-4567"));
    EXPECT_FALSE(IsAreaCodeInvalid(""));
    EXPECT_EQ(CheckBusinessNumber("123 456 789"), "");
    EXPECT_EQ(CheckBusinessNumber(""), "");
    EXPECT_EQ(CheckBusinessNumber("12345678"), "Business number should be 9 digits.");
    EXPECT_EQ(CheckBusinessNumber("12345678A"), "Business number should be 9 digits.");
    EXPECT_EQ(CheckAccountNumber("0001"), "");
    EXPECT_EQ(CheckAccountNumber("01"), "The length of Account number should be 4, such as 0001.");
}

TEST(KeyRulesTest, KeyTimesColourGivesTheVerdict) {
    const struct {
        UINT key;
        COLORREF colour;
        bool ctrl, shift;
        KeyVerdict verdict;
    } cases[] = {
        {'5', 0x000000, false, false, KeyVerdict::Pass},
        {'5', kLinkGreen, false, false, KeyVerdict::RefuseLinked},
        {'5', kLinkTeal, false, false, KeyVerdict::RefuseLinked},
        {'5', kCalcBlue, false, false, KeyVerdict::RefuseCalculated},
        {'5', kCalcBlueAlt, false, false, KeyVerdict::RefuseCalculated},
        {'5', kCalcBlue, true, false, KeyVerdict::Pass},
        {'5', kCalcBlue, false, true, KeyVerdict::Pass},
        {vk::Delete, kCalcBlue, false, false, KeyVerdict::RefuseCalculated},
        {vk::F2, kCalcBlue, false, false, KeyVerdict::Pass},
        {vk::Tab, kLinkGreen, false, false, KeyVerdict::Pass},
        {vk::Return, kCalcBlue, false, false, KeyVerdict::Pass},
        {vk::Next, kCalcBlue, false, false, KeyVerdict::Pass},
        {vk::Down, kLinkGreen, false, false, KeyVerdict::Pass},
        {vk::Left, kLinkGreen, false, false, KeyVerdict::RefuseLinked},
        {'A', 0x800080, false, false, KeyVerdict::Pass},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeEditorKey(c.key, c.colour, c.ctrl, c.shift), c.verdict)
            << c.key << " " << c.colour;
    EXPECT_FALSE(DecideMove(vk::Up, false, false).forward);
    EXPECT_FALSE(DecideMove(vk::Tab, true, false).forward);
    EXPECT_TRUE(DecideMove(vk::Tab, false, false).forward);
    EXPECT_TRUE(DecideMove(vk::Return, true, true).vertical);
}

} // namespace
