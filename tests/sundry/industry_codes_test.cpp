#include "Sundry/Sundry.h"
#include "private_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace sundry;

namespace {

// An installation folder of its own, recorded as the installer would, with
// the data folder spelled in lower case as some installations have it.
std::filesystem::path MakeInstallation(const char* industryCodes) {
    const auto install = sundry_test::PrivateDir() / "install";
    std::filesystem::create_directories(install / "t2data");
    setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
    std::ofstream(install / "registry-machine.txt")
        << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
        << install.string() << "\"\n";
    // The private folder serves the whole process: a list an earlier test
    // wrote goes when this one has none.
    if (industryCodes)
        std::ofstream(install / "t2data" / "IndustryCode.dat") << industryCodes;
    else
        std::filesystem::remove(install / "t2data" / "IndustryCode.dat");
    return install;
}

} // namespace

TEST(SundryIndustryCodeTest, CodesMatchOnlyAsTheFirstFieldOfALine) {
    MakeInstallation("111110,Soybean farming\r\n"
                     "541110,Offices of lawyers\r\n"
                     "1234541120,A longer number\n"
                     "Note: 541190,not a code line\n");
    const struct {
        const char* code;
        int valid;
    } cases[] = {
        {"541110", 1},         {" 541110\t", 1}, {"111110", 1}, {"54111", 0}, // too short
        {"541120", 0}, // only the tail of a longer number
        {"541190", 0}, // not at the start of its line
        {"541110,Offices", 0}, {"999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerifyNAICS(c.code), c.valid) << c.code;
}

TEST(SundryIndustryCodeTest, MissingFileFailsEveryCode) {
    MakeInstallation(nullptr);
    EXPECT_EQ(VerifyNAICS("541110"), 0);
    EXPECT_EQ(VerifyNAICS("111110"), 0);
}
