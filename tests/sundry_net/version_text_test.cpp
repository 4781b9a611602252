#include "Sundry/internal/VersionText.h"

#include <gtest/gtest.h>

using namespace sundry::internal;

namespace {

TEST(UpdateVersionTextTest, CompareVersionText) {
    const struct {
        const char* first;
        const char* second;
        int result;
    } cases[] = {
        {"30.1.0.1128", "30.1.0.2000", 0}, // the fourth number is ignored
        {"30.1.1", "30.1.0.9999", 1},
        {"1.0.100", "1.1.0", -1}, // no spill from the third number into the second
        {"30.1", "30.1.0", -1},   // a missing number counts as -1
        {"30.2.0.0", "30.1.9.9", 1},
        {"31", "30.99.99", 1},
        {"", "", 0},
        {"", "0", -1},
        {"30.x.1", "30", 0},   // reading stops at the first thing that is no number
        {" 30. 1", "30.1", 0}, // "%d" skips blanks before a number, never before a dot
        {"99999999999.1", "2147483647.1", 0}, // held at the int's range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersionText(c.first, c.second), c.result) << c.first << " vs " << c.second;
        EXPECT_EQ(CompareVersionText(c.second, c.first), -c.result)
            << c.second << " vs " << c.first;
    }
}

TEST(UpdateVersionTextTest, ServerVersionText) {
    const struct {
        const char* body;
        const char* version; // null: refused
    } cases[] = {
        {"30.1.0.1128", "30.1.0.1128"},
        {"  30.1.0.1128\r\n", "30.1.0.1128"},
        {"7", "7"},
        {"30.1.0.1128\n[Settings]\n2025.2=0", nullptr}, // would write keys into the state file
        {"30.1.0.1128.5", nullptr},
        {"30..1", nullptr},
        {"30.1.", nullptr},
        {".30", nullptr},
        {"30.1 0", nullptr},
        {"-30.1", nullptr},
        {"30.1234567890", nullptr},
        {"", nullptr},
        {" \n", nullptr},
        {"<html>404</html>", nullptr},
    };
    for (const auto& c : cases) {
        CString version = "untouched";
        EXPECT_EQ(ReadServerVersionText(c.body, version), c.version != nullptr) << c.body;
        EXPECT_STREQ(version, c.version ? c.version : "untouched") << c.body;
    }
}

TEST(UpdateVersionTextTest, ReleaseNotesShowOnlyNewerReleases) {
    const CString notes = ">2.3 (2025-11-02)\nFixed the T2 jacket.\nNew RC59 form.\n"
                          ">2.2 (2025-09-01)\nOlder fix.\n>2.1\nOldest.\n";
    EXPECT_STREQ(CutReleaseNotes(notes, "2.2"), "Fixed the T2 jacket.\r\nNew RC59 form.\r\n");
    EXPECT_STREQ(CutReleaseNotes(notes, "9.9"),
                 "Fixed the T2 jacket.\r\nNew RC59 form.\r\nOlder fix.\r\nOldest.\r\n");
    EXPECT_STREQ(CutReleaseNotes(notes, "2.3"), "");
    // Lines already ending in CR LF keep one CR; a last line without an end stays so.
    EXPECT_STREQ(CutReleaseNotes(">2.3\r\nOne.\r\nTwo", "2.2"), "One.\r\nTwo");
    // A '>' inside a line is text; only one at a line's start marks a header.
    EXPECT_STREQ(CutReleaseNotes("a > b\n>2.3 header\n", "2.1"), "a > b\r\n");
}

} // namespace
