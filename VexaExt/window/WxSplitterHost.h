// The splitter logic's view of a wx splitter window: its client area, its
// panes found by child id and moved in one frozen pass, the active pane, the
// mouse capture and the tracker windows that show a dragged bar. And the
// pane table of a hideable splitter over its CPaneGrid.
#pragma once

#include "VexaExt/splitter/PaneGrid.h"
#include "VexaExt/splitter/SplitterHost.h"

#include <array>

class CBaseSplitterWnd;
class wxWindow;

namespace vexaext {

class WxSplitterHost final : public SplitterHost {
public:
    explicit WxSplitterHost(CBaseSplitterWnd& window) : m_window(window) {}

    RECT GetClientArea() const override;
    bool HasPane(int row, int col) const override;
    RECT GetPaneRect(int row, int col) const override;
    bool IsPaneEdged(int row, int col) const override;
    void MovePanes(const std::vector<PanePlacement>& placements) override;
    void RedrawSplitBars() override;
    bool FindActivePane(int& row, int& col) const override;
    void ActivatePane(int row, int col) override;
    void StartCapture() override;
    void EndCapture() override;
    bool HasMouseCapture() const override;
    void ShowTracker(const std::vector<RECT>& rects) override;

private:
    CBaseSplitterWnd& m_window;
    // Children of the window, made at the first drag.
    std::array<wxWindow*, 2> m_trackers{};
};

class WxPaneTable final : public PaneTable {
public:
    explicit WxPaneTable(CPaneGrid& grid) : m_grid(grid) {}
    void RenumberPane(int row, int col, int id, bool show) override;

private:
    CPaneGrid& m_grid;
};

} // namespace vexaext
