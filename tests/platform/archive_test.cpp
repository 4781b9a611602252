// The archive: integers and strings as the return file stores them, and
// the exception every damaged load ends in.
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

TEST(ArchiveTest, StringsCarryTheShortestPrefixTheirLengthAllows) {
    const struct {
        int length;
        std::string prefix;
    } cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        CString text(std::string(static_cast<size_t>(c.length), '\x81'));
        CArchive out;
        out << text << int32_t{-2};
        const std::string& bytes = out.GetBuffer();
        ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<size_t>(c.length) + 4);
        EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix);
        EXPECT_EQ(bytes.substr(bytes.size() - 4), Bytes({0xFE, 0xFF, 0xFF, 0xFF}));

        CArchive in(bytes);
        CString back;
        int32_t number = 0;
        in >> back >> number;
        EXPECT_EQ(back, text);
        EXPECT_EQ(number, -2);
        EXPECT_EQ(in.BytesLeft(), 0u);
    }
}

TEST(ArchiveTest, DamagedBytesThrowTheArchivesExceptionBeforeReading) {
    const struct {
        const char* what;
        std::string bytes;
        bool readString;
        CArchiveException::Cause cause;
    } cases[] = {
        {"an integer cut short", Bytes({1, 2, 3}), false, CArchiveException::endOfFile},
        {"no bytes for a string", "", true, CArchiveException::endOfFile},
        {"a one-byte length beyond the bytes", Bytes({5, 'a', 'b'}), true,
         CArchiveException::endOfFile},
        {"a 16-bit length cut short", Bytes({0xFF, 0x10}), true, CArchiveException::endOfFile},
        {"a 16-bit length beyond the bytes", Bytes({0xFF, 0x00, 0x01, 'a'}), true,
         CArchiveException::endOfFile},
        {"a 32-bit length of four gigabytes", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         true, CArchiveException::endOfFile},
        {"the wide-character mark", Bytes({0xFF, 0xFE, 0xFF, 'a', 0}), true,
         CArchiveException::badIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CArchive in(c.bytes);
        try {
            if (c.readString) {
                CString text;
                in >> text;
            } else {
                int32_t number = 0;
                in >> number;
            }
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), c.cause);
        }
    }
}

TEST(ArchiveTest, AnArchiveWorksInItsOwnDirectionOnly) {
    CArchive out;
    int32_t number = 0;
    EXPECT_TRUE(out.IsStoring());
    EXPECT_THROW(out >> number, CArchiveException);
    CArchive in(std::string(4, '\0'));
    EXPECT_TRUE(in.IsLoading());
    EXPECT_THROW(in << int32_t{1}, CArchiveException);
    in >> number;
    EXPECT_EQ(number, 0);
}

} // namespace
