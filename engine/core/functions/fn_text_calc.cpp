#include "engine/core/functions/fn_text_calc.h"

#include "engine/core/framework/str_ops.h"
#include "engine/core/framework/wildcard.h"
#include "engine/core/model/value.h"

namespace {
// The character classes CLEAN keeps: letters, digits, white space and
// punctuation (CT_CTYPE1 alpha 0x100, digit 0x04, space 0x08, punct 0x10).
constexpr unsigned short kCleanKeeps = 0x0100 | kCharDigit | kCharSpace | 0x0010;
constexpr unsigned short kLetter = 0x0100;

unsigned ByteOf(char c) {
    return static_cast<unsigned char>(c);
}
} // namespace

int TextFind(const std::string& find, const std::string& within, int start) {
    const std::size_t at = within.find(find, static_cast<std::size_t>(start - 1));
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

int TextSearch(const std::string& pattern, const std::string& within, int start) {
    // No position matches unless the pattern after a star matches from the
    // start. The check keeps a failing search linear in the positions: once
    // the part after the pattern's first star fails, it fails further on.
    const std::string floating = "*" + pattern;
    if (!StrMatchWildcardPrefix(floating.c_str(), within.c_str() + (start - 1)))
        return 0;
    for (std::size_t at = static_cast<std::size_t>(start - 1); at <= within.size(); ++at) {
        if (StrMatchWildcardPrefix(pattern.c_str(), within.c_str() + at))
            return static_cast<int>(at) + 1;
    }
    return 0;
}

bool TextSubstitute(const std::string& text, const std::string& old, const std::string& replacement,
                    int instance, std::string* out) {
    out->clear();
    if (old.empty()) {
        *out = text;
        return true;
    }
    int seen = 0;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(old, from)) != std::string::npos; from = at + old.size()) {
        ++seen;
        out->append(text, from, at - from);
        if (instance == 0 || seen == instance) {
            out->append(replacement);
        } else {
            out->append(old);
        }
        if (out->size() > static_cast<std::size_t>(kWBLongTextMax))
            return false;
        if (seen == instance) {
            from = at + old.size();
            break;
        }
    }
    out->append(text, from, std::string::npos);
    return out->size() <= static_cast<std::size_t>(kWBLongTextMax);
}

std::string TextTrim(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string TextProper(const std::string& text) {
    const CWSStrOps& ops = StrOps();
    std::string out;
    bool afterLetter = false;
    for (char c : text) {
        out += static_cast<char>(afterLetter ? ops.ToLower(ByteOf(c)) : ops.ToUpper(ByteOf(c)));
        afterLetter = ops.IsType(ByteOf(c), kLetter);
    }
    return out;
}

std::string TextUpper(const std::string& text) {
    std::string out;
    for (char c : text)
        out += static_cast<char>(StrOps().ToUpper(ByteOf(c)));
    return out;
}

std::string TextLower(const std::string& text) {
    std::string out;
    for (char c : text)
        out += static_cast<char>(StrOps().ToLower(ByteOf(c)));
    return out;
}

std::string TextClean(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (StrOps().IsType(ByteOf(c), kCleanKeeps))
            out += c;
    }
    return out;
}

std::string TextRepeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count && out.size() < static_cast<std::size_t>(kWBLongTextMax); ++i)
        out += text;
    return out;
}
