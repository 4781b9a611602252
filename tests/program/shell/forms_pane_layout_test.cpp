// The forms pane's layout in its two modes and its "Modified" text.
#include "Ledgerly/shell/FormsPaneLayout.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utime.h>

namespace {

TEST(FormsPaneLayoutTest, TheTreeOrTheInformationPanelFillsThePane) {
    const struct {
        int mode;
        RECT forms;
        bool tree;
    } cases[] = {{1, {0, 24, 200, 48}, true}, {0, {0, 476, 200, 500}, false}};
    for (const auto& c : cases) {
        const FormsPaneLayout l = LayOutFormsPane(c.mode, 200, 500, 24, 40, 16);
        EXPECT_EQ(l.businessButton, (RECT{0, 0, 200, 24})) << c.mode;
        EXPECT_EQ(l.formsButton, c.forms) << c.mode;
        EXPECT_EQ(l.treeShown, c.tree) << c.mode;
        EXPECT_EQ(l.tree, (RECT{0, 48, 200, 500}));
        EXPECT_EQ(l.infoList, (RECT{0, 24, 200, 64}));
        EXPECT_EQ(l.memoLabel, (RECT{0, 66, 200, 82}));
        // The memo takes what is left: 500 - 48 - 4 - 40 - 16 high.
        EXPECT_EQ(l.memo, (RECT{0, 84, 200, 84 + 392}));
    }
}

TEST(FormsPaneLayoutTest, TheModifiedRowShowsTheFilesLocalTime) {
    EXPECT_EQ(ModifiedText(""), "N/A");
    EXPECT_EQ(ModifiedText("/nonexistent/return.t25"), "N/A");
    const std::string path = std::filesystem::temp_directory_path() / "pane_modified.t25";
    std::ofstream(path) << "x";
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 9;
    local.tm_min = 7;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    utimbuf times{when, when};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    EXPECT_EQ(ModifiedText(path.c_str()), "2026/03/04 09:07");
    std::filesystem::remove(path);
}

} // namespace
