// SheetPainter: one row of a pane: the looks of its cells and merged
// areas, then fills, texts, borders and the mark-cells frames.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/layout/sheet_painter.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/row.h"
#include "engine/core/model/rowcol_runs.h"
#include "platform/gdi/dc.h"

#include <algorithm>

namespace {
constexpr int kMediumStyle = 2;
constexpr int kThickStyle = 5;
// Frames of the mark-cells option, by what the cell holds.
constexpr COLORREF kFormulaFrame = 0x0000FF;
constexpr COLORREF kValueFrame = 0x00FF00;
constexpr COLORREF kOtherFrame = 0xFF0000;
// The empty positions' looks come from this scratch slot of the sheet.
constexpr int kPainterFormatSlot = 1;
} // namespace

int SheetPainter::ShiftFor(int style) {
    return style == kMediumStyle ? 1 : style == kThickStyle ? 2 : 0;
}

void SheetPainter::DrawRow(const Pane& pane, int rowItem, LONG nextRow) {
    const AxisInfo::Item& item = m_info.Rows().GetItem(rowItem);
    const LONG row = item.index;
    const int top = item.first;
    const int bottom = item.last;
    m_cells.clear();
    m_areas.clear();
    m_texts.clear();
    const CWBRow* record = m_sheet->GetRow(row);
    const AxisInfo& columns = m_info.Columns();
    for (int k = pane.colFirst; k < pane.colEnd; ++k) {
        const AxisInfo::Item& column = columns.GetItem(k);
        RowCell cell;
        cell.col = column.index;
        cell.left = column.first;
        cell.right = column.last;
        cell.cell = record != nullptr ? record->GetCell(static_cast<int>(column.index)) : nullptr;
        if (cell.cell != nullptr) {
            cell.look = LookOf(m_book->GetCellFormat(cell.cell));
            cell.occupied = cell.cell->HasValue() || cell.cell->IsFormula();
        }
        m_cells.push_back(cell);
    }
    DrawEmptyCells(row, 0, m_cells.size());
    CollectMergedAreas(pane, row, nextRow);
    LayOutRowTexts(pane, row, top, bottom);
    // Black-and-white drawing shows no fills.
    if (!m_blackAndWhite)
        FillRowCells(row, top, bottom);
    DrawTexts();
    DrawRowBorders(pane, row, top, bottom);
    if (m_markCells)
        DrawMarkFrames(top, bottom);
}

void SheetPainter::DrawEmptyCells(LONG row, size_t from, size_t to) {
    CWBRowColInfo& runs = m_sheet->GetColInfo();
    for (size_t i = from; i < to;) {
        if (m_cells[i].cell != nullptr) {
            ++i;
            continue;
        }
        const CWBRowColRun* run = runs.FindRun(m_cells[i].col);
        const LONG runLast = run != nullptr ? run->last : m_cells[i].col;
        // One look for the run: the row's format over the run's.
        const CellLook look =
            LookOf(m_sheet->GetRowColFormat(row, m_cells[i].col, kPainterFormatSlot));
        for (; i < to && m_cells[i].col <= runLast; ++i)
            if (m_cells[i].cell == nullptr)
                m_cells[i].look = look;
    }
}

void SheetPainter::CollectMergedAreas(const Pane& pane, LONG row, LONG nextRow) {
    for (const CWBRange& range : m_paneAreas) {
        if (row < range.row1 || row > range.row2)
            continue;
        int index = -1;
        for (RowCell& cell : m_cells) {
            if (cell.col < range.col1 || cell.col > range.col2)
                continue;
            if (index < 0) {
                MergedArea area;
                area.range = range;
                area.rect = AreaRect(pane, range);
                // The area's format and value are its top-left cell's.
                area.look = LookAt(range.row1, range.col1);
                // Painted once, at the last of its rows this pane draws.
                area.drawNow = nextRow > range.row2;
                m_areas.push_back(area);
                index = static_cast<int>(m_areas.size()) - 1;
            }
            cell.area = index;
            cell.occupied = true;
        }
    }
}

void SheetPainter::FillRowCells(LONG row, int top, int bottom) {
    const LONG above = ShownRowBeside(row, -1);
    const int fillBottom = bottom + 1 - m_halfY;
    std::vector<bool> areaDone(m_areas.size(), false);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const RowCell& cell = m_cells[i];
        if (cell.area >= 0) {
            const MergedArea& area = m_areas[static_cast<size_t>(cell.area)];
            if (areaDone[static_cast<size_t>(cell.area)] || !area.drawNow)
                continue;
            areaDone[static_cast<size_t>(cell.area)] = true;
            // An area moves its fill off its own medium or thick edges.
            const int left =
                area.rect.left + ShiftFor(area.look.borders.GetSide(CWBBorders::kLeft).style);
            const int fillTop =
                area.rect.top + ShiftFor(area.look.borders.GetSide(CWBBorders::kTop).style);
            const int right = area.rect.right + 1 - m_halfX;
            const int areaBottom = area.rect.bottom + 1 - m_halfY;
            if (area.look.pattern != 0)
                m_info.FillCell(left, fillTop, right, areaBottom, area.look.pattern,
                                area.look.foreground, area.look.background);
            else if (!m_printing)
                m_info.FillRectColour(left, fillTop, right, areaBottom, Background());
            continue;
        }
        const bool text = cell.underText || cell.crossedLeft || cell.crossedRight;
        const bool background = !m_printing && (cell.cell != nullptr || text);
        if (cell.look.pattern == 0 && !background)
            continue;
        // Off a medium or thick line of the cell above or to the left.
        const int shiftY =
            above >= 0
                ? ShiftFor(LookAt(above, cell.col).borders.GetSide(CWBBorders::kBottom).style)
                : 0;
        int shiftX = 0;
        if (!cell.crossedLeft) {
            if (i > 0) {
                shiftX = ShiftFor(m_cells[i - 1].look.borders.GetSide(CWBBorders::kRight).style);
            } else {
                const LONG before = ShownColumnBeside(cell.col, -1);
                if (before >= 0)
                    shiftX =
                        ShiftFor(LookAt(row, before).borders.GetSide(CWBBorders::kRight).style);
            }
        }
        // A text running on into the next cell hides the grid line.
        const int right = cell.right + 1 - (cell.crossedRight ? 0 : m_halfX);
        if (cell.look.pattern != 0)
            m_info.FillCell(cell.left + shiftX, top + shiftY, right, fillBottom, cell.look.pattern,
                            cell.look.foreground, cell.look.background);
        else
            m_info.FillRectColour(cell.left + shiftX, top + shiftY, right, fillBottom,
                                  Background());
    }
}

void SheetPainter::DrawRowBorders(const Pane& pane, LONG row, int top, int bottom) {
    if (m_cells.empty())
        return;
    if (!m_printing && pane.firstColIsPanes) {
        const LONG before = ShownColumnBeside(m_cells.front().col, -1);
        if (before >= 0)
            DrawCellBordersFromOutside(pane, row, before);
    }
    std::vector<bool> areaDone(m_areas.size(), false);
    for (const RowCell& cell : m_cells) {
        if (cell.area >= 0) {
            const MergedArea& area = m_areas[static_cast<size_t>(cell.area)];
            if (!areaDone[static_cast<size_t>(cell.area)] && area.drawNow &&
                area.look.borders.HasAny())
                area.look.borders.Draw(m_info, area.rect.left, area.rect.top, area.rect.right,
                                       area.rect.bottom, true, true);
            areaDone[static_cast<size_t>(cell.area)] = true;
            continue;
        }
        if (cell.look.borders.HasAny())
            cell.look.borders.Draw(m_info, cell.left, top, cell.right, bottom, !cell.crossedLeft,
                                   !cell.crossedRight);
    }
    if (!m_printing && pane.lastColIsPanes) {
        const LONG after = ShownColumnBeside(m_cells.back().col, 1);
        if (after >= 0)
            DrawCellBordersFromOutside(pane, row, after);
    }
}

void SheetPainter::DrawMarkFrames(int top, int bottom) {
    for (const RowCell& cell : m_cells) {
        if (cell.cell == nullptr)
            continue;
        const COLORREF colour = cell.cell->IsFormula()  ? kFormulaFrame
                                : cell.cell->HasValue() ? kValueFrame
                                                        : kOtherFrame;
        m_info.SelectSolidBrush(colour, true);
        const RECT frame{cell.left + 1, top + 1, cell.right, bottom};
        FrameRect(m_info.DC().m_hDC, &frame, static_cast<HBRUSH>(m_info.CurrentState().brush));
    }
}
