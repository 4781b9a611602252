#include "Sundry/internal/Decomposition.h"

#include <array>

namespace sundry::internal {
namespace {

constexpr char16_t kGrave = 0x0300, kAcute = 0x0301, kCircumflex = 0x0302, kTilde = 0x0303,
                   kDiaeresis = 0x0308, kRing = 0x030A, kCaron = 0x030C, kCedilla = 0x0327;

struct Row {
    unsigned char byte;
    Decomposed parts;
};

// The upper-case letters; each lower-case partner sits 0x20 or 0x10 above.
constexpr Row kUpper[] = {
    {0xC0, {'A', kGrave}},      {0xC1, {'A', kAcute}},      {0xC2, {'A', kCircumflex}},
    {0xC3, {'A', kTilde}},      {0xC4, {'A', kDiaeresis}},  {0xC5, {'A', kRing}},
    {0xC7, {'C', kCedilla}},    {0xC8, {'E', kGrave}},      {0xC9, {'E', kAcute}},
    {0xCA, {'E', kCircumflex}}, {0xCB, {'E', kDiaeresis}},  {0xCC, {'I', kGrave}},
    {0xCD, {'I', kAcute}},      {0xCE, {'I', kCircumflex}}, {0xCF, {'I', kDiaeresis}},
    {0xD1, {'N', kTilde}},      {0xD2, {'O', kGrave}},      {0xD3, {'O', kAcute}},
    {0xD4, {'O', kCircumflex}}, {0xD5, {'O', kTilde}},      {0xD6, {'O', kDiaeresis}},
    {0xD9, {'U', kGrave}},      {0xDA, {'U', kAcute}},      {0xDB, {'U', kCircumflex}},
    {0xDC, {'U', kDiaeresis}},  {0xDD, {'Y', kAcute}},      {0x8A, {'S', kCaron}},
    {0x8E, {'Z', kCaron}},
};

constexpr std::array<Decomposed, 256> MakeTable() {
    std::array<Decomposed, 256> table{};
    for (const Row& row : kUpper) {
        table[row.byte] = row.parts;
        unsigned lower = row.byte >= 0xC0 ? row.byte + 0x20u : row.byte + 0x10u;
        table[lower] = {static_cast<char>(row.parts.base + ('a' - 'A')), row.parts.mark};
    }
    table[0xFF] = {'y', kDiaeresis}; // its capital, 0x9F, has no Latin-1 place
    table[0x9F] = {'Y', kDiaeresis};
    return table;
}

constexpr std::array<Decomposed, 256> kTable = MakeTable();

} // namespace

bool DecomposeCp1252(unsigned char byte, Decomposed& parts) {
    if (kTable[byte].base == 0)
        return false;
    parts = kTable[byte];
    return true;
}

bool ComposeCp1252(char base, char16_t mark, unsigned char& byte) {
    for (unsigned b = 0x80; b < 256; ++b) {
        if (kTable[b].base == base && kTable[b].mark == mark && base != 0) {
            byte = static_cast<unsigned char>(b);
            return true;
        }
    }
    return false;
}

} // namespace sundry::internal
