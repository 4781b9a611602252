#include "Sundry/Sundry.h"
#include "Sundry/internal/CSHA.h"
#include "Sundry/internal/DoubleBuffering.h"
#include "Sundry/internal/FileCipher.h"
#include "cipher_test_support.h"
#include "private_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace sundry::internal;
namespace fs = std::filesystem;
using sundry_test::ExpectThrows;
using sundry_test::Pattern;

namespace {

fs::path WriteTemp(const char* name, const std::string& bytes) {
    fs::path path = sundry_test::PrivateDir() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(CipherDoubleBufferingTest, ConstructionAndLengthErrors) {
    std::ifstream open(WriteTemp("db-errors", "abc"), std::ios::binary);
    std::ifstream closed;
    char buffer[16];
    const std::string odd = "CDoubleBuffering: m_iSize should be Even Number!";
    const std::string bad = "CDoubleBuffering: Referenced File not Opened or in Bad State!";
    const std::string data = "CDoubleBuffering: Illegal Construction Data!";
    ExpectThrows([&] { CDoubleBuffering(open, buffer, 15, 4); }, odd);
    ExpectThrows([&] { CDoubleBuffering(closed, buffer, 16, 4); }, bad);
    ExpectThrows([&] { CDoubleBuffering(open, buffer, 16, 0); }, data);
    ExpectThrows([&] { CDoubleBuffering(open, buffer, 16, 9); }, data);

    CDoubleBuffering reader(open, buffer, 16, 8);
    char target[16];
    const std::string length = "CDoubleBuffering::GetData(): Illegal iDataLen!";
    ExpectThrows([&] { reader.GetData(target, 0); }, length);
    ExpectThrows([&] { reader.GetData(target, 9); }, length);
}

// Pieces of mixed lengths across many refills give back the stream exactly,
// then the rest, then 0 for good.
TEST(CipherDoubleBufferingTest, HandsOutTheStreamInPieces) {
    for (size_t total : {0, 5, 8, 16, 17, 100, 1000}) {
        const std::string bytes = Pattern(total);
        std::ifstream in(WriteTemp("db-pieces", bytes), std::ios::binary);
        char buffer[16];
        CDoubleBuffering reader(in, buffer, 16, 5);
        std::string got;
        char target[8];
        for (int i = 0;; ++i) {
            int asked = i % 3 == 0 ? -1 : 1 + i % 8;
            int n = reader.GetData(target, asked);
            got.append(target, static_cast<size_t>(n));
            if (n < (asked == -1 ? 5 : asked))
                break;
        }
        EXPECT_EQ(got, bytes) << total;
        EXPECT_EQ(reader.GetData(target), 0);
        EXPECT_EQ(reader.GetData(target, 8), 0);
    }
}

TEST(CipherShaTest, ErrorsAndPiecewiseDigest) {
    CSHA sha;
    unsigned char digest[32];
    ExpectThrows([&] { sha.FinalDigest(digest); },
                 "FileCrypt ERROR: in CSHA::FinalDigest(), No data Added before call!");
    ExpectThrows([&] { sha.AddData("x", 0); },
                 "FileCrypt ERROR: in CSHA::AddData(), Data Length should be > 0!");
    ExpectThrows([&] { sha.AddData("x", -1); },
                 "FileCrypt ERROR: in CSHA::AddData(), Data Length should be > 0!");

    const std::string text = Pattern(300);
    sha.AddData(text.data(), 1);
    sha.AddData(text.data() + 1, 299);
    sha.FinalDigest(digest);
    unsigned char whole[32];
    sundry::sha256(reinterpret_cast<const unsigned char*>(text.data()), 300, whole);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(digest), 32),
              std::string(reinterpret_cast<char*>(whole), 32));
    // A digest starts afresh.
    ExpectThrows([&] { sha.FinalDigest(digest); },
                 "FileCrypt ERROR: in CSHA::FinalDigest(), No data Added before call!");
}

TEST(CipherKeyTest, SettingsAreCheckedInOrder) {
    struct Case {
        const char* key;
        int keyDataLength, keyLength, blockSize, mode, padding;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {nullptr, 3, 16, 16, 0, 0, "FileCrypt ERROR: No Key DataSpecified!"},
             {"abc", 0, 20, 20, 9, 9, "FileCrypt ERROR: Key Data Length should be > 0!"},
             {"abc", 3, 20, 20, 9, 9, "Illegal Key Length!"},
             {"abc", 3, 16, 20, 9, 9, "Illegal Block Size!"},
             {"abc", 3, 16, 16, 3, 9, "FileCrypt ERROR: Illegal Operation Mode!"},
             {"abc", 3, 16, 16, -1, 0, "FileCrypt ERROR: Illegal Operation Mode!"},
             {"abc", 3, 16, 16, 2, 3, "FileCrypt ERROR: Illegal Padding Mode!"}}) {
        CRijndaelCipher cipher;
        ExpectThrows(
            [&] {
                cipher.MakeKey(c.key, c.keyDataLength, nullptr, c.keyLength, c.blockSize, c.mode,
                               c.padding);
            },
            c.message);
    }
}

TEST(CipherKeyTest, UninitialisedObjectRefusesWork) {
    const std::string message = "FileCrypt ERROR: Encryption/Decryption Object not Initialized!";
    CRijndaelCipher cipher;
    char block[16] = {};
    unsigned char value[32];
    ExpectThrows([&] { cipher.Encrypt(block, block, 16); }, message);
    ExpectThrows([&] { cipher.Decrypt(block, block, 16); }, message);
    ExpectThrows([&] { cipher.CheckValue(value); }, message);
    const fs::path in = WriteTemp("uninitialised", "data"), out = in.string() + ".out";
    ExpectThrows([&] { cipher.DecryptFile(in.c_str(), out.c_str()); }, message);
    cipher.EncryptFile(in.c_str(), out.c_str()); // does nothing
    EXPECT_FALSE(fs::exists(out));
}

// Every block size, key length and mode comes back through decryption with
// the chain carried across calls, and the modes differ from one another.
TEST(CipherModesTest, RoundTripsWithTheChainCarried) {
    const std::string chain = Pattern(32);
    for (int blockSize : {16, 24, 32}) {
        for (int keyLength : {16, 24, 32}) {
            std::vector<std::string> outputs;
            for (int mode : {CFileCipher::ECB, CFileCipher::CBC, CFileCipher::CFB}) {
                SCOPED_TRACE(testing::Message() << blockSize << "/" << keyLength << "/" << mode);
                const std::string plain = Pattern(size_t(blockSize) * 4);
                CRijndaelCipher enc, dec;
                enc.MakeKey("key data", 8, chain.data(), keyLength, blockSize, mode);
                dec.MakeKey("key data", 8, chain.data(), keyLength, blockSize, mode);
                std::string cipher(plain.size(), '\0'), back(plain.size(), '\0');
                const int half = blockSize * 2;
                enc.Encrypt(plain.data(), cipher.data(), half);
                enc.Encrypt(plain.data() + half, cipher.data() + half, half);
                dec.Decrypt(cipher.data(), back.data(), int(plain.size()));
                EXPECT_EQ(back, plain);
                EXPECT_NE(cipher, plain);
                // After a reset the same input gives the same output again.
                enc.ResetChain();
                std::string again(plain.size(), '\0');
                enc.Encrypt(plain.data(), again.data(), int(plain.size()));
                EXPECT_EQ(again, cipher);
                outputs.push_back(cipher);
            }
            EXPECT_NE(outputs[0], outputs[1]);
            EXPECT_NE(outputs[1], outputs[2]);
        }
    }
}

TEST(CipherModesTest, PaddingKinds) {
    struct Case {
        int padding;
        char value;
    };
    for (const Case& c : std::vector<Case>{{CFileCipher::ZEROES, '\0'},
                                           {CFileCipher::BLANKS, ' '},
                                           {CFileCipher::PAD_COUNT, '\x06'}}) {
        CRijndaelCipher cipher;
        cipher.MakeKey("k", 1, nullptr, 16, 24, CFileCipher::ECB, c.padding);
        char buffer[48] = "eighteen bytes....";
        EXPECT_EQ(cipher.Pad(buffer, 18), 24);
        EXPECT_EQ(std::string(buffer + 18, 6), std::string(6, c.value));
        EXPECT_EQ(cipher.Pad(buffer, 24), 24);
    }
}

} // namespace
