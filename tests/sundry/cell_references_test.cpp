#include "Sundry/Sundry.h"

#include <gtest/gtest.h>

#include <string>

using namespace sundry;

TEST(SundryCellRefTest, LettersToColumnNumber) {
    const struct {
        const char* letters;
        long column;
    } cases[] = {
        {"A", 1},
        {"z", 26},
        {"AA", 27},
        {"IV", 256},
        {"ab", 28},
        {"ZZ", 702},
        {"AAA", 703},
        {"", 0},
        {"A1", -1},
        {"A B", -1},
        {"ZZZZZZ", 321272406},
        {"\xC9", -1}, // an accented capital is a letter, but not A-Z
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertLettersToLong(c.letters), c.column) << c.letters;
    EXPECT_EQ(ConvertLettersToLong(nullptr), 0);
}

TEST(SundryCellRefTest, LongLetterRunsDoNotOverflow) {
    // Past six letters the value is undefined, but computing it must not be
    // (the sanitizer stops the test on signed overflow).
    std::string letters;
    for (int length = 1; length <= 20; ++length) {
        letters += 'Z';
        (void)ConvertLettersToLong(letters.c_str());
        (void)ConvertLettersToLong(("a" + letters).c_str());
    }
}

TEST(SundryCellRefTest, ColumnNumberToLetters) {
    const struct {
        int column;
        const char* letters;
    } cases[] = {{1, "A"},    {26, "Z"},   {27, "AA"},   {52, "AZ"}, {53, "BA"},
                 {256, "IV"}, {702, "ZZ"}, {703, "AAA"}, {0, ""},    {-5, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ColumnLetter(c.column), c.letters) << c.column;
}

TEST(SundryCellRefTest, CellReferenceFromRowAndColumn) {
    const struct {
        int row;
        int column;
        const char* ref;
    } cases[] = {{12, 2, "B12"}, {0, 1, "A0"}, {5, 0, "5"}, {65536, 256, "IV65536"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetCellRefFromRowCol(c.row, c.column), c.ref);
}

TEST(SundryCellRefTest, FirstReferenceOfAFormula) {
    const struct {
        const char* formula;
        const char* ref;
    } cases[] = {
        {"=SUM(B3:C4)", "B3"}, {"=T2_9!A5", "A5"}, {"=a1+b2", "A1"}, {"=5+A1", "A1"},
        {"=B12", "B12"},       {"=SUM(", ""},      {"", ""},         {"=IF(X1>0,Y2,Z3)", "X1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFirstSelectionFromFormula(c.formula), c.ref) << c.formula;
}
