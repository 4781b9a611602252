#include "platform/unicode.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    bool valid;
};

TEST(UnicodeTest, Utf8ToUtf16GivesOneReplacementPerBadByte) {
    const Utf8Case cases[] = {
        {"ascii", "abc", u"abc", true},
        {"two-byte", "\xC3\xA9", u"\u00E9", true},
        {"astral pair", "\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"lone continuation", "a\x80z", u"a\uFFFDz", false},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD", false},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"cut at the end", "x\xE2\x82", u"x\uFFFD\uFFFD", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unicode::Utf8ToUtf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(unicode::IsValidUtf8(c.utf8), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(unicode::Utf16ToUtf8(c.utf16), c.utf8) << c.name;
        }
    }
}

TEST(UnicodeTest, UnpairedSurrogatesBecomeReplacements) {
    const std::u16string lone = {u'a', char16_t(0xD83D), u'b', char16_t(0xDE00)};
    EXPECT_EQ(unicode::Utf16ToUtf8(lone), "a\xEF\xBF\xBD"
                                          "b\xEF\xBF\xBD");
}

} // namespace
