// Copies between books, the clean-up after an interrupted edit, and the
// unit of column sizes.
#include "engine/core/book/book.h"

#include "engine/core/book/book_view_calls.h"
#include "engine/core/book/sheet.h"
#include "engine/core/model/copy_context.h"

#include <cmath>

void CWBBook::BeginBookCopy(CWBSheet* sourceSheet, CWBSheet* targetSheet) {
    CWBBook* sourceBook = sourceSheet != nullptr ? sourceSheet->GetBook() : nullptr;
    CWBCopySide source{sourceBook, sourceSheet};
    if (sourceBook != nullptr) {
        source.tables = sourceBook;
        source.cellFormats = &sourceBook->GetCellFormatTable();
    }
    // Starting a copy forgets what an earlier one mapped, so a second copy
    // of one source into another book interns its entries afresh.
    CopyContext().Begin(source, {this, targetSheet, this, &m_cellFormats});
}

void CWBBook::EndBookCopy() {
    CopyContext().End();
}

void CWBBook::RecoverAfterError() {
    EndBookCopy();
    for (int i = 0; i < GetSheetCount(); ++i) {
        GetSheet(i)->GetRowInfo().RecomputeStarts();
        GetSheet(i)->GetColInfo().RecomputeStarts();
    }
    Compact();
    DropUnusedEntries();
}

namespace {
// A column size in 1/256 of a character and in twips.
WORD CharsToTwips(WORD size, const CWBCharMetrics& m) {
    double twips = size / 256.0 * m.charWidth * 1440.0 / m.pixelsPerInch;
    return static_cast<WORD>(std::min(65'280.0, std::floor(twips + 0.5)));
}
WORD TwipsToChars(WORD size, const CWBCharMetrics& m) {
    double chars = size * (m.pixelsPerInch / 1440.0) / (m.charWidth / 256.0);
    return static_cast<WORD>(std::min(65'280.0, std::floor(chars + 0.5)));
}

void ConvertColumns(CWBSheet& sheet, bool toTwips, const CWBCharMetrics& metrics) {
    auto convert = [&](WORD size) {
        return toTwips ? CharsToTwips(size, metrics) : TwipsToChars(size, metrics);
    };
    CWBRowColInfo& cols = sheet.GetColInfo();
    // Each run once; the default size follows the runs that use it.
    struct Span {
        LONG first, last;
        WORD size;
        bool useDefault;
    };
    std::vector<Span> spans;
    for (CWBRowColRun* run = cols.FindRun(0); run != nullptr; run = run->next)
        spans.push_back(
            {run->first, run->last, run->size, (run->flags & CWBRowColRun::kDefaultSize) != 0});
    sheet.SetStandardWidth(convert(cols.GetDefaultSize()));
    for (const Span& span : spans)
        if (!span.useDefault)
            cols.SetSizeRaw(span.first, span.last, convert(span.size), false);
}
} // namespace

// Column widths are kept in 1/256 of the default character width, or in
// twips while kCharUnits is set. Row heights are twips either way.
void CWBBook::SetCharUnits(CWBView* view, int on) {
    bool toTwips = on != 0;
    if (toTwips == ((m_flags & kCharUnits) != 0))
        return;
    CWBCharMetrics metrics = ViewCharMetrics(view);
    for (int i = 0; i < GetSheetCount(); ++i)
        ConvertColumns(*GetSheet(i), toTwips, metrics);
    toTwips ? SetFlags(kCharUnits) : ClearFlags(kCharUnits);
    UpdateViews(0);
}
