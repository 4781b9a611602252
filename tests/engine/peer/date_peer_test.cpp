// Serials of the 1900 date system against Python's datetime.
#include "../numfmt_tables.h"
#include "engine/core/numfmt/date_serial.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

TEST(EngineDatePeerTest, RandomSerialsAgreeWithPython) {
    std::mt19937 rng(20240229);
    std::uniform_int_distribution<int> serial(61, 2958465);
    std::vector<int> serials;
    for (int i = 0; i < 5000; ++i)
        serials.push_back(serial(rng));
    const std::string path =
        std::string(HARBINLOW_BINARY_DIR) + "/date_serials_" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(path);
        for (int n : serials)
            out << n << "\n";
    }
    const std::vector<std::string> lines = RunPythonOracle("date_serials.py", path);
    std::remove(path.c_str());
    ASSERT_EQ(lines.size(), serials.size());
    for (std::size_t i = 0; i < serials.size(); ++i) {
        CWBDateTime d;
        d.serial = serials[i];
        ASSERT_TRUE(d.SerialToDate());
        std::ostringstream ours;
        ours << d.year << " " << d.month << " " << d.day << " " << d.dayOfWeek;
        EXPECT_EQ(ours.str(), lines[i]) << "serial " << serials[i];
        CWBDateTime back;
        back.year = d.year;
        back.month = d.month;
        back.day = d.day;
        ASSERT_TRUE(back.DateToSerial());
        EXPECT_EQ(back.serial, serials[i]);
    }
}
