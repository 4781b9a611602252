// Writes a compiled format back as code text.
#include "engine/core/numfmt/num_fmt.h"

#include "engine/core/framework/locale.h"
#include "engine/core/numfmt/format_chars.h"
#include "engine/core/numfmt/general_number.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace {
// Holds the state for writing one section. Scan must run before Op, since Placeholder relies on
// the marks, the percent count and the last number placeholder that Scan finds. The counters are
// not reset between runs, so each section needs a fresh writer, as ToText makes one.
class SectionWriter {
public:
    SectionWriter(const CWBNumFmtSection& s, int mode, std::string& out)
        : m_s(s), m_mode(mode), m_t(FormatChars(mode)), m_k(FormatTokens()), m_out(out) {}

    void Run() {
        Prefix();
        Scan();
        const std::vector<BYTE>& p = m_s.program;
        std::size_t i = 0;
        // The walk ends at kOpEnd or at the end of the bytes, so a program without an end mark
        // stops too.
        while (i < p.size() && p[i] != kOpEnd)
            i = Op(i);
    }

private:
    void Put(char c) { m_out.push_back(c); }
    void Put(const std::string& text) { m_out += text; }
    void Put(const char* text) { m_out += text; }
    const char* TextAt(std::size_t i) const {
        return reinterpret_cast<const char*>(m_s.program.data() + i);
    }

    void Prefix() {
        if (m_s.flags & kSecColour) {
            Put(m_t[kFcOpen]);
            Put(m_k.colours[m_s.colour]);
            // The colour number is stored from zero and written from one: a stored 0 is written as
            // 1.
            if (m_s.colour == kNumberedColour)
                Put(std::to_string(m_s.colourNumber + 1));
            Put(m_t[kFcClose]);
        }
        if (m_s.HasCondition()) {
            Put(m_t[kFcOpen]);
            Put(m_k.conditions[m_s.condition]);
            char number[kGeneralNumberBufferSize];
            FormatGeneralNumber(number, m_s.conditionValue, 15, m_mode);
            Put(number);
            Put(m_t[kFcClose]);
        }
    }

    // Integer placeholders, the last placeholder of the number, percents,
    // and where a thousands mark may stand: only between two "0" or "#"
    // integer placeholders, since anywhere else it would read as a scale.
    void Scan() {
        const std::vector<BYTE>& p = m_s.program;
        std::vector<int> remaining;
        for (std::size_t i = 0; i < p.size() && p[i] != kOpEnd; i = Next(i)) {
            if (p[i] >= kOpZero && p[i] <= kOpQuestion) {
                // The byte after a placeholder's opcode tells where it stands: 0 counts as an
                // integer place, and only 0 or 1 can carry the scale marks.
                if (p[i + 1] == 0)
                    ++m_intTotal;
                // Scale marks follow the last "0" or "#": after "?" a mark is a literal.
                if (p[i + 1] <= 1 && p[i] != kOpQuestion)
                    m_lastNumber = i;
            }
            if (p[i] == kOpPercent)
                ++m_percents;
        }
        // Counting down makes `left` the number of integer placeholders still to the right of i.
        // The four in "#,##0" give left = 3 at the first, so the mark goes behind it; seven
        // placeholders get marks behind the first (6) and the fourth (3).
        int left = m_intTotal;
        for (std::size_t i = 0; i < p.size() && p[i] != kOpEnd; i = Next(i)) {
            if (p[i] < kOpZero || p[i] > kOpQuestion || p[i + 1] != 0)
                continue;
            --left;
            const std::size_t n = Next(i);
            // The bound on n + 1 comes before the reads of p[n] and p[n + 1], as this placeholder
            // may be the last opcode.
            const bool between = p[i] != kOpQuestion && n + 1 < p.size() &&
                                 (p[n] == kOpZero || p[n] == kOpHash) && p[n + 1] == 0;
            if (!between)
                continue;
            // The first gap that misses a multiple of 3 is kept as a fallback. With two
            // placeholders left is 1, no regular mark is found, and the fallback gives "#,#".
            if (left > 0 && left % 3 == 0)
                m_marks.push_back(i);
            else if (m_firstGap == kNone)
                m_firstGap = i;
        }
        // Grouping must show somewhere even when no mark falls on a multiple of 3.
        if (m_marks.empty() && m_firstGap != kNone)
            m_marks.push_back(m_firstGap);
    }

    // The offset of the next opcode.
    std::size_t Next(std::size_t i) const {
        // Scan and Op both step by these sizes. An opcode that gains operand bytes needs a case
        // here, or the default step of 1 would land on the operand and take it for an opcode.
        const std::vector<BYTE>& p = m_s.program;
        switch (p[i]) {
        case kOpZero:
        case kOpHash:
        case kOpQuestion:
        case kOpExponent:
        case kOpHour2:
        case kOpHour:
        case kOpSecond2:
        case kOpSecond:
        case kOpChar:
        case kOpFill:
        case kOpSkip:
        case kOpElapsedHours:
        case kOpElapsedMinutes:
            return i + 2;
        // Two operand bytes follow: the letter count and the number of decimals.
        case kOpElapsedSeconds:
            return i + 3;
        case kOpText:
            // Opcode, text and terminator: "AB" takes 1 + 2 + 1 = 4 bytes.
            return i + 1 + std::strlen(TextAt(i + 1)) + 1;
        case kOpAmPm:
        case kOpAP:
        case kOpRegionalAmPm: {
            // Two terminated strings lie back to back, and j is the start of the second.
            std::size_t j = i + 1 + std::strlen(TextAt(i + 1)) + 1;
            return j + std::strlen(TextAt(j)) + 1;
        }
        case kOpCurrencyBlock:
            // The last 4 bytes are the code that Op puts together behind the symbol.
            return i + 1 + std::strlen(TextAt(i + 1)) + 1 + 4;
        default:
            return i + 1;
        }
    }

    bool IsSpecial(char c) const {
        // These two characters need care only where they could be confused: everywhere when the
        // table uses one character for both, otherwise only once a fraction bar has been written.
        if (c == m_t[kFcFraction] || c == m_t[kFcDateSep])
            return m_t[kFcDateSep] == m_t[kFcFraction] || m_afterBar;
        return SpecialCharIndex(m_t, c) >= 0;
    }

    // Beside the special characters, a literal that would read back as
    // something else is escaped too: ";", letters and the currency symbol.
    // A blank never is: it means itself everywhere, and other programs
    // misread an escaped blank beside a fraction.
    bool NeedsEscape(char c) const {
        // The blank is tested first because mode 2 escapes every other character.
        if (c == ' ')
            return false;
        if (m_mode == 2 || IsSpecial(c) || c == ';')
            return true;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
        // Only the first byte of the symbol is compared, since a literal here is a single byte.
        return c == TheLocale().m_currency[0];
    }

    void Seconds(int decimals) {
        if (decimals <= 0)
            return;
        Put(m_t[kFcDecimal]);
        // Two decimals give ".00" where the table holds "." and "0".
        Put(std::string(static_cast<std::size_t>(decimals), m_t[kFcZero]));
    }

    void Placeholder(std::size_t i) {
        static constexpr FmtChar kChars[] = {kFcZero, kFcHash, kFcQuestion};
        const std::vector<BYTE>& p = m_s.program;
        // The index holds only while the opcodes for zero, hash and question mark follow each
        // other in the order of kChars.
        Put(m_t[kChars[p[i] - kOpZero]]);
        if ((m_s.groups[0].flags & kGroupThousands) &&
            std::find(m_marks.begin(), m_marks.end(), i) != m_marks.end())
            Put(m_t[kFcThousands]);
        if (i == m_lastNumber) {
            // Each percent sign adds 2 back to the stored scale before it is split into thousands.
            // Scale 6 without a percent gives two marks, scale 4 with one percent also gives two,
            // and scale -2 with one percent gives none.
            const int scale = m_s.scale + 2 * m_percents;
            for (int n = scale / 3; n > 0; --n)
                Put(m_t[kFcThousands]);
        }
    }

    std::size_t Op(std::size_t i) {
        const std::vector<BYTE>& p = m_s.program;
        const BYTE op = p[i];
        switch (op) {
        case kOpGeneral:
            Put(m_k.general);
            break;
        case kOpZero:
        case kOpHash:
        case kOpQuestion:
            Placeholder(i);
            break;
        case kOpDecimal:
            Put(m_t[kFcDecimal]);
            break;
        case kOpCurrency: {
            const char* symbol = TheLocale().m_currency;
            // A symbol whose first character is special in this table would be read as that
            // character, so it is put in quotes.
            const bool quoted = m_mode == 2 || SpecialCharIndex(m_t, symbol[0]) >= 0;
            if (quoted)
                Put(m_t[kFcQuote]);
            Put(symbol);
            if (quoted)
                Put(m_t[kFcQuote]);
            break;
        }
        case kOpExponent:
            // Bit 1 of the operand selects the small "e" and bit 2 the plus sign, so 3 gives "e"
            // with a plus and 0 gives the table's exponent character with a minus.
            Put((p[i + 1] & 1) ? 'e' : m_t[kFcExponent]);
            Put((p[i + 1] & 2) ? m_t[kFcPlus] : m_t[kFcMinus]);
            break;
        case kOpPercent:
            Put(m_t[kFcPercent]);
            break;
        case kOpFraction:
            Put(m_t[kFcFraction]);
            // From here on IsSpecial also reports the fraction and date separator characters, so
            // later literals of that kind are escaped.
            m_afterBar = true;
            if (m_s.denominator > 0)
                Put(std::to_string(m_s.denominator));
            break;
        case kOpDayName2:
            Put("aaaa");
            break;
        case kOpDayAbbr2:
            Put("aaa");
            break;
        case kOpHour2:
        case kOpHour:
            // timeTokens holds hours at 0 and 1, minutes at 2 and 3, seconds at 4 and 5, the
            // two-digit form first. The opcode pairs must keep that order.
            Put(m_k.timeTokens[op - kOpHour2]);
            break;
        case kOpMinute2:
        case kOpMinute:
            Put(m_k.timeTokens[2 + op - kOpMinute2]);
            break;
        case kOpSecond2:
            Put(IsFixedMode(m_mode) ? std::string("ss") : m_k.timeTokens[4]);
            Seconds(p[i + 1]);
            break;
        case kOpSecond:
            Put(m_k.timeTokens[5]);
            Seconds(p[i + 1]);
            break;
        case kOpAmPm:
        case kOpAP:
        case kOpRegionalAmPm: {
            const char* am = TextAt(i + 1);
            Put(am);
            Put('/');
            Put(TextAt(i + 1 + std::strlen(am) + 1));
            break;
        }
        case kOpChar:
            if (NeedsEscape(static_cast<char>(p[i + 1])))
                Put(m_t[kFcEscape]);
            Put(static_cast<char>(p[i + 1]));
            break;
        case kOpText:
            Put(m_t[kFcQuote]);
            Put(TextAt(i + 1));
            Put(m_t[kFcQuote]);
            break;
        case kOpAt:
            Put(m_t[kFcAt]);
            break;
        case kOpFill:
            // The character behind a fill or skip mark is its operand, so it is written without an
            // escape.
            Put(m_t[kFcFill]);
            Put(static_cast<char>(p[i + 1]));
            break;
        case kOpSkip:
            Put(m_t[kFcSkip]);
            Put(static_cast<char>(p[i + 1]));
            break;
        case kOpDateSep:
            Put(m_t[kFcDateSep]);
            break;
        case kOpTimeSep:
            Put(m_t[kFcTimeSep]);
            break;
        case kOpElapsedHours:
        case kOpElapsedMinutes:
        case kOpElapsedSeconds: {
            static constexpr FmtChar kLetters[] = {kFcHour, kFcMinute, kFcSecond};
            Put(m_t[kFcOpen]);
            // The first operand is a repeat count: 2 with the letter "h" gives "hh" between the
            // brackets.
            Put(std::string(p[i + 1], m_t[kLetters[op - kOpElapsedHours]]));
            Put(m_t[kFcClose]);
            if (op == kOpElapsedSeconds)
                Seconds(p[i + 2]);
            break;
        }
        case kOpCurrencyBlock: {
            const char* symbol = TextAt(i + 1);
            const BYTE* c = p.data() + i + 1 + std::strlen(symbol) + 1;
            // The code is stored low byte first: 09 04 00 00 becomes 0x409 and is written "-409".
            // The top byte is widened to unsigned before the shift, which could otherwise reach
            // the sign bit of an int.
            const std::uint32_t code =
                c[0] | (c[1] << 8) | (c[2] << 16) | (static_cast<std::uint32_t>(c[3]) << 24);
            Put(m_t[kFcOpen]);
            Put('$');
            Put(symbol);
            if (code != 0) {
                char hex[16];
                // to_chars writes no terminator, hence the loop up to `end`. A 32-bit value needs
                // at most 8 hex digits, and they come in lower case.
                auto end = std::to_chars(hex, hex + sizeof hex, code, 16).ptr;
                Put('-');
                for (char* h = hex; h != end; ++h)
                    Put(*h >= 'a' ? static_cast<char>(*h - 'a' + 'A') : *h);
            }
            Put(m_t[kFcClose]);
            break;
        }
        default:
            // The date opcodes form one unbroken range in the order of dateTokens. An opcode
            // outside it that has no case above writes nothing.
            if (op >= kOpMonthName && op <= kOpEraYear)
                Put(m_k.dateTokens[op - kOpMonthName]);
            break;
        }
        return Next(i);
    }

    const CWBNumFmtSection& m_s;
    int m_mode;
    const FormatCharTable& m_t;
    const FormatKeywords& m_k;
    std::string& m_out;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    int m_intTotal = 0;
    std::vector<std::size_t> m_marks; // placeholders a thousands mark follows
    std::size_t m_firstGap = kNone;
    int m_percents = 0;
    std::size_t m_lastNumber = static_cast<std::size_t>(-1);
    // Set by Op at the fraction bar and read by IsSpecial, so the escaping of a literal depends on
    // what came before it.
    bool m_afterBar = false;
};
} // namespace

// Fixed modes answer the stored code when there is one; regional modes, and formats without stored
// code, are written anew from the compiled sections.
CString CWBNumFmt::CodeText(int mode) const {
    return IsFixedMode(mode) && !m_code.IsEmpty() ? m_code : ToText(mode);
}

CString CWBNumFmt::ToText(int mode) const {
    std::string out;
    for (int i = 0; i < kSections; ++i) {
        const CWBNumFmtSection& s = m_sections[i];
        // The first unused section ends the text, so a used one behind it would not be written.
        if (s.IsUnused())
            break;
        if (i > 0)
            out.push_back(';');
        SectionWriter(s, mode, out).Run();
    }
    return CString(std::move(out));
}
