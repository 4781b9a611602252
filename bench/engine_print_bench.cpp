// A 20-page sheet printed to the file printer: the pages laid out, each
// drawn with its header, footer and watermark, and the PDF written whole.
#include "engine/core/book/book.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/framework/allocators.h"
#include "engine/view/print_layout.h"
#include "platform/gdi/dc.h"
#include "platform/printing.h"

#include "bench_book.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {
// Times whole print jobs, from creating the printer DC to deleting it. The sheet, its page breaks,
// header, footer and watermark are set up once, and the view is laid out before timing. Each
// iteration then starts a document, lets a PrintLayout split the sheet into pages, draws them one
// by one and ends the document.
constexpr int kPages = 20;
constexpr LONG kRowsPerPage = 40;

void BM_PrintTwentyPagesToTheFilePrinter(benchmark::State& state) {
    CWBBook* book = NewBenchBook().release();
    book->AddRef();
    CWBSheet& sheet = *book->GetSheet(0);
    for (LONG row = 0; row < kPages * kRowsPerPage; ++row)
        for (LONG col = 0; col < 6; ++col)
            sheet.SetCellNumber(row, col, row * 10.5 + col);
    PrintInfo& print = sheet.GetPrintInfo();
    // Starts at 1 because 19 breaks make 20 pages: they fall at rows 40, 80 and so on up to 760,
    // in a sheet of 800 rows.
    for (int page = 1; page < kPages; ++page)
        print.rowBreaks.Insert(page * kRowsPerPage);
    print.SetHeader("&LPage &P of &N&RPrinted &D");
    print.SetFooter("&C&BConfidential");
    book->SetWatermark("DRAFT\nCOPY");
    CWBView view;
    view.SetBookSheet(book, 0, true, 0, false);
    view.EnsureLayout();
    const std::string path =
        (std::filesystem::temp_directory_path() / "harbinlow-print-bench.pdf").string();
    for (auto _ : state) {
        HDC printer = CreateDC(nullptr, kFilePrinterName, path.c_str(), nullptr);
        DOCINFOA doc{20, "Tax Return", nullptr, nullptr, 0};
        StartDoc(printer, &doc);
        {
            // The inner scope destroys the layout, which was given the printer DC, before EndDoc
            // and DeleteDC. If Begin fails, no page is drawn but the document is still ended.
            PrintLayout layout(view, printer, printer);
            if (layout.Begin() == WBERR_NONE) {
                for (int page = 0; page < layout.PageCount(); ++page) {
                    StartPage(printer);
                    layout.DrawPage(page, page + 1, layout.PageCount());
                    EndPage(printer);
                }
            }
            state.counters["pages"] = layout.PageCount();
        }
        EndDoc(printer);
        DeleteDC(printer);
    }
    std::filesystem::remove(path);
    // The view lets go of the book before the reference taken by AddRef is given back.
    view.SetBookSheet(nullptr, 0, false, 0, false);
    book->Release(0);
    CompactHeaps();
}
BENCHMARK(BM_PrintTwentyPagesToTheFilePrinter)->Unit(benchmark::kMillisecond);
} // namespace
