// CExtSplitter: a CBaseSplitterWnd whose columns and rows hide and come back
// without their panes being destroyed (splitter/ExtSplitterLayout.h). It
// keeps the panes by absolute row and column in a CPaneGrid; a hidden pane
// stays a hidden child with its document.
#pragma once

#include "VexaExt/splitter/PaneGrid.h"
#include "VexaExt/window/BaseSplitterWnd.h"

namespace vexaext {
class ExtSplitterLayout;
class WxPaneTable;
} // namespace vexaext

class VEXAEXT_API CExtSplitter : public CBaseSplitterWnd {
    wxDECLARE_DYNAMIC_CLASS(CExtSplitter);

public:
    CExtSplitter();
    ~CExtSplitter() override;

    // The static grid, then Init.
    BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = vexaext::kPaneFirstId) override;
    // The pane at (row, col) of the grid the window shows, kept in the pane
    // grid at its absolute position.
    BOOL CreateView(int row, int col, wxClassInfo* viewClass, SIZE sizeInit,
                    CCreateContext* context) override;
    BOOL AttachView(int row, int col, wxWindow* pane, SIZE sizeInit) override;
    // Sizes the pane grid for every row and column the splitter was made with,
    // all of them visible.
    void Init();

    // Absolute rows and columns. Hiding one that is not visible, or showing
    // one that is not hidden, does nothing.
    void HideColumn(int col);
    void HideRow(int row);
    void ShowColumn(int col);
    void ShowRow(int row);
    BOOL IsPaneVisible(int row, int col) const;

protected:
    vexaext::ExtSplitterLayout& Ext() const;

    CPaneGrid m_paneGrid;
    std::unique_ptr<vexaext::WxPaneTable> m_paneTable;
};
