// The printed list without a printer: what is asked, and the widths of its
// columns on a page DC.
#include "VexaExt/lists/ListTablePrinter.h"
#include "fake_list_source.h"
#include "platform/gdi.h"
#include "platform/printing.h"
#include "platform/responder.h"

#include <cairo.h>
#include <gtest/gtest.h>

using namespace vexaext;
using vexaext_test::FakeListSource;

namespace {

// Pages that go nowhere, counted.
class CountingSink : public PageSink {
public:
    explicit CountingSink(int* pages) : m_pages(pages) {}
    ~CountingSink() override {
        if (m_surface)
            cairo_surface_destroy(m_surface);
    }
    bool begin(const DOCINFOA&) override { return true; }
    cairo_surface_t* beginPage(double widthPt, double heightPt) override {
        if (m_surface)
            cairo_surface_destroy(m_surface);
        m_surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        (void)widthPt;
        (void)heightPt;
        return m_surface;
    }
    bool endPage() override {
        ++*m_pages;
        return true;
    }
    bool finish() override { return true; }
    void abort() override {}

private:
    int* m_pages;
    cairo_surface_t* m_surface = nullptr;
};

TEST(ListPrinterTest, AnEmptyListAsksNothingAndPrintsNothing) {
    ScriptedResponder script;
    ResponderScope scope(script);
    FakeListSource list = FakeListSource::Numbered(3, 0);
    EXPECT_FALSE(PrintListTable(list, "Submissions"));
    EXPECT_TRUE(script.Requests().empty());
}

TEST(ListPrinterTest, ACancelledDialogPrintsNothing) {
    ScriptedResponder script;
    script.CancelPrinter();
    ResponderScope scope(script);
    EXPECT_FALSE(PrintListTable(FakeListSource::Numbered(3, 2), "Submissions"));
    ASSERT_EQ(script.PrinterRequests().size(), 1u);
    EXPECT_EQ(script.PrinterRequests()[0].minPage, 1);
    EXPECT_EQ(script.PrinterRequests()[0].maxPage, 1);
    EXPECT_TRUE(script.Failures().empty());
}

TEST(ListPrinterTest, ColumnsAreAsWideAsTheirWidestTextInDeviceUnitsPlus90) {
    int pages = 0;
    PageGeometry geometry; // 600 dpi
    HDC dc = CreatePageDC(std::make_unique<CountingSink>(&pages), geometry);
    ASSERT_NE(dc, nullptr);
    FakeListSource list;
    list.headers = {"Name", "A much longer header than its cells", ""};
    list.rows = {{"A cell far longer than its short header", "x", ""}};

    HFONT header = CreatePointSizeFont(dc, 12, "Arial");
    HFONT data = CreatePointSizeFont(dc, 10, "Arial");
    auto width = [&](HFONT font, const char* text) {
        HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32(dc, text, static_cast<int>(strlen(text)), &size);
        SelectObject(dc, previous);
        return static_cast<int>(size.cx);
    };
    {
        ListTablePrinter printer(dc);
        ASSERT_TRUE(printer.Print(list, "Widths"));
        ASSERT_EQ(printer.ColumnWidths().size(), 3u);
        EXPECT_EQ(printer.ColumnWidths()[0], width(data, list.rows[0][0]) + 90);
        EXPECT_GT(printer.ColumnWidths()[0], width(header, "Name") + 90);
        EXPECT_EQ(printer.ColumnWidths()[1], width(header, list.headers[1]) + 90);
        // An empty cell counts as the letter E.
        EXPECT_EQ(printer.ColumnWidths()[2], width(data, "E") + 90);
        EXPECT_EQ(printer.Pages(), 1);
    }
    EXPECT_EQ(pages, 1);
    DeleteObject(header);
    DeleteObject(data);
    DeleteDC(dc);
}

} // namespace
