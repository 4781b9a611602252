// Tests that read the trace log: private folders, the clock fixed at
// 2024-03-02 09:05:03 (UTC), and the log's text.
#pragma once

#include "platform/clock.h"
#include "private_folders.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::int64_t UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&t));
}

class TraceFixture : public ::testing::Test {
protected:
    TraceFixture() { m_clock.SetUnixSeconds(UtcSeconds(2024, 3, 2, 9, 5, 3)); }
    void SetUp() override { SetClockSource(&m_clock); }
    void TearDown() override { SetClockSource(nullptr); }

    // Harbinlow.ini in the current folder.
    void WriteSwitch(const std::string& body) {
        std::ofstream(m_folders.Work() / "Harbinlow.ini") << body;
    }
    std::filesystem::path LogPath() const { return m_folders.Temp() / "harbinlow.log"; }
    std::string Log() const {
        std::ifstream in(LogPath(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream log(Log());
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }

    PrivateFolders m_folders;
    FixedClock m_clock;
};
