// SheetPainter: one drawing of a sheet through a ViewInfo, the work behind
// ViewInfo::DrawSheet. It paints the outside area and the background (on
// the screen), the grid lines, then the four panes, and in each pane row
// by row: the fills of the row's cells, their texts (formatted, aligned,
// shortened, shown as "#", wrapped, or spilling over empty neighbours),
// their borders and the frames of the mark-cells option; last the laid-out
// drawing objects.
//
// Pixel conventions are the layout's: a row or column item runs from its
// first to its last pixel, and its last pixels (half a point) carry the
// grid line. A cell's fill leaves its grid lines, except where a text runs
// across into the next cell; its borders are drawn by CWBBorders::Draw on
// the same rectangle.
#pragma once

#include "engine/core/formats/borders.h"
#include "engine/core/layout/cell_text.h"
#include "engine/core/model/ranges.h"
#include "platform/types.h"

#include <string>
#include <vector>

class AxisInfo;
class CWBBook;
class CWBCell;
class CWBCellFormat;
class CWBFont;
class CWBRow;
class CWBSheet;
class CWBSheetWindow;
class ViewInfo;

class SheetPainter {
public:
    SheetPainter(ViewInfo& info, const RECT& update);
    void Draw();

private:
    // What a position shows besides its value: fill, borders, merge.
    struct CellLook {
        WORD pattern = 0;
        WORD foreground = 0;
        WORD background = 1;
        int hAlign = 0;
        bool merged = false;
        CWBBorders borders;
        bool Drawable() const { return pattern != 0 || merged || borders.HasAny(); }
    };
    // One visible column of the row being drawn.
    struct RowCell {
        LONG col = 0;
        LONG left = 0;  // first pixel
        LONG right = 0; // last pixel (the grid line's)
        CWBCell* cell = nullptr;
        CellLook look;
        int area = -1;             // the merged area drawn for it, or -1
        bool occupied = false;     // a value or a merged area: texts stop here
        bool crossedLeft = false;  // a text runs across its left edge
        bool crossedRight = false; // ... across its right edge
        bool underText = false;    // a text from elsewhere runs over it
    };
    // A merged area met in the row: drawn once, as one cell.
    struct MergedArea {
        CWBRange range;
        RECT rect; // first pixels (left, top) to last pixels (right, bottom)
        CellLook look;
        bool drawNow = false; // the row is the last one drawn of it
    };
    // A text laid out for drawing.
    struct TextPaint {
        CWBFont* font = nullptr;
        COLORREF colour = 0;
        bool wrapped = false;
        UINT wrapFlags = 0;
        int vAlign = 0;
        CellTextRun run;
        int x = 0;
        int y = 0;
        RECT clip{};        // right and bottom exclusive
        RECT wrapRect{};    // the wrapped block's column
        int extentLeft = 0; // the pixels the line covers, right exclusive
        int extentRight = 0;
    };
    // The rectangle a text is placed in, and how it may spread.
    struct TextSpan {
        LONG firstCol;
        LONG lastCol;
        int left;  // first pixel
        int right; // last pixel
        int top;
        int bottom;
        bool mayOverflow; // a single cell whose text may spill
    };
    // One pane: whether its rows and columns are the scrolled ones, and the
    // items drawn.
    struct Pane {
        bool scrolledRows;
        bool scrolledCols;
        int rowFirst;
        int rowEnd;
        int colFirst;
        int colEnd;
        bool firstRowIsPanes; // the drawn rows start at the pane's first
        bool lastRowIsPanes;
        bool firstColIsPanes;
        bool lastColIsPanes;
    };

    // ---- The whole sheet (sheet_painter.cpp)
    void DrawOutsideArea();
    void DrawBackground();
    void DrawGridLines();
    void DrawPanes();
    void DrawPane(bool scrolledRows, bool scrolledCols);
    void DrawObjects();
    // The sheet's merged areas that meet the pane's drawn rows and columns.
    void CollectPaneAreas(const Pane& pane);
    // The borders of the cells of row `row` (outside the pane) that reach
    // into it, for the drawn columns.
    void DrawRowBordersFromOutside(const Pane& pane, LONG row);
    // The borders of one cell outside the pane that reach into it.
    void DrawCellBordersFromOutside(const Pane& pane, LONG row, LONG col);
    // Items [first, end) of an axis part that meet the update rectangle.
    void ItemsMeeting(const AxisInfo& axis, bool scrolled, bool rows, int* first, int* end) const;

    // ---- A row (row_painter.cpp)
    void DrawRow(const Pane& pane, int rowItem, LONG nextRow);
    // Gives the row's empty positions [from, to) of m_cells their looks by
    // column runs: runs without fill, borders or merge are passed at once.
    void DrawEmptyCells(LONG row, size_t from, size_t to);
    void CollectMergedAreas(const Pane& pane, LONG row, LONG nextRow);
    void FillRowCells(LONG row, int top, int bottom);
    void DrawRowBorders(const Pane& pane, LONG row, int top, int bottom);
    void DrawMarkFrames(int top, int bottom);
    // Fill shifts under a medium (1) or thick (2) line.
    static int ShiftFor(int style);

    // ---- Texts (cell_layout.cpp)
    void LayOutRowTexts(const Pane& pane, LONG row, int top, int bottom);
    // Lays out the text of a cell (or area) into m_texts; false when it
    // shows nothing.
    bool LayOutText(const Pane& pane, LONG row, LONG col, const CWBCell& cell,
                    const CWBCellFormat& format, TextSpan span);
    void LookOutsideForTexts(const Pane& pane, LONG row, int top, int bottom);
    void MarkCrossings(const TextPaint& text);
    void DrawTexts();

    // ---- Shared look-ups
    CellLook LookAt(LONG row, LONG col);
    static CellLook LookOf(const CWBCellFormat* format);
    // A value or a merged area holds the position.
    bool IsOccupied(LONG row, LONG col);
    // The merged area of the sheet's list that holds the position, whatever
    // the position's own format says.
    bool MergedAreaAt(LONG row, LONG col, CWBRange* area) const;
    // A cell range's first pixels (left, top) and last pixels (right,
    // bottom) in the pane's coordinates.
    RECT AreaRect(const Pane& pane, const CWBRange& range) const;
    // The pixels of a column (first, last) in the pane's coordinates.
    void ColumnPixels(bool scrolled, LONG col, int* first, int* last) const;
    void RowPixels(bool scrolled, LONG row, int* first, int* last) const;
    bool ColumnHidden(LONG col) const;
    bool RowHidden(LONG row) const;
    // The nearest shown row above (-1) or below (+1) `row`, or -1.
    LONG ShownRowBeside(LONG row, int direction) const;
    LONG ShownColumnBeside(LONG col, int direction) const;
    COLORREF Background() const;

    ViewInfo& m_info;
    RECT m_update;
    RECT m_reach; // the update rectangle grown by the widest border
    CWBBook* m_book;
    CWBSheet* m_sheet;
    const CWBSheetWindow* m_window;
    bool m_printing;
    bool m_blackAndWhite;
    bool m_showFormulas;
    bool m_showZeros;
    bool m_markCells;
    int m_pointX;
    int m_pointY;
    int m_halfX;
    int m_halfY;
    std::vector<RowCell> m_cells;
    std::vector<MergedArea> m_areas;
    std::vector<CWBRange> m_paneAreas; // the merged areas of the pane being drawn
    std::vector<TextPaint> m_texts;
};
