/*
 * Checks lookups in registered string tables and the filling of message patterns, both against
 * literal expected text. A table is an array of number, text and length entries registered under a
 * module name; a lookup names one module or searches the registered tables in turn, and a pattern
 * found this way can go on to the formatter. The registry is shared by the whole process, so tests
 * that add tables take them out again, through the fixture's TearDown or a StringTableRegistration
 * object. The tables compiled in by the build stay registered, and the hand-made ones use other
 * numbers.
 */
#include "platform/message_format.h"
#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// strlen leaves out the terminator and stops at the first zero byte, so a text with a zero inside
// needs its length written by hand, as in TextsMayHoldZeroBytes.
StringTableEntry Entry(UINT id, const char* text) {
    return {id, text, static_cast<UINT>(std::strlen(text))};
}

bool Registered(const char* module) {
    auto names = RegisteredStringTables();
    return std::find(names.begin(), names.end(), module) != names.end();
}

// The two tables under tests/platform/data are compiled in by the build and
// registered before main.
TEST(StringTableGenerated, TextsArriveAsWindows1252Bytes) {
    ASSERT_TRUE(Registered("TestFirst"));
    ASSERT_TRUE(Registered("TestSecond"));
    ASSERT_TRUE(Registered("TestEmpty"));
    EXPECT_EQ(LoadResourceString(900), "from a static library");
    struct Case {
        UINT id;
        const char* text;
    };
    // In Windows-1252 \xE9 is e acute, \xE0 is a grave and \x80 is the euro sign. The literal is
    // split before the 5 because a hex escape takes every hex digit that follows, so "\x805" would
    // be read as one escape.
    const Case cases[] = {
        {528, "Failed to retrieve line %1!d!"},
        {181, " on page %1!d!"},
        {600, "Tab\there, \"quoted\", back\\slash,\r\nnew line"},
        {601, "Caf\xE9 d\xE9j\xE0 vu \x80"
              "5"},
        {602, "byte \x80 and \xFF"},
    };
    for (const Case& c : cases) {
        CString text;
        EXPECT_TRUE(LoadStringFromModule("TestFirst", c.id, text)) << c.id;
        EXPECT_EQ(text, c.text) << c.id;
    }
    // Starting from "x" shows that a failed load empties the text. Number 701 exists in
    // TestSecond, so the failure also shows that a lookup by module does not fall back to other
    // tables.
    CString text = "x";
    EXPECT_FALSE(LoadStringFromModule("TestFirst", 701, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(LoadStringFromModule("TestSecond", 701, text));
    EXPECT_EQ(text, "only in the second table");
    EXPECT_EQ(LoadResourceString(701), "only in the second table");
}

TEST(StringTableGenerated, EachModuleKeepsItsOwnTextOfASharedNumber) {
    CString first, second;
    ASSERT_TRUE(LoadStringFromModule("TestFirst", 700, first));
    ASSERT_TRUE(LoadStringFromModule("TestSecond", 700, second));
    EXPECT_EQ(first, "shared: first");
    EXPECT_EQ(second, "shared: second");
    // Which of the two tables comes first is left open, since the order of static initialisation
    // across source files is unspecified; either text passes.
    CString any = LoadResourceString(700);
    EXPECT_TRUE(any == first || any == second);
}

TEST(StringTableGenerated, ALibraryTableStandsBehindTheProgramTables) {
    ASSERT_TRUE(Registered("TestLibrary"));
    CString library;
    ASSERT_TRUE(LoadStringFromModule("TestLibrary", 700, library));
    EXPECT_EQ(library, "shared: library");
    // Number 700 is in a program table too, so the library's text is reachable only by naming its
    // module, while 702 is found by the general search because no earlier table has it.
    EXPECT_NE(LoadResourceString(700), library);
    EXPECT_EQ(LoadResourceString(702), "only in the library table");
}

// Takes out the names these tests register, even when an ASSERT ends a test early. A test may have
// registered only one of them, or already dropped it, so removing an absent name has to be
// harmless.
class StringTableOrder : public ::testing::Test {
protected:
    void TearDown() override {
        UnregisterStringTable("Satellite");
        UnregisterStringTable("Engine");
    }
};

TEST_F(StringTableOrder, ModulesAreSearchedInRegistrationOrder) {
    const StringTableEntry engine[] = {Entry(30, "engine 30"), Entry(10, "engine 10"),
                                       Entry(20, "engine 20")}; // any order
    const StringTableEntry satellite[] = {Entry(20, "satellite 20"), Entry(40, "")};
    RegisterStringTable("Satellite", satellite, std::size(satellite));
    RegisterStringTable("Engine", engine, std::size(engine));

    // Both tables hold 20 and Satellite was registered first, so its text wins; 10 and 30 are
    // missing there and the search goes on to Engine.
    EXPECT_EQ(LoadResourceString(20), "satellite 20");
    EXPECT_EQ(LoadResourceString(10), "engine 10");
    EXPECT_EQ(LoadResourceString(30), "engine 30");
    CString text = "x";
    EXPECT_FALSE(LoadString(40, text)); // an empty text counts as missing
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(LoadString(99, text));
    EXPECT_FALSE(LoadStringFromModule("Nowhere", 10, text));
    EXPECT_TRUE(LoadStringFromModule("Engine", 20, text));
    EXPECT_EQ(text, "engine 20");

    // Registering a name again replaces its table in place.
    const StringTableEntry newer[] = {Entry(20, "satellite 20 v2")};
    RegisterStringTable("Satellite", newer, 1);
    // Satellite keeps its first place in the search. Had the new table moved to the end, this
    // would answer "engine 20".
    EXPECT_EQ(LoadResourceString(20), "satellite 20 v2");
    EXPECT_EQ(LoadResourceString(40), "");
}

TEST_F(StringTableOrder, LibraryTablesAreSearchedAfterProgramTables) {
    const StringTableEntry library[] = {Entry(10, "library 10"), Entry(11, "library 11")};
    const StringTableEntry satellite[] = {Entry(11, "satellite 11"), Entry(12, "")};
    const StringTableEntry engine[] = {Entry(10, "engine 10"), Entry(12, "engine 12")};
    // The library registers first, as a library loads before its program.
    RegisterStringTable("Engine", library, std::size(library), StringTableKind::Library);
    RegisterStringTable("Satellite", satellite, std::size(satellite), StringTableKind::Library);
    EXPECT_EQ(LoadResourceString(10), "library 10");
    EXPECT_EQ(LoadResourceString(11), "library 11"); // libraries in their own order
    // No kind is given, so this counts as a program table and is searched before both libraries
    // although it came last: 10 changes from "library 10" to "engine 10". TearDown does not know
    // the name "Program"; the object removes it.
    StringTableRegistration program("Program", engine, std::size(engine));
    EXPECT_EQ(LoadResourceString(10), "engine 10");
    EXPECT_EQ(LoadResourceString(11), "library 11");
    EXPECT_EQ(LoadResourceString(12), "engine 12"); // the satellite's is empty
    // Registering again takes the kind of the new registration.
    RegisterStringTable("Engine", library, std::size(library));
    EXPECT_EQ(LoadResourceString(11), "library 11");
    // A count of 0 leaves Engine registered with no entries, so 11 falls through to Satellite.
    RegisterStringTable("Engine", engine, 0);
    EXPECT_EQ(LoadResourceString(11), "satellite 11");
}

TEST_F(StringTableOrder, ScopedRegistrationLeavesWithItsObject) {
    const StringTableEntry engine[] = {Entry(5, "five")};
    {
        // The inner block ends the object's life before the checks below, which need the table
        // gone.
        StringTableRegistration registration("Engine", engine, 1);
        EXPECT_EQ(LoadResourceString(5), "five");
    }
    EXPECT_FALSE(Registered("Engine"));
    EXPECT_EQ(LoadResourceString(5), "");
}

TEST_F(StringTableOrder, TextsMayHoldZeroBytes) {
    // The length of 3 counts 'a', the zero byte and 'b'; measuring the text with strlen would give
    // 1.
    const StringTableEntry engine[] = {{7, "a\0b", 3}};
    RegisterStringTable("Engine", engine, 1);
    CString text;
    ASSERT_TRUE(LoadString(7, text));
    EXPECT_EQ(text.GetLength(), 3);
}

TEST_F(StringTableOrder, AfxFormatStringReplacesOnlyNumberedInserts) {
    const StringTableEntry engine[] = {Entry(1, "File %1 not found in %2; 100%% %3 %1"),
                                       Entry(2, "Only %1!d! here")};
    RegisterStringTable("Engine", engine, std::size(engine));
    CString result;
    AfxFormatString2(result, 1, "a.t2", "C:\\x");
    // Both %1 are replaced, while %% and the unsupplied %3 stay as written. In string 2 only the
    // two characters %1 are consumed, which leaves "!d!" behind the 7.
    EXPECT_EQ(result, "File a.t2 not found in C:\\x; 100%% %3 a.t2");
    AfxFormatString1(result, 2, "7");
    EXPECT_EQ(result, "Only 7!d! here");
    // A missing string leaves the result untouched here, unlike LoadString, which empties its
    // output.
    result = "kept";
    AfxFormatString1(result, 99, "x");
    EXPECT_EQ(result, "kept");
}

struct FormatCase {
    const char* pattern;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(MessageFormat, FillsInsertsAsTheSystemFormatterDoes) {
    // The argument's type need not match the spec: "  42abc" under !d! gives its leading number
    // 42, and 65 under !c! gives 'A'. Insert numbers take two digits, so %10 is the tenth argument
    // and not %1 followed by 0. An unclosed spec is plain text after a filled insert ("5!d spec"),
    // but an unsupported type, a * width or an excessive width keeps the whole insert as written.
    const FormatCase cases[] = {
        {"Failed to retrieve line %1!d!", {284}, "Failed to retrieve line 284"},
        {"Line %1!d! and form %2 should be claimed",
         {204, "S4"},
         "Line 204 and form S4 should be claimed"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1%1%1", {"ab"}, "ababab"},
        {"%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
         "a b c d e f g h i j k"},
        {"%1!d! from text", {"  42abc"}, "42 from text"},
        {"%1!s! from a number", {-7}, "-7 from a number"},
        {"[%1!5d!] [%1!-5d!] [%1!05d!]", {42}, "[   42] [42   ] [00042]"},
        {"%1!x! %1!X! %1!#x! %1!o! %1!u!", {255}, "ff FF 0xff 377 255"},
        {"%1!5.2f!|%1!.3e!|%1!g!", {3.14159}, " 3.14|3.142e+00|3.14159"},
        {"%1!.2f! from text", {"2.5"}, "2.50 from text"},
        {"%1!c!%2!c!", {"Xyz", 65}, "XA"},
        {"%1!-6s!|%1!6.2s!", {"abc"}, "abc   |    ab"},
        {"%1!I64d! %1!ld! %1!lu!", {1234567890123LL}, "1234567890123 1234567890123 1234567890123"},
        {"100%% sure%. %!%b%t", {}, "100% sure. ! \t"},
        {"one%ntwo%rthree", {}, "one\r\ntwo\rthree"},
        {"stop%0 never shown %1", {"x"}, "stop"},
        {"keep\nline breaks", {}, "keep\nline breaks"},
        {"trailing %", {}, "trailing %"},
        {"%q is q", {}, "q is q"},
        // What cannot be filled stays as written.
        {"missing %2 and %3!d!", {"a"}, "missing %2 and %3!d!"},
        {"no args %1", {}, "no args %1"},
        {"open %1!d spec", {5}, "open 5!d spec"},
        {"bad %1!q! type", {5}, "bad %1!q! type"},
        {"star %1!*d!", {5}, "star %1!*d!"},
        {"huge %1!99999d!", {5}, "huge %1!99999d!"},
        {"never %1!n!", {5}, "never %1!n!"},
        {"Caf\xE9 %1", {"\x80"}, "Caf\xE9 \x80"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatMessageText(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(MessageFormat, NumbersBeyondRangeAndNonsenseDoNotMisbehave) {
    // A number too large for 64 bits gives 0 and is not clamped to the largest value.
    EXPECT_EQ(FormatMessageText("%1!d!", {"99999999999999999999999"}), "0");
    EXPECT_EQ(FormatMessageText("%1!d!", {1e300}), "0");
    // The sign bit is reinterpreted over 64 bits, so -1 becomes 2^64 - 1.
    EXPECT_EQ(FormatMessageText("%1!u!", {-1}), "18446744073709551615");
    EXPECT_EQ(FormatMessageText("%1!d!", {"not a number"}), "0");
    EXPECT_EQ(FormatMessageText(static_cast<const char*>(nullptr), {}), "");
}

TEST(MessageFormat, PatternFromTheStringTable) {
    const StringTableEntry table[] = {Entry(253, "Line %1!d! requires an entry on line %2!d!")};
    // Declared after the array, so it is destroyed first and the table leaves the registry while
    // its entries still exist.
    StringTableRegistration registration("MessageFormat", table, 1);
    EXPECT_EQ(FormatMessageText(253u, {620, 624}), "Line 620 requires an entry on line 624");
    EXPECT_EQ(FormatMessageText(254u, {1}), "");
}

} // namespace
