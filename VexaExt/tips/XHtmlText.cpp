/*
 * Turns a small subset of HTML into a flat list of runs, and turns runs back into an HTML page or
 * plain text. ParseXHtml walks the text once, keeping the current bold depth, colour stack and
 * link, and closes a run whenever a tag may change one of them. Tags are cut out by TagEnd, their
 * values read by Attribute and decoded by Decode, and colours go through ParseXHtmlColour.
 * XHtmlPage escapes all text and link addresses again, since the runs hold them decoded.
 */
#include "VexaExt/tips/XHtmlText.h"

#include "platform/cp1252.h"

#include <cstdio>

namespace vexaext {
namespace {

// The name stands without "&" and ";", and is compared with its case, so "&AMP;" is not found. The
// byte is the character in code page 1252.
struct Entity {
    const char* name;
    char byte;
};
constexpr Entity kEntities[] = {{"amp", '&'},      {"lt", '<'},       {"gt", '>'},
                                {"quot", '"'},     {"apos", '\''},    {"nbsp", '\xa0'},
                                {"copy", '\xa9'},  {"reg", '\xae'},   {"bull", '\x95'},
                                {"ndash", '\x96'}, {"mdash", '\x97'}, {"eacute", '\xe9'}};

// Names have to be in lower case here, because ParseXHtmlColour lowers its input before comparing.
struct NamedColour {
    const char* name;
    COLORREF colour;
};
constexpr NamedColour kColours[] = {
    {"black", RGB(0, 0, 0)},        {"white", RGB(255, 255, 255)}, {"red", RGB(255, 0, 0)},
    {"green", RGB(0, 128, 0)},      {"blue", RGB(0, 0, 255)},      {"navy", RGB(0, 0, 128)},
    {"maroon", RGB(128, 0, 0)},     {"gray", RGB(128, 128, 128)},  {"grey", RGB(128, 128, 128)},
    {"purple", RGB(128, 0, 128)},   {"teal", RGB(0, 128, 128)},    {"olive", RGB(128, 128, 0)},
    {"silver", RGB(192, 192, 192)}, {"lime", RGB(0, 255, 0)},      {"yellow", RGB(255, 255, 0)},
    {"orange", RGB(255, 165, 0)}};

// Works byte for byte, so the result has the same length and a position in it is valid in the
// original too; Attribute relies on that. The cast keeps bytes from 0x80 up from turning negative.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An entity after the "&" at `at`: its byte and length, or none.
std::optional<std::pair<char, size_t>> ReadEntity(const std::string& text, size_t at) {
    const size_t end = text.find(';', at);
    // The limit leaves at most nine characters for the name, which also bounds a number: eight
    // decimal digits or seven hex digits fit in a 32-bit long.
    if (end == std::string::npos || end - at > 10)
        return std::nullopt;
    const std::string name = text.substr(at + 1, end - at - 1);
    if (name.size() > 1 && name[0] == '#') {
        // A negative value marks a bad number and ends the digit loops. "&#233;" gives 233 and a
        // length of 6, counting the "&" and the ";".
        long value = -1;
        if (name[1] == 'x' || name[1] == 'X') {
            value = 0;
            for (size_t i = 2; i < name.size() && value >= 0; ++i)
                value = HexDigit(name[i]) < 0 ? -1 : value * 16 + HexDigit(name[i]);
            // "&#x;" has no digits, and without this check it would count as zero.
            if (name.size() == 2)
                value = -1;
        } else {
            value = 0;
            for (size_t i = 1; i < name.size() && value >= 0; ++i)
                value = (name[i] < '0' || name[i] > '9') ? -1 : value * 10 + (name[i] - '0');
        }
        if (value < 0)
            return std::nullopt;
        // A control character is white space in a text (line breaks are
        // tags or line feeds of their own).
        if (value > 0 && value < 0x20)
            return std::make_pair(' ', end - at + 1);
        // Characters outside the code page become "?", as they do elsewhere.
        std::string byte =
            CString::FromUtf16(
                std::u16string(1, static_cast<char16_t>(value > 0xFFFF ? '?' : value)))
                .str();
        // The zero character would end a C string early, so it becomes "?" as well.
        return std::make_pair(byte.empty() || value == 0 ? '?' : byte[0], end - at + 1);
    }
    for (const Entity& entity : kEntities)
        if (name == entity.name)
            return std::make_pair(entity.byte, end - at + 1);
    return std::nullopt;
}

// The ">" that ends the tag opening at `at`, past quoted attribute values.
size_t TagEnd(const std::string& text, size_t at) {
    // Holds the quote character that is open, so the ">" in title="a>b" does not end the tag, nor
    // does an apostrophe between double quotes end the value.
    char quote = 0;
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (quote) {
            if (text[i] == quote)
                quote = 0;
        } else if (text[i] == '"' || text[i] == '\'') {
            quote = text[i];
        } else if (text[i] == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// The value of an attribute in a tag's text ("font color=red"), or none.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    // The name is searched in the lowered copy, but the value is cut from the original, so that an
    // address keeps its case.
    const std::string lower = Lower(tag);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // White space must come before the name and "=" after it; otherwise "href" would match
        // inside "data-href". A failed match only moves the search on.
        const bool startsWord = at > 0 && IsSpace(lower[at - 1]);
        size_t next = at + name.size();
        while (next < lower.size() && IsSpace(lower[next]))
            ++next;
        if (!startsWord || next >= lower.size() || lower[next] != '=') {
            at += name.size();
            continue;
        }
        ++next;
        while (next < tag.size() && IsSpace(tag[next]))
            ++next;
        if (next < tag.size() && (tag[next] == '"' || tag[next] == '\'')) {
            const size_t close = tag.find(tag[next], next + 1);
            // When the closing quote is missing, the value runs to the end of the tag.
            return tag.substr(next + 1,
                              (close == std::string::npos ? tag.size() : close) - next - 1);
        }
        size_t end = next;
        while (end < tag.size() && !IsSpace(tag[end]))
            ++end;
        return tag.substr(next, end - next);
    }
    return std::nullopt;
}

// Entities decoded in an attribute's value.
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (auto entity = ReadEntity(text, i)) {
                out += entity->first;
                // The loop adds the last step itself, hence one less than the entity's length. An
                // "&" that starts no known entity stays in the text.
                i += entity->second - 1;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Also escapes both quote characters, so the result fits in a quoted attribute such as the href in
// XHtmlPage. The bytes of longer UTF-8 characters are 0x80 or above and pass unchanged; the cast
// in the default case keeps them from looking like control characters.
std::string Escape(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            // Control characters have no place on the page (line breaks
            // are runs of their own).
            out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
        }
    }
    return out;
}

} // namespace

// Takes a name, "#rgb" or "#rrggbb", in upper or lower case and with white space around it.
// Anything else gives no colour, and ParseXHtml then keeps the colour in force.
std::optional<COLORREF> ParseXHtmlColour(const CString& text) {
    std::string value = Lower(text.str());
    while (!value.empty() && IsSpace(value.back()))
        value.pop_back();
    while (!value.empty() && IsSpace(value.front()))
        value.erase(value.begin());
    for (const NamedColour& named : kColours)
        if (value == named.name)
            return named.colour;
    if (value.empty() || value[0] != '#')
        return std::nullopt;
    std::string digits = value.substr(1);
    // Each digit is doubled: "#f80" becomes "ff8800", which is RGB(255, 136, 0).
    if (digits.size() == 3)
        digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6)
        return std::nullopt;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        parts[i] = high * 16 + low;
    }
    return RGB(parts[0], parts[1], parts[2]);
}

std::vector<XHtmlRun> ParseXHtml(const CString& html) {
    const std::string& text = html.str();
    std::vector<XHtmlRun> runs;
    int bold = 0;
    // The bottom entry means no colour of its own and is never popped, so colours.back() is valid
    // even after a stray "</font>".
    std::vector<std::optional<COLORREF>> colours{std::nullopt};
    CString link;
    std::string pending;
    // Closes the collected text as a run with the state in force, so it has to be called before
    // that state changes. Empty text makes no run: "a<b>b</b>" gives just a plain "a" and a bold
    // "b".
    auto flush = [&] {
        if (pending.empty())
            return;
        XHtmlRun run;
        run.text = CString(pending);
        run.bold = bold > 0;
        run.colour = colours.back();
        run.link = link;
        runs.push_back(run);
        pending.clear();
    };
    auto lineBreak = [&] {
        flush();
        XHtmlRun run;
        run.lineBreak = true;
        runs.push_back(run);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            const size_t close = TagEnd(text, i);
            if (close == std::string::npos) {
                pending += c; // a "<" that opens no tag is text
                continue;
            }
            const std::string tag = text.substr(i + 1, close - i - 1);
            // Reading goes on after the ">", whether or not the tag is known.
            i = close;
            const bool ending = !tag.empty() && tag[0] == '/';
            size_t nameEnd = ending ? 1 : 0;
            // A slash also ends the name, so "<br/>" reads as "br".
            while (nameEnd < tag.size() && !IsSpace(tag[nameEnd]) && tag[nameEnd] != '/')
                ++nameEnd;
            const std::string name = Lower(tag.substr(ending ? 1 : 0, nameEnd - (ending ? 1 : 0)));
            if (name == "br") {
                lineBreak();
            } else if (name == "b" || name == "strong") {
                flush();
                // A depth rather than a flag, so in "<b><strong>x</strong>y</b>" the "y" is still
                // bold. A closing tag too many stops at zero.
                bold = ending ? std::max(0, bold - 1) : bold + 1;
            } else if (name == "font") {
                flush();
                if (ending) {
                    if (colours.size() > 1)
                        colours.pop_back();
                } else {
                    // A font tag without a usable colour pushes the current one again, so that
                    // each "</font>" pops the entry of its own tag.
                    std::optional<COLORREF> colour = colours.back();
                    if (auto value = Attribute(tag, "color"))
                        if (auto parsed = ParseXHtmlColour(CString(Decode(*value))))
                            colour = parsed;
                    colours.push_back(colour);
                }
            } else if (name == "a") {
                flush();
                // Links do not nest: a new "a" replaces the address, and the closing tag, or an
                // "a" without href, leaves none.
                link = ending ? CString() : CString(Decode(Attribute(tag, "href").value_or("")));
            }
            // Other tags vanish without a flush, so the text on both sides of them stays in one
            // run.
            continue;
        }
        if (c == '&') {
            if (auto entity = ReadEntity(text, i)) {
                pending += entity->first;
                i += entity->second - 1;
                continue;
            }
        }
        // Dropped so that a carriage return and line feed make one break, not two.
        if (c == '\r')
            continue;
        if (c == '\n') {
            lineBreak();
            continue;
        }
        pending += c;
    }
    // The text after the last tag or line break is still pending here.
    flush();
    return runs;
}

std::string XHtmlPage(const std::vector<XHtmlRun>& runs) {
    std::string page = "<html><body>";
    for (const XHtmlRun& run : runs) {
        if (run.lineBreak) {
            page += "<br>";
            continue;
        }
        // Escaped before any tag is put around it, or the tags themselves would be escaped. Bold
        // ends up innermost, then the colour, with the link outside.
        std::string piece = Escape(run.text.ToUtf8());
        if (run.bold)
            piece = "<b>" + piece + "</b>";
        if (run.colour) {
            // Room for "#", six digits and the closing zero; each part is one byte, so two digits
            // are enough. RGB(255, 165, 0) gives "#ffa500".
            char colour[8];
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", GetRValue(*run.colour),
                          GetGValue(*run.colour), GetBValue(*run.colour));
            piece = std::string("<font color=\"") + colour + "\">" + piece + "</font>";
        }
        if (!run.link.IsEmpty())
            piece = "<a href=\"" + Escape(run.link.ToUtf8()) + "\">" + piece + "</a>";
        page += piece;
    }
    return page + "</body></html>";
}

// Bold, colours and link addresses are dropped; a break becomes a carriage return and line feed.
CString XHtmlPlainText(const std::vector<XHtmlRun>& runs) {
    CString text;
    for (const XHtmlRun& run : runs)
        text += run.lineBreak ? CString("\r\n") : run.text;
    return text;
}

bool IsOpenableLink(const CString& address) {
    const std::string lower = Lower(address.str());
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (lower.rfind(scheme, 0) == 0)
            return lower.size() > std::string(scheme).size();
    return false;
}

} // namespace vexaext
