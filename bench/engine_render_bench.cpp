// Drawing a sheet: a 50 x 20 screen of formatted cells (numbers in several
// formats, texts, fills and borders) on a memory DC at 96 dpi, and the same
// cells as one printed page at 600 dpi into a PDF page.
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/formats/format_request.h"
#include "engine/core/layout/view_info.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/targets.h"

#include "bench_book.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {
// Times DrawSheet on one formatted sheet, once into a bitmap and once into PDF pages. Both
// benchmarks build the same book and view, then set up a ViewInfo in a fixed order: attach the DC,
// prepare the resolution, set the area, lay out. That work stays outside the timed loop, which
// only draws. The ViewInfo releases its DCs and is destroyed before the DC itself is deleted.
constexpr LONG kScreenRows = 50;
constexpr LONG kScreenColumns = 20;

// A book of 50 x 20 formatted cells shown by a view.
struct FormattedSheet {
    FormattedSheet() {
        book = NewBenchBook().release();
        book->AddRef();
        CWBSheet& sheet = *book->GetSheet(0);
        // Columns 4, 9, 14 and 19 hold text, the other 16 numbers. Only row 0 has negative
        // numbers: its column 3 holds -112.5, which takes the second section of "0.0;(0.0)".
        for (LONG row = 0; row < kScreenRows; ++row)
            for (LONG col = 0; col < kScreenColumns; ++col)
                if (col % 5 == 4)
                    sheet.SetCellText(row, col, "Item text");
                else
                    sheet.SetCellNumber(row, col, row * 1'000.25 - col * 37.5);
        const char* codes[] = {"#,##0.00", "0%", "yyyy-mm-dd", "0.0;(0.0)"};
        for (LONG col = 0; col < kScreenColumns; ++col) {
            CWBFormatRequest request(book);
            request.m_mask = CWBFormatRequest::kNumFmt | CWBFormatRequest::kBottomEdge;
            request.m_numFmt.Compile(codes[col % 4]);
            request.m_lines[CWBFormatRequest::kLineBottom] = {static_cast<BYTE>(1 + col % 3), 0};
            // Seven columns get a fill. As col is a multiple of 3 here, col % 6 is 0 or 3, so only
            // patterns 1 and 4 occur.
            if (col % 3 == 0) {
                request.m_mask |= CWBFormatRequest::kPattern | CWBFormatRequest::kPatternForeground;
                request.m_pattern = static_cast<BYTE>(1 + col % 6);
                request.m_foreground = RGB(200, 220, 255);
            }
            sheet.ApplyFormatToRange({0, col, kScreenRows - 1, col}, request);
        }
        view.SetBookSheet(book, 0, true, 0, false);
        view.EnsureLayout();
    }
    // The order matters: the view is detached while the book is still held, and the view member
    // itself is destroyed after this body.
    ~FormattedSheet() {
        view.SetBookSheet(nullptr, 0, false, 0, false);
        book->Release(0);
    }
    CWBBook* book = nullptr;
    CWBView view;
};

void BM_DrawScreenOfFormattedCells(benchmark::State& state) {
    FormattedSheet sheet;
    // 20 columns of 64 pixels and 50 rows of 17.
    const RECT area{0, 0, 1'290, 860};
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(area.right, area.bottom, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    {
        ViewInfo screen(&sheet.view, false, false, false, false);
        screen.AttachDC(dc);
        screen.PrepareResolution();
        screen.SetSheetArea(area);
        screen.Relayout();
        for (auto _ : state)
            screen.DrawSheet(area);
        screen.ReleaseDCs();
    }
    // GDI can't delete a bitmap that is still selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
BENCHMARK(BM_DrawScreenOfFormattedCells)->Unit(benchmark::kMillisecond);

void BM_DrawPrintedPageAt600Dpi(benchmark::State& state) {
    FormattedSheet sheet;
    const std::string path =
        (std::filesystem::temp_directory_path() / "harbinlow-render-bench.pdf").string();
    PageGeometry geometry;
    HDC page = CreatePdfDC(path.c_str(), geometry);
    DOCINFOA info{sizeof(DOCINFOA), "bench", nullptr, nullptr, 0};
    StartDoc(page, &info);
    {
        ViewInfo printed(&sheet.view, true, false, true, false);
        // The resolution is fixed before the DC is attached and prepared, unlike in the screen
        // benchmark.
        printed.SetFixedResolution(geometry.dpi, geometry.dpi);
        printed.AttachDC(page);
        printed.PrepareResolution();
        // At 600 dpi this is 7.5 by 10 inches, starting half an inch from the left and the top.
        const RECT area{300, 300, 4'800, 6'300};
        printed.SetSheetArea(area);
        printed.Relayout();
        for (auto _ : state) {
            StartPage(page);
            printed.DrawSheet(area);
            EndPage(page);
        }
        printed.ReleaseDCs();
    }
    // Each iteration added a page to this one document; AbortDoc ends it without completing it.
    AbortDoc(page);
    DeleteDC(page);
}
BENCHMARK(BM_DrawPrintedPageAt600Dpi)->Unit(benchmark::kMillisecond);
} // namespace
