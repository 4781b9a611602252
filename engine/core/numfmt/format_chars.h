// The vocabulary of number-format codes: the 24 special characters (a fixed
// table for the code text of files, modes 1 and 2, and a regional one for
// the other modes) and the keyword tables. Both start with the built-in
// defaults; InitFormatCharacters, a start-up step, builds the regional
// table and reads the keywords from the engine's strings.
#pragma once

#include <string>

enum FmtChar {
    kFcZero,
    kFcHash,
    kFcQuestion,
    kFcExponent,
    kFcPercent,
    kFcFraction,
    kFcEscape,
    kFcQuote,
    kFcAt,
    kFcFill,
    kFcSkip,
    kFcOpen,
    kFcClose,
    kFcHour,
    kFcMinute,
    kFcSecond,
    kFcDecimal,
    kFcThousands,
    kFcYear,
    kFcDateSep,
    kFcTimeSep,
    kFcPlus,
    kFcMinus,
    kFcEquals,
    kFmtCharCount
};

using FormatCharTable = char[kFmtCharCount];

inline constexpr int kColourNames = 9; // the eight names, then "Color"
inline constexpr int kNumberedColour = 8;
inline constexpr int kConditionTokens = 6;
inline constexpr int kDateTokens = 15;
inline constexpr int kTimeTokens = 6;

struct FormatKeywords {
    std::string general;
    std::string colours[kColourNames];
    std::string conditions[kConditionTokens]; // <=, >=, <>, <, =, >
    std::string dateTokens[kDateTokens];      // mmmm .. e, in opcode order
    std::string timeTokens[kTimeTokens];      // hh, h, mm, m, ws, s
};

// Modes 1 and 2 read the fixed table, every other mode the regional one.
const FormatCharTable& FormatChars(int mode);
bool IsFixedMode(int mode);
const FormatKeywords& FormatTokens();
// The index of ch in the table, or -1.
int SpecialCharIndex(const FormatCharTable& table, char ch);

bool InitFormatCharacters();
