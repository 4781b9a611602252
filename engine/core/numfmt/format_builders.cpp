/*
 * Completes currency, number, date and time format codes from templates and the regional settings.
 * BuildFromTemplate splits off the numeric kind, then either assembles a date from its parts or
 * has RunBuilder pass the body to Fill with the pieces for that kind. Fill matches pieces to slots
 * by position alone, so each list must keep the order its templates expect.
 */
#include "engine/core/numfmt/format_builders.h"

#include "engine/core/framework/locale.h"

#include <charconv>
#include <vector>

namespace {
// Placement and sign style from the first regional flag byte. Bits 1 and 3
// place the symbol after the number and space it; bit 4 puts negative
// amounts in parentheses, bit 5 the minus sign after the number.
constexpr unsigned char kSymbolAfter = 0x02;
constexpr unsigned char kNegativeParens = 0x10;
constexpr unsigned char kMinusAfter = 0x20;
constexpr unsigned char kDayMonthYear = 0x02; // second flag byte

// Format-code fragments around a number. The positive one is a blank as wide as the negative's
// closing sign, so both align on the right.
struct SignPieces {
    std::string posAfter, negBefore, negAfter;
};

SignPieces Signs() {
    const unsigned char flags = TheLocale().m_flags;
    // Parentheses win when both flags are set.
    if (flags & kNegativeParens)
        return {"_)", "\\(", "\\)"};
    if (flags & kMinusAfter)
        return {"_-", "", "\\-"};
    return {"", "\\-", ""};
}

// "_x" skips as wide as each escaped or plain character of a sign piece.
std::string SkipOf(const std::string& piece) {
    std::string skips;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        // The backslash takes no width itself, so \( becomes the single skip _(.
        if (piece[i] == '\\' && i + 1 < piece.size())
            ++i;
        skips += '_';
        skips += piece[i];
    }
    return skips;
}

bool SymbolAfter() {
    return (TheLocale().m_flags & kSymbolAfter) != 0;
}
std::string Symbol() {
    return TheLocale().m_positiveCurrency;
}

// Replaces each "%s" in order; a doubled "%%" stays for a later pass.
std::string Fill(const std::string& body, const std::vector<std::string>& pieces) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '%' && i + 1 < body.size() && body[i + 1] == '%') {
            out += "%%";
            ++i;
        } else if (body[i] == '%' && i + 1 < body.size() && body[i + 1] == 's') {
            // A slot beyond the last piece is dropped from the output.
            if (next < pieces.size())
                out += pieces[next];
            ++next;
            ++i;
        } else {
            out += body[i];
        }
    }
    return out;
}

std::vector<std::string> CurrencyPieces() {
    const SignPieces s = Signs();
    const std::string sym = Symbol();
    // Slots run before and after the positive number, then before and after the negative. With $
    // in front and parentheses, %s0%s;%s0%s becomes $0_);\($0\).
    if (SymbolAfter())
        return {"", sym + s.posAfter, s.negBefore, sym + s.negAfter};
    return {sym, s.posAfter, s.negBefore + sym, s.negAfter};
}

std::vector<std::string> SignedPieces() {
    const SignPieces s = Signs();
    return {s.posAfter, s.negBefore, s.negAfter};
}

// The empty pieces hold their slots, so the later pieces still land on theirs.
std::vector<std::string> AccountingPieces() {
    const SignPieces s = Signs();
    return {"", s.posAfter, "", s.negBefore, s.negAfter, "", s.posAfter, "", ""};
}

std::vector<std::string> AccountingSymbolPieces() {
    const SignPieces s = Signs();
    const std::string sym = Symbol();
    if (SymbolAfter())
        return {"", "", sym + s.posAfter, "", s.negBefore, sym + s.negAfter,
                "", "", sym + s.posAfter, "", ""};
    // Positive amounts skip the width of the opening sign before the symbol, so _($ lines up with
    // \($.
    const std::string posMid = SkipOf(s.negBefore) + sym;
    return {"",     posMid,     s.posAfter, "", s.negBefore + sym, s.negAfter, "",
            posMid, s.posAfter, "",         ""};
}

std::vector<std::string> TimePieces() {
    const Locale& locale = TheLocale();
    const std::string code = std::string(locale.m_am) + "/" + locale.m_pm;
    // The space belongs to the marker, so the unused slot leaves none behind: with AM and PM as
    // markers, %sh:mm%s gives AM/PM h:mm or h:mm AM/PM.
    if (locale.m_flags & Locale::kMarkerFirst)
        return {code + " ", ""};
    return {"", " " + code};
}

bool FourDigitYears() {
    return (TheLocale().m_moreFlags & Locale::kTimeFlag4) != 0;
}

// The three date parts joined by the separator in the regional order.
std::string JoinDate(std::string year, const std::string& month, const std::string& day,
                     const std::string& separator) {
    const std::size_t automatic = year.find("[AUTO]");
    if (automatic != std::string::npos)
        year.replace(automatic, 6, FourDigitYears() ? "yyyy" : "yy");
    const unsigned char more = TheLocale().m_moreFlags;
    // Day-first is tested before year-first; with neither flag the month leads.
    if (more & kDayMonthYear)
        return day + separator + month + separator + year;
    if (more & Locale::kDateFlag2)
        return year + separator + month + separator + day;
    return month + separator + day + separator + year;
}

std::vector<std::string> Split(const std::string& body, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs one past the end to push the last part. Empty parts are kept, so the others hold their
    // positions.
    for (std::size_t i = 0; i <= body.size(); ++i) {
        if (i == body.size() || body[i] == at) {
            parts.push_back(body.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}
} // namespace

FormatTemplate ParseFormatTemplate(const std::string& text) {
    FormatTemplate t;
    const std::size_t colon = text.find(':');
    int kind = 0;
    // The whole prefix must be an integer: 1:0.00 has kind 1, while h:mm keeps its colon and stays
    // kind 0.
    if (colon != std::string::npos && colon > 0) {
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + colon, kind);
        if (ec == std::errc() && ptr == text.data() + colon) {
            t.kind = kind;
            t.body = text.substr(colon + 1);
            return t;
        }
    }
    t.body = text;
    return t;
}

FormatBuilder BuilderOfKind(int kind) {
    switch (kind) {
    case 1:
        return FormatBuilder::Currency;
    case 2:
        return FormatBuilder::SignedNumber;
    case 3:
        return FormatBuilder::AccountingSymbol;
    case 4:
        return FormatBuilder::Accounting;
    case 6:
        return FormatBuilder::Time;
    // Kinds 5 and 9 also land here, as BuildFromTemplate handles them itself. No kind yields Date,
    // which has to be passed to RunBuilder directly.
    default:
        return FormatBuilder::None;
    }
}

std::string RunBuilder(FormatBuilder builder, const std::string& body) {
    switch (builder) {
    case FormatBuilder::Currency:
        return Fill(body, CurrencyPieces());
    case FormatBuilder::SignedNumber:
        return Fill(body, SignedPieces());
    case FormatBuilder::Accounting:
        return Fill(body, AccountingPieces());
    case FormatBuilder::AccountingSymbol:
        return Fill(body, AccountingSymbolPieces());
    case FormatBuilder::Time:
        return Fill(body, TimePieces());
    case FormatBuilder::Date: {
        const std::string year = FourDigitYears() ? "yyyy" : "yy";
        const unsigned char more = TheLocale().m_moreFlags;
        // The separators stay in the body, so %s/%s/%s gives m/d/yy in month-first order with
        // short years.
        if (more & kDayMonthYear)
            return Fill(body, {"d", "m", year});
        if (more & Locale::kDateFlag2)
            return Fill(body, {year, "m", "d"});
        return Fill(body, {"m", "d", year});
    }
    case FormatBuilder::None:
        break;
    }
    return body;
}

std::string BuildFromTemplate(const std::string& text) {
    const FormatTemplate t = ParseFormatTemplate(text);
    if (t.kind == 5 || t.kind == 9) {
        // The parts are year, month, day, separator and, for kind 9, a time body: 5:[AUTO];m;d;/
        // gives m/d/yy or m/d/yyyy in month-first order. Fewer than four give an empty code.
        std::vector<std::string> parts = Split(t.body, ';');
        if (parts.size() < 4)
            return std::string();
        std::string code = JoinDate(parts[0], parts[1], parts[2], parts[3]);
        // Nothing is put between date and time, so the time body must bring its own leading space.
        if (t.kind == 9 && parts.size() >= 5)
            code += RunBuilder(FormatBuilder::Time, parts[4]);
        return code;
    }
    // Kinds above 9 give an empty code; lower ones without a builder return their body with any %s
    // still in it.
    if (t.kind > 9)
        return std::string();
    return RunBuilder(BuilderOfKind(t.kind), t.body);
}
