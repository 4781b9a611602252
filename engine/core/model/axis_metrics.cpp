/*
 * Turns stored column widths and row heights into device pixels: HeadingSize and ItemSize settle
 * whether there is anything to show, and ToPixels converts with the resolution and layout flags of
 * the shared ViewInfo.
 */
#include "engine/core/model/axis_metrics.h"

#include "engine/core/model/rowcol_runs.h"

int CWBColumnMetrics::ToPixels(WORD width) const {
    // Adding half the divisor rounds to the nearest pixel: 2304 units at 7 pixels a character give
    // (16128 + 128) / 256 = 63.
    int pixels = (m_info.layoutFlags & ViewInfo::kColumnsInTwips) != 0 ? (width * m_info.logPixelsX + 720) / 1'440
                                                                         : (width * m_info.charWidth + 128) / 256;
    // Doubling follows the rounding, so a doubled width is an even number of pixels.
    return (m_info.layoutFlags & ViewInfo::kDoubleWidth) != 0 ? 2 * pixels : pixels;
}

int CWBColumnMetrics::HeadingSize() const {
    return (m_info.layoutFlags & ViewInfo::kRowHeadingStrip) != 0 ? ToPixels(m_headingWidth) : 0;
}

int CWBColumnMetrics::ItemSize(LONG index) const {
    const CWBRowColRun* run = m_columns.FindRun(index);
    // An index without a run takes no space, just like a hidden one.
    return run == nullptr || run->IsHidden() ? 0 : ToPixels(run->size);
}

int CWBRowMetrics::ToPixels(WORD height) const { return (height * m_info.logPixelsY + 720) / 1'440; }

int CWBRowMetrics::HeadingSize() const {
    return (m_info.layoutFlags & ViewInfo::kColumnHeadingStrip) != 0 ? ToPixels(m_headingHeight) : 0;
}

int CWBRowMetrics::ItemSize(LONG index) const {
    const CWBRowColRun* run = m_rows.FindRun(index);
    return run == nullptr || run->IsHidden() ? 0 : ToPixels(run->size);
}
