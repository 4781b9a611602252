// The cell records of a sheet: numbers and blanks through the run writer,
// texts as LABELSST (Excel 97, numbered by the shared-string table) or
// LABEL, truth values and errors as BOOLERR, formulas with their cached
// result and, after a text result, STRING. Also the shared-string walk.
#include "engine/core/biff/cell_writer.h"
#include "engine/core/biff/formula_writer.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sheet_writer_parts.h"
#include "engine/core/biff/sst_writer.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/framework/codepage_set.h"
#include "engine/core/model/error_values.h"
#include "engine/core/model/fmla_cell.h"
#include "engine/core/model/row.h"
#include "platform/codepages.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr BYTE kWriteSymbolCharset = 2;

// The character set of the font a cell format shows (font 4 stands for 0).
BYTE CharsetOfFormat(CWBBook& book, WORD format) {
    const auto* record = static_cast<const CWBCellFormat*>(book.GetCellFormatTable().Get(format));
    WORD font = record != nullptr ? record->GetFont() : 0;
    if (font == 4)
        font = 0;
    const CWBFont* found = font < book.GetFontCount() ? book.GetFont(font) : nullptr;
    return found != nullptr ? found->GetCharset() : 0;
}

void WriteCellHead(CWBRecordWriter& out, WORD number, WORD row, WORD col, WORD format) {
    out.Begin(number);
    out.U16(row);
    out.U16(col);
    out.U16(format);
}

void WriteFormula(const CWBSheetWriteContext& ctx, WORD row, WORD col, const CWBFmlaCell& cell) {
    CWBRecordWriter& out = ctx.out;
    const CWBFormula& formula = cell.Formula();
    const CWBFileFormula file = FormulaForFile(formula.Tokens(), formula.length, ctx.view);
    BYTE result[8];
    cell.ToResultBytes(result);
    WORD option = 0;
    if ((cell.GetCalcFlags() & CWBFmlaCell::kVolatile) != 0 ||
        (formula.flags & CWBFormula::kVolatileCall) != 0)
        option |= 0x0001;
    // What the reader takes back as the calculate-on-load mark.
    if ((formula.flags & CWBFormula::kCalcOption) != 0)
        option |= 0x0002;
    WriteCellHead(out, biff::kFormula, row, col, cell.GetFormat());
    out.Bytes(result, 8);
    out.U16(option);
    out.U32(0);
    out.U16(static_cast<WORD>(file.tokens.size()));
    out.Bytes(file.tokens.data(), static_cast<int>(file.tokens.size()));
    out.Bytes(file.extra.data(), static_cast<int>(file.extra.size()));
    out.Finish();
    if (!cell.Value().IsText())
        return;
    const std::u16string text = CellTextToWide(ctx.book, cell.GetFormat(), cell.Value().GetText());
    out.Begin(biff::kString);
    out.U16(static_cast<WORD>(text.size()));
    out.String(text);
    out.Finish();
}

void WriteText(const CWBSheetWriteContext& ctx, WORD row, WORD col, const CWBCell& cell) {
    const bool shared = ctx.excel && ctx.sst != nullptr;
    // The table's walk converted the text and numbered it already.
    LONG number = shared ? ctx.sst->NumberOfCell(&cell) : -1;
    std::u16string text;
    if (number < 0) {
        text = CellTextToWide(ctx.book, cell.GetFormat(), cell.Value().GetText());
        if (shared)
            number = ctx.sst->Find(text);
    }
    if (number >= 0) {
        WriteCellHead(ctx.out, biff::kLabelSst, row, col, cell.GetFormat());
        ctx.out.U32(static_cast<DWORD>(number));
    } else {
        WriteCellHead(ctx.out, biff::kLabel, row, col, cell.GetFormat());
        ctx.out.U16(static_cast<WORD>(text.size()));
        ctx.out.String(text);
    }
    ctx.out.Finish();
}

void WriteBoolErr(CWBRecordWriter& out, WORD row, WORD col, const CWBCell& cell) {
    const CWBValue& value = cell.Value();
    WriteCellHead(out, biff::kBoolErr, row, col, cell.GetFormat());
    if (value.IsError()) {
        out.U8(ErrorValueToFileCode(value.GetError()));
        out.U8(1);
    } else {
        out.U8(value.GetBool() ? 1 : 0);
        out.U8(0);
    }
    out.Finish();
}

void WriteRowCells(const CWBSheetWriteContext& ctx, WORD row, const CWBRow& cells) {
    CWBCellRunWriter runs(ctx.out, row);
    for (int c = 0; c < cells.GetSize(); ++c) {
        const CWBCell* cell = cells.GetCell(c);
        if (cell == nullptr)
            continue;
        const WORD col = static_cast<WORD>(c);
        const CWBValue& value = cell->Value();
        if (!cell->IsFormula() && value.IsNumber()) {
            runs.Number(col, cell->GetFormat(), value.GetNumber());
            continue;
        }
        if (!cell->IsFormula() && !value.IsText() && !value.IsBool() && !value.IsError()) {
            runs.Blank(col, cell->GetFormat());
            continue;
        }
        runs.Flush();
        if (cell->IsFormula())
            WriteFormula(ctx, row, col, static_cast<const CWBFmlaCell&>(*cell));
        else if (value.IsText())
            WriteText(ctx, row, col, *cell);
        else
            WriteBoolErr(ctx.out, row, col, *cell);
    }
    runs.Flush();
}
} // namespace

std::u16string EngineTextToWide(const char* text, UINT codePage) {
    const int bytes = static_cast<int>(std::strlen(text));
    if (bytes == 0)
        return {};
    // In 1252 every byte outside 0x80-0x9F stands for the unit of its value.
    const auto* first = reinterpret_cast<const unsigned char*>(text);
    const auto* last = first + bytes;
    if (codePage == 1252 &&
        std::none_of(first, last, [](unsigned char b) { return b >= 0x80 && b < 0xA0; }))
        return std::u16string(first, last);
    std::u16string wide(static_cast<size_t>(bytes) * 2, u'\0');
    const int units =
        MultiByteToWideChar(codePage, 0, text, bytes, wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<size_t>(units > 0 ? units : 0));
    return wide;
}

std::u16string CellTextToWide(CWBBook& book, WORD format, const char* text) {
    const BYTE charset = CharsetOfFormat(book, format);
    if (charset != kWriteSymbolCharset)
        return EngineTextToWide(text, CharsetToCodePage(charset));
    std::u16string wide;
    for (const char* p = text; *p != '\0'; ++p)
        wide.push_back(static_cast<char16_t>(static_cast<BYTE>(*p)));
    return wide;
}

void WriteCells(const CWBSheetWriteContext& ctx) {
    for (LONG row = 0; row <= ctx.sheet.GetLastRow(); ++row)
        if (const CWBRow* cells = ctx.sheet.GetRow(row))
            WriteRowCells(ctx, static_cast<WORD>(row), *cells);
}

void CWBSheet::AddTextsToSst(CWBSstWriter& sst) const {
    for (LONG row = 0; row <= GetLastRow(); ++row) {
        const CWBRow* cells = GetRow(row);
        if (cells == nullptr)
            continue;
        for (int col = 0; col < cells->GetSize(); ++col) {
            const CWBCell* cell = cells->GetCell(col);
            if (cell != nullptr && !cell->IsFormula() && cell->Value().IsText())
                sst.AddCell(cell,
                            CellTextToWide(*m_book, cell->GetFormat(), cell->Value().GetText()));
        }
    }
}
