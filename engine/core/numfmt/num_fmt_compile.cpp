// The format-code compiler. Codes come from files too, so every read is
// bounded by the text and bad text answers false with its offset.
#include "engine/core/numfmt/num_fmt.h"

#include "engine/core/framework/locale.h"
#include "engine/core/numfmt/format_chars.h"
#include "engine/core/numfmt/number_scan.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {
// General is not numeric here, so a placeholder behind it is refused: "General0" fails at offset
// 7.
bool IsNumericKind(int kind) {
    return kind == kKindNumber || kind == kKindCurrency || kind == kKindPercent ||
           kind == kKindFraction || kind == kKindScientific;
}

// Folds ASCII letters only, whatever the C locale; other bytes pass unchanged.
char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// An empty word never matches; otherwise a blank keyword would fit everywhere and the caller would
// advance by nothing.
bool StartsNoCase(std::string_view text, std::size_t pos, std::string_view word) {
    if (word.empty() || pos + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Fold(text[pos + i]) != Fold(word[i]))
            return false;
    return true;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Compiles one section, one token per turn of Run's loop. m_pos refers to the caller's position,
// so every step that succeeds must move it on, and the next section starts where this one stopped.
// The program is written straight into the caller's section, which therefore keeps its partial
// contents after a failure. Bytes that depend on later text are remembered as offsets, not
// pointers, because the vector may reallocate as it grows.
class SectionCompiler {
public:
    SectionCompiler(std::string_view text, std::size_t& pos, int mode, CWBNumFmtSection& s)
        : m_text(text), m_pos(pos), m_chars(FormatChars(mode)), m_tokens(FormatTokens()), m_s(s) {}

    // Compiles up to ";" or the end; false with m_error at the fault.
    bool Run();
    bool EndedWithSemicolon() const { return m_semicolon; }
    std::size_t Error() const { return m_error; }

private:
    bool Fail(std::size_t at) {
        m_error = at;
        return false;
    }
    char Ch(FmtChar which) const { return m_chars[which]; }
    bool At(std::size_t pos, FmtChar which) const {
        return pos < m_text.size() && m_text[pos] == Ch(which);
    }
    void Emit(BYTE b) { m_s.program.push_back(b); }
    void EmitText(std::string_view t) {
        m_s.program.insert(m_s.program.end(), t.begin(), t.end());
        Emit(0);
    }
    // Time wins over date: a section with both parts, such as "yyyy h", is of the time kind.
    void SetKindForDate() { m_s.kind = (m_s.flags & kSecTimePart) ? kKindTime : kKindDate; }
    bool DateAllowed() const {
        return m_s.kind == kKindEmpty || m_s.kind == kKindDate || m_s.kind == kKindTime;
    }
    // The month opcode is already in the program; only the date flag was held back until the code
    // proved to be a month.
    void DecidePendingMonth() {
        if (m_pendingMonth < 0)
            return;
        m_pendingMonth = -1;
        m_s.flags |= kSecDatePart;
    }
    // A pending month written as "mm" or "m" becomes the minute.
    void PendingToMinute() {
        // The opcode is swapped in place and neither form has operands, so the offsets kept in
        // m_hourBytes stay right.
        BYTE& op = m_s.program[static_cast<std::size_t>(m_pendingMonth)];
        op = op == kOpMonth2 ? kOpMinute2 : kOpMinute;
        m_pendingMonth = -1;
        m_s.flags |= kSecTimePart;
        SetKindForDate();
    }
    // A pending month becomes the minute only while the section has no date part: in "m s" the "m"
    // is a minute, in "yyyy m s" it stays a month.
    void TimeCodeSeen() {
        if (m_pendingMonth >= 0 && !(m_s.flags & kSecDatePart))
            PendingToMinute();
        m_s.flags |= kSecTimePart;
        m_s.kind = kKindTime;
    }

    bool Placeholder(BYTE op, std::size_t at);
    bool FixedDenominatorDigit(std::size_t at);
    bool Bracket(std::size_t at);
    bool CurrencyBlock(std::size_t at);
    int Condition(std::size_t& p);
    int Colour(std::size_t& p, std::size_t at, bool& failed);
    bool Elapsed(std::size_t& p, std::size_t at, bool& matched);
    bool Keyword(std::size_t at, bool& matched);
    int SecondsDecimals(std::size_t& p) const;
    bool Finish(std::size_t at);

    std::string_view m_text;
    std::size_t& m_pos;
    const FormatCharTable& m_chars;
    const FormatKeywords& m_tokens;
    CWBNumFmtSection& m_s;
    std::size_t m_error = 0;
    bool m_semicolon = false;

    // The group that the next placeholder counts in: 0 integer, 1 decimals or numerator, 2
    // exponent or denominator. It never goes back down within a section.
    int m_group = 0;
    std::vector<std::size_t> m_intRun; // group bytes of the placeholders just read
    char m_prevPlaceholder = 0;        // '0' or '#' read just before, else 0
    // Set behind a fraction bar; from then on the digits 1 to 9 spell a fixed denominator instead
    // of standing as literals.
    bool m_afterBar = false;
    bool m_readingFixed = false;
    bool m_denominatorPlaceholders = false;
    long long m_fixed = 0;
    int m_pendingMonth = -1; // program offset of an undecided "mm" or "m"
    // Literals and separators leave this set, which is how the "mm" of "h:mm" is known to be
    // minutes.
    bool m_lastWasHour = false;
    bool m_amPm = false;
    std::vector<std::size_t> m_hourBytes;
    // The smallest non-zero count of decimals among the seconds codes, or -1 while there is none.
    int m_secondsDecimals = -1;
};

// Writes a placeholder as two bytes, the opcode and its group. A denominator is either
// placeholders or a fixed number, so "0/4#" fails at offset 3.
bool SectionCompiler::Placeholder(BYTE op, std::size_t at) {
    if (!IsNumericKind(m_s.kind)) {
        if (m_s.kind != kKindEmpty)
            return Fail(at);
        m_s.kind = kKindNumber;
    }
    if (m_afterBar) {
        if (m_fixed > 0)
            return Fail(at);
        m_denominatorPlaceholders = true;
    }
    Emit(op);
    // The size before the emit is the offset the group byte is about to take; a fraction bar may
    // rewrite that byte later.
    if (m_group == 0)
        m_intRun.push_back(m_s.program.size());
    Emit(static_cast<BYTE>(m_group));
    ++m_s.groups[m_group].count;
    return true;
}

// Adds one digit to the fixed denominator, so "0/16" gives 1 and then 16. The limit is checked at
// every digit, which keeps the value within 32 bits.
bool SectionCompiler::FixedDenominatorDigit(std::size_t at) {
    if (m_denominatorPlaceholders)
        return Fail(at);
    m_fixed = m_fixed * 10 + (m_text[at] - '0');
    if (m_fixed > 99'999'999)
        return Fail(at);
    m_s.denominator = static_cast<std::int32_t>(m_fixed);
    m_readingFixed = true;
    return true;
}

// Counts up to three zeros behind a decimal point. p moves only when there is at least one: "s.00"
// answers 2, while the point of a bare "s." is left for Run to read.
int SectionCompiler::SecondsDecimals(std::size_t& p) const {
    if (!At(p, kFcDecimal))
        return 0;
    std::size_t q = p + 1;
    int zeros = 0;
    while (zeros < 3 && At(q, kFcZero)) {
        ++q;
        ++zeros;
    }
    if (zeros > 0)
        p = q;
    return zeros;
}

// Reads a symbol and an optional hexadecimal code between "[$" and the closing bracket.
// "[$USD-409]" yields the opcode, "USD" with its zero, and the bytes 09 04 00 00.
bool SectionCompiler::CurrencyBlock(std::size_t at) {
    std::size_t p = at + 2; // behind "[$"
    std::size_t start = p;
    while (p < m_text.size() && m_text[p] != '-' && m_text[p] != Ch(kFcClose))
        ++p;
    if (p >= m_text.size())
        return Fail(p);
    std::string_view symbol = m_text.substr(start, p - start);
    std::uint32_t code = 0;
    if (m_text[p] == '-') {
        ++p;
        int digits = 0;
        while (p < m_text.size() && m_text[p] != Ch(kFcClose)) {
            // Eight hexadecimal digits fill the 32-bit code; a ninth would push the first one out.
            if (!IsHexDigit(m_text[p]) || ++digits > 8)
                return Fail(p);
            char c = Fold(m_text[p]);
            code = code * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
            ++p;
        }
        if (p >= m_text.size())
            return Fail(p);
    }
    if (m_s.kind != kKindEmpty && !IsNumericKind(m_s.kind))
        return Fail(at);
    // Percent, fraction and scientific sections keep their kind; the currency only claims an empty
    // or plain number section.
    if (m_s.kind == kKindEmpty || m_s.kind == kKindNumber)
        m_s.kind = kKindCurrency;
    Emit(kOpCurrencyBlock);
    EmitText(symbol);
    // The code goes out lowest byte first.
    for (int i = 0; i < 4; ++i)
        Emit(static_cast<BYTE>(code >> (8 * i)));
    m_pos = p + 1;
    return true;
}

// The longest of count words at p, compared without case: its index (p
// moves behind it), or -1.
int LongestWord(std::string_view text, std::size_t& p, const std::string* words, int count) {
    // Comparing lengths makes "<=" win over "<" whatever the table order; on equal lengths the
    // earlier word stays. Without a match bestLength is 0 and p does not move.
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < count; ++i) {
        if (words[i].size() > bestLength && StartsNoCase(text, p, words[i])) {
            best = i;
            bestLength = words[i].size();
        }
    }
    p += bestLength;
    return best;
}

// A condition operator at p: its index, or -1.
int SectionCompiler::Condition(std::size_t& p) {
    return LongestWord(m_text, p, m_tokens.conditions, kConditionTokens);
}

// Answers the colour's index even when it fails, so that Bracket can tell a faulty colour,
// reported through failed and m_error, from a bracket that holds no colour at all.
int SectionCompiler::Colour(std::size_t& p, std::size_t at, bool& failed) {
    failed = false;
    const int best = LongestWord(m_text, p, m_tokens.colours, kColourNames);
    if (best < 0)
        return -1;
    if (m_s.flags & kSecColour) {
        failed = true;
        Fail(at);
        return best;
    }
    // The numbered form takes 1 to 56 and stores one less: "[Color12]" leaves 11 in colourNumber.
    if (best == kNumberedColour) {
        int n = 0;
        std::size_t digits = 0;
        while (p < m_text.size() && m_text[p] >= '0' && m_text[p] <= '9' && digits < 3) {
            n = n * 10 + (m_text[p++] - '0');
            ++digits;
        }
        if (digits == 0 || n < 1 || n > 56) {
            failed = true;
            Fail(p);
            return best;
        }
        m_s.colourNumber = static_cast<WORD>(n - 1);
    }
    m_s.colour = best;
    m_s.flags |= kSecColour;
    return best;
}

// Recognises a run of one time letter that reaches the closing bracket, as in "[hh]". True with
// matched unset means that the bracket is something else; false means a real elapsed code in a
// section that cannot hold dates.
bool SectionCompiler::Elapsed(std::size_t& p, std::size_t at, bool& matched) {
    matched = false;
    if (p >= m_text.size())
        return true;
    const char letter = Fold(m_text[p]);
    BYTE op;
    if (letter == Fold(Ch(kFcHour)))
        op = kOpElapsedHours;
    else if (letter == Fold(Ch(kFcMinute)))
        op = kOpElapsedMinutes;
    else if (letter == Fold(Ch(kFcSecond)))
        op = kOpElapsedSeconds;
    else
        return true;
    std::size_t q = p;
    int width = 0;
    // The width is stored in one byte, so the count stops at 255; a longer run then misses the
    // closing bracket and is no match.
    while (q < m_text.size() && Fold(m_text[q]) == letter && width < 255) {
        ++q;
        ++width;
    }
    if (!At(q, kFcClose))
        return true;
    matched = true;
    if (!DateAllowed())
        return Fail(at);
    p = q + 1;
    TimeCodeSeen();
    Emit(op);
    Emit(static_cast<BYTE>(width));
    // Decimals of elapsed seconds stand behind the bracket: "[ss].00" writes the opcode, width 2
    // and decimals 2.
    if (op == kOpElapsedSeconds) {
        int decimals = SecondsDecimals(p);
        Emit(static_cast<BYTE>(decimals));
        if (decimals > 0 && (m_secondsDecimals < 0 || decimals < m_secondsDecimals))
            m_secondsDecimals = decimals;
    }
    m_lastWasHour = op == kOpElapsedHours;
    return true;
}

// Tries the bracket's meanings in turn: currency block, condition, colour, elapsed time. Each try
// works on a copy of the position, so one that does not fit leaves nothing behind for the next. A
// bracket that fits none of them fails at its opening character.
bool SectionCompiler::Bracket(std::size_t at) {
    std::size_t p = at + 1;
    if (p >= m_text.size())
        return Fail(at);
    if (m_text[p] == '$')
        return CurrencyBlock(at);

    std::size_t q = p;
    int op = Condition(q);
    if (op >= 0) {
        // A section takes one condition and a text section none; Run refuses "@" behind a
        // condition, which covers the other order.
        if ((m_s.flags & kSecCondition) || m_s.kind == kKindText)
            return Fail(at);
        while (q < m_text.size() && m_text[q] == ' ')
            ++q;
        const std::size_t start = q;
        std::size_t end = q;
        while (end < m_text.size() && m_text[end] != Ch(kFcClose))
            ++end;
        if (end >= m_text.size())
            return Fail(end);
        // Blanks, a sign, digits, a point and an exponent: a plain number.
        std::string number(m_text.substr(start, end - start));
        // ParsePlainNumber is handed a '.', so the table's own decimal character is replaced
        // first: with a comma as that character, "[>1,5]" compares with 1.5.
        for (char& c : number)
            if (c == Ch(kFcDecimal))
                c = '.';
        CWBPlainNumber plain;
        if (number.empty() || !ParsePlainNumber(number.c_str(), &plain))
            return Fail(start);
        const double value = plain.value;
        m_s.condition = op;
        m_s.conditionValue = value;
        m_s.flags |= kSecCondition;
        m_pos = end + 1;
        return true;
    }

    q = p;
    bool failed = false;
    if (Colour(q, at, failed) >= 0) {
        if (failed)
            return false;
        if (!At(q, kFcClose))
            return Fail(q);
        m_pos = q + 1;
        return true;
    }

    q = p;
    bool matched = false;
    if (!Elapsed(q, at, matched))
        return false;
    if (matched) {
        m_pos = q;
        return true;
    }
    return Fail(at);
}

// Date, time and AM/PM keywords, the longest match winning.
bool SectionCompiler::Keyword(std::size_t at, bool& matched) {
    // Leaving matched unset with a true answer tells Run to treat the character as a literal.
    matched = false;
    const Locale& locale = TheLocale();
    enum Family { kDate, kHour, kSecond, kAmPm };
    struct Candidate {
        Family family;
        int index; // date token index, or the opcode
        std::size_t length;
    } best{kDate, -1, 0};
    // Only a strictly longer word replaces the best one, so among words of equal length the first
    // one offered is kept.
    auto consider = [&](Family f, int index, std::string_view word) {
        if (word.size() > best.length && StartsNoCase(m_text, at, word))
            best = {f, index, word.size()};
    };
    for (int i = 0; i < kDateTokens; ++i)
        consider(kDate, i, m_tokens.dateTokens[i]);
    consider(kDate, kDateTokens + 9, "y"); // a lone "y" is "yy"
    if (locale.m_moreFlags & Locale::kLanguageFlag3) {
        // These indexes are opcode distances from kOpMonthName, 15 and 16, so they follow directly
        // on the 15 date tokens and need no mapping later.
        consider(kDate, kOpDayName2 - kOpMonthName, "aaaa");
        consider(kDate, kOpDayAbbr2 - kOpMonthName, "aaa");
    }
    // The minute tokens are not offered here: minutes arrive as the month tokens "mm" and "m" and
    // are told apart by what stands around them.
    consider(kHour, kOpHour2, m_tokens.timeTokens[0]);
    consider(kHour, kOpHour, m_tokens.timeTokens[1]);
    consider(kSecond, kOpSecond2, m_tokens.timeTokens[4]);
    consider(kSecond, kOpSecond2, "ss"); // either spelling: two-digit seconds
    consider(kSecond, kOpSecond, m_tokens.timeTokens[5]);
    consider(kAmPm, kOpAmPm, "AM/PM");
    consider(kAmPm, kOpAP, "A/P");
    // The size test drops the case where both names are empty, as the bare "/" left over would
    // match every slash.
    std::string regional = std::string(locale.m_am) + "/" + locale.m_pm;
    if (regional != "AM/PM" && regional.size() > 1)
        consider(kAmPm, kOpRegionalAmPm, regional);
    if (best.index < 0)
        return true;

    matched = true;
    if (!DateAllowed())
        return Fail(at);
    std::size_t p = at + best.length;
    switch (best.family) {
    case kDate: {
        // The marker 24 of a lone "y" must return to 9, the "yy" entry, before it is turned into
        // an opcode; 9 + 24 would be 33, which is kOpAP.
        int index = best.index == kDateTokens + 9 ? 9 : best.index;
        BYTE op = static_cast<BYTE>(kOpMonthName + index);
        const bool monthOrMinute = op == kOpMonth2 || op == kOpMonth;
        // Directly after an hour the month code is a minute at once, and nothing is left pending.
        if (monthOrMinute && m_lastWasHour) {
            Emit(op == kOpMonth2 ? kOpMinute2 : kOpMinute);
            m_s.flags |= kSecTimePart;
        } else if (monthOrMinute) {
            // Only one month can be pending, so an earlier one is settled as a month before this
            // one takes its place. The date flag is not set yet, because TimeCodeSeen reads it to
            // decide what the code means.
            DecidePendingMonth();
            m_pendingMonth = static_cast<int>(m_s.program.size());
            Emit(op);
        } else {
            DecidePendingMonth();
            Emit(op);
            m_s.flags |= kSecDatePart;
        }
        SetKindForDate();
        m_lastWasHour = false;
        break;
    }
    case kHour:
        TimeCodeSeen();
        Emit(static_cast<BYTE>(best.index));
        // The operand starts as 0 and its offset is kept, since an AM/PM designator may still
        // follow.
        m_hourBytes.push_back(m_s.program.size());
        Emit(0);
        m_lastWasHour = true;
        break;
    case kSecond: {
        TimeCodeSeen();
        Emit(static_cast<BYTE>(best.index));
        int decimals = SecondsDecimals(p);
        Emit(static_cast<BYTE>(decimals));
        if (decimals > 0 && (m_secondsDecimals < 0 || decimals < m_secondsDecimals))
            m_secondsDecimals = decimals;
        m_lastWasHour = false;
        break;
    }
    case kAmPm: {
        TimeCodeSeen();
        // The designators are copied from the code itself, so "am/pm" keeps its lower case in the
        // program.
        std::string_view word = m_text.substr(at, best.length);
        std::size_t slash = word.find('/');
        Emit(static_cast<BYTE>(best.index));
        EmitText(word.substr(0, slash));
        EmitText(word.substr(slash + 1));
        m_amPm = true;
        m_lastWasHour = false;
        break;
    }
    }
    m_pos = p;
    return true;
}

// Settles what only the whole section can tell and closes the program. A fraction bar without a
// denominator fails here, so "0/" answers offset 2.
bool SectionCompiler::Finish(std::size_t at) {
    if (m_s.kind == kKindFraction && m_s.groups[2].count == 0 && m_s.denominator == 0)
        return Fail(at);
    DecidePendingMonth();
    if (m_s.flags & (kSecDatePart | kSecTimePart))
        SetKindForDate();
    // A section of nothing but a colour or a condition, such as "[Red]", shows its value as
    // General. A wholly empty one keeps kKindEmpty and just gets kOpEnd, which still sets it apart
    // from an unused section.
    if (m_s.program.empty() && (m_s.flags & (kSecColour | kSecCondition))) {
        Emit(kOpGeneral);
        m_s.kind = kKindGeneral;
    }
    if (m_s.kind != kKindNumber && m_s.kind != kKindCurrency && m_s.kind != kKindPercent)
        m_s.scale = 0;
    // Every hour of a section with AM/PM reads the 12-hour clock, wherever
    // the designator stands.
    if (m_amPm)
        for (std::size_t b : m_hourBytes)
            m_s.program[b] = 1;
    // One to three decimals fit the two flag bits: 2 becomes 0x0200.
    if (m_secondsDecimals > 0)
        m_s.flags = static_cast<WORD>(m_s.flags | (m_secondsDecimals << kSecSecondsShift));
    Emit(kOpEnd);
    return true;
}

// Reads the section token by token. The first test that fits takes the character, so their order
// is part of the grammar: escapes and quotes come before the currency sign, General and the
// keywords, and what nothing claims becomes a literal.
bool SectionCompiler::Run() {
    const Locale& locale = TheLocale();
    const std::string_view currency = locale.m_currency;
    while (m_pos < m_text.size()) {
        const std::size_t at = m_pos;
        const char c = m_text[at];
        // Both marks describe only the token just before this one, so they are copied and cleared
        // on every turn.
        const char prevPlaceholder = m_prevPlaceholder;
        const bool prevFixed = m_readingFixed;
        m_prevPlaceholder = 0;
        m_readingFixed = false;
        if (c == ';') {
            ++m_pos;
            m_semicolon = true;
            break;
        }
        // A zero only continues a number already begun: "0/10" has the fixed denominator 10, while
        // the last zero of "0/0" is a placeholder.
        if (m_afterBar && ((c >= '1' && c <= '9') || (c == '0' && prevFixed))) {
            if (!FixedDenominatorDigit(at))
                return false;
            ++m_pos;
            continue;
        }
        if (c == Ch(kFcZero) || c == Ch(kFcHash) || c == Ch(kFcQuestion)) {
            BYTE op = c == Ch(kFcZero) ? kOpZero : (c == Ch(kFcHash) ? kOpHash : kOpQuestion);
            if (!Placeholder(op, at))
                return false;
            if (op != kOpQuestion)
                m_prevPlaceholder = c;
            m_lastWasHour = false;
            ++m_pos;
            continue;
        }
        // Taking the run away here ends it at any token that is not a placeholder, so a fraction
        // bar finds only the placeholders directly before it.
        std::vector<std::size_t> intRun; // non-empty right after integer placeholders
        intRun.swap(m_intRun);
        if (c == Ch(kFcPercent)) {
            Emit(kOpPercent);
            m_s.flags |= kSecPercent;
            // A percent sign lowers the scale by 2 and a scaling comma raises it by 3, so "0,%"
            // ends at 1.
            m_s.scale = static_cast<SHORT>(m_s.scale - 2);
            if (m_s.kind == kKindEmpty || m_s.kind == kKindNumber)
                m_s.kind = kKindPercent;
            ++m_pos;
            continue;
        }
        // Outside a numeric section the letter falls through to the keywords, where "e" is a date
        // token. Inside one, a sign must follow at once: "0E0" fails at offset 1.
        if (Fold(c) == Fold(Ch(kFcExponent)) && IsNumericKind(m_s.kind)) {
            const bool plus = At(at + 1, kFcPlus);
            if (!plus && !At(at + 1, kFcMinus))
                return Fail(at);
            Emit(kOpExponent);
            // "0e+0" stores 3: 1 for the lower-case letter and 2 for the plus.
            Emit(static_cast<BYTE>((c != Ch(kFcExponent) ? 1 : 0) | (plus ? 2 : 0)));
            m_s.kind = kKindScientific;
            m_group = 2;
            m_pos += 2;
            continue;
        }
        if (c == Ch(kFcFraction) && m_s.kind == kKindNumber && m_group == 0 && !m_afterBar &&
            !intRun.empty()) {
            // The run before the bar turns out to be the numerator and moves from group 0 to group
            // 1. In "# ?/?" the "#" stays the whole number, the first "?" is rewritten to group 1
            // and the last "?" counts in group 2.
            for (std::size_t b : intRun)
                m_s.program[b] = 1;
            const WORD moved = static_cast<WORD>(intRun.size());
            m_s.groups[0].count = static_cast<WORD>(m_s.groups[0].count - moved);
            m_s.groups[1].count = static_cast<WORD>(m_s.groups[1].count + moved);
            Emit(kOpFraction);
            m_s.kind = kKindFraction;
            m_group = 2;
            m_afterBar = true;
            ++m_pos;
            continue;
        }
        if (c == Ch(kFcEscape)) {
            if (at + 1 >= m_text.size())
                return Fail(at);
            Emit(kOpChar);
            Emit(static_cast<BYTE>(m_text[at + 1]));
            m_pos += 2;
            continue;
        }
        if (c == Ch(kFcQuote)) {
            std::size_t close = m_text.find(Ch(kFcQuote), at + 1);
            if (close == std::string_view::npos)
                return Fail(at);
            std::string_view literal = m_text.substr(at + 1, close - at - 1);
            // Quoted text equal to the locale's currency compiles to the currency opcode, just as
            // the unquoted sign does further down.
            if (!currency.empty() && literal == currency) {
                Emit(kOpCurrency);
                if (m_s.kind == kKindEmpty || m_s.kind == kKindNumber)
                    m_s.kind = kKindCurrency;
            } else {
                Emit(kOpText);
                EmitText(literal);
            }
            m_pos = close + 1;
            continue;
        }
        if (c == Ch(kFcAt)) {
            if ((m_s.kind != kKindEmpty && m_s.kind != kKindText) || m_s.HasCondition())
                return Fail(at);
            m_s.kind = kKindText;
            Emit(kOpAt);
            ++m_pos;
            continue;
        }
        if (c == Ch(kFcFill) || c == Ch(kFcSkip)) {
            const bool fill = c == Ch(kFcFill);
            if (at + 1 >= m_text.size())
                return Fail(at);
            if (fill && (m_s.flags & kSecFill))
                return Fail(at);
            if (fill)
                m_s.flags |= kSecFill;
            Emit(fill ? kOpFill : kOpSkip);
            Emit(static_cast<BYTE>(m_text[at + 1]));
            m_pos += 2;
            continue;
        }
        if (c == Ch(kFcOpen)) {
            // Bracket moves m_pos itself.
            if (!Bracket(at))
                return false;
            continue;
        }
        // Without a date code before it the separator falls through and can end as a literal.
        // Behind a pending month it settles the question, so the "m" of "m/d" is a month.
        if (c == Ch(kFcDateSep) && ((m_s.flags & kSecDatePart) || m_pendingMonth >= 0)) {
            DecidePendingMonth();
            Emit(kOpDateSep);
            ++m_pos;
            continue;
        }
        if (c == Ch(kFcTimeSep)) {
            // The sum shows that the month code is the last byte written. Then the separator makes
            // it a minute even in a section with a date part, as in "d mm:ss".
            if (m_pendingMonth >= 0 && m_pendingMonth + 1 == static_cast<int>(m_s.program.size()))
                PendingToMinute();
            if (m_s.flags & kSecTimePart)
                Emit(kOpTimeSep);
            else {
                Emit(kOpChar);
                Emit(static_cast<BYTE>(c));
            }
            ++m_pos;
            continue;
        }
        if (!currency.empty() && m_text.substr(at, currency.size()) == currency) {
            Emit(kOpCurrency);
            if (m_s.kind == kKindEmpty || m_s.kind == kKindNumber)
                m_s.kind = kKindCurrency;
            m_pos += currency.size();
            continue;
        }
        if (c == Ch(kFcDecimal)) {
            Emit(kOpDecimal);
            // Only the first point of the integer part opens the decimals; later ones are written
            // without changing the group.
            if (m_group == 0) {
                m_s.groups[1].flags |= kGroupPoint;
                m_group = 1;
            }
            ++m_pos;
            continue;
        }
        if (c == Ch(kFcThousands) && prevPlaceholder != 0) {
            // A comma between integer placeholders asks for digit grouping, as in "#,##0"; commas
            // with no placeholder behind them scale by 3 each, so "0,," gives 6.
            const bool beforeDigit = At(at + 1, kFcZero) || At(at + 1, kFcHash);
            if (beforeDigit && m_group == 0) {
                m_s.groups[0].flags |= kGroupThousands;
                // The run is handed back so that the comma does not split it for a later fraction
                // bar.
                m_intRun = std::move(intRun);
                m_prevPlaceholder = 0;
                ++m_pos;
                continue;
            }
            if (!beforeDigit) {
                std::size_t p = at;
                while (p < m_text.size() && m_text[p] == Ch(kFcThousands)) {
                    m_s.scale = static_cast<SHORT>(m_s.scale + 3);
                    ++p;
                }
                m_pos = p;
                continue;
            }
        }
        // General is accepted only while the section has no kind yet.
        if (m_s.kind == kKindEmpty && StartsNoCase(m_text, at, m_tokens.general)) {
            Emit(kOpGeneral);
            m_s.kind = kKindGeneral;
            m_pos += m_tokens.general.size();
            continue;
        }
        bool matched = false;
        if (!Keyword(at, matched))
            return false;
        if (matched)
            continue;
        // Literals are stored byte by byte, so a multi-byte character takes several kOpChar
        // entries.
        Emit(kOpChar);
        Emit(static_cast<BYTE>(c));
        ++m_pos;
    }
    return Finish(m_pos);
}

CWBNumFmtSection GeneralSection() {
    CWBNumFmtSection s;
    s.kind = kKindGeneral;
    s.condition = kCondOtherwise;
    s.program = {kOpGeneral, kOpEnd};
    return s;
}

// Leaves the kSecCondition flag alone, so HasCondition goes on telling which conditions the code
// itself wrote.
void SetCondition(CWBNumFmtSection& s, int op, double value) {
    s.condition = op;
    s.conditionValue = value;
}

// Puts a General section at index `at`; the sections behind move up one.
void InsertGeneral(CWBNumFmtSection* s, int at) {
    // Copying from the back keeps each section intact until it has moved. Insertions happen with
    // at most three sections in use, so the one that drops off the end is unused.
    for (int i = CWBNumFmt::kSections - 1; i > at; --i)
        s[i] = s[i - 1];
    s[at] = GeneralSection();
}

// Positive, negative and the rest: the third section needs nothing here, as Compile already gave
// it kCondOtherwise unless it has its own condition.
void ThreeSectionRule(CWBNumFmtSection* s) {
    if (!s[0].HasCondition())
        SetCondition(s[0], kCondGT, 0);
    if (!s[1].HasCondition())
        SetCondition(s[1], kCondLT, 0);
}

// Completes the conditions after the last section; false when the fourth
// section may not stand there. A text section at the end stands aside, so
// "0.00;@" keeps its one number section for every number.
bool CompleteConditions(CWBNumFmtSection* s, int count) {
    int numeric = count;
    if (count == 4) {
        // An empty fourth section, as in "0;0;0;", counts as a text section.
        if (s[3].kind == kKindEmpty)
            s[3].kind = kKindText;
        else if (s[3].kind != kKindText && s[3].kind != kKindGeneral)
            return false;
        numeric = 3;
    } else if (s[count - 1].kind == kKindText) {
        numeric = count - 1;
    }
    // A single conditional section gets a General one behind it, so in "[>5]0" the value 3 still
    // has a section.
    if (numeric == 1) {
        if (!s[0].HasCondition())
            s[0].condition = kCondOtherwise;
        else
            InsertGeneral(s, 1);
    } else if (numeric == 2) {
        const bool first = s[0].HasCondition();
        const bool second = s[1].HasCondition();
        // Two plain sections split at zero, with zero in the first. If only the second has a
        // condition, the first takes the numbers above zero and an added General section takes the
        // rest.
        if (!first && !second) {
            SetCondition(s[0], kCondGE, 0);
            SetCondition(s[1], kCondLT, 0);
        } else if (!first) {
            SetCondition(s[0], kCondGT, 0);
            InsertGeneral(s, 2);
        } else if (!second) {
            // Behind "[>=0]" the second section is given the negative numbers explicitly; behind
            // any other condition, such as "[>100]", it takes whatever is left.
            const bool nonNegative = s[0].condition == kCondGE && s[0].conditionValue == 0;
            if (nonNegative)
                SetCondition(s[1], kCondLT, 0);
            else
                s[1].condition = kCondOtherwise;
        } else {
            InsertGeneral(s, 2);
        }
    } else if (numeric == 3) {
        ThreeSectionRule(s);
    }
    return true;
}
} // namespace

// Clears the format, compiles sections until one ends without a semicolon, then completes their
// conditions. A null or overlong code fails at offset 0 with the format left empty.
bool CWBNumFmt::Compile(const char* code, int* errorPos, int mode) {
    Clear();
    auto fail = [&](std::size_t at) {
        if (errorPos != nullptr)
            *errorPos = static_cast<int>(at);
        return false;
    };
    if (code == nullptr)
        return fail(0);
    const std::size_t length = std::strlen(code);
    if (length >= kMaxCodeBytes)
        return fail(0);
    const std::string_view text(code, length);

    std::size_t pos = 0;
    int count = 0;
    std::size_t fourthStart = 0;
    while (true) {
        // Reached when the fourth section ended with a semicolon, which would open a fifth.
        if (count == kSections)
            return fail(pos);
        // Nothing may follow a text section: "@;0" fails at offset 2.
        if (count > 0 && m_sections[count - 1].kind == kKindText)
            return fail(pos);
        CWBNumFmtSection& s = m_sections[count];
        // Set before the section is compiled, so that a condition written in it replaces this
        // default.
        if (count >= 2)
            s.condition = kCondOtherwise;
        if (count == 3)
            fourthStart = pos;
        SectionCompiler compiler(text, pos, mode, s);
        const bool ok = compiler.Run();
        ++count;
        if (!ok)
            return fail(compiler.Error());
        if (!compiler.EndedWithSemicolon())
            break;
    }
    if (!CompleteConditions(m_sections, count))
        return fail(fourthStart);
    // Sections of literals alone, or with nothing in them, become number sections. This must
    // follow CompleteConditions, which still needs to see an empty fourth section as kKindEmpty.
    for (CWBNumFmtSection& s : m_sections) {
        if (!s.IsUnused() && s.kind == kKindEmpty)
            s.kind = kKindNumber;
    }
    // The text is kept only after success and only in modes 1 and 2, so m_code never holds a code
    // written with regional characters.
    if (IsFixedMode(mode))
        m_code = CString(std::string(text));
    return true;
}
