// Tax lines: the main frame's line search with its cache, GetLineValue over
// it and over the "Ref" line table, and GetLineValues and
// FindLineCellOnPage over the mapping column, on the lines fixture.
#include "lines_test_fixture.h"

#include "Ledgerly/shell/MainFrameCore.h"

namespace {

class LineLookupTest : public LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        Hold(forms::T2);
    }
    // A value typed into a cell of a form page.
    void Put(const char* sheet, int row, int col, double value) {
        Sheet().SetCellValue(Index(sheet), row, col, value);
    }
    CString Find(int line, FORM_TYPE form, int* page = nullptr, int* row = nullptr,
                 int* col = nullptr, int* lineRow = nullptr, int* lineCol = nullptr) {
        return lookup.FindLineCell(line, form, view.get(), page, row, col, lineRow, lineCol);
    }
    // Moves a mapping cell's items: the template changed under the cache.
    void SetMapping(const char* sheet, int row, const char* items) {
        PutItemText(*view, Index(sheet), row, 27, items);
    }
};

TEST_F(LineLookupTest, ALineIsFoundOnItsPageAndCached) {
    int page = -9, row = -9, col = -9;
    EXPECT_EQ(Find(300, forms::T2, &page, &row, &col), "0!Y39");
    EXPECT_EQ(page, 0);
    EXPECT_EQ(row, 39);
    EXPECT_EQ(col, 25);
    ASSERT_EQ(lookup.Cache().count("300,26"), 1u);
    EXPECT_EQ(lookup.Cache().at("300,26"), "S=0,R=39,C=25");
    // The cache answers now, even when the page changed; asking for the
    // line's own cell searches again.
    SetMapping("T2_1", 39, "");
    SetMapping("T2_1", 50, "X,300");
    EXPECT_EQ(Find(300, forms::T2), "0!Y39");
    int lineRow = -9, lineCol = -9;
    EXPECT_EQ(Find(300, forms::T2, &page, &row, &col, &lineRow, &lineCol), "0!X50");
    EXPECT_EQ(lineRow, 50);
    EXPECT_EQ(lineCol, -1);
    EXPECT_EQ(lookup.Cache().at("300,26"), "S=0,R=50,C=24");
}

TEST_F(LineLookupTest, PagesCountFromThePageOneAndLineCellsAreRead) {
    int page = -9, row = -9, col = -9, lineRow = -9, lineCol = -9;
    EXPECT_EQ(Find(400, forms::T2, &page, &row, &col), "1!B10");
    EXPECT_EQ(page, 1);
    EXPECT_EQ(Find(999, forms::T2, &page), "8!B259");
    EXPECT_EQ(Find(100, forms::T2, &page, &row, &col, &lineRow, &lineCol), "0!D40");
    EXPECT_EQ(lineRow, 40);
    EXPECT_EQ(lineCol, 18);
    // Nothing found writes nothing and caches nothing.
    page = row = col = -9;
    EXPECT_EQ(Find(0, forms::T2, &page, &row, &col), "");
    EXPECT_EQ(Find(777, forms::T2, &page, &row, &col), "");
    EXPECT_EQ(page + row + col, -27);
    EXPECT_EQ(lookup.Cache().count("777,26"), 0u);
    // A form whose sheets the return lacks, an empty mapping column, no view.
    EXPECT_EQ(Find(100, forms::S8), "");
    Hold(forms::S552);
    EXPECT_EQ(Find(100, forms::S552), "");
    EXPECT_EQ(
        lookup.FindLineCell(999, forms::T2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        "8!B259");
    EXPECT_EQ(
        lookup.FindLineCell(400, forms::T2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        "1!B10");
    EXPECT_EQ(
        lookup.FindLineCell(410, forms::T2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        "");
}

TEST_F(LineLookupTest, GifiLinesAreSearchedEveryTimeButTheirTotals) {
    Hold(forms::S100);
    EXPECT_EQ(Find(1001, forms::S100), "0!C14");
    EXPECT_EQ(Find(1599, forms::S100), "0!C90");
    SetMapping("S100_1", 14, "");
    SetMapping("S100_1", 20, "D,1001");
    SetMapping("S100_1", 90, "");
    SetMapping("S100_1", 89, "D,1599");
    EXPECT_EQ(Find(1001, forms::S100), "0!D20");
    EXPECT_EQ(Find(1599, forms::S100), "0!C90");
}

TEST_F(LineLookupTest, TheMainFramesSearchTakesTheActiveReturnsViewForNone) {
    FakeFrameHost frameHost;
    AppState app;
    MainFrameCore frame(frameHost, app, [](bool, bool*) { return false; });
    EXPECT_EQ(
        frame.FindLineCell(300, forms::T2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        "");
    FakeReturn active(&frame);
    active.detailsView = view.get();
    frame.AddReturn(&active);
    frame.ReturnActivated(&active);
    int row = 0;
    EXPECT_EQ(frame.FindLineCell(300, forms::T2, nullptr, nullptr, &row, nullptr, nullptr, nullptr),
              "0!Y39");
    EXPECT_EQ(row, 39);
    EXPECT_EQ(frame.LineLookup().Cache().count("300,26"), 1u);
    frame.RemoveReturn(&active);
}

TEST_F(LineLookupTest, ALineValueIsTheFoundCellsRoundedWhenAsked) {
    Put("T2_1", 41, 25, 2.5);
    EXPECT_EQ(view->GetLineValue(310, forms::T2), 2.5);
    EXPECT_EQ(view->GetLineValue(310, forms::T2, true), 3.0);
    Put("T2_1", 41, 25, -2.5);
    EXPECT_EQ(view->GetLineValue(310, forms::T2, true), -3.0);
    CString text;
    Put("T2_2", 10, 2, 1234.5);
    EXPECT_EQ(view->GetLineValue(400, forms::T2, false, &text), 1234.5);
    // The cell's text as the engine gives it.
    EXPECT_EQ(text, "1234.5");
    EXPECT_EQ(view->GetLineText(400, forms::T2), "1234.5");
    // A form the return lacks is never searched; a line it does not map
    // reads 0 and leaves the text alone. Neither is told.
    const int searches = host.lineSearches;
    text = "kept";
    EXPECT_EQ(view->GetLineValue(100, forms::S8, false, &text), 0.0);
    EXPECT_EQ(host.lineSearches, searches);
    EXPECT_EQ(view->GetLineValue(777, forms::T2, false, &text), 0.0);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(responder.MessageBoxes().empty());
}

TEST_F(LineLookupTest, CopiesReadTheirOwnPagesThroughTheFormsCacheEntry) {
    Hold(forms::S8);
    Hold(MakeFormCopy(forms::S8, 2));
    Put("S8_2", 7, 3, 20);
    Put("S8__2_2", 7, 3, 22);
    EXPECT_EQ(view->GetLineValue(200, forms::S8), 20.0);
    EXPECT_EQ(view->GetLineValue(200, MakeFormCopy(forms::S8, 2)), 22.0);
    EXPECT_EQ(lookup.Cache().size(), 1u);
}

TEST_F(LineLookupTest, TheRefTableGivesItsValueAsStoredAndTellsOfAMissingLineOnce) {
    view->GetSheet()->Recal();
    struct Case {
        int line;
        double value;
        int whole;
    };
    const Case cases[] = {{100, 10, 10},   {200, 30, 30},        {250, 2.5, 2},
                          {260, -2.5, -2}, {700, 1234.56, 1234}, {500, -7.75, -7}};
    for (const Case& c : cases) {
        EXPECT_EQ(view->GetLineValue(c.line, FORM_TYPE(-1), true), c.value) << c.line;
        EXPECT_EQ(view->GetLineValues(c.line, FORM_TYPE(-1), TRUE, nullptr, nullptr), c.whole)
            << c.line;
    }
    EXPECT_TRUE(responder.MessageBoxes().empty());
    // 900 lies past the 0 that ends the table: one message a call.
    for (int missing : {900, 12345}) {
        responder.Answer(IDOK).Answer(IDOK);
        EXPECT_EQ(view->GetLineValue(missing, FORM_TYPE(-1)), 0.0);
        EXPECT_EQ(view->GetLineValues(missing, FORM_TYPE(-1), FALSE, nullptr, nullptr), 0);
    }
    EXPECT_EQ(Boxes(), (std::vector<CString>{
                           "Failed to retrieve line 900", "Failed to retrieve line 900",
                           "Failed to retrieve line 12345", "Failed to retrieve line 12345"}));
}

TEST_F(LineLookupTest, GetLineValuesGathersEveryMappedCell) {
    Put("T2_2", 10, 2, 12.5);
    Put("T2_2", 10, 3, -12.5);
    CArray<double, double> values;
    EXPECT_EQ(view->GetLineValues(400, forms::T2, TRUE, nullptr, &values), 2);
    ASSERT_EQ(values.GetSize(), 2);
    EXPECT_EQ(values[0], 13.0);
    EXPECT_EQ(values[1], -13.0);
    values.RemoveAll();
    EXPECT_EQ(view->GetLineValues(400, forms::T2, FALSE, nullptr, &values), 2);
    EXPECT_EQ(values[0], 12.5);

    // With texts, filled texts count; empty ones are gathered too.
    Put("T2_2", 10, 3, 0);
    CStringArray texts;
    EXPECT_EQ(view->GetLineValues(400, forms::T2, FALSE, &texts, nullptr), 2);
    ASSERT_EQ(texts.GetSize(), 2);
    EXPECT_EQ(texts[0], "12.5");
    EXPECT_EQ(texts[1], "0");
    view->SelectSheet(Index("T2_2"));
    Sheet().ClrRge(10, 3, 10, 3, 3);
    texts.RemoveAll();
    EXPECT_EQ(view->GetLineValues(400, forms::T2, FALSE, &texts, nullptr), 1);
    EXPECT_EQ(texts.GetSize(), 2);

    // The e-file's marks and what follows "*" do not hide a line.
    Put("T2_2", 14, 6, 3);
    EXPECT_EQ(view->GetLineValues(420, forms::T2, FALSE, nullptr, nullptr), 1);
    // A line read from a cell of the row.
    Put("T2_1", 40, 4, 8);
    values.RemoveAll();
    EXPECT_EQ(view->GetLineValues(100, forms::T2, FALSE, nullptr, &values), 1);
    EXPECT_EQ(values[0], 8.0);
    EXPECT_TRUE(responder.MessageBoxes().empty());
}

TEST_F(LineLookupTest, TheColumnFilterPicksTheItemsOfAnOccurrence) {
    Put("T2_2", 12, 4, 4);
    Put("T2_2", 12, 5, 5);
    const std::pair<int, double> cases[] = {{-1, 9}, {1, 4}, {2, 5}};
    for (const auto& [filter, sum] : cases) {
        CArray<double, double> values;
        view->GetLineValues(410, forms::T2, FALSE, nullptr, &values, filter);
        double total = 0;
        for (int i = 0; i < values.GetSize(); ++i)
            total += values[i];
        EXPECT_EQ(total, sum) << filter;
    }
    responder.Answer(IDOK);
    EXPECT_EQ(view->GetLineValues(410, forms::T2, FALSE, nullptr, nullptr, 3), 0);
    EXPECT_EQ(Boxes(), std::vector<CString>{"Failed to retrieve line 410"});
}

TEST_F(LineLookupTest, AMissingLineIsToldForAHeldFormOnly) {
    EXPECT_EQ(view->GetLineValues(100, forms::S8, FALSE, nullptr, nullptr), 0);
    EXPECT_TRUE(responder.MessageBoxes().empty());
    responder.Answer(IDOK);
    EXPECT_EQ(view->GetLineValues(777, forms::T2, FALSE, nullptr, nullptr), 0);
    EXPECT_EQ(Boxes(), std::vector<CString>{"Failed to retrieve line 777"});
}

TEST_F(LineLookupTest, FindLineCellOnPageReportsTheValueCell) {
    struct Case {
        int page, line;
        BOOL found;
        int row, col;
    };
    const Case cases[] = {
        {1, 300, TRUE, 39, 25},   {1, 100, TRUE, 40, 4},   {1, 150, TRUE, 45, 2},
        {2, 400, TRUE, 10, 2},    {1, 400, FALSE, -1, -1}, {1, 0, FALSE, -1, -1},
        {10, 300, FALSE, -1, -1}, {9, 999, TRUE, 259, 2},
    };
    for (const Case& c : cases) {
        int row = 7, col = 7;
        EXPECT_EQ(view->FindLineCellOnPage(forms::T2, c.page, c.line, &row, &col), c.found)
            << c.page << " " << c.line;
        EXPECT_EQ(row, c.row) << c.page << " " << c.line;
        EXPECT_EQ(col, c.col) << c.page << " " << c.line;
    }
}

} // namespace
