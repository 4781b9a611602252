#include "engine/core/numfmt/num_fmt.h"

namespace {
// Bits 0-6 take part in equality; the seconds decimals live in the programs.
constexpr WORD kComparedFlags = 0x007F;
} // namespace

bool CWBNumFmtSection::operator==(const CWBNumFmtSection& o) const {
    // The fixed denominator is compared too: it is written in no program.
    return kind == o.kind && condition == o.condition && conditionValue == o.conditionValue &&
           (flags & kComparedFlags) == (o.flags & kComparedFlags) && colour == o.colour &&
           colourNumber == o.colourNumber && scale == o.scale && program == o.program &&
           groups[0] == o.groups[0] && groups[1] == o.groups[1] && groups[2] == o.groups[2] &&
           denominator == o.denominator;
}

bool CWBNumFmt::operator==(const CWBNumFmt& other) const {
    for (int i = 0; i < kSections; ++i)
        if (!(m_sections[i] == other.m_sections[i]))
            return false;
    return true;
}

void CWBNumFmt::Clear() {
    for (CWBNumFmtSection& s : m_sections)
        s = CWBNumFmtSection{};
    m_code.Empty();
}

void CWBNumFmt::SetAutoSecondsDecimals() {
    for (CWBNumFmtSection& s : m_sections)
        s.flags |= kSecAutoSeconds;
}
