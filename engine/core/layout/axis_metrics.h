// The size providers of a drawing state's axes: a sheet's column widths and
// row heights in device pixels at the state's resolution. They are the one
// place a row or a column is measured; the axes lay out and convert through
// them, and runs of equal sizes let them measure far from the laid-out part
// without walking item by item.
#pragma once

#include "platform/types.h"

class ViewInfo;

// Items first..last, each `size` pixels (0: hidden).
struct CWBSizeRun {
    LONG first;
    LONG last;
    int size;
};

class CWBAxisMetrics {
public:
    virtual ~CWBAxisMetrics() = default;
    // The run of equal sizes holding `index`; outside the axis a run of
    // size 0 that reaches the far end.
    virtual CWBSizeRun RunAt(LONG index) const = 0;
    // Item `index` in pixels; 0 when it is hidden or outside the axis.
    int ItemSize(LONG index) const { return RunAt(index).size; }
};

// Columns: widths in 1/256 of the default font's digit width, or twips when
// the book keeps them so; doubled while formulas are shown.
class CWBColumnMetrics : public CWBAxisMetrics {
public:
    explicit CWBColumnMetrics(const ViewInfo& info) : m_info(info) {}
    CWBSizeRun RunAt(LONG index) const override;
    int ToPixels(WORD width) const;

private:
    const ViewInfo& m_info;
};

// Rows: heights in twips.
class CWBRowMetrics : public CWBAxisMetrics {
public:
    explicit CWBRowMetrics(const ViewInfo& info) : m_info(info) {}
    CWBSizeRun RunAt(LONG index) const override;
    int ToPixels(WORD height) const;

private:
    const ViewInfo& m_info;
};
