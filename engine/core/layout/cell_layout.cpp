// SheetPainter: the texts of a row: formatting, alignment, fitting
// (repeat characters, shorter numbers, "#"), wrapping, spilling over empty
// neighbours, and drawing.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/formats/font.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/formats/palette.h"
#include "engine/core/layout/sheet_painter.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/model/cell.h"
#include "engine/core/numfmt/fmt_out.h"
#include "platform/gdi/dc.h"

#include <algorithm>
#include <string>

namespace {
// Lays out the texts of one row as TextPaint entries in m_texts and later draws them.
// LayOutRowTexts passes each cell or merged area with a value to LayOutText, which formats, aligns
// and fits the text, then either wraps it or lets it spill over empty neighbours.
// LookOutsideForTexts adds texts that may reach in from beyond the drawn cells, and MarkCrossings
// records in m_cells which cells and edges they cover. DrawTexts needs those finished entries and
// measures nothing. The formatter's output is shared state, so each text is copied out of it
// before the next is formatted.
enum HAlign : int {
    kGeneral = 0,
    kLeft = 1,
    kCentre = 2,
    kRight = 3,
    kFill = 4,
    kJustify = 5,
    kAcross = 6
};
enum VAlign : int { kVTop = 0, kVCentre = 1, kVBottom = 2 };
// Limits the width a text is fitted to and how far it may spill, in pixels.
constexpr int kWidestSpan = 30'000;
constexpr int kAcrossCentreLimit = 16'383;
constexpr int kHashMargin = 4;
constexpr LONG kLastColumn = 255;
constexpr int kPaletteUserBase = 8;
// Font colours that show a zero even when zero values are hidden.
constexpr COLORREF kZeroShowingColours[] = {0xF96F2A, 0x424242, 0x808000, 0x8439B0};

// Compares the resolved colour, not the palette index, so changing the palette changes which fonts
// qualify.
bool ShowsZeroAnyway(COLORREF rgb) {
    return std::find(std::begin(kZeroShowingColours), std::end(kZeroShowingColours), rgb) !=
           std::end(kZeroShowingColours);
}

const CWBNumFmt* NumberFormatAt(CWBBook& book, int index) {
    const auto* entry = static_cast<const CWBNumFmtElement*>(book.GetNumFmtTable().Get(index));
    // Null for a missing entry counts as a failed format in LayOutText, so a value other than text
    // then shows "#".
    return entry != nullptr ? &entry->m_entry.format : nullptr;
}
} // namespace

// Needs m_cells and m_areas filled for the row. Adds to m_texts without clearing it.
void SheetPainter::LayOutRowTexts(const Pane& pane, LONG row, int top, int bottom) {
    std::vector<bool> areaDone(m_areas.size(), false);
    for (const RowCell& cell : m_cells) {
        if (cell.area >= 0) {
            const MergedArea& area = m_areas[static_cast<size_t>(cell.area)];
            // Several cells of the row can belong to one area; the flag keeps its text from being
            // queued once for each of them.
            if (areaDone[static_cast<size_t>(cell.area)] || !area.drawNow)
                continue;
            areaDone[static_cast<size_t>(cell.area)] = true;
            // The area's text comes from its top left cell, which may lie in another row or
            // outside the drawn columns.
            const CWBCell* first = m_sheet->GetCell(area.range.row1, area.range.col1);
            const CWBCellFormat* format = first != nullptr ? m_book->GetCellFormat(first) : nullptr;
            if (format != nullptr && first->HasValue())
                LayOutText(pane, area.range.row1, area.range.col1, *first, *format,
                           {area.range.col1, area.range.col2, area.rect.left, area.rect.right,
                            area.rect.top, area.rect.bottom, false});
            continue;
        }
        // Shown formulas show a formula that has no value yet.
        if (cell.cell == nullptr ||
            !(cell.cell->HasValue() || (m_showFormulas && cell.cell->IsFormula())))
            continue;
        if (const CWBCellFormat* format = m_book->GetCellFormat(cell.cell))
            LayOutText(pane, row, cell.col, *cell.cell, *format,
                       {cell.col, cell.col, cell.left, cell.right, top, bottom, true});
    }
    // Comes before the marking loop, so that texts reaching in from outside mark the cells they
    // cover as well.
    LookOutsideForTexts(pane, row, top, bottom);
    for (const TextPaint& text : m_texts)
        MarkCrossings(text);
}

// Returns true when a text was queued and false when there is nothing to show. The span is a copy:
// it grows as the text spills, without touching the caller's cell edges.
bool SheetPainter::LayOutText(const Pane& pane, LONG row, LONG col, const CWBCell& cell,
                              const CWBCellFormat& format, TextSpan span) {
    const CWBValue& value = cell.Value();
    // Shown formulas: the default format, aligned as text, clipped.
    const CWBCellFormat* shown = m_showFormulas ? m_book->GetCellFormat(nullptr) : &format;
    if (shown == nullptr)
        return false;
    CWBFont* font = m_book->GetFont(shown->GetFont());
    if (font == nullptr)
        font = m_book->GetFont(0);
    if (font == nullptr)
        return false;
    const CWSPalette& palette = m_book->GetPalette();
    const bool isText = value.IsText();
    const bool isNumber = value.IsNumber();
    // A hidden zero queues no text at all, so it marks no cell as covered.
    if (!m_showFormulas && value.IsZero() && !m_showZeros &&
        !ShowsZeroAnyway(palette.GetColor(font->GetColour())))
        return false;

    TextPaint text;
    text.font = font;
    // The formula branch below does not call Format, yet the colour and fill fields are read after
    // both branches; the reset keeps the previous cell's out of them.
    FmtOutReset();
    bool formatted = true;
    const CWBNumFmt* numFmt = nullptr;
    if (m_showFormulas && cell.IsFormula()) {
        const std::string formula = "=" + m_sheet->GetCellFormulaText(row, col, true);
        text.run.Assign(formula.data(), static_cast<int>(formula.size()));
    } else {
        numFmt = NumberFormatAt(*m_book, m_showFormulas ? 0 : shown->GetNumFmt());
        formatted = numFmt != nullptr && numFmt->Format(value);
        text.run.TakeFmtOut();
    }
    const FmtOutput& out = FmtOut();
    // Colour: the format's colour section, else the font's.
    COLORREF rgb = palette.GetColor(font->GetColour());
    // Two colours are kept: rgb is the palette's own value, needed for the white test when
    // printing, and draw is the one the output uses.
    COLORREF draw = m_info.DrawColour(font->GetColour());
    if (out.colourKind == FmtColourKind::kFixed) {
        rgb = draw = out.colour;
    } else if (out.colourKind == FmtColourKind::kPalette) {
        rgb = palette.GetColor(kPaletteUserBase + out.paletteIndex);
        draw = m_info.DrawColour(kPaletteUserBase + out.paletteIndex);
    }
    // Black and white turns even white text black. Plain printing turns colours black but leaves
    // white text white.
    if (m_blackAndWhite)
        draw = RGB(0, 0, 0);
    else if (m_printing)
        draw = rgb == RGB(255, 255, 255) ? rgb : RGB(0, 0, 0);
    text.colour = draw;

    int align = m_showFormulas ? kLeft : shown->GetHAlign();
    // General puts numbers right and texts left, with other values centred. A number whose
    // format's first section is of the text kind goes left.
    if (align == kGeneral) {
        if (isNumber)
            align = numFmt != nullptr && numFmt->m_sections[0].kind == kKindText ? kLeft : kRight;
        else
            align = isText ? kLeft : kCentre;
    }
    // Merged areas come with mayOverflow false, so they do not widen here.
    const bool single = span.mayOverflow && !m_showFormulas;
    // Centre across selection: over the following empty cells that centre
    // across too.
    if (align == kAcross && single)
        for (LONG c = span.lastCol + 1; c <= kLastColumn; ++c) {
            // The first occupied cell or one with another alignment ends the selection.
            if (IsOccupied(row, c) || LookAt(row, c).hAlign != kAcross)
                break;
            int first = 0;
            span.lastCol = c;
            ColumnPixels(pane.scrolledCols, c, &first, &span.right);
        }

    // The widths measured below depend on the selected font, so this must come before RunWidth and
    // GetTextExtent.
    m_info.SelectFont(*font);
    CWSDC& dc = m_info.DC();
    const int spanWidth = span.right - span.left + 1;
    // Leaves 2 x m_pointX free on each side. With a span of 64 pixels and m_pointX 1 this is 61,
    // so a text of up to 60 fits.
    const int available = std::min(kWidestSpan, spanWidth) - 4 * m_pointX + 1;
    int width = RunWidth(dc, text.run);
    bool fits = width < available;
    if (!fits && isNumber && !m_showFormulas) {
        // A shorter General number, while one fits.
        while (FmtOutShrinkNumber()) {
            // The run is a copy, so it must be taken and measured again after each shortening. If
            // no form fits, "#" replaces the last one below.
            text.run.TakeFmtOut();
            width = RunWidth(dc, text.run);
            if ((fits = width < available))
                break;
        }
    }
    if (fits && out.fillPos >= 0 && !m_showFormulas) {
        // The repeat character, as often as it fits.
        const int charWidth = std::max<int>(1, dc.GetTextExtent(&out.fillChar, 1).cx);
        // With 61 available, a width of 20 and a 5-pixel character, 40 / 5 = 8 characters go in
        // and the text becomes 60 wide, which still fits.
        int count = (available - 1 - width) / charWidth;
        count = std::min(count, CellTextRun::kMaxChars - out.length);
        for (int i = 0; i < count && FmtOutInsertChar(); ++i) {
        }
        text.run.TakeFmtOut();
        width = RunWidth(dc, text.run);
    }
    // A line break wraps the text even when it fits; otherwise wrapping needs a text too wide for
    // the span and a wrap or justify setting.
    const bool wraps =
        isText && !m_showFormulas &&
        (text.run.HasLineBreak() || (!fits && (shown->IsWrap() || align == kJustify)));
    if ((!formatted || !fits) && !isText && !m_showFormulas) {
        // A value that does not fit shows "#" across the cell.
        const int hashWidth = std::max<int>(1, dc.GetTextExtent("#", 1).cx);
        // A span of 64 with a 7-pixel "#" gives 60 / 7 = 8. Columns narrower than the margin are
        // clamped to 0 and show an empty run.
        const int count =
            std::clamp((spanWidth - kHashMargin) / hashWidth, 0, CellTextRun::kMaxChars);
        const std::string hashes(static_cast<size_t>(count), '#');
        text.run.Assign(hashes.data(), count);
        width = RunWidth(dc, text.run);
        align = kCentre;
        span.mayOverflow = false;
    } else if (align == kFill) {
        // As the text fits, the first quotient is at least 1: 61 available and a width of 20 give
        // 60 / 20 = 3. The second keeps the run within kMaxChars.
        if (fits && width > 0 && text.run.length > 0)
            text.run.Repeat(
                std::min((available - 1) / width, CellTextRun::kMaxChars / text.run.length));
        width = RunWidth(dc, text.run);
        if (fits)
            align = kCentre;
        else
            align = kLeft;
    }

    const int clipBottom = span.bottom + 1 - m_halfY;
    if (wraps) {
        text.wrapped = true;
        text.wrapFlags = align == kCentre || align == kAcross ? WSDT_CENTER
                         : align == kRight                    ? WSDT_RIGHT
                                                              : 0;
        // The top is 0, so after WSDT_CALCRECT the bottom is the height of the wrapped block.
        RECT measure{span.left + 2 * m_pointX, 0, span.right + 1 - m_pointX, 0};
        dc.DrawTextWrapped(text.run.text, text.run.length, &measure,
                           text.wrapFlags | WSDT_CALCRECT);
        const int height = measure.bottom;
        // A block taller than the cell starts above span.top when centred or at the bottom; the
        // clip cuts off the excess.
        int blockTop = span.top;
        const int vAlign = shown->GetVAlign();
        if (vAlign == kVCentre)
            blockTop = span.top + (clipBottom - span.top - height) / 2;
        else if (vAlign == kVBottom)
            blockTop = clipBottom - height;
        // Built from the span again, as measuring may have changed the sides of the other
        // rectangle. It has the same width, so the lines break as measured.
        text.wrapRect = {span.left + 2 * m_pointX, blockTop, span.right + 1 - m_pointX,
                         blockTop + height};
        text.clip = {span.left, span.top, span.right + 1 - m_halfX, clipBottom};
        m_texts.push_back(text);
        return true;
    }

    // One line: placed by the alignment, spilling over empty neighbours.
    int x = span.left + 2 * m_pointX;
    // x is fixed from the cell's own span before any spilling. The loops below widen only the
    // span, so the text stays anchored to its cell.
    if (align == kRight)
        x = span.right + 1 - 2 * m_pointX - width;
    else if (align == kCentre)
        x = span.left + (spanWidth - width) / 2;
    else if (align == kAcross)
        x = std::clamp(span.left + spanWidth / 2, -kAcrossCentreLimit, kAcrossCentreLimit) -
            width / 2;
    // Only texts spill. With m_pointX 1, a text of width 100 at x 2 in a cell from 0 to 63 needs
    // room up to 102; a next column ending at 127 gives 126, and the loop stops there.
    if (!fits && isText && span.mayOverflow && !m_showFormulas) {
        if (format.CanOverflowRight())
            for (LONG c = span.lastCol + 1;
                 c <= kLastColumn && x + width > span.right + 1 - 2 * m_pointX; ++c) {
                if (IsOccupied(row, c))
                    break;
                int first = 0, last = 0;
                ColumnPixels(pane.scrolledCols, c, &first, &last);
                if (last - span.left > kWidestSpan)
                    break;
                // A hidden column is passed over: it counts as part of the span but adds no width,
                // so the search goes on to the next one.
                span.lastCol = c;
                if (!ColumnHidden(c))
                    span.right = last;
            }
        if (format.CanOverflowLeft())
            for (LONG c = span.firstCol - 1; c >= 0 && x < span.left + 2 * m_pointX - 1; --c) {
                // Spilling left follows the same rules as right: an occupied cell or the width
                // limit ends it.
                if (IsOccupied(row, c))
                    break;
                int first = 0, last = 0;
                ColumnPixels(pane.scrolledCols, c, &first, &last);
                if (span.right - first > kWidestSpan)
                    break;
                span.firstCol = c;
                if (!ColumnHidden(c))
                    span.left = first;
            }
    }
    TEXTMETRICA metrics{};
    GetTextMetrics(dc.m_hAttribDC, &metrics);
    // The font's height, not that of the characters present, so texts in one font line up across
    // the row.
    const int height = metrics.tmHeight;
    int y = span.top;
    const int vAlign = shown->GetVAlign();
    if (vAlign == kVCentre)
        y = span.top + (clipBottom - span.top - height) / 2;
    else if (vAlign == kVBottom)
        y = clipBottom - height;
    text.x = x;
    text.y = y;
    text.clip = {span.left, span.top, span.right + 1 - m_halfX, clipBottom};
    // The part that really shows, limited to the clip; MarkCrossings works from these two values.
    text.extentLeft = std::max<int>(x, text.clip.left);
    text.extentRight = std::min<int>(x + width, text.clip.right);
    m_texts.push_back(text);
    return true;
}

// Shown formulas do not spill, so there is nothing to look for then.
void SheetPainter::LookOutsideForTexts(const Pane& pane, LONG row, int top, int bottom) {
    if (m_cells.empty() || m_showFormulas)
        return;
    // A text to the left whose overflow may reach into the row's first
    // drawn cell, and one to the right that may reach back.
    auto tryCell = [&](LONG col, bool fromLeft) {
        const CWBCell* cell = m_sheet->GetCell(row, col);
        // Numbers turn into "#" instead of spilling, so only texts matter here.
        if (cell == nullptr || !cell->Value().IsText())
            return;
        const CWBCellFormat* format = m_book->GetCellFormat(cell);
        if (format == nullptr ||
            !(fromLeft ? format->CanOverflowRight() : format->CanOverflowLeft()))
            return;
        int first = 0, last = 0;
        ColumnPixels(pane.scrolledCols, col, &first, &last);
        // A gap wider than the spill limit cannot be crossed, which saves formatting the text.
        if ((fromLeft ? m_cells.front().left - last : first - m_cells.back().right) > kWidestSpan)
            return;
        LayOutText(pane, row, col, *cell, *format, {col, col, first, last, top, bottom, true});
    };
    // An occupied edge cell would stop a text from outside. With an empty one only the nearest
    // occupied cell counts, since it blocks those behind it.
    if (!m_cells.front().occupied)
        for (LONG c = m_cells.front().col - 1; c >= 0; --c)
            if (IsOccupied(row, c)) {
                tryCell(c, true);
                break;
            }
    if (!m_cells.back().occupied)
        for (LONG c = m_cells.back().col + 1; c <= kLastColumn; ++c)
            if (IsOccupied(row, c)) {
                tryCell(c, false);
                break;
            }
}

void SheetPainter::MarkCrossings(const TextPaint& text) {
    // Wrapped texts stay within their own span. An empty extent means that nothing shows inside
    // the clip.
    if (text.wrapped || text.extentRight <= text.extentLeft)
        return;
    for (size_t i = 0; i < m_cells.size(); ++i) {
        RowCell& cell = m_cells[i];
        if (text.extentLeft <= cell.right && text.extentRight > cell.left)
            cell.underText = true;
        // An edge counts as crossed when the text lies on both sides of it, and both neighbours
        // are told. With cells 0 to 63 and 64 to 127, a text from 2 to 102 crosses and one ending
        // at 60 does not.
        if (i + 1 < m_cells.size() && text.extentLeft < cell.right &&
            text.extentRight > m_cells[i + 1].left) {
            cell.crossedRight = true;
            m_cells[i + 1].crossedLeft = true;
        }
    }
}

// Runs after layout, in queue order, so a later text is drawn over an earlier one where they meet.
// The fonts are held by pointer and must live until then.
void SheetPainter::DrawTexts() {
    for (TextPaint& text : m_texts) {
        // Layout leaves the last measured font selected, so font and colour are set again for each
        // text.
        m_info.SelectFont(*text.font);
        m_info.SetTextColour(text.colour);
        if (text.wrapped) {
            // Intersecting can only shrink the clip region. Without saving and restoring, one
            // wrapped text would cut off those drawn after it.
            m_info.SaveState();
            m_info.DC().IntersectClipRect(text.clip);
            m_info.DC().DrawTextWrapped(text.run.text, text.run.length, &text.wrapRect,
                                        text.wrapFlags);
            m_info.RestoreState();
        } else {
            m_info.DrawTextPieces(text.run, text.x, text.y, text.clip);
        }
    }
}
