/*
 * Checks two wildcard matchers against tables of pattern, text and expected result.
 * StrMatchWildcard has to account for the whole text, while StrMatchWildcardPrefix succeeds once
 * its pattern is used up and lets '~' make the next character literal. Both ignore case, also for
 * bytes above 0x7F.
 */
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/res_string.h"
#include "engine/core/framework/wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class EngineWildcardTest : public ::testing::Test {
protected:
    void SetUp() override { String::Init(nullptr, kEngineStringModule, true); }
};
} // namespace

TEST_F(EngineWildcardTest, Matches) {
    // With "*x*y" against "xyxy" the second star must stretch over "yx"; stopping at the first 'y'
    // would leave text unmatched.
    struct Case {
        const char* pattern;
        const char* text;
        int match;
    } cases[] = {
        {"a?c", "ABC", 1},
        {"*C", "ABC", 1},
        {"a?", "ABC", 0},
        {"*", "", 1},
        {"?", "", 0},
        {"", "", 1},
        {"", "a", 0},
        {"a*b*c", "aXbYbZc", 1},
        {"a*b", "aXbYc", 0},
        {"*?*", "x", 1},
        {"\xE9*", "\xC9T\xC9", 1},
        {"**a", "ba", 1},
        {"a*", "a", 1},
        {"?*?", "a", 0},
        {"*x*y", "xyxy", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrMatchWildcard(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}

TEST_F(EngineWildcardTest, ManyStarsStayFast) {
    // The text has no 'b', so a matcher that retried every star at every position would
    // practically never finish.
    std::string as(5000, 'a');
    EXPECT_EQ(StrMatchWildcard("*a*a*a*a*a*a*a*a*b", as.c_str()), 0);
    EXPECT_EQ(StrMatchWildcard("*a*a*a*a*a*a*a*a*", as.c_str()), 1);
}

TEST_F(EngineWildcardTest, PrefixMatchesWithTildeEscape) {
    // In "a*~*" against "ab*c" the star takes "b", "~*" takes the literal '*', and the remaining
    // "c" is ignored. A '~' at the end stands for itself.
    struct Case {
        const char* pattern;
        const char* text;
        int match;
    } cases[] = {
        {"n?n", "nana", 1},  {"N?N", "ban", 0},        {"~*", "*b", 1},    {"~*", "a*", 0},
        {"~?", "?", 1},      {"~?", "x", 0},           {"a~~b", "a~b", 1}, {"a~", "a~", 1},
        {"*b", "aab", 1},    {"*b", "aaa", 0},         {"", "abc", 1},     {"", "", 1},
        {"a*~*", "ab*c", 1}, {"a*~*", "abc", 0},       {"?", "", 0},       {"*", "", 1},
        {"abc", "ab", 0},    {"\xE9", "\xC9t\xE9", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrMatchWildcardPrefix(c.pattern, c.text), c.match)
            << c.pattern << " ~ " << c.text;
    // A whole-text match keeps '~' as an ordinary character.
    EXPECT_EQ(StrMatchWildcard("~*", "~x"), 1);
}
