/*
 * Checks the built-in number formats, the book defaults and templates, and the name and character
 * tables that formatting reads. The fixture calls EnsureNumFmtTables before each test, so no test
 * depends on another having run first. One test compares rows with a golden text file, another
 * sends compiled entries through text and back, and the rest compare fixed results.
 */
#include "engine/core/numfmt/format_builders.h"
#include "numfmt_env.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {
class EngineBuiltinFormatsTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureNumFmtTables(); }
};
} // namespace

TEST_F(EngineBuiltinFormatsTest, FinalTextsMatchTheGoldenFile) {
    std::ifstream golden(HARBINLOW_SOURCE_DIR "/tests/engine/data/builtin_formats.txt");
    ASSERT_TRUE(golden.is_open());
    const auto& rows = BuiltinFormats();
    int seen = 0;
    for (std::string line; std::getline(golden, line);) {
        // Blank lines and lines starting with # are not rows and must not count towards the total
        // checked at the end.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int index = -1, alias = -1;
        std::string text;
        fields >> index >> alias;
        // Drops just the one separator after the alias number, so getline keeps further leading
        // spaces as part of the format text.
        fields.ignore(1);
        std::getline(fields, text);
        // The index subscripts rows below, so a bad one has to stop the test here and not merely
        // be reported.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, kBuiltinFormatCount);
        const BuiltinFormatRow& row = rows[static_cast<std::size_t>(index)];
        EXPECT_EQ(row.finalText, text) << "row " << index;
        EXPECT_EQ(row.alias ? 1 : 0, alias) << "row " << index;
        ++seen;
    }
    EXPECT_EQ(seen, kBuiltinFormatCount);
}

TEST_F(EngineBuiltinFormatsTest, EntriesCompileAndSurviveTheRoundTrip) {
    std::array<CWBNumFmtEntry, kBuiltinFormatCount> entries;
    MakeBuiltinEntries(entries);
    for (int i = 0; i < kBuiltinFormatCount; ++i) {
        const CWBNumFmt& f = entries[static_cast<std::size_t>(i)].format;
        EXPECT_FALSE(f.m_sections[0].IsUnused()) << i;
        CWBNumFmt again;
        const CString text = f.ToText(2);
        ASSERT_TRUE(again.Compile(text, nullptr, 2)) << i << " " << text.GetString();
        EXPECT_TRUE(again == f) << i << " " << text.GetString();
    }
    EXPECT_EQ(entries[27].builtin, 1);
    EXPECT_EQ(entries[23].builtin, 0);
    EXPECT_EQ(entries[5].builtin, 0);
}

TEST_F(EngineBuiltinFormatsTest, BookDefaultsAndTemplates) {
    CWBNumFmt dateTime, date, time;
    MakeDefaultFormats(dateTime, date, time);
    EXPECT_EQ(dateTime.ToText(0).str(), "yyyy/m/d h:mm:ws AM/PM");
    EXPECT_EQ(date.ToText(0).str(), "yyyy/m/d");
    EXPECT_EQ(time.ToText(0).str(), "h:mm:ws AM/PM");
    for (const CWBNumFmt* f : {&dateTime, &date, &time})
        for (const CWBNumFmtSection& s : f->m_sections)
            EXPECT_TRUE(s.flags & kSecAutoSeconds);

    EXPECT_EQ(BuildFromTemplate("0.0#"), "0.0#");
    EXPECT_EQ(BuildFromTemplate("0:0.0#"), "0.0#");
    EXPECT_EQ(BuildFromTemplate("5:[AUTO];mm;dd;-"), "yyyy-mm-dd");
    // The first and last %s become nothing, and the one that opens the negative section becomes an
    // escaped minus sign.
    EXPECT_EQ(BuildFromTemplate("2:#,##0%s;%s#,##0%s"), "#,##0;\\-#,##0");
    EXPECT_EQ(BuildFromTemplate("12:0"), "");
    const FormatTemplate t = ParseFormatTemplate("6:%sh%s");
    EXPECT_EQ(t.kind, 6);
    EXPECT_EQ(t.body, "%sh%s");
}

TEST_F(EngineBuiltinFormatsTest, DollarTemplate) {
    EXPECT_EQ(DollarTemplate(), "\"$\"#,##0%s;\\-\"$\"#,##0%s");
}

TEST_F(EngineBuiltinFormatsTest, StartUpFillsTheTables) {
    const DateNameTables& names = DateNames();
    // Months and days count from 1: month slot 0 is null, slot 9 is September, and day 5 is
    // Thursday because Sunday is 1.
    EXPECT_EQ(names.monthNames[0], nullptr);
    EXPECT_EQ(names.monthNames[1], TheLocale().m_monthNames[0]);
    EXPECT_STREQ(names.monthAbbr[9], "Sep");
    EXPECT_STREQ(names.dayNames[1], "Sunday");
    EXPECT_STREQ(names.dayAbbr[5], "Thu");
    const char* designators[6] = {"AM", "AM", "A", "PM", "PM", "P"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(names.designators[i], designators[i]) << i;
    EXPECT_EQ(FindEra(2024, 1, 1), -1);
    EXPECT_EQ(EraYear(2024, 1, 1), 24);
    EXPECT_STREQ(EraName(2024, 1, 1), "");
    const FormatCharTable& regional = FormatChars(0);
    // The explicit length compares exactly kFmtCharCount characters, without relying on a
    // terminator.
    EXPECT_EQ(std::string(regional, kFmtCharCount), "0#?E%/\\\"@*_[]hms.,y/:+-=");
    EXPECT_EQ(FormatTokens().general, "General");
    EXPECT_EQ(FormatTokens().colours[8], "Color");
}
