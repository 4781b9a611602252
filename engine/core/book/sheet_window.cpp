#include "engine/core/book/sheet_window.h"

#include "platform/gdi/objects.h"

CWBSheetWindow::CWBSheetWindow() {
    SetDefaults();
}

CWBSheetWindow::CWBSheetWindow(const CWBSheetWindow& other) : CWBSheetWindow() {
    *this = other;
    optionsB = other.optionsB;
}

CWBSheetWindow& CWBSheetWindow::operator=(const CWBSheetWindow& other) {
    if (this == &other)
        return *this;
    optionsA = other.optionsA;
    optionsB = WORD((other.optionsB & ~kOptionsBKept) | (optionsB & kOptionsBKept));
    hScrollMode = other.hScrollMode;
    vScrollMode = other.vScrollMode;
    firstCol = other.firstCol;
    firstRow = other.firstRow;
    lastCol = other.lastCol;
    lastRow = other.lastRow;
    leftCol = other.leftCol;
    topRow = other.topRow;
    frozenFirstCol = other.frozenFirstCol;
    frozenFirstRow = other.frozenFirstRow;
    frozenCols = other.frozenCols;
    frozenRows = other.frozenRows;
    zoom = other.zoom;
    value = other.value;
    background = other.background;
    outside = other.outside;
    gridColour = other.gridColour;
    m_selection.CopyFrom(other.m_selection);
    return *this;
}

void CWBSheetWindow::SetDefaults() {
    optionsA = kDefaultOptionsA;
    optionsB = kDefaultOptionsB;
    hScrollMode = vScrollMode = kScrollShown;
    firstCol = firstRow = 0;
    lastCol = 255;
    lastRow = 65535;
    leftCol = topRow = 0;
    frozenFirstCol = frozenFirstRow = frozenCols = frozenRows = 0;
    zoom = 100;
    value = 0;
    background = GetSysColor(COLOR_WINDOW);
    outside = GetSysColor(COLOR_BTNFACE);
    gridColour = 0;
}

COLORREF CWBSheetWindow::PaintedOutside() const {
    return outside == kAutomaticColour ? GetSysColor(COLOR_BTNFACE) : outside;
}
