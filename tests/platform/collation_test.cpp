#include "platform/collation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// What the table promises; the full order is checked against ICU by the
// peer test collation_peer.
TEST(CollationTest, LevelsAndTieBreaks) {
    struct Row {
        const char* name;
        std::string a;
        std::string b;
        int caseSensitive;
        int caseInsensitive;
    } rows[] = {
        {"symbols before digits", "#", "0", -1, -1},
        {"digits before letters", "9", "a", -1, -1},
        {"accent is secondary",
         "\xE9"
         "a",
         "eb", -1, -1}, // éa < eb
        {"accent after plain", "\xE9", "e", 1, 1},
        {"case is tertiary", "Ab", "ab", 1, 0},
        {"case after accent", "e", "\xC9", -1, -1},       // e < É
        {"sharp s is two letters", "\xDF", "st", -1, -1}, // ß < st
        {"sharp s after ss", "\xDF", "ss", 1, 1},
        {"ae after ae spelled out", "\xE6", "ae", 1, 1},
        {"upper ae", "\xC6", "\xE6", 1, 0},
        {"hyphen is not ignored", "co-op", "coop", -1, -1},
        {"apostrophe is not ignored", "it's", "its", -1, -1},
        {"controls weigh nothing",
         "a\x01"
         "b",
         "ab", -1, 0},
        {"ties fall back to bytes", "a\x02", "a\x01", 1, 0},
        {"soft hyphen weighs nothing",
         "ab\xAD"
         "c",
         "abc", 1, 0},
        {"equal", "abc", "abc", 0, 0},
        {"empty", "", "", 0, 0},
        {"prefix first", "ab", "abc", -1, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CollateCompare(r.a, r.b), r.caseSensitive) << r.name;
        EXPECT_EQ(CollateCompare(r.b, r.a), -r.caseSensitive) << r.name;
        EXPECT_EQ(CollateCompareNoCase(r.a, r.b), r.caseInsensitive) << r.name;
        EXPECT_EQ(CollateCompareNoCase(r.b, r.a), -r.caseInsensitive) << r.name;
    }
}

TEST(CollationTest, WideTextsUseTheSameWeightsInsideTheCodePage) {
    EXPECT_EQ(CollateCompareWide(u"\u00e9t\u00e9", u"ete"), CollateCompare("\xE9t\xE9", "ete"));
    EXPECT_EQ(CollateCompareWideNoCase(u"\u0160a", u"\u0161A"), 0); // Š š
    EXPECT_LT(CollateCompareWide(u"\u20ac", u"0"), 0);              // the euro is a symbol
    // Outside the code page: after every letter, case folded when asked.
    EXPECT_GT(CollateCompareWide(u"\u03b1", u"z"), 0);
    EXPECT_GT(CollateCompareWide(u"\u03b2", u"\u03b1"), 0);
    EXPECT_EQ(CollateCompareWideNoCase(u"\u0391\u0392", u"\u03b1\u03b2"), 0);
    EXPECT_GT(CollateCompareWide(u"\u0391", u"\u03b1"), 0);
}

// Keys order as the case-insensitive comparison, ties included, over
// texts drawn from letters of either case, accented and compatibility
// forms, expansions, weightless controls and the soft hyphen.
TEST(CollationTest, SortKeysOrderAsTheComparisonIgnoringCase) {
    const std::string alphabet =
        "aAbB eE1/-\xE9\xC9\xDF\xE6\xC6\xBD\xB2\xA0\x85\x99\x01\xAD\x9A\x8A";
    std::mt19937 random(54);
    auto text = [&] {
        std::string t;
        for (size_t n = random() % 6; n > 0; --n)
            t.push_back(alphabet[random() % alphabet.size()]);
        return t;
    };
    auto sign = [](int n) { return (n > 0) - (n < 0); };
    int equal = 0;
    for (int i = 0; i < 20'000; ++i) {
        const std::string a = text();
        const std::string b = i % 4 == 0 ? a : text();
        const int compared = CollateCompareNoCase(a, b);
        EXPECT_EQ(sign(CollateSortKeyNoCase(a).compare(CollateSortKeyNoCase(b))), compared)
            << '"' << a << "\" \"" << b << '"';
        equal += compared == 0 && a != b;
    }
    // Texts that differ and compare equal (case, controls, no-break space)
    // were among them.
    EXPECT_GT(equal, 100);
    EXPECT_EQ(CollateSortKeyNoCase("\xBD"), CollateSortKeyNoCase("\xBD"));
    EXPECT_NE(CollateSortKeyNoCase("\xBD"), CollateSortKeyNoCase("1/2")); // the fraction slash
    EXPECT_EQ(CollateSortKeyNoCase("TM"), CollateSortKeyNoCase("\x99"));
}

} // namespace
