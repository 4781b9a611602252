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

class CWBBook;
class CWBFont;
class CWBRowColInfo;
class CWBSheet;
class CWBView;
class CWSPalette;
struct CWBFontCacheEntry;
struct CWBObjAnchor;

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
    };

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
    // Places the sheet's drawing objects for this drawing; the layout of
    // objects belongs to cell rendering, so this only clears the mark.
    void LayoutDrawingObjects();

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

    // ---- Drawing state (each setter reaches the DC only on a change)
    // Pushes the state and saves the DC; false (a debug check) when the
    // stack is full, and the matching RestoreState then does nothing.
    bool SaveState();
    void RestoreState();
    void SelectBrush(HGDIOBJ brush);
    void SelectPen(HGDIOBJ pen);
    void SelectFont(CWBFont& font);
    // A solid brush of the colour, made once while the colour stays.
    void SelectSolidBrush(COLORREF colour);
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
};
