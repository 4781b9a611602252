/*
 * Sets and compares the border sides of a cell format and derives the wide flags from their
 * styles.
 */
#include "engine/core/formats/borders.h"

void CWBBorders::Set(BYTE left, BYTE top, BYTE right, BYTE bottom, BYTE leftColour, BYTE topColour,
                     BYTE rightColour, BYTE bottomColour) {
    SetSide(kLeft, left, leftColour);
    SetSide(kTop, top, topColour);
    SetSide(kRight, right, rightColour);
    SetSide(kBottom, bottom, bottomColour);
    RecomputeWide();
}

void CWBBorders::RecomputeWide() {
    for (int side = 0; side < kSides; ++side) {
        BYTE style = m_lines[side].style;
        m_wide[side] = style == kThick || style == kDouble ? 1 : 0;
    }
}

// The style alone decides: a side with a colour but style 0 does not count, while sides 4 and 5
// do.
bool CWBBorders::HasAny() const {
    for (const Line& line : m_lines) {
        if (line.style != 0)
            return true;
    }
    return false;
}

bool CWBBorders::operator==(const CWBBorders& other) const {
    for (int side = 0; side < kSides; ++side) {
        if (!(m_lines[side] == other.m_lines[side]))
            return false;
    }
    return true;
}
