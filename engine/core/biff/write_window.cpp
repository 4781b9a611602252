// The sheet's window settings as WINDOW2, PANE and SELECTION.
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sheet_writer_parts.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/palette.h"

#include <algorithm>

namespace {

constexpr WORD kFrozenFlag = 0x0010;
constexpr WORD kDefaultGridColourFlag = 0x0040;
constexpr int kMaxSelectionRanges = 200;
constexpr WORD kDefaultColourIndex = 64;

bool IsFrozen(const CWBSheetWindow& window) {
    return (window.optionsA & kFrozenFlag) != 0 &&
           (window.frozenRows != 0 || window.frozenCols != 0);
}

// Excel 97 keeps a palette index: the entry itself when the colour names
// one, else the nearest user colour; 64 for the default colour.
WORD GridColourIndex(const CWBSheetWriteContext& ctx, const CWBSheetWindow& window) {
    if ((window.optionsA & kDefaultGridColourFlag) != 0)
        return kDefaultColourIndex;
    const COLORREF colour = window.gridColour;
    if ((colour & 0xFF000000u) == 0x01000000u)
        return static_cast<WORD>(colour & 0xFFFF);
    return static_cast<WORD>(
        ctx.book.GetPalette().FindNearest(colour & 0x00FFFFFFu, CWSPalette::kEntries, 0));
}

void WriteWindow2(const CWBSheetWriteContext& ctx, const CWBSheetWindow& window, bool frozen) {
    const WORD flags = window.optionsA;
    WORD option = flags & 0x0003;
    if ((flags & 0x000C) != 0)
        option |= 0x0004;
    if (frozen)
        option |= 0x0008 | 0x0100;
    option |=
        static_cast<WORD>((flags & 0x01E0) >> 1); // zeros, default colour, right to left, outline
    if (ctx.book.GetBookWindow().IsSheetSelected(ctx.sheet.GetIndex()))
        option |= 0x0600;
    ctx.out.Begin(biff::kWindow2);
    ctx.out.U16(option);
    ctx.out.U16(frozen && window.frozenRows != 0 ? window.frozenFirstRow : window.topRow);
    ctx.out.U16(frozen && window.frozenCols != 0 ? window.frozenFirstCol : window.leftCol);
    if (ctx.excel) {
        ctx.out.U16(GridColourIndex(ctx, window));
        ctx.out.U16(0);
    } else {
        ctx.out.U32(window.gridColour);
    }
    ctx.out.U16(0);
    ctx.out.U16(0);
    ctx.out.U32(0);
    ctx.out.Finish();
}

void WritePane(CWBRecordWriter& out, const CWBSheetWindow& window) {
    const bool rows = window.frozenRows != 0;
    const bool cols = window.frozenCols != 0;
    out.Begin(biff::kPane);
    out.U16(window.frozenCols);
    out.U16(window.frozenRows);
    out.U16(rows ? window.topRow : window.frozenFirstRow);
    out.U16(cols ? window.leftCol : window.frozenFirstCol);
    out.U16(rows == cols ? 0 : (rows ? 2 : 1));
    out.Finish();
}

void PutRange(CWBRecordWriter& out, const CWBRange& range) {
    out.U16(static_cast<WORD>(range.row1));
    out.U16(static_cast<WORD>(range.row2));
    out.U8(static_cast<BYTE>(range.col1));
    out.U8(static_cast<BYTE>(range.col2));
}

// The pane our reader takes the selection from: the whole window, or the
// lower right pane of a frozen one.
void WriteSelection(CWBRecordWriter& out, const CWBSheetWindow& window, bool frozen) {
    const CWBSelection& selection = window.Selection();
    const CWBRangeList& ranges = selection.Ranges();
    const int activeIndex = selection.GetCurrentIndex();
    const CWBCellPos active = selection.GetActiveCell();
    out.Begin(biff::kSelection);
    out.U8(frozen ? 0 : 3);
    if (activeIndex >= kMaxSelectionRanges) {
        // The active range would be cut off: the first cell instead.
        out.U16(0);
        out.U16(0);
        out.U16(0);
        out.U16(1);
        PutRange(out, {0, 0, 0, 0});
        out.Finish();
        return;
    }
    out.U16(static_cast<WORD>(active.row));
    out.U16(static_cast<WORD>(active.col));
    if (ranges.GetCount() == 0) {
        out.U16(0);
        out.U16(1);
        PutRange(out, {active.row, active.col, active.row, active.col});
    } else {
        const int count = std::min(ranges.GetCount(), kMaxSelectionRanges);
        out.U16(static_cast<WORD>(activeIndex));
        out.U16(static_cast<WORD>(count));
        for (int i = 0; i < count; ++i)
            PutRange(out, ranges[i]);
    }
    out.Finish();
}
} // namespace

void WriteWindow(const CWBSheetWriteContext& ctx) {
    const CWBSheetWindow& window = ctx.sheet.GetSheetWindow();
    const bool frozen = IsFrozen(window);
    WriteWindow2(ctx, window, frozen);
    if (frozen)
        WritePane(ctx.out, window);
    WriteSelection(ctx.out, window, frozen);
}
