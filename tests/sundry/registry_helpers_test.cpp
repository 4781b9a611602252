#include "Sundry/Sundry.h"
#include "frame_sandbox.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace sundry;

namespace {

// The value as a second process reads it.
std::string ReadElsewhere(const char* key, const char* value, int machine) {
    const CapturedRun run =
        RunAndCapture({FRAME_PROBE, "regget", key, value, machine ? "1" : "0"}, 60000);
    EXPECT_TRUE(run.finished && run.exitCode == 0);
    return run.output;
}

constexpr const char* kKey = "Software\\brimwell\\Harbinlow T2 2025.2\\Options";

} // namespace

TEST(SundryRegistryTest, ValuesSurviveARestart) {
    FrameSandbox box;
    ASSERT_TRUE(SetRegString(kKey, "Last Folder", "/home/me/Returns", FALSE));
    ASSERT_TRUE(SetRegString(kKey, "Docuemnt Control Number", "1042", TRUE));
    EXPECT_EQ(ReadElsewhere(kKey, "Last Folder", 0), "/home/me/Returns\n");
    EXPECT_EQ(ReadElsewhere(kKey, "Docuemnt Control Number", 1), "1042\n");
    EXPECT_EQ(ReadElsewhere(kKey, "Last Folder", 1),
              "<missing>\n"); // the user's is not the machine's
}

TEST(SundryRegistryTest, NamesMatchWithoutRegardToCase) {
    FrameSandbox box;
    ASSERT_TRUE(SetRegString("Software\\Brimwell\\Test", "Name", "value", FALSE));
    CString value;
    EXPECT_TRUE(GetRegString("SOFTWARE\\brimwell\\TEST", "NAME", value, FALSE));
    EXPECT_EQ(value, "value");
}

TEST(SundryRegistryTest, LongValuesReadBackWhole) {
    FrameSandbox box;
    std::string text(3000, 'x');
    text[2999] = 'z';
    ASSERT_TRUE(SetRegString(kKey, "Long", text.c_str(), FALSE));
    CString value;
    ASSERT_TRUE(GetRegString(kKey, "Long", value, FALSE, 1));
    EXPECT_EQ(value.str(), text);
}

TEST(SundryRegistryTest, FailedReadsLeaveTheValue) {
    FrameSandbox box;
    CString value = "unchanged";
    EXPECT_FALSE(GetRegString("Software\\Missing", "Name", value, FALSE));
    ASSERT_TRUE(SetRegString(kKey, "Present", "x", FALSE));
    EXPECT_FALSE(GetRegString(kKey, "Absent", value, FALSE));
    EXPECT_EQ(value, "unchanged");
}

TEST(SundryRegistryTest, ValuesOfSubKeysWithTheirCodes) {
    FrameSandbox box;
    BYTE dword[4] = {0x2A, 0, 0, 0};
    ASSERT_EQ(SetRegistryValue(HKEY_CURRENT_USER, kKey, "Count", REG_DWORD, dword, 4), 0);
    const char* text = "a longer text";
    ASSERT_EQ(SetRegistryValue(HKEY_CURRENT_USER, kKey, "Text", REG_SZ,
                               reinterpret_cast<BYTE*>(const_cast<char*>(text)), 14),
              0);

    DWORD type = 0;
    BYTE data[64] = {};
    DWORD size = sizeof data;
    ASSERT_EQ(GetRegistryValue(HKEY_CURRENT_USER, kKey, "count", type, data, size), 0);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(data[0], 0x2A);

    size = 4; // too small
    EXPECT_EQ(GetRegistryValue(HKEY_CURRENT_USER, kKey, "Text", type, data, size), 234);
    EXPECT_EQ(size, 14u); // what is needed
    size = sizeof data;
    ASSERT_EQ(GetRegistryValue(HKEY_CURRENT_USER, kKey, "Text", type, data, size), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(data), text);

    size = sizeof data;
    EXPECT_EQ(GetRegistryValue(HKEY_CURRENT_USER, kKey, "Missing", type, data, size), 2);
    EXPECT_EQ(GetRegistryValue(HKEY_CURRENT_USER, "Software\\Missing", "Text", type, data, size),
              2);
}

TEST(SundryRegistryTest, MachineWideWritesStayTheUsers) {
    FrameSandbox box;
    const std::string installFile = box.Path("install/registry-machine.txt");
    const std::string before = SettingsSandbox::Read(installFile);
    ASSERT_TRUE(SetRegString(kKey, "Docuemnt Control Number", "7", TRUE));
    CString value;
    ASSERT_TRUE(GetRegString(kKey, "Docuemnt Control Number", value, TRUE));
    EXPECT_EQ(value, "7");
    EXPECT_EQ(SettingsSandbox::Read(installFile), before); // byte for byte

    box.Set("HOME", box.Make("other")); // another user of the same installation
    box.Set("XDG_CONFIG_HOME", std::nullopt);
    box.Set("XDG_DATA_HOME", std::nullopt);
    value = "none";
    EXPECT_FALSE(GetRegString(kKey, "Docuemnt Control Number", value, TRUE));
    EXPECT_EQ(GetInstallDir().str(), box.Install());
}

TEST(SundryRegistryTest, InstallDirIsWhatTheInstallerRecorded) {
    FrameSandbox box;
    EXPECT_EQ(GetInstallDir().str(), box.Install());
    box.WriteMachineRegistry("/opt/harbinlow");
    EXPECT_EQ(GetInstallDir(), "/opt/harbinlow"); // read at every call
    box.WriteMachineRegistry("");
    EXPECT_EQ(GetInstallDir(), "");
}
