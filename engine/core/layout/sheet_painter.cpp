// SheetPainter: the whole sheet: outside area, background, grid lines,
// panes, drawing objects, and the look-ups the rows share.
#include "engine/core/layout/sheet_painter.h"

#include "engine/core/book/book.h"
#include "engine/core/book/draw_objects.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/palette.h"
#include "engine/core/layout/border_strips.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/cell.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <limits>

namespace {
constexpr LONG kLastRowIndex = 65'535;
constexpr LONG kLastColumnIndex = 255;
// The row after a pane's last drawn row: past every row of the sheet.
constexpr LONG kNoNextRow = std::numeric_limits<LONG>::max();

bool RectsMeet(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
} // namespace

void ViewInfo::DrawSheet(const RECT& update) {
    if (!IsAttached() || m_book == nullptr || m_sheet == nullptr || !IsPrepared())
        return;
    SheetPainter(*this, update).Draw();
}

SheetPainter::SheetPainter(ViewInfo& info, const RECT& update)
    : m_info(info), m_update(update), m_reach(update), m_book(info.Book()), m_sheet(info.Sheet()),
      m_window(info.View() != nullptr ? &info.View()->SheetWindow()
                                      : &info.Sheet()->GetSheetWindow()),
      m_printing(info.IsPrinting()),
      m_blackAndWhite((info.GetFlags() & ViewInfo::kBlackAndWhite) != 0),
      m_showFormulas((m_window->optionsA & CWBSheetWindow::kShowFormulas) != 0),
      m_showZeros((m_window->optionsA & CWBSheetWindow::kShowZeros) != 0),
      m_markCells(info.View() != nullptr &&
                  (info.View()->BookWindow().flags & CWBBookWindow::kFrameStoredCells) != 0),
      m_pointX(info.PointX()), m_pointY(info.PointY()), m_halfX(info.HalfPointX()),
      m_halfY(info.HalfPointY()) {
    // A thick or double border reaches this far beyond its cell's edge:
    // cells that far outside the update rectangle are drawn too (clipped).
    const int reach =
        2 * kBandUnits * StripGeometryOf(ResolutionClassOf(info.ScaledResolutionX())).unit;
    m_reach = {update.left - reach, update.top - reach, update.right + reach,
               update.bottom + reach};
}

void SheetPainter::Draw() {
    if (m_update.right <= m_update.left || m_update.bottom <= m_update.top)
        return;
    m_info.SaveState();
    m_info.DC().IntersectClipRect(m_update);
    if (!m_printing)
        DrawOutsideArea();
    if (CWSPalette* palette = m_info.Palette())
        palette->Realize(m_info);
    if (!m_printing)
        DrawBackground();
    if ((m_info.GetFlags() & ViewInfo::kGridLines) != 0)
        DrawGridLines();
    DrawPanes();
    DrawObjects();
    m_info.RestoreState();
}

COLORREF SheetPainter::Background() const {
    return m_window->background == CWBSheetWindow::kAutomaticColour ? GetSysColor(COLOR_WINDOW)
                                                                    : m_window->background;
}

void SheetPainter::ItemsMeeting(const AxisInfo& axis, bool scrolled, bool rows, int* first,
                                int* end) const {
    const AxisInfo::Pane pane = axis.PaneItems(scrolled);
    const LONG low = rows ? m_reach.top : m_reach.left;
    const LONG high = rows ? m_reach.bottom : m_reach.right; // exclusive
    *first = *end = pane.firstItem;
    bool found = false;
    for (int i = pane.firstItem; i < pane.endItem; ++i) {
        const AxisInfo::Item& item = axis.GetItem(i);
        if (item.last < low || item.first >= high)
            continue;
        if (!found)
            *first = i;
        found = true;
        *end = i + 1;
    }
}

void SheetPainter::DrawOutsideArea() {
    const RECT& area = m_info.SheetArea();
    const LONG right = m_info.Columns().LastUsed() + 1;
    const LONG bottom = m_info.Rows().LastUsed() + 1;
    const COLORREF outside = m_window->PaintedOutside();
    m_info.FillRectColour(std::max(right, area.left), area.top, area.right, area.bottom, outside);
    m_info.FillRectColour(area.left, std::max(bottom, area.top), std::min(right, area.right),
                          area.bottom, outside);
}

void SheetPainter::DrawBackground() {
    const AxisInfo& rows = m_info.Rows();
    const AxisInfo& columns = m_info.Columns();
    if (rows.ItemCount() == 0 || columns.ItemCount() == 0)
        return;
    const RECT cells{columns.GetItem(0).first, rows.GetItem(0).first,
                     columns.Items().back().last + 1, rows.Items().back().last + 1};
    const RECT shown{std::max(cells.left, m_update.left), std::max(cells.top, m_update.top),
                     std::min(cells.right, m_update.right),
                     std::min(cells.bottom, m_update.bottom)};
    m_info.FillRectColour(shown.left, shown.top, shown.right, shown.bottom, Background());
}

void SheetPainter::DrawGridLines() {
    const AxisInfo& rows = m_info.Rows();
    const AxisInfo& columns = m_info.Columns();
    if (rows.ItemCount() == 0 || columns.ItemCount() == 0)
        return;
    // The items meeting the update rectangle, frozen and scrolled alike.
    auto meeting = [&](const AxisInfo& axis, LONG low, LONG high, int* first, int* last) {
        *first = -1;
        for (int i = 0; i < axis.ItemCount(); ++i) {
            const AxisInfo::Item& item = axis.GetItem(i);
            if (item.last < low || item.first >= high)
                continue;
            if (*first < 0)
                *first = i;
            *last = i;
        }
        return *first >= 0;
    };
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    if (!meeting(rows, m_update.top, m_update.bottom, &r0, &r1) ||
        !meeting(columns, m_update.left, m_update.right, &c0, &c1))
        return;
    const int grey = m_printing ? GRAY_BRUSH : LTGRAY_BRUSH;
    const AxisInfo::Item& topRow = rows.GetItem(r0);
    const AxisInfo::Item& lastRow = rows.GetItem(r1);
    const AxisInfo::Item& leftCol = columns.GetItem(c0);
    const AxisInfo::Item& lastCol = columns.GetItem(c1);
    CWSDC& dc = m_info.DC();
    for (int i = c0; i <= c1; ++i) {
        const AxisInfo::Item& item = columns.GetItem(i);
        m_info.SelectStockBrush(item.mark != 0 ? BLACK_BRUSH : grey);
        dc.PatBlt(item.last - m_halfX + 1, topRow.first, m_halfX, lastRow.last - topRow.first + 1,
                  PATCOPY);
    }
    const LONG lastLineStart = lastCol.last - m_halfX + 1;
    for (int i = r0; i <= r1; ++i) {
        const AxisInfo::Item& item = rows.GetItem(i);
        const LONG end = i == r1 ? lastCol.last + 1 : lastLineStart;
        m_info.SelectStockBrush(item.mark != 0 ? BLACK_BRUSH : grey);
        dc.PatBlt(leftCol.first, item.last - m_halfY + 1, end - leftCol.first, m_halfY, PATCOPY);
    }
    if (lastCol.mark != 0 && lastRow.mark == 0) {
        m_info.SelectStockBrush(BLACK_BRUSH);
        dc.PatBlt(lastLineStart, lastRow.last - m_halfY + 1, m_halfX, m_halfY, PATCOPY);
    }
}

void SheetPainter::DrawPanes() {
    DrawPane(false, false);
    DrawPane(false, true);
    DrawPane(true, false);
    DrawPane(true, true);
}

void SheetPainter::DrawPane(bool scrolledRows, bool scrolledCols) {
    const AxisInfo& rows = m_info.Rows();
    const AxisInfo& columns = m_info.Columns();
    const AxisInfo::Pane rowPart = rows.PaneItems(scrolledRows);
    const AxisInfo::Pane colPart = columns.PaneItems(scrolledCols);
    if (rowPart.firstItem >= rowPart.endItem || colPart.firstItem >= colPart.endItem)
        return;
    Pane pane{scrolledRows, scrolledCols, 0, 0, 0, 0, false, false, false, false};
    ItemsMeeting(rows, scrolledRows, true, &pane.rowFirst, &pane.rowEnd);
    ItemsMeeting(columns, scrolledCols, false, &pane.colFirst, &pane.colEnd);
    if (pane.rowFirst >= pane.rowEnd || pane.colFirst >= pane.colEnd)
        return;
    pane.firstRowIsPanes = pane.rowFirst == rowPart.firstItem;
    pane.lastRowIsPanes = pane.rowEnd == rowPart.endItem;
    pane.firstColIsPanes = pane.colFirst == colPart.firstItem;
    pane.lastColIsPanes = pane.colEnd == colPart.endItem;
    RECT clip{colPart.firstPixel, rowPart.firstPixel, colPart.lastPixel + 1, rowPart.lastPixel + 1};
    if (m_printing) {
        // A printed pane lets its edge cells' borders reach past it.
        clip.left += (m_pointX - m_halfX) / 2 - 2 * m_pointX;
        clip.top += (m_pointY - m_halfY) / 2 - 2 * m_pointY;
        clip.right += m_pointX + (m_pointX - m_halfX) / 2;
        clip.bottom += m_pointY + (m_pointY - m_halfY) / 2;
    }
    CollectPaneAreas(pane);
    m_info.SaveState();
    if (m_info.DC().IntersectClipRect(clip) != NULLREGION) {
        if (!m_printing && pane.firstRowIsPanes) {
            const LONG above = ShownRowBeside(rows.GetItem(pane.rowFirst).index, -1);
            if (above >= 0)
                DrawRowBordersFromOutside(pane, above);
        }
        for (int k = pane.rowFirst; k < pane.rowEnd; ++k) {
            const LONG next = k + 1 < pane.rowEnd ? rows.GetItem(k + 1).index : kNoNextRow;
            DrawRow(pane, k, next);
        }
        if (!m_printing && pane.lastRowIsPanes) {
            const LONG below = ShownRowBeside(rows.GetItem(pane.rowEnd - 1).index, 1);
            if (below >= 0)
                DrawRowBordersFromOutside(pane, below);
        }
    }
    m_info.RestoreState();
}

void SheetPainter::CollectPaneAreas(const Pane& pane) {
    // From the sheet's list: a file may leave an area's empty places
    // without cells and so without the merged mark of their format.
    const AxisInfo& rows = m_info.Rows();
    const AxisInfo& columns = m_info.Columns();
    const CWBRange drawn{rows.GetItem(pane.rowFirst).index, columns.GetItem(pane.colFirst).index,
                         rows.GetItem(pane.rowEnd - 1).index,
                         columns.GetItem(pane.colEnd - 1).index};
    m_paneAreas.clear();
    for (int i = 0; i < m_sheet->GetMergedAreaCount(); ++i) {
        const CWBRange area = m_sheet->GetMergedArea(i);
        if (area.Intersects(drawn))
            m_paneAreas.push_back(area);
    }
}

void SheetPainter::DrawRowBordersFromOutside(const Pane& pane, LONG row) {
    const AxisInfo& columns = m_info.Columns();
    for (int k = pane.colFirst; k < pane.colEnd; ++k)
        DrawCellBordersFromOutside(pane, row, columns.GetItem(k).index);
}

void SheetPainter::DrawCellBordersFromOutside(const Pane& pane, LONG row, LONG col) {
    CellLook look = LookAt(row, col);
    CWBRange area{row, col, row, col};
    if (MergedAreaAt(row, col, &area))
        look = LookAt(area.row1, area.col1);
    if (!look.borders.HasAny())
        return;
    const RECT rect = AreaRect(pane, area);
    look.borders.Draw(m_info, rect.left, rect.top, rect.right, rect.bottom, true, true);
}

RECT SheetPainter::AreaRect(const Pane& pane, const CWBRange& range) const {
    const AxisInfo::Span across =
        m_info.Columns().IndicesToPixels(range.col1, range.col2, pane.scrolledCols);
    const AxisInfo::Span down =
        m_info.Rows().IndicesToPixels(range.row1, range.row2, pane.scrolledRows);
    return {across.start + 1, down.start + 1, across.end, down.end};
}

void SheetPainter::DrawObjects() {
    for (const auto& node : m_info.LaidOutObjects()) {
        // An object the mouse is drawing shows only as its outline.
        if (node->object == nullptr || !RectsMeet(node->rect, m_update) ||
            node->object->HasFlag(CWBDrawObj::kFlagBeingCreated))
            continue;
        m_info.SaveState();
        m_info.DC().SetWindowOrg(-node->rect.left, -node->rect.top);
        const RECT own{0, 0, node->rect.right - node->rect.left,
                       node->rect.bottom - node->rect.top};
        node->object->Draw(m_info, own);
        m_info.RestoreState();
    }
}

// ---- Look-ups

SheetPainter::CellLook SheetPainter::LookOf(const CWBCellFormat* format) {
    CellLook look;
    if (format == nullptr)
        return look;
    look.pattern = format->GetPattern();
    look.foreground = format->GetForeground();
    look.background = format->GetBackground();
    look.hAlign = format->GetHAlign();
    look.merged = format->IsMerged();
    look.borders = format->Borders();
    return look;
}

SheetPainter::CellLook SheetPainter::LookAt(LONG row, LONG col) {
    return LookOf(m_sheet->GetCellFormatAt(row, col));
}

bool SheetPainter::IsOccupied(LONG row, LONG col) {
    const CWBCell* cell = m_sheet->GetCell(row, col);
    if (cell != nullptr && (cell->HasValue() || cell->IsFormula()))
        return true;
    CWBRange area;
    return MergedAreaAt(row, col, &area);
}

bool SheetPainter::MergedAreaAt(LONG row, LONG col, CWBRange* area) const {
    const int index = m_sheet->MergedAreaHolding(row, col);
    if (index < 0)
        return false;
    *area = m_sheet->GetMergedArea(index);
    return true;
}

void SheetPainter::ColumnPixels(bool scrolled, LONG col, int* first, int* last) const {
    const AxisInfo::Span span = m_info.Columns().IndicesToPixels(col, col, scrolled);
    *first = span.start + 1;
    *last = span.end;
}

void SheetPainter::RowPixels(bool scrolled, LONG row, int* first, int* last) const {
    const AxisInfo::Span span = m_info.Rows().IndicesToPixels(row, row, scrolled);
    *first = span.start + 1;
    *last = span.end;
}

bool SheetPainter::ColumnHidden(LONG col) const {
    return m_info.ColumnSizes().ItemSize(col) == 0;
}

bool SheetPainter::RowHidden(LONG row) const {
    return m_info.RowSizes().ItemSize(row) == 0;
}

namespace {
// The next shown row or column from `index` in `direction` (-1 or 1),
// skipping hidden runs whole; -1 when none is left up to `last`.
template <class Sizes> LONG ShownBeside(const Sizes& sizes, LONG index, int direction, LONG last) {
    for (LONG i = index + direction; i >= 0 && i <= last;) {
        const CWBSizeRun run = sizes.RunAt(i);
        if (run.size > 0)
            return i;
        i = direction < 0 ? run.first - 1 : run.last + 1;
    }
    return -1;
}
} // namespace

LONG SheetPainter::ShownRowBeside(LONG row, int direction) const {
    return ShownBeside(m_info.RowSizes(), row, direction, kLastRowIndex);
}

LONG SheetPainter::ShownColumnBeside(LONG col, int direction) const {
    return ShownBeside(m_info.ColumnSizes(), col, direction, kLastColumnIndex);
}
