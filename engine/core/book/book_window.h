// CWBBookWindow: a book's window settings: placement, options, the active
// sheet, the first visible sheet tab, the tab strip and the sheets
// selected together. The book holds one; each view works on a copy.
#pragma once

#include "engine/core/model/ranges.h"
#include "platform/types.h"

#include <vector>

class CWBBookWindow {
public:
    static constexpr int kMaxSheets = 1024;
    static constexpr WORD kDefaultFlagsLow = 0x64;
    static constexpr WORD kScrollToEnd = 0x0004;
    static constexpr WORD kFrameStoredCells = 0x0008;
    // Kept for the automation face.
    static constexpr WORD kBandOptionA = 0x0010;
    static constexpr WORD kBandOptionB = 0x0020;
    static constexpr WORD kDefaultTabRatio = 600; // of 1000

    CWBBookWindow() { SetDefaults(); }

    // Everything to its default (the high byte of the flags stays) and
    // sheet 0 selected alone.
    void SetDefaults();

    // A mark past the stored ones grows them with cleared marks; clearing
    // past the end changes nothing. Indexes outside 0..1023 are ignored.
    void SetSheetSelected(int sheet, bool selected);
    // False past the stored marks.
    bool IsSheetSelected(int sheet) const;
    // Stores cleared marks up to `count` sheets.
    void GrowSelected(int count);
    // Keeps the first `count` marks.
    void TruncateSelected(int count);
    int GetSelectedStored() const { return static_cast<int>(m_selected.size()); }
    // The number of sheets marked selected.
    int CountSelected() const;

    WORD x = 0;
    WORD y = 0;
    WORD width = 0;
    WORD height = 0;
    WORD flags = kDefaultFlagsLow;
    LONG activeSheet = 0;
    LONG firstVisibleTab = 0;
    LONG selectedCount = 1;
    WORD tabRatio = kDefaultTabRatio;
    WORD tabMode = 0; // 0..2
    // Read and written only by the native book-settings record.
    CWBArea3D area;

private:
    std::vector<BYTE> m_selected;
};
