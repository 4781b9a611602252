#include "Sundry/Sundry.h"
#include "frame_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace sundry;

namespace {

const std::string kVexaDat =
    "[ProvinceList]\r\nItem1=Ontario\r\nLong=" + std::string(600, 'v') + "\r\n";

// Enters a folder for the life of the scope.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : m_old(get_current_dir_name()) {
        EXPECT_EQ(::chdir(folder.c_str()), 0);
    }
    ~InFolder() {
        EXPECT_EQ(::chdir(m_old), 0);
        std::free(m_old);
    }

private:
    char* m_old;
};

} // namespace

TEST(SundryInstallDataTest, ValuesOfTheDataFile) {
    const struct {
        const char* file; // where the installation keeps it
        const char* section;
        const char* key;
        std::string value;
    } cases[] = {
        {"install/T2Data/Vexa.dat", "ProvinceList", "Item1", "Ontario"},
        {"install/T2Data/Vexa.dat", "PROVINCELIST", "item1", "Ontario"},
        {"install/t2data/vexa.DAT", "ProvinceList", "Item1", "Ontario"}, // the other spelling
        {"install/T2Data/Vexa.dat", "ProvinceList", "Long", std::string(511, 'v')},
        {"install/T2Data/Vexa.dat", "ProvinceList", "Missing", ""},
        {"install/T2Data/Vexa.dat", "Missing", "Item1", ""},
        {"install/T2Data/Other.dat", "ProvinceList", "Item1", ""},
    };
    for (const auto& c : cases) {
        FrameSandbox box;
        std::filesystem::remove(box.Path("install/T2Data")); // the sandbox's empty data folder
        box.Write(c.file, kVexaDat);
        EXPECT_EQ(GetFileString(c.section, c.key).str(), c.value)
            << c.file << " " << c.section << " " << c.key;
    }
}

TEST(SundryInstallDataTest, WithoutAnInstallationNothingIsRead) {
    FrameSandbox box;
    box.WriteMachineRegistry("");
    box.Write("install/T2Data/Vexa.dat", kVexaDat);
    box.Write("here/T2Data/Vexa.dat", kVexaDat);
    InFolder here(box.Path("here"));
    EXPECT_EQ(GetFileString("ProvinceList", "Item1"), "");
}
