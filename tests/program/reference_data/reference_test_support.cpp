#include "reference_test_support.h"

#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace reference_test {

TempFolder::TempFolder() {
    const char* base = std::getenv("HARBINLOW_TEST_TMP");
    const std::filesystem::path root =
        base != nullptr ? base : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(root);
    std::string pattern = (root / "refdata-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void CopyFixture(const std::string& to) {
    std::filesystem::copy(kFixtureSrc, to, std::filesystem::copy_options::recursive);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

Result GenerateFrom(const std::string& sourceDir) {
    Result result;
    tpl::Diagnostics diag;
    result.ok = mkdata::Generate({sourceDir, kIsoCodes}, &result.data, diag);
    result.errors = cp1252::ToUtf8(diag.Text());
    return result;
}

void UseInstallation(const std::string& folder, const std::string& registryFolder) {
    std::filesystem::create_directories(registryFolder);
    setenv("HARBINLOW_INSTALL_DIR", registryFolder.c_str(), 1);
    setenv("HOME", registryFolder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (registryFolder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (registryFolder + "/data").c_str(), 1);
    std::ofstream(registryFolder + "/registry-machine.txt")
        << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
        << folder << "\"\n";
}

} // namespace reference_test
