/*
 * Prints the rows, column headings, text blocks and page breaks of a report through the job's
 * device context. Position is shared state: the job holds the cursor and the printable area, while
 * the unit holds the height of the current row. Cells drawn side by side raise that height, and
 * EndRow then moves the cursor down by it. CheckPageBreak ends one page and starts the next, which
 * runs the subclass's footer and header. Fonts, metrics and column positions must be ready before
 * rows are drawn.
 */
#include "Ledgerly/shell/PrintUnit.h"

#include "Ledgerly/shell/PrintTokenizer.h"

#include <algorithm>
#include <utility>

namespace {

// The empty strip at the right of a column that asks for it.
int RightGap(const GPrintColumn& column) {
    // The cast rounds down: a column 500 wide leaves 7 units empty (7.5 cut), one 60 wide leaves
    // none.
    return (column.flags & GPrintColumn::kRightGap) ? static_cast<int>(column.width * 0.015) : 0;
}

int PrintedWidth(HDC dc, const CString& text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text, text.GetLength(), &size);
    return size.cx;
}

} // namespace

GPrintUnit::GPrintUnit(GPrintJob* job) : m_lines(1), m_job(job) {}

// The unit owns the columns that InsertColumn allocates, which is why it cannot be copied.
GPrintUnit::~GPrintUnit() {
    for (auto& line : m_lines)
        for (GPrintColumn* column : line)
            delete column;
}

// Prepares only; a subclass draws its pages itself. Metrics come after the fonts because they are
// measured from them.
BOOL GPrintUnit::Print() {
    CreateFonts();
    InitMetrics();
    CalcColumnPositions();
    return TRUE;
}

// Each line of columns starts again at the printable left edge. With a left edge of 100 and widths
// 300 and 200, the columns start at 100 and 400.
void GPrintUnit::CalcColumnPositions() {
    for (auto& line : m_lines) {
        int left = m_job->m_printable.left;
        for (GPrintColumn* column : line) {
            column->left = left;
            left += column->width;
        }
    }
}

// The width is fixed here from the drawing rectangle, so that must be set first: 0.25 of 2000
// gives 500, and without print information the width is 0. A position outside the line is clamped
// to its start or end, and missing lines are added. The left edge stays 0 until
// CalcColumnPositions runs.
void GPrintUnit::InsertColumn(int position, LPCSTR heading, double fraction, int line) {
    if (line < 0)
        return;
    if (static_cast<size_t>(line) >= m_lines.size())
        m_lines.resize(static_cast<size_t>(line) + 1);
    auto& columns = m_lines[static_cast<size_t>(line)];
    auto* column = new GPrintColumn;
    column->heading = heading ? heading : "";
    column->fraction = fraction;
    column->flags = GPrintColumn::kRightGap;
    const GPrintInfo* info = m_job->Info();
    const int drawWidth = info ? info->drawRect.right - info->drawRect.left : 0;
    column->width = static_cast<int>(drawWidth * fraction);
    const size_t at = std::min(static_cast<size_t>(std::max(position, 0)), columns.size());
    columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(at), column);
}

// The cursor is set before the header is drawn, so a header that advances it leaves the first row
// below itself.
void GPrintUnit::StartPage() {
    m_job->m_flags |= GPrintJob::kPageOpen;
    m_job->m_cursorX = m_job->m_printable.left;
    m_job->m_cursorY = m_job->m_printable.top;
    ::StartPage(m_job->Dc());
    PrintPageHeader();
}

void GPrintUnit::EndPage() {
    m_job->m_flags &= ~GPrintJob::kPageOpen;
    // The footer must be drawn before the page is closed, and the counters rise only afterwards,
    // so a footer that reads them gets the number of the page it stands on.
    PrintPageFooter();
    ::EndPage(m_job->Dc());
    if (GPrintInfo* info = m_job->Info()) {
        ++info->currentPage;
        ++info->pageCounter;
    }
}

// A height of -2 stands for the default row height and -1 for the heading height. With the bottom
// at 1000 and the cursor at 950, a height of 50 still fits and 60 breaks. Something taller than a
// page causes one break, not a loop. After TRUE, any position the caller took from the cursor is
// out of date.
BOOL GPrintUnit::CheckPageBreak(int height) {
    if (height == -2)
        height = m_defaultRowHeight;
    else if (height == -1)
        height = m_headingHeight;
    else if (height <= 0)
        height = 0;
    if (m_job->m_cursorY + height > m_job->m_printable.bottom) {
        EndPage();
        StartPage();
        return TRUE;
    }
    return FALSE;
}

void GPrintUnit::EndRow() {
    m_job->m_cursorY += m_rowHeight;
    m_job->m_cursorX = m_job->m_printable.left;
    m_rowHeight = 0;
}

void GPrintUnit::PrintCell(int column, LPCSTR text, UINT format) {
    auto& columns = ActiveLine();
    if (column < 0 || static_cast<size_t>(column) >= columns.size())
        return;
    GPrintColumn* col = columns[static_cast<size_t>(column)];
    RECT rect{col->left, m_job->m_cursorY, col->left + col->width - RightGap(*col),
              m_job->m_cursorY + m_defaultRowHeight};
    const CString cell(text ? text : "");
    const int height = DrawCellText(cell, cell.GetLength(), rect, format, column, col);
    // The tallest cell decides the row: heights 40 and 80 make EndRow move down 80.
    m_rowHeight = std::max(m_rowHeight, height);
    m_job->m_cursorX += col->width;
}

int GPrintUnit::DrawCellText(LPCSTR text, int length, RECT rect, UINT format, int, GPrintColumn*) {
    return DrawText(m_job->Dc(), text, length, &rect, format);
}

void GPrintUnit::PrintColumnHeadings(UINT format, int) {
    // CheckPageBreak below can start a page whose header prints the headings again; the guard
    // turns that nested call into a no-op. It is cleared on an exception too, or no later headings
    // would print.
    if (m_headingGuard)
        return;
    m_headingGuard = 1;
    try {
        CheckPageBreak(-1);
        auto& columns = ActiveLine();
        for (size_t i = 0; i < columns.size(); ++i) {
            const GPrintColumn& col = *columns[i];
            RECT rect{col.left, m_job->m_cursorY, col.left + col.width - RightGap(col),
                      m_job->m_cursorY + m_headingHeight};
            DrawHeadingText(static_cast<int>(i), col.heading, col.heading.GetLength(), rect,
                            format);
        }
        m_rowHeight = m_headingHeight;
        EndRow();
    } catch (...) {
        m_headingGuard = 0;
        throw;
    }
    m_headingGuard = 0;
}

void GPrintUnit::DrawHeadingText(int, LPCSTR text, int length, RECT rect, UINT format) {
    CString heading(text, length);
    const int width = rect.right - rect.left;
    // Drops characters from the end until the heading fits its column; it may end up empty.
    while (!heading.IsEmpty() && PrintedWidth(m_job->Dc(), heading) > width)
        heading = heading.Left(heading.GetLength() - 1);
    DrawText(m_job->Dc(), heading, heading.GetLength(), &rect, format);
}

// Takes the header and footer bands and the side insets off the drawing rectangle. Insets larger
// than the area would turn it inside out, so crossed edges are swapped.
void GPrintUnit::CalcPrintableArea() {
    RECT area = m_job->Info() ? m_job->Info()->drawRect : m_job->m_printable;
    area.top += m_headerBand;
    area.bottom -= m_footerBand;
    area.left += m_leftInset;
    area.right -= m_rightInset;
    if (area.left > area.right)
        std::swap(area.left, area.right);
    if (area.top > area.bottom)
        std::swap(area.top, area.bottom);
    m_job->m_printable = area;
}

void GPrintUnit::PrintTextBlock(GPrintTextBlock* block) {
    HDC dc = m_job->Dc();
    const int lineHeight = block->lineHeight ? block->lineHeight : m_defaultRowHeight;
    const int lines = std::max(1, CountPrintLines(block->text));
    // The block is checked as a whole, so its lines stay on one page. After a break its old top
    // belongs to the previous page and is replaced, in the caller's block too.
    if ((block->flags & GPrintTextBlock::kCheckPageBreak) && CheckPageBreak(lines * lineHeight))
        block->top = m_job->m_cursorY;

    RECT line{block->left, block->top, block->right, block->top + lineHeight};
    const bool leaders = block->text.Find(kPrintLeader) >= 0;
    const int lineWidth = line.right - line.left;
    int previousEnd = 0; // where the last part drawn ends, from the left edge
    const GPrintTokenizer tokens(block->text);
    for (const GPrintPart& part : tokens.Parts()) {
        if (part.newLine) {
            line.top += lineHeight;
            line.bottom += lineHeight;
            previousEnd = 0;
        }
        if (part.text.IsEmpty() && !part.leader)
            continue;
        UINT format = block->format;
        if (part.align == GPrintPart::Centre)
            format |= DT_CENTER;
        else if (part.align == GPrintPart::Right)
            format |= DT_RIGHT;
        RECT target = line;
        DrawText(dc, part.text, part.text.GetLength(), &target, format);
        if (!leaders)
            continue;
        const int width = std::min(PrintedWidth(dc, part.text), lineWidth);
        int start = 0;
        if (part.align == GPrintPart::Right)
            start = lineWidth - width;
        else if (part.align == GPrintPart::Centre)
            start = std::max(0, (lineWidth - width) / 2);
        if (part.leader && start > previousEnd) {
            const int dotWidth = std::max(1, PrintedWidth(dc, "."));
            const int dots = (start - previousEnd) / dotWidth;
            if (dots > 0) {
                const CString filler('.', dots);
                RECT gap{line.left + previousEnd, line.top, line.left + start, line.bottom};
                DrawText(dc, filler, filler.GetLength(), &gap,
                         (block->format & ~(DT_CENTER | DT_RIGHT | DT_WORDBREAK)) | DT_SINGLELINE);
            }
        }
        previousEnd = start + width;
    }
    m_rowHeight = lines * lineHeight;
    if (block->flags & GPrintTextBlock::kAdvance)
        EndRow();
}

// The band lies above the printable area, where CalcPrintableArea made room for it. No flags are
// set, so the cursor stays where it is.
void GPrintUnit::PrintHeader(LPCSTR text) {
    GPrintTextBlock block;
    block.text = text ? text : "";
    block.left = m_job->m_printable.left;
    block.right = m_job->m_printable.right;
    block.top = m_job->m_printable.top - m_headerBand;
    block.bottom = m_job->m_printable.top;
    block.lineHeight = m_headerLineHeight;
    PrintTextBlock(&block);
}

// Draws below the printable bottom, again without flags: a page break check here could call
// EndPage from within EndPage.
void GPrintUnit::PrintFooter(LPCSTR text) {
    GPrintTextBlock block;
    block.text = text ? text : "";
    block.left = m_job->m_printable.left;
    block.right = m_job->m_printable.right;
    block.top = m_job->m_printable.bottom;
    block.bottom = m_job->m_printable.bottom + m_footerBand;
    block.lineHeight = m_footerLineHeight;
    PrintTextBlock(&block);
}

// Selectors must be destroyed in the reverse order of their creation, as each puts back what it
// found.
GFontSelector::GFontSelector(GPrintUnit* unit, HFONT font)
    : m_unit(unit), m_previousFont(unit->CurrentFont()),
      m_previousObject(SelectObject(unit->Job()->Dc(), font)) {
    m_unit->SetCurrentFont(font);
}

GFontSelector::~GFontSelector() {
    SelectObject(m_unit->Job()->Dc(), m_previousObject);
    m_unit->SetCurrentFont(m_previousFont);
}

GObjectSelector::GObjectSelector(GPrintJob* job, HGDIOBJ object)
    : m_dc(job->Dc()), m_previous(SelectObject(m_dc, object)) {}

GObjectSelector::~GObjectSelector() {
    SelectObject(m_dc, m_previous);
}
