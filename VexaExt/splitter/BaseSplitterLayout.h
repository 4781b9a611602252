// The splitter that never lets a pane get below its minimum size: its layout
// raises every row and column to its minimum, a dragged bar stops where a
// pane next to it would, and the window does not get smaller than the
// minimum sizes with their bars and borders.
#pragma once

#include "VexaExt/splitter/StaticSplitterLayout.h"

namespace vexaext {

class BaseSplitterLayout : public StaticSplitterLayout {
public:
    using StaticSplitterLayout::StaticSplitterLayout;

    // Lays out the columns and rows in the inside rectangle and moves the
    // panes whose rectangles changed, in one pass; moves nothing when a
    // position of the grid has no pane.
    void RecalcLayout() override;
    // While a bar is dragged, the pointer is held by ClampTrackingPoint.
    void OnMouseMove(POINT pt) override;

    // The dragged bar's position (the pointer moved by the track offset),
    // held so that the rows or columns on either side keep their minimums.
    POINT ClampTrackingPoint(POINT pt) const;
    // The window's smallest width and height: the borders, the minimum
    // sizes and the bars between them.
    SIZE GetMinimumWindowSize() const;
    // A requested window position and size, in the parent's coordinates,
    // held to the minimum size. A window narrowed from the left (its
    // requested x right of where it is now) keeps its right edge; the same
    // for the height and the bottom edge.
    void ApplyMinimumSize(int& x, int& y, int& cx, int& cy, POINT current) const;
};

} // namespace vexaext
