// CWBView: row heights and column widths fitted to the cells of a range,
// and column widths given in twips turned into the sheet's units, measured
// with the screen drawing state.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/layout/cell_text.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/cell.h"
#include "engine/core/numfmt/fmt_out.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr long long kAutoTwipsPerInch = 1'440;
constexpr LONG kLargestSize = 65'280;
constexpr LONG kUnitsPerDigit = 256;
// A text keeps two points free on either side of its cell.
constexpr int kCellMarginPoints = 4;

// The screen state on a memory DC for the length of one fitting.
class ScreenMeasure {
public:
    explicit ScreenMeasure(CWBView& view) : m_view(view) {
        m_ready = view.SetupViewInfo(false, nullptr, 0) && view.Screen().IsPrepared();
    }
    ~ScreenMeasure() { m_view.ReleaseDCs(); }
    ScreenMeasure(const ScreenMeasure&) = delete;
    ScreenMeasure& operator=(const ScreenMeasure&) = delete;
    bool Ready() const { return m_ready; }

private:
    CWBView& m_view;
    bool m_ready = false;
};

bool SpansColumns(CWBSheet& sheet, const CWBCellFormat& format, LONG row, LONG col) {
    CWBRange area;
    return format.IsMerged() && sheet.GetMergeArea(row, col, &area) && area.col2 > area.col1;
}

// The widest line of the run: a line feed starts a new line, and a carriage
// return before it is no part of the text.
int WidestLine(const CWSDC& dc, const CellTextRun& run) {
    if (!run.HasLineBreak())
        return RunWidth(dc, run);
    int widest = 0;
    std::string_view rest(run.text, static_cast<size_t>(run.length));
    while (true) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        widest = std::max(
            widest,
            static_cast<int>(dc.GetTextExtent(line.data(), static_cast<int>(line.size())).cx));
        if (end == std::string_view::npos)
            return widest;
        rest.remove_prefix(end + 1);
    }
}

// The pixels the cell's displayed text needs in its font; 0 for nothing
// shown.
int CellTextPixels(ViewInfo& state, CWBBook& book, const CWBCell& cell, const CWBCellFormat& format,
                   bool zerosShown) {
    const CWBValue& value = cell.Value();
    if (!cell.HasValue() || (!zerosShown && value.IsZero()))
        return 0;
    const auto* entry =
        static_cast<const CWBNumFmtElement*>(book.GetNumFmtTable().Get(format.GetNumFmt()));
    if (entry == nullptr)
        return 0;
    CWBFont* font = book.GetFont(format.GetFont());
    if (font == nullptr)
        font = book.GetFont(0);
    if (font == nullptr)
        return 0;
    FmtOutReset();
    entry->m_entry.format.Format(value);
    CellTextRun run;
    run.TakeFmtOut();
    state.SelectFont(*font);
    return WidestLine(state.DC(), run);
}

LONG MeasuredToUnits(const ViewInfo& state, bool twipsUnits, int pixels) {
    long long units = 0;
    if (twipsUnits)
        units = (static_cast<long long>(pixels) + kCellMarginPoints * state.PointX()) *
                kAutoTwipsPerInch / std::max(1, state.ScaledResolutionX());
    else
        units = static_cast<long long>(pixels) * kUnitsPerDigit / std::max(1, state.DigitWidth()) +
                kUnitsPerDigit;
    return static_cast<LONG>(std::min<long long>(units, kLargestSize));
}

// Why a sheet cannot be fitted: 2 without one, 30 when it is protected.
WBError FitRefusal(const CWBBook* book, const CWBSheet* sheet) {
    if (book == nullptr || sheet == nullptr)
        return WBERR_INVALID_PARAMETER;
    return sheet->IsProtected() ? WBERR_SHEET_PROTECTED : WBERR_NONE;
}

void ForgetFontHeights(CWBBook& book) {
    for (int i = 0; i < book.GetFontCount(); ++i)
        if (CWBFont* font = book.GetFont(i))
            font->SetExtra(-1);
}
} // namespace

WBError CWBView::AutoFitRows(LONG row1, LONG col1, LONG row2, LONG col2, bool reset) {
    if (WBError refused = FitRefusal(m_book, m_sheet); refused != WBERR_NONE)
        return refused;
    CWBSheet& sheet = *m_sheet;
    CWBRowColInfo& rows = sheet.GetRowInfo();
    ScreenMeasure measure(*this);
    if (!measure.Ready())
        return WBERR_NO_WINDOW;
    bool changed = false;
    WBError error = WBERR_NONE;
    if (reset) {
        error = rows.SetSize(&sheet, row1, row2, rows.GetDefaultSize(), rows.IsAxisAuto(), true);
        changed = true;
    }
    ForgetFontHeights(*m_book);
    // Rows past the last stored one have no cells to measure.
    const LONG last = std::min(row2, sheet.GetLastRow());
    for (LONG row = row1; row <= last && error == WBERR_NONE; ++row) {
        const LONG best = CalcRowAutoHeight(nullptr, &sheet, row, col1, col2);
        if (best <= rows.GetSize(row))
            continue;
        error = rows.SetSize(&sheet, row, row, static_cast<WORD>(best), false, false);
        changed = true;
    }
    if (changed)
        sheet.RefreshViews(false);
    return error;
}

WBError CWBView::AutoFitColumns(LONG row1, LONG col1, LONG row2, LONG col2, bool reset) {
    if (WBError refused = FitRefusal(m_book, m_sheet); refused != WBERR_NONE)
        return refused;
    CWBBook& book = *m_book;
    CWBSheet& sheet = *m_sheet;
    CWBRowColInfo& cols = sheet.GetColInfo();
    ScreenMeasure measure(*this);
    if (!measure.Ready())
        return WBERR_NO_WINDOW;
    ViewInfo& state = *m_screen;
    const bool twipsUnits = (book.GetFlags() & CWBBook::kCharUnits) != 0;
    const bool zerosShown = (m_sheetWindow.optionsA & CWBSheetWindow::kShowZeros) != 0;
    const LONG lastRow = std::min(row2, sheet.GetLastRow());
    bool changed = false;
    WBError error = WBERR_NONE;
    if (reset) {
        error = cols.SetSize(nullptr, col1, col2, cols.GetDefaultSize(), false, true);
        changed = true;
    }
    state.SaveState();
    for (LONG col = col1; col <= col2 && error == WBERR_NONE; ++col) {
        int widest = -1;
        for (LONG row = row1; row <= lastRow; ++row) {
            const CWBCell* cell = sheet.GetCell(row, col);
            if (cell == nullptr)
                continue;
            const CWBCellFormat* format = book.GetCellFormat(cell);
            // A text merged over several columns has no one column to fit.
            if (format == nullptr || SpansColumns(sheet, *format, row, col))
                continue;
            widest = std::max(widest, CellTextPixels(state, book, *cell, *format, zerosShown));
        }
        if (widest < 0)
            continue;
        const LONG width = MeasuredToUnits(state, twipsUnits, widest);
        if (width <= cols.GetSize(col))
            continue;
        error = cols.SetSize(nullptr, col, col, static_cast<WORD>(width), false, false);
        changed = true;
    }
    state.RestoreState();
    if (changed) {
        // Wrapped texts may need other heights in the new widths.
        sheet.MarkRowsChanged(0, kWBMaxRow);
        sheet.RefreshViews(false);
    }
    return error;
}

WBError CWBView::TwipsToColumnWidth(LONG* value) {
    if (!EnsureLayout())
        return 1; // no layout (a code without a text)
    if (*value < 0)
        return WBERR_INVALID_PARAMETER;
    const double width = static_cast<double>(*value) * m_screen->ScaledResolutionX() /
                         static_cast<double>(kAutoTwipsPerInch) / m_screen->DigitWidth() *
                         kUnitsPerDigit;
    if (width > kLargestSize)
        return WBERR_INVALID_PARAMETER;
    *value = static_cast<LONG>(width + 0.5);
    return WBERR_NONE;
}
