#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252Test, UndefinedBytesMapToTheirControlsAndBack) {
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(cp1252::CharToUtf16(b), char16_t{b});
        bool usedDefault = false;
        EXPECT_EQ(cp1252::CharFromCodePoint(b, &usedDefault), b);
        EXPECT_FALSE(usedDefault);
    }
    // The other C1 controls are not in the code page: 0x80 is the euro sign.
    bool usedDefault = false;
    EXPECT_EQ(cp1252::CharFromCodePoint(0x80, &usedDefault), '?');
    EXPECT_TRUE(usedDefault);
}

TEST(Cp1252Test, EveryByteSurvivesTheWayOutAndBack) {
    for (int b = 0; b < 256; ++b) {
        bool usedDefault = false;
        char16_t u = cp1252::CharToUtf16(static_cast<unsigned char>(b));
        EXPECT_EQ(cp1252::CharFromCodePoint(u, &usedDefault), b) << b;
        EXPECT_FALSE(usedDefault) << b;
    }
}

TEST(Cp1252Test, MalformedUtf8BecomesQuestionMarks) {
    struct Row {
        const char* name;
        std::string utf8;
        std::string bytes;
        bool usedDefault;
    } rows[] = {
        {"plain", "abc", "abc", false},
        {"latin-1 letter", "\xC3\xA9", "\xE9", false},
        {"high block", "\xC5\xA0\xE2\x80\x9C", "\x8A\x93", false},
        {"outside the code page", "\xCE\xB1", "?", true},
        {"supplementary", "\xF0\x9F\x98\x80", "?", true},
        {"lone continuation",
         "a\x80"
         "b",
         "a?b", true},
        {"truncated at end", "a\xC3", "a?", true},
        {"truncated before ASCII",
         "\xE2\x82"
         "b",
         "??b", true},
        {"overlong slash", "\xC0\xAF", "??", true},
        {"overlong three bytes", "\xE0\x80\xAF", "???", true},
        {"encoded surrogate", "\xED\xA0\x80", "???", true},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????", true},
        {"bad lead byte", "\xFF", "?", true},
        {"zero byte kept", std::string("a\0b", 3), std::string("a\0b", 3), false},
    };
    for (const Row& r : rows) {
        bool usedDefault = false;
        EXPECT_EQ(cp1252::FromUtf8(r.utf8, &usedDefault), r.bytes) << r.name;
        EXPECT_EQ(usedDefault, r.usedDefault) << r.name;
    }
}

TEST(Cp1252Test, Utf16SurrogatesAndFlag) {
    struct Row {
        const char* name;
        std::u16string utf16;
        std::string bytes;
        bool usedDefault;
    } rows[] = {
        {"pair is one character", u"a\U0001F600b", "a?b", true},
        {"lone high", std::u16string{u'a', 0xD800, u'b'}, "a?b", true},
        {"lone low", std::u16string{0xDC00}, "?", true},
        {"high at end", std::u16string{u'a', 0xDBFF}, "a?", true},
        {"euro", u"\u20ac5",
         "\x80"
         "5",
         false},
    };
    for (const Row& r : rows) {
        bool usedDefault = false;
        EXPECT_EQ(cp1252::FromUtf16(r.utf16, &usedDefault), r.bytes) << r.name;
        EXPECT_EQ(usedDefault, r.usedDefault) << r.name;
    }
    EXPECT_EQ(cp1252::FromUtf16(u"x"), "x"); // the flag is optional
}

} // namespace
