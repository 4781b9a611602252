// Border operations: sides and an outline on a range or on whole rows and
// columns, and the sides inserted lines inherit.
#include "engine/core/book/book.h"
#include "engine/core/book/border_change.h"
#include "engine/core/book/format_change.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"

#include <algorithm>

namespace {
void SetSide(CWBBorders& borders, int side, const CWBBorderChange::Side& line) {
    if (line.style >= 0)
        borders.SetSide(side, static_cast<BYTE>(line.style), static_cast<BYTE>(line.colour));
}

CWBFormatChange::Change BorderChangeAt(const CWBRange& range, const CWBBorderChange& change) {
    return [range, change](CWBCellFormat& format, LONG row, LONG col) {
        CWBBorders& borders = format.Borders();
        for (int side = 0; side < 4; ++side)
            SetSide(borders, side, change.sides[side]);
        if (row == range.row1)
            SetSide(borders, CWBBorders::kTop, change.outline);
        if (row == range.row2)
            SetSide(borders, CWBBorders::kBottom, change.outline);
        if (col == range.col1)
            SetSide(borders, CWBBorders::kLeft, change.outline);
        if (col == range.col2)
            SetSide(borders, CWBBorders::kRight, change.outline);
        borders.RecomputeWide();
        if (borders.HasAny())
            format.AddGroups(CWBCellFormat::kBorderGroup);
    };
}
} // namespace

WBError CWBSheet::SetRangeBorders(const CWBRange& range, const CWBBorderChange& change) {
    if (m_book == nullptr || range.IsInvalid())
        return WBERR_INVALID_PARAMETER;
    if (range.IsWholeColumns() || range.IsWholeRows())
        return SetRowColBorders(range, change, false);
    CWBFormatChange mapping(m_book->GetCellFormatTable(), BorderChangeAt(range, change),
                            change.outline.style >= 0);
    mapping.DependOnLinesOf(range);
    const bool edges[4] = {false, false, false, false};
    return RunCellRangeChange(range, mapping, edges);
}

WBError CWBSheet::SetRowColBorders(const CWBRange& range, const CWBBorderChange& change,
                                   bool keepDefault) {
    if (m_book == nullptr || range.IsInvalid() || !(range.IsWholeColumns() || range.IsWholeRows()))
        return WBERR_INVALID_PARAMETER;
    CWBFormatChange mapping(m_book->GetCellFormatTable(), BorderChangeAt(range, change),
                            change.outline.style >= 0);
    mapping.DependOnLinesOf(range);
    return RunRowColChange(range, mapping, keepDefault);
}

WBError CWBSheet::InheritBorders(const CWBRange& range, bool rows) {
    if (m_book == nullptr || range.IsInvalid())
        return WBERR_INVALID_PARAMETER;
    const LONG before = rows ? range.row1 - 1 : range.col1 - 1;
    const LONG after = rows ? range.row2 + 1 : range.col2 + 1;
    if (before < 0 || after > (rows ? kWBMaxRow : kWBMaxCol))
        return WBERR_NONE;
    auto formatAt = [&](LONG line, LONG across) {
        return rows ? GetCellFormatAt(line, across) : GetCellFormatAt(across, line);
    };
    CWBFormatChange mapping(
        m_book->GetCellFormatTable(),
        [&](CWBCellFormat& format, LONG row, LONG col) {
            const LONG across = rows ? col : row;
            // Copies: the records read here may be scratch merges.
            const CWBBorders first = formatAt(before, across)->Borders();
            const CWBBorders second = formatAt(after, across)->Borders();
            CWBBorders& borders = format.Borders();
            for (int side = 0; side < CWBBorders::kSides; ++side)
                if (!(first.GetSide(side) == second.GetSide(side)))
                    borders.SetSide(side, 0, 0);
            borders.RecomputeWide();
        },
        true);
    // Beyond the last stored column the lines show their run formats,
    // which the insertion copied; stored cells decide within.
    CWBRange lines = range;
    if (rows) {
        LONG width = 0;
        for (LONG row = before; row <= std::min(after, GetLastRow()); ++row)
            if (const CWBRow* r = GetRow(row))
                width = std::max<LONG>(width, r->GetSize());
        lines.col2 = std::min(lines.col2, std::max<LONG>(width - 1, lines.col1));
    } else {
        lines.row2 = std::min(lines.row2, std::max<LONG>(GetLastRow(), lines.row1));
    }
    const bool edges[4] = {false, false, false, false};
    return RunCellRangeChange(lines, mapping, edges);
}
