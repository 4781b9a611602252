// A private home for one test: HOME, the XDG folders, TMPDIR and the
// installation folder all point into a fresh folder under build/testtmp,
// which is removed afterwards. Nothing a test does reaches the real home.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class SettingsSandbox {
public:
    SettingsSandbox() {
        const char* base = std::getenv("HARBINLOW_TEST_TMP");
        std::filesystem::path parent =
            base && *base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(parent);
        std::string pattern = (parent / "settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
        Set("HOME", Make("home"));
        Set("XDG_CONFIG_HOME", Make("home/.config"));
        Set("XDG_DATA_HOME", Make("home/.local/share"));
        Set("XDG_CACHE_HOME", Make("home/.cache"));
        Set("TMPDIR", Make("tmp"));
        Set("HARBINLOW_INSTALL_DIR", Make("install"));
        Make("install/T2Data");
        Set("XDG_DOCUMENTS_DIR", std::nullopt);
        Set("HARBINLOW_ALLUSERS_DIR", std::nullopt);
    }
    ~SettingsSandbox() {
        for (auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::string Path(std::string_view relative) const { return (m_root / relative).string(); }

    // Creates the folder (and parents) under the root; returns its path.
    std::string Make(std::string_view relative) const {
        std::filesystem::create_directories(m_root / relative);
        return Path(relative);
    }
    // Writes a file under the root, creating its folder.
    std::string Write(std::string_view relative, std::string_view bytes) const {
        std::filesystem::path p = m_root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Sets (or with nullopt unsets) a variable until the sandbox ends.
    void Set(const std::string& name, const std::optional<std::string>& value) {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::filesystem::path m_root;
    std::map<std::string, std::optional<std::string>> m_saved;
};

// The bytes of a literal, zeros inside included.
template <size_t N> std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}
