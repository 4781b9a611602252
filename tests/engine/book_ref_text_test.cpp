/*
 * Checks the text side of cell references: column numbers turned into letters, packed references
 * turned into A1 text, and the parsers for a column, a row, a cell and a range. The parsers share
 * one contract: on success the caller's pointer moves past what was read, and on failure it stays
 * where it was. Most tests therefore walk a table of text, expected result and characters
 * consumed. Rows and columns are zero-based in memory, while rows in the text count from 1.
 */
#include "engine/core/model/ref_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// A column or a row read alone.
struct NumberCase {
    const char* text;
    bool ok;
    // Zero-based, and compared only where ok is true, so the zeros in failing cases are mere
    // filler.
    LONG value;
    // Characters the parser must take from text; 0 in a failing case, because pos must not move
    // then.
    int consumed;
};

template <std::size_t N>
void CheckNumberCases(const NumberCase (&cases)[N], bool (*parse)(const char*&, LONG*)) {
    for (const NumberCase& c : cases) {
        const char* pos = c.text;
        // No valid column or row is negative, so a parser that reports success without storing a
        // result fails the comparison below.
        LONG value = -7;
        EXPECT_EQ(parse(pos, &value), c.ok) << c.text;
        EXPECT_EQ(pos - c.text, c.consumed) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

struct CellCase {
    const char* text;
    bool ok;
    BYTE flags;
    LONG row;
    LONG col;
    int consumed;
};
} // namespace

TEST(BookRefTextTest, ColumnLettersAtTheEdges) {
    char buffer[4];
    // There is no zero digit, so AA follows Z directly. IV is 9 * 26 + 22 - 1 = 255, the last
    // column, and two letters with their terminator fit the buffer.
    const std::pair<LONG, const char*> cases[] = {{0, "A"},   {25, "Z"},  {26, "AA"},
                                                  {51, "AZ"}, {52, "BA"}, {255, "IV"}};
    for (auto [col, letters] : cases) {
        char* end = ColToLetters(col, buffer);
        EXPECT_STREQ(buffer, letters) << col;
        EXPECT_EQ(end - buffer, static_cast<long>(std::string(letters).size()));
    }
}

TEST(BookRefTextTest, RefTextWithAndWithoutMarks) {
    EXPECT_EQ(RefToA1String({4, 27}, true), "$AB$5");
    EXPECT_EQ(RefToA1String({4, 27 | kRefRelColBit}, true), "AB$5");
    // A relative bit in the column word takes the dollar sign off its part; here only the row
    // loses it. Row 4 prints as 5, and column 27 as AB.
    EXPECT_EQ(RefToA1String({4, 27 | kRefRelRowBit}, true), "$AB5");
    EXPECT_EQ(RefToA1String({65535, 255 | kRefRelColBit | kRefRelRowBit}, true), "IV65536");
    EXPECT_EQ(RefToA1String({4, 27}, false), "AB5");
}

TEST(BookRefTextTest, ParseColumnCases) {
    // Letters are read in either case and reading stops at the first other character, as in "iv9".
    // A column past IV is refused outright, not cut down to a shorter valid one: "ABC" does not
    // give AB.
    const NumberCase cases[] = {
        {"A", true, 0, 1},   {"z1", true, 25, 1}, {"IV", true, 255, 2}, {"iv9", true, 255, 2},
        {"IW", false, 0, 0}, {"ZZ", false, 0, 0}, {"ABC", false, 0, 0}, {"1", false, 0, 0},
        {"", false, 0, 0},   {"$A", false, 0, 0},
    };
    CheckNumberCases(cases, &ParseColumn);
}

TEST(BookRefTextTest, ParseRowCases) {
    // Leading zeros count as consumed: "00012x" takes five characters and gives row 12, stored as
    // 11. The twelve nines exceed 32 bits and must be refused, not wrapped into range.
    const NumberCase cases[] = {
        {"1", true, 0, 1},      {"65536", true, 65535, 5}, {"0", false, 0, 0},
        {"65537", false, 0, 0}, {"00012x", true, 11, 5},   {"999999999999", false, 0, 0},
        {"x1", false, 0, 0},    {"", false, 0, 0},
    };
    CheckNumberCases(cases, &ParseRow);
}

TEST(BookRefTextTest, ParseCellRefCases) {
    // A letter, underscore, backslash or question mark after the digits makes the text a name and
    // refuses the reference. A dot does not, because it can separate the corners of a range.
    const CellCase cases[] = {
        {"A1", true, 0, 0, 0, 2},
        {"$B$3+1", true, kRefAbsCol | kRefAbsRow, 2, 1, 4},
        {"c$10)", true, kRefAbsRow, 9, 2, 4},
        {"$IV65536", true, kRefAbsCol, 65535, 255, 8},
        {"A1B", false, 0, 0, 0, 0}, // a name
        {"A1_", false, 0, 0, 0, 0},
        {"A1\\", false, 0, 0, 0, 0},
        {"A1?", false, 0, 0, 0, 0},
        {"A1.", true, 0, 0, 0, 2},
        {"$$A1", false, 0, 0, 0, 0},
        {"A$", false, 0, 0, 0, 0},
        {"IW1", false, 0, 0, 0, 0},
    };
    for (const CellCase& c : cases) {
        const char* pos = c.text;
        BYTE flags = 0xFF;
        LONG row = -7, col = -7;
        EXPECT_EQ(ParseCellRef(pos, &flags, &row, &col), c.ok) << c.text;
        EXPECT_EQ(pos - c.text, c.consumed) << c.text;
        if (c.ok) {
            EXPECT_EQ(flags, c.flags) << c.text;
            EXPECT_EQ(row, c.row) << c.text;
            EXPECT_EQ(col, c.col) << c.text;
        }
    }
}

TEST(BookRefTextTest, RangesComeBackOrderedWithTheirMarks) {
    struct RangeCase {
        const char* text;
        bool isRange;
        BYTE flags1;
        CWBCellPos corner1;
        BYTE flags2;
        CWBCellPos corner2;
        int consumed;
    };
    const RangeCase cases[] = {
        {"A1:B2", true, 0, {0, 0}, 0, {1, 1}, 5},
        {"A1..B$2", true, 0, {0, 0}, kRefAbsRow, {1, 1}, 7},
        {"A1.B2", true, 0, {0, 0}, 0, {1, 1}, 5},
        // bottom right first: rows and columns swap, each mark with its part
        {"$C$5:A1", true, 0, {0, 0}, kRefAbsCol | kRefAbsRow, {4, 2}, 7},
        // only the rows reversed: the row mark moves, the column mark stays
        {"$A5:C$1", true, kRefAbsCol | kRefAbsRow, {0, 0}, 0, {4, 2}, 7},
        {"B7", false, 0, {6, 1}, 0, {6, 1}, 2},
        {"B7:", false, 0, {6, 1}, 0, {6, 1}, 2},
    };
    for (const RangeCase& c : cases) {
        const char* pos = c.text;
        // Starts as the opposite of the expected answer, so a parser that leaves it unset fails.
        bool isRange = !c.isRange;
        BYTE flags1 = 0xFF, flags2 = 0xFF;
        CWBCellPos corner1{-1, -1}, corner2{-1, -1};
        ASSERT_TRUE(ParseRangeRef(pos, &isRange, &flags1, &corner1, &flags2, &corner2)) << c.text;
        EXPECT_EQ(isRange, c.isRange) << c.text;
        EXPECT_EQ(flags1, c.flags1) << c.text;
        EXPECT_EQ(corner1, c.corner1) << c.text;
        EXPECT_EQ(flags2, c.flags2) << c.text;
        EXPECT_EQ(corner2, c.corner2) << c.text;
        EXPECT_EQ(pos - c.text, c.consumed) << c.text;
    }
    const char* bad = "1A:B2";
    const char* pos = bad;
    bool isRange = false;
    BYTE f1 = 0, f2 = 0;
    CWBCellPos c1, c2;
    EXPECT_FALSE(ParseRangeRef(pos, &isRange, &f1, &c1, &f2, &c2));
    EXPECT_EQ(pos, bad);
}
