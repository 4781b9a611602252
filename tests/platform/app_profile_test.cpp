#include "platform/app_profile.h"

#include "platform/registry.h"
#include "settings_probe_runner.h"
#include "settings_sandbox.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const char kCompany[] = "Brimwell";
const char kApplication[] = "Harbinlow T2 2025.2";

// A profile of its own per test; the process-wide one is used by the
// restart test alone.
std::unique_ptr<CAppProfile> NamedProfile() {
    auto profile = std::make_unique<CAppProfile>();
    profile->SetRegistryKey(kCompany);
    profile->SetProfileName(kApplication);
    return profile;
}

} // namespace

TEST(AppProfileTest, NothingIsStoredBeforeTheNamesAreSet) {
    SettingsSandbox box;
    CAppProfile profile;
    EXPECT_FALSE(profile.WriteProfileInt("Options", "Hide Wizard", 1));
    EXPECT_EQ(profile.GetProfileInt("Options", "Hide Wizard", 7), 7u);
    EXPECT_EQ(profile.GetProfileString("Options", "Saved Folder", "none"), "none");
    profile.SetRegistryKey(kCompany);
    EXPECT_FALSE(profile.WriteProfileString("Options", "Saved Folder", "/x"));
    EXPECT_EQ(profile.GetAppRegistryKey(), nullptr);
}

TEST(AppProfileTest, OptionsLiveUnderTheApplicationsKey) {
    SettingsSandbox box;
    auto profile = NamedProfile();
    EXPECT_TRUE(profile->WriteProfileInt("Options", "Left Margin", -15));
    EXPECT_TRUE(profile->WriteProfileString("Options", "Saved Folder", "/home/a/Returns"));
    const BYTE layout[] = {0, 1, 2, 0, 255};
    EXPECT_TRUE(profile->WriteProfileBinary("Options", "Frame Rect", layout, sizeof layout));

    EXPECT_EQ(profile->GetProfileInt("options", "LEFT MARGIN", 0), static_cast<UINT>(-15));
    EXPECT_EQ(profile->GetProfileString("Options", "Saved Folder"), "/home/a/Returns");
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(profile->GetProfileBinary("Options", "Frame Rect", &data, &size));
    std::unique_ptr<BYTE[]> owned(data);
    EXPECT_EQ(std::vector<BYTE>(data, data + size),
              std::vector<BYTE>(layout, layout + sizeof layout));

    // The values are the registry's, with their kinds.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Brimwell\\Harbinlow T2 2025.2\\Options",
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD type = 0, number = 0, length = sizeof number;
    EXPECT_EQ(RegQueryValueExA(key, "Left Margin", nullptr, &type,
                               reinterpret_cast<LPBYTE>(&number), &length),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(static_cast<int>(number), -15);
    EXPECT_EQ(RegQueryValueExA(key, "Saved Folder", nullptr, &type, nullptr, &length),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    RegCloseKey(key);
}

TEST(AppProfileTest, MissingOrOtherKindsGiveTheDefault) {
    SettingsSandbox box;
    auto profile = NamedProfile();
    ASSERT_TRUE(profile->WriteProfileString("Options", "Text", "12"));
    ASSERT_TRUE(profile->WriteProfileInt("Options", "Number", 12));
    EXPECT_EQ(profile->GetProfileInt("Options", "Text", 5), 5u);
    EXPECT_EQ(profile->GetProfileString("Options", "Number", "d"), "d");
    EXPECT_EQ(profile->GetProfileString("Options", "Missing"), "");
    EXPECT_EQ(profile->GetProfileInt("No Section", "Number", 3), 3u);
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT size = 9;
    EXPECT_FALSE(profile->GetProfileBinary("Options", "Text", &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    // Reading does not make keys.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER,
                            "Software\\Brimwell\\Harbinlow T2 2025.2\\No Section", 0, KEY_READ,
                            &key),
              ERROR_FILE_NOT_FOUND);
}

TEST(AppProfileTest, NullValueDeletesTheEntryAndNullEntryTheSection) {
    SettingsSandbox box;
    auto profile = NamedProfile();
    ASSERT_TRUE(profile->WriteProfileString("Recent File List", "File1", "/a.t252"));
    ASSERT_TRUE(profile->WriteProfileString("Recent File List", "File2", "/b.t252"));
    EXPECT_TRUE(profile->WriteProfileString("Recent File List", "File1", nullptr));
    EXPECT_EQ(profile->GetProfileString("Recent File List", "File1", "gone"), "gone");
    EXPECT_EQ(profile->GetProfileString("Recent File List", "File2"), "/b.t252");
    EXPECT_FALSE(profile->WriteProfileString("Recent File List", "File1", nullptr)); // already gone
    EXPECT_TRUE(profile->WriteProfileString("Recent File List", nullptr, nullptr));
    EXPECT_EQ(profile->GetProfileString("Recent File List", "File2", "gone"), "gone");
}

TEST(AppProfileTest, OptionsSurviveARestart) {
    SettingsSandbox box;
    GetAppProfile().SetRegistryKey(kCompany);
    GetAppProfile().SetProfileName(kApplication);
    ASSERT_TRUE(
        GetAppProfile().WriteProfileString("Options", "Import Saved Folder", "/home/a/Imports"));
    EXPECT_EQ(
        RunSettingsProbe({"app-get", kCompany, kApplication, "OPTIONS", "import saved folder"}),
        "/home/a/Imports\n");
}
