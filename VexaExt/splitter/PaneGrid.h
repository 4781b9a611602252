// CPaneGrid: the pane windows of a hideable splitter by absolute row and
// column. The grid holds the pointers; the windows belong to the splitter
// as its children.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/wx/controls/class_shapes.h"

#include <vector>

class VEXAEXT_API CPaneGrid {
public:
    CPaneGrid();
    virtual ~CPaneGrid();

    // rows × cols empty entries; what was there is forgotten.
    void SetSize(int rows, int cols);
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_cols; }
    // The pane at (row, col); null there and outside the grid.
    CWnd* GetPane(int row, int col) const;
    // Ignored outside the grid.
    void SetPane(int row, int col, CWnd* pane);
    // Empties the entry that holds the pane, if one does.
    void ForgetPane(const CWnd* pane);

private:
    bool Inside(int row, int col) const;

    std::vector<CWnd*> m_panes; // entry (row, col) at col + row * columns
    int m_rows = 0;
    int m_cols = 0;
};
