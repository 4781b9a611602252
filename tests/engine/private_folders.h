// Gives a test its own home, configuration, data and temporary folders and
// its own current folder, all under the build's test folder, and puts back
// what was there when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

class PrivateFolders {
public:
    PrivateFolders() {
        const char* base = std::getenv("HARBINLOW_TEST_TMP");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "engine-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        for (const char* sub : {"home", "tmp", "config", "data", "cache", "work"})
            std::filesystem::create_directories(m_root / sub);
        Set("HOME", m_root / "home");
        Set("TMPDIR", m_root / "tmp");
        Set("XDG_CONFIG_HOME", m_root / "config");
        Set("XDG_DATA_HOME", m_root / "data");
        Set("XDG_CACHE_HOME", m_root / "cache");
        Set("TZ", "UTC");
        m_oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_root / "work");
    }
    ~PrivateFolders() {
        std::filesystem::current_path(m_oldCwd);
        for (auto& [name, value] : m_saved) {
            if (value.has_value)
                setenv(name.c_str(), value.text.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Work() const { return m_root / "work"; }
    // The private temporary folder the platform hands out under TMPDIR.
    std::filesystem::path Temp() const {
        return m_root / "tmp" / ("harbinlow-" + std::to_string(getuid()));
    }

    void Set(const std::string& name, const std::filesystem::path& value) {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = Saved{old != nullptr, old ? old : ""};
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

private:
    struct Saved {
        bool has_value;
        std::string text;
    };
    std::filesystem::path m_root;
    std::filesystem::path m_oldCwd;
    std::map<std::string, Saved> m_saved;
};
