// CWBSheet::WriteRecords: one sheet's records between its BOF and EOF, in
// the order readers expect them. Excel 97 streams leave out the private
// records; native streams leave out what only Excel 97 readers need.
#include "engine/core/biff/cell_writer.h"
#include "engine/core/biff/native_writer.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sheet_writer_parts.h"
#include "engine/core/biff/sst_writer.h"
#include "engine/core/biff/writer_ids.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

#include <vector>

namespace {

constexpr int kFileTypeExcel97 = 11;

void WriteWordRecord(CWBRecordWriter& out, WORD number, WORD value) {
    out.Begin(number);
    out.U16(value);
    out.Finish();
}

void WriteCalcSettings(const CWBSheetWriteContext& ctx) {
    const CWBBook& book = ctx.book;
    const bool automatic = (book.GetFlags() & CWBBook::kAutoRecalc) != 0;
    WORD mode = automatic ? 1 : 0;
    // The native form also keeps whether recalculation runs incrementally.
    if (!ctx.excel && (book.GetOptions() & CWBBook::kIncremental) == 0)
        mode |= 2;
    WriteWordRecord(ctx.out, biff::kCalcMode, mode);
    WriteWordRecord(ctx.out, biff::kCalcCount, book.GetMaxIterations());
    if (ctx.excel)
        WriteWordRecord(ctx.out, biff::kRefMode, 1);
    WriteWordRecord(ctx.out, biff::kIteration,
                    (book.GetFlags() & CWBBook::kIterationAllowed) != 0 ? 1 : 0);
    WriteWordRecord(ctx.out, biff::kSaveRecalc,
                    (book.GetFlags() & CWBBook::kRecalcBeforeSave) != 0 ? 1 : 0);
}

void WriteDelta(const CWBSheetWriteContext& ctx) {
    ctx.out.Begin(biff::kDelta);
    ctx.out.F64(ctx.book.GetMaxChange());
    ctx.out.Finish();
}

void WriteDefaultRowHeight(const CWBSheetWriteContext& ctx) {
    CWBRowColInfo& rows = ctx.sheet.GetRowInfo();
    ctx.out.Begin(biff::kDefaultRowHeight);
    ctx.out.U16(rows.IsAxisAuto() ? 0 : 1);
    ctx.out.U16(rows.GetDefaultSize());
    ctx.out.Finish();
}

void WriteDimensions(const CWBSheetWriteContext& ctx) {
    const CWBRange used = ctx.sheet.GetUsedRange();
    const bool empty = used.row1 < 0;
    ctx.out.Begin(biff::kDimensions);
    ctx.out.U32(empty ? 0 : static_cast<DWORD>(used.row1));
    ctx.out.U32(empty ? 0 : static_cast<DWORD>(used.row2 + 1));
    ctx.out.U16(empty ? 0 : static_cast<WORD>(used.col1));
    ctx.out.U16(empty ? 0 : static_cast<WORD>(used.col2 + 1));
    ctx.out.U16(0);
    ctx.out.Finish();
}

void WriteZoom(const CWBSheetWriteContext& ctx) {
    ctx.out.Begin(biff::kScl);
    ctx.out.U16(ctx.sheet.GetSheetWindow().zoom);
    ctx.out.U16(100);
    ctx.out.Finish();
}

// Bit n set: column n has the standard width.
void WriteStandardWidthMap(const CWBSheetWriteContext& ctx) {
    BYTE bits[32] = {};
    for (const CWBRowColRun* run = ctx.sheet.GetColInfo().FirstRun(); run != nullptr;
         run = run->next) {
        if ((run->flags & CWBRowColRun::kDefaultSize) == 0)
            continue;
        for (LONG col = run->first; col <= run->last && col <= kWBMaxCol; ++col)
            bits[col / 8] = static_cast<BYTE>(bits[col / 8] | (1 << (col % 8)));
    }
    ctx.out.Begin(biff::kGcw);
    ctx.out.U16(sizeof bits);
    ctx.out.Bytes(bits, sizeof bits);
    ctx.out.Finish();
}

void WriteMergedAreas(const CWBSheetWriteContext& ctx) {
    std::vector<CWBMergedCellsArea> areas;
    for (int i = 0; i < ctx.sheet.GetMergedAreaCount(); ++i) {
        if (ctx.sheet.MergedAreas().Get(i) == nullptr)
            continue;
        const CWBRange area = ctx.sheet.GetMergedArea(i);
        areas.push_back({static_cast<WORD>(area.row1), static_cast<WORD>(area.row2),
                         static_cast<WORD>(area.col1), static_cast<WORD>(area.col2)});
    }
    WriteMergedCells(ctx.out, areas);
}
} // namespace

void CWBSheet::WriteRecords(CWBView* view, CWBRecordWriter& out, CWBSstWriter* sst, int fileType) {
    const CWBSheetWriteContext ctx{*this, *m_book, view, out, sst, fileType == kFileTypeExcel97};
    WriteCalcSettings(ctx);
    WritePrintFlags(ctx);
    WriteDelta(ctx);
    WriteDefaultRowHeight(ctx);
    WritePageSetup(ctx);
    if (ctx.excel) {
        WriteWordRecord(out, biff::kProtect, IsProtected() ? 1 : 0);
        WriteWordRecord(out, biff::kDefColWidth, 8);
    }
    WriteDimensions(ctx);
    if (!ctx.excel)
        WriteSheetSettings(out, *this);
    WriteColumnInfo(ctx);
    WriteRowRecords(ctx);
    WriteCells(ctx);
    WriteWindow(ctx);
    WriteZoom(ctx);
    if (ctx.excel)
        WriteStandardWidthMap(ctx);
    WriteWordRecord(out, biff::kStandardWidth, FileColumnWidth(ctx, m_cols.GetDefaultSize()));
    WriteMergedAreas(ctx);
}
