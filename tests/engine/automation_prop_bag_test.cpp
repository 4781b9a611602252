/*
 * Checks how a byte stream is stored as text in a host's property bag and read back. The codec
 * tests work on single chunks: their escapes, the check digits at the end and the damage that must
 * be refused. The bag tests go through a whole save or load, where "_ver" and "_count" describe
 * the chunks "_0i", "_1i" and so on. Streams carry the bytes in and out, and an in-memory bag
 * plays the host, which can be told to fail.
 */
#include "automation_test_support.h"
#include "engine/core/automation/prop_bag.h"
#include "engine/core/automation/prop_bag_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {
std::u16string Encode(const std::vector<BYTE>& bytes) {
    std::u16string text;
    EncodePropBagChunk(bytes.data(), bytes.data() + bytes.size(), text);
    return text;
}

// Suits the encoder's output, which ends in four check digits. On a text shorter than four the
// subtraction would wrap and the whole text would come back.
std::u16string WithoutCheck(const std::u16string& text) {
    return text.substr(0, text.size() - 4);
}

std::unique_ptr<HGlobalStream> StreamOf(const std::vector<BYTE>& bytes) {
    std::unique_ptr<HGlobalStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream);
    ULONG n = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &n);
    return stream;
}

// Reads from the stream's current position and cuts the result to what was read, so a loaded
// stream that is not at its start shows up as missing bytes.
std::vector<BYTE> ReadAll(HGlobalStream& stream) {
    std::vector<BYTE> bytes(static_cast<size_t>(stream.GetSize()));
    ULONG n = 0;
    stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &n);
    bytes.resize(n);
    return bytes;
}

std::u16string Ascii(const char* text) {
    return std::u16string(text, text + std::strlen(text));
}
} // namespace

// A byte with no printable form of its own is XORed with a mask. 0x0A ^ 0x40 is 0x4A, "J", marked
// ")" for one byte or "-" up to "," for a run; "." stands for a run under 0x80, as 0xC1 ^ 0x80 is
// "A"; "+" and "/" stand for 0xC0, as 0x8A ^ 0xC0 is "J". "(" puts the byte in hex. A lone byte at
// the end takes the run form.
TEST(PropBagCodecTest, EncodesPrintableBytesEscapesAndMaskRuns) {
    struct Case {
        std::vector<BYTE> bytes;
        const char* text; // without the check digits
    } cases[] = {
        {{0x41, 0x42, 0x43}, "ABC"},   {{0x5C}, "(5C"}, {{0x0A}, "-J,"},
        {{0x0A, 0x41}, ")JA"},         // one flipped byte alone is escaped
        {{0x0A, 0x0B, 0x0C}, "-JKL,"}, // a run changes the mask once
        {{0xC1, 0xC2, 0xC3}, ".ABC,"}, {{0x8A}, "/J,"}, {{0x8A, 0x41}, "+JA"},
        {{0x20, 0x41}, ")`A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::u16string text = Encode(c.bytes);
        EXPECT_EQ(WithoutCheck(text), Ascii(c.text));
        std::vector<BYTE> back;
        ASSERT_EQ(DecodePropBagChunk(text, kPropBagVersion, back), S_OK);
        EXPECT_EQ(back, c.bytes);
    }
}

TEST(PropBagCodecTest, CheckDigitsAreTheCrcLowByteFirst) {
    std::vector<BYTE> bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // CRC-16/ARC of "123456789" is 0xBB3D.
    EXPECT_EQ(PropBagCrc(bytes.data(), bytes.size()), 0xBB3D);
    std::u16string text = Encode(bytes);
    EXPECT_EQ(text.substr(text.size() - 4), u"3DBB");
}

TEST(PropBagCodecTest, DamagedChunksAreRefused) {
    std::u16string good = Encode({0x41, 0x42, 0x43});
    std::u16string changed = good;
    // Changing one check digit leaves the length and the characters valid, so just the comparison
    // with the CRC can fail.
    changed.back() = changed.back() == u'0' ? u'1' : u'0';
    std::vector<BYTE> bytes;
    EXPECT_EQ(DecodePropBagChunk(changed, 2, bytes), STG_E_DOCFILECORRUPT);
    EXPECT_EQ(DecodePropBagChunk(u"AB", 2, bytes), E_UNEXPECTED);      // no room for digits
    EXPECT_EQ(DecodePropBagChunk(u"(5G", 1, bytes), E_UNEXPECTED);     // bad digit
    EXPECT_EQ(DecodePropBagChunk(u"AB)", 1, bytes), E_UNEXPECTED);     // escape at the end
    EXPECT_EQ(DecodePropBagChunk(u"A\u0100", 1, bytes), E_UNEXPECTED); // not a byte
    // The longest text taken is 1,046 characters. Version 1 has no check digits, so the limit can
    // be tried with plain letters.
    EXPECT_EQ(DecodePropBagChunk(std::u16string(1'046, u'A'), 1, bytes), S_OK);
    EXPECT_EQ(DecodePropBagChunk(std::u16string(1'047, u'A'), 1, bytes), E_UNEXPECTED);
    // Blanks and controls between the characters are passed over.
    ASSERT_EQ(DecodePropBagChunk(u" A\r\nB\tC", 1, bytes), S_OK);
    EXPECT_EQ(bytes, (std::vector<BYTE>{0x41, 0x42, 0x43}));
}

TEST(PropBagTest, RandomStreamsComeBackWhole) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (size_t size : {0u, 1u, 2u, 3u, 1'000u, 1'024u, 5'000u, 40'000u}) {
        SCOPED_TRACE(size);
        std::vector<BYTE> bytes(size);
        // The size picks the kind of bytes: 0 and 3 take any value, 1, 1,000, 1,024 and 40,000
        // take control bytes 0 to 7, and 2 and 5,000 take 0xC0 to 0xFF. The long streams thus
        // exercise mask runs across chunk ends.
        int kind = static_cast<int>(size % 3);
        for (BYTE& b : bytes)
            b = kind == 0   ? static_cast<BYTE>(random())
                : kind == 1 ? static_cast<BYTE>(random() % 8)
                            : static_cast<BYTE>(0xC0 + random() % 64);
        MemoryPropertyBag bag;
        auto stream = StreamOf(bytes);
        ASSERT_EQ(SaveToPropertyBag(&bag, stream.get()), S_OK);
        LONG count = bag.Long(u"_count");
        EXPECT_EQ(bag.Long(u"_ver"), 2);
        for (LONG i = 0; i < count; ++i) {
            // A chunk stops taking bytes once it holds 1,024 characters: the
            // last byte adds at most four, a closing "," and the digits.
            std::u16string text = bag.Text(Ascii(("_" + std::to_string(i) + "i").c_str()));
            // At most 1,023 + 4 characters, a "," and four digits make 1,032. A chunk that is not
            // the last has reached 1,024, so with its digits it has at least 1,028.
            EXPECT_LE(text.size(), kPropBagChunkChars + 3 + 1 + 4);
            if (i + 1 < count) {
                EXPECT_GE(text.size(), kPropBagChunkChars + 4);
            }
        }
        std::unique_ptr<HGlobalStream> loaded;
        ASSERT_EQ(LoadFromPropertyBag(&bag, loaded), S_OK);
        EXPECT_EQ(ReadAll(*loaded), bytes);
    }
}

TEST(PropBagTest, VersionsAndFailuresHandOutNothing) {
    struct Case {
        LONG version;
        std::u16string chunk;
        HRESULT hr;
    } cases[] = {
        {3, u"ABC", STG_E_OLDFORMAT},
        {1, u"ABC", S_OK},         // no check digits before version 2
        {2, u"ABC", E_UNEXPECTED}, // "ABC" is too short to hold them
        {2, u"ABC" + std::u16string(u"0000"), STG_E_DOCFILECORRUPT},
    };
    for (const Case& c : cases) {
        MemoryPropertyBag bag;
        bag.PutLong(u"_ver", c.version);
        bag.PutLong(u"_count", 1);
        bag.PutText(u"_0i", c.chunk);
        std::unique_ptr<HGlobalStream> loaded;
        EXPECT_EQ(LoadFromPropertyBag(&bag, loaded), c.hr);
        EXPECT_EQ(loaded != nullptr, c.hr == S_OK);
        if (loaded) {
            EXPECT_EQ(ReadAll(*loaded), (std::vector<BYTE>{'A', 'B', 'C'}));
        }
    }
    // The count promises two chunks and the bag holds one. The good first chunk must not be handed
    // out as a shortened stream.
    MemoryPropertyBag missing;
    missing.PutLong(u"_ver", 2);
    missing.PutLong(u"_count", 2);
    missing.PutText(u"_0i", Encode({1, 2}));
    std::unique_ptr<HGlobalStream> loaded;
    EXPECT_NE(LoadFromPropertyBag(&missing, loaded), S_OK);
    EXPECT_EQ(loaded, nullptr);
}

// The bag returns values in the type they were put in, so the conversion to a number has to happen
// in the loader.
TEST(PropBagTest, ANumberGivenAsTextIsConverted) {
    MemoryPropertyBag bag;
    bag.PutText(u"_ver", u"2");
    bag.PutText(u"_count", u"1");
    bag.PutText(u"_0i", Encode({9, 8, 7}));
    std::unique_ptr<HGlobalStream> loaded;
    ASSERT_EQ(LoadFromPropertyBag(&bag, loaded), S_OK);
    EXPECT_EQ(ReadAll(*loaded), (std::vector<BYTE>{9, 8, 7}));
}

TEST(PropBagTest, AHostWriteFailureIsAnswered) {
    MemoryPropertyBag bag;
    bag.writesLeft = 1; // the first chunk goes, the second fails
    // Each byte takes at least one character and a chunk stops at 1,024, so 3,000 bytes need more
    // than one chunk.
    auto stream = StreamOf(std::vector<BYTE>(3'000, 'a'));
    EXPECT_EQ(SaveToPropertyBag(&bag, stream.get()), E_FAIL);
}
