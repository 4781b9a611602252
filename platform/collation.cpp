#include "platform/collation.h"

#include "platform/cp1252.h"

#include <array>
#include <cstdint>
#include <cwctype>
#include <locale.h>

namespace {

// Secondary weights: the plain letter first, then the accents in the usual
// dictionary order, then the mark that ae, oe, the sharp s and eth carry.
enum Secondary : std::uint8_t {
    kPlain = 1,
    kAcute,
    kGrave,
    kCircumflex,
    kCaron,
    kRing,
    kDiaeresis,
    kTilde,
    kStroke,
    kCedilla,
    kLigatureMark,
};

// Tertiary weights: lower case (and caseless) first, then upper case, then
// the compatibility forms (superscripts, ordinals, no-break space, the
// trade mark sign, fractions, the ellipsis).
enum Tertiary : std::uint8_t { kLower = 1, kUpper, kCompat };

struct Element {
    std::uint32_t primary = 0;
    std::uint8_t secondary = 0;
    std::uint8_t tertiary = 0;
};

struct Elements {
    std::uint8_t count = 0; // 0: the byte weighs nothing
    Element e[3];
};

// Bytes in ascending primary order. Hyphen and apostrophe are ordinary
// symbols here; they are not skipped the way a "word sort" skips them, so
// "co-op" and "coop" never compare equal. The literals are split where a
// hex escape would swallow the next character.
constexpr std::string_view kPrimaryOrder[] = {
    "\t\n\v\f\r ",                                      // white space
    "_-\x96\x97,;:!\xA1?\xBF.\xB7'\x91\x92\x82\x8B\x9B" // punctuation
    "\"\x93\x94\x84\xAB\xBB()[]{}\xA7\xB6@*/\\&#%\x89\x86\x87\x95",
    "`\xB4\x98^\xAF\xA8\xB8\x88\xB0\xA9\xAE+\xB1\xF7\xD7<=>\xAC|\xA6~", // symbols
    "\xA4\xA2$\xA3\xA5\x80",                                            // currency
    "0123456789",
    "abcdef\x83ghijklmnopqrstuvwxyz\xFE", // f with hook and thorn are letters of their own
    "\xB5",                               // micro sign: the Greek mu, after Latin
};

// Primaries go in steps of two so the fraction slash, which the code page
// lacks but its fractions contain, fits in after the tilde.
constexpr std::uint32_t kStep = 2;

struct Variant {
    unsigned char byte;
    char base;
    Secondary secondary;
};

constexpr Variant kAccented[] = {
    {0xE0, 'a', kGrave},     {0xE1, 'a', kAcute},        {0xE2, 'a', kCircumflex},
    {0xE3, 'a', kTilde},     {0xE4, 'a', kDiaeresis},    {0xE5, 'a', kRing},
    {0xE7, 'c', kCedilla},   {0xF0, 'd', kLigatureMark}, {0xE8, 'e', kGrave},
    {0xE9, 'e', kAcute},     {0xEA, 'e', kCircumflex},   {0xEB, 'e', kDiaeresis},
    {0xEC, 'i', kGrave},     {0xED, 'i', kAcute},        {0xEE, 'i', kCircumflex},
    {0xEF, 'i', kDiaeresis}, {0xF1, 'n', kTilde},        {0xF2, 'o', kGrave},
    {0xF3, 'o', kAcute},     {0xF4, 'o', kCircumflex},   {0xF5, 'o', kTilde},
    {0xF6, 'o', kDiaeresis}, {0xF8, 'o', kStroke},       {0x9A, 's', kCaron},
    {0xF9, 'u', kGrave},     {0xFA, 'u', kAcute},        {0xFB, 'u', kCircumflex},
    {0xFC, 'u', kDiaeresis}, {0xFD, 'y', kAcute},        {0xFF, 'y', kDiaeresis},
    {0x9E, 'z', kCaron},
};

// Compatibility forms: the weights of their plain text, tertiary kCompat.
// '/' in a plain text stands for the fraction slash.
struct Compat {
    unsigned char byte;
    std::string_view plain;
};

constexpr Compat kCompatForms[] = {
    {0xA0, " "},   {0xAA, "a"},  {0xBA, "o"},   {0xB9, "1"},   {0xB2, "2"},   {0xB3, "3"},
    {0x85, "..."}, {0x99, "tm"}, {0xBC, "1/4"}, {0xBD, "1/2"}, {0xBE, "3/4"},
};

// Two-letter letters: the first letter carries the ligature mark.
struct Expansion {
    unsigned char byte;
    char first;
    char second;
};

constexpr Expansion kExpansions[] = {{0xE6, 'a', 'e'}, {0x9C, 'o', 'e'}, {0xDF, 's', 's'}};

using Table = std::array<Elements, 256>;

Element Plain(const Table& t, char c) {
    return t[static_cast<unsigned char>(c)].e[0];
}

Table MakeTable() {
    Table t{};
    std::uint32_t primary = 0;
    std::uint32_t fractionSlash = 0;
    for (std::string_view group : kPrimaryOrder) {
        for (char c : group) {
            primary += kStep;
            t[static_cast<unsigned char>(c)] = {1, {{primary, kPlain, kLower}}};
            if (c == '~')
                fractionSlash = primary + 1;
        }
    }
    for (const Variant& v : kAccented) {
        Element e = Plain(t, v.base);
        e.secondary = v.secondary;
        t[v.byte] = {1, {e}};
    }
    for (const Expansion& x : kExpansions) {
        Element first = Plain(t, x.first);
        first.secondary = kLigatureMark;
        t[x.byte] = {2, {first, Plain(t, x.second)}};
    }
    for (const Compat& c : kCompatForms) {
        Elements& out = t[c.byte];
        out.count = static_cast<std::uint8_t>(c.plain.size());
        for (size_t i = 0; i < c.plain.size(); ++i) {
            out.e[i] =
                c.plain[i] == '/' ? Element{fractionSlash, kPlain, kLower} : Plain(t, c.plain[i]);
            out.e[i].tertiary = kCompat;
        }
    }
    // Upper-case letters weigh as their lower-case partner, tertiary kUpper.
    for (unsigned b = 0; b < 256; ++b) {
        auto lower = cp1252::ToLower(static_cast<unsigned char>(b));
        if (lower == b)
            continue;
        t[b] = t[lower];
        for (unsigned i = 0; i < t[b].count; ++i)
            t[b].e[i].tertiary = kUpper;
    }
    return t;
}

const Table& Weights() {
    static const Table table = MakeTable();
    return table;
}

// Units outside the code page: after every letter, by their folded value.
locale_t FoldingLocale() {
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

Elements WideElements(char16_t unit) {
    bool outside = false;
    unsigned char byte = cp1252::CharFromCodePoint(unit, &outside);
    if (!outside)
        return Weights()[byte];
    char32_t folded = unit;
    if (locale_t loc = FoldingLocale(); loc && !(unit >= 0xD800 && unit <= 0xDFFF)) {
        folded = static_cast<char32_t>(towlower_l(static_cast<wint_t>(unit), loc));
    }
    Elements out;
    out.count = 1;
    out.e[0] = {0x10000u + static_cast<std::uint32_t>(folded), kPlain,
                folded == unit ? kLower : kUpper};
    return out;
}

// Walks the weighted elements of a text, skipping the weightless units.
template <class Text, class Lookup> class ElementCursor {
public:
    ElementCursor(Text text, Lookup lookup) : m_text(text), m_lookup(lookup) {}

    const Element* Next() {
        while (m_sub >= m_current.count) {
            if (m_pos >= m_text.size())
                return nullptr;
            m_current = m_lookup(m_text[m_pos++]);
            m_sub = 0;
        }
        return &m_current.e[m_sub++];
    }

private:
    Text m_text;
    Lookup m_lookup;
    size_t m_pos = 0;
    Elements m_current{};
    unsigned m_sub = 0;
};

int Sign(std::int64_t d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

template <class Text, class Lookup> int CompareAtLevel(Text a, Text b, Lookup lookup, int level) {
    ElementCursor<Text, Lookup> ca(a, lookup);
    ElementCursor<Text, Lookup> cb(b, lookup);
    for (;;) {
        const Element* ea = ca.Next();
        const Element* eb = cb.Next();
        if (!ea || !eb)
            return ea ? 1 : eb ? -1 : 0;
        std::int64_t d = level == 1   ? std::int64_t{ea->primary} - eb->primary
                         : level == 2 ? std::int64_t{ea->secondary} - eb->secondary
                                      : std::int64_t{ea->tertiary} - eb->tertiary;
        if (d != 0)
            return Sign(d);
    }
}

template <class Text, class Lookup>
int CompareText(Text a, Text b, Lookup lookup, bool ignoreCase) {
    const int deepest = ignoreCase ? 2 : 3;
    for (int level = 1; level <= deepest; ++level) {
        if (int r = CompareAtLevel(a, b, lookup, level))
            return r;
    }
    if (ignoreCase)
        return 0;
    // Ties at every level (weightless characters) fall back to the units.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        auto ua = static_cast<std::uint32_t>(
            static_cast<std::make_unsigned_t<typename Text::value_type>>(a[i]));
        auto ub = static_cast<std::uint32_t>(
            static_cast<std::make_unsigned_t<typename Text::value_type>>(b[i]));
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    return Sign(static_cast<std::int64_t>(a.size()) - static_cast<std::int64_t>(b.size()));
}

Elements NarrowElements(char c) {
    return Weights()[static_cast<unsigned char>(c)];
}

} // namespace

int CollateCompare(std::string_view a, std::string_view b) {
    return CompareText(a, b, NarrowElements, false);
}

int CollateCompareNoCase(std::string_view a, std::string_view b) {
    return CompareText(a, b, NarrowElements, true);
}

int CollateCompareWide(std::u16string_view a, std::u16string_view b) {
    return CompareText(a, b, WideElements, false);
}

int CollateCompareWideNoCase(std::u16string_view a, std::u16string_view b) {
    return CompareText(a, b, WideElements, true);
}

// The primaries, each in two bytes, then the secondaries, one byte each,
// as CompareText reads them level by level. Every byte of a weight is 2 or
// more, so the 1 between the levels puts a shorter run of primaries first.
std::string CollateSortKeyNoCase(std::string_view text) {
    constexpr std::uint32_t kLowBits = 7;
    constexpr char kLevelSeparator = 1;
    constexpr unsigned kLeast = 2;
    std::string key;
    ElementCursor<std::string_view, Elements (*)(char)> primaries(text, NarrowElements);
    while (const Element* e = primaries.Next()) {
        key.push_back(static_cast<char>((e->primary >> kLowBits) + kLeast));
        key.push_back(static_cast<char>((e->primary & ((1u << kLowBits) - 1)) + kLeast));
    }
    key.push_back(kLevelSeparator);
    ElementCursor<std::string_view, Elements (*)(char)> secondaries(text, NarrowElements);
    while (const Element* e = secondaries.Next())
        key.push_back(static_cast<char>(e->secondary + kLeast));
    return key;
}
