// A list report printed through the platform's file printer; poppler's
// pdftotext -bbox-layout and pdfinfo read where the parts landed.
#include "Ledgerly/shell/PrintJob.h"
#include "Ledgerly/shell/PrintUnit.h"
#include "platform/gdi.h"
#include "platform/printing.h"
#include "platform/responder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

// Prints a small report to a PDF file with scripted answers in place of the dialogs, then reads
// the file back with command-line tools and compares positions in points. SampleJob creates a
// SampleUnit for its pages and copies out what the tests need before the unit goes away. The
// fixture gives each test an output folder and a fixed font setup. This helper collects a
// command's standard output; it returns an empty string if the command cannot be started, and the
// exit status is not looked at.
std::string CommandOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    return text;
}

int PdfPageCount(const std::string& pdf) {
    std::smatch m;
    // Kept in a named variable because the match results point into this string and are read after
    // the search.
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    // -1 stands for no page count found, for instance when the file is absent, and so cannot be
    // mistaken for a real count.
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

struct Box {
    // -1 marks a word that was not found.
    double xMin = -1, xMax = -1, yMin = -1;
};

// The first word of the page's layout that is exactly `word`.
Box FindWord(const std::string& layout, const std::string& word) {
    const std::regex pattern(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    for (std::sregex_iterator it(layout.begin(), layout.end(), pattern), end; it != end; ++it)
        if ((*it)[4] == word)
            return {std::stod((*it)[1]), std::stod((*it)[3]), std::stod((*it)[2])};
    return {};
}

class FontCacheRelease : public ::testing::Environment {
public:
    // Runs once after the last test, when no job needs its fonts any longer.
    void TearDown() override { ReleaseGdiCaches(); }
};
// Registered during static initialization, before the tests start. GoogleTest takes ownership of
// the object, so it is not deleted here.
[[maybe_unused]] auto* const g_reportFonts =
    ::testing::AddGlobalTestEnvironment(new FontCacheRelease);

// A report as a list print makes one: half-inch margins, a three-part
// header, two columns (the second too narrow for its heading), a total
// with a dot leader, a text with a doubled 28, and a forced page break.
class SampleUnit : public GPrintUnit {
public:
    using GPrintUnit::GPrintUnit;
    ~SampleUnit() override { DeleteObject(m_textFont); }
    BOOL pageBreak = FALSE;

    void CreateFonts() override { m_textFont = CreatePointSizeFont(Job()->Dc(), 10, "Arial"); }
    void InitMetrics() override {
        // GetTextMetrics measures the font selected in the device context, so the font has to be
        // selected first.
        GFontSelector font(this, m_textFont);
        TEXTMETRICA metrics{};
        GetTextMetrics(Job()->Dc(), &metrics);
        m_defaultRowHeight = m_headingHeight = m_headerLineHeight = m_footerLineHeight =
            metrics.tmHeight;
        // Two text lines each for header and footer. These heights are set before
        // CalcPrintableArea is called.
        m_headerBand = m_footerBand = 2 * metrics.tmHeight;
        CalcPrintableArea();
    }
    void CalcColumnPositions() override {
        InsertColumn(0, "Client", 0.5, 0);
        InsertColumn(1, "Submitted on the day after tomorrow", 0.1, 0);
        // The base class runs last, when both columns are already inserted.
        GPrintUnit::CalcColumnPositions();
    }
    void PrintPageHeader() override {
        GFontSelector font(this, m_textFont);
        CString text;
        // The parts land at the left, in the centre and at the right: \x1f comes before the
        // centred part and \x1e before the right one. The page counter lets the test tell page 1
        // from page 2.
        text.Format("2026/12/18\x1fSubmissions\x1ePage %d", Job()->Info()->pageCounter);
        PrintHeader(text);
    }

    void PrintReport() {
        // Comes before the font is selected, since m_textFont is null until CreateFonts has run.
        Print();
        GFontSelector font(this, m_textFont);
        StartPage();
        PrintColumnHeadings(DT_LEFT | DT_SINGLELINE | DT_NOPREFIX, 0);
        PrintCell(0, "Acme", DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        PrintCell(1, "Yes", DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        EndRow();
        // Each literal is split because a hex escape takes in all hex digits that follow:
        // "\x1e125" would be read as one oversized character, and "\x1cb" would swallow the b.
        for (const char* text : {"Total\x1c\x1e"
                                 "125",
                                 "a\x1c\x1c"
                                 "b"}) {
            GPrintTextBlock block;
            block.text = text;
            block.format = DT_SINGLELINE | DT_NOPREFIX;
            block.left = Job()->m_printable.left;
            block.right = Job()->m_printable.right;
            block.top = Job()->m_cursorY;
            block.flags = GPrintTextBlock::kCheckPageBreak | GPrintTextBlock::kAdvance;
            PrintTextBlock(&block);
        }
        // Less than one row left: the next row needs a new page.
        Job()->m_cursorY = Job()->m_printable.bottom - m_defaultRowHeight / 2;
        // Called with half a row left, so "Beta" belongs on the second page. The result is kept
        // for the test to check.
        pageBreak = CheckPageBreak(-2);
        PrintCell(0, "Beta", DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        EndRow();
        EndPage();
    }

private:
    HFONT m_textFont = nullptr;
};

class SampleJob : public GPrintJob {
public:
    using GPrintJob::GPrintJob;
    BOOL pageBreak = FALSE;
    bool printed = false;
    RECT headingColumn{};

    BOOL GetMargins(RECT* margins) override {
        // Half an inch is half the dots per inch: 300 dots at 600 dpi, which is the 36 points the
        // test expects. The horizontal resolution serves for all four sides.
        const int dpi = GetDeviceCaps(Dc(), LOGPIXELSX);
        *margins = {dpi / 2, dpi / 2, dpi / 2, dpi / 2};
        return TRUE;
    }
    void PrintPages() override {
        // Set before any printing, so a cancelled job that still reached its pages would show.
        printed = true;
        SampleUnit unit(this);
        unit.PrintReport();
        // The unit is local to this call, so the result and the column edges are copied into the
        // job while it still exists.
        pageBreak = unit.pageBreak;
        const GPrintColumn& narrow = *unit.ActiveLine()[1];
        // Only left and right are filled in; the test compares nothing but the horizontal extent.
        headingColumn = {narrow.left, 0, narrow.left + narrow.width, 0};
    }
};

class ReportPrintPeer : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("FONTCONFIG_FILE", HARBINLOW_SOURCE_DIR "/tests/platform/fonts/fonts.conf", 1);
        const char* base = std::getenv("HARBINLOW_TEST_TMP");
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        m_dir = std::filesystem::path(base ? base : "/tmp") /
                ("report-print-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_pdf = (m_dir / "report.pdf").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    static PrinterChoice FilePrinter(const CString& output) {
        PrinterChoice choice;
        choice.printer = kFilePrinterName;
        // With an empty output the job asks for a file name, which the second test relies on.
        choice.settings = DefaultDevMode(kFilePrinterName);
        choice.output = output;
        return choice;
    }

    std::filesystem::path m_dir;
    std::string m_pdf;
};

} // namespace

TEST_F(ReportPrintPeer, HeaderPartsLeaderAndHeadingLandWhereAsked) {
    ScriptedResponder script;
    script.ChoosePrinterAnswer(FilePrinter(m_pdf.c_str()));
    // Declared after the script, so it is destroyed first and the script outlives the scope that
    // uses it.
    ResponderScope scope(script);
    SampleJob job("Submissions");
    ASSERT_EQ(job.Print(), GPrintJob::kPrinted);
    EXPECT_TRUE(script.Failures().empty());
    ASSERT_TRUE(std::filesystem::exists(m_pdf));

    // The forced break started a second page.
    EXPECT_TRUE(job.pageBreak);
    EXPECT_EQ(PdfPageCount(m_pdf), 2);

    const std::string layout = CommandOutput("pdftotext -f 1 -l 1 -bbox-layout '" + m_pdf + "' -");
    // Letter paper, half-inch margins: printable from 36 to 576 points.
    const Box date = FindWord(layout, "2026/12/18");
    const Box title = FindWord(layout, "Submissions");
    // Matches the whole word only, so neither "125" nor the date is taken for the page number.
    const Box page = FindWord(layout, "1");
    EXPECT_NEAR(date.xMin, 36, 1.5) << layout;
    // The centre of the printable width: (36 + 576) / 2 = 306.
    EXPECT_NEAR((title.xMin + title.xMax) / 2, 306, 3) << layout;
    EXPECT_NEAR(page.xMax, 576, 1.5) << layout;
    // Equal tops show that the header parts share one line.
    EXPECT_NEAR(date.yMin, title.yMin, 0.5);

    // The word at the left, the number ending at the right, dots between.
    const Box total = FindWord(layout, "Total");
    const Box amount = FindWord(layout, "125");
    EXPECT_NEAR(total.xMin, 36, 1.5);
    EXPECT_NEAR(amount.xMax, 576, 1.5);
    std::smatch dots;
    ASSERT_TRUE(std::regex_search(
        layout, dots,
        std::regex(
            R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">(\.{20,})</word>)re")));
    EXPECT_GE(std::stod(dots[1]), total.xMax - 1);
    EXPECT_LE(std::stod(dots[2]), amount.xMin + 1);
    // The leader has to span most of the 540 printable points, not just exist somewhere between
    // the two words.
    EXPECT_GT(std::stod(dots[2]) - std::stod(dots[1]), 400);

    // "a", 28, "b" as one left part at the left edge, without dots (the
    // page's font has no picture for the middle character).
    const std::string text = CommandOutput("pdftotext -f 1 -l 1 -layout '" + m_pdf + "' -");
    EXPECT_NE(text.find("\nab\n"), std::string::npos) << text;

    // The narrow column's heading is cut from its end to fit.
    const Box heading = FindWord(layout, "Submitted");
    EXPECT_EQ(FindWord(layout, "tomorrow").xMin, -1);
    // A point is 1/72 inch, so at 600 dots per inch one dot is 0.12 points and 300 dots are 36.
    // This holds only while the file printer works at 600 dpi.
    const double pointsPerDot = 72.0 / 600;
    EXPECT_LE(heading.xMax, job.headingColumn.right * pointsPerDot + 0.5);
    // The wider first column shows its heading whole, so the cut concerns only the narrow one.
    EXPECT_NE(FindWord(layout, "Client").xMin, -1);
    EXPECT_NE(CommandOutput("pdftotext -f 2 -l 2 '" + m_pdf + "' -").find("Page 2"),
              std::string::npos);
}

TEST_F(ReportPrintPeer, CancelledDialogOrFileNameStartsNoDocument) {
    {
        ScriptedResponder script;
        script.CancelPrinter();
        ResponderScope scope(script);
        SampleJob job("Submissions");
        // Cancelling the printer dialog and cancelling the file name give different results, so a
        // caller can tell them apart.
        EXPECT_EQ(job.Print(), GPrintJob::kCancelled);
        EXPECT_FALSE(job.printed);
    }
    {
        // The file printer without a file: the name is asked for, and
        // cancelling it prints nothing.
        ScriptedResponder script;
        // Two answers are queued, one for the printer dialog and one for the file dialog that
        // follows it.
        script.ChoosePrinterAnswer(FilePrinter("")).CancelFile();
        ResponderScope scope(script);
        SampleJob job("Submissions");
        EXPECT_EQ(job.Print(), GPrintJob::kFileNameCancelled);
        EXPECT_FALSE(job.printed);
        ASSERT_EQ(script.FileRequests().size(), 1u);
        EXPECT_EQ(script.FileRequests()[0].title, "Print to File");
        EXPECT_TRUE(script.Failures().empty());
    }
    {
        ScriptedResponder script;
        script.ChoosePrinterAnswer(FilePrinter("")).ChooseFileAnswer(m_pdf.c_str());
        ResponderScope scope(script);
        SampleJob job("Submissions");
        EXPECT_EQ(job.Print(), GPrintJob::kPrinted);
        // The job reports the name picked in the dialog, although the printer choice itself held
        // none.
        EXPECT_EQ(job.OutputFile(), CString(m_pdf.c_str()));
        EXPECT_EQ(PdfPageCount(m_pdf), 2);
    }
    // Counts the files left by all three jobs: the single one is the PDF of the last job, so the
    // two cancelled ones left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir),
                            std::filesystem::directory_iterator()),
              1);
}
