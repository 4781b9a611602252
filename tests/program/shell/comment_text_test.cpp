// The comments dialog's rules: the stored total line and the adding up of
// dollar amounts, with the amounts that would overflow a 64-bit sum.
#include "Ledgerly/shell/CommentText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const CString kPrefix = "*Total= ";

TEST(CommentTextTest, AmountsAddUpAsWritten) {
    const struct {
        const char* text;
        std::int64_t sum;
    } cases[] = {
        {"$100\r\n$ -30", 70},
        {"-$1,000.99", -1000},
        {"$1 000", 1000},
        {"cost $ and more", 0},
        {"no dollar sign", 0},
        {"$100\r\n25 apples", 10025},
        {"- $5 and $-5", -10},
        {"$ - -5", 0}, // the second "-" ends the amount: no digits
        {"$12abc$3", 15},
        {"$$7", 7},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(comment_text::AddUpAmounts(c.text), c.sum) << c.text;
}

TEST(CommentTextTest, LongAmountsHoldTheLimitInsteadOfOverflowing) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        const char* text;
        std::int64_t sum;
    } cases[] = {
        {"$1234567890123456789012345", kMax},
        {"-$1234567890123456789012345", kMin},
        {"$9223372036854775807 $1", kMax},
        {"-$9223372036854775807 -$9", kMin},
        {"$1234567890123456789012345 -$1", kMax - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(comment_text::AddUpAmounts(c.text), c.sum) << c.text;
    EXPECT_EQ(comment_text::FormatTotal(kMax), "$9,223,372,036,854,775,807");
    EXPECT_EQ(comment_text::FormatTotal(kMin), "$-9,223,372,036,854,775,808");
    EXPECT_EQ(comment_text::FormatTotal(70), "$70");
}

TEST(CommentTextTest, AStoredTotalLineIsTakenOffAndTicksTheBox) {
    const struct {
        const char* stored;
        const char* text;
        bool ticked;
    } cases[] = {
        {"$100\r\n$ -30\r\n*Total= $70", "$100\r\n$ -30", true},
        {"note\n*TOTAL= $5\r\n\r\n", "note", true},
        {"note\r\n*Total= $5 extra", "note", true},
        {"*Total= $70", "", false},
        {"\r\n\r\n", "", false},
        {"plain\r\ntext", "plain\r\ntext", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        CString text = c.stored;
        EXPECT_EQ(comment_text::StripTotalLine(text, kPrefix), c.ticked) << c.stored;
        EXPECT_EQ(text, c.text) << c.stored;
    }
}

TEST(CommentTextTest, SavingAndReopeningGivesTheSameTextAndTotal) {
    const CString text = "$100\r\n$ -30";
    const CString total = comment_text::FormatTotal(comment_text::AddUpAmounts(text));
    CString stored = comment_text::AppendTotalLine(text, kPrefix, total);
    EXPECT_EQ(stored, "$100\r\n$ -30\r\n*Total= $70");
    EXPECT_TRUE(comment_text::StripTotalLine(stored, kPrefix));
    EXPECT_EQ(stored, text);
    EXPECT_EQ(comment_text::AppendTotalLine("x", kPrefix, comment_text::FormatTotal(0)),
              "x\r\n*Total= $0");
}

} // namespace
