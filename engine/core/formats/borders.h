// CWBBorders: the six border sides of a cell format (top, left, bottom,
// right and two further sides that are carried, compared and copied), each
// an Excel line style and a palette colour index, with a "wide" flag per
// side for the thick and double styles.
#pragma once

#include "platform/types.h"

class ViewInfo;

class CWBBorders {
public:
    enum Side : int { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3, kSide4 = 4, kSide5 = 5 };
    static constexpr int kSides = 6;
    static constexpr BYTE kThick = 5;
    static constexpr BYTE kDouble = 6;

    struct Line {
        BYTE style = 0;
        BYTE colour = 0;
        bool operator==(const Line&) const = default;
    };

    // The four plain sides; sides 4 and 5 stay.
    void Set(BYTE left, BYTE top, BYTE right, BYTE bottom, BYTE leftColour, BYTE topColour,
             BYTE rightColour, BYTE bottomColour);
    // One side; a style of 0 clears it. The wide flags wait for
    // RecomputeWide.
    void SetSide(int side, BYTE style, BYTE colour) { m_lines[side] = {style, colour}; }
    void RecomputeWide();
    void Clear() { *this = CWBBorders(); }

    const Line& GetSide(int side) const { return m_lines[side]; }
    bool IsWide(int side) const { return m_wide[side] != 0; }
    bool HasAny() const;

    // Equal when all six styles and colours are.
    bool operator==(const CWBBorders& other) const;

    // Draws the four sides of a cell whose pixels run from (left, top) to
    // (right, bottom), the last ones carrying the grid lines: top at
    // y = top - 1, left at x = left - 1 (with drawLeft), right at x = right
    // (with drawRight), bottom at y = bottom (engine/core/layout).
    void Draw(ViewInfo& info, int left, int top, int right, int bottom, bool drawLeft,
              bool drawRight) const;

private:
    Line m_lines[kSides];
    WORD m_wide[kSides] = {};
};
static_assert(sizeof(CWBBorders) == 24);
