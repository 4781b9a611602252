// Named cell formats. A style is a set of keys (font, size, bold, colour,
// fill, borders, alignment, protection, number format) that a cell takes in
// the order its styles are named; a key left out keeps the book's default.
// Colours are COLORREF values (0x00BBGGRR) and must be exact user entries
// of the engine's palette, never a nearest one.
#pragma once

#include "tools/tplc/tpl_diag.h"
#include "tools/tplc/tpl_model.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tpl {

struct BorderLine {
    int style = 0;  // the file format's line style, 0 none .. 13
    int colour = 8; // palette entry
    bool operator==(const BorderLine&) const = default;
};

enum BorderSide { kSideTop, kSideLeft, kSideBottom, kSideRight, kSideCount };

struct Look {
    std::optional<std::string> font;
    std::optional<double> size; // points
    std::optional<bool> bold, italic, underline;
    std::optional<int> colour;  // font colour, palette entry
    std::optional<int> fill;    // palette entry; -1 no fill
    std::optional<int> pattern; // 0 none, 1 solid, .. 18
    std::array<std::optional<BorderLine>, kSideCount> sides;
    std::optional<int> hAlign; // 0 general .. 6
    std::optional<int> vAlign; // 0 top .. 3
    std::optional<bool> wrap, locked, hidden;
    std::optional<std::string> format; // number format text, Windows-1252

    // The keys `over` sets replace these.
    void Apply(const Look& over);
    bool operator==(const Look&) const = default;
};

// Calls visit(a.field, b.field) for every field of two looks, in one
// order.
template <class A, class B, class Visit> void ForEachField(A& a, B& b, Visit visit) {
    visit(a.font, b.font);
    visit(a.size, b.size);
    visit(a.bold, b.bold);
    visit(a.italic, b.italic);
    visit(a.underline, b.underline);
    visit(a.colour, b.colour);
    visit(a.fill, b.fill);
    visit(a.pattern, b.pattern);
    for (int side = 0; side < kSideCount; ++side)
        visit(a.sides[side], b.sides[side]);
    visit(a.hAlign, b.hAlign);
    visit(a.vAlign, b.vAlign);
    visit(a.wrap, b.wrap);
    visit(a.locked, b.locked);
    visit(a.hidden, b.hidden);
    visit(a.format, b.format);
}

// Palette entry of a colour written by name or as bgr:0xBBGGRR; nullopt
// with the reason in *error.
std::optional<int> ColourEntry(std::string_view text, std::string* error);
// The colour of a palette entry as the source writes it (a name when it
// has one).
std::string ColourText(int entry);

// Fill colours that belong to the program's own marks.
inline constexpr unsigned kCommentMarkFill = 0xE0FFE0;
inline constexpr unsigned kOverrideMarkFill = 0xFFFF00;

// The source words of the values the dump writes back.
std::string BorderStyleName(int style);
std::string HAlignName(int align);
std::string VAlignName(int align);

class StyleTable {
public:
    // Resolves every definition (bases first, whatever their order); a
    // name defined twice, a missing or circular base and a bad key are
    // errors at their places.
    bool Build(const std::vector<StyleDef>& defs, Diagnostics& diag);
    const Look* Find(const std::string& name) const;
    // Names in definition order.
    const std::vector<std::string>& Names() const { return m_order; }

private:
    bool Resolve(const std::string& name, Diagnostics& diag, std::vector<std::string>& path);

    std::map<std::string, const StyleDef*> m_defs;
    std::map<std::string, Look> m_looks;
    std::vector<std::string> m_order;
};

// Applies one key to a look; false (with the error reported) when the key
// or its value is bad.
bool ApplyStyleKey(const StyleKey& key, Look& look, Diagnostics& diag);

} // namespace tpl
