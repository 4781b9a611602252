// CWBView::CalcRowAutoHeight: the height a row's cells need, measured with
// their fonts on a drawing state's DC.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/cell.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <string>

namespace {
constexpr LONG kMaxAutoRowHeight = 28'800;
constexpr int kJustify = 5;         // horizontal alignment that wraps
constexpr int kVerticalJustify = 3; // vertical alignment that wraps
constexpr int kWrapMargin = 4;      // wrapped text keeps 4 pixels of its column free
constexpr int kFitMargin = 2;       // text wider than the column less 2 pixels wraps

// The font's measured height (its text-metric height + 1 pixel), measured
// once and kept in the book's font record until measures are forgotten.
int MeasuredFontHeight(ViewInfo& state, CWBFont& font) {
    state.SelectFont(font);
    if ((font.GetStyle() & CWBFont::kExtraValid) != 0)
        return font.GetExtra();
    TEXTMETRICA metrics{};
    GetTextMetrics(state.DC().m_hAttribDC, &metrics);
    const int height = static_cast<int>(metrics.tmHeight) + 1;
    font.SetExtra(static_cast<SHORT>(height));
    return height;
}

// The merged area of the sheet's list that holds the position.
bool MergedAreaAt(const CWBSheet& sheet, LONG row, LONG col, CWBRange* area) {
    const int index = sheet.MergedAreaHolding(row, col);
    if (index < 0)
        return false;
    *area = sheet.GetMergedArea(index);
    return true;
}
} // namespace

LONG CWBView::CalcRowAutoHeight(ViewInfo* info, CWBSheet* sheet, LONG row, LONG col1, LONG col2) {
    ViewInfo& state = info != nullptr ? *info : *m_screen;
    if (sheet == nullptr || sheet->GetBook() == nullptr || !state.IsAttached() ||
        !state.IsPrepared())
        return 0;
    const CWBRow* cells = sheet->GetRow(row);
    if (cells == nullptr)
        return 0;
    CWBBook& book = *sheet->GetBook();
    const bool zerosShown = (m_sheetWindow.optionsA & CWBSheetWindow::kShowZeros) != 0;
    const long long resolution = state.ScaledResolutionY();
    state.SaveState();
    LONG best = 0;
    int fontHeight = 0;
    int previousFormat = -1;
    for (LONG col = std::max<LONG>(col1, 0); col <= std::min<LONG>(col2, 255); ++col) {
        const CWBCell* cell = cells->GetCell(static_cast<int>(col));
        if (cell == nullptr)
            continue;
        const CWBCellFormat* format = sheet->GetCellFormatAt(row, col);
        if (format == nullptr)
            continue;
        if (cell->GetFormat() != previousFormat) {
            previousFormat = cell->GetFormat();
            if (CWBFont* font = book.GetFont(format->GetFont()))
                fontHeight = MeasuredFontHeight(state, *font);
        }
        // A merged area shows its first cell's text over all its columns;
        // one over several rows keeps the rows' heights.
        int columnWidth = state.ColumnSizes().ItemSize(col);
        CWBRange area;
        if (MergedAreaAt(*sheet, row, col, &area)) {
            if (area.row2 > area.row1 || col != area.col1)
                continue;
            for (LONG c = area.col1 + 1; c <= std::min<LONG>(area.col2, 255); ++c)
                columnWidth += state.ColumnSizes().ItemSize(c);
        }
        const CWBValue& value = cell->Value();
        const bool blankZero = !zerosShown && value.IsNumber() && value.GetNumber() == 0;
        const std::string text = blankZero ? std::string() : sheet->GetCellDisplayText(row, col);
        const int length = static_cast<int>(text.size());
        bool wraps = format->IsWrap() || format->GetHAlign() == kJustify ||
                     format->GetVAlign() == kVerticalJustify;
        if (!wraps && length > 0)
            wraps = state.DC().GetTextExtent(text.c_str(), length).cx > columnWidth - kFitMargin;
        int pixels = fontHeight;
        if (wraps) {
            RECT measured{0, 0, std::max(1, columnWidth - kWrapMargin), 0};
            state.DC().DrawTextWrapped(text.c_str(), length, &measured, WSDT_CALCRECT);
            pixels = std::max<int>(fontHeight, measured.bottom - measured.top + 1);
        }
        const long long twips =
            (static_cast<long long>(pixels) * 1'440 + resolution / 2) / resolution;
        best = std::max(best, static_cast<LONG>(std::min<long long>(twips, kMaxAutoRowHeight)));
    }
    state.RestoreState();
    return best;
}
