/*
 * Turns the key and value words of style statements into finished looks, and turns palette entries
 * and codes back into words. StyleTable::Build registers the definitions first and then resolves
 * them; Resolve starts from the base style's look and lays the style's own keys over it through
 * ApplyStyleKey. Colours are kept as palette entries, so a colour the palette lacks is an error
 * and not an approximation. Problems go to the diagnostics with their source position, and work
 * continues so that one run can report several.
 */
#include "tools/tplc/tpl_styles.h"

#include "tools/tplc/tpl_refs.h"

#include "engine/core/formats/palette.h"

#include <algorithm>
#include <cstdio>

namespace tpl {
namespace {

// Red sits in the lowest byte and blue in the highest, so red is 0x0000FF and blue 0xFF0000, the
// reverse of the web order.
struct NamedColour {
    const char* name;
    unsigned colour; // COLORREF
};
// Each is a user entry of the engine's palette.
constexpr NamedColour kColours[] = {
    {"black", 0x000000},  {"white", 0xFFFFFF},  {"red", 0x0000FF},     {"lime", 0x00FF00},
    {"blue", 0xFF0000},   {"yellow", 0x00FFFF}, {"magenta", 0xFF00FF}, {"cyan", 0xFFFF00},
    {"maroon", 0x000080}, {"green", 0x008000},  {"navy", 0x800000},    {"olive", 0x008080},
    {"purple", 0x800080}, {"teal", 0x808000},   {"silver", 0xC0C0C0},  {"gray", 0x808080},
};

// A word's position is the code stored in the look, so these three tables must keep their order.
// ApplyBorders also relies on "none" being 0.
constexpr const char* kBorderStyles[] = {"none",
                                         "thin",
                                         "medium",
                                         "dashed",
                                         "dotted",
                                         "thick",
                                         "double",
                                         "hair",
                                         "medium-dashed",
                                         "dash-dot",
                                         "medium-dash-dot",
                                         "dash-dot-dot",
                                         "medium-dash-dot-dot",
                                         "slanted-dash-dot"};
constexpr const char* kHAligns[] = {"general", "left",    "center",       "right",
                                    "fill",    "justify", "center-across"};
constexpr const char* kVAligns[] = {"top", "center", "bottom", "justify"};

template <std::size_t N> int IndexOf(const char* const (&table)[N], std::string_view word) {
    for (std::size_t i = 0; i < N; ++i)
        if (word == table[i])
            return static_cast<int>(i);
    return -1;
}

// Three outcomes: an empty result means the word was neither yes nor no, which the caller must
// report and not take for false.
std::optional<bool> Flag(std::string_view value) {
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return std::nullopt;
}

// The mask leaves the 24 colour bits, so that the result compares equal to the values in kColours.
// The entry is not range checked: it must be a real palette index, not the -1 that a fill of none
// stores.
unsigned EntryColour(int entry) {
    return CWSPalette::BuiltinColours()[static_cast<std::size_t>(entry)] & 0xFFFFFF;
}

// Padding to six digits keeps the text readable by ColourEntry, which insists on exactly six: 0xFF
// becomes 0x0000FF.
std::string Hex6(unsigned colour) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", colour);
    return text;
}

} // namespace

// Names are tried first, then the bgr form; both end in the same palette search. Names match in
// lower case only, while hex digits may be in either case. The error text is set only when the
// result is empty.
std::optional<int> ColourEntry(std::string_view text, std::string* error) {
    unsigned colour = 0;
    bool found = false;
    for (const NamedColour& named : kColours)
        if (text == named.name) {
            colour = named.colour;
            found = true;
        }
    if (!found) {
        if (!text.empty() && text.front() == '#') {
            *error = "write colours as bgr:0xBBGGRR or by name: #RRGGBB would swap red and blue";
            return std::nullopt;
        }
        // The prefix and six digits make 12 characters. Checking every digit here means stoul
        // below can neither throw nor overflow.
        if (text.substr(0, 6) != "bgr:0x" || text.size() != 12 ||
            !std::all_of(text.begin() + 6, text.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
            })) {
            *error = "a colour is a name such as blue or bgr:0xBBGGRR";
            return std::nullopt;
        }
        colour = static_cast<unsigned>(std::stoul(std::string(text.substr(6)), nullptr, 16));
    }
    // The search starts at the first user entry, so lower entries are never returned. If two
    // entries share a colour, the lower index wins.
    for (int entry = CWSPalette::kFirstUserEntry; entry < CWSPalette::kEntries; ++entry)
        if (EntryColour(entry) == colour)
            return entry;
    *error = "the colour bgr:" + Hex6(colour) + " is no entry of the palette";
    return std::nullopt;
}

// Prefers a name over the bgr form; both spellings can be read by ColourEntry. Entry numbers are
// not kept in the text, so reading it back may give another entry of the same colour.
std::string ColourText(int entry) {
    const unsigned colour = EntryColour(entry);
    for (const NamedColour& named : kColours)
        if (named.colour == colour)
            return named.name;
    return "bgr:" + Hex6(colour);
}

// This and the two functions below reverse the tables and fall back to a fixed word for a code
// outside them, so they never index out of range.
std::string BorderStyleName(int style) {
    return style >= 0 && style < static_cast<int>(std::size(kBorderStyles)) ? kBorderStyles[style]
                                                                            : "none";
}
std::string HAlignName(int align) {
    return align >= 0 && align < static_cast<int>(std::size(kHAligns)) ? kHAligns[align]
                                                                       : "general";
}
std::string VAlignName(int align) {
    return align >= 0 && align < static_cast<int>(std::size(kVAligns)) ? kVAligns[align] : "bottom";
}

// Lays o over this look: fields set in o win and unset ones leave the present value alone. A fill
// of -1 counts as set, so "none" can remove an inherited fill.
void Look::Apply(const Look& o) {
    ForEachField(*this, o, [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    });
}

// "borders=SIDES[:STYLE[:COLOUR]]": SIDES is all, none or sides joined by
// "+" (top, left, bottom, right).
static bool ApplyBorders(const StyleKey& key, Look& look, Diagnostics& diag) {
    const std::string& v = key.value;
    // The bare word clears all four sides, whereas "top:none" goes through the code below and
    // clears only the top.
    if (v == "none") {
        for (auto& side : look.sides)
            side = BorderLine{};
        return true;
    }
    const std::size_t first = v.find(':');
    const std::size_t second =
        first == std::string::npos ? std::string::npos : v.find(':', first + 1);
    const std::string sides = v.substr(0, first);
    // With no second colon the length is huge and substr stops at the end of the text. So "all"
    // gives thin, "all:double" gives double, and "all:thin:red" gives thin with red left for the
    // colour.
    const std::string style =
        first == std::string::npos ? "thin" : v.substr(first + 1, second - first - 1);
    BorderLine line;
    line.style = IndexOf(kBorderStyles, style);
    if (line.style < 0) {
        diag.Error(key.pos, "unknown border style \"" + style +
                                "\" (thin, medium, thick, double, dotted, ...)");
        return false;
    }
    if (second != std::string::npos) {
        std::string error;
        const std::optional<int> entry = ColourEntry(v.substr(second + 1), &error);
        if (!entry) {
            diag.Error(key.pos, error);
            return false;
        }
        line.colour = *entry;
    }
    // A side without a line gets one fixed colour, so "all:none:red" and "all:none" store the same
    // value.
    if (line.style == 0)
        line.colour = 8;
    bool chosen[kSideCount] = {};
    if (sides == "all") {
        std::fill(std::begin(chosen), std::end(chosen), true);
    } else {
        std::size_t at = 0;
        // The test is <= so that an empty last part is still looked at: "top+" ends with at ==
        // size, yields an empty side and is refused, as is an empty SIDES.
        while (at <= sides.size()) {
            const std::size_t plus = sides.find('+', at);
            const std::string side =
                sides.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
            const int index = side == "top"      ? kSideTop
                              : side == "left"   ? kSideLeft
                              : side == "bottom" ? kSideBottom
                              : side == "right"  ? kSideRight
                                                 : -1;
            if (index < 0) {
                diag.Error(key.pos, "borders are all, none or sides joined by + (top+bottom), then "
                                    ":STYLE[:COLOUR]");
                return false;
            }
            chosen[index] = true;
            if (plus == std::string::npos)
                break;
            at = plus + 1;
        }
    }
    // Sides are written only after everything has parsed, so a refused value changes nothing.
    // Sides not chosen keep what the base style or an earlier key gave them.
    for (int s = 0; s < kSideCount; ++s)
        if (chosen[s])
            look.sides[s] = line;
    return true;
}

// Applies one key to the look. Keys run in source order and a later one overwrites an earlier one.
// On failure it reports one message at the key's position and returns false, leaving the look as
// it was.
bool ApplyStyleKey(const StyleKey& key, Look& look, Diagnostics& diag) {
    const std::string& k = key.key;
    const std::string& v = key.value;
    auto fail = [&](const std::string& message) {
        diag.Error(key.pos, message);
        return false;
    };
    if (k == "bold" || k == "italic" || k == "underline" || k == "wrap" || k == "locked" ||
        k == "hidden") {
        const std::optional<bool> flag = Flag(v);
        if (!flag)
            return fail(k + " is yes or no");
        (k == "bold"        ? look.bold
         : k == "italic"    ? look.italic
         : k == "underline" ? look.underline
         : k == "wrap"      ? look.wrap
         : k == "locked"    ? look.locked
                            : look.hidden) = flag;
        return true;
    }
    if (k == "font") {
        if (v.empty() || v.size() > 31)
            return fail("a font is named by its face, at most 31 characters");
        look.font = v;
        return true;
    }
    if (k == "size") {
        // The range is tested before the cast, so points * 20 fits an int. 10.5 gives 210 and
        // passes; 10.33 gives 206.6 and is refused.
        double points = 0;
        if (!ParseNumber(v, &points) || points < 1 || points > 409 ||
            points * 20 != static_cast<int>(points * 20))
            return fail("a font size is 1 to 409 points, in twentieths at most");
        look.size = points;
        return true;
    }
    if (k == "color" || k == "fill") {
        // Clearing the fill resets the pattern too, so a pattern inherited from the base style
        // does not remain without its colour.
        if (k == "fill" && v == "none") {
            look.fill = -1;
            look.pattern = 0;
            return true;
        }
        std::string error;
        const std::optional<int> entry = ColourEntry(v, &error);
        if (!entry)
            return fail(error);
        if (k == "fill") {
            // The marks are compared by colour and not by entry number, so a palette entry with
            // the same colour under another index is caught as well. Text colours are not
            // restricted this way.
            const unsigned colour = EntryColour(*entry);
            if (colour == kCommentMarkFill)
                return fail("the fill bgr:0xE0FFE0 is the program's mark of a comment");
            if (colour == kOverrideMarkFill)
                return fail("the fill bgr:0xFFFF00 is the program's mark of an override");
            look.fill = entry;
            // A fill colour needs a pattern to show, so a missing or zero one becomes solid. A
            // pattern of 3 set earlier is kept, and a pattern key after the fill still overrides
            // this.
            if (!look.pattern || *look.pattern == 0)
                look.pattern = 1;
        } else {
            look.colour = entry;
        }
        return true;
    }
    if (k == "pattern") {
        int pattern = 0;
        if (!ParseInt(v, 0, 18, &pattern))
            return fail("a pattern is 0 to 18 (1 solid)");
        look.pattern = pattern;
        return true;
    }
    if (k == "borders")
        return ApplyBorders(key, look, diag);
    if (k == "align" || k == "valign") {
        const int align = k == "align" ? IndexOf(kHAligns, v) : IndexOf(kVAligns, v);
        if (align < 0)
            return fail(
                k == "align"
                    ? "align is general, left, center, right, fill, justify or center-across"
                    : "valign is top, center, bottom or justify");
        (k == "align" ? look.hAlign : look.vAlign) = align;
        return true;
    }
    if (k == "format") {
        // An unquoted value is refused even when its text would be a usable format.
        if (!key.quoted || v.empty())
            return fail("a number format is written format \"TEXT\"");
        look.format = v;
        return true;
    }
    return fail("unknown style key \"" + k + "\"");
}

// Needs two passes because a style may be based on one defined further down. m_defs holds pointers
// into defs, so the vector must not change or go away while they are in use.
bool StyleTable::Build(const std::vector<StyleDef>& defs, Diagnostics& diag) {
    bool ok = true;
    for (const StyleDef& def : defs) {
        // emplace keeps the first definition of a name. The duplicate is reported and left out of
        // m_order, so its keys are never checked.
        auto [it, fresh] = m_defs.emplace(def.name, &def);
        if (!fresh) {
            const SourcePos& first = it->second->pos;
            diag.Error(def.pos, "the style " + def.name + " is defined already at " + first.file +
                                    ":" + std::to_string(first.line));
            ok = false;
            continue;
        }
        m_order.push_back(def.name);
    }
    for (const std::string& name : m_order) {
        std::vector<std::string> path;
        if (!Resolve(name, diag, path))
            ok = false;
    }
    return ok;
}

// Computes one look, resolving its base first, and stores it. The name must be in m_defs, since
// at() throws otherwise; Build passes registered names and the base is checked before the
// recursion. path holds the styles now being resolved.
bool StyleTable::Resolve(const std::string& name, Diagnostics& diag,
                         std::vector<std::string>& path) {
    // A stored look returns true even if its style failed; that failure was already returned to
    // Build by the call that stored it.
    if (m_looks.count(name) != 0)
        return true;
    const StyleDef& def = *m_defs.at(name);
    // If a is like b and b is like a, resolving a reaches b and then a again, which is still on
    // the path. This stops the endless recursion; both are then stored as empty looks, so the loop
    // is reported once.
    if (std::find(path.begin(), path.end(), name) != path.end()) {
        diag.Error(def.pos, "the style " + name + " starts from itself through \"like\"");
        return false;
    }
    path.push_back(name);
    Look look;
    bool ok = true;
    if (!def.base.empty()) {
        if (m_defs.count(def.base) == 0) {
            diag.Error(def.basePos, "unknown style \"" + def.base + "\"");
            ok = false;
        } else if (!Resolve(def.base, diag, path)) {
            ok = false;
        } else {
            look = m_looks.at(def.base);
        }
    }
    // The loop goes on after a bad key, so each bad key of a style gets its own message.
    for (const StyleKey& key : def.keys)
        if (!ApplyStyleKey(key, look, diag))
            ok = false;
    path.pop_back();
    // A failed style still resolves (empty), so one mistake gives one message.
    m_looks.emplace(name, ok ? look : Look{});
    return ok;
}

// Null means the name was never defined. A style that failed is found, but with an empty look, so
// the result of Build is what tells of errors.
const Look* StyleTable::Find(const std::string& name) const {
    auto it = m_looks.find(name);
    return it != m_looks.end() ? &it->second : nullptr;
}

} // namespace tpl
