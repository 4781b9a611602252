#include "platform/collation.h"

#include <gtest/gtest.h>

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

} // namespace
