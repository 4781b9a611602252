// CBaseSplitterWnd: a static splitter window whose panes never get smaller
// than their minimum sizes, in the layout, in a drag and in the window's own
// size. The wx window carries the class library's splitter as a plain class
// (splitter/BaseSplitterLayout.h) and hands it the mouse and size events;
// the logic finds the panes by their child ids, moves them in one frozen
// pass and shows a dragged bar as a tracker (WxSplitterHost.h); the window
// paints the bars and pane frames through OnDrawSplitter.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "VexaExt/splitter/SplitterTypes.h"
#include "VexaExt/window/PaneView.h"
#include "platform/window/styles.h"

#include <wx/window.h>

#include <memory>

class wxDC;
namespace vexaext {
class BaseSplitterLayout;
class WxSplitterHost;
} // namespace vexaext

class VEXAEXT_API CBaseSplitterWnd : public wxWindow {
    wxDECLARE_DYNAMIC_CLASS(CBaseSplitterWnd);

public:
    CBaseSplitterWnd();
    ~CBaseSplitterWnd() override;

    // A grid of rows × cols panes (1 to 16 each), shown unless the style
    // lacks WS_VISIBLE.
    virtual BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                              UINT id = vexaext::kPaneFirstId);
    // Makes the pane at (row, col) from its class, which must derive from
    // wxWindow and CPaneView; its size asks for the column's width and the
    // row's height. FALSE when the position is outside the grid or taken.
    virtual BOOL CreateView(int row, int col, wxClassInfo* viewClass, SIZE sizeInit,
                            CCreateContext* context);
    // Takes a window the caller made as the splitter's child as the pane at
    // (row, col), for panes whose constructors need arguments a class info
    // cannot give. FALSE (the window untouched) when the position is outside
    // the grid or taken, or the window is not the splitter's child.
    virtual BOOL AttachView(int row, int col, wxWindow* pane, SIZE sizeInit);
    virtual void RecalcLayout();
    // Paints one bar or pane frame; without a DC the rectangle is refreshed.
    virtual void OnDrawSplitter(wxDC* dc, ESplitType type, const wxRect& rect);
    // Paints every bar and pane frame, in the layout's order.
    void DrawAllSplitBars(wxDC* dc);

    // The frame whose active view is the active pane; without one, the pane
    // holding the focus is.
    void SetActiveViewFrame(CActiveViewFrame* frame);
    CActiveViewFrame* GetActiveViewFrame() const;

    int GetRowCount() const;
    int GetColumnCount() const;
    void GetRowInfo(int row, int& cur, int& min) const;
    void SetRowInfo(int row, int ideal, int min);
    void GetColumnInfo(int col, int& cur, int& min) const;
    void SetColumnInfo(int col, int ideal, int min);
    static int IdFromRowCol(int row, int col);
    // The child with the id of (row, col), or null.
    CWnd* GetPane(int row, int col) const;
    // The active pane and its row and column, or null when the active view
    // is none of the panes.
    CWnd* GetActivePane(int* row = nullptr, int* col = nullptr) const;
    // Makes `pane`, or the pane at (row, col), the active one.
    void SetActivePane(int row, int col, CWnd* pane = nullptr);

protected:
    // The window is not made smaller than the panes' minimum sizes with their
    // bars and borders; made smaller from the left or top, it keeps its
    // right or bottom edge.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

    // The derived splitters put logic derived from the base's in its place.
    std::unique_ptr<vexaext::WxSplitterHost> m_host;
    std::unique_ptr<vexaext::BaseSplitterLayout> m_layout;

private:
    void HandlePaint(wxPaintEvent& event);
    void HandleLeftDown(wxMouseEvent& event);
    void HandleLeftUp(wxMouseEvent& event);
    void HandleMotion(wxMouseEvent& event);
    void HandleCaptureLost(wxMouseCaptureLostEvent& event);
    void HandleSize(wxSizeEvent& event);

    CActiveViewFrame* m_frame = nullptr;
};
