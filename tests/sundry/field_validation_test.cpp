#include "Sundry/Sundry.h"

#include <gtest/gtest.h>

using namespace sundry;

TEST(SundryValidationTest, NumberShapes) {
    const struct {
        const char* text;
        bool number;
        int allNumber;
        int digitsOnly;
    } cases[] = {
        {"1.2.3", true, 0, 0}, {"-5", true, 1, 0},   {"5-", false, 0, 0}, {"1,000", false, 0, 0},
        {"", true, 1, 1},      {"1.5", true, 1, 0},  {"12", true, 1, 1},  {"--5", false, 0, 0},
        {".", true, 1, 0},     {"1 2", false, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNumber(c.text), c.number) << c.text;
        EXPECT_EQ(IsAmount(c.text), c.number ? 1 : 0) << c.text;
        EXPECT_EQ(IsAllNumber(c.text, 0), c.allNumber) << c.text;
        EXPECT_EQ(IsAllNumber(c.text, 1), c.digitsOnly) << c.text;
    }
}

TEST(SundryValidationTest, LettersDigitsAndFormats) {
    EXPECT_TRUE(IsAlphNumberChar("abc123"));
    EXPECT_TRUE(IsAlphNumberChar(""));
    EXPECT_FALSE(IsAlphNumberChar("ab c"));
    EXPECT_FALSE(IsAlphNumberChar("caf\xE9"));
    const struct {
        const char* text;
        const char* format;
        bool valid;
    } cases[] = {{"k1a", "ANA", true},
                 {"k1a", "ana", true},
                 {"11a", "ANA", false},
                 {"k1", "ANA", false},
                 {"x-y", "A?A", true},
                 {"\xE9"
                  "1a",
                  "ANA", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsValidAlphNumberFormat(c.text, c.format), c.valid) << c.text << " " << c.format;
}

TEST(SundryValidationTest, ZipAndPostalCodes) {
    const struct {
        const char* code;
        const char* country;
        bool valid;
    } cases[] = {
        {"k1a 0b1", "can", true},     {"K1A0B", "CAN", false},
        {"11A0B1", "CAN", false},     {"12345-6789", "USA", true},
        {"123456789 0", "USA", true}, {"12345", "usa", true},
        {"1234", "USA", false},       {"12345A6789", "USA", true},
        {"1234-56789", "USA", false}, {"AB-12", "FRA", true},
        {"AB_12", "CAN", false},      {"AB_12", "USA", false},
        {"AB_12", "FRA", false},      {"", "FRA", true},
        {"", "CAN", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidZipCode(c.code, c.country), c.valid) << c.code << " " << c.country;

    const struct {
        const char* code;
        int valid;
    } postal[] = {{"K1A 0B1", 1}, {" k1a0b1 ", 1}, {"K1A 0B", 0}, {"K1A\t0B1", 0}, {"1K1A0B", 0}};
    for (const auto& c : postal)
        EXPECT_EQ(VerifyPostCode(c.code), c.valid) << c.code;
}

TEST(SundryValidationTest, TelephoneNumbers) {
    const struct {
        const char* text;
        int needFormat;
        int digits;
        int valid;
    } cases[] = {
        {"6135550199", 1, -1, 0},
        {"(613) 555-0199", 1, -1, 0},
        {"(613)555-0199", 1, -1, 1},
        {"6135550199", 0, -1, 1},
        {"(613)555-0199", 1, 10, 1},
        {"(613)555-019", 1, 10, 0},
        {"()", 1, 10, 1},
        {"613.555.0199", 1, -1, 0},
        {"(613)555-0199x12", 1, 10, 0},
        {"613-555-0199X", 1, 10, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidPhoneNumber(c.text, c.needFormat, c.digits), c.valid) << c.text;

    const struct {
        const char* text;
        int phoneEmpty;
        int emptyPhoneNumber;
    } empties[] = {
        {"", 1, 1},   {"(000)000-0000", 1, 1}, {"0000", 1, 1},           {"abc", 1, 0},
        {"x0", 1, 0}, {"(613)555-0199", 0, 0}, {"(000) 000-0000", 1, 0}, {"0001", 0, 0},
    };
    for (const auto& c : empties) {
        EXPECT_EQ(IsPhoneEmpty(c.text), c.phoneEmpty) << c.text;
        EXPECT_EQ(IsEmptyPhoneNumber(c.text), c.emptyPhoneNumber) << c.text;
    }
}

TEST(SundryValidationTest, EmailAddresses) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"first.last-x@example.com", true},
        {"First.Last@Example.COM", true},
        {"a@b@c.com", false},
        {"a.@b.com", false},
        {"a@.b.com", false},
        {"a..b@c.com", false},
        {"a@bcom", false},
        {".a@b.com", false},
        {"a@b.com.", false},
        {"a b@c.com", false},
        {"@b.com", false},
        {"a@b.com@", false},
        {"under_score@x.ca", true},
        {"caf\xE9@x.ca", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidateEmail(c.text), c.valid) << c.text;
}

TEST(SundryValidationTest, DatesAndTimes) {
    const struct {
        const char* text;
        bool valid;
    } dates[] = {
        {"20251231", true},     {"00000000", true},    {"", true},
        {" 0000/00/00 ", true}, {"20250230", false},   {"20250431", false},
        {"20240229", true},     {"20250229", false},   {"21000229", false},
        {"20000229", true},     {"2025/12/31", false}, {"18991231", false},
        {"20510101", false},    {"19000101", true},    {"20501231", true},
        {"20251301", false},    {"20251200", false},   {"2025123a", false},
        {" 20251231", false},
    };
    for (const auto& c : dates)
        EXPECT_EQ(IsDateValid(c.text), c.valid) << c.text;

    EXPECT_TRUE(IsDateEmpty(" 0000/00/00 "));
    EXPECT_FALSE(IsDateEmpty("20250101"));
    EXPECT_TRUE(IsTimeEmpty(""));
    EXPECT_TRUE(IsTimeEmpty("00:00"));
    EXPECT_FALSE(IsTimeEmpty(" 00:00"));
}

TEST(SundryValidationTest, CheckDigits) {
    const struct {
        const char* number;
        unsigned long kind;
        int valid;
    } cases[] = {
        {"046454286", 0, 1}, {"123456782", 0, 1}, {"046454287", 0, 0}, {"046-454 286", 0, 1},
        {"125", 1, 1},       {"00000125", 0, 1},  {"123", 1, 0},       {"00000123", 0, 0},
        {"0", 0, 1},         {"5", 0, 0},         {"", 0, 0},          {"- -", 0, 0},
        {"555241863", 0, 0}, // a developer test number: refused without the marker
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mod10Check(c.number, c.kind), c.valid) << c.number << " kind " << c.kind;
}

TEST(SundryValidationTest, BusinessNumbers) {
    const struct {
        const char* bn;
        const char* program;
        bool valid;
    } cases[] = {
        {"", "", true},
        {"nr", "", true},
        {"123456782 RC 0001", "", true},
        {"123456782RC0001", "", true},
        {"123456782rc0001", "RC", true},
        {"123456782RT0001", "rt", true},
        {"123456782RC0010", "", false}, // last character "0"
        {"123456782RT0001", "RC", false},
        {"123456782RX0001", "", false},
        {"023456789RC0001", "", false}, // first character "0"
        {"123456782RC000A", "", false},
        {"123456783RC0001", "", false},
        {"123456782RC00011", "", false},
        {"123456782RZ0001", "", true},
        {"123456782RR0001", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidBusinessNumber(c.bn, c.program), c.valid) << c.bn << " " << c.program;
}

TEST(SundryValidationTest, TrustAccountsAndEfileNumbers) {
    const struct {
        const char* text;
        bool valid;
    } accounts[] = {{"", true},           {"a1234-5678", true}, {"A 12345678", true},
                    {"123456789", false}, {"AB2345678", false}, {"A1234567", false}};
    for (const auto& c : accounts)
        EXPECT_EQ(IsValidTrustAccountNumber(c.text), c.valid) << c.text;

    const struct {
        const char* text;
        int valid;
    } efile[] = {{"a1234", 1}, {"AB123", 1},  {"ABC12", 0}, {"A123", 0},
                 {"12345", 0}, {"A12345", 0}, {"A1B23", 0}, {"", 0}};
    for (const auto& c : efile)
        EXPECT_EQ(IsValidEfileNumber(c.text), c.valid) << c.text;
}

TEST(SundryValidationTest, EngineErrorTexts) {
    for (const char* error :
         {"!REF", "!ref", "!VAL", "!NUL", "!DIVZRO", "!NME", "!NUM", "!NA", "!FMULA"})
        EXPECT_FALSE(IsFieldValueValid(error)) << error;
    for (const char* value : {"!NAME", "12", "", "!REF "})
        EXPECT_TRUE(IsFieldValueValid(value));
}

TEST(SundryValidationTest, NameAndAddressRules) {
    const struct {
        const char* text;
        int kind;
        bool valid;
        const char* message; // null: left unchanged
    } cases[] = {
        {"C/O John", 2, false, "C/O "},
        {"A/S: Nordic", 1, false, "A/S: "},
        {"NordicA/S", 1, false, "A/S"},
        {"12 Main St.", 2, true, nullptr},
        {"Main St #4", 2, false, "#"},
        {"Unit (rear) 4", 2, false, "("},
        {"Main  St", 2, false, "Double Spaces"},
        {"Main  St", 1, true, nullptr},
        {"Smith-", 1, false, "-"},
        {"Smith/", 1, false, "/"},
        {"Smith(", 2, false, "("},
        {"Smith & Co", 1, true, nullptr},
        {"Smith, Jones", 1, false, ","},
        {"Caf\xE9 Ltd", 2, true, nullptr},
        {"Price\xA7", 2, false, "\xA7"},
        {"-Smith", 0, false, "-"},
        {"Smith\x96Jones", 0, false, "\x96 : should be minus sign - "},
        {"Smith\xA0", 2, false, "\xA0 space at the end, please remove "},
        {"Dr. Smith", 0, false, "Dr"},
        {"dr Smith", 0, false, "dr"},
        {"MR Smith", 0, false, "MR"},
        {"Rev. Green", 0, false, "Rev"},
        {"Mrs Smith", 0, true, nullptr},
        {"Dr", 0, true, nullptr},
        {"Dr. Smith", 3, true, nullptr},
        {"O'Brien-Smith", 0, true, nullptr},
        {"Smith & Co", 0, false, "&"},
        {"Smith & Co", 3, true, nullptr},
        {"Back\\slash", 0, false, "\\"},
        {"Back\\slash", 3, true, nullptr},
        {"a/b", 0, false, "/"},
        {"Tab\there", 0, false, "Horizontal Tab"},
        {"Line\nBreak", 3, false, "Line Feed"},
        {"", 2, true, nullptr},
    };
    for (const auto& c : cases) {
        CString message = "unchanged";
        EXPECT_EQ(VerifyInput(c.text, c.kind, &message), c.valid) << c.text << " kind " << c.kind;
        EXPECT_EQ(message, c.message ? c.message : "unchanged") << c.text << " kind " << c.kind;
        EXPECT_EQ(VerifyInput(c.text, c.kind, nullptr), c.valid);
    }
}
