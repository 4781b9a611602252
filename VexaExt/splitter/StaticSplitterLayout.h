// The class library's static splitter without its window: the row and column
// infos, the bar, gap and border sizes of each axis, where the bars and pane
// frames lie, which bar a point hits, and the drag of a bar (the tracker
// follows the pointer inside its limits; the release sets the size of the
// row or column before the bar and lays out again). The splitters of this
// library derive from it and lay the panes out themselves.
#pragma once

#include "VexaExt/splitter/SplitterHost.h"
#include "VexaExt/splitter/SplitterTypes.h"

#include <vector>

namespace vexaext {

class StaticSplitterLayout {
public:
    explicit StaticSplitterLayout(SplitterHost& host);
    virtual ~StaticSplitterLayout();
    StaticSplitterLayout(const StaticSplitterLayout&) = delete;
    StaticSplitterLayout& operator=(const StaticSplitterLayout&) = delete;

    // A grid of rows × cols panes, 1 to 16 each; false otherwise.
    virtual bool CreateStatic(int rows, int cols);
    virtual void RecalcLayout() = 0;

    int GetRowCount() const { return m_rows.count; }
    int GetColumnCount() const { return m_cols.count; }
    int GetMaxRowCount() const { return m_rows.maxCount; }
    int GetMaxColumnCount() const { return m_cols.maxCount; }
    void GetRowInfo(int row, int& cur, int& min) const;
    void SetRowInfo(int row, int ideal, int min);
    void GetColumnInfo(int col, int& cur, int& min) const;
    void SetColumnInfo(int col, int ideal, int min);
    const CRowColInfo& RowInfo(int row) const { return m_rows.info.at(row); }
    const CRowColInfo& ColumnInfo(int col) const { return m_cols.info.at(col); }
    // A new pane's size asks for its column's width and its row's height.
    void SetInitialPaneSize(int row, int col, SIZE size);

    // The columns with their horizontal sizes, the rows with the vertical.
    const SplitterAxis& Columns() const { return m_cols; }
    const SplitterAxis& Rows() const { return m_rows; }

    // The client rectangle less the border on each side.
    RECT GetInsideRect() const;
    // Where the layout puts the pane at (row, col), before any edge.
    RECT GetPaneLayoutRect(int row, int col) const;
    RECT GetColumnBarRect(int col) const;
    RECT GetRowBarRect(int row) const;
    int HitTest(POINT pt) const;
    // The bars, then the frames around the panes, in painting order.
    std::vector<SplitterItem> GetSplitterItems() const;

    bool IsTracking() const { return m_tracking; }
    int GetTrackingHit() const { return m_trackHit; }

    // The window's mouse and size messages.
    virtual void OnLButtonDown(POINT pt);
    virtual void OnMouseMove(POINT pt);
    virtual void OnLButtonUp(POINT pt);
    virtual void OnCaptureLost();
    virtual void OnSize(int cx, int cy);

protected:
    void StartTracking(int hit, POINT pt);
    // Ends a drag; an accepted one sizes the rows and columns to the tracker.
    void StopTracking(bool accept);
    void TrackRowSize(int y, int row);
    void TrackColumnSize(int x, int col);
    std::vector<RECT> TrackerRects() const;

    SplitterHost& m_host;
    SplitterAxis m_cols;
    SplitterAxis m_rows;

    bool m_tracking = false;
    int m_trackHit = kNoHit;
    POINT m_trackOffset{0, 0};
    RECT m_trackLimit{0, 0, 0, 0};
    RECT m_trackerColumn{0, 0, 0, 0};
    RECT m_trackerRow{0, 0, 0, 0};
};

} // namespace vexaext
