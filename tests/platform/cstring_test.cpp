#include "platform/cstring.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One row: a name, an operation on a copy of the input, and the expected
// text and number it leaves.
struct Case {
    const char* name;
    std::string input;
    std::function<int(CString&)> op; // changes the string, answers a number
    std::string text;                // the string afterwards
    int result;
};

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        CString s(c.input);
        int r = c.op(s);
        EXPECT_EQ(s.str(), c.text) << c.name;
        EXPECT_EQ(r, c.result) << c.name;
    }
}

// Extraction results become the string, their length the number.
std::function<int(CString&)> Take(std::function<CString(const CString&)> f) {
    return [f](CString& s) {
        s = f(s);
        return s.GetLength();
    };
}

TEST(CStringTest, ExtractionClampsStartAndCount) {
    RunCases({
        {"Mid start past end", "abc", Take([](auto& s) { return s.Mid(5); }), "", 0},
        {"Mid start at end", "abc", Take([](auto& s) { return s.Mid(3, 1); }), "", 0},
        {"Mid negative start", "abc", Take([](auto& s) { return s.Mid(-2); }), "abc", 3},
        {"Mid negative start keeps count", "abcdef", Take([](auto& s) { return s.Mid(-2, 3); }),
         "abc", 3},
        {"Mid negative count", "abc", Take([](auto& s) { return s.Mid(1, -1); }), "", 0},
        {"Mid count past end", "abcdef", Take([](auto& s) { return s.Mid(4, 100); }), "ef", 2},
        {"Mid huge count", "abcdef", Take([](auto& s) { return s.Mid(2, 0x7fffffff); }), "cdef", 4},
        {"Left negative", "abc", Take([](auto& s) { return s.Left(-1); }), "", 0},
        {"Left past end", "abc", Take([](auto& s) { return s.Left(9); }), "abc", 3},
        {"Right", "abcdef", Take([](auto& s) { return s.Right(2); }), "ef", 2},
        {"Right past end", "abc", Take([](auto& s) { return s.Right(9); }), "abc", 3},
        {"Right negative", "abc", Take([](auto& s) { return s.Right(-3); }), "", 0},
        {"SpanIncluding", "123abc", Take([](auto& s) { return s.SpanIncluding("0123456789"); }),
         "123", 3},
        {"SpanIncluding none", "abc", Take([](auto& s) { return s.SpanIncluding("xyz"); }), "", 0},
        {"SpanExcluding", "key=value", Take([](auto& s) { return s.SpanExcluding("=;"); }), "key",
         3},
        {"SpanExcluding none found", "key", Take([](auto& s) { return s.SpanExcluding("=;"); }),
         "key", 3},
    });
}

TEST(CStringTest, SearchingAnswersMinusOneWhenAbsent) {
    CString s("abcabc");
    struct Row {
        const char* name;
        int got;
        int want;
    } rows[] = {
        {"char", s.Find('b'), 1},
        {"char from start", s.Find('b', 2), 4},
        {"char start past end", s.Find('a', 7), -1},
        {"char start at end", s.Find('a', 6), -1},
        {"char negative start", s.Find('a', -1), -1},
        {"text", s.Find("ca"), 2},
        {"text from start", s.Find("bc", 2), 4},
        {"text start past end", s.Find("a", 7), -1},
        {"text absent", s.Find("cb"), -1},
        {"empty text at start", s.Find("", 3), 3},
        {"reverse", s.ReverseFind('a'), 3},
        {"reverse absent", s.ReverseFind('z'), -1},
        {"one of", s.FindOneOf("xc"), 2},
        {"one of absent", s.FindOneOf("xyz"), -1},
        {"one of empty set", s.FindOneOf(""), -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.want) << r.name;
}

TEST(CStringTest, ChangingAnswersCountsAndClamps) {
    RunCases({
        {"Replace text", "a-b-c", [](CString& s) { return s.Replace("-", "+-"); }, "a+-b+-c", 2},
        {"Replace empty old text", "abc", [](CString& s) { return s.Replace("", "x"); }, "abc", 0},
        {"Replace null old text", "abc", [](CString& s) { return s.Replace(nullptr, "x"); }, "abc",
         0},
        {"Replace with nothing", "aXbXc", [](CString& s) { return s.Replace("X", ""); }, "abc", 2},
        {"Replace non-overlapping", "aaaa", [](CString& s) { return s.Replace("aa", "b"); }, "bb",
         2},
        {"Replace char", "a.b.c", [](CString& s) { return s.Replace('.', ','); }, "a,b,c", 2},
        {"Replace char by itself", "a.b", [](CString& s) { return s.Replace('.', '.'); }, "a.b", 0},
        {"Remove", "a b c ", [](CString& s) { return s.Remove(' '); }, "abc", 3},
        {"Insert char", "ac", [](CString& s) { return s.Insert(1, 'b'); }, "abc", 3},
        {"Insert past end", "ab", [](CString& s) { return s.Insert(9, 'c'); }, "abc", 3},
        {"Insert negative", "bc", [](CString& s) { return s.Insert(-4, "a"); }, "abc", 3},
        {"Insert text", "ad", [](CString& s) { return s.Insert(1, "bc"); }, "abcd", 4},
        {"Delete", "abcd", [](CString& s) { return s.Delete(1, 2); }, "ad", 2},
        {"Delete default count", "abcd", [](CString& s) { return s.Delete(0); }, "bcd", 3},
        {"Delete past end", "abcd", [](CString& s) { return s.Delete(2, 10); }, "ab", 2},
        {"Delete start past end", "abcd", [](CString& s) { return s.Delete(7, 1); }, "abcd", 4},
        {"Delete negative start", "abcd", [](CString& s) { return s.Delete(-1, 1); }, "bcd", 3},
        {"Delete negative count", "abcd", [](CString& s) { return s.Delete(1, -1); }, "abcd", 4},
        {"MakeReverse", "abc", [](CString& s) { return s.MakeReverse().GetLength(); }, "cba", 3},
        {"SetAt", "abc",
         [](CString& s) {
             s.SetAt(1, 'X');
             return s.GetLength();
         },
         "aXc", 3},
        {"SetAt out of range", "abc",
         [](CString& s) {
             s.SetAt(3, 'X');
             return s.GetLength();
         },
         "abc", 3},
    });
}

TEST(CStringTest, TrimSets) {
    RunCases({
        {"Trim white space", " \t\r\n a b \v\f", [](CString& s) { return s.Trim().GetLength(); },
         "a b", 3},
        {"TrimLeft", "  ab  ", [](CString& s) { return s.TrimLeft().GetLength(); }, "ab  ", 4},
        {"TrimRight", "  ab  ", [](CString& s) { return s.TrimRight().GetLength(); }, "  ab", 4},
        {"Trim char", "xxabxx", [](CString& s) { return s.Trim('x').GetLength(); }, "ab", 2},
        {"Trim set", "-=ab=-", [](CString& s) { return s.Trim("=-").GetLength(); }, "ab", 2},
        {"TrimLeft set", "0012", [](CString& s) { return s.TrimLeft("0").GetLength(); }, "12", 2},
        {"TrimRight char", "1.500", [](CString& s) { return s.TrimRight('0').GetLength(); }, "1.5",
         3},
        {"Trim all", "   ", [](CString& s) { return s.Trim().GetLength(); }, "", 0},
        {"Trim no-break space kept",
         "\xA0"
         "a",
         [](CString& s) { return s.Trim().GetLength(); },
         "\xA0"
         "a",
         2},
        {"Trim empty set", " a ", [](CString& s) { return s.Trim("").GetLength(); }, " a ", 3},
    });
}

TEST(CStringTest, TokenizeSkipsLeadingDelimitersAndEndsWithMinusOne) {
    struct Row {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    } rows[] = {
        {"a,b;;c", ",;", {"a", "b", "c"}},
        {",,a,,", ",", {"a"}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"a b", "", {"a b"}},
    };
    for (const Row& r : rows) {
        CString s(r.text);
        std::vector<std::string> got;
        int pos = 0;
        for (int guard = 0; guard < 10; ++guard) {
            CString token = s.Tokenize(r.delimiters, pos);
            if (pos == -1) {
                EXPECT_TRUE(token.IsEmpty()) << r.text;
                break;
            }
            got.push_back(token.str());
        }
        EXPECT_EQ(pos, -1) << r.text;
        EXPECT_EQ(got, r.tokens) << r.text;
    }
    int start = 3;
    EXPECT_EQ(CString("a,b,c").Tokenize(",", start).str(), "c");
    EXPECT_EQ(start, 6);
    EXPECT_EQ(CString("a,b,c").Tokenize(",", start).str(), "");
    EXPECT_EQ(start, -1);
    EXPECT_EQ(CString("a,b,c").Tokenize(",", start = 2).str(), "b");
    EXPECT_EQ(start, 4);
    EXPECT_EQ(CString("a,b").Tokenize(",", start = -5).str(), "");
    EXPECT_EQ(start, -1);
}

TEST(CStringTest, FormatHasNoLengthLimit) {
    std::string big(100000, 'x');
    big[50000] = 'y';
    CString s;
    s.Format("<%s>%d", big.c_str(), 42);
    EXPECT_EQ(s.str(), "<" + big + ">42");

    s.AppendFormat("%s", big.c_str());
    EXPECT_EQ(s.GetLength(), 100000 + 4 + 100000);

    CString self("ab");
    self.Format("%s%s", self.GetString(), self.GetString());
    EXPECT_EQ(self.str(), "abab");
    self.AppendFormat("[%s]", self.GetString());
    EXPECT_EQ(self.str(), "abab[abab]");

    CString cents;
    cents.Format("%05.1f|%-3s|%x", 3.14159, "a", 255);
    EXPECT_EQ(cents.str(), "003.1|a  |ff");
}

TEST(CStringTest, ZeroBytesAreKept) {
    CString s("a\0b\0c", 5);
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.Find('b'), 2);
    EXPECT_EQ(s.Find('\0', 2), 3);
    EXPECT_EQ(s.Mid(2).GetLength(), 3);
    EXPECT_EQ(s.Right(1).str(), "c");
    s += CString("\0d", 2);
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(s.Replace('\0', '|'), 3);
    EXPECT_EQ(s.str(), "a|b|c|d");
    s.Append("x\0y", 3);
    EXPECT_EQ(s.GetLength(), 10);
    EXPECT_EQ(s.Remove('\0'), 1);
    EXPECT_EQ(s.str(), "a|b|c|dxy");
    EXPECT_NE(CString("a\0b", 3), CString("a\0c", 3));
    EXPECT_EQ(CString(nullptr, 3).GetLength(), 0);
    EXPECT_EQ(CString('z', 3).str(), "zzz");
    EXPECT_EQ(CString('z', -1).str(), "");
}

TEST(CStringTest, CaseMappingCoversAccentedLetters) {
    struct Row {
        const char* text;
        const char* upper;
        const char* lower;
    } rows[] = {
        {"\xE9\xE0\xC7", "\xC9\xC0\xC7", "\xE9\xE0\xE7"},             // é à Ç
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"}, // š œ ž ÿ
        {"\xB5\xDF\x83", "\xB5\xDF\x83", "\xB5\xDF\x83"},             // µ ß ƒ stay
        {"Abc \xD7\xF7 1", "ABC \xD7\xF7 1", "abc \xD7\xF7 1"},       // × ÷ are no letters
    };
    for (const Row& r : rows) {
        CString s(r.text);
        EXPECT_EQ(CString(s).MakeUpper().str(), r.upper) << r.text;
        EXPECT_EQ(CString(s).MakeLower().str(), r.lower) << r.text;
    }
}

TEST(CStringTest, ComparisonsOrderBytesOrFoldedLetters) {
    struct Row {
        const char* a;
        const char* b;
        int compare;
        int noCase;
    } rows[] = {
        {"abc", "abc", 0, 0},   {"abc", "ABC", 1, 0},
        {"ab", "abc", -1, -1},  {"\xE9t\xE9", "\xC9T\xC9", 1, 0}, // été ÉTÉ
        {"\xFF", "\x9F", 1, 0},                                   // ÿ Ÿ
        {"a", "\xE0", -1, -1},                                    // bytes above 127 are unsigned
        {"_", "A", 1, -1}, // folded to lower case, as the C library does
        {"", nullptr, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CString(r.a).Compare(r.b), r.compare) << r.a;
        EXPECT_EQ(CString(r.a).CompareNoCase(r.b), r.noCase) << r.a;
    }
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("\xE0") > "z");
    EXPECT_TRUE(CString("x") == "x");
}

TEST(CStringTest, CollateSortsAccentsWithTheirLetter) {
    // Byte order would put é after z.
    EXPECT_LT(CString("\xE9t\xE9").Collate("zoo"), 0);
    EXPECT_GT(CString("\xE9t\xE9").Collate("ete"), 0);
    EXPECT_EQ(CString("\xC9t\xE9").CollateNoCase("\xE9T\xE9"), 0);
    EXPECT_LT(CString("abc").Collate("ABC"), 0);
    EXPECT_EQ(CString("abc").Collate("abc"), 0);
}

TEST(CStringTest, BufferAccess) {
    CString s("abc");
    char* p = s.GetBuffer(10);
    std::snprintf(p, 11, "%s", "0123456789");
    s.ReleaseBuffer();
    EXPECT_EQ(s.str(), "0123456789");

    p = s.GetBuffer(0);
    p[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s.str(), "012");

    p = s.GetBuffer(20);
    EXPECT_EQ(std::string(p, 3), "012"); // the content survives the growth
    s.ReleaseBuffer(2);
    EXPECT_EQ(s.str(), "01");

    s.ReleaseBuffer(50); // never beyond what is there
    EXPECT_EQ(s.str(), "01");

    p = s.GetBufferSetLength(4);
    p[2] = 'x';
    p[3] = 'y';
    s.ReleaseBuffer(4);
    EXPECT_EQ(s.str(), "01xy");
}

TEST(CStringTest, ConcatenationAndAssignment) {
    CString s("ab");
    EXPECT_EQ((s + "c").str(), "abc");
    EXPECT_EQ(("z" + s).str(), "zab");
    EXPECT_EQ((s + 'c').str(), "abc");
    EXPECT_EQ(('z' + s).str(), "zab");
    EXPECT_EQ((s + s).str(), "abab");
    s += s;
    EXPECT_EQ(s.str(), "abab");
    s += s.GetString() + 2; // a pointer into itself
    EXPECT_EQ(s.str(), "ababab");
    s = s.GetString() + 4;
    EXPECT_EQ(s.str(), "ab");
    s.Insert(1, s.GetString());
    EXPECT_EQ(s.str(), "aabb");
    s = 'q';
    EXPECT_EQ(s.str(), "q");
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(CString("abc").GetAt(5), '\0');
    EXPECT_EQ(CString("abc")[1], 'b');
}

TEST(CStringTest, Utf8AndUtf16RoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    CString s(all);
    EXPECT_EQ(CString::FromUtf8(s.ToUtf8()).str(), all);
    EXPECT_EQ(CString::FromUtf16(s.ToUtf16()).str(), all);

    CString word("d\xE9j\xE0 \x80"); // déjà €
    EXPECT_EQ(word.ToUtf8(), "d\xC3\xA9j\xC3\xA0 \xE2\x82\xAC");
    EXPECT_EQ(word.ToUtf16(), u"d\u00e9j\u00e0 \u20ac");
    EXPECT_EQ(CString::FromUtf8("\xE2\x86\x92 ok").str(),
              "? ok"); // an arrow is not in the code page
    EXPECT_EQ(CString::FromUtf16(u"\U0001F600!").str(), "?!");
}

} // namespace
