/*
 * Checks the conversions between single-byte Windows-1252 text and XML character references, plus
 * the lookup of a namespace prefix. Two functions encode high bytes, one from a fixed list and one
 * across the whole upper range; a third escapes ampersands and simplifies punctuation, and a
 * fourth decodes references. The encoders and decoder edit the CString in place, so each case
 * starts from a fresh copy of its input.
 */
#include "Sundry/Sundry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sundry;

namespace {

struct Case {
    const char* in;
    const char* out;
};

// The numbers are Unicode code points and not byte values: 0x8A stands for U+0160, hence 352, and
// 0x80 for U+20AC, hence 8364. Markup characters are not escaped here.
TEST(XmlTextTest, ReplaceInvalidXmlCharsWritesUnicodeCodePoints) {
    for (const Case& c : std::vector<Case>{
             {"\xC0\xE0\xC9\xE9\xDC\xFC\xAB\xBB",
              "&#192;&#224;&#201;&#233;&#220;&#252;&#171;&#187;"},
             {"\x8A\x9A", "&#352;&#353;"},
             {"\x8C\x9C\x80", "&#338;&#339;&#8364;"},  // ligatures and euro: not C1 controls
             {"\x92\x96\xD1\xC3", "\x92\x96\xD1\xC3"}, // not in the list: left alone
             {"a&b<c", "a&b<c"}}) {
        CString text(c.in);
        ReplaceInvalidXmlChars(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// Unlike ReplaceInvalidXmlChars, this one also converts 0x92 and 0x96, to 8217 and 8211. ASCII,
// markup included, passes unchanged.
TEST(XmlTextTest, CovertXMLCharWritesEveryHighByte) {
    for (const Case& c : std::vector<Case>{
             {"Qu\xE9"
              "bec",
              "Qu&#233;bec"},
             {"\x92\x96", "&#8217;&#8211;"},
             {"\x80\x8C\x9C\xFF", "&#8364;&#338;&#339;&#255;"},
             {"\x81\x9D", "&#129;&#157;"}, // undefined bytes as the platform maps them
             {"plain <&>", "plain <&>"}}) {
        CString text(c.in);
        CovertXMLChar(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// An ampersand that already begins an entity is escaped again, so running this twice over one text
// changes it twice.
TEST(XmlTextTest, ReplaceInvalidCharsEscapesOnlyTheAmpersand) {
    CString text("A&B &amp; \x92quoted\x92 \x96 <x>");
    ReplaceInvalidChars(text, true);
    EXPECT_EQ(text, "A&amp;B &amp;amp; 'quoted' - <x>");
}

// Decoding works from a list of exact spellings: upper-case hex with the closing semicolon. Some
// results are simplified, such as the en dash to "-" and the no-break space to a plain space, so
// decoding does not always restore what was encoded.
TEST(XmlTextTest, SpecialCharcterDecode) {
    for (const Case& c : std::vector<Case>{{"&#xFB;", "\xFB"},
                                           {"&#xDC;ber", "\xDC"
                                                         "ber"},
                                           {"a&#x2013;b", "a-b"},
                                           {"&#xE9", "&#xE9"},   // no ";": stays
                                           {"&#xe9;", "&#xe9;"}, // lower case: not in the list
                                           {"&#x8C;&#x9C;&#x80;", "\x8C\x9C\x80"},
                                           {"&#x2019;&#xA0;&quot;", "' \""},
                                           {"&#x8A;&#233;", "&#x8A;&#233;"}}) {
        CString text(c.in);
        SpecialCharcterDecode(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// The prefix is the text between the last colon before the match and the match itself, or from the
// start of the string when there is no colon. An empty answer can mean either no match or a match
// at position 0.
TEST(XmlTextTest, GetNsNameSpace) {
    struct NsCase {
        const char* xml;
        const char* search;
        const char* prefix;
    };
    for (const NsCase& c :
         std::vector<NsCase>{{"<a xmlns:ns2=\"urn:x\">", "=\"urn:x\"", "ns2"},
                             {"ns=\"urn:x\"", "=\"urn:x\"", "ns"}, // no ":" before it
                             {"=\"urn:x\"", "=\"urn:x\"", ""},     // found at position 0
                             {"<a xmlns:p=\"urn:y\">", "=\"urn:x\"", ""}}) {
        EXPECT_EQ(GetNsNameSpace(c.xml, c.search), c.prefix) << c.xml;
    }
}

} // namespace
