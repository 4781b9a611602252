#include "engine/core/formats/palette.h"

#include "platform/gdi/objects.h"

#include <algorithm>

namespace {
constexpr COLORREF Hex(DWORD rrggbb) {
    return RGB(static_cast<BYTE>(rrggbb >> 16), static_cast<BYTE>(rrggbb >> 8),
               static_cast<BYTE>(rrggbb));
}

constexpr std::array<COLORREF, CWSPalette::kEntries> kBuiltin = {
    Hex(0x000000), Hex(0xFFFFFF), Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0x000000),
    Hex(0x000000), Hex(0x000000), Hex(0x000000), Hex(0xFFFFFF), Hex(0xFF0000), Hex(0x00FF00),
    Hex(0x0000FF), Hex(0xFFFF00), Hex(0xFF00FF), Hex(0x00FFFF), Hex(0x800000), Hex(0x008000),
    Hex(0x000080), Hex(0x808000), Hex(0x800080), Hex(0x008080), Hex(0xC0C0C0), Hex(0x808080),
    Hex(0x8080FF), Hex(0x802060), Hex(0xFFFFC0), Hex(0xA0E0E0), Hex(0x600080), Hex(0xFF8080),
    Hex(0x0080C0), Hex(0xC0C0FF), Hex(0x000080), Hex(0xFF00FF), Hex(0xFFFF00), Hex(0x00FFFF),
    Hex(0x800080), Hex(0x800000), Hex(0x008080), Hex(0x0000FF), Hex(0x00CFFF), Hex(0x69FFFF),
    Hex(0xE0FFE0), Hex(0xFFFF80), Hex(0xA6CAF0), Hex(0xDD9CB3), Hex(0xB38FEE), Hex(0xE3E3E3),
    Hex(0x2A6FF9), Hex(0x3FB8CD), Hex(0x488436), Hex(0x958C41), Hex(0x8E5E42), Hex(0xA0627A),
    Hex(0x624FAC), Hex(0x969696), Hex(0x1D2FBE), Hex(0x286676), Hex(0x004500), Hex(0x453E01),
    Hex(0x6A2813), Hex(0x85396A), Hex(0x4A3285), Hex(0x424242),
};

long Distance(COLORREF a, COLORREF b) {
    long red = long{GetRValue(a)} - GetRValue(b);
    long green = long{GetGValue(a)} - GetGValue(b);
    long blue = long{GetBValue(a)} - GetBValue(b);
    return red * red + green * green + blue * blue;
}
} // namespace

const std::array<COLORREF, CWSPalette::kEntries>& CWSPalette::BuiltinColours() {
    return kBuiltin;
}

namespace {
std::array<COLORREF, CWSPalette::kEntries>& DefaultTable() {
    static std::array<COLORREF, CWSPalette::kEntries> table = [] {
        std::array<COLORREF, CWSPalette::kEntries> colours = kBuiltin;
        colours[0] = GetSysColor(COLOR_WINDOWTEXT) & 0xFFFFFF;
        colours[1] = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
        return colours;
    }();
    return table;
}
} // namespace

std::array<COLORREF, CWSPalette::kEntries> CWSPalette::DefaultColours() {
    return DefaultTable();
}

void CWSPalette::SetDefaultSystemColours(COLORREF windowText, COLORREF window) {
    DefaultTable()[0] = windowText & 0xFFFFFF;
    DefaultTable()[1] = window & 0xFFFFFF;
}

void CWSPalette::SetDefaults() {
    m_colours = DefaultColours();
    m_flags |= kChanged;
}

void CWSPalette::SetEntry(int index, BYTE red, BYTE green, BYTE blue) {
    SetColor(index, RGB(red, green, blue));
}

void CWSPalette::SetColor(int index, COLORREF colour) {
    if (index < 0 || index >= kEntries)
        return;
    m_colours[static_cast<std::size_t>(index)] = colour & 0xFFFFFF;
    m_flags |= kChanged;
}

void CWSPalette::SetAll(const COLORREF colours[kEntries]) {
    for (int i = 0; i < kEntries; ++i)
        m_colours[static_cast<std::size_t>(i)] = colours[i] & 0xFFFFFF;
    m_flags |= kChanged;
}

void CWSPalette::CopyFrom(const CWSPalette& other) {
    if (m_colours != other.m_colours)
        SetAll(other.m_colours.data());
}

COLORREF CWSPalette::GetColor(int index) const {
    if (index >= kEntries && index < 2 * kEntries)
        index -= kEntries;
    if (index < 0 || index >= kEntries)
        index = 0;
    return m_colours[static_cast<std::size_t>(index)];
}

bool CWSPalette::UserRangeFits(int first, int count) {
    return first >= 0 && count >= 0 && first + kFirstUserEntry + count <= kEntries;
}

WBError CWSPalette::GetRange(int first, int count, COLORREF* colours) const {
    if (!UserRangeFits(first, count))
        return WBERR_INVALID_PARAMETER;
    std::copy_n(m_colours.begin() + first + kFirstUserEntry, count, colours);
    return WBERR_NONE;
}

WBError CWSPalette::SetRange(int first, int count, const COLORREF* colours) {
    if (!UserRangeFits(first, count))
        return WBERR_INVALID_PARAMETER;
    for (int i = 0; i < count; ++i)
        SetColor(first + kFirstUserEntry + i, colours[i]);
    return WBERR_NONE;
}

int CWSPalette::FindNearest(COLORREF rgb, int count, int preferred) const {
    rgb &= 0xFFFFFF;
    if ((preferred == 0 || preferred == 1) && m_colours[static_cast<std::size_t>(preferred)] == rgb)
        return preferred;
    count = std::min(count, kEntries);
    int best = kFirstUserEntry;
    long bestDistance = Distance(rgb, m_colours[kFirstUserEntry]);
    for (int i = kFirstUserEntry + 1; i < count && bestDistance != 0; ++i) {
        long distance = Distance(rgb, m_colours[static_cast<std::size_t>(i)]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
