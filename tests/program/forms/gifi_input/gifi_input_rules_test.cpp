// The GIFI input forms' rules without a worksheet: the bounds and flags as
// read from cells, the description written back, the notice on totals and
// the code columns of each page.
#include "Ledgerly/forms/GifiInputRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace gifi_input;

// Stars and blanks are dropped before the number is read, so " * 3499 " gives 3499. Text that
// leaves no number, whether empty, stars alone or a word, gives -1, and a number too large for an
// int stops at INT_MAX.
TEST(GifiInputRules, TheHighestCodeIsTheNumberLeftOnceTheStarsAreGone) {
    const struct {
        const char* text;
        int code;
    } cases[] = {{"2599", 2599}, {"*2599*", 2599}, {" * 3499 ", 3499}, {"**", -1},
                 {"", -1},       {"Total", -1},    {"99999999999999", INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadHighestCode(c.text), c.code) << c.text;
}

TEST(GifiInputRules, TheLowestCodeAndTheFlagsAreWholeNumbersTowardZero) {
    // Text and value are passed together because the value alone cannot tell an empty cell from
    // one holding 0; empty text gives -1 whatever the value.
    EXPECT_EQ(ReadLowestCode("", 0), -1);
    EXPECT_EQ(ReadLowestCode("1000", 1000), 1000);
    EXPECT_EQ(ReadLowestCode("8520.9", 8520.9), 8520);
    EXPECT_EQ(RowFlagOf(2.7), 2);
    EXPECT_EQ(RowFlagOf(0.9), kRowNotNeeded);
    EXPECT_EQ(RowFlagOf(-0.5), kRowNotNeeded);
    // Converting a double outside the range of int is undefined in C++, so such flags must be
    // clamped to the nearest limit, and NaN needs an answer of its own.
    EXPECT_EQ(RowFlagOf(1e300), INT_MAX);
    EXPECT_EQ(RowFlagOf(-1e300), INT_MIN);
    EXPECT_EQ(RowFlagOf(std::numeric_limits<double>::quiet_NaN()), kRowNotNeeded);
    // Blanks around the digits are ignored, reading stops at the first character that is no digit,
    // and text that starts with none gives 0.
    EXPECT_EQ(CodeNumberOf(" 1001 "), 1001);
    EXPECT_EQ(CodeNumberOf("12ab"), 12);
    EXPECT_EQ(CodeNumberOf("abc"), 0);
}

TEST(GifiInputRules, APickedDescriptionLosesItsLastWord) {
    // Both blanks before the code go with it. Text without a blank comes back whole, so a single
    // word is not cut to nothing.
    EXPECT_EQ(CutLastWord("Cash and deposits  1001"), "Cash and deposits");
    EXPECT_EQ(CutLastWord("Cash"), "Cash");
    EXPECT_EQ(CutLastWord("Cash and deposits"), "Cash and");
    EXPECT_EQ(CutLastWord(""), "");
}

TEST(GifiInputRules, TotalsGetTheirNoticeOnTheirForms) {
    const CString guide = "https://guide.example/rc4088";
    const auto balance = TotalCodeNotice(GifiForm::BalanceSheet, 2599, guide);
    ASSERT_TRUE(balance);
    EXPECT_EQ(*balance,
              "CRA needs the details, not the total amount only. \n\nPlease claim your detail "
              "codes for current assets, detail codes for current liabilities. The code 2599 "
              "will be calculated after detail codes are entered.\n\nRefer to GIFI guide from "
              "CRA for the code list: https://guide.example/rc4088\n\nClick OK button to open "
              "GIFI guide.");
    // The balance-sheet totals on the income statement give nothing; the
    // income totals give their notice on every GIFI form.
    EXPECT_FALSE(TotalCodeNotice(GifiForm::IncomeStatement, 2599, guide));
    for (GifiForm form : {GifiForm::BalanceSheet, GifiForm::IncomeStatement}) {
        const auto income = TotalCodeNotice(form, 8299, guide);
        // The result is an optional, so it must be known to hold a notice before it is
        // dereferenced.
        ASSERT_TRUE(income);
        EXPECT_NE(income->Find("detail codes for current revenue, detail codes for current "
                               "expenses. The code 8299 will"),
                  -1);
    }
    // 1001 is a detail code and not a total, so it gets no notice.
    EXPECT_FALSE(TotalCodeNotice(GifiForm::BalanceSheet, 1001, guide));
    // 1000 and 3680 are preset codes without a notice.
    EXPECT_FALSE(TotalCodeNotice(GifiForm::BalanceSheet, 1000, guide));
}

TEST(GifiInputRules, EachPageKnowsItsCodeAndDescriptionColumns) {
    const struct {
        GifiForm form;
        // Columns count from 1: codes are in 3 (C) or 11 (K), descriptions in 2 (B), 10 (J) or,
        // for the income statement's right block, 8 (H).
        int page, codeCol, descriptionCol;
        // The page that holds the block's lowest code. Page 3 of the balance sheet uses page 1,
        // while page 3 of the income statement has its own.
        int boundsPage;
    } cases[] = {
        {GifiForm::BalanceSheet, 1, 3, 2, 1},     {GifiForm::BalanceSheet, 1, 11, 10, 1},
        {GifiForm::BalanceSheet, 2, 11, 10, 2},   {GifiForm::BalanceSheet, 3, 3, 2, 1},
        {GifiForm::BalanceSheet, 3, 11, 10, 1},   {GifiForm::IncomeStatement, 1, 11, 8, 1},
        {GifiForm::IncomeStatement, 2, 11, 8, 2}, {GifiForm::IncomeStatement, 3, 3, 2, 3},
    };
    for (const auto& c : cases) {
        const CodeBlock* block = BlockByCodeColumn(c.form, c.page, c.codeCol);
        ASSERT_NE(block, nullptr) << c.page << " " << c.codeCol;
        EXPECT_EQ(DescriptionColumnOf(*block), c.descriptionCol);
        EXPECT_EQ(block->lowest->page, c.boundsPage);
        // Both lookups must lead to the same block object, so the addresses are compared and not
        // the contents.
        EXPECT_EQ(BlockByDescriptionColumn(c.form, c.page, c.descriptionCol), block);
    }
    EXPECT_EQ(BlockByCodeColumn(GifiForm::IncomeStatement, 3, 11), nullptr);
    EXPECT_EQ(BlockByCodeColumn(GifiForm::IncomeStatement, 1, 4), nullptr);
    EXPECT_EQ(RowFlagsOf(GifiForm::BalanceSheet, 4), nullptr);
    // This block carries its lower limit as a constant, the same 8520 that the worksheet test
    // expects in the message for code 8200.
    EXPECT_EQ(BlockByCodeColumn(GifiForm::IncomeStatement, 2, 3)->fixedLowest, 8520);
}
