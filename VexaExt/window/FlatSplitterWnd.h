// CFlatSplitterWnd: a CExtSplitter with flat bars and pane borders in two
// colours, configurable bar, gap and border sizes, a column whose left bar
// snaps to a grid, a bar that trades width between two columns, a column or
// row that takes the remaining room (splitter/FlatSplitterLayout.h), and
// replacing the view in a pane.
#pragma once

#include "VexaExt/window/ExtSplitter.h"

namespace vexaext {
class FlatSplitterLayout;
} // namespace vexaext

class VEXAEXT_API CFlatSplitterWnd : public CExtSplitter {
    wxDECLARE_DYNAMIC_CLASS(CFlatSplitterWnd);

public:
    CFlatSplitterWnd();
    ~CFlatSplitterWnd() override;

    // The bar fill and the pane border colour; vexaext::kNoColour paints
    // that part as the plain splitter does.
    void SetDrawColor(COLORREF bar, COLORREF border);
    // On both axes: bar = bar + 2 border, gap = gap + 2 border. No layout.
    void SetLayOut(int bar, int borderShare, int gap, int border);
    void SetMoveUint(SIZE unit);
    void SetMoveUnitCol(int col);
    void SetNeighborJointCol(int col);
    void SetSizeCol(int col);
    void SetSizeRow(int row);
    void SetDraw3DBorder(bool draw);
    void SetOnlyDrawHorizontalBorder(bool only);
    // The row gap when `rows` is set, else the column gap.
    void SetGap(int gap, BOOL rows);
    // The gap less the border, of the rows or of the columns.
    int GetAdditionalWidth(BOOL rows) const;
    // The column bar's size when `columns` is set, else the row bar's.
    int GetSize(BOOL columns) const;
    using CExtSplitter::GetSize;

    // Puts a new view of `viewClass` in the pane at (row, col), with the old
    // view's document, and keeps the pane active if it was. FALSE when there
    // is no pane there or it already is of that class.
    BOOL ReplaceView(int row, int col, wxClassInfo* viewClass, SIZE size);

    void OnDrawSplitter(wxDC* dc, ESplitType type, const wxRect& rect) override;

private:
    vexaext::FlatSplitterLayout& Flat() const;
    // The frame's active view, or without a frame the pane with the focus.
    CWnd* ActiveView() const;
    void DrawBorder(wxDC& dc, const wxRect& rect);
};
