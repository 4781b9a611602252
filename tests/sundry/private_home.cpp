#include "private_home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace sundry_test {
namespace {

std::filesystem::path MakePrivateDir() {
    const char* root = std::getenv("HARBINLOW_TEST_TMP");
    std::filesystem::path base = root && *root ? root : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    std::string pattern = (base / "sundry-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

class PrivateHome : public ::testing::Environment {
public:
    void SetUp() override {
        const auto& dir = PrivateDir();
        for (const char* sub : {"home", "config", "data", "cache", "state", "tmp"})
            std::filesystem::create_directories(dir / sub);
        setenv("HOME", (dir / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(PrivateDir(), ignored);
    }
};

[[maybe_unused]] const auto* const kRegistered =
    ::testing::AddGlobalTestEnvironment(new PrivateHome);

} // namespace

const std::filesystem::path& PrivateDir() {
    static const std::filesystem::path dir = MakePrivateDir();
    return dir;
}

} // namespace sundry_test
