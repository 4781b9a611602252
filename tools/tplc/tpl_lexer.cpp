#include "tools/tplc/tpl_lexer.h"

#include "platform/cp1252.h"

#include <cstdio>

namespace tpl {

bool DecodeLine(std::string_view bytes, std::u32string& out, int* badColumn) {
    out.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char32_t cp = 0;
        std::size_t extra = 0;
        char32_t least = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
            least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
            least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
            least = 0x10000;
        } else {
            *badColumn = static_cast<int>(out.size()) + 1;
            return false;
        }
        if (i + extra >= bytes.size() && extra > 0) {
            *badColumn = static_cast<int>(out.size()) + 1;
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) {
                *badColumn = static_cast<int>(out.size()) + 1;
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *badColumn = static_cast<int>(out.size()) + 1;
            return false;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return true;
}

std::string CodePointName(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

namespace {

class LineLexer {
public:
    LineLexer(const std::string& file, int line, const std::u32string& cps, Diagnostics& diag)
        : m_file(file), m_line(line), m_cps(cps), m_diag(diag) {}

    bool Run(std::vector<Token>& tokens) {
        const std::size_t n = m_cps.size();
        std::size_t i = 0;
        while (i < n) {
            const char32_t c = m_cps[i];
            if (c == U' ' || c == U'\t') {
                ++i;
                continue;
            }
            if (c == U'#')
                break;
            Token token;
            token.column = static_cast<int>(i) + 1;
            bool ok = true;
            if (c == U'"') {
                token.kind = Token::kString;
                ok = String(i, token.text);
            } else if (c == U'=') {
                token.kind = Token::kFormula;
                ok = Formula(i, token.text);
            } else {
                ok = Word(i, token);
            }
            if (!ok)
                return false;
            tokens.push_back(std::move(token));
        }
        return m_ok;
    }

private:
    void Fail(std::size_t at, std::string message) {
        m_diag.Error({m_file, m_line, static_cast<int>(at) + 1}, std::move(message));
        m_ok = false;
    }

    // Appends one character as Windows-1252; an error at its column when
    // the code page lacks it.
    void Put(std::size_t at, char32_t cp, std::string& out) {
        bool missing = false;
        const unsigned char byte = cp1252::CharFromCodePoint(cp, &missing);
        if (missing) {
            Fail(at, "character " + CodePointName(cp) + " is not in Windows-1252");
            return;
        }
        out.push_back(static_cast<char>(byte));
    }

    // A quoted text from the opening quote at i; i ends after the closing one.
    bool String(std::size_t& i, std::string& out) {
        const std::size_t start = i++;
        while (i < m_cps.size()) {
            const char32_t c = m_cps[i];
            if (c == U'"') {
                ++i;
                return true;
            }
            if (c == U'\\' && i + 1 < m_cps.size()) {
                const char32_t next = m_cps[i + 1];
                if (next == U'n' || next == U't' || next == U'"') {
                    out.push_back(next == U'n' ? '\n' : next == U't' ? '\t' : '"');
                    i += 2;
                    continue;
                }
            }
            Put(i, c, out);
            ++i;
        }
        Fail(start, "the text has no closing quote");
        return false;
    }

    // A formula from its "=": up to a blank outside parentheses, texts and
    // quoted sheet names.
    bool Formula(std::size_t& i, std::string& out) {
        const std::size_t start = i++;
        int depth = 0;
        char32_t quote = 0;
        while (i < m_cps.size()) {
            const char32_t c = m_cps[i];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == U'"' || c == U'\'') {
                quote = c;
            } else if (c == U'(') {
                ++depth;
            } else if (c == U')') {
                --depth;
            } else if ((c == U' ' || c == U'\t') && depth <= 0) {
                break;
            }
            Put(i, c, out);
            ++i;
        }
        if (quote != 0) {
            Fail(start, "the formula has an unclosed quote");
            return false;
        }
        if (out.empty()) {
            Fail(start, "an empty formula");
            return false;
        }
        return true;
    }

    bool Word(std::size_t& i, Token& token) {
        const std::size_t start = i;
        std::size_t equals = std::string::npos;
        while (i < m_cps.size() && m_cps[i] != U' ' && m_cps[i] != U'\t') {
            const char32_t c = m_cps[i];
            if (c == U'"') {
                if (equals == std::string::npos || equals != token.text.size() - 1) {
                    Fail(i, "a quote inside a word; write key=\"value\" or a separate \"text\"");
                    return false;
                }
                std::string value;
                if (!String(i, value))
                    return false;
                if (i < m_cps.size() && m_cps[i] != U' ' && m_cps[i] != U'\t') {
                    Fail(i, "a blank must follow the closing quote");
                    return false;
                }
                token.hasValue = true;
                token.key = token.text.substr(0, equals);
                token.value = value;
                token.quoted = true;
                token.text += "\"" + value + "\"";
                return true;
            }
            if (c == U'=' && equals == std::string::npos && i > start)
                equals = token.text.size();
            Put(i, c, token.text);
            ++i;
        }
        if (token.text == "{")
            token.kind = Token::kOpen;
        if (token.text == "}")
            token.kind = Token::kClose;
        if (equals != std::string::npos) {
            token.hasValue = true;
            token.key = token.text.substr(0, equals);
            token.value = token.text.substr(equals + 1);
        }
        return true;
    }

    const std::string& m_file;
    int m_line;
    const std::u32string& m_cps;
    Diagnostics& m_diag;
    bool m_ok = true;
};

} // namespace

bool Tokenize(const std::string& file, std::string_view utf8, std::vector<SourceLine>& lines,
              Diagnostics& diag) {
    bool ok = true;
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    int number = 0;
    std::u32string cps;
    while (!utf8.empty()) {
        ++number;
        const std::string_view text = TakeLine(utf8);
        int bad = 0;
        if (!DecodeLine(text, cps, &bad)) {
            diag.Error({file, number, bad}, "the line is not UTF-8 text");
            ok = false;
            continue;
        }
        SourceLine line;
        line.number = number;
        if (!LineLexer(file, number, cps, diag).Run(line.tokens))
            ok = false;
        if (!line.tokens.empty())
            lines.push_back(std::move(line));
    }
    return ok;
}

std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

std::string QuoteText(std::string_view cp1252) {
    std::string out = "\"";
    for (char c : cp1252) {
        if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += cp1252::ToUtf8(std::string_view(&c, 1));
    }
    return out + "\"";
}

} // namespace tpl
