// CWBSheetWindow: a sheet's window settings (display options, scroll-bar
// modes, scroll limits, top-left cell, frozen panes, zoom, colours and the
// selection). Each sheet holds one; a view works on a copy of it.
#pragma once

#include "engine/core/book/selection.h"
#include "platform/types.h"

class CWBSheetWindow {
public:
    // Option flags A.
    static constexpr WORD kShowFormulas = 0x0001;
    static constexpr WORD kShowGridLines = 0x0002;
    static constexpr WORD kFrozenPanes = 0x0010;
    static constexpr WORD kShowZeros = 0x0020;
    // Option flags B.
    static constexpr WORD kWholeRowSelection = 0x0080;
    static constexpr WORD kKeptInStep = 0x0200; // with the other views of the sheet
    static constexpr WORD kAutoBackground = 0x0400;
    static constexpr WORD kAutoOutside = 0x0800;
    static constexpr int kSelectionModeShift = 12;
    static constexpr WORD kSelectionModeMask = 0x7000;
    static constexpr COLORREF kAutomaticColour = 0xFFFFFFFF;
    static constexpr WORD kDefaultOptionsA = 0xB362;
    static constexpr WORD kDefaultOptionsB = 0x1D01;
    // The top bit of option flags B belongs to the record: copies keep their own.
    static constexpr WORD kOptionsBKept = 0x8000;
    // Scroll-bar modes.
    enum ScrollMode : WORD { kScrollHidden = 0, kScrollShown = 1, kScrollAuto = 2 };

    CWBSheetWindow();
    CWBSheetWindow(const CWBSheetWindow& other);
    // Every field, the selection through its own copy, except the top bit
    // of option flags B.
    CWBSheetWindow& operator=(const CWBSheetWindow& other);

    void SetDefaults();
    void ClearSelection() { m_selection.Clear(); }
    // The colour the area beyond the last row and column is painted with:
    // an automatic outside colour not yet resolved by a change of the
    // system colours is the button face.
    COLORREF PaintedOutside() const;

    WORD optionsA = kDefaultOptionsA;
    WORD optionsB = kDefaultOptionsB;
    WORD hScrollMode = kScrollShown;
    WORD vScrollMode = kScrollShown;
    WORD firstCol = 0; // smallest column the columns may scroll to
    WORD firstRow = 0;
    WORD lastCol = 255; // largest column shown
    WORD lastRow = 65535;
    WORD leftCol = 0; // requested first scrolled column
    WORD topRow = 0;
    WORD frozenFirstCol = 0;
    WORD frozenFirstRow = 0;
    WORD frozenCols = 0; // 0: no frozen pane
    WORD frozenRows = 0;
    WORD zoom = 100;         // percent
    LONG value = 0;          // kept and copied
    COLORREF background = 0; // cells without a fill
    COLORREF outside = 0;    // beyond the last row and column
    // A colour, or a palette entry as PALETTEINDEX (0x01000000 | index).
    COLORREF gridColour = 0;

    CWBSelection& Selection() { return m_selection; }
    const CWBSelection& Selection() const { return m_selection; }

private:
    CWBSelection m_selection{nullptr};
};
