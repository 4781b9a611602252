// One wx application for a whole GoogleTest program of the Xvfb tier,
// started before its first case (StartWxTestApp) and ended after its last.
#pragma once

#include "tests/platform_wx/wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A test program's own folder under the build's test area, made when
// missing: the private home its wx application starts in.
inline std::string TestAreaFolder(const char* name) {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
    folder /= name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

class WxTestEnvironment : public ::testing::Environment {
public:
    // folder() names the program's private home when the program starts.
    WxTestEnvironment(const char* programName, std::string (*folder)())
        : m_programName(programName), m_folder(folder) {}
    void SetUp() override { StartWxTestApp(m_programName, m_folder()); }
    void TearDown() override {
        PumpWxFor(50);
        wxTheApp->OnExit();
        wxEntryCleanup();
    }

private:
    const char* m_programName;
    std::string (*m_folder)();
};
