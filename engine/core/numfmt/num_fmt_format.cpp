// Runs a compiled format over a value into the shared output.
#include "engine/core/framework/date_time.h"
#include "engine/core/framework/locale.h"
#include "engine/core/numfmt/date_names.h"
#include "engine/core/numfmt/date_serial.h"
#include "engine/core/numfmt/digit_string.h"
#include "engine/core/numfmt/fmt_out.h"
#include "engine/core/numfmt/format_chars.h"
#include "engine/core/numfmt/fraction.h"
#include "engine/core/numfmt/general_number.h"
#include "engine/core/numfmt/num_fmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {
// COLORREF holds red in the low byte, so 0xFF0000 is blue and 0x0000FF is red. The index is the
// section's colour number, 0 to 7.
constexpr COLORREF kNamedColours[8] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00,
                                       0xFF00FF, 0x0000FF, 0xFFFFFF, 0x00FFFF};
constexpr int kDisplayMode = 0; // formatted text uses the regional characters
constexpr int kGeneralDigits = 10;

// One static object serves each runner, so its fields keep the last date prepared until
// PrepareDate fills them again. Two formats must not run at the same time.
CWBDateTime& FormatFields() {
    static CWBDateTime fields;
    return fields;
}

// Zero-padded decimal, locale-free.
std::string Padded(long long value, int width) {
    char buffer[32];
    const bool negative = value < 0;
    auto end = std::to_chars(buffer, buffer + sizeof buffer, negative ? -value : value).ptr;
    std::string digits(buffer, end);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

// The digits one placeholder group shows, right-aligned like an integer.
struct IntegerDigits {
    std::string digits;
    int placeholders = 0;
    // Counts the placeholders already run, which tells IntegerPlaceholder which digit positions
    // are due next.
    int seen = 0;
    bool grouping = false;
};

// Runs one section over one value. Digits are worked out in full before any output, because the
// opcodes emit text left to right and the first placeholder must already know how long the number
// is. The placeholder counters and the pending sign are never rewound, so an instance is good for
// a single Run. It holds references to the section and the value, which must both outlive it.
class SectionRunner {
public:
    SectionRunner(const CWBNumFmtSection& s, const FmtValue& value)
        : m_s(s), m_value(value), m_out(FmtOut()), m_t(FormatChars(kDisplayMode)),
          m_locale(TheLocale()) {}

    bool Run();

private:
    void Put(const std::string& text) { m_out.Append(text.data(), static_cast<int>(text.size())); }
    void Put(const char* text) { m_out.Append(text, static_cast<int>(std::strlen(text))); }
    void Put(char c) { m_out.Append(c); }
    // Appends nothing: it records the character together with the output position it belongs to.
    void Skip(char c) { m_out.skips.push_back({c, m_out.length}); }
    const char* TextAt(std::size_t i) const {
        return reinterpret_cast<const char*>(m_s.program.data() + i);
    }
    // A section whose condition is "less than 0" gets no automatic minus; its program has to show
    // the sign itself. With such a section -5 comes out as 5 unless a literal adds something.
    bool ShowsOwnSign() const { return !(m_s.condition == kCondLT && m_s.conditionValue == 0); }
    // The minus is held back until the first placeholder runs, so literals ahead of it come first:
    // a "$" literal and then 0 turns -5 into "$-5". Clearing the flag keeps later placeholders
    // from repeating it.
    void Sign() {
        if (m_signPending)
            Put(m_t[kFcMinus]);
        m_signPending = false;
    }

    void Colour();
    bool PrepareDate();
    void PrepareNumber();
    void PrepareScientific(double x);
    void PrepareFraction(double x);
    void Placeholder(BYTE op, int group);
    void IntegerPlaceholder(BYTE op, IntegerDigits& g);
    void Missing(BYTE op);
    void SecondsDecimals(int stored);
    std::size_t Op(std::size_t i);

    const CWBNumFmtSection& m_s;
    const FmtValue& m_value;
    FmtOutput& m_out;
    const FormatCharTable& m_t;
    const Locale& m_locale;
    CWBDateTime& m_dt = FormatFields();
    // Set when rounding the milliseconds carries past midnight. The elapsed-time opcodes add the
    // extra day themselves.
    bool m_dayCarry = false;
    bool m_signPending = false;
    bool m_negativeExponent = false;
    // Set when a mixed fraction comes out whole, so that the slash, numerator and denominator are
    // not printed.
    bool m_fractionBlank = false;
    bool m_numeratorZero = false;
    IntegerDigits m_groups[3]; // integer (or whole), numerator, exponent/denominator
    std::string m_decimals;    // decimal digits for group 1 of non-fractions
    // Filled only for a fixed denominator, which the fraction opcode prints itself; a free
    // denominator goes through the placeholders of group 2.
    std::string m_denominatorText;
};

// A colour that is neither numbered nor in 0 to 7 leaves the output's colour fields untouched.
void SectionRunner::Colour() {
    if (!(m_s.flags & kSecColour))
        return;
    if (m_s.colour == kNumberedColour) {
        m_out.colourKind = FmtColourKind::kPalette;
        m_out.paletteIndex = m_s.colourNumber;
    } else if (m_s.colour >= 0 && m_s.colour < 8) {
        m_out.colourKind = FmtColourKind::kFixed;
        m_out.colour = kNamedColours[m_s.colour];
    }
}

// Fills the shared date fields from the serial, converting only the half the section uses. A false
// result makes Run show hashes.
bool SectionRunner::PrepareDate() {
    const bool date = (m_s.flags & kSecDatePart) != 0;
    const bool time = (m_s.flags & kSecTimePart) != 0;
    bool ok;
    if (date && time)
        ok = m_dt.SetSerial(m_value.number);
    else if (date)
        ok = (m_dt.serial = m_value.number, m_dt.SerialToDate());
    else
        ok = (m_dt.serial = m_value.number, m_dt.SerialToTime());
    if (!ok)
        return false;
    // Rounding comes before any field is printed, since it can carry into seconds, minutes and
    // hours. Automatic seconds skip it, because SecondsDecimals picks its digit count from the
    // exact milliseconds.
    if (time && !(m_s.flags & kSecAutoSeconds))
        m_dayCarry = m_dt.RoundMilliseconds(m_s.SecondsDecimals());
    return true;
}

// Splits x into mantissa digits and an exponent that is a multiple of the integer places. With
// three integer places and one decimal, 12345 has e = 4, exponent 3 and two whole digits, so three
// significant digits are kept and it reads 12.3E+3.
void SectionRunner::PrepareScientific(double x) {
    const int intPlaces = m_s.groups[0].count;
    const int decPlaces = m_s.groups[1].count;
    DigitText d = DigitString(x, true, 15);
    int exponent = 0;
    // Rounding to the places shown may add a digit and make the exponent stale. 9.96 with one
    // place on each side rounds to 10, so the second pass picks exponent 1 and gives 1.0E+1. The
    // second pass is always accepted.
    for (int attempt = 0; attempt < 2 && !d.digits.empty(); ++attempt) {
        const int e = d.intDigits - 1;
        // With no integer places all digits go after the point, so 123 becomes .123E+3. Otherwise
        // floor, not truncation, is needed for small values: 0.5 with three places has e = -1,
        // which must give exponent -3 (500E-3) and not 0.
        if (intPlaces <= 0)
            exponent = e + 1;
        else
            exponent = static_cast<int>(std::floor(static_cast<double>(e) / intPlaces)) * intPlaces;
        const int whole = e - exponent + 1;
        DigitText r = DigitString(x, true, whole + decPlaces);
        if (r.intDigits == d.intDigits || attempt == 1) {
            d = r;
            break;
        }
        d = r; // rounding carried into a new digit: choose the exponent again
    }
    std::string& digits = d.digits;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    const int whole = digits.empty() ? 0 : d.intDigits - exponent;
    if (whole > 0) {
        m_groups[0].digits =
            digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(whole)));
        // Trailing zeros were stripped above, so those in front of the point are put back: "5"
        // with three whole digits becomes "500".
        if (static_cast<int>(m_groups[0].digits.size()) < whole)
            m_groups[0].digits.append(static_cast<std::size_t>(whole) - m_groups[0].digits.size(),
                                      '0');
        if (static_cast<int>(digits.size()) > whole)
            m_decimals = digits.substr(static_cast<std::size_t>(whole));
    } else if (!digits.empty()) {
        m_decimals = std::string(static_cast<std::size_t>(-whole), '0') + digits;
    }
    if (digits.empty())
        m_signPending = false;
    m_negativeExponent = exponent < 0;
    m_groups[2].digits = Padded(exponent < 0 ? -exponent : exponent, 0);
    // A zero exponent is left without digits, so the placeholder decides: 0 still prints a zero, #
    // prints nothing.
    if (m_groups[2].digits == "0")
        m_groups[2].digits.clear();
}

// Splits x into whole part, numerator and denominator. A fixed denominator is used as it stands;
// otherwise the number of denominator placeholders sets the search limit, so two placeholders give
// a bound of 100.
void SectionRunner::PrepareFraction(double x) {
    const bool fixed = m_s.denominator > 0;
    const double bound = fixed ? m_s.denominator : std::pow(10.0, m_s.groups[2].count);
    const bool hasWhole = m_s.groups[0].count > 0;
    double f = x;
    if (hasWhole) {
        // Rounds up to the next whole number when the remainder is too close to 1 for the
        // fraction: with bound 10 the margin is 0.5/9, so 4.95 becomes 5. The margin exceeds the
        // 0.5/bound at which a fixed numerator would reach its denominator, so results such as 4/4
        // do not arise. Bound 1 would divide by zero and uses plain rounding.
        double whole = bound > 1 ? std::floor(x + 0.5 / (bound - 1)) : std::floor(x + 0.5);
        if (whole > x)
            x = whole;
        const DigitText w = DigitString(whole, false, 0);
        m_groups[0].digits = w.digits;
        f = x - whole;
        if (f < 0)
            f = 0;
    }
    long long numerator = 0;
    long long denominator = 1;
    if (fixed) {
        denominator = m_s.denominator;
        const double rounded = std::floor(static_cast<double>(denominator) * f + 0.5);
        // Without a whole part f can be huge, and converting a double beyond the range of long
        // long is undefined, so the numerator is capped first.
        numerator = rounded < 9e18 ? static_cast<long long>(rounded) : static_cast<long long>(9e18);
    } else {
        // Past 15 digits a double has no more to tell.
        const Fraction best = BestFraction(f, static_cast<long long>(std::min(bound, 1e15)));
        numerator = best.numerator;
        denominator = best.denominator;
    }
    m_numeratorZero = numerator == 0;
    // A zero numerator hides the fraction only if a whole part is there to carry the value.
    // Without one, the result is 0/1, or 0 over the fixed denominator.
    if (numerator == 0) {
        if (!fixed)
            denominator = 1;
        if (hasWhole)
            m_fractionBlank = true;
    }
    // With the fraction hidden, a zero whole part must still show something, even under #.
    if (m_fractionBlank && m_groups[0].digits.empty())
        m_groups[0].digits = "0";
    if (m_groups[0].digits.empty() && numerator == 0 && !hasWhole)
        m_signPending = false;
    if (m_groups[0].digits.empty() && numerator == 0)
        m_signPending = false;
    m_groups[1].digits = m_fractionBlank ? "" : Padded(numerator, 0);
    const std::string den = Padded(denominator, 0);
    if (fixed)
        m_denominatorText = den;
    else
        m_groups[2].digits = m_fractionBlank ? "" : den;
}

// Turns the number into digit strings for the placeholders. The sign is taken off first, so the
// steps below see only the absolute value.
void SectionRunner::PrepareNumber() {
    double x = m_value.number;
    m_signPending = x < 0 && ShowsOwnSign();
    if (x < 0)
        x = -x;
    // A positive scale shrinks the value and a negative one enlarges it: scale -2 turns 0.25 into
    // 25.
    if (m_s.scale != 0)
        x /= std::pow(10.0, m_s.scale);
    for (int g = 0; g < 3; ++g)
        m_groups[g].placeholders = m_s.groups[g].count;
    m_groups[0].grouping = (m_s.groups[0].flags & kGroupThousands) != 0;
    if (m_s.kind == kKindScientific)
        return PrepareScientific(x);
    if (m_s.kind == kKindFraction)
        return PrepareFraction(x);

    const int decimals = m_s.groups[1].count;
    const DigitText d = DigitString(x, false, decimals);
    if (d.intDigits > 0) {
        m_groups[0].digits = d.digits.substr(
            0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.intDigits)));
        m_decimals = d.digits.size() > static_cast<std::size_t>(d.intDigits)
                         ? d.digits.substr(static_cast<std::size_t>(d.intDigits))
                         : std::string();
    } else if (!d.digits.empty()) {
        m_decimals = std::string(static_cast<std::size_t>(-d.intDigits), '0') + d.digits;
    }
    // Trailing zeros are dropped so that each placeholder chooses what to show there: 0.5 under
    // 0.0# stays 0.5, under 0.00 it becomes 0.50.
    while (!m_decimals.empty() && m_decimals.back() == '0')
        m_decimals.pop_back();
    // If rounding leaves no digits the minus goes too, so a tiny negative does not read as -0.00.
    if (d.digits.empty())
        m_signPending = false;
}

// A placeholder with no digit due.
void SectionRunner::Missing(BYTE op) {
    if (op == kOpZero)
        Put(m_t[kFcZero]);
    else if (op == kOpQuestion)
        Skip('0');
}

// Digits are right-aligned over the placeholders, and the first placeholder also prints any
// surplus. For 1234567 under #,##0 the width is 7 with 4 placeholders, so the first one prints
// positions 0 to 3 and the others one each. For 5 under 000 the first two positions lie before the
// number and go to Missing.
void SectionRunner::IntegerPlaceholder(BYTE op, IntegerDigits& g) {
    const int length = static_cast<int>(g.digits.size());
    const int width = std::max(length, g.placeholders);
    const int k = g.seen++;
    const int first = k == 0 ? 0 : width - g.placeholders + k;
    const int last = k == 0 ? width - g.placeholders : first;
    for (int pos = first; pos <= last; ++pos) {
        const int index = pos - (width - length);
        bool wrote = true;
        if (index >= 0) {
            Put(g.digits[static_cast<std::size_t>(index)]);
        } else {
            wrote = op == kOpZero;
            Missing(op);
        }
        const int remaining = width - pos - 1;
        // A separator follows only a position that printed something, so 5 gives "0,005" under
        // 0,000 but plain "5" under #,###.
        if (wrote && g.grouping && remaining > 0 && remaining % 3 == 0)
            Put(m_t[kFcThousands]);
    }
}

void SectionRunner::Placeholder(BYTE op, int group) {
    // These kinds never go through PrepareNumber, so there are no digits to take and each
    // placeholder acts as an empty one.
    if (m_s.kind < kKindNumber || m_s.kind == kKindDate || m_s.kind == kKindTime ||
        m_s.kind == kKindText) {
        Missing(op);
        return;
    }
    Sign();
    const bool fraction = m_s.kind == kKindFraction;
    if (fraction && m_fractionBlank && group > 0) {
        if (op == kOpQuestion)
            Skip('0');
        return;
    }
    // Decimals align left: the n-th placeholder takes the n-th digit, and Missing handles those
    // past the end.
    if (group == 1 && !fraction) {
        const std::size_t j = static_cast<std::size_t>(m_groups[1].seen++);
        if (j < m_decimals.size())
            Put(m_decimals[j]);
        else
            Missing(op);
        return;
    }
    IntegerPlaceholder(op, m_groups[group]);
}

// Prints the point and the fraction of a second, or nothing at count 0. Automatic mode uses the
// fewest digits that lose nothing: 250 ms gives ".25", 5 ms gives ".005". The stored count must
// not exceed 3, because it indexes the divisor table.
void SectionRunner::SecondsDecimals(int stored) {
    int count = stored;
    const int ms = m_dt.millisecond;
    if (m_s.flags & kSecAutoSeconds) {
        if (ms == 0)
            count = 0;
        else if (ms % 10 != 0)
            count = 3;
        else if (ms % 100 != 0)
            count = 2;
        else
            count = 1;
    }
    if (count <= 0)
        return;
    static constexpr int kDivisors[4] = {1, 100, 10, 1};
    Put(m_t[kFcDecimal]);
    Put(Padded(ms / kDivisors[count], count));
}

// Runs the opcode at i and returns the index of the next one. Each case must step over exactly its
// own operands, or the loop in Run would take an operand for an opcode.
std::size_t SectionRunner::Op(std::size_t i) {
    const std::vector<BYTE>& p = m_s.program;
    const BYTE op = p[i];
    const DateNameTables& names = DateNames();
    // Length of an inline string including its terminating zero, which is how far to step past it.
    auto text = [&](std::size_t at) { return std::strlen(TextAt(at)) + 1; };
    switch (op) {
    case kOpGeneral:
        if (m_value.kind == FmtValue::kNumber) {
            const double v = m_value.number;
            if (v < 0 && ShowsOwnSign())
                Put(m_t[kFcMinus]);
            // The recorded range starts after the minus, matching the absolute value stored beside
            // it.
            m_out.numberStart = m_out.length;
            m_out.number = std::fabs(v);
            m_out.numberDigits = kGeneralDigits;
            char digits[kGeneralNumberBufferSize];
            FormatGeneralNumber(digits, std::fabs(v), kGeneralDigits, kDisplayMode);
            Put(digits);
            m_out.numberEnd = m_out.length;
        } else {
            Put(m_value.text);
        }
        return i + 1;
    case kOpZero:
    case kOpHash:
    case kOpQuestion:
        Placeholder(op, p[i + 1]);
        return i + 2;
    case kOpDecimal:
        Put(static_cast<char>(m_locale.m_decimalSep));
        return i + 1;
    case kOpCurrency:
        Put(m_locale.m_currency);
        return i + 1;
    case kOpExponent:
        // Bit 0 of the operand selects a lower-case e and bit 1 asks for a plus on exponents that
        // are not negative: operand 3 gives "e+".
        Put((p[i + 1] & 1) ? 'e' : 'E');
        if (m_negativeExponent)
            Put(m_t[kFcMinus]);
        else if (p[i + 1] & 2)
            Put(m_t[kFcPlus]);
        return i + 2;
    case kOpPercent:
        Put('%');
        return i + 1;
    case kOpFraction:
        if (m_fractionBlank) {
            Skip('/');
            for (char c : m_denominatorText)
                Skip(c);
        } else {
            Put('/');
            Put(m_denominatorText);
        }
        return i + 1;
    case kOpMonthName:
        Put(NameOrEmpty(names.monthNames[m_dt.month]));
        return i + 1;
    case kOpMonthAbbr:
        Put(NameOrEmpty(names.monthAbbr[m_dt.month]));
        return i + 1;
    case kOpMonth2:
        Put(Padded(m_dt.month, 2));
        return i + 1;
    case kOpMonth:
        Put(Padded(m_dt.month, 0));
        return i + 1;
    case kOpDayName:
        Put(NameOrEmpty(names.dayNames[m_dt.dayOfWeek]));
        return i + 1;
    case kOpDayAbbr:
        Put(NameOrEmpty(names.dayAbbr[m_dt.dayOfWeek]));
        return i + 1;
    case kOpDay2:
        Put(Padded(m_dt.day, 2));
        return i + 1;
    case kOpDay:
        Put(Padded(m_dt.day, 0));
        return i + 1;
    case kOpYear4:
        Put(Padded(m_dt.year, 4));
        return i + 1;
    case kOpYear2:
        Put(Padded(m_dt.year % 100, 2));
        return i + 1;
    case kOpEraName:
        Put(EraName(m_dt.year, m_dt.month, m_dt.day));
        return i + 1;
    case kOpEraInitial: {
        const char* era = EraName(m_dt.year, m_dt.month, m_dt.day);
        if (*era != '\0')
            Put(*era);
        return i + 1;
    }
    case kOpEraShort:
        Put(EraShortName(m_dt.year, m_dt.month, m_dt.day));
        return i + 1;
    case kOpEraYear2:
        Put(Padded(EraYear(m_dt.year, m_dt.month, m_dt.day), 2));
        return i + 1;
    case kOpEraYear:
        Put(Padded(EraYear(m_dt.year, m_dt.month, m_dt.day), 0));
        return i + 1;
    case kOpDayName2:
        Put(NameOrEmpty(names.dayNames2[m_dt.dayOfWeek]));
        return i + 1;
    case kOpDayAbbr2:
        Put(NameOrEmpty(names.dayAbbr2[m_dt.dayOfWeek]));
        return i + 1;
    case kOpHour2:
    case kOpHour: {
        // A nonzero operand selects the 12-hour clock.
        const int hour = p[i + 1] ? m_dt.hour12 : m_dt.hour;
        Put(Padded(hour, op == kOpHour2 ? 2 : 0));
        return i + 2;
    }
    case kOpMinute2:
        Put(Padded(m_dt.minute, 2));
        return i + 1;
    case kOpMinute:
        Put(Padded(m_dt.minute, 0));
        return i + 1;
    case kOpSecond2:
    case kOpSecond:
        Put(Padded(m_dt.second, op == kOpSecond2 ? 2 : 0));
        SecondsDecimals(p[i + 1]);
        return i + 2;
    case kOpAmPm:
    case kOpAP:
    case kOpRegionalAmPm: {
        // Two strings follow the opcode, morning then afternoon. Both have to be measured, since
        // the next opcode lies after the second whichever is printed.
        const std::size_t am = i + 1;
        const std::size_t pm = am + text(am);
        Put(TextAt(m_dt.hour < 12 ? am : pm));
        return pm + text(pm);
    }
    case kOpChar:
        Put(static_cast<char>(p[i + 1]));
        return i + 2;
    case kOpText:
        Put(TextAt(i + 1));
        return i + 1 + text(i + 1);
    case kOpAt:
        Put(m_value.text);
        return i + 1;
    case kOpFill:
        // There is one fill slot, so a later fill in the same section replaces an earlier one.
        m_out.fillChar = static_cast<char>(p[i + 1]);
        m_out.fillPos = m_out.length;
        return i + 2;
    case kOpSkip:
        Skip(static_cast<char>(p[i + 1]));
        return i + 2;
    case kOpDateSep:
        Put(static_cast<char>(m_locale.m_dateSep));
        return i + 1;
    case kOpTimeSep:
        Put(static_cast<char>(m_locale.m_timeSep));
        return i + 1;
    case kOpElapsedHours: {
        // Whole days of the serial count as 24 hours each: serial 1.5 is one day and 12 hours, so
        // 36. The carry adds the day gained when rounding reached midnight.
        const long long days =
            static_cast<long long>(std::floor(m_dt.serial)) + (m_dayCarry ? 1 : 0);
        Put(Padded(m_dt.hour + 24 * days, p[i + 1]));
        return i + 2;
    }
    case kOpElapsedMinutes:
        Put(Padded(m_dt.TotalMinutes() + (m_dayCarry ? 1440 : 0), p[i + 1]));
        return i + 2;
    // Takes two operands, the minimum width and the stored decimals count, hence the step of 3.
    // The cast drops the fraction, which SecondsDecimals then prints.
    case kOpElapsedSeconds: {
        const double seconds = m_dt.TotalSeconds() + (m_dayCarry ? 86400 : 0);
        Put(Padded(static_cast<long long>(seconds), p[i + 1]));
        SecondsDecimals(p[i + 2]);
        return i + 3;
    }
    case kOpCurrencyBlock:
        Put(TextAt(i + 1));
        // Four more operand bytes follow the string's terminator; they are stepped over and not
        // printed.
        return i + 1 + text(i + 1) + 4;
    default:
        // Moving on by one byte keeps the loop in Run from stalling on an opcode it does not know.
        return i + 1;
    }
}

// Sets the colour, prepares the value for the section's kind, then steps through the program.
// Preparation must come first, because the opcodes only read its results. The return value is
// false only when the hashes are shown.
bool SectionRunner::Run() {
    Colour();
    const bool number = m_value.kind == FmtValue::kNumber;
    // No value of the model is infinite or NaN; one that arrives shows as
    // a serial out of range does.
    const bool finite = !number || std::isfinite(m_value.number);
    if (!finite || ((m_s.kind == kKindDate || m_s.kind == kKindTime) && number)) {
        if (!finite || !PrepareDate()) {
            FmtOutReset();
            const std::string hashes(255, '#');
            Put(hashes);
            return false;
        }
    } else if (number && m_s.kind != kKindGeneral && m_s.kind != kKindText) {
        PrepareNumber();
    }
    const std::vector<BYTE>& p = m_s.program;
    for (std::size_t i = 0; i < p.size() && p[i] != kOpEnd;)
        i = Op(i);
    return true;
}

// A section with no recognised condition accepts any number, so it catches whatever earlier
// sections refused.
bool Holds(const CWBNumFmtSection& s, double v) {
    switch (s.condition) {
    case kCondLE:
        return v <= s.conditionValue;
    case kCondGE:
        return v >= s.conditionValue;
    case kCondNE:
        return v != s.conditionValue;
    case kCondLT:
        return v < s.conditionValue;
    case kCondEQ:
        return v == s.conditionValue;
    case kCondGT:
        return v > s.conditionValue;
    default:
        return true;
    }
}

// Gives -1 when no section is in use.
int LastUsedSection(const CWBNumFmt& f) {
    int last = -1;
    for (int i = 0; i < CWBNumFmt::kSections; ++i)
        if (!f.m_sections[i].IsUnused())
            last = i;
    return last;
}
} // namespace

// Picks the section for the value and runs it. Numbers take the first section whose condition
// holds; text, and numbers under a format that starts with a text section, look for a text section
// instead.
bool CWBNumFmt::Format(const FmtValue& value) const {
    FmtOutReset();
    // Works on a copy so that the text and kind can be changed. The text may point into ownText,
    // which lives until Run has finished.
    FmtValue v = value;
    char ownText[kGeneralNumberBufferSize];
    if (v.kind == FmtValue::kNumber && (v.text == nullptr || *v.text == '\0')) {
        FormatGeneralNumber(ownText, v.number, 15, kDisplayMode);
        v.text = ownText;
    }
    if (v.text == nullptr)
        v.text = "";

    const CWBNumFmtSection* chosen = nullptr;
    if (v.kind == FmtValue::kNumber && m_sections[0].kind != kKindText) {
        for (const CWBNumFmtSection& s : m_sections) {
            // The first text or unused section ends the search, so number sections after it are
            // not reached.
            if (s.kind == kKindText || s.IsUnused())
                break;
            if (Holds(s, v.number)) {
                chosen = &s;
                break;
            }
        }
        // No condition held: the output stays empty and this still counts as success.
        if (chosen == nullptr)
            return true;
    } else {
        for (const CWBNumFmtSection& s : m_sections)
            if (s.kind == kKindText && !s.IsUnused()) {
                chosen = &s;
                break;
            }
        if (chosen == nullptr) {
            // With no text section, a General section in last place takes the text and prints it
            // as it is. Any other format lets the text through unformatted below.
            const int last = LastUsedSection(*this);
            if (last >= 0 && m_sections[last].kind == kKindGeneral)
                chosen = &m_sections[last];
        }
        if (chosen == nullptr) {
            FmtOut().Append(v.text, static_cast<int>(std::strlen(v.text)));
            return true;
        }
        // The kind must change before Run, or a General opcode would format the number again and
        // Run would apply its checks for numbers.
        if (v.kind == FmtValue::kNumber)
            v.kind = FmtValue::kText; // shown as its own text
    }
    return SectionRunner(*chosen, v).Run();
}
