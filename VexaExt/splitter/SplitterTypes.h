// The shapes a splitter's logic shares with its window: one row's or
// column's sizes, the state of one axis, the pane ids, the hit codes of the
// bars and the kinds of thing a splitter paints.
#pragma once

#include "platform/types.h"

#include <vector>

// What a splitter paints: the split box, a bar, where two bars cross, the
// frame around a pane. Outside the library's namespace: a program's splitter
// overrides OnDrawSplitter with it.
enum ESplitType { splitBox, splitBar, splitIntersection, splitBorder };

namespace vexaext {

// One row or column: the size it may not go below, the size it asks for and
// the size the last layout gave it.
struct CRowColInfo {
    int nMinSize = 0;
    int nIdealSize = 0;
    int nCurSize = 0;
};

// The sizes of one axis: the columns with the horizontal values, the rows
// with the vertical ones. `info` has an entry per possible row or column,
// in the order the window shows them.
struct SplitterAxis {
    int splitter = 7;    // bar size
    int borderShare = 0; // room between a pane and its bar
    int gap = 7;         // room between two panes
    int border = 2;      // frame around each pane
    int count = 0;       // rows or columns shown
    int maxCount = 0;    // rows or columns the splitter was made with
    std::vector<CRowColInfo> info;
};

// No colour: a flat splitter's bars or borders paint as the plain
// splitter's do.
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

// Twice the width of a window edge: a pane with a client edge, or a nested
// splitter, reaches this far into its frame on each side.
constexpr int kDoubleBorder = 2;

// The child id of the pane at row and column of the grid the window shows.
constexpr int kPaneFirstId = 0xE900;
constexpr int kMaxPanesPerAxis = 16;
constexpr int IdFromRowCol(int row, int col) {
    return kPaneFirstId + kMaxPanesPerAxis * row + col;
}

// What a point on the splitter hits: the bar below row r (101 + r), the bar
// right of column c (201 + c), or where they cross (301 + 15 r + c).
constexpr int kNoHit = 0;
constexpr int kRowBarFirst = 101;
constexpr int kRowBarLast = 115;
constexpr int kColumnBarFirst = 201;
constexpr int kColumnBarLast = 215;
constexpr int kIntersectionFirst = 301;
constexpr int kIntersectionLast = 525;
constexpr int kBarsPerAxis = 15;

// The row bar and column bar a hit code names (-1 where it names none).
struct HitBars {
    int row = -1;
    int col = -1;
};
HitBars BarsOfHit(int hit);

struct SplitterItem {
    ESplitType type;
    RECT rect;
};

// A pane's new window rectangle in one layout pass, by its row and column in
// the grid the window shows.
struct PanePlacement {
    int row;
    int col;
    RECT rect;
};

inline bool RectContains(const RECT& rect, POINT pt) {
    return pt.x >= rect.left && pt.x < rect.right && pt.y >= rect.top && pt.y < rect.bottom;
}

inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace vexaext
