// A sheet cut into printed pages: the print drawing state on a printer
// (or any) DC, the page metrics the printer gives, the spans of rows and
// columns each page shows, and the drawing of one page: header and footer,
// the cells, the frame and the book's watermark.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/core/model/ranges.h"
#include "engine/core/window/ws_gdi.h"
#include "platform/types.h"

#include <memory>
#include <vector>

class CWBView;
class ViewInfo;
class PrintInfo;

class PrintLayout {
public:
    // output receives the drawing; measure (the printer) gives the page's
    // size and resolution (null: output measures).
    PrintLayout(CWBView& view, HDC output, HDC measure);
    // Frees the print drawing state (EndPrinting).
    ~PrintLayout();
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;

    // Lays the current sheet out in pages, shrinking the zoom by 1 (not
    // below 10) while fitting to pages asks for fewer pages. 22 when the
    // margins leave no room, 21 when the sheet has no page, 3 when the
    // drawing state cannot be made.
    WBError Begin();
    int PageCount() const { return m_pageCount; }
    int Zoom() const;
    // Page `index` (0-based over all print areas) with `number` for its
    // header and footer codes and `count` for "&N".
    void DrawPage(int index, int number, int count);

    // A range of cells (0-based) drawn as a whole: counts of 0 run to the
    // last row (column); the fixed rows and columns stay at the top and
    // left, before the range's own.
    struct RangeToDraw {
        LONG row;
        LONG col;
        LONG rows;
        LONG cols;
        LONG fixedRow;
        LONG fixedCol;
        LONG fixedRows;
        LONG fixedCols;
    };
    // Draws the range into `room` of the output DC at the page setup's
    // scale, lowered by 1 (not below 10) until the range fits, with its
    // options (black and white, centring, the frame). The rows and columns
    // drawn (from the first of the range) go to *rowsDrawn, *colsDrawn; 3
    // when the drawing state cannot be made.
    WBError DrawRange(const RECT& room, const RangeToDraw& range, LONG* rowsDrawn, LONG* colsDrawn);

    // Which span of rows and of columns page `index` shows: (column page,
    // row page), 0-based, within its print area.
    struct PagePlace {
        int area;
        int columnPage;
        int rowPage;
    };
    PagePlace PlaceOf(int index) const;

    struct Span {
        LONG first;
        LONG last;
    };
    struct Area {
        CWBRange range;
        std::vector<Span> rows;
        std::vector<Span> columns;
        int Pages() const { return static_cast<int>(rows.size() * columns.size()); }
    };
    const std::vector<Area>& Areas() const { return m_areas; }
    // The body's edges within the printable area, in device pixels.
    const RECT& Body() const { return m_body; }

private:
    bool MakeDrawingState();
    void RepeatTitles();
    bool LayOut();
    // Lays the axis out from `first` up to first + count - 1 (count 0: its
    // last index): whether the range goes on past what was laid out.
    bool SetPrintRange(bool rows, LONG first, LONG count);
    void DrawBody(const RECT& room);
    void CollectPageSpans(bool rows, std::vector<Span>& spans, LONG first, LONG last);
    void GoToPage(int index);
    void DrawHeadersAndFooters(int number, int count);
    void DrawFrame(const RECT& body);
    void DrawWatermark();

    CWBView& m_view;
    PrintInfo& m_print;
    HDC m_output;
    HDC m_measure;
    std::unique_ptr<ViewInfo> m_info;
    std::vector<Area> m_areas;
    int m_pageCount = 0;
    int m_width = 0;  // HORZRES
    int m_height = 0; // VERTRES
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_pixelsX = 600;
    int m_pixelsY = 600;
    RECT m_body{0, 0, 0, 0};
    CWSFont m_watermarkFont;
};
