#include "engine/core/framework/locale.h"
#include "engine/core/framework/trace_log.h"
#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
class EngineTraceLogTest : public TraceFixture {};
} // namespace

TEST_F(EngineTraceLogTest, TheSwitchMustReadOne) {
    struct Case {
        const char* ini;
        int on;
    } cases[] = {
        {"[Settings]\r\nTraceLog=01\r\n", 1}, {"[settings]\nTraceLog = 1\n", 1},
        {"[Settings]\r\nTraceLog=2\r\n", 0},  {"[Settings]\r\nOther=1\r\n", 0},
        {"[Elsewhere]\r\nTraceLog=1\r\n", 0}, {nullptr, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(m_folders.Work() / "Harbinlow.ini");
        if (c.ini)
            WriteSwitch(c.ini);
        TraceLogger logger;
        EXPECT_EQ(logger.Write("APP", "Init App"), c.on) << (c.ini ? c.ini : "no file");
    }
}

TEST_F(EngineTraceLogTest, LinesHaveTheTimeStampCategoryAndMessage) {
    WriteSwitch("[Settings]\r\nTraceLog=1\r\n");
    TraceLogger logger;
    EXPECT_EQ(logger.Write("APP", "Init App"), 1);
    EXPECT_EQ(logger.Write("APP", "Init App"), 1); // the same second: two lines
    EXPECT_EQ(logger.WriteInt("String::Init", "MaxCharSize", 1), 1);
    EXPECT_EQ(Log(), "[2024/03/02 09:05:03] >APP Init App\n"
                     "[2024/03/02 09:05:03] >APP Init App\n"
                     "[2024/03/02 09:05:03] >String::Init MaxCharSize 1\n");
    EXPECT_EQ(std::filesystem::status(LogPath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(EngineTraceLogTest, TheSwitchIsReadOnce) {
    WriteSwitch("[Settings]\r\nTraceLog=1\r\n");
    TraceLogger logger;
    EXPECT_EQ(logger.Write("A", "one"), 1);
    WriteSwitch("[Settings]\r\nTraceLog=0\r\n");
    std::filesystem::create_directories(m_folders.Root() / "elsewhere");
    std::filesystem::current_path(m_folders.Root() / "elsewhere");
    EXPECT_EQ(logger.Write("A", "two"), 1);
    std::filesystem::current_path(m_folders.Work());
    EXPECT_EQ(Log(), "[2024/03/02 09:05:03] >A one\n[2024/03/02 09:05:03] >A two\n");
}

TEST_F(EngineTraceLogTest, ASymbolicLinkAtTheLogPathIsNotFollowed) {
    WriteSwitch("[Settings]\r\nTraceLog=1\r\n");
    TraceLogger logger;
    logger.Write("A", "creates the folder");
    std::filesystem::remove(LogPath());
    std::filesystem::path target = m_folders.Root() / "target.txt";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, LogPath());
    EXPECT_EQ(logger.Write("A", "dropped"), 1); // still on, the line is dropped
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "keep");
}

TEST_F(EngineTraceLogTest, LocaleInitTracesItsThirteenSteps) {
    WriteSwitch("[Settings]\r\nTraceLog=1\r\n");
    ProcessTraceLogger() = TraceLogger(); // reads the switch afresh
    Locale locale;
    locale.Init();
    std::vector<std::string> lines = LogLines();
    const char* steps[] = {"Unit Measure", "Language",          "Listing",          "Numbering",
                           "Currency",     "Negative Currency", "Currency Formats", "Time",
                           "Date",         "Month Full Name",   "Month Abbr.",      "Day Full Name",
                           "Day Abbr."};
    ASSERT_EQ(lines.size(), 13u);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(lines[i], std::string("[2024/03/02 09:05:03] >Locale::Init ") + steps[i]);
}
