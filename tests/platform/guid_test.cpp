#include "platform/guid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <uuid/uuid.h>

TEST(GuidTest, TextFormMatchesTheSystemLibrarysReading) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    CString withBraces = GuidToString(g);
    CString bare = GuidToString(g, false);
    ASSERT_EQ(withBraces.GetLength(), 38);
    ASSERT_EQ(bare.GetLength(), 36);
    EXPECT_EQ(withBraces.str(), "{" + bare.str() + "}");
    for (char c : bare.str())
        EXPECT_TRUE(c == '-' || std::isdigit(static_cast<unsigned char>(c)) ||
                    (c >= 'A' && c <= 'F'))
            << bare.str();

    // libuuid reads the text independently; its unparse gives the same text.
    uuid_t parsed;
    ASSERT_EQ(uuid_parse(bare.GetString(), parsed), 0);
    char unparsed[37];
    uuid_unparse_upper(parsed, unparsed);
    EXPECT_EQ(bare.str(), unparsed);
    EXPECT_EQ(uuid_type(parsed), UUID_TYPE_DCE_RANDOM);
    EXPECT_EQ(uuid_variant(parsed), UUID_VARIANT_DCE);
}

TEST(GuidTest, FieldsAreWrittenAsTheirNumbers) {
    const GUID known = {
        0xFB8F0821, 0x0164, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
    EXPECT_EQ(GuidToString(known).str(), "{FB8F0821-0164-101B-84ED-08002B2EC713}");
    GUID back{};
    ASSERT_TRUE(GuidFromString("fb8f0821-0164-101b-84ed-08002b2ec713", back));
    EXPECT_TRUE(back == known);
}

TEST(GuidTest, ManyNewOnesAreDistinctAndReadBack) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        GUID g, back;
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        CString text = GuidToString(g);
        EXPECT_TRUE(seen.insert(text.str()).second) << text.str();
        ASSERT_TRUE(GuidFromString(text, back));
        EXPECT_TRUE(back == g);
    }
    EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

TEST(GuidTest, MalformedTextIsRefused) {
    const char* bad[] = {
        nullptr,
        "",
        "{FB8F0821-0164-101B-84ED-08002B2EC713",  // brace missing
        "FB8F0821-0164-101B-84ED-08002B2EC713}",  // brace missing
        "(FB8F0821-0164-101B-84ED-08002B2EC713)", // wrong brackets
        "FB8F0821-0164-101B-84ED-08002B2EC71",    // short
        "FB8F0821-0164-101B-84ED-08002B2EC7133",  // long
        "FB8F08210164-101B-84ED-08002B2EC7133",   // dash moved
        "FB8F0821-0164-101B-84ED-08002B2EC71G",   // not hexadecimal
        "FB8F0821-0164-101B-84ED+08002B2EC713",   // wrong separator
        " B8F0821-0164-101B-84ED-08002B2EC713",   // blank
    };
    for (const char* text : bad) {
        GUID g{};
        EXPECT_FALSE(GuidFromString(text, g)) << (text ? text : "(null)");
    }
}
