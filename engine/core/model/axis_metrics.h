// The size providers of a view's layout: column widths and row heights of
// a sheet in device pixels, from the view's drawing state (ViewInfo).
#pragma once

#include "platform/types.h"

class CWBRowColInfo;
struct CWBObjAnchor;

// What the axis metrics read of a view's drawing state.
struct ViewInfo {
    enum LayoutFlags : DWORD {
        kRowHeadingStrip = 0x01,     // the strip of row headings is shown
        kColumnHeadingStrip = 0x02,  // the strip of column headings is shown
        kColumnsInTwips = 0x04,      // column widths are twips, not character units
        kDoubleWidth = 0x08,         // column widths are doubled
    };
    int logPixelsX = 96;  // device pixels per inch
    int logPixelsY = 96;
    int charWidth = 7;    // the default font's character width in pixels
    DWORD layoutFlags = kRowHeadingStrip | kColumnHeadingStrip;
    // The view's client area in pixels: an anchored object may be at most
    // 20 of these wide and high.
    int clientWidth = 0;
    int clientHeight = 0;

    // An anchor as pixels from the sheet's top-left cell (the headings and
    // scrolling left out), right and bottom exclusive.
    RECT AnchorToRect(const CWBObjAnchor& anchor, CWBRowColInfo& rows, CWBRowColInfo& columns) const;
    // The reverse: a pixel rectangle as float cell coordinates (x in
    // columns, y in rows), clamped to the sheet.
    void RectToCells(const RECT& rect, CWBRowColInfo& rows, CWBRowColInfo& columns, float* x1, float* y1, float* x2,
                     float* y2) const;
};

class CWBAxisMetrics {
public:
    virtual ~CWBAxisMetrics() = default;
    // The axis's heading strip; 0 when the view hides it.
    virtual int HeadingSize() const = 0;
    // Item i; 0 when it is hidden.
    virtual int ItemSize(LONG index) const = 0;
};

// Columns: widths in 1/256 of a character, or twips when the layout says so.
class CWBColumnMetrics : public CWBAxisMetrics {
public:
    // headingWidth: the width of the row-heading strip, in column units.
    CWBColumnMetrics(const ViewInfo& info, CWBRowColInfo& columns, WORD headingWidth)
        : m_info(info), m_columns(columns), m_headingWidth(headingWidth) {}
    int HeadingSize() const override;
    int ItemSize(LONG index) const override;
    int ToPixels(WORD width) const;

private:
    const ViewInfo& m_info;
    CWBRowColInfo& m_columns;
    WORD m_headingWidth;
};

// Rows: heights in twips.
class CWBRowMetrics : public CWBAxisMetrics {
public:
    // headingHeight: the height of the column-heading strip, in twips.
    CWBRowMetrics(const ViewInfo& info, CWBRowColInfo& rows, WORD headingHeight)
        : m_info(info), m_rows(rows), m_headingHeight(headingHeight) {}
    int HeadingSize() const override;
    int ItemSize(LONG index) const override;
    int ToPixels(WORD height) const;

private:
    const ViewInfo& m_info;
    CWBRowColInfo& m_rows;
    WORD m_headingHeight;
};
