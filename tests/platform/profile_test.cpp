/*
 * Checks the private profile functions against settings files written into a sandbox. Reads go
 * through Get, which hands the call a marked buffer and keeps both the raw bytes and the returned
 * count; Text reduces those bytes to the first string. Most reading tests share kSample, whose odd
 * lines each stand for one parsing rule. The writing tests compare the whole file afterwards, so a
 * change to an untouched line is caught as well. The last tests change a file behind the reader's
 * back or use a second process, so values must come from disk.
 */
#include "platform/profile.h"

#include "platform/folders.h"
#include "settings_probe_runner.h"
#include "settings_sandbox.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Written on Windows: CR LF line ends, a comment, blanks, quotes, duplicates.
const char kSample[] = "; settings of the sample\r\n"
                       "[Settings]\r\n"
                       "TraceLog = 1 \r\n"
                       "Path=\"C:\\Program Files\\X\"\r\n"
                       "Single='it''s'\r\n"
                       "Mixed=\"abc'\r\n"
                       "Empty=\r\n"
                       "NoEquals\r\n"
                       "; a comment is no key\r\n"
                       "Dup=first\r\n"
                       "dup=second\r\n"
                       "  Spaced Key  =   spaced value   \r\n"
                       "\r\n"
                       "[settings]\r\n"
                       "Other=from the second section\r\n"
                       "[ Quotes ]\r\n"
                       "OnlyQuote=\"\r\n"
                       "Inner=a\"b\"c\r\n"
                       "Count=  0x1F\r\n"
                       "Negative=-7\r\n"
                       "Trailing=12abc\r\n"
                       "Word=abc\r\n"
                       "Quoted='5'\r\n"
                       "[Empty Section]\r\n";

// text holds the full size bytes of the buffer, zeros and unused '#' included, so that tests can
// check exactly where the zeros fall. result is the count the call returned.
struct Read {
    std::string text;
    DWORD result;
};

// The buffer is four bytes longer than the size the call is told, and '#' marks what was not
// written. With size 8 the call gets 8, while the string holds 12.
Read Get(const char* section, const char* key, const char* fallback, DWORD size,
         const std::string& file) {
    std::string buffer(size + 4, '#');
    DWORD n = GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file.c_str());
    // Everything up to the last byte the call may touch.
    return {buffer.substr(0, size), n};
}

// Stops at the first zero, so a list of names would give only its first name. Without a zero, find
// returns npos and the whole text comes back, marks included, which fails the comparison.
std::string Text(const Read& r) {
    return r.text.substr(0, r.text.find('\0'));
}

} // namespace

TEST(ProfileTest, ValuesReadAsWindowsReadsThem) {
    SettingsSandbox box;
    std::string file = box.Write("sample.ini", kSample);
    // Only one matching outer pair of quotes is dropped: 'it''s' gives it''s with its doubled
    // quote, while a lone quote or "abc' stays as written. The key Other stands only under the
    // second [settings], so a lookup that stops at the first section gives the default.
    struct Case {
        const char* section;
        const char* key;
        const char* fallback;
        const char* expected;
    } cases[] = {
        {"settings", "tracelog", "d", "1"},                // case of names ignored
        {"  SETTINGS ", " TraceLog ", "d", "1"},           // blanks around names ignored
        {"Settings", "Path", "d", "C:\\Program Files\\X"}, // one pair of quotes dropped
        {"Settings", "Single", "d", "it''s"},
        {"Settings", "Mixed", "d", "\"abc'"}, // quotes must match
        {"Settings", "Empty", "d", ""},       // present but empty: no default
        {"Settings", "NoEquals", "d", "d"},   // no value at all: the default
        {"Settings", "DUP", "d", "first"},    // the first key wins
        {"Settings", "Spaced Key", "d", "spaced value"},
        {"Settings", "Other", "d", "d"}, // the first section wins
        {"Quotes", "OnlyQuote", "d", "\""},
        {"Quotes", "Inner", "d", "a\"b\"c"},
        {"Quotes", "Missing", "fallback   ", "fallback"}, // default loses trailing blanks
        {"Missing", "TraceLog", nullptr, ""},             // null default is empty
        {"Settings", "; a comment is no key", "d", "d"},
    };
    for (const auto& c : cases) {
        Read r = Get(c.section, c.key, c.fallback, 64, file);
        EXPECT_EQ(Text(r), c.expected) << c.section << "/" << c.key;
        // The count leaves out the closing zero: "1" gives 1, and an empty value gives 0.
        EXPECT_EQ(r.result, std::string(c.expected).size()) << c.section << "/" << c.key;
    }
}

TEST(ProfileTest, ValuesAreCutToTheBuffer) {
    SettingsSandbox box;
    std::string file = box.Write("sample.ini", kSample);
    // Eight bytes hold seven characters and the zero, so the value ends after "C:\Prog" and the
    // count is 7, not the full length. A caller can only suspect a cut from a count of size - 1.
    Read cut = Get("Settings", "Path", "", 8, file);
    EXPECT_EQ(cut.text, Bytes("C:\\Prog\0"));
    EXPECT_EQ(cut.result, 7u);
    // With room for one byte only the zero fits, and the count is 0, just as for an empty value.
    Read one = Get("Settings", "Path", "", 1, file);
    EXPECT_EQ(one.text, Bytes("\0"));
    EXPECT_EQ(one.result, 0u);
    // The default is cut by the same rule as a value: size 5 leaves "defa" and a count of 4.
    Read fallback = Get("Settings", "Missing", "defaults", 5, file);
    EXPECT_EQ(fallback.text, Bytes("defa\0"));
    EXPECT_EQ(fallback.result, 4u);
    // A missing file gives the default as well.
    Read missing = Get("Settings", "TraceLog", "none", 64, box.Path("nowhere.ini"));
    EXPECT_EQ(Text(missing), "none");
    EXPECT_EQ(missing.result, 4u);
}

TEST(ProfileTest, NullKeyListsKeysAndNullSectionListsSections) {
    SettingsSandbox box;
    std::string file = box.Write("sample.ini", kSample);
    // Names come in file order with the spelling of the file. Both Dup and dup are listed although
    // a lookup finds only the first, and NoEquals is listed although it reads as the default.
    // Comment lines and the key of the second [settings] are left out.
    const std::string keys =
        Bytes("TraceLog\0Path\0Single\0Mixed\0Empty\0NoEquals\0Dup\0dup\0Spaced Key\0\0");
    Read all = Get("SETTINGS", nullptr, "", 100, file);
    EXPECT_EQ(all.text.substr(0, keys.size()), keys);
    // The count includes the zero after each name but not the extra one that ends the list: the
    // nine names take 61 bytes, the list 62.
    EXPECT_EQ(all.result, keys.size() - 1);

    // Sections that differ only in case are both listed, although lookups by name reach the first.
    // Blanks inside the brackets are gone: [ Quotes ] is listed as Quotes.
    const std::string sections = Bytes("Settings\0settings\0Quotes\0Empty Section\0\0");
    Read names = Get(nullptr, nullptr, "", 100, file);
    EXPECT_EQ(names.text.substr(0, sections.size()), sections);
    EXPECT_EQ(names.result, sections.size() - 1);
    std::string buffer(100, '#');
    // The separate function must give the same bytes and the same count as a null section name.
    EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer.data(), 100, file.c_str()),
              sections.size() - 1);
    EXPECT_EQ(buffer.substr(0, sections.size()), sections);

    // A section without keys, or no section, gives the default.
    EXPECT_EQ(Text(Get("Empty Section", nullptr, "none", 100, file)), "none");
    EXPECT_EQ(Text(Get("Nowhere", nullptr, "", 100, file)), "");
}

TEST(ProfileTest, ListsThatDoNotFitEndInTwoZeros) {
    SettingsSandbox box;
    std::string file = box.Write("sample.ini", kSample);
    // A cut list keeps its first size - 2 bytes and ends in two zeros, even in the middle of a
    // name. With size 12, "TraceLog", its zero and "P" make 10 bytes, and the two zeros fill the
    // rest.
    struct Case {
        const char* section;
        DWORD size;
        std::string expected;
    } cases[] = {
        {"Settings", 12, Bytes("TraceLog\0P\0\0")},
        {"Settings", 10, Bytes("TraceLog\0\0")},
        {"Settings", 4, Bytes("Tr\0\0")},
        {"Settings", 2, Bytes("\0\0")},
        {"Quotes", 84, Bytes("OnlyQuote\0Inner\0Count\0Negative\0Trailing\0Word\0Quoted\0\0")},
        // The whole list fits with no byte to spare, yet counts as cut.
        {"Quotes", 53, Bytes("OnlyQuote\0Inner\0Count\0Negative\0Trailing\0Word\0Quoted\0\0")},
    };
    for (const auto& c : cases) {
        Read r = Get(c.section, nullptr, "", c.size, file);
        EXPECT_EQ(r.text.substr(0, c.expected.size()), c.expected) << c.size;
        // A list that fits returns its length without the last zero; a cut one returns size - 2.
        // The key list of Quotes takes 53 bytes, so size 84 gives 52, but size 53 counts as cut
        // and gives 51.
        DWORD full =
            c.size > c.expected.size() ? static_cast<DWORD>(c.expected.size() - 1) : c.size - 2;
        EXPECT_EQ(r.result, full) << c.size;
    }
    // Section lists are cut by the same rule: 9 bytes for "Settings" and its zero, then "s", give
    // a count of 10.
    Read sections = Get(nullptr, nullptr, "", 12, file);
    EXPECT_EQ(sections.text, Bytes("Settings\0s\0\0"));
    EXPECT_EQ(sections.result, 10u);
}

TEST(ProfileTest, IntegersReadAsWindowsReadsThem) {
    SettingsSandbox box;
    std::string file = box.Write("sample.ini", kSample);
    // Digits are read up to the first character that does not fit, so 12abc gives 12. 0x1F is read
    // as hexadecimal, 31, and quotes are dropped before the number is read. -7 comes back as its
    // unsigned 32-bit pattern, 4294967289.
    struct Case {
        const char* section;
        const char* key;
        UINT expected;
    } cases[] = {
        {"Settings", "TraceLog", 1},
        {"Quotes", "Count", 31},
        {"Quotes", "Negative", static_cast<UINT>(-7)},
        {"Quotes", "Trailing", 12},
        {"Quotes", "Word", 0}, // text without digits is 0, not the default
        {"Quotes", "Quoted", 5},
        {"Settings", "Empty", 99}, // empty value: the default
        {"Settings", "Missing", 99},
        {"Missing", "Count", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileIntA(c.section, c.key, 99, file.c_str()), c.expected) << c.key;
    EXPECT_EQ(GetPrivateProfileInt("Settings", "TraceLog", 5, box.Path("nowhere.ini").c_str()), 5u);
}

TEST(ProfileTest, WritesKeepEveryOtherLine) {
    SettingsSandbox box;
    std::string file = box.Write("edit.ini", "; header comment\r\n"
                                             "[One]\r\n"
                                             "a = 1\r\n"
                                             "; keep me\r\n"
                                             "\r\n"
                                             "[Two]\r\n"
                                             "b=2");
    // The key is found without regard to case and keeps the spelling of the file: "a = 1" becomes
    // "a=changed", without the blanks around the sign.
    EXPECT_TRUE(WritePrivateProfileStringA("one", "A", "changed", file.c_str()));
    // A new key goes after the last line of its section that is not blank, so the empty line
    // before [Two] stays where it was. The value's leading blanks are dropped.
    EXPECT_TRUE(WritePrivateProfileStringA("ONE", "new", "  added", file.c_str()));
    // The last line "b=2" has no line end; it must get one first, or the new key would be glued to
    // it.
    EXPECT_TRUE(WritePrivateProfileStringA("Two", "c", "3", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Three", "d", "4", file.c_str()));
    EXPECT_EQ(SettingsSandbox::Read(file), "; header comment\r\n"
                                           "[One]\r\n"
                                           "a=changed\r\n"
                                           "; keep me\r\n"
                                           "new=added\r\n"
                                           "\r\n"
                                           "[Two]\r\n"
                                           "b=2\r\n"
                                           "c=3\r\n"
                                           "[Three]\r\n"
                                           "d=4\r\n");
    EXPECT_EQ(Text(Get("one", "new", "", 64, file)), "added");
}

TEST(ProfileTest, DeletingKeysAndSections) {
    SettingsSandbox box;
    std::string file = box.Write("edit.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n[a]\nw=4\n");
    // A null value deletes the key, and only in the first matching section; the later [a] is left
    // alone.
    EXPECT_TRUE(WritePrivateProfileStringA("a", "X", nullptr, file.c_str()));
    EXPECT_EQ(SettingsSandbox::Read(file), "[A]\ny=2\n[B]\nz=3\n[a]\nw=4\n");
    // A null key deletes whole sections. Unlike a lookup, this reaches each section of that name,
    // so w=4 goes together with y=2.
    EXPECT_TRUE(WritePrivateProfileStringA("A", nullptr, nullptr, file.c_str())); // every [A]
    EXPECT_EQ(SettingsSandbox::Read(file), "[B]\nz=3\n");
    // Deleting what is not there counts as success and leaves the file as it was.
    EXPECT_TRUE(WritePrivateProfileStringA("B", "missing", nullptr, file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("Missing", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(SettingsSandbox::Read(file), "[B]\nz=3\n"); // LF kept
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "k", "v", file.c_str()));
}

TEST(ProfileTest, NewFilesGetWindowsLineEnds) {
    SettingsSandbox box;
    std::string file = box.Path("new.ini");
    // A new file has no line ends to follow, so CR LF is used; an existing LF file keeps LF.
    EXPECT_TRUE(WritePrivateProfileStringA("S", "k", "v", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileStringA("S", "k2", "v2", file.c_str()));
    EXPECT_EQ(SettingsSandbox::Read(file), "[S]\r\nk=v\r\nk2=v2\r\n");
    // The file is created when needed, but its folders are not.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", box.Path("no/folder/x.ini").c_str()));
}

TEST(ProfileTest, BareFileNamesLiveInTheWindowsFolder) {
    SettingsSandbox box;
    ASSERT_TRUE(WritePrivateProfileStringA("Settings", "TraceLog", "1", "Harbinlow.ini"));
    std::string expected = std::string(GetWindowsFolder().GetString()) + "/Harbinlow.ini";
    EXPECT_EQ(SettingsSandbox::Read(expected), "[Settings]\r\nTraceLog=1\r\n");
    EXPECT_EQ(GetPrivateProfileIntA("Settings", "TraceLog", 0, "Harbinlow.ini"), 1u);
}

// A line break or '=' would make the file read back as other keys.
TEST(ProfileTest, TextThatWouldBreakTheFileIsRefused) {
    SettingsSandbox box;
    const std::string before = "[S]\r\nk=v\r\n";
    std::string file = box.Write("edit.ini", before);
    // Each text would change the meaning of the file when read back: a line break starts a new
    // line, '[' a section and ';' a comment, and an '=' in the key would move the split to "a" and
    // "b=v". Blank keys and empty section names are refused too.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"S", "note", "line one\r\n[Other]\r\nx=1"},
        {"S", "a=b", "v"},
        {"S", "[T]", "v"},
        {"S", ";k", "v"},
        {"S", "  ", "v"},
        {"S\n[T", "k", "v"},
        {"", "k", "v"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(WritePrivateProfileStringA(c.section, c.key, c.value, file.c_str())) << c.key;
    // Refusal must come before any write, so the file is still the same byte for byte.
    EXPECT_EQ(SettingsSandbox::Read(file), before);
}

// Both contents have the same length, so a reader that keeps parsed text and checks only the
// file's size would still answer "old".
TEST(ProfileTest, ChangesByAnotherWriterAreSeen) {
    SettingsSandbox box;
    std::string file = box.Write("shared.ini", "[S]\r\nk=old\r\n");
    EXPECT_EQ(Text(Get("S", "k", "", 64, file)), "old");
    box.Write("shared.ini", "[S]\r\nk=new\r\n"); // same size, rewritten in place
    EXPECT_EQ(Text(Get("S", "k", "", 64, file)), "new");
}

TEST(ProfileTest, SettingsSurviveARestart) {
    SettingsSandbox box;
    ASSERT_TRUE(WritePrivateProfileStringA("Settings", "TraceLog", "1", "Harbinlow.ini"));
    EXPECT_EQ(RunSettingsProbe({"profile-get", "Harbinlow.ini", "settings", "tracelog"}), "1\n");

    RunSettingsProbe({"profile-set", "Harbinlow.ini", "Settings", "TraceLog", "0"});
    // The default of 9 tells a value that was not found from the 0 the other process wrote.
    EXPECT_EQ(GetPrivateProfileIntA("Settings", "TraceLog", 9, "Harbinlow.ini"), 0u);
}
