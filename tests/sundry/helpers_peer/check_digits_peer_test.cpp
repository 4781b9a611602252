// Check digits and business numbers against python-stdnum.
#include "Sundry/Sundry.h"
#include "peer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace sundry;
using sundry_test::AskPeer;

namespace {

std::string RandomDigits(std::mt19937_64& random, std::size_t length) {
    std::string digits;
    for (std::size_t i = 0; i < length; ++i)
        digits += static_cast<char>('0' + random() % 10);
    return digits;
}

// Random 15-character numbers. Each nine-digit stem comes with all ten
// final digits, so about one in ten passes the check digit; identifiers and
// reference numbers include wrong ones, lower case, letters and final zeros.
std::vector<std::string> BusinessNumbers() {
    static const char* const kIdentifiers[] = {"RC", "RZ", "RM", "RT", "RP", "RR",
                                               "rc", "Rt", "RX", "AB", "12", "rr"};
    std::mt19937_64 random(15);
    std::vector<std::string> numbers;
    for (int stem = 0; stem < 2000; ++stem) {
        const std::string eight = RandomDigits(random, 8);
        for (char ninth = '0'; ninth <= '9'; ++ninth) {
            std::string reference = RandomDigits(random, 4);
            if (random() % 10 == 0)
                reference[random() % 4] = 'A';
            if (random() % 5 == 0)
                reference[3] = '0';
            numbers.push_back(eight + ninth + kIdentifiers[random() % 12] + reference);
        }
    }
    numbers.push_back("123456782RC0001");
    return numbers;
}

} // namespace

TEST(SundryCheckDigitPeerTest, Mod10CheckMatchesLuhn) {
    std::mt19937_64 random(10);
    std::vector<std::string> numbers;
    for (int i = 0; i < 20000; ++i)
        numbers.push_back(RandomDigits(random, 1 + random() % 15));
    const auto answers = AskPeer("luhn", numbers);
    ASSERT_EQ(answers.size(), numbers.size());
    int valid = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        ASSERT_EQ(Mod10Check(numbers[i].c_str(), 0), std::stoi(answers[i])) << numbers[i];
        valid += answers[i] == "1";
    }
    EXPECT_GT(valid, 1000);
}

TEST(SundryCheckDigitPeerTest, BusinessNumberRulesMatchLuhnAndShape) {
    const auto numbers = BusinessNumbers();
    const auto answers = AskPeer("bn_rule", numbers);
    ASSERT_EQ(answers.size(), numbers.size());
    int valid = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        ASSERT_EQ(IsValidBusinessNumber(numbers[i].c_str(), ""), answers[i] == "1") << numbers[i];
        valid += answers[i] == "1";
    }
    EXPECT_GT(valid, 500);
}

// stdnum knows four of the six identifiers, in upper case only, and has no
// rule about a first or last "0": it agrees wherever those do not matter.
TEST(SundryCheckDigitPeerTest, BusinessNumbersMatchStdnumWhereBothApply) {
    std::vector<std::string> numbers;
    for (const auto& bn : BusinessNumbers()) {
        const std::string id = bn.substr(9, 2);
        if ((id == "RC" || id == "RM" || id == "RP" || id == "RT") && bn.front() != '0' &&
            bn.back() != '0')
            numbers.push_back(bn);
    }
    const auto answers = AskPeer("stdnum_bn", numbers);
    ASSERT_EQ(answers.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(IsValidBusinessNumber(numbers[i].c_str(), ""), answers[i] == "1") << numbers[i];
}

TEST(SundryCheckDigitPeerTest, WhereStdnumDiffers) {
    const struct {
        const char* bn;
        bool ours;
        bool stdnum;
    } cases[] = {
        {"123456782RZ0001", true, false},
        {"123456782RR0001", true, false},
        {"123456782RC0010", false, true}, // ours refuses a final "0"
    };
    std::vector<std::string> numbers;
    for (const auto& c : cases)
        numbers.push_back(c.bn);
    const auto answers = AskPeer("stdnum_bn", numbers);
    ASSERT_EQ(answers.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(answers[i] == "1", cases[i].stdnum) << cases[i].bn;
        EXPECT_EQ(IsValidBusinessNumber(cases[i].bn, ""), cases[i].ours) << cases[i].bn;
    }
}
