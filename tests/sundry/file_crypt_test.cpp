#include "Sundry/Sundry.h"
#include "Sundry/internal/FileCipher.h"
#include "cipher_test_support.h"
#include "private_home.h"

#include "platform/profile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace sundry;
namespace fs = std::filesystem;
using sundry_test::ExpectThrows;
using sundry_test::Pattern;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder per test, and an installation folder of its own so the
// check-text setting can be set.
class FileCryptTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = sundry_test::PrivateDir() / "crypt" / info->name();
        fs::create_directories(dir / "install");
        if (const char* old = std::getenv("HARBINLOW_INSTALL_DIR"))
            oldInstall = old;
        setenv("HARBINLOW_INSTALL_DIR", (dir / "install").c_str(), 1);
    }
    void TearDown() override {
        if (oldInstall)
            setenv("HARBINLOW_INSTALL_DIR", oldInstall->c_str(), 1);
        else
            unsetenv("HARBINLOW_INSTALL_DIR");
    }
    CString Path(const char* name) const { return CString((dir / name).c_str()); }
    void SetCheckText(const char* text) const {
        ASSERT_TRUE(WritePrivateProfileString("Sundry", internal::kCheckTextKey, text,
                                              (dir / "install" / "Harbinlow.ini").c_str()));
    }

    fs::path dir;
    std::optional<std::string> oldInstall;
};

TEST_F(FileCryptTest, SizesOfEncryptedAndDecryptedFiles) {
    struct Case {
        size_t plain, encrypted, decrypted;
    };
    for (const Case& c : std::vector<Case>{{0, 32, 0},
                                           {1, 48, 16},
                                           {100, 144, 112},
                                           {384, 416, 384},
                                           {768, 800, 768},
                                           {1000, 1040, 1008}}) {
        const std::string plain = Pattern(c.plain);
        WriteFile(dir / "plain", plain);
        ASSERT_EQ(EncryptFileA(Path("plain"), Path("enc"), "secret"), 1);
        EXPECT_EQ(fs::file_size(dir / "enc"), c.encrypted) << c.plain;
        ASSERT_EQ(DecryptFileA(Path("enc"), Path("dec"), "secret"), 1);
        std::string decrypted = ReadFile(dir / "dec");
        ASSERT_EQ(decrypted.size(), c.decrypted) << c.plain;
        EXPECT_EQ(decrypted.substr(0, c.plain), plain);
        EXPECT_EQ(decrypted.substr(c.plain), std::string(c.decrypted - c.plain, '\0'));
    }
}

TEST_F(FileCryptTest, ShortKeyIsRepeatedToSixteenBytes) {
    WriteFile(dir / "plain", Pattern(500));
    ASSERT_EQ(EncryptFileA(Path("plain"), Path("short"), "abc"), 1);
    ASSERT_EQ(EncryptFileA(Path("plain"), Path("long"), "abcabcabcabcabca"), 1);
    ASSERT_EQ(EncryptFileA(Path("plain"), Path("longer"), "abcabcabcabcabcaZZZ"), 1);
    EXPECT_EQ(ReadFile(dir / "short"), ReadFile(dir / "long"));
    EXPECT_EQ(ReadFile(dir / "short"), ReadFile(dir / "longer")); // cut at 16

    const std::string block = Pattern(16);
    char a[16], b[16];
    EncryptBlock(block.data(), "abc", a, 16);
    EncryptBlock(block.data(), "abcabcabcabcabca", b, 16);
    EXPECT_EQ(std::string(a, 16), std::string(b, 16));
}

TEST_F(FileCryptTest, BlocksAreEncryptedAlone) {
    const std::string half = Pattern(16);
    const std::string twice = half + half;
    char one[16], two[32], back[32];
    ASSERT_EQ(EncryptBlock(half.data(), "key", one, 16), 1);
    ASSERT_EQ(EncryptBlock(twice.data(), "key", two, 32), 1);
    EXPECT_EQ(std::string(two, 16), std::string(one, 16));
    EXPECT_EQ(std::string(two + 16, 16), std::string(one, 16));
    EXPECT_NE(std::string(one, 16), half);
    ASSERT_EQ(DecryptBlock(two, "key", back, 32), 1);
    EXPECT_EQ(std::string(back, 32), twice);
}

TEST_F(FileCryptTest, IllegalBlockSizesAndKeys) {
    const std::string data = Pattern(32);
    char out[32];
    ExpectThrows([&] { EncryptBlock(data.data(), "key", out, 20); }, "Illegal Block Size!");
    ExpectThrows([&] { DecryptBlock(data.data(), "key", out, 0); }, "Illegal Block Size!");
    ExpectThrows([&] { EncryptBlock(data.data(), "", out, 16); }, "Illegal Key Length!");
    WriteFile(dir / "plain", "x");
    ExpectThrows([&] { EncryptFileA(Path("plain"), Path("enc"), ""); }, "Illegal Key Length!");
    EXPECT_FALSE(fs::exists(dir / "enc"));
}

TEST_F(FileCryptTest, MissingInputGivesZeroAndNoOutput) {
    EXPECT_EQ(EncryptFileA(Path("absent"), Path("out"), "key"), 0);
    EXPECT_EQ(DecryptFileA(Path("absent"), Path("out"), "key"), 0);
    EXPECT_FALSE(fs::exists(dir / "out"));
}

// Every refused run leaves the input and any existing output byte-identical.
TEST_F(FileCryptTest, RefusedRunsKeepEveryFile) {
    WriteFile(dir / "plain", Pattern(300));
    ASSERT_EQ(EncryptFileA(Path("plain"), Path("enc"), "right"), 1);
    const std::string encrypted = ReadFile(dir / "enc");
    fs::create_hard_link(dir / "enc", dir / "hardlink");
    fs::create_symlink(dir / "enc", dir / "symlink");
    fs::create_directory(dir / "folder");
    WriteFile(dir / "short", encrypted.substr(0, 20));
    WriteFile(dir / "ragged", encrypted.substr(0, 32 + 20)); // right key, cut body
    WriteFile(dir / "existing", "keep me");

    const std::string same = "FileCrypt ERROR: The same File for Input and Output ";
    const CString enc = Path("enc");
    const CString dotted((dir.string() + "/./enc").c_str());
    struct Case {
        const char* what;
        std::function<int()> run;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wrong key", [&] { return DecryptFileA(enc, Path("existing"), "wrong"); },
         "FileCrypt ERROR: File " + enc.str() + " cannot be Correctly Decrypted!"},
        {"too short for a check value",
         [&] { return DecryptFileA(Path("short"), Path("existing"), "right"); },
         "FileCrypt ERROR: File " + Path("short").str() + " cannot be Correctly Decrypted!"},
        {"body no multiple of 16",
         [&] { return DecryptFileA(Path("ragged"), Path("existing"), "right"); },
         "Illegal Block Size!"},
        {"same path", [&] { return DecryptFileA(enc, enc, "right"); }, same + enc.str() + "!"},
        {"through ./", [&] { return EncryptFileA(enc, dotted, "right"); }, same + enc.str() + "!"},
        {"hard link", [&] { return DecryptFileA(enc, Path("hardlink"), "right"); },
         same + enc.str() + "!"},
        {"symbolic link", [&] { return EncryptFileA(Path("symlink"), enc, "right"); },
         same + Path("symlink").str() + "!"},
        {"input is a folder", [&] { return EncryptFileA(Path("folder"), Path("existing"), "k"); },
         "FileCrypt ERROR: Cannot open File " + Path("folder").str() + "!"},
        {"output folder missing",
         [&] { return EncryptFileA(Path("plain"), Path("nowhere/out"), "k"); },
         "FileCrypt ERROR: Cannot open File " + Path("nowhere/out").str() + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectThrows(c.run, c.message);
        EXPECT_EQ(ReadFile(dir / "enc"), encrypted);
        EXPECT_EQ(ReadFile(dir / "existing"), "keep me");
    }
    // A wrong key with no output file leaves none behind.
    ExpectThrows([&] { DecryptFileA(enc, Path("fresh"), "wrong"); },
                 "FileCrypt ERROR: File " + enc.str() + " cannot be Correctly Decrypted!");
    EXPECT_FALSE(fs::exists(dir / "fresh"));

    if (geteuid() != 0) { // the superuser reads any file
        fs::permissions(dir / "plain", fs::perms::none);
        ExpectThrows([&] { EncryptFileA(Path("plain"), Path("existing"), "k"); },
                     "FileCrypt ERROR: Cannot open File " + Path("plain").str() + "!");
        EXPECT_EQ(ReadFile(dir / "existing"), "keep me");
    }
}

TEST_F(FileCryptTest, CheckTextSettingGuardsEarlierFiles) {
    WriteFile(dir / "plain", Pattern(50));
    ASSERT_EQ(EncryptFileA(Path("plain"), Path("default"), "key"), 1);
    SetCheckText("Other123");
    ASSERT_EQ(EncryptFileA(Path("plain"), Path("other"), "key"), 1);
    const std::string a = ReadFile(dir / "default"), b = ReadFile(dir / "other");
    EXPECT_NE(a.substr(0, 32), b.substr(0, 32));
    EXPECT_EQ(a.substr(32), b.substr(32)); // only the check value differs
    ExpectThrows([&] { DecryptFileA(Path("default"), Path("out"), "key"); },
                 "FileCrypt ERROR: File " + Path("default").str() +
                     " cannot be Correctly Decrypted!");
    EXPECT_EQ(DecryptFileA(Path("other"), Path("out"), "key"), 1);
}

} // namespace
