#include "Sundry/Sundry.h"
#include "platform/globalmem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sundry;

namespace {

TEST(TextEncodingsTest, Ansi2WCharNeedsRoomForTheTerminator) {
    WCHAR out[8];
    struct Case {
        const char* text;
        int size;
        int result;
    };
    for (const Case& c : std::vector<Case>{
             {"", 0, -1}, {"", 1, 1}, {"abc", 3, -1}, {"abc", 4, 4}, {"\x80\xE9", 8, 3}}) {
        EXPECT_EQ(Ansi2WChar(c.text, out, c.size), c.result) << c.text << " " << c.size;
    }
    EXPECT_EQ(std::u16string(out), u"\u20AC\u00E9");
}

TEST(TextEncodingsTest, WChar2AnsiUsesTheDefaultCharacter) {
    char out[8];
    EXPECT_EQ(WChar2Ansi(u"", out, 0), -1);
    EXPECT_EQ(WChar2Ansi(u"ab", out, 2), -1);
    EXPECT_EQ(WChar2Ansi(u"\u20ACx\u4E2D", out, 4), 4);
    EXPECT_STREQ(out, "\x80x?");
}

TEST(TextEncodingsTest, WcharToUtf8) {
    EXPECT_EQ(WcharToUtf8(nullptr), "");
    EXPECT_EQ(WcharToUtf8(u"Qu\u00E9bec \U0001F600").str(), "Qu\xC3\xA9"
                                                            "bec \xF0\x9F\x98\x80");
    // An unpaired surrogate cannot be written in UTF-8.
    const WCHAR lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(WcharToUtf8(lone).str(), "a\xEF\xBF\xBD"
                                       "b");
}

TEST(TextEncodingsTest, Utf8ToWcharFillsAZeroedGlobalBlock) {
    CString utf8("\xC3\xA9t\xC3\xA9"); // "été": 5 bytes, 3 units
    HGLOBAL block = Utf8ToWchar(utf8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 2u * 5 + 2);
    const auto* units = static_cast<const WCHAR*>(GlobalLock(block));
    EXPECT_EQ(std::u16string(units, 6), std::u16string(u"\u00E9t\u00E9\0\0\0", 6));
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(TextEncodingsTest, ConvertUTF8DecomposesAccentedLetters) {
    struct Case {
        const char* text;
        const char* utf8;
    };
    for (const Case& c :
         std::vector<Case>{{"\xE9", "e\xCC\x81"}, // é
                           {"\x8A", "S\xCC\x8C"}, // Š
                           {"Qu\xE9"
                            "bec",
                            "Que\xCC\x81"
                            "bec"},
                           {"\xC6\xD8\x80", "\xC3\x86\xC3\x98\xE2\x82\xAC"}, // no decomposition
                           {"", ""}}) {
        CString text(c.text);
        ConvertUTF8(text);
        EXPECT_EQ(text.str(), c.utf8) << c.text;
    }
    CString withZero("a\0\xE9", 3);
    ConvertUTF8(withZero);
    EXPECT_EQ(withZero, "a");
}

TEST(TextEncodingsTest, Utf8ToStringReplacesWhatItCannotHold) {
    struct Case {
        const char* utf8;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"Qu\xC3\xA9"
                                            "bec",
                                            "Qu\xE9"
                                            "bec"},
                                           {"\xE2\x82\xAC", "\x80"}, // euro sign
                                           {"\xE4\xB8\xAD", "?"},    // no Windows-1252 form
                                           {"a\xFF"
                                            "b",
                                            "a?b"},       // malformed
                                           {"\xC3", "?"}, // cut short
                                           {"", ""}}) {
        EXPECT_EQ(Utf8ToString(c.utf8).str(), c.text) << c.utf8;
    }
}

TEST(TextEncodingsTest, UrlEncode) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    for (const Case& c : std::vector<Case>{{"aZ09-._~", "aZ09-._~"},
                                           {"a b/c", "a%20b%2Fc"},
                                           {"+=&?", "%2B%3D%26%3F"},
                                           {std::string("\0\xFF", 2), "%00%FF"}}) {
        EXPECT_EQ(UrlEncode(c.text), c.encoded);
    }
}

} // namespace
