// The PDF417 encoder's choices of shape, level, padding and compaction, seen
// on its parameter block. Whether the symbols read back is the peer script's
// job (barcode/pdf417_zxing_peer.py).
#include "Sundry/internal/Pdf417Encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace sundry::internal;

namespace {

// Raw codewords: the count, then count - 1 data codewords of value 1.
void SetRaw(Pdf417Param* p, int count) {
    p->options |= PDF417_USE_RAW_CODEWORDS;
    p->lenCodewords = count;
    p->codewords[0] = count;
    for (int i = 1; i < count; ++i)
        p->codewords[i] = 1;
}

bool HasCodeword(Pdf417Param* p, int value) {
    return std::find(p->codewords + 1, p->codewords + p->codewords[0], value) !=
           p->codewords + p->codewords[0];
}

struct ShapeCase {
    const char* name;
    int codewords;
    int options;
    int columns;
    int rows;
    int wantColumns;
    int wantRows;
    int wantLevel;
    int wantPadding;
};

class Pdf417ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Pdf417ShapeTest, ChoosesShapeLevelAndPadding) {
    const ShapeCase& c = GetParam();
    Pdf417Symbol s;
    SetRaw(s.get(), c.codewords);
    s->options |= c.options;
    s->codeColumns = c.columns;
    s->codeRows = c.rows;
    EncodePdf417(s.get());
    ASSERT_EQ(s->error, 0);
    EXPECT_EQ(s->codeColumns, c.wantColumns);
    EXPECT_EQ(s->codeRows, c.wantRows);
    EXPECT_EQ(s->errorLevel, c.wantLevel);
    EXPECT_EQ(s->codewords[0], c.codewords + c.wantPadding);
    EXPECT_EQ(s->lenCodewords, c.wantColumns * c.wantRows);
    EXPECT_EQ(std::count(s->codewords + c.codewords, s->codewords + s->codewords[0], 900),
              c.wantPadding);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pdf417ShapeTest,
    ::testing::Values(ShapeCase{"FixedRectangleFits", 600, 1, 14, 50, 14, 50, 5, 36},
                      ShapeCase{"TooSmallAddsRows", 680, 1, 14, 50, 14, 54, 5, 12},
                      ShapeCase{"TooSmallAddsColumns", 680, 1 | 4, 14, 50, 15, 50, 5, 6},
                      ShapeCase{"OversizeBecomesSquare", 10, 1, 30, 90, 29, 32, 8, 406},
                      ShapeCase{"NarrowOversizeBecomesSquare", 10, 1, 20, 90, 16, 58, 8, 406},
                      // With one fixed column the final level shows the automatic one.
                      ShapeCase{"AutoLevelTo40", 40, 2, 1, 3, 1, 48, 2, 0},
                      ShapeCase{"AutoLevelFrom41", 41, 2, 1, 3, 1, 57, 3, 0},
                      ShapeCase{"AutoLevelTo320", 320, 2, 4, 3, 4, 88, 4, 0},
                      ShapeCase{"AutoLevelFrom321", 321, 2, 5, 3, 5, 77, 5, 0},
                      ShapeCase{"ClampedRowsAndColumns", 5, 1, 0, 0, 1, 13, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pdf417EncoderTest, ByteRunsLatchBySizeOfLastGroup) {
    for (int n : {12, 13}) {
        std::string text(static_cast<size_t>(n), '\xE9');
        Pdf417Symbol s;
        s->text = text.c_str();
        EncodePdf417(s.get());
        ASSERT_EQ(s->error, 0);
        EXPECT_EQ(s->codewords[1], n == 12 ? 924 : 901) << n;
    }
}

TEST(Pdf417EncoderTest, ThirteenDigitsGoNumericTwelveStayText) {
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {
        {"abc1234567890123def", true},
        {"abc123456789012def", false},
        {"12345678", true},
        {"123456789012", true},
        {"1234567", false},
    };
    for (const Case& c : cases) {
        Pdf417Symbol s;
        s->text = c.text;
        EncodePdf417(s.get());
        ASSERT_EQ(s->error, 0) << c.text;
        EXPECT_EQ(HasCodeword(s.get(), 902), c.numeric) << c.text;
    }
}

TEST(Pdf417EncoderTest, SingleByteBetweenTextsIsShifted) {
    Pdf417Symbol s;
    s->text = "It\x92s";
    EncodePdf417(s.get());
    ASSERT_EQ(s->error, 0);
    EXPECT_TRUE(HasCodeword(s.get(), 913));
    EXPECT_FALSE(HasCodeword(s.get(), 901));
}

TEST(Pdf417EncoderTest, TooMuchTextIsRefusedBeforeSegmenting) {
    std::string longest(5421, 'A');
    Pdf417Symbol s;
    s->text = longest.c_str();
    EncodePdf417(s.get());
    EXPECT_EQ(s->error, 1);
    EXPECT_EQ(s->outBits, nullptr);

    std::string digits(3000, '7');
    Pdf417Symbol d;
    d->text = digits.c_str();
    EncodePdf417(d.get());
    EXPECT_EQ(d->error, 1);
    EXPECT_EQ(d->outBits, nullptr);
}

TEST(Pdf417EncoderTest, BadRawCodewordsAreRefused) {
    struct Case {
        int count;
        int first;
        int value;
    } cases[] = {{0, 0, 1}, {927, 927, 1}, {5, 4, 1}, {5, 5, 929}, {5, 5, -1}};
    for (const Case& c : cases) {
        Pdf417Symbol s;
        SetRaw(s.get(), c.count > 0 && c.count < 928 ? c.count : 1);
        s->lenCodewords = c.count;
        s->codewords[0] = c.first;
        s->codewords[1] = c.value;
        EncodePdf417(s.get());
        EXPECT_EQ(s->error, 2) << c.count << " " << c.first << " " << c.value;
        EXPECT_EQ(s->outBits, nullptr);
    }
}

TEST(Pdf417EncoderTest, InversionSetsBitsPastTheLastModule) {
    for (bool invert : {false, true}) {
        Pdf417Symbol s;
        s->text = "ROW END";
        s->options = PDF417_FIXED_RECTANGLE | (invert ? PDF417_INVERT_BITMAP : 0);
        s->codeColumns = 2;
        s->codeRows = 6;
        EncodePdf417(s.get());
        ASSERT_EQ(s->error, 0);
        ASSERT_EQ(s->bitColumns, 103); // 13 bytes a row, 1 spare bit
        int bytesPerRow = s->lenBits / s->codeRows;
        ASSERT_EQ(bytesPerRow, 13);
        for (int r = 0; r < s->codeRows; ++r) {
            unsigned char last = s->outBits[r * bytesPerRow + 12];
            // The stop pattern ends with a bar: dark, so 0 when inverted.
            EXPECT_EQ(last & 0x03, invert ? 0x01 : 0x02) << r;
        }
    }
}

// Correction codewords make the symbol polynomial vanish at 3^1 .. 3^k.
TEST(Pdf417EncoderTest, CorrectionCodewordsGiveZeroSyndromes) {
    for (int level : {0, 3, 8}) {
        Pdf417Symbol s;
        s->text = "Syndromes of a PDF417 symbol, 0123456789012345.";
        s->options = PDF417_USE_ERROR_LEVEL | PDF417_FIXED_COLUMNS;
        s->errorLevel = level;
        s->codeColumns = 30;
        EncodePdf417(s.get());
        ASSERT_EQ(s->error, 0);
        int n = s->lenCodewords;
        int x = 1;
        for (int i = 1; i <= (2 << s->errorLevel); ++i) {
            x = x * 3 % 929;
            long long value = 0;
            for (int j = 0; j < n; ++j)
                value = (value * x + s->codewords[j]) % 929;
            EXPECT_EQ(value, 0) << "level " << s->errorLevel << " root " << i;
        }
    }
}

TEST(Pdf417EncoderTest, MacroPaddingGoesBeforeTheControlBlock) {
    for (int index : {0, 2}) {
        Pdf417Symbol s;
        s->text = "Page text";
        s->options = 439 & ~PDF417_USE_ERROR_LEVEL;
        s->codeColumns = 14;
        s->codeRows = 50;
        s->segmentIndex = index;
        s->segmentCount = 3;
        s->fileId = "X";
        EncodePdf417(s.get());
        ASSERT_EQ(s->error, 0);
        int end = s->codewords[0];
        int blockLength = index == 2 ? 5 : 4; // 928, two index codewords, id, [922]
        EXPECT_EQ(s->codewords[end - blockLength], 928);
        EXPECT_EQ(s->codewords[end - blockLength - 1], 900);
        EXPECT_EQ(s->codewords[end - 1] == 922, index == 2);
    }
}

TEST(Pdf417EncoderTest, MacroBlockNeedsIndexBelowCount) {
    struct Case {
        int index;
        int count;
    } cases[] = {{-1, 3}, {3, 3}, {0, 0}};
    for (const Case& c : cases) {
        Pdf417Symbol s;
        s->text = "Page";
        s->options = PDF417_USE_MACRO;
        s->segmentIndex = c.index;
        s->segmentCount = c.count;
        s->fileId = "X";
        EncodePdf417(s.get());
        ASSERT_EQ(s->error, 0);
        EXPECT_FALSE(HasCodeword(s.get(), 928)) << c.index << " of " << c.count;
    }
}

} // namespace
