/*
 * Splits a sheet's print area into pages and draws them, or draws a single cell range into a
 * rectangle. Begin makes the drawing state, works out the body rectangle and lays out the print
 * ranges, again at smaller zooms when they must fit. The spans it leaves in m_areas are what
 * DrawPage turns back into a page's cells, so Begin must succeed first. DrawRange goes its own
 * way, with a fresh drawing state and no page spans. Both end in DrawBody; device sizes come from
 * m_measure, while drawing goes to m_output.
 */
#include "engine/view/print_layout.h"

#include "engine/core/book/book.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/errors.h"
#include "engine/core/framework/trace_log.h"
#include "engine/core/layout/head_footer.h"
#include "engine/core/layout/view_info.h"
#include "engine/core/window/face_templates.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kMinZoom = 10;
constexpr COLORREF kWatermarkGrey = RGB(0xBF, 0xBF, 0xBF);
constexpr int kWatermarkDivisor = 22;
constexpr int kWatermarkEscapement = 400; // 40 degrees

// Adds 0.5 and cuts the fraction off.
int RoundPixels(double pixels) {
    return static_cast<int>(pixels + 0.5);
}

// Indices count from 0, so these are the last of 65,536 rows and 256 columns.
LONG LastUsedIndex(bool rows) {
    return rows ? 65'535 : 255;
}
} // namespace

// The view must have a sheet, since its print settings are read at once. Without a measuring DC
// the output serves for both.
PrintLayout::PrintLayout(CWBView& view, HDC output, HDC measure)
    : m_view(view), m_print(view.GetSheet()->GetPrintInfo()), m_output(output),
      m_measure(measure != nullptr ? measure : output) {}

// m_info is null when no drawing state was made or making it failed; otherwise the DCs are let go
// before the state is destroyed.
PrintLayout::~PrintLayout() {
    if (m_info != nullptr && m_info->IsAttached())
        m_info->ReleaseDCs();
}

int PrintLayout::Zoom() const {
    return m_info != nullptr ? m_info->GetZoom() : 0;
}

// Builds a new ViewInfo each time, so zoom, frozen titles and axis flags must be set after this
// call. An engine exception becomes false, which the callers report as WBERR_MEMORY.
bool PrintLayout::MakeDrawingState() {
    try {
        m_info = std::make_unique<ViewInfo>(&m_view, true, false, true, false);
    } catch (const CWSException&) {
        return false;
    }
    m_info->SetFlag(ViewInfo::kBlackAndWhite, (m_print.flags & PrintInfo::kBlackAndWhite) != 0);
    m_info->AttachDC(m_output, m_measure);
    m_width = GetDeviceCaps(m_measure, HORZRES);
    m_height = GetDeviceCaps(m_measure, VERTRES);
    // The unprintable edge, taken as equal on both sides: a physical width of 2550 with 2400
    // printable gives 75. A display answers 0 for the physical size, which would make the offset
    // negative, so it is held at 0 below.
    m_offsetX = (GetDeviceCaps(m_measure, PHYSICALWIDTH) - m_width) / 2;
    m_offsetY = (GetDeviceCaps(m_measure, PHYSICALHEIGHT) - m_height) / 2;
    m_offsetX = std::max(m_offsetX, 0);
    m_offsetY = std::max(m_offsetY, 0);
    m_pixelsX = GetDeviceCaps(m_measure, LOGPIXELSX);
    m_pixelsY = GetDeviceCaps(m_measure, LOGPIXELSY);
    m_info->SetFixedResolution(m_pixelsX, m_pixelsY);
    return true;
}

WBError PrintLayout::Begin() {
    if (!MakeDrawingState())
        return WBERR_MEMORY;

    const double* margins = m_print.margins;
    // Margins are inches from the paper's edge, while the DC starts at the printable area. At 300
    // pixels an inch, a left margin of 0.75 is 225 pixels; less an offset of 75, the body starts
    // at 150. A margin inside the unprintable edge gives 0.
    m_body.left = std::max(RoundPixels(m_pixelsX * margins[PrintInfo::kLeft]) - m_offsetX, 0);
    m_body.top = std::max(RoundPixels(m_pixelsY * margins[PrintInfo::kTop]) - m_offsetY, 0);
    m_body.right = std::min<LONG>(
        m_offsetX + m_width - RoundPixels(m_pixelsX * margins[PrintInfo::kRight]), m_width);
    m_body.bottom = std::min<LONG>(
        m_offsetY + m_height - RoundPixels(m_pixelsY * margins[PrintInfo::kBottom]), m_height);
    if (m_body.left >= m_body.right || m_body.top >= m_body.bottom)
        return WBERR_PRINT_MARGINS;

    // The titles must be frozen before the layouts below, because they take up room on the pages
    // being counted.
    RepeatTitles();
    int zoom = std::clamp<int>(m_print.scale, kMinZoom, 400);
    const bool fit = (m_print.flags & PrintInfo::kFitToPages) != 0;
    // Each round lays out everything anew at one percent less, until the pages fit or the zoom is
    // 10. At 10 the loop ends even if they still do not fit. The print ranges are judged one by
    // one: the widest and the tallest count, not their sum.
    for (;;) {
        m_info->SetZoom(zoom);
        if (!LayOut())
            return WBERR_MEMORY;
        size_t across = 0, down = 0;
        for (const Area& area : m_areas) {
            across = std::max(across, area.columns.size());
            down = std::max(down, area.rows.size());
        }
        if (zoom <= kMinZoom || !fit || (across <= m_print.pagesWide && down <= m_print.pagesTall))
            break;
        --zoom;
    }
    // No pages come out when there is no print range, or when its rows or columns all have size 0.
    return m_pageCount == 0 ? WBERR_PRINT_NOTHING : WBERR_NONE;
}

void PrintLayout::RepeatTitles() {
    // Whole rows repeat at the top of every page below them, whole columns
    // at the left of every page right of them.
    std::vector<CWBRange> titles;
    m_view.GetSheet()->GetPrintTitles(titles);
    for (const CWBRange& title : titles) {
        if (title.IsWholeSheet())
            continue;
        // The second argument is a count: rows 2 to 4 freeze 3 rows.
        if (title.IsWholeRows())
            m_info->Rows().SetFrozen(title.row1, title.row2 - title.row1 + 1);
        else if (title.IsWholeColumns())
            m_info->Columns().SetFrozen(title.col1, title.col2 - title.col1 + 1);
    }
}

// Runs once for each zoom. The resolution is prepared first because the sizes follow the zoom, and
// areas and page count start from nothing so that an earlier round leaves no trace.
bool PrintLayout::LayOut() {
    m_info->PrepareResolution();
    if (!m_info->IsPrepared())
        return false;
    m_info->SetSheetArea({0, 0, m_body.right - m_body.left, m_body.bottom - m_body.top});
    std::vector<CWBRange> ranges;
    m_view.GetSheet()->GetPrintArea(ranges);
    m_areas.clear();
    m_pageCount = 0;
    for (const CWBRange& range : ranges) {
        Area area{range, {}, {}};
        CollectPageSpans(true, area.rows, range.row1, range.row2);
        CollectPageSpans(false, area.columns, range.col1, range.col2);
        m_pageCount += area.Pages();
        m_areas.push_back(std::move(area));
    }
    return true;
}

// Cuts first to last into page spans by letting the axis lay itself out from each page's first
// item and noting where it stopped. If items 0 to 99 leave room for 40 a page, the spans are 0-39,
// 40-79 and 80-99.
void PrintLayout::CollectPageSpans(bool rows, std::vector<Span>& spans, LONG first, LONG last) {
    AxisInfo& axis = rows ? m_info->Rows() : m_info->Columns();
    const CWBAxisMetrics& sizes =
        rows ? static_cast<const CWBAxisMetrics&>(m_info->RowSizes()) : m_info->ColumnSizes();
    last = std::min(last, LastUsedIndex(rows));
    axis.SetMaxIndex(last);
    for (LONG n = std::max<LONG>(first, 0); n <= last;) {
        // A hidden item cannot start a page; without this, a hidden stretch at the end would add
        // an empty one.
        if (sizes.ItemSize(n) == 0) {
            ++n;
            continue;
        }
        axis.ScrollTo(n);
        axis.Layout();
        // A page shows at least its first item, so the walk always moves on.
        const LONG end = std::max(axis.LastLaidOut(), n);
        spans.push_back({axis.FirstScrolled(), end});
        n = end + 1;
    }
}

// Answers whether items of the range were left over, which makes DrawRange try a smaller zoom. Ten
// items from 5 have 14 as their maximum. A count of 0 means all to the sheet's end and never asks
// for a smaller zoom.
bool PrintLayout::SetPrintRange(bool rows, LONG first, LONG count) {
    AxisInfo& axis = rows ? m_info->Rows() : m_info->Columns();
    const LONG maximum = count != 0 ? first + count - 1 : LastUsedIndex(rows);
    axis.SetMaxIndex(maximum);
    axis.ScrollTo(first);
    axis.Layout();
    return count != 0 && axis.LastLaidOut() < maximum;
}

WBError PrintLayout::DrawRange(const RECT& room, const RangeToDraw& range, LONG* rowsDrawn,
                               LONG* colsDrawn) {
    if (!MakeDrawingState())
        return WBERR_MEMORY;
    // A range is no page: manual breaks do not end it.
    for (AxisInfo* axis : {&m_info->Rows(), &m_info->Columns()})
        axis->SetFlag(AxisInfo::kNoBreakMarks, true);
    m_info->Rows().SetFrozen(range.fixedRow, range.fixedRows);
    m_info->Columns().SetFrozen(range.fixedCol, range.fixedCols);
    const RECT area{0, 0, room.right - room.left, room.bottom - room.top};
    int zoom = std::clamp<int>(m_print.scale, kMinZoom, 400);
    for (;;) {
        m_info->SetZoom(zoom);
        m_info->PrepareResolution();
        if (!m_info->IsPrepared())
            return WBERR_MEMORY;
        m_info->SetSheetArea(area);
        const bool moreRows = SetPrintRange(true, range.row, range.rows);
        const bool moreColumns = SetPrintRange(false, range.col, range.cols);
        // Both directions must fit, unless the zoom is already at its minimum; then as much as
        // fits is drawn, and the two results tell the caller how far it got.
        if (zoom <= kMinZoom || (!moreRows && !moreColumns))
            break;
        --zoom;
    }
    *rowsDrawn = m_info->Rows().LastLaidOut() - range.row + 1;
    *colsDrawn = m_info->Columns().LastLaidOut() - range.col + 1;
    m_info->LayoutDrawingObjects();
    DrawBody(room);
    return WBERR_NONE;
}

// Takes off the pages of each earlier area until the index falls inside one. With 2 pages across
// and 3 down, index 4 is column page 0 and row page 2 when going across first, but column page 1
// and row page 1 when going down first.
PrintLayout::PagePlace PrintLayout::PlaceOf(int index) const {
    for (size_t a = 0; a < m_areas.size(); ++a) {
        const Area& area = m_areas[a];
        if (index >= area.Pages()) {
            index -= area.Pages();
            continue;
        }
        const int across = static_cast<int>(area.columns.size());
        const int down = static_cast<int>(area.rows.size());
        if ((m_print.flags & PrintInfo::kAcrossThenDown) != 0)
            return {static_cast<int>(a), index % across, index / across};
        return {static_cast<int>(a), index / down, index % down};
    }
    return {-1, 0, 0};
}

// Lays both axes out again for the recorded spans. The maximum is set before the layout so that
// the page ends where its span does. An index past the last page changes nothing.
void PrintLayout::GoToPage(int index) {
    const PagePlace place = PlaceOf(index);
    if (place.area < 0)
        return;
    const Area& area = m_areas[static_cast<size_t>(place.area)];
    const Span& rows = area.rows[static_cast<size_t>(place.rowPage)];
    const Span& columns = area.columns[static_cast<size_t>(place.columnPage)];
    m_info->Rows().SetMaxIndex(rows.last);
    m_info->Rows().ScrollTo(rows.first);
    m_info->Rows().Layout();
    m_info->Columns().SetMaxIndex(columns.last);
    m_info->Columns().ScrollTo(columns.first);
    m_info->Columns().Layout();
    // Objects are anchored to cells: place them over this page's cells.
    m_info->LayoutDrawingObjects();
}

// The index, from 0, picks the cells; number and count only feed the header and footer fields. In
// black and white the watermark goes first and the cells are drawn over it, otherwise it goes
// last, over the cells.
void PrintLayout::DrawPage(int index, int number, int count) {
    TraceLog("ViewPrint", "Starts");
    GoToPage(index);
    const bool underBody = (m_print.flags & PrintInfo::kBlackAndWhite) != 0;
    if (underBody)
        DrawWatermark();
    TraceLog("ViewPrint", "Print head footer");
    DrawHeadersAndFooters(number, count);

    DrawBody(m_body);
    if (!underBody) {
        TraceLog("ViewPrint", "Print watermark");
        DrawWatermark();
    }
    TraceLog("ViewPrint", "End");
}

void PrintLayout::DrawBody(const RECT& room) {
    // The laid-out cells, placed at the room's corner and centred in the
    // free room when asked.
    const auto extent = [](const AxisInfo& axis) {
        return axis.ItemCount() > 0 ? axis.GetItem(axis.ItemCount() - 1).last + 1 : 0;
    };
    RECT body{0, 0, extent(m_info->Columns()) + 1, extent(m_info->Rows()) + 1};
    POINT origin{room.left, room.top};
    // A body 1400 wide in a room of 2000 moves right by 300; one wider than the room stays at its
    // corner.
    if ((m_print.flags & PrintInfo::kCenterAcross) != 0)
        origin.x += std::max<LONG>(0, (room.right - room.left - body.right) / 2);
    if ((m_print.flags & PrintInfo::kCenterDown) != 0)
        origin.y += std::max<LONG>(0, (room.bottom - room.top - body.bottom) / 2);
    // The viewport origin is given in device units, so the corner is converted first. The old
    // origin is put back at the end, because headers, footers and watermark are placed from the
    // page's own corner.
    LPtoDP(m_output, &origin, 1);
    POINT before{0, 0};
    SetViewportOrgEx(m_output, origin.x, origin.y, &before);
    TraceLog("ViewPrint", "Print body");
    m_info->DrawSheet(m_info->SheetArea());
    if ((m_print.flags &
         (PrintInfo::kGridLines | PrintInfo::kRowHeadings | PrintInfo::kColHeadings)) != 0)
        DrawFrame(body);
    SetViewportOrgEx(m_output, before.x, before.y, nullptr);
}

// The same offsets as for the body in Begin, but the fraction is cut off instead of rounded: with
// no offset, 82.5 pixels give 82 here and 83 there.
void PrintLayout::DrawHeadersAndFooters(int number, int count) {
    const double* margins = m_print.margins;
    const int left =
        std::max(static_cast<int>(m_pixelsX * margins[PrintInfo::kLeft] - m_offsetX), 0);
    const int right = std::min(
        static_cast<int>(m_width - m_pixelsX * margins[PrintInfo::kRight] + m_offsetX), m_width);
    const int headerY =
        std::max(static_cast<int>(m_pixelsY * margins[PrintInfo::kHeader] - m_offsetY), 0);
    const int footerY = std::min(
        static_cast<int>(m_height - m_pixelsY * margins[PrintInfo::kFooter] + m_offsetY), m_height);
    const HeadFooterFields fields = PageFields(*m_info, number, count);
    m_info->DrawHeadFooter(false, left, right, headerY, m_print.header.GetString(), fields);
    m_info->DrawHeadFooter(true, left, right, footerY, m_print.footer.GetString(), fields);
}

void PrintLayout::DrawFrame(const RECT& body) {
    // One point thick, centred on the body's edges, in the fill a solid
    // black gets on this page.
    const int w = m_info->PointX();
    const int h = m_info->PointY();
    const DWORD rop = m_info->SolidFillRop(RGB(0, 0, 0), true);
    if (rop == ViewInfo::kNoFill)
        return;
    HDC dc = m_info->DC().m_hDC;
    // The body starts at 0, 0, so its right and bottom serve as lengths. The extra w and h make
    // the lines meet at the corners.
    PatBlt(dc, body.left - w / 2, body.top - h / 2, body.right + w, h, rop);
    PatBlt(dc, body.left - w / 2, body.bottom - h / 2, body.right + w, h, rop);
    PatBlt(dc, body.left - w / 2, body.top - h / 2, w, body.bottom + h, rop);
    PatBlt(dc, body.right - w / 2, body.top - h / 2, w, body.bottom + h, rop);
}

void PrintLayout::DrawWatermark() {
    TraceLog("ViewPrintWatermark", "Starts");
    CWBBook* book = m_view.GetBook();
    const CString text = book != nullptr ? book->GetWatermark() : CString();
    if (text.IsEmpty()) {
        TraceLog("ViewPrintWatermark", "End");
        return;
    }
    // The font is made for the first page that needs it and kept for the rest. A printable height
    // of 3300 gives a text height of 150.
    if (m_watermarkFont.GetSafeHandle() == nullptr) {
        LOGFONTA font = FindFaceTemplate("Arial")->logFont;
        font.lfHeight = m_height / kWatermarkDivisor;
        font.lfWidth = 0;
        font.lfEscapement = kWatermarkEscapement;
        font.lfWeight = FW_NORMAL;
        font.lfCharSet = DEFAULT_CHARSET;
        m_watermarkFont.CreateFontIndirect(&font);
    }
    HGDIOBJ oldFont = SelectObject(m_output, m_watermarkFont.GetHandle());
    const COLORREF oldColour = SetTextColor(m_output, kWatermarkGrey);
    const int oldMode = SetBkMode(m_output, TRANSPARENT);
    const RECT page{0, 0, m_width, m_height};
    const std::string all = text.GetString();
    const size_t feed = all.find('\n');
    TraceLog("ViewPrintWatermark", "After checking Double line");
    TraceLog("ViewPrintWatermark", "Print text");
    const auto draw = [&](int x, int y, const std::string& line) {
        ExtTextOutA(m_output, x, y, ETO_CLIPPED, &page, line.c_str(),
                    static_cast<UINT>(line.size()), nullptr);
    };
    // Only the first line feed splits the text; what follows it, further feeds included, is the
    // second line.
    if (feed != std::string::npos) {
        draw(page.left + 300, page.bottom - 1300, all.substr(0, feed));
        draw(page.left + 300, page.bottom - 800, all.substr(feed + 1));
    } else {
        draw(page.left + 150, page.bottom - 1000, all);
    }
    // The DC gets its old mode, colour and font back, so later drawing is not affected and the
    // font is no longer selected when it is deleted.
    SetBkMode(m_output, oldMode);
    SetTextColor(m_output, oldColour);
    SelectObject(m_output, oldFont);
    TraceLog("ViewPrintWatermark", "End");
}
