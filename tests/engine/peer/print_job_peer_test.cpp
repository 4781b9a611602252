// Printed documents read back by poppler: page count and size, the texts
// of headers and footers, the watermark and the fonts.
#include "../print_test_support.h"
#include "peer_support.h"

#include "engine/view/iface_load.h"
#include "engine/view/iface_print.h"

#include <algorithm>
#include <sstream>

namespace {

// PrintTo makes a document and answers its path, which the other helpers pass to the script. They
// read the finished file anew on each call and keep nothing between calls.
class PrintPeerTest : public PrintTest {
protected:
    // One line for each page, its width and height in points, so the number of lines is the number
    // of pages.
    std::vector<std::string> Pages(const std::string& pdf) {
        return RunPythonOracle("print_job_peer.py", "pages " + pdf);
    }
    // The page is counted from 1 in the order of the PDF, which need not be the number printed on
    // it. The lines are joined again so that a test can search the whole page at once.
    std::string Text(const std::string& pdf, int page) {
        std::string all;
        for (const std::string& line :
             RunPythonOracle("print_job_peer.py", "text " + pdf + " " + std::to_string(page)))
            all += line + "\n";
        return all;
    }
    std::string PrintTo(const char* name, bool allSheets, int from = 0, int to = 0) {
        const std::string path = OutputPath(name);
        // The answer has to be in place before PrintFile asks for it. With from and to left at 0
        // the tests below expect the whole document.
        AnswerPrintDialog(path, from, to);
        EXPECT_EQ(PrintFile(*m_view, true, allSheets), WBERR_NONE);
        EXPECT_TRUE(std::filesystem::exists(path));
        // Every document printed here is a sound PDF as qpdf reads it.
        EXPECT_EQ(RunPythonOracle("print_job_peer.py", "check " + path),
                  std::vector<std::string>{"ok"})
            << name;
        return path;
    }
    struct Box {
        double left;
        double top;
        std::string word;
    };
    // The words of a page with their top-left corners in points.
    std::vector<Box> Boxes(const std::string& pdf, int page) {
        std::vector<Box> boxes;
        for (const std::string& line :
             RunPythonOracle("print_job_peer.py", "boxes " + pdf + " " + std::to_string(page))) {
            std::istringstream fields(line);
            Box box;
            // The word comes last and is read up to the next blank.
            fields >> box.left >> box.top >> box.word;
            boxes.push_back(box);
        }
        return boxes;
    }
};

TEST_F(PrintPeerTest, AFiveToTwoRangePrintsBackwardsWithItsPageNumbers) {
    FillPages(7);
    SetPrnFter(m_worksheet, "&CPage &P");
    // From 5 down to 2 makes four pages, in the order 5, 4, 3, 2.
    const std::string pdf = PrintTo("backwards.pdf", false, 5, 2);
    const std::vector<std::string> pages = Pages(pdf);
    ASSERT_EQ(pages.size(), 4u);
    // US Letter, 8.5 x 11 inches at 72 points to the inch.
    for (const std::string& size : pages)
        EXPECT_EQ(size, "612 792");
    for (int page = 1; page <= 4; ++page) {
        const std::string text = Text(pdf, page);
        // Page 1 of the PDF must be sheet page 6 - 1 = 5, and page 4 must be page 2. The footer
        // and the row are both checked, so a right number over the wrong cells fails too.
        EXPECT_NE(text.find("Page " + std::to_string(6 - page)), std::string::npos) << text;
        EXPECT_NE(text.find("Row" + std::to_string(6 - page)), std::string::npos) << text;
    }
}

TEST_F(PrintPeerTest, PageOfPagesAndThePrintingDate) {
    FillPages(7);
    SetPrnHder(m_worksheet, "&LPage &P of &N&RPrinted &D");
    const std::string pdf = PrintTo("dated.pdf", false);
    ASSERT_EQ(Pages(pdf).size(), 7u);
    // A page in the middle tells the running number from the total: 3 and 7 cannot be mistaken for
    // each other.
    const std::string text = Text(pdf, 3);
    EXPECT_NE(text.find("Page 3 of 7"), std::string::npos) << text;
    // The engine's short date (number format 14) of the fixed clock.
    EXPECT_NE(text.find("Printed 2024/3/2"), std::string::npos) << text;
}

TEST_F(PrintPeerTest, AutomaticPageNumbersContinueAcrossSheets) {
    // The second sheet must exist before it can be filled.
    ASSERT_EQ(m_view->GetBook()->SetSheetCount(2), WBERR_NONE);
    FillPages(2, 0);
    FillPages(3, 1);
    // Each sheet has its own print settings, so the footer is set on both.
    for (int sheet : {0, 1})
        Print(sheet).SetFooter("&CPage &P");
    const std::string pdf = PrintTo("numbered.pdf", true);
    ASSERT_EQ(Pages(pdf).size(), 5u);
    // The first sheet gives pages 1 and 2, the second 3 to 5. Were the numbers to start again with
    // each sheet, page 3 of the PDF would read "Page 1".
    for (int page = 1; page <= 5; ++page)
        EXPECT_NE(Text(pdf, page).find("Page " + std::to_string(page)), std::string::npos) << page;
}

TEST_F(PrintPeerTest, LandscapeA4PagesAreWiderThanTall) {
    FillPages(2);
    SetPrnStyle(m_worksheet, 1);
    Print().paperSize = DMPAPER_A4;
    const std::vector<std::string> pages = Pages(PrintTo("landscape.pdf", false));
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& size : pages)
        EXPECT_EQ(size, "842 595");
}

TEST_F(PrintPeerTest, TheWatermarkIsOnEveryPageAndTheFacesAreTheOnesAskedFor) {
    FillPages(3);
    SetWatermk(m_worksheet, "DRAFT\nCOPY");
    // The quoted part names the face and the &B after it turns on bold, so "Title" alone is
    // printed in bold Courier New.
    SetPrnHder(m_worksheet, "&C&\"Courier New\"&BTitle");
    const std::string pdf = PrintTo("marked.pdf", false);
    ASSERT_EQ(Pages(pdf).size(), 3u);
    for (int page = 1; page <= 3; ++page) {
        const std::string text = Text(pdf, page);
        EXPECT_NE(text.find("DRAFT"), std::string::npos) << page;
        EXPECT_NE(text.find("COPY"), std::string::npos) << page;
        EXPECT_NE(text.find("Title"), std::string::npos) << page;
    }
    const std::vector<std::string> fonts = RunPythonOracle("print_job_peer.py", "fonts " + pdf);
    // Compares whole names, so the regular face cannot pass for the bold one.
    const auto has = [&](const std::string& name) {
        return std::find(fonts.begin(), fonts.end(), name) != fonts.end();
    };
    EXPECT_TRUE(has("LiberationSans")) << ::testing::PrintToString(fonts);
    EXPECT_TRUE(has("LiberationMono-Bold")) << ::testing::PrintToString(fonts);
}

// The watermark's lines start 300 device units right of the page's left
// edge, 1,300 and 800 above its bottom (a single line: 150 and 1,000). The
// text rises at 40 degrees, and poppler places each rotated letter at its
// baseline's start, a font's ascent further along the slope: the same way
// for every line. At 600 dpi, 300 units are 36 points.
TEST_F(PrintPeerTest, TheWatermarkLinesStartWhereTheyAreAnchored) {
    FillPages(1);
    // Looks for the first letter only, as the letters of rotated text may come back as separate
    // words. If there is none, the test fails and goes on with a box at 0, 0 instead of reading
    // past the end.
    const auto firstBox = [&](const std::vector<Box>& boxes, const char* letter) {
        const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const Box& box) {
            return box.word.rfind(letter, 0) == 0;
        });
        EXPECT_NE(found, boxes.end()) << letter;
        return found != boxes.end() ? *found : Box{0, 0, ""};
    };
    SetWatermk(m_worksheet, "DRAFT\nCOPY");
    const std::vector<Box> two = Boxes(PrintTo("two-lines.pdf", false), 1);
    // Replaces the two lines in the same sheet, so the two-line document is printed and read
    // first.
    SetWatermk(m_worksheet, "DRAFT");
    const std::vector<Box> one = Boxes(PrintTo("one-line.pdf", false), 1);
    const Box first = firstBox(two, "D");
    const Box second = firstBox(two, "C");
    const Box single = firstBox(one, "D");
    // Anchors (36, 636), (36, 696) and (18, 672) points, each moved alike.
    const double slopeX = first.left - 36;
    // Tops count down from the top of a 792 point page: 1,300 units are 156 points and 792 - 156 =
    // 636; 800 units give 696 and 1,000 give 672.
    const double slopeY = first.top - 636;
    // The other lines are measured against the first, so a shift common to them all would go
    // unnoticed there. These bounds keep the first one near its own anchor.
    EXPECT_GT(slopeX, 0);
    EXPECT_LT(slopeX, 36);
    EXPECT_NEAR(second.left - 36, slopeX, 1);
    EXPECT_NEAR(second.top - 696, slopeY, 1);
    EXPECT_NEAR(single.left - 18, slopeX, 1);
    EXPECT_NEAR(single.top - 672, slopeY, 1);
}

// LibreOffice's reading of a page setup: its printing of the same
// workbook (from a Gnumeric fixture through ssconvert) puts the same rows
// on each page, and once the first columns are aligned, every column
// starts at the same place.
TEST_F(PrintPeerTest, ThePagesLineUpWithLibreOfficesPrintingOfTheSameBook) {
    const std::string book = OutputPath("alignment.xls");
    RunPythonOracle("print_align_peer.py", "xls " HARBINLOW_SOURCE_DIR
                                           "/tests/engine/data/print_alignment.gnumeric " +
                                               book);
    int type = 0;
    ASSERT_EQ(ReadFile(m_view, book.c_str(), &type), WBERR_NONE);
    const std::string ours = PrintTo("alignment.pdf", false);
    // The script prints the book through LibreOffice and answers one line, the path of the PDF,
    // which the next step reads.
    const std::vector<std::string> converted =
        RunPythonOracle("print_align_peer.py", "lo " + book + " " + OutputPath(""));
    ASSERT_EQ(converted.size(), 1u);
    const std::vector<std::string> engine =
        RunPythonOracle("print_align_peer.py", "layout " + ours);
    const std::vector<std::string> office =
        RunPythonOracle("print_align_peer.py", "layout " + converted[0]);
    // Keeps the page lines whole, so that page numbers and rows are compared together as text.
    const auto pages = [](const std::vector<std::string>& lines) {
        std::vector<std::string> rows;
        for (const std::string& line : lines)
            if (line.rfind("page ", 0) == 0)
                rows.push_back(line);
        return rows;
    };
    // Takes the number after the last blank of each "x" line, whatever stands between.
    const auto columns = [](const std::vector<std::string>& lines) {
        std::vector<double> x;
        for (const std::string& line : lines)
            if (line.rfind("x ", 0) == 0)
                x.push_back(std::stod(line.substr(line.rfind(' ') + 1)));
        return x;
    };
    EXPECT_EQ(pages(engine), pages(office));
    ASSERT_EQ(pages(engine).size(), 2u);
    // The blank after Row26 keeps a longer number such as Row260 from matching.
    EXPECT_NE(pages(engine)[1].find("page 2 Row26 "), std::string::npos) << pages(engine)[1];
    const std::vector<double> ourX = columns(engine);
    const std::vector<double> theirX = columns(office);
    ASSERT_EQ(ourX.size(), 3u) << ::testing::PrintToString(engine);
    ASSERT_EQ(theirX.size(), 3u) << ::testing::PrintToString(office);
    // Subtracting the first column removes a difference in the left margin: starts at 50 and 120
    // agree with 54 and 124, both 70 apart. Up to 2 points of difference are allowed for each
    // column.
    for (size_t i = 1; i < ourX.size(); ++i)
        EXPECT_NEAR(ourX[i] - ourX[0], theirX[i] - theirX[0], 2) << i;
}

} // namespace

namespace {

TEST_F(PrintPeerTest, AfterAPrintJobEachPrintedSheetKeepsItsPrinterDataInTheFile) {
    ASSERT_EQ(m_view->GetBook()->SetSheetCount(2), WBERR_NONE);
    FillPages(2, 0);
    FillPages(3, 1);
    SetPrnStyle(m_worksheet, 1);
    // Printing comes before saving, because it is the job that leaves the printer data with the
    // sheets.
    PrintTo("book.pdf", true);
    const std::string xls = OutputPath("book.xls");
    ASSERT_EQ(m_view->GetBook()->SaveFile(m_view, nullptr, xls.c_str(), 11), WBERR_NONE);
    const std::vector<std::string> sheets = RunPythonOracle("printer_data_peer.py", "pls " + xls);
    ASSERT_EQ(sheets.size(), 2u);
    // The size is worked out from DEVMODEA, so it follows the structure if that changes. Both
    // sheets must carry the same line, including the one that was not given a print style of its
    // own.
    const std::string expected =
        "1 " + std::to_string(2 + sizeof(DEVMODEA) + 64) + " " + kFilePrinterName;
    for (const std::string& sheet : sheets)
        EXPECT_EQ(sheet, expected);
    // Gnumeric still reads both sheets' values (one after the other)
    // past the printer data.
    const std::vector<std::string> values =
        RunPythonOracle("printer_data_peer.py", "values " + xls);
    // Row, column and text of each cell. The rows count on from sheet to sheet: the first sheet
    // fills 0 and 1, so the second one's Row1 is at 2.
    EXPECT_EQ(values, (std::vector<std::string>{"0 0 Row1", "1 0 Row2", "2 0 Row1", "3 0 Row2",
                                                "4 0 Row3"}));
}

} // namespace
