// The shared small helpers: cell addresses, the return file's scramble,
// character and pattern checks, the data-file and history look-ups, and the
// number, date and format tests, each as a table of cases.
#include "forms_test_support.h"

#include "Ledgerly/forms/ScrambleKey.h"
#include "Ledgerly/forms/SmallHelpers.h"

#include <climits>
#include <fstream>

namespace {

class SmallHelpersTest : public FormsTest {};

TEST_F(SmallHelpersTest, CellAddresses) {
    struct Case {
        const char* ref;
        BOOL ok;
        int row, col;
    };
    const Case cases[] = {
        {"B12", TRUE, 12, 2},        {"AA1", TRUE, 1, 27},      {"b12", TRUE, 12, 2},
        {"IU65535", TRUE, 65535, 255}, {"A05", FALSE, 5, -1},   {"IV1", FALSE, 1, 256},
        {"A65536", FALSE, 65536, 1}, {"B", TRUE, -1, 2},        {"A0", TRUE, -1, -1},
        {"", TRUE, -1, 0},           {"12", FALSE, 12, 0},      {"B1x", TRUE, 1, 2},
        {"A99999999999", FALSE, INT_MAX, 1},
    };
    for (const Case& c : cases) {
        int row = -9, col = -9;
        EXPECT_EQ(ParseCellAddress(c.ref, &row, &col), c.ok) << c.ref;
        EXPECT_EQ(row, c.row) << c.ref;
        EXPECT_EQ(col, c.col) << c.ref;
    }
    int row = 0, col = 0;
    SplitCellAddress("A0", &row, &col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(0, 1));
    SplitCellAddress("IW70000", &row, &col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(70000, 257));
    SplitCellAddress("AB", &row, &col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(-1, 28));
    CString sheet = "stale";
    EXPECT_TRUE(ParseSheetCellAddress("T2_9!O70", &sheet, &row, &col));
    EXPECT_EQ(sheet, "T2_9");
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(70, 15));
    EXPECT_TRUE(ParseSheetCellAddress("C3", &sheet, &row, &col));
    EXPECT_EQ(sheet, "");
    EXPECT_FALSE(ParseSheetCellAddress("Ref!IV3", &sheet, &row, &col));
    EXPECT_EQ(sheet, "Ref");
}

TEST_F(SmallHelpersTest, TheScrambleRoundTripsAnyTextAndKeepsZeroBytes) {
    EXPECT_EQ(XorString("", kReturnFileScrambleKey), "");
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    const CString text(all);
    const CString scrambled = XorString(text, kReturnFileScrambleKey);
    EXPECT_EQ(scrambled.GetLength(), 256);
    EXPECT_NE(scrambled, text);
    // The byte equal to the key becomes a zero byte inside the text.
    EXPECT_EQ(scrambled[static_cast<unsigned char>(kReturnFileScrambleKey)], '\0');
    EXPECT_EQ(XorString(scrambled, kReturnFileScrambleKey), text);
}

TEST_F(SmallHelpersTest, CharacterChecksReportTheFirstBadCharacter) {
    struct Case {
        const char* text;
        BOOL allowed, efile, basic;
        char badAllowed;
    };
    const Case cases[] = {
        {"", TRUE, TRUE, TRUE, 0},
        {"Caf\xe9 & Co. #12", TRUE, TRUE, FALSE, 0},
        {"a\\b", FALSE, FALSE, FALSE, '\\'},
        {"tab\there", FALSE, FALSE, FALSE, '\t'},
        {"bullet\x95", TRUE, FALSE, FALSE, 0},
        {"dot\xb7", FALSE, TRUE, FALSE, '\xb7'},
        {"soft\xad", TRUE, FALSE, FALSE, 0},
        {"\xc1", FALSE, FALSE, FALSE, '\xc1'},
        {"Plain_text 42", TRUE, TRUE, TRUE, 0},
        {"percent %", TRUE, TRUE, FALSE, 0},
    };
    for (const Case& c : cases) {
        char bad = 0;
        EXPECT_EQ(HasOnlyAllowedChars(c.text, &bad), c.allowed) << c.text;
        EXPECT_EQ(bad, c.badAllowed) << c.text;
        EXPECT_EQ(HasOnlyAllowedEfileChars(c.text), c.efile) << c.text;
        EXPECT_EQ(HasOnlyBasicChars(c.text), c.basic) << c.text;
    }
    EXPECT_TRUE(IsAllowedChar(' '));
    EXPECT_FALSE(IsAllowedChar('\x7f'));
}

TEST_F(SmallHelpersTest, PatternsCodesAndNumbers) {
    EXPECT_TRUE(IsAlphaNumOfLength("ab12CD", 6));
    EXPECT_FALSE(IsAlphaNumOfLength("ab12C", 6));
    EXPECT_FALSE(IsAlphaNumOfLength("ab-2CD", 6));
    struct Zip {
        const char* text;
        BOOL ok;
    };
    for (const Zip& z : {Zip{"12345", TRUE}, Zip{"12345-6789", TRUE}, Zip{"1234-56789", FALSE},
                         Zip{"", TRUE}, Zip{"1234", TRUE}, Zip{"12345-67890", TRUE}, Zip{"12345-678901", FALSE},
                         Zip{"1234a", FALSE}})
        EXPECT_EQ(IsUsZipCode(z.text), z.ok) << z.text;
    EXPECT_TRUE(MatchFormatPattern("K1A 0B1", "ANA NAN"));
    EXPECT_TRUE(MatchFormatPattern("k1a 0b1", "ana nan"));
    EXPECT_TRUE(MatchFormatPattern("123-45", "999-NN"));
    EXPECT_FALSE(MatchFormatPattern("K1A0B1", "ANA NAN"));
    EXPECT_FALSE(MatchFormatPattern("11A 0B1", "ANA NAN"));
    EXPECT_EQ(FindNoCase("Confirmation NUMBER", "number"), 13);
    EXPECT_EQ(FindNoCase("abc", "d"), -1);
    for (const char* blank : {"", "---", "000000000", "000-000-000", "NA", "na", "N-A"})
        EXPECT_TRUE(IsBlankBusinessNumber(blank)) << blank;
    EXPECT_FALSE(IsBlankBusinessNumber("123456789"));
    EXPECT_FALSE(IsBlankBusinessNumber("0000000000"));
    EXPECT_EQ(SafeAtof(nullptr), 0.0);
    EXPECT_EQ(SafeAtof("2.5x"), 2.5);
    struct Power {
        int base, exponent, result;
    };
    const Power powers[] = {{10, 2, 100},         {10, -2, 0},         {2, 0, 1},
                            {0, 0, 1},            {0, -3, 0},          {1, -5, 1},
                            {-1, -3, -1},         {-2, 3, -8},         {2, 31, INT_MAX},
                            {-2, 31, INT_MIN},    {10, 100, INT_MAX},  {-10, 101, INT_MIN},
                            {3, INT_MIN, 0},      {2, 30, 1 << 30}};
    for (const Power& p : powers)
        EXPECT_EQ(IntPower(p.base, p.exponent), p.result) << p.base << "^" << p.exponent;
    EXPECT_TRUE(IsGifiTotalCode(2599));
    EXPECT_TRUE(IsGifiTotalCode(9999));
    EXPECT_FALSE(IsGifiTotalCode(2598));
    EXPECT_EQ(FormatPersonName("Ann", "B", "Carr"), "Ann B. Carr");
    EXPECT_EQ(FormatPersonName("Ann", "B.", "Carr"), "Ann B. Carr");
    EXPECT_EQ(FormatPersonName("Ann", "", "Carr"), "Ann Carr");
    struct Format {
        const char* setting;
        BOOL number, whole;
    };
    const Format formats[] = {{"#,##0", TRUE, TRUE},          {"#,##0.00", TRUE, FALSE},
                              {"0.0#", TRUE, FALSE},          {"0%", TRUE, TRUE},
                              {"%12", FALSE, FALSE},          {"L0L 0L0", FALSE, FALSE},
                              {"######### RC####", FALSE, FALSE}, {"###-###-###", FALSE, FALSE},
                              {"General", FALSE, FALSE},      {"", FALSE, FALSE}};
    for (const Format& f : formats) {
        EXPECT_EQ(IsNumberFormat(f.setting), f.number) << f.setting;
        EXPECT_EQ(IsWholeNumberFormat(f.setting), f.whole) << f.setting;
    }
}

TEST_F(SmallHelpersTest, SkipLeapDayMovesOntoTheTwentyNinth) {
    DATE date = COleDateTime(2024, 2, 28, 0, 0, 0);
    SkipLeapDay(&date);
    EXPECT_EQ(COleDateTime(date).GetDay(), 29);
    date = COleDateTime(2025, 2, 28, 0, 0, 0);
    SkipLeapDay(&date);
    EXPECT_EQ(COleDateTime(date).GetMonth(), 2);
    EXPECT_EQ(COleDateTime(date).GetDay(), 28);
}

TEST_F(SmallHelpersTest, ListEntriesByCodeAndByText) {
    WriteVexaDat("[CODES]\r\n0=A1: Alpha \r\n1=no colon\r\n2=B2:Beta\r\n3=B2:Second\r\n"
                 "[EMPTY]\r\n0=\r\n1=X:never read\r\n");
    EXPECT_EQ(LookupListEntry("CODES", "b2", FALSE), "Beta");
    EXPECT_EQ(LookupListEntry("CODES", "A1", FALSE), "Alpha");
    EXPECT_EQ(LookupListEntry("CODES", "alpha", TRUE), "A1");
    EXPECT_EQ(LookupListEntry("CODES", "no colon", TRUE), "");
    EXPECT_EQ(LookupListEntry("CODES", "Z9", FALSE), "");
    EXPECT_EQ(LookupListEntry("EMPTY", "X", FALSE), "");
    EXPECT_EQ(LookupListEntry("NONE", "X", FALSE), "");
}

TEST_F(SmallHelpersTest, ConfirmationNumbersOfTheHistory) {
    const std::string path = box->Path("history.ini");
    std::ofstream(path, std::ios::binary)
        << "[info]\r\nfirst=Filed\x01" "Confirmation Number: ABC123 \x01" "Date: 2025\r\n"
        << "second=confirmation number:  XYZ9\r\nthird=Nothing here\r\n"
        << "fourth=Confirmation Number:\x01\r\n";
    EXPECT_EQ(GetHistoryConfirmationNumber(" first ", path.c_str()), "ABC123");
    EXPECT_EQ(GetHistoryConfirmationNumber("second", path.c_str()), "XYZ9");
    EXPECT_EQ(GetHistoryConfirmationNumber("third", path.c_str()), "");
    // Only blanks are trimmed: the rest after the marker stays as it is.
    EXPECT_EQ(GetHistoryConfirmationNumber("fourth", path.c_str()), "\x01");
    EXPECT_EQ(GetHistoryConfirmationNumber("missing", path.c_str()), "");
}

} // namespace
