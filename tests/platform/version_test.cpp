#include "platform/automation.h"
#include "platform/syserr.h"
#include "platform/version.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(VersionTest, GetVersionExFillsTheFixedIdentity) {
    OSVERSIONINFOA info;
    std::memset(&info, 0x5A, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(info.dwMajorVersion, 10u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwBuildNumber, 0u);
    EXPECT_STREQ(info.szCSDVersion, "");
    // The packed form tells the same version; bit 31 clear is the NT line.
    EXPECT_EQ(GetVersion(), 0x0000000Au);
}

TEST(VersionTest, GetVersionExRefusesAnUnknownSize) {
    for (DWORD size :
         {DWORD{0}, DWORD{sizeof(OSVERSIONINFOA) - 1}, DWORD{sizeof(OSVERSIONINFOA) + 8}}) {
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = size;
        SetLastError(0);
        EXPECT_FALSE(GetVersionExA(&info)) << size;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << size;
        EXPECT_EQ(info.dwMajorVersion, 0u) << size;
    }
    EXPECT_FALSE(GetVersionExA(nullptr));
}

TEST(VersionTest, OleBuildVersionHasMajorBuild23) {
    EXPECT_EQ(HIWORD(OleBuildVersion()), 23);
}
