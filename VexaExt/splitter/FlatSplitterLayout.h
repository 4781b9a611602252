// The flat splitter's behaviour: its bar, gap and border sizes, its two
// colours and border styles (painted by the window), a column whose left bar
// snaps to a grid counted from the right edge, a column whose right bar
// trades width with the next column (their sum stays), and a column or row
// that takes the room left when the window is sized.
#pragma once

#include "VexaExt/splitter/ExtSplitterLayout.h"

namespace vexaext {

class FlatSplitterLayout : public ExtSplitterLayout {
public:
    FlatSplitterLayout(SplitterHost& host, PaneTable& panes);

    void SetDrawColor(COLORREF bar, COLORREF border);
    COLORREF GetBarColor() const { return m_barColour; }
    COLORREF GetBorderColor() const { return m_borderColour; }
    // On both axes: bar = bar + 2 border, gap = gap + 2 border. No layout.
    void SetLayOut(int bar, int borderShare, int gap, int border);
    void SetMoveUint(SIZE unit) { m_moveUnit = unit; }
    void SetMoveUnitCol(int col) { m_moveUnitCol = col; }
    void SetNeighborJointCol(int col) { m_neighborJointCol = col; }
    void SetSizeCol(int col) { m_sizeCol = col; }
    void SetSizeRow(int row) { m_sizeRow = row; }
    void SetDraw3DBorder(bool draw) { m_draw3DBorder = draw; }
    bool GetDraw3DBorder() const { return m_draw3DBorder; }
    void SetOnlyDrawHorizontalBorder(bool only) { m_onlyHorizontalBorder = only; }
    bool GetOnlyDrawHorizontalBorder() const { return m_onlyHorizontalBorder; }
    // The row gap when `rows` is set, else the column gap.
    void SetGap(int gap, BOOL rows);
    // The gap less the border, of the rows or of the columns.
    int GetAdditionalWidth(BOOL rows) const;
    // The column bar's size when `columns` is set, else the row bar's.
    int GetSize(BOOL columns) const;

    bool IsMoving() const { return m_moving; }
    bool IsJointTracking() const { return m_jointTracking; }
    POINT GetTrackedPoint() const { return m_trackedPoint; }
    // The pointer's x on the move-unit grid (positions right - k unit), coming
    // from `last`, held to the client's edges.
    int SnapToMoveUnit(int x, int last) const;

    void OnLButtonDown(POINT pt) override;
    void OnMouseMove(POINT pt) override;
    void OnLButtonUp(POINT pt) override;
    void OnSize(int cx, int cy) override;

private:
    // The window rectangle of pane (0, col), if there is one.
    bool FirstRowPaneRect(int col, RECT& rect) const;
    // The remainder of `extent` for entry `sized`: the others with their gaps
    // less the border, and one more gap less the border.
    static int Remainder(const SplitterAxis& axis, int sized, int extent);
    // Gives entry `sized` (none when -1) the remainder, with minimum 0, and
    // lays out; false when there is no such entry or no room for it.
    bool GiveRemainder(SplitterAxis& axis, int sized, int extent);
    void EndJointDrag(POINT pt);

    int m_sizeCol = -1;
    int m_sizeRow = -1;
    COLORREF m_barColour = kNoColour;
    COLORREF m_borderColour = kNoColour;
    bool m_moving = false;
    SIZE m_moveUnit{0, 0};
    int m_moveUnitCol = -1;
    POINT m_trackedPoint{-1, -1};
    int m_neighborJointCol = -1;
    bool m_jointTracking = false;
    bool m_draw3DBorder = false;
    bool m_onlyHorizontalBorder = false;
};

} // namespace vexaext
