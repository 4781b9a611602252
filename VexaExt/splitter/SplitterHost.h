// What a splitter's logic asks of the window that carries it. The wx
// splitters answer with their own window and child panes; the tests answer
// with panes in memory. Rows and columns are those of the grid the window
// shows (a pane is found by its child id, IdFromRowCol), unless named
// absolute.
#pragma once

#include "VexaExt/splitter/SplitterTypes.h"

#include <vector>

namespace vexaext {

class SplitterHost {
public:
    virtual ~SplitterHost() = default;

    virtual RECT GetClientArea() const = 0;

    virtual bool HasPane(int row, int col) const = 0;
    // The pane's window rectangle in the splitter's client coordinates.
    virtual RECT GetPaneRect(int row, int col) const = 0;
    // A pane with a client edge, or a nested splitter: its window reaches
    // into the frame around it.
    virtual bool IsPaneEdged(int row, int col) const = 0;
    // Moves the listed panes in one pass; panes not listed stay.
    virtual void MovePanes(const std::vector<PanePlacement>& placements) = 0;
    virtual void RedrawSplitBars() = 0;

    // The pane that is the frame's active view, when it is one of ours.
    virtual bool FindActivePane(int& row, int& col) const = 0;
    virtual void ActivatePane(int row, int col) = 0;

    virtual void StartCapture() = 0;
    virtual void EndCapture() = 0;
    virtual bool HasMouseCapture() const = 0;
    // Shows the dragged bar where it would land (one rectangle, two where
    // two bars cross); none hides it.
    virtual void ShowTracker(const std::vector<RECT>& rects) = 0;
};

// The panes of a splitter whose rows and columns hide, by absolute row and
// column: the table the window keeps.
class PaneTable {
public:
    virtual ~PaneTable() = default;
    // Gives the pane at the absolute position (if there is one) its child id
    // and shows or hides it.
    virtual void RenumberPane(int row, int col, int id, bool show) = 0;
};

} // namespace vexaext
