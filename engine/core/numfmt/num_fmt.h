// CWBNumFmt: a compiled number format. Up to four sections (positive,
// negative, zero, text), each a small byte program with its condition,
// colour, scale and digit groups. Compile reads a format code, ToText
// writes one back, Format (num_fmt_format.cpp) runs it over a value.
#pragma once

#include "platform/cstring.h"
#include "platform/types.h"

#include <cstdint>
#include <vector>

class CWBValue;

// Opcodes of a section's program; operands follow some of them.
enum FmtOp : BYTE {
    kOpGeneral = 0,
    kOpZero = 1,
    kOpHash = 2,
    kOpQuestion = 3, // group byte
    kOpDecimal = 4,
    kOpCurrency = 5,
    kOpExponent = 6, // byte: bit 0 lower-case "e", bit 1 "+"
    kOpPercent = 7,
    kOpFraction = 8,
    kOpMonthName = 9,
    kOpMonthAbbr = 10,
    kOpMonth2 = 11,
    kOpMonth = 12,
    kOpDayName = 13,
    kOpDayAbbr = 14,
    kOpDay2 = 15,
    kOpDay = 16,
    kOpYear4 = 17,
    kOpYear2 = 18,
    kOpEraName = 19,
    kOpEraInitial = 20,
    kOpEraShort = 21,
    kOpEraYear2 = 22,
    kOpEraYear = 23,
    kOpDayName2 = 24,
    kOpDayAbbr2 = 25,
    kOpHour2 = 26,
    kOpHour = 27, // byte: 1 on the 12-hour clock
    kOpMinute2 = 28,
    kOpMinute = 29,
    kOpSecond2 = 30,
    kOpSecond = 31, // byte: decimals of seconds
    kOpAmPm = 32,
    kOpAP = 33,
    kOpRegionalAmPm = 34, // AM text, PM text
    kOpChar = 35,         // the character
    kOpText = 36,         // zero-terminated text
    kOpAt = 37,
    kOpFill = 38,
    kOpSkip = 39, // the character
    kOpDateSep = 40,
    kOpTimeSep = 41,
    kOpElapsedHours = 42,
    kOpElapsedMinutes = 43, // byte: width
    kOpElapsedSeconds = 44, // width, decimals
    kOpCurrencyBlock = 45,  // text, then a 32-bit code
    kOpEnd = 46,
};

enum FmtKind : std::int32_t {
    kKindGeneral,
    kKindNumber,
    kKindCurrency,
    kKindDate,
    kKindTime,
    kKindPercent,
    kKindFraction,
    kKindScientific,
    kKindText,
    kKindEmpty
};

enum FmtCondition : std::int32_t {
    kCondLE,
    kCondGE,
    kCondNE,
    kCondLT,
    kCondEQ,
    kCondGT,
    kCondOtherwise,
    kCondNone
};

// Section flag bits.
inline constexpr WORD kSecPercent = 0x0001;
inline constexpr WORD kSecFill = 0x0004;
inline constexpr WORD kSecColour = 0x0008;
inline constexpr WORD kSecDatePart = 0x0010;
inline constexpr WORD kSecTimePart = 0x0020;
inline constexpr WORD kSecCondition = 0x0040;
inline constexpr WORD kSecAutoSeconds = 0x0080;
inline constexpr WORD kSecSecondsShift = 8; // bits 8-9: decimals of seconds
// Digit group flags.
inline constexpr BYTE kGroupThousands = 0x02; // integer group
inline constexpr BYTE kGroupPoint = 0x01;     // decimal group

struct CWBDigitGroup {
    WORD count = 0;
    BYTE flags = 0;
    bool operator==(const CWBDigitGroup&) const = default;
};

struct CWBNumFmtSection {
    std::int32_t denominator = 0; // fixed denominator, 0 none
    std::int32_t kind = kKindEmpty;
    std::int32_t condition = kCondNone;
    double conditionValue = 0;
    WORD flags = 0;
    std::int32_t colour = 0; // index of the colour name
    WORD colourNumber = 0;   // "Color" N: N - 1
    SHORT scale = 0;
    std::vector<BYTE> program; // ends with kOpEnd; empty while unused
    CWBDigitGroup groups[3];   // integer, decimal, exponent or denominator

    int SecondsDecimals() const { return (flags >> kSecSecondsShift) & 3; }
    bool IsUnused() const { return program.empty(); }
    bool HasCondition() const { return (flags & kSecCondition) != 0; }
    bool operator==(const CWBNumFmtSection& other) const;
};

// The value to format as the formatter sees it: its kind, its number and
// its own text (what the value shows without a format).
struct FmtValue {
    enum Kind { kNumber, kText, kBoolean, kError, kEmpty };
    Kind kind = kEmpty;
    double number = 0;
    const char* text = ""; // the value's own text, for every kind

    static FmtValue Number(double value, const char* ownText = "") {
        return {kNumber, value, ownText};
    }
    static FmtValue Text(const char* value) { return {kText, 0, value}; }
};

class CWBNumFmt {
public:
    static constexpr int kSections = 4;
    static constexpr int kMaxCodeBytes = 1024; // a code this long fails

    // Compiles a code; on failure errorPos (when given) receives the offset
    // of the fault and the format keeps what was compiled. Modes 1 and 2
    // read the code text of files, other modes the regional characters.
    bool Compile(const char* code, int* errorPos = nullptr, int mode = 2);
    // The code of the compiled format, sections joined by ";".
    CString ToText(int mode) const;
    // The code as it was written, when the format was compiled from file
    // text (modes 1 and 2) and a file form is asked for; otherwise ToText.
    // Texts that choose a host's editor ("L0L 0L0", list names) read back
    // byte for byte only this way, since ToText escapes their letters.
    CString CodeText(int mode) const;
    void Clear();
    // Every section shows as many decimals of seconds as the value needs.
    void SetAutoSecondsDecimals();
    // Formats into the shared output (fmt_out.h); false for a date or time
    // outside the valid serials.
    bool Format(const CWBValue& value) const;
    bool Format(const FmtValue& value) const;

    bool operator==(const CWBNumFmt& other) const;

    std::int32_t m_mark = -1; // the book's renumbering mark
    CWBNumFmtSection m_sections[kSections];
    // The file text it was compiled from; empty otherwise. Equality looks
    // only at the compiled sections.
    CString m_code;
};

// An entry of a book's number-format table.
struct CWBNumFmtEntry {
    CWBNumFmtEntry() = default;
    explicit CWBNumFmtEntry(std::int32_t builtinFlag) : builtin(builtinFlag) {}
    void Clear() { format.Clear(); }
    bool operator==(const CWBNumFmtEntry& other) const {
        return builtin == other.builtin && format == other.format;
    }

    CWBNumFmt format;
    std::int32_t builtin = 0; // 1: a built-in index standing for another
};
