// The per-user data protection: the round trip, what a damaged or foreign
// value gives, and the key file's rules (made once, 0600, never a link,
// never trusted when another may read it or it has the wrong size).
#include "platform/user_seal.h"

#include "platform/paths.h"
#include "tests/platform/settings_sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class UserSealTest : public ::testing::Test {
protected:
    std::string KeyPath() const { return ToFsPath(UserSealKeyPath()); }
    std::string ReadKey() const { return SettingsSandbox::Read(KeyPath()); }

    SettingsSandbox box;
};

TEST_F(UserSealTest, SealedBytesOpenAgainAndDifferEachTime) {
    const std::string secret("pass\x01word\xe9\0tail", 14);
    std::string first, second, opened;
    ASSERT_TRUE(SealForUser(secret, &first));
    ASSERT_TRUE(SealForUser(secret, &second));
    EXPECT_EQ(first.size(), 12 + secret.size() + 16);
    EXPECT_NE(first, second) << "a fresh nonce each time";
    EXPECT_EQ(first.find("pass"), std::string::npos);
    ASSERT_TRUE(OpenSealedForUser(first, &opened));
    EXPECT_EQ(opened, secret);
    ASSERT_TRUE(OpenSealedForUser(second, &opened));
    EXPECT_EQ(opened, secret);
}

TEST_F(UserSealTest, TheKeyIsMadeOnceWithMode0600) {
    EXPECT_FALSE(std::filesystem::exists(KeyPath()));
    std::string sealed, opened = "unchanged";
    // Opening never makes a key.
    EXPECT_FALSE(OpenSealedForUser(std::string(40, 'x'), &opened));
    EXPECT_FALSE(std::filesystem::exists(KeyPath()));
    EXPECT_EQ(opened, "unchanged");

    ASSERT_TRUE(SealForUser("a", &sealed));
    struct stat st;
    ASSERT_EQ(::lstat(KeyPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    const std::string key = ReadKey();
    ASSERT_TRUE(SealForUser("b", &sealed));
    EXPECT_EQ(ReadKey(), key) << "an existing key is kept";
    // No temporary file is left beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KeyPath()).parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(UserSealTest, DamagedShortOrForeignValuesDoNotOpen) {
    std::string sealed, opened;
    ASSERT_TRUE(SealForUser("secret", &sealed));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"one bit flipped in the text",
         [&] {
             auto s = sealed;
             s[13] ^= 1;
             return s;
         }()},
        {"one bit flipped in the tag",
         [&] {
             auto s = sealed;
             s.back() ^= 0x80;
             return s;
         }()},
        {"cut short", sealed.substr(0, sealed.size() - 1)},
        {"shorter than nonce and tag", sealed.substr(0, 27)},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        opened = "unchanged";
        EXPECT_FALSE(OpenSealedForUser(c.bytes, &opened)) << c.name;
        EXPECT_EQ(opened, "unchanged") << c.name;
    }
    // Another key (another user's profile) cannot open it.
    std::filesystem::remove(KeyPath());
    std::string other;
    ASSERT_TRUE(SealForUser("x", &other));
    EXPECT_FALSE(OpenSealedForUser(sealed, &opened));
}

TEST_F(UserSealTest, AnUnsafeKeyFileIsNeverUsedNorReplaced) {
    std::string sealed, opened;
    ASSERT_TRUE(SealForUser("secret", &sealed));
    const std::string key = ReadKey();
    const std::string elsewhere = box.Write("elsewhere.key", key);
    ::chmod(elsewhere.c_str(), 0600);

    // Readable by the group.
    ::chmod(KeyPath().c_str(), 0640);
    EXPECT_FALSE(OpenSealedForUser(sealed, &opened));
    EXPECT_FALSE(SealForUser("x", &opened));
    ::chmod(KeyPath().c_str(), 0600);
    EXPECT_TRUE(OpenSealedForUser(sealed, &opened));

    // A symbolic link to a good key.
    std::filesystem::remove(KeyPath());
    std::filesystem::create_symlink(elsewhere, KeyPath());
    EXPECT_FALSE(OpenSealedForUser(sealed, &opened));
    EXPECT_FALSE(SealForUser("x", &opened));
    EXPECT_TRUE(std::filesystem::is_symlink(KeyPath())) << "left alone, not replaced";

    // The wrong size.
    std::filesystem::remove(KeyPath());
    box.Write(std::filesystem::relative(KeyPath(), box.Root()).string(), key + "!");
    ::chmod(KeyPath().c_str(), 0600);
    EXPECT_FALSE(OpenSealedForUser(sealed, &opened));
    EXPECT_FALSE(SealForUser("x", &opened));
    EXPECT_EQ(ReadKey(), key + "!");
}

} // namespace
