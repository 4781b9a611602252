// ViewInfo: a view's drawing state for one device context. It binds a book,
// a sheet and a DC, knows the device's resolution at the view's zoom, lays
// the sheet out in pixels through its two axes (rows and columns) and keeps
// what is selected into the DC, so that brushes, pens, fonts and colours
// reach the DC only when they change. A view has one for the screen
// (CWBView::Screen) and makes others for printed pages.
//
// Use: AttachDC, PrepareResolution (once per resolution or zoom), then
// Relayout before measuring or drawing; ReleaseDCs at the end. The row and
// column providers (axis_metrics.h) measure at the prepared resolution:
// rows (twips × scaled y resolution + 720) / 1440 pixels, columns (width ×
// digit width + 128) / 256, or (twips × scaled x + 720) / 1440 when the
// book keeps widths in twips, doubled while formulas are shown.
//
// Nested drawing saves and restores the state on one process-wide stack of
// at most kMaxSavedStates entries.
#pragma once

#include "engine/core/layout/axis_info.h"
#include "engine/core/layout/axis_metrics.h"
#include "engine/core/window/ws_dc.h"
#include "platform/types.h"

#include <memory>
#include <vector>

class BorderStripCache;
class PatternCache;
class CWBBook;
class CWBCellFormat;
class CWBDrawObj;
class CWBFont;
class CWBRowColInfo;
class CWBSheet;
class CWBView;
class CWSPalette;
struct CWBFontCacheEntry;
struct CWBObjAnchor;
struct CWBObjLine;
struct CellTextRun;
struct HeadFooterFields;

class ViewInfo {
public:
    enum Flags : WORD {
        kFixedResolution = 0x01, // keep a resolution already set
        kBlackAndWhite = 0x02,   // draw without fills and colours
        kObjectLayoutPending = 0x04,
        kGridLines = 0x08,
        kRowHeadings = 0x10, // never set: views show no heading bars
        kColumnHeadings = 0x20,
        kPageMode = 0x40,
    };
    static constexpr int kMaxSavedStates = 9;

    // What the DC has selected and set, as this state knows it. The solid
    // brush is the one SelectSolidBrush made; ownsSolid when this level of
    // the stack made it (RestoreState deletes it).
    struct DrawState {
        HGDIOBJ brush = nullptr;
        HGDIOBJ pen = nullptr;
        CWBFontCacheEntry* font = nullptr;
        COLORREF text = CLR_INVALID;
        COLORREF back = CLR_INVALID;
        HBRUSH solidBrush = nullptr;
        COLORREF solidColour = CLR_INVALID;
        bool ownsSolid = false;
        // The pen SelectLinePen made; ownsLinePen as ownsSolid.
        HPEN linePen = nullptr;
        bool ownsLinePen = false;
    };
    // A drawing object placed for this drawing (LayoutDrawingObjects).
    struct LaidOutObject {
        CWBDrawObj* object;
        RECT rect;
    };
    // Raster operations of fills; kNoFill: nothing to draw.
    static constexpr DWORD kNoFill = 0;

    // Rows up to 65,535, columns up to 255; the printing, page-mode and
    // reserved settings go to both axes (page mode drops a partly visible
    // last item). Bound to the view's book and sheet unless `unbound`.
    ViewInfo(CWBView* view, bool printing, bool unbound, bool pageMode, bool reserved);
    // Releases the DCs when they are still attached.
    ~ViewInfo();
    ViewInfo(const ViewInfo&) = delete;
    ViewInfo& operator=(const ViewInfo&) = delete;

    // ---- Book, sheet, view
    // Takes the view's book and sheet now (unless made unbound).
    void BindToView();
    void Bind(CWBBook* book, CWBSheet* sheet);
    CWBView* View() const { return m_view; }
    CWBBook* Book() const { return m_book; }
    CWBSheet* Sheet() const { return m_sheet; }
    // The book's palette, or null.
    CWSPalette* Palette() const;
    // The book's font `index`, or null.
    CWBFont* Font(int index) const;

    // ---- Resolution
    // Stores the zoom (percent) and asks for a new PrepareResolution.
    void SetZoom(int percent);
    int GetZoom() const { return m_zoom; }
    // A resolution that PrepareResolution keeps (printing at a set
    // resolution).
    void SetFixedResolution(int x, int y);
    // Prepared: the scaled resolution is known.
    bool IsPrepared() const { return m_scaledY != 0; }
    void MarkUnprepared() { m_scaledX = m_scaledY = 0; }
    int DeviceResolutionX() const { return m_deviceX; }
    int DeviceResolutionY() const { return m_deviceY; }
    // (device × zoom + 50) / 100
    int ScaledResolutionX() const { return m_scaledX; }
    int ScaledResolutionY() const { return m_scaledY; }
    // One point and half a point in pixels (1 on the screen).
    int PointX() const { return m_pointX; }
    int PointY() const { return m_pointY; }
    int HalfPointX() const { return m_halfPointX; }
    int HalfPointY() const { return m_halfPointY; }
    // The width of "0" in the book's default font, at least 1.
    int DigitWidth() const { return m_digitWidth; }

    // ---- What the size providers read
    CWBRowColInfo* RowRuns() const;
    CWBRowColInfo* ColumnRuns() const;
    bool ColumnsInTwips() const;
    bool ShowsFormulas() const;
    const CWBRowMetrics& RowSizes() const { return m_rowSizes; }
    const CWBColumnMetrics& ColumnSizes() const { return m_columnSizes; }

    // ---- Device contexts
    // Makes this the active drawing state (remembering the one before and
    // its font), sets the grid-lines flag (page mode: from the page setup,
    // else from the sheet window), attaches the output and attribute DCs
    // (attribute null: the output), records their colours, sets a
    // transparent background and saves the state. An owned DC is deleted
    // at ReleaseDCs.
    void AttachDC(HDC output, HDC attribute = nullptr, bool owned = false);
    bool IsAttached() const { return m_dc.m_hDC != nullptr; }
    CWSDC& DC() { return m_dc; }
    // Takes the device resolution from the attribute DC (unless fixed),
    // computes the scaled resolution and the line units, and measures the
    // digit width of font 0 at that resolution.
    void PrepareResolution();
    // Restores the state saved by AttachDC, releases the font, detaches the
    // DCs and makes the state before active again.
    void ReleaseDCs();
    static ViewInfo* Active();

    // ---- Layout
    AxisInfo& Rows() { return m_rows; }
    AxisInfo& Columns() { return m_columns; }
    const AxisInfo& Rows() const { return m_rows; }
    const AxisInfo& Columns() const { return m_columns; }
    // The part of the window with the cells: the rows take its top and
    // bottom, the columns its left and right.
    void SetSheetArea(const RECT& area);
    const RECT& SheetArea() const { return m_clip; }
    // Both axes lay out again at the next Relayout.
    void RequestAxesLayout();
    // Both axes report their maximum again.
    void MarkAxesMaximumChanged();
    // Up to 3 passes: the view finishes its pending layout (its client
    // layout), each axis that needs it lays out, the drawing objects when
    // that is pending; again only while the view still has pending layout
    // and the left mouse button is up.
    void Relayout();
    // Every axis layout sets it; TakeLayoutTouched answers and clears it.
    void MarkLayoutTouched() { m_layoutTouched = true; }
    bool TakeLayoutTouched();
    // Places the sheet's visible drawing objects for this drawing: the
    // anchor's rectangle, empty along an axis whose rows or columns are all
    // hidden, as the object bounds it; kept when it meets the sheet area
    // (an object whose rectangle did not change keeps its node). The
    // screen state then sets the view's row extent.
    void LayoutDrawingObjects();
    const std::vector<std::unique_ptr<LaidOutObject>>& LaidOutObjects() const { return m_objects; }
    // Unlinks and deletes the nodes of an object that went away.
    void DropLaidOutObject(const CWBDrawObj* object);

    // ---- Conversions (the layout must be current)
    // The pixels of a cell range: left and top are the boundaries before it
    // (exclusive), right and bottom its last pixels. 1 fully visible, 2
    // partly, 0 not visible.
    int CellsToRect(LONG row1, LONG col1, LONG row2, LONG col2, RECT* rect) const;
    // A drawing object's anchor as pixels (right and bottom exclusive), and
    // back.
    RECT AnchorToRect(const CWBObjAnchor& anchor) const;
    CWBObjAnchor RectToAnchor(const RECT& rect) const;
    // The nearest cell corner: each coordinate snapped to a boundary.
    POINT SnapToCellCorner(POINT point) const;

    // ---- Cell rendering (draw_sheet.cpp and its helpers)
    // Printing rules: no outside or background fill, grey grid lines, no
    // borders reaching in from outside a pane, the printing border
    // strips, brushes for every fill.
    bool IsPrinting() const { return m_rows.IsPrinting(); }
    // Draws the part of the laid-out sheet inside `update`: the outside
    // area and the background (screen), grid lines, the four panes (fills,
    // texts, borders) and the laid-out drawing objects. Relayout first.
    void DrawSheet(const RECT& update);
    // A cell rectangle (right and bottom exclusive) in the format's fill
    // pattern; nothing for pattern 0 or a pattern without a brush.
    void FillCell(int left, int top, int right, int bottom, const CWBCellFormat& format);
    void FillCell(int left, int top, int right, int bottom, int pattern, int foreground,
                  int background);
    // A rectangle (right and bottom exclusive) in a colour.
    void FillRectColour(int left, int top, int right, int bottom, COLORREF colour);
    // Draws a formatted text piece by piece from (x, y), leaving each
    // blank's width empty, clipped to `clip`.
    void DrawTextPieces(const CellTextRun& run, int x, int y, const RECT& clip);
    // A page's header (footer) codes drawn between left and right, the
    // header's top (the footer's bottom) at y (head_footer.cpp).
    void DrawHeadFooter(bool footer, int left, int right, int y, const char* text,
                        const HeadFooterFields& fields);
    // For each visible row from firstRow on, the texts of cells from
    // firstCol on that may spill over their empty neighbours: the span from
    // the leftmost to the rightmost neighbour they can cover (hidden
    // columns skipped, up to the first non-empty cell) goes to the view's
    // invalid area. The model keeps no formatted text per cell, so `reset`
    // and `mark` have nothing to clear.
    void InvalidateOverflow(bool reset, bool mark, bool collect, LONG firstRow, LONG firstCol);

    // ---- Brushes, raster operations and pens of fills and lines
    // The pattern cache of this state: the screen's shared one, or a
    // printed page's own.
    PatternCache& Patterns();
    // The border strips loaded for the current scaled resolution (the
    // printing set when printing); null when they cannot be made.
    BorderStripCache* LoadBorderStrips();
    // A stock brush; when printing also black text on white.
    void SelectStockBrush(int stockBrush);
    // Black-and-white mode: black (preferBlack) or white; black and white
    // (or palette entries 0 and 1) the stock brushes; else a solid brush
    // of the colour, made once while the colour stays (a failure takes the
    // black-and-white choice). A replaced brush is deleted unless a saved
    // state still holds it.
    void SelectSolidBrush(COLORREF colour, bool preferBlack = false);
    // Pattern 0 the null brush; black-and-white mode black or white;
    // pattern 1 in palette entry 1 or 0 white or black; pattern 1 when
    // printing a solid brush; else the cached brush with the text and
    // background colours of the two palette entries.
    void SelectPatternBrush(int pattern, int foreground, int background, bool force,
                            bool preferBlack);
    // The raster operation of a pattern fill: on the screen WHITENESS
    // (entry 1, or force) or BLACKNESS (entry 0) for pattern 1 without a
    // brush; otherwise the pattern brush and PATCOPY, or kNoFill when
    // that is the null brush.
    DWORD FillRop(int pattern, int foreground, int background, bool force, bool preferBlack);
    // The raster operation of a solid fill: printing a solid brush and
    // PATCOPY; on the screen WHITENESS, BLACKNESS, or pattern 1 in the
    // colour and PATCOPY.
    DWORD SolidFillRop(COLORREF colour, bool preferBlack);
    // A pen made from the line format (the null pen for no line); the pen
    // made for the previous line is deleted unless a saved state holds it.
    void SelectLinePen(const CWBObjLine& line);
    // The colour to draw palette entry `index` with.
    COLORREF DrawColour(int index) const;

    // ---- Drawing state (each setter reaches the DC only on a change)
    // Pushes the state and saves the DC; false (a debug check) when the
    // stack is full, and the matching RestoreState then does nothing.
    bool SaveState();
    void RestoreState();
    void SelectBrush(HGDIOBJ brush);
    void SelectPen(HGDIOBJ pen);
    void SelectFont(CWBFont& font);
    void SetTextColour(COLORREF colour);
    void SetBackColour(COLORREF colour);
    const DrawState& CurrentState() const { return m_state; }
    // The depth of the process-wide stack.
    static int SavedStates();

    WORD GetFlags() const { return m_flags; }
    void SetFlag(WORD flag, bool on);

private:
    void SelectFontEntry(CWBFontCacheEntry* entry);
    // The font selected in the DC is given back to this state's DC.
    void GiveBackFont(CWBFontCacheEntry* entry);

    CWBView* m_view;
    CWBBook* m_book = nullptr;
    CWBSheet* m_sheet = nullptr;
    bool m_unbound;
    WORD m_flags;
    int m_zoom = 100;
    int m_deviceX = 0;
    int m_deviceY = 0;
    int m_scaledX = 0;
    int m_scaledY = 0;
    int m_pointX = 1;
    int m_pointY = 1;
    int m_halfPointX = 1;
    int m_halfPointY = 1;
    int m_digitWidth = 1;
    CWSDC m_dc;
    bool m_ownsDC = false;
    DrawState m_state;
    RECT m_clip{0, 0, 0, 0};
    CWBRowMetrics m_rowSizes;
    CWBColumnMetrics m_columnSizes;
    AxisInfo m_rows;
    AxisInfo m_columns;
    ViewInfo* m_previous = nullptr;
    CWBFontCacheEntry* m_previousFont = nullptr;
    bool m_layoutTouched = false;
    std::unique_ptr<BorderStripCache> m_strips;
    std::unique_ptr<PatternCache> m_ownPatterns;
    std::vector<std::unique_ptr<LaidOutObject>> m_objects;
};
