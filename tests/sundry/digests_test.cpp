#include "Sundry/Sundry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sundry;

namespace {

std::string Encode(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned>(bytes.size()));
}

std::string Hmac(const char* key, const std::string& data) {
    unsigned char digest[32];
    EXPECT_EQ(HmacSha256(key, data.data(), digest, static_cast<int>(data.size())), 0);
    return std::string(reinterpret_cast<char*>(digest), 32);
}

TEST(DigestsBase64Test, PaddingFollowsTheLastGroup) {
    struct Case {
        std::string bytes;
        size_t length;
        size_t padding;
    };
    for (const Case& c : std::vector<Case>{{"", 0, 0},
                                           {"\xFF", 4, 2},
                                           {std::string("\0\x80", 2), 4, 1},
                                           {"abc", 4, 0},
                                           {"abcd", 8, 2}}) {
        std::string text = Encode(c.bytes);
        EXPECT_EQ(text.size(), c.length) << text;
        EXPECT_EQ(text.size() - text.find_last_not_of('=') - 1, c.padding) << text;
        EXPECT_EQ(base64_decode(text), c.bytes) << text;
    }
}

TEST(DigestsBase64Test, DecodingStopsEarlyWithoutError) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    for (const Case& c : std::vector<Case>{{"Zm9v YmFy", "foo"},  // a blank after the first group
                                           {"Zm9v\nYmFy", "foo"}, // a line break, the same
                                           {"Zm9vYm*Fy", "foob"}, // a bare character inside a group
                                           {"Zg", "f"},           // two characters give one byte
                                           {"Zm8", "fo"},         // three give two
                                           {"Z", ""},             // one gives nothing
                                           {"Zg==Zm9v", "f"},     // "=" ends the text
                                           {"", ""}}) {
        EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
    }
}

TEST(DigestsSha1Test, TextFormHoldsTheRawDigest) {
    CString empty;
    ASSERT_EQ(SHA1HASH("", empty), 0u);
    EXPECT_EQ(empty.GetLength(), 20);

    // Find a text whose digest holds a zero byte: the text form must keep it.
    for (int i = 0;; ++i) {
        CString data;
        data.Format("%d", i);
        unsigned char raw[20];
        ASSERT_EQ(SHA1HASH(data, raw), 0u);
        if (std::string(reinterpret_cast<char*>(raw), 20).find('\0') == std::string::npos)
            continue;
        CString text("left alone");
        ASSERT_EQ(SHA1HASH(data, text), 0u);
        EXPECT_EQ(text.str(), std::string(reinterpret_cast<char*>(raw), 20));
        break;
    }
}

TEST(DigestsHmacTest, KeyEndsAtTheFirstUnprintableByte) {
    const std::string data = "message";
    for (const char* key :
         {"secret\nrest", "secret\x7Frest", "secret\xE9rest", "secret\x1F", "secret\x80"}) {
        EXPECT_EQ(Hmac(key, data), Hmac("secret", data)) << key;
    }
    EXPECT_NE(Hmac("secret rest", data), Hmac("secret", data));
    EXPECT_EQ(Hmac("\nsecret", data), Hmac("", data));
}

TEST(DigestsSha256Test, NothingToHashGivesTheEmptyDigest) {
    unsigned char none[32], empty[32], negative[32];
    sha256(nullptr, 0, none);
    sha256(reinterpret_cast<const unsigned char*>(""), 0, empty);
    sha256(reinterpret_cast<const unsigned char*>("abc"), -3, negative);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(none), 32),
              std::string(reinterpret_cast<char*>(empty), 32));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(none), 32),
              std::string(reinterpret_cast<char*>(negative), 32));
}

} // namespace
