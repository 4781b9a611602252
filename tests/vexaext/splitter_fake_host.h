// A splitter's window in memory for the headless tests: a client rectangle,
// panes by absolute row and column that are found by their child ids as
// the wx window finds them, the active pane, the mouse capture and the
// tracker, and counts of what the logic asked for.
#pragma once

#include "VexaExt/splitter/SplitterHost.h"

#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace vexaext_test {

struct FakePane {
    int id = 0;
    bool shown = true;
    RECT rect{0, 0, 0, 0};
    bool edged = false;
};

class FakeSplitterHost : public vexaext::SplitterHost, public vexaext::PaneTable {
public:
    using Position = std::pair<int, int>; // absolute row, column

    // A pane at every position of a rows × cols grid, with the ids of that grid.
    void MakePanes(int rows, int cols) {
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                panes[{row, col}].id = vexaext::IdFromRowCol(row, col);
    }
    FakePane& Pane(int row, int col) { return panes.at({row, col}); }
    void Activate(int row, int col) { active = Position{row, col}; }

    RECT GetClientArea() const override { return client; }
    bool HasPane(int row, int col) const override { return Find(row, col) != nullptr; }
    RECT GetPaneRect(int row, int col) const override { return Find(row, col)->rect; }
    bool IsPaneEdged(int row, int col) const override { return Find(row, col)->edged; }
    void MovePanes(const std::vector<vexaext::PanePlacement>& placements) override {
        ++batches;
        for (const vexaext::PanePlacement& placement : placements)
            const_cast<FakePane*>(Find(placement.row, placement.col))->rect = placement.rect;
    }
    void RedrawSplitBars() override { ++redraws; }
    bool FindActivePane(int& row, int& col) const override {
        if (!active)
            return false;
        const int offset = panes.at(*active).id - vexaext::kPaneFirstId;
        row = offset / vexaext::kMaxPanesPerAxis;
        col = offset % vexaext::kMaxPanesPerAxis;
        return true;
    }
    void ActivatePane(int row, int col) override {
        for (const auto& [position, pane] : panes)
            if (pane.id == vexaext::IdFromRowCol(row, col))
                active = position;
    }
    void StartCapture() override { capture = true; }
    void EndCapture() override { capture = false; }
    bool HasMouseCapture() const override { return capture; }
    void ShowTracker(const std::vector<RECT>& rects) override { tracker = rects; }
    void RenumberPane(int row, int col, int id, bool show) override {
        const auto found = panes.find({row, col});
        if (found != panes.end()) {
            found->second.id = id;
            found->second.shown = show;
        }
    }

    RECT client{0, 0, 400, 300};
    std::map<Position, FakePane> panes;
    std::optional<Position> active;
    bool capture = false;
    std::vector<RECT> tracker;
    int batches = 0;
    int redraws = 0;

private:
    const FakePane* Find(int row, int col) const {
        for (const auto& [position, pane] : panes)
            if (pane.id == vexaext::IdFromRowCol(row, col))
                return &pane;
        return nullptr;
    }
};

} // namespace vexaext_test

// Rectangles compared and printed in the tests' expectations.
inline bool operator==(const RECT& a, const RECT& b) {
    return vexaext::SameRect(a, b);
}
inline void PrintTo(const RECT& rect, std::ostream* out) {
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << "}";
}
