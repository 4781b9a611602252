// The splitter whose columns and rows hide and come back. The window keeps
// showing a compact grid of the visible rows and columns: hiding one moves
// its info aside and renumbers the panes so that the visible ones carry the
// ids of that grid; the hidden panes stay alive, hidden, with their
// documents. Absolute numbers are the rows and columns the splitter was made
// with; relative ones are positions in the grid the window shows.
#pragma once

#include "VexaExt/splitter/BaseSplitterLayout.h"

#include <vector>

namespace vexaext {

struct PanePosition {
    int row;
    int col;
};

class ExtSplitterLayout : public BaseSplitterLayout {
public:
    ExtSplitterLayout(SplitterHost& host, PaneTable& panes);

    // The static grid, then Init.
    bool CreateStatic(int rows, int cols) override;
    // Every row and column visible, none hidden, nothing saved.
    void Init();

    // Hiding a row or column that is not visible, or showing one that is not
    // hidden, does nothing.
    void HideColumn(int col);
    void HideRow(int row);
    void ShowColumn(int col);
    void ShowRow(int row);
    bool IsPaneVisible(int row, int col) const;

    const std::vector<int>& VisibleColumns() const { return m_colLists.visible; }
    const std::vector<int>& HiddenColumns() const { return m_colLists.hidden; }
    const std::vector<int>& VisibleRows() const { return m_rowLists.visible; }
    const std::vector<int>& HiddenRows() const { return m_rowLists.hidden; }

    // The steps of hiding and showing.
    void RenumeratePanes();
    // How many entries of an ascending list lie below an absolute number.
    static int AbsToRelPosition(const std::vector<int>& list, int absolute);
    // The absolute number at a relative index: the visible ones first, then
    // the hidden ones in the order they were hidden; -1 beyond both.
    static int RelToAbsPosition(const std::vector<int>& visible, const std::vector<int>& hidden,
                                int relative);
    PanePosition RelToAbsPosition(int row, int col) const;
    void RemoveColInfo(int relative, int col);
    void RestoreColInfo(int relative, int col);
    void RemoveRowInfo(int relative, int row);
    void RestoreRowInfo(int relative, int row);

private:
    struct Lists {
        std::vector<int> visible; // ascending
        std::vector<int> hidden;  // in the order they were hidden
        std::vector<CRowColInfo> saved;
    };

    void Hide(bool columns, int absolute);
    void Show(bool columns, int absolute);
    // Moves the active pane off relative line `line` before it hides.
    void MoveActivePaneOff(bool columns, int line, int count);

    PaneTable& m_panes;
    Lists m_colLists;
    Lists m_rowLists;
};

} // namespace vexaext
