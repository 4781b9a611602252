#include "Sundry/Sundry.h"
#include "string_arrays.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace sundry;
using sundry_test::Items;

namespace {

CStringArray Array(std::initializer_list<const char*> items) {
    CStringArray array;
    for (const char* item : items)
        array.Add(item);
    return array;
}

using Pieces = std::vector<std::string>;

} // namespace

TEST(SundryTextTest, SubStringBetweenMarkers) {
    CString text = "abc<Code>42</Code>def";
    int position = -1;
    EXPECT_EQ(GetSubString(text, "<code>", "</code>", &position), "42");
    EXPECT_EQ(position, 3); // where the begin marker stands
    position = -1;
    EXPECT_EQ(GetSubString(text, "<code>", "</code>", &position, 0, 1), "");
    EXPECT_EQ(position, -1);
    EXPECT_EQ(GetSubString(text, "<Code>", "</Code>", nullptr, 0, 1), "42");
    EXPECT_EQ(text, "abc<Code>42</Code>def");

    position = 0;
    EXPECT_EQ(GetSubString(text, "<code>", "<missing>", &position, 1), "42</Code>def");
    EXPECT_EQ(position, -1);
    EXPECT_EQ(GetSubString(text, "<code>", "<missing>", nullptr, 0), "");
    position = 4; // past the begin marker
    EXPECT_EQ(GetSubString(text, "<code>", "</code>", &position), "");
    EXPECT_EQ(position, -1);
}

TEST(SundryTextTest, SubStringLoopStepsPastTheMarker) {
    CString text = "<a>1</a><a>2</a><A>3</A>";
    std::vector<std::string> found;
    for (int position = 0;; position += 3) {
        const CString piece = GetSubString(text, "<a>", "</a>", &position);
        if (position == -1)
            break;
        found.push_back(piece.str());
    }
    EXPECT_EQ(found, (Pieces{"1", "2", "3"}));
}

TEST(SundryTextTest, FindWithoutRegardToCase) {
    EXPECT_EQ(FindWithNoCase("Hello World", "WORLD", 0), 6);
    EXPECT_EQ(FindWithNoCase("Hello World", "o", 5), 7);
    EXPECT_EQ(FindWithNoCase("Hello", "o", -1), -1);
    EXPECT_EQ(FindWithNoCase("Hello", "o", 6), -1);
    EXPECT_EQ(FindWithNoCase("CAF\xC9", "caf\xE9", 0), 0); // accented letters fold too
    EXPECT_EQ(FindInString("Montr\xC9"
                           "al",
                           "\xE9"
                           "AL"),
              1);
    EXPECT_EQ(FindInString("abc", ""), 1);
    EXPECT_EQ(FindInString("abc", "d"), 0);
}

TEST(SundryTextTest, FindOneOfTheCharacters) {
    CString text = "a;b,c";
    EXPECT_EQ(FindOneofChar(text, ",;", 0), 1);
    EXPECT_EQ(FindOneofChar(text, ",;", CString(""), 0), 3); // the order of the characters decides
    EXPECT_EQ(FindOneofChar(text, ",;", 2), 3);
    EXPECT_EQ(FindOneofChar(text, "", 0), -1);
    EXPECT_EQ(FindOneofChar(text, "", CString("a"), 0), -1);
    EXPECT_EQ(FindOneofChar(text, "xyz", 0), -1);
    EXPECT_EQ(FindOneofChar(text, ",;", CString("b"), 0), 2);
    EXPECT_EQ(FindOneofChar(text, ",;", 9), -1);
}

TEST(SundryTextTest, IndexInAnArray) {
    CStringArray items = Array({"x", "y", "ABC", "abc"});
    EXPECT_EQ(IsInStringArray(items, "abc", 0), 2);
    EXPECT_EQ(IsInStringArray(items, "abc", 1), 3);
    EXPECT_EQ(IsInStringArray(items, "Abc", 1), -1);
    EXPECT_EQ(IsInStringArray(items, "zz", 0), -1);
}

TEST(SundryTextTest, AppendWithSeparator) {
    const struct {
        const char* text;
        const char* addition;
        const char* result;
    } cases[] = {{"", "x", "x"}, {"a", "", "a"}, {"a", "b", "a, b"}, {"", "", ""}};
    for (const auto& c : cases) {
        CString text = c.text;
        AppendString(text, c.addition, ", ");
        EXPECT_EQ(text, c.result);
    }
}

TEST(SundryTextTest, CharacterNames) {
    const char* const names[32] = {"Null char",
                                   "Start of Heading",
                                   "Start of Text",
                                   "End of Text",
                                   "End of Transmission",
                                   "Enquiry",
                                   "Acknowledgment",
                                   "Bell",
                                   "Back Space",
                                   "Horizontal Tab",
                                   "Line Feed",
                                   "Vertical Tab",
                                   "Form Feed",
                                   "Carriage Return",
                                   "Shift Out / X-On",
                                   "Shift In / X-Off",
                                   "Data Line Escape",
                                   "Device Control 1",
                                   "Device Control 2",
                                   "Device Control 3",
                                   "Device Control 4",
                                   "Negative Acknowledgement",
                                   "Synchronous Idle",
                                   "End of Transmit Block",
                                   "Cancel",
                                   "End of Medium",
                                   "Substitute",
                                   "Escape",
                                   "File Separator",
                                   "Group Separator",
                                   "Record Separator",
                                   "Unit Separator"};
    for (int code = 0; code < 32; ++code)
        EXPECT_EQ(GetCharacterName(static_cast<char>(code)), names[code]) << code;
    EXPECT_EQ(GetCharacterName('\x7F'), CString('\x7F'));
    EXPECT_EQ(GetCharacterName(' '), " ");
    EXPECT_EQ(GetCharacterName('\xE9'), CString('\xE9'));
}

TEST(SundryTextTest, SplitAtADelimiter) {
    const struct {
        const char* text;
        const char* delimiter;
        Pieces pieces;
    } cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {"", ",", {}},
        {"a::b::", "::", {"a", "b"}},
        {"abc", "", {"abc"}}, // an empty delimiter gives the whole text
        {"", "", {}},
    };
    for (const auto& c : cases) {
        CStringArray items = Array({"stale"});
        GetArrayFromString(c.text, items, c.delimiter);
        EXPECT_EQ(Items(items), c.pieces) << c.text << " / " << c.delimiter;
    }
}

TEST(SundryTextTest, SplitIntoWidths) {
    const struct {
        const char* text;
        int width;
        Pieces pieces;
    } cases[] = {
        {"ABCDEFG", 3, {"ABC", "DEF", "G"}},
        {"ABC", 3, {"ABC"}},
        {"", 3, {}},
        {"ABC", 0, {"ABC"}}, // a width of 0 or less gives the whole text
        {"ABC", -4, {"ABC"}},
        {"", 0, {}},
    };
    for (const auto& c : cases) {
        CStringArray items = Array({"stale"});
        SplitStringToArray(c.text, items, c.width);
        EXPECT_EQ(Items(items), c.pieces) << c.text << " / " << c.width;
    }
}

// The ways this reader differs from a standard CSV reader are kept: the
// callers' files were written for it.
TEST(SundryTextTest, DelimitedLinesWithQuotes) {
    const struct {
        const char* line;
        const char* delimiter;
        Pieces fields;
    } cases[] = {
        {R"(a,"b, c" ,d)", ",", {"a", "b, c", "d"}},
        {R"(a,"b")", ",", {"a", R"("b")"}},        // the last field keeps its quotes
        {R"(" padded ",x)", ",", {"padded", "x"}}, // a quoted field is trimmed
        {R"(x"inner"y,z)", ",", {"inner", "z"}},   // text around the quotes is dropped
        {R"("say ""hi""",z)", ",", {"say", "z"}},  // a doubled quote is no escape
        {R"("open,x)", ",", {R"("open,x)"}},       // no closing quote: the rest as is
        {R"(a,"b")", "", {R"(a,"b")"}},            // an empty delimiter: one field
        {"", ",", {}},
        {"a;b", ";", {"a", "b"}},
        {R"("b",)", ",", {"b"}},
    };
    for (const auto& c : cases) {
        CStringArray fields = Array({"stale"});
        GetArrayFromCSVString(c.line, fields, c.delimiter);
        EXPECT_EQ(Items(fields), c.fields) << c.line;
    }
}

TEST(SundryTextTest, BubbleSortIsStableAndIgnoresCase) {
    CStringArray items = Array({"b", "B", "a", "\xC9t\xE9", "A", "\xE9t\xE9", "c"});
    bubbleSort(items, 1);
    EXPECT_EQ(Items(items), (Pieces{"a", "A", "b", "B", "c", "\xC9t\xE9", "\xE9t\xE9"}));
    bubbleSort(items, 0);
    EXPECT_EQ(Items(items), (Pieces{"\xC9t\xE9", "\xE9t\xE9", "c", "b", "B", "a", "A"}));
    CStringArray one = Array({"only"});
    bubbleSort(one, 1);
    EXPECT_EQ(Items(one), (Pieces{"only"}));
}
