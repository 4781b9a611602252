// Column and row settings as COLINFO and ROW records. Runs with the axis's
// default attributes are left out: readers give such columns the standard
// width and such rows the default height, and they keep following them.
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sheet_writer_parts.h"
#include "engine/core/biff/skipped_content.h"
#include "engine/core/book/book.h"
#include "engine/core/book/book_view_calls.h"
#include "engine/core/book/sheet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr WORD kColInfoReserved = 70;

bool IsDefaultRun(CWBRowColInfo& axis, const CWBRowColRun& run) {
    CWBRowColRun fresh;
    fresh.size = axis.GetDefaultSize();
    fresh.flags = CWBRowColRun::kDefaultSize | (axis.IsAxisAuto() ? CWBRowColRun::kAuto : 0);
    return run.SameAttributes(fresh);
}

WORD ColumnOption(const CWBSheetWriteContext& ctx, const CWBRowColRun& run) {
    WORD option = static_cast<WORD>(0x0002 | (run.Level() << 8));
    if (run.IsHidden() || (ctx.excel && run.size == 0))
        option |= 0x0001;
    if ((run.flags & CWBRowColRun::kCollapsed) != 0)
        option |= 0x1000;
    return option;
}

// The row's option word for its run; the format goes into `format`.
WORD RowOption(const CWBSheetWriteContext& ctx, const CWBRowColRun& run, WORD& format) {
    WORD option = static_cast<WORD>(run.Level());
    if ((run.flags & CWBRowColRun::kCollapsed) != 0)
        option |= 0x0010;
    if ((run.flags & CWBRowColRun::kHidden) != 0 || (ctx.excel && run.size == 0))
        option |= 0x0020;
    format = 15;
    if (run.format != 15 && run.format < ctx.book.GetCellFormatCount()) {
        option |= 0x0080;
        format = run.format;
    }
    if ((run.flags & CWBRowColRun::kAuto) == 0)
        option |= 0x0040;
    return static_cast<WORD>(option | 0x0100);
}

// Bits that make a row worth a record on their own: outline, hidden and
// format; a changed automatic-height bit makes the run differ from the
// default run anyway.
constexpr WORD kRowOptionsOfNote = 0x00BF;

void WriteRow(const CWBSheetWriteContext& ctx, LONG row, const CWBRowColRun& run, WORD option,
              WORD format) {
    WORD firstCol = 0;
    WORD colsEnd = 0;
    if (const CWBRow* cells = ctx.sheet.GetRow(row)) {
        for (int col = 0; col < cells->GetSize(); ++col) {
            if (cells->GetCell(col) == nullptr)
                continue;
            if (colsEnd == 0)
                firstCol = static_cast<WORD>(col);
            colsEnd = static_cast<WORD>(col + 1);
        }
    }
    // The record has 15 bits for the height (the 16th is a flag): a taller
    // row is written as tall as it can be, and the save marks the loss.
    WORD height = static_cast<WORD>(std::min<int>(run.size, kMaxFileRowHeight));
    if (!ctx.excel && (run.flags & CWBRowColRun::kDefaultSize) != 0)
        height |= 0x8000;
    if (ctx.excel && (option & 0x0020) != 0)
        height = 0;
    ctx.out.Begin(biff::kRow);
    ctx.out.U16(static_cast<WORD>(row));
    ctx.out.U16(firstCol);
    ctx.out.U16(colsEnd);
    ctx.out.U16(height);
    ctx.out.U16(0);
    ctx.out.U16(0);
    ctx.out.U16(option);
    ctx.out.U16(format);
    ctx.out.Finish();
}

bool RowHasCells(const CWBSheet& sheet, LONG row) {
    const CWBRow* cells = sheet.GetRow(row);
    if (cells == nullptr)
        return false;
    for (int col = 0; col < cells->GetSize(); ++col)
        if (cells->GetCell(col) != nullptr)
            return true;
    return false;
}
} // namespace

WORD FileColumnWidth(const CWBSheetWriteContext& ctx, WORD width) {
    if (!ctx.excel || (ctx.book.GetFlags() & CWBBook::kCharUnits) == 0)
        return width;
    const CWBCharMetrics metrics = ViewCharMetrics(ctx.view);
    const double chars =
        width * (metrics.pixelsPerInch / 1440.0) / (metrics.charWidth / 256.0) + 0.5;
    return static_cast<WORD>(std::min(65'535.0, std::floor(chars)));
}

void WriteColumnInfo(const CWBSheetWriteContext& ctx) {
    CWBRowColInfo& cols = ctx.sheet.GetColInfo();
    for (const CWBRowColRun* run = cols.FindRun(0); run != nullptr; run = run->next) {
        if (IsDefaultRun(cols, *run))
            continue;
        const WORD option = ColumnOption(ctx, *run);
        WORD width = FileColumnWidth(ctx, run->size);
        if (ctx.excel && (option & 0x0001) != 0)
            width = 0;
        ctx.out.Begin(biff::kColInfo);
        ctx.out.U16(static_cast<WORD>(run->first));
        ctx.out.U16(static_cast<WORD>(std::min<LONG>(run->last, kWBMaxCol)));
        ctx.out.U16(width);
        ctx.out.U16(run->format);
        ctx.out.U16(option);
        ctx.out.U16(kColInfoReserved);
        ctx.out.Finish();
    }
}

void WriteRowRecords(const CWBSheetWriteContext& ctx) {
    CWBRowColInfo& rows = ctx.sheet.GetRowInfo();
    const LONG lastStored = ctx.sheet.GetLastRow();
    for (LONG row = 0; row <= lastStored; ++row) {
        const CWBRowColRun* run = rows.FindRun(row);
        if (run == nullptr)
            break;
        WORD format = 15;
        const WORD option = RowOption(ctx, *run, format);
        if (RowHasCells(ctx.sheet, row) || !IsDefaultRun(rows, *run) ||
            (option & kRowOptionsOfNote) != 0)
            WriteRow(ctx, row, *run, option, format);
    }
    for (const CWBRowColRun* run = rows.FindRun(lastStored + 1); run != nullptr; run = run->next) {
        WORD format = 15;
        const WORD option = RowOption(ctx, *run, format);
        if (IsDefaultRun(rows, *run) && (option & kRowOptionsOfNote) == 0)
            continue;
        for (LONG row = std::max(run->first, lastStored + 1); row <= run->last; ++row)
            WriteRow(ctx, row, *run, option, format);
    }
}
