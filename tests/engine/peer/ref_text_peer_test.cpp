// A1 reference text against xlrd (tests/oracle/a1_names.py).
#include "engine/core/model/ref_text.h"
#include "peer_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
// The outputs start at values that none of the expected results use (0xFF and -1), so one the
// parser leaves unset fails the comparison. ParseCellRef moves pos along, and the check for '\0'
// shows that the whole text was consumed.
void ExpectReadsBack(const std::string& text, LONG row, LONG col, BYTE flags) {
    const char* pos = text.c_str();
    BYTE readFlags = 0xFF;
    LONG readRow = -1, readCol = -1;
    ASSERT_TRUE(ParseCellRef(pos, &readFlags, &readRow, &readCol)) << text;
    EXPECT_EQ(*pos, '\0') << text;
    EXPECT_EQ(readRow, row) << text;
    EXPECT_EQ(readCol, col) << text;
    EXPECT_EQ(readFlags, flags) << text;
}
} // namespace

TEST(BookRefTextPeerTest, ColumnLettersMatchXlrd) {
    std::vector<std::string> lines = RunPythonOracle("a1_names.py", "columns");
    ASSERT_EQ(lines.size(), 256u);
    // Four bytes are enough: the last column tested, 255, is "IV", two letters and the terminator.
    char buffer[4];
    for (LONG col = 0; col < 256; ++col) {
        ColToLetters(col, buffer);
        EXPECT_EQ(buffer, lines[static_cast<std::size_t>(col)]) << col;
        const char* pos = buffer;
        LONG readCol = -1;
        ASSERT_TRUE(ParseColumn(pos, &readCol)) << buffer;
        EXPECT_EQ(readCol, col);
    }
}

TEST(BookRefTextPeerTest, CellTextMatchesXlrdAndReadsBack) {
    std::vector<std::string> lines = RunPythonOracle("a1_names.py", "cells 15 2000");
    ASSERT_EQ(lines.size(), 2000u);
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        LONG row = 0, col = 0;
        std::string relative, absolute;
        fields >> row >> col >> relative >> absolute;
        const WORD bothRelative = kRefRelColBit | kRefRelRowBit;
        // No relative bits are set here, so the second argument decides the form: for row 0,
        // column 0, false gives "A1" and true gives "$A$1".
        CWBRefWords ref{static_cast<WORD>(row), static_cast<WORD>(col)};
        EXPECT_EQ(RefToA1String(ref, false), relative);
        EXPECT_EQ(RefToA1String(ref, true), absolute);
        // The relative bits share the column word with the column number. With both set, the text
        // stays relative even though true is passed.
        CWBRefWords relativeRef{static_cast<WORD>(row), static_cast<WORD>(col | bothRelative)};
        EXPECT_EQ(RefToA1String(relativeRef, true), relative);
        // The parser's flags have the opposite sense to the bits above: they mark absolute parts,
        // so a relative text reads back as 0.
        ExpectReadsBack(relative, row, col, 0);
        ExpectReadsBack(absolute, row, col, kRefAbsCol | kRefAbsRow);
    }
}
